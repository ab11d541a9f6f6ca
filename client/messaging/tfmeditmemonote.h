// TFmEditMemoNote: the note editor "便签", a member of the record-form base for module 6075 (table
// tMemos, numbers "BQ").
//
// A note for other users is one row per holder: the writer's own row (holder iIDEmRece = the
// writer) and one copy per receiver (holder = the receiver); a public note is one row with holder
// -100 and no copies. The writer's row and its copies are written in one batch, the copies' ids
// taken as one block, so a copy that cannot be written leaves no row at all. Opening a note marks
// it read. After a save the receivers get an instant message with the note's first line (unless
// CHB_AutoMsgRmd is unchecked), and the editor closes, gliding towards the caller's point when
// one was given.
//
// Receiver ids (ReceiverIds) are a list split at "," or ";" (or one number); the receiver box
// Edt_sEmRece is split at the same separator, name for id by position.
#pragma once

#include <QPoint>
#include <optional>

#include "record/recordform.h"

class QCheckBox;
class QComboBox;
class QMenu;
class QPlainTextEdit;

class TFmEditMemoNote : public RecordForm {
    Q_OBJECT
public:
    static constexpr int ModuleCode = 6075, CategoryType = 6549, PublicHolder = -100;

    // What every opener hands the editor: module 6075, the default category "0001|所有便签", the
    // login user's rights of the module; noteId above 0 an existing note, else a new one.
    static RecordOpen openFor(TDM& dm, qint64 noteId);

    TFmEditMemoNote(TDM& dm, const RecordOpen& open, QWidget* parent = nullptr);
    ~TFmEditMemoNote() override;

    // The openers' fields, set before the editor shows: the receiver ids, and for a new note its
    // receiver names and text (the receiver panel shows when ids and names are both given).
    QString ReceiverIds;
    void presetNew(const QString& names, const QString& text);
    // Where the editor glides to as it closes (screen coordinates); none: it just closes.
    std::optional<QPoint> AnimationPoint;

    // "确定": the save and its follow-ups; true when the note was saved (the editor then closes).
    bool SaveNote();
    // "新增": a new note with no receivers (right 11).
    void NewNote();
    // "回复": a new note back to the writer of the shown note.
    void Reply();
    // The receiver picker: several login users.
    void PickReceivers();
    // "浏览更多便签": saves a new note that has text, opens the note list on the page (0 my notes,
    // 1 received, 2 public) and closes.
    void ViewMoreNotes(int page);

    // The writer's id and name (set by New, else as loaded) and the loaded holder (Edt_sEmRece's tag).
    qint64 writerId() const;
    QString writerName() const;
    qint64 loadedHolder() const;

    QPlainTextEdit* Cbb_sMemo;
    QLineEdit* Edt_sName;
    QCheckBox *CHb_Share, *CHb_Memo, *CHB_AutoMsgRmd;
    QWidget* Pnl_sendUser;
    QComboBox* Edt_sEmRece;
    QPushButton *Sbtn_sUser, *Sbtn_SendUSer, *Sbtn_reply, *SBtn_ViewAllList;
    QMenu* Pmn_ViewAll;

protected:
    bool beforeWrite() override;
    void extraStatements(ClientBatch& batch, qint64 id, bool inserting) override;
    void afterLoad() override;
    void afterNew() override;
    void showEvent(QShowEvent* event) override;
    void done(int result) override;

private:
    struct Receiver {
        qint64 id;
        QString name;
    };
    // The copies the receiver ids and the receiver box ask for.
    QList<Receiver> receivers() const;
    void setCaptionFrom(const QDateTime& when, const QString& writer);
    bool saveSteps();
    void glideTo(QPoint target);

    TDM& m_dm;
    bool m_presetPending = false;
    QString m_presetNames, m_presetText;
    QList<Receiver> m_copies;
    qint64 m_firstCopyId = -1;
};
