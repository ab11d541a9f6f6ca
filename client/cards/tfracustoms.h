// TfraCustoms: the contact panel of the card editor and the contact dialog. It loads one tCustoms
// row (ContactId, of the card CardId), checks it and adds the statements that write it to the
// caller's batch: the old row is deleted and written again with the same ids, so a changed main
// contact keeps its id.
//
// The birthday is stored as eight digits "yyyyMMdd"; an empty one is stored as an empty text and a
// stored "18991230" (the zero date earlier versions wrote for no birthday) loads empty. The sex is
// SexText ("男", "女" or empty) behind the icon beside the name: state 0 male, 1 female; a new
// contact starts in state 0 with no sex, so its first click gives "女".
#pragma once

#include <QWidget>

class ClientBatch;
class QComboBox;
class QLineEdit;
class QToolButton;
class TDM;

class TfraCustoms : public QWidget {
    Q_OBJECT
public:
    explicit TfraCustoms(TDM& dm, QWidget* parent = nullptr);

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
    // Adds the delete and insert of the contact to the batch.
    void SaveContact(ClientBatch& batch) const;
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
};
