// TFmEditlselfcompany "编辑本单位信息": the record form of module 6063 over tlselfcompany, the
// company's own master data - name, addresses, contact, registration and bank - which sale bills,
// stock vouchers and invoices preselect as their own company. A member of the record-form base
// (numbers "BD-" + yyMMdd + "-" + the counter's next value; category tree 6513).
//
// Saved-companies mode (the tag of CBB_sCompany, 1 = on, set by the opener): the form opens on the
// first company saved so far instead of an empty one, offers them all in CBB_sCompany once there are
// two or more, and deletes the loaded one with Sbtn_Del. A save in this mode that leaves exactly one
// company writes it as the documents' default own company (ten registry values); with two or more
// it writes none, since which one a document means is then the user's choice. Opened through the
// module, the list or the record picker the mode is off: one company, no combo, no delete, no default.
//
// The warehouse address follows the office address while the user has not entered its field since
// the last New (the tag of Edt_sAddwareh, 0 = not yet). Empty founding and licence dates are stored
// as day 0 and load empty. Deleting a company leaves its attachments, the registry defaults and the
// records that name it as they are.
#pragma once

#include "record/recordform.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;

class TFmEditlselfcompany : public RecordForm {
    Q_OBJECT
public:
    static constexpr int Module = 6063;
    static constexpr int CategoryType = 6513;

    TFmEditlselfcompany(TDM& dm, const RecordOpen& open, QWidget* parent = nullptr);

    bool savedCompaniesMode() const;
    // A new company: New() of the base, then what this form adds (afterNew).
    void NewCompany() { New(); }
    // Refills CBB_sCompany with the companies of the shown category (name, id as item data); false
    // when the read failed, which leaves it empty.
    bool FillCompanyList();
    // Deletes the company; false (after saying so) when the delete failed.
    bool DeleteCompany(qint64 id);
    // "删除": right 13, then the question, the delete, the list and a new company.
    void DeleteClick();

    // The registry values under which the documents find their own company: name, office address
    // and id of the one company saved.
    static void writeDocumentDefaults(TDM& dm, const QString& name, const QString& address, qint64 id);

    QLabel* Lbl_sCompany;
    QComboBox* CBB_sCompany;
    QPushButton* Sbtn_Del;
    QTabWidget *PCtrl_Main, *PCtrl_Botm;

protected:
    void showEvent(QShowEvent* event) override;
    void afterNew() override;
    bool beforeSave() override;
    void afterSave() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void showCompanyChoice(bool shown);
    bool refuse(const char* text, QWidget* focus);

    QLineEdit *m_name, *m_office, *m_warehouse, *m_phone;
    bool m_filled = false;
};
