// TfrmEditAddr: the card editor "新增名片信息" ("修改名片资料" for a stored card): the company part of
// a card with up to ten entry lines (a label such as "电话：" and a value), and below it the card's
// main contact in the contact panel.
//
// Entry line n (from 1, in screen order) is stored in sDefN and sValueN. A new card stores the
// lines that have a value in their own slots; a changed card writes every line to its slot, a
// label only beside a value, and clears the slots above the last line, so a value removed in the
// dialog never comes back. Loading packs the non-empty slots into consecutive lines.
//
// Saving writes the card and its main contact in one batch: a new card with its contact, a changed
// card with its contact's delete and insert; a failure leaves both as they were. Counters are
// taken before the batch, and a missing counter refuses the save.
#pragma once

#include <QDialog>
#include <QList>

class CategoryNameCombo;
class QComboBox;
class QGridLayout;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QToolButton;
class TDM;
class TfraCustoms;

class TfrmEditAddr : public QDialog {
    Q_OBJECT
public:
    static constexpr int MaxEntryLines = 10;
    struct EntryLine {
        QLabel* label;
        QLineEdit* edit;
    };

    explicit TfrmEditAddr(TDM& dm, QWidget* parent = nullptr);

    int EditMode = 0;  // 0 a new card, 1 the card CardId
    qint64 CardId = 0;
    qint64 MainContactId = 0;
    QList<EntryLine> EntryLines;

    QWidget* pnlCom;
    QLineEdit *edtName, *edtCom;
    CategoryNameCombo* cbSortName;
    QToolButton *SpeedButton1, *SpeedButton2;
    QComboBox *cbCountry, *cbProvence, *cbCity;
    QMenu* pmTel;
    QLabel* Lbl_SortNo;
    TfraCustoms* fraCustoms1;
    QPushButton *btnOK, *btnCancel;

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
    void btnOKClick();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void loadCard();
    void cbSortNameChange();
    void selectCategory(const QString& code, const QString& name);

    TDM& m_dm;
    QGridLayout* m_lines;
    bool m_shown = false;
    QString m_citiesOf;
};
