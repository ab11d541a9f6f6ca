// TfrmEditAddr: the card editor "新增名片信息" ("修改名片资料" for a stored card): a member of the
// card dialogs' record form over tComs, with the company part of a card, up to ten entry lines (a
// label such as "电话：" and a value), and below them the card's main contact in the contact panel.
//
// Entry line n (from 1, in screen order) is stored in sDefN and sValueN, a label only beside a
// value; the slots above the last line are cleared, so a value removed in the dialog never comes
// back, and an empty slot is stored as null. Loading packs the non-empty slots into consecutive
// lines.
//
// Saving writes the card and its main contact in one batch: a new card with its contact, a changed
// card with its contact's delete and insert; a failure leaves both as they were. The card's id is
// taken by the save, the contact's (a new card, or a stored one without a main contact) just
// before it; a missing counter refuses the save.
#pragma once

#include <QList>

#include "cardrecordform.h"

class CategoryNameCombo;
class QGridLayout;
class QLabel;
class QMenu;
class QToolButton;
class TfraCustoms;

class TfrmEditAddr : public CardRecordForm {
    Q_OBJECT
public:
    static constexpr int MaxEntryLines = 10;
    struct EntryLine {
        QLabel* label;
        QLineEdit* edit;
    };

    // EditMode 0 a new card, 1 the card CardId.
    explicit TfrmEditAddr(TDM& dm, QWidget* parent = nullptr);

    qint64 MainContactId = 0;
    QList<EntryLine> EntryLines;

    QLineEdit *edtName, *edtCom;
    CategoryNameCombo* cbSortName;
    QToolButton *SpeedButton1, *SpeedButton2;
    QComboBox *cbCountry, *cbProvence, *cbCity;
    QMenu* pmTel;
    QLabel* Lbl_SortNo;
    TfraCustoms* fraCustoms1;

    static QStringList countries();
    // The labels the menu offers (full-width colons) and those of a new card (ASCII colons).
    static QStringList menuLabels();
    static QStringList newCardLabels();

    // Loads the card or prepares a new one; runs once, at the first showing.
    void FormShow();
    // Adds a line at the end; false (with a message) when ten are there already.
    bool AddEntryLine(const QString& label, const QString& value);
    // The city list of the province, refilled when the province changed.
    void FillCities(const QString& province);
    void SpeedButton2Click();

protected:
    void showEvent(QShowEvent* event) override;
    void afterLoad() override;
    bool beforeSave() override;
    bool beforeWrite() override;
    void extraStatements(ClientBatch& batch, qint64 id, bool inserting) override;
    void afterSave() override;
    void afterFailedSave() override;

private:
    void alignLabelColumns();
    void selectCategory(const QString& code, const QString& name);

    QGridLayout* m_lines;
    bool m_shown = false;
    QString m_citiesOf;
    // The main contact's id of the save under way.
    qint64 m_contactId = 0;
};
