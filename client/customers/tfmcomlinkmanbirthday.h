// TFmComLinkManBirthday "联系人生日": the contact persons of one kind (customers', dealers' or
// suppliers' contacts) whose birthday falls in the month shown, either of the companies the user is
// responsible for (mode 100) or all of them (mode 200). Ticked rows with a mobile get a birthday
// greeting through the SMS window; the list prints and exports under a "year 年 month 月" title.
//
// Birthdays are day numbers (day 0 = none, left out); only the month takes part in the query. Each
// row of LV_Main holds the contact's id under Qt::UserRole of column 0.
#pragma once

#include <QDialog>

#include "contactkinds.h"

class QCheckBox;
class QPushButton;
class QSpinBox;
class QTreeWidget;
class QTreeWidgetItem;
class TDM;

class TFmComLinkManBirthday : public QDialog {
    Q_OBJECT
public:
    static constexpr int MyContacts = 100, AllContacts = 200;
    // At most this many numbers go to the SMS window at once.
    static constexpr int MaxSmsNumbers = 600;

    TFmComLinkManBirthday(TDM& dm, int moduleCode, int mode, QWidget* parent = nullptr);

    // The contact kind of a module code: 6061, 6067, 6104 customers; 6066, 6068, 6105 dealers;
    // 6069, 6106, 7002 suppliers; any other code the customers' contacts.
    static const ContactKind& kindOf(int moduleCode);

    int ModuleCode;
    int Mode;
    QString RightsString;

    QSpinBox* SE_Year;
    QSpinBox* SE_Month;
    QTreeWidget* LV_Main;
    QPushButton* SBtn_Refresh;
    QPushButton* SBtn_SelectAll;
    QPushButton* SBtn_Invert;
    QPushButton* SBtn_Sms;
    QPushButton* SBtn_Print;
    QPushButton* SBtn_Export;
    QPushButton* SBtn_Close;

    // Year + "年" + month + "月过生日的": the title of the print and the export.
    QString title() const;
    // The comma-joined mobiles of the ticked rows, at most MaxSmsNumbers (limitReached tells whether
    // a further one was left out).
    QString tickedMobiles(bool* limitReached = nullptr) const;

public Q_SLOTS:
    // The list for the month shown; a failed query says so and leaves the list as it was.
    bool Fill();
    void SBtn_SmsClick();
    void SBtn_PrintClick();
    void SBtn_ExportClick();
    void LV_MainDblClick(QTreeWidgetItem* item);

private:
    TDM& m_dm;
    const ContactKind& m_kind;
};
