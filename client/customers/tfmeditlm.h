// TFmEditLm "编辑联系人": the record form of one contact person of a customer, dealer or supplier
// (table codes 6067, 6068, 6069; contactkinds.h). A member of the record-form base: its field
// table is the kind's, and the form adds the company links, the company picker and fill, the
// category lock, the photo, the mail link and the SMS button.
//
// Company links: one per kind of company (6061, 6066, 7002), -1 for none, as the opener sets them;
// only the link of the contact's own kind is written. A form opened for a given company is
// category-locked (Cbb_sSortName "Tag" 1): a new contact takes the company's name, office phone,
// fax and category, the category picker is off, and "新增" starts the next contact of the same
// company. Unlocked, "新增" forgets the company.
//
// Numbers: a new contact shows "LM" + yyMMdd + "-" + the counter's next value; one saved with a
// blank number gets "LM-" + yyMMdd + "-" + its id in six digits.
//
// The photo is the contact's first attachment (kind 101, a ".jpg" of at most 40 K). A replacement
// is chosen, checked and uploaded before the old photo goes, so a cancelled or refused file keeps
// the old one; replacing therefore needs the delete right as well as the edit right.
#pragma once

#include "record/recordform.h"

struct ContactKind;
class QPushButton;

class TFmEditLm : public RecordForm {
    Q_OBJECT
public:
    TFmEditLm(TDM& dm, const RecordOpen& open, QWidget* parent = nullptr);

    const ContactKind& kind() const { return m_kind; }
    // The company link of a kind of company (6061, 6066, 7002); -1 for none.
    qint64 companyLink(int companyCode) const { return m_links.value(companyCode, -1); }
    bool categoryLocked() const;
    // The file shown as the photo; empty for none.
    QString photoPath() const { return m_photoPath; }

    // The commands, as their controls run them.
    void EditPhoto();
    void SendMail();
    void SendSms();

    QPushButton *Sbtn_sCompany, *Sbtn_sBlood, *Sbtn_sDept, *Sbtn_sDuty, *Sbtn_sUser, *Sbtn_MySendMbMsg;
    QLabel* Lbl_11;
    QLabel* Img_male;

protected:
    // The contact's company, of the contact's own kind only: a company of another kind would show
    // (and save) a name that no link stands behind. A cancel empties the shown name; the link stays.
    PartyPick partyPick() const override;
    void partyPicked(const PartyChoice& choice) override;
    // The linked company's name, phone, fax and category.
    LinkedRecords linkedRecords() const override;
    void linkedRecordLoaded(int kind, const TClientQuery& row) override;
    void afterNew() override;
    void afterLoad() override;
    bool beforeSave() override;
    QString categoryText() const override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void setOwnLink(qint64 id);
    // Adds and selects "0001|所有客户" when the category box has no items.
    void ensureCategoryItem();
    void showFirstAttachment();
    void showPhoto(const QString& path);
    void makeBoxes();

    const ContactKind& m_kind;
    QMap<int, qint64> m_links;
    QString m_photoPath;
    bool m_started = false;
    bool m_photoShown = false;
};
