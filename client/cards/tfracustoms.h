// TfraCustoms: the contact panel of the card editor and the contact dialog. Its columns are one
// field table (fields()): the contact dialog's record is made from it, and the card editor writes
// its main contact beside the card with the same rows. The panel keeps its own editors, since the
// card editor's record is the card; it reads one tCustoms row (ContactId, of the card CardId),
// checks it and puts its values into a record of that table.
//
// Beside a card, a contact read from its row is written with the card's save as a record is: only
// the columns changed in this window, each refused when another window changed it meanwhile
// (RecordSession::writeAlso). A new contact, or one whose row went missing, is written as a delete
// and an insert of the row with the same ids, so a changed main contact keeps its id; the columns no
// editor shows (a photo) keep what was read.
//
// The birthday is stored as eight digits "yyyyMMdd"; an empty one is stored as an empty text and a
// stored "18991230" (the zero date earlier versions wrote for no birthday) loads empty. The sex is
// SexText ("男", "女" or empty) behind the icon beside the name: state 0 male, 1 female; a new
// contact starts in state 0 with no sex, so its first click gives "女".
#pragma once

#include <QWidget>
#include <memory>
#include <span>
#include <utility>
#include <vector>

#include "record/fieldspec.h"

class ClientBatch;
class QComboBox;
class QLineEdit;
class QToolButton;
class RecordSession;
class TDM;

class TfraCustoms : public QWidget {
    Q_OBJECT
public:
    explicit TfraCustoms(TDM& dm, QWidget* parent = nullptr);
    ~TfraCustoms() override;

    // The contact's columns (tCustoms without its id); none has an editor of the base.
    static std::span<const FieldSpec> fields();

    qint64 ContactId = 0;
    qint64 CardId = 0;
    int EditMode = 0;  // 1: the contact is loaded when shown
    QString SexText;

    QToolButton* imgSex;
    QLineEdit *edtName, *edtPinYin, *edtMail, *dtBirth, *edtTel, *edtMsn, *edtCall, *edtFax, *edtHometel,
        *edtMobil, *edtAddr, *edtCode, *edtMemo;
    QComboBox *cbDept, *cbDuty, *cbBlood;

    // The department, position and blood-type options (types 6529, 6053, 6528).
    void FillOptions();
    // Reads the row when EditMode is 1; false (with a message) when the read failed.
    bool LoadContact();
    // The name is required and a birthday must be a date; false with a warning otherwise.
    bool ValidateContact();
    // The panel's values, the card's id and the sex among them, into the columns of record.
    void storeInto(RecordSession& record) const;
    // Puts the panel's values into the contact's row, or adds its delete and insert to the batch.
    void SaveContact(ClientBatch& batch);
    // The contact's row, which the card's save writes as changed once read.
    RecordSession& record() { return *m_record; }
    // The card was saved: a contact written whole is read back, the base of the next save.
    void contactStored();
    // The icon of the current state.
    void InitImages();
    void imgSexClick();

    // The birthday as stored: "yyyyMMdd", or empty.
    QString BirthdayText() const;

Q_SIGNALS:
    void nameChanged(const QString& name);

private:
    void edtNameChange();
    int m_sexState = 0;
    TDM& m_dm;
    // The editors by column.
    std::vector<std::pair<const char*, QWidget*>> m_editors;
    // The contact as read (or new), the base of what SaveContact writes.
    std::unique_ptr<RecordSession> m_record;
};
