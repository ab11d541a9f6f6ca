// TFmEdittlcomvisit " 编辑人员来访登记": the office register of module 6038 over tlcomvisit, one visit:
// the visitor and his company (typed, or a customer contact picked), reason, identity document, how
// to reach him, arrival and departure, the department and person visited, booking and state. A new
// visit arrives now and is "进行中". After a successful save the person visited is told.
//
// The print panel carries the heading "欢迎光临" and prints without the page footer.
#pragma once

#include "officeregister.h"

class QLabel;

class TFmEdittlcomvisit : public OfficeRegister {
    Q_OBJECT
public:
    static constexpr int Module = 6038;
    static constexpr int ContactModule = 6067;

    TFmEdittlcomvisit(TDM& dm, const RecordOpen& open, QWidget* parent = nullptr);

    // Sbtn_sCustLm: one customer contact; its name and company fill visitor and company. A pick
    // that returns nothing (cancelled) leaves both as they were.
    void PickVisitor();
    // The notice to the person visited, from the edits.
    QString noticeText() const;
    // The id of the contact last picked; -1 none. Kept on the form only.
    qint64 pickedContact() const { return m_contactId; }

    QPushButton *Sbtn_sCustLm, *Sbtn_sCustCert, *Sbtn_sDeptRecep, *SpeedButton1, *SBtn_sEmRecep;
    QLabel* Lbl_Welcome;

protected:
    void registerNew() override;
    void afterSave() override;

private:
    qint64 m_contactId = -1;
};
