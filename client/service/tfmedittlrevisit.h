// TFmEdittlrevisit "回访管理": one return visit to a customer, dealer or supplier, often after a
// service order (table tlrevisit, code 6056, category type 6046, numbers "HF-"; an empty number at
// the first save becomes the new id). A member of the record-form base: its field table, its layout
// and these extras:
//
// - four links, -1 for none: customer, dealer, supplier and service order. The opener sets the
//   caller's; a visit started from a service order shows the order's number, company and contact
//   and takes the order's company ids. "新增" starts a visit without links.
// - the company picker (customers, dealers or suppliers) and the picker of finished service orders;
//   the page "联系信息" shows the linked company's contact data, read when the page is first shown.
// - the status is one of "未开始", "进行中" and "已完成"; the list also offers "已取消", which a save
//   refuses.
// - after a successful save, a message to the users named in "发消息给>" when the visit has a
//   subject; the recipients picked last are kept per user ("qdrevisit") for the next visit.
#pragma once

#include "record/recordform.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QTabWidget;

class TFmEdittlrevisit : public RecordForm {
    Q_OBJECT
public:
    static constexpr int Module = 6056, CategoryType = 6046;
    static constexpr const char* RecipientsKey = "qdrevisit";

    TFmEdittlrevisit(TDM& dm, const RecordOpen& open, QWidget* parent = nullptr);

    qint64 customerId() const { return m_customerId; }
    qint64 dealerId() const { return m_dealerId; }
    qint64 supplierId() const { return m_supplierId; }
    qint64 serviceOrderId() const { return m_serviceOrderId; }

    // The commands, as their controls run them.
    void NewByButton();
    void PickServiceOrder();
    void PickVisitor();
    void PickRecipients();

    QLabel* Lbl_5;
    QLineEdit *Edt_RemdSenPro, *Edt_sServi, *Edt_sCompanyCus, *Edt_sLmCus, *Edt_sEmagent;
    QPushButton *SBtn_GetMsgLmLit, *Sbtn_sUser, *SBtn_RelCusCom, *SBtn_sServi;
    QComboBox* Cbb_sHabitus;
    QTabWidget* PCtrl_Botm;
    QPlainTextEdit* Memo_ComInof;

protected:
    // The visited company: a customer, dealer or supplier, its name and main contact, and the
    // contact page. A service order brings its number, its company and contact and the company's
    // link; a company that is not there changes nothing.
    PartyPick partyPick() const override;
    void partyPicked(const PartyChoice& choice) override;
    LinkedRecords linkedRecords() const override;
    void linkedRecordLoaded(int kind, const TClientQuery& row) override;
    void afterNew() override;
    void afterLoad() override;
    bool beforeSave() override;
    bool beforeWrite() override;
    void afterSave() override;
    void showEvent(QShowEvent* event) override;

private:
    void makeControls();
    void layOut();
    void connectControls();
    void loadCompanies();
    void pageChanged(int index);

    qint64 m_customerId = -1, m_dealerId = -1, m_supplierId = -1, m_serviceOrderId = -1;
    bool m_showDone = false;
};
