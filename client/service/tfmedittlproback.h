// TFmEdittlproback "退货服务": goods a customer, dealer or supplier sends back, with the returned
// products as document lines (table tlproback, code 6023, category type 6046, numbers "TH-"; an
// empty number at the first save becomes the new id; lines in tlbackprolit, line code 6024). A
// member of the record-form base with the line grid:
//
// - the company link: customer, dealer or supplier id, -1 for none, set by the opener from the
//   caller; the picker fills company and person and sets the link; "新增" clears link and lines.
// - the grid in the layout the database keeps (fixed at data version 1010 or lower); the return's
//   total amount and quantity are the lines' discounted total and quantity, taken again at "选产品"
//   and at every save.
// - the save writes the return and its lines in one batch: a failure writes neither, and a new
//   return stays new (the next save draws a fresh id). After a successful one "信息已经保存！" and
//   the saved flag, so the list that opened the return reloads it.
//
// A return is a service record: it books no stock and changes no sale bill, so deleting it reverses
// nothing; the list's delete takes its lines along.
#pragma once

#include <memory>

#include "record/recordform.h"

class QComboBox;
class QLineEdit;
class QTabWidget;
class TFramEditSelPro;

class TFmEdittlproback : public RecordForm {
    Q_OBJECT
public:
    static constexpr int Module = 6023, LineCode = 6024, CategoryType = 6046;
    static constexpr int Customer = 6061, Dealer = 6066, Supplier = 7002;

    TFmEdittlproback(TDM& dm, const RecordOpen& open, QWidget* parent = nullptr);
    ~TFmEdittlproback() override;

    qint64 customerId() const { return m_customerId; }
    qint64 dealerId() const { return m_dealerId; }
    qint64 supplierId() const { return m_supplierId; }

    // The commands, as their controls run them.
    void NewByButton();
    void PickAgent();
    // The lines' discounted total and quantity into the return's totals.
    void CopyTotals();

    QLineEdit *Edt_sCustCom, *Edt_sCustLM, *Edt_sEmagent, *Edt_fsumback, *Edt_fcouback;
    QComboBox* Cbb_shabitus;
    QPushButton *Sbtn_sCustCom, *Sbtn_sUser;
    QTabWidget* TabSet_main;
    TFramEditSelPro* FramEditSelPro1;

protected:
    // The returning company: a customer, dealer or supplier, its name and main contact.
    PartyPick partyPick() const override;
    void partyPicked(const PartyChoice& choice) override;
    LinkedRecords linkedRecords() const override;
    void showEvent(QShowEvent* event) override;
    void afterNew() override;
    void afterLoad() override;
    bool beforeSave() override;
    bool beforeWrite() override;
    void afterSave() override;

private:
    void makeControls();
    void layOut();
    void connectControls();
    void resetLines();
    void loadLines(qint64 id);

    qint64 m_customerId = -1, m_dealerId = -1, m_supplierId = -1;
    bool m_setUp = false;
    bool m_showDone = false;
};
