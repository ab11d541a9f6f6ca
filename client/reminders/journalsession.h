// The business journal without widgets: the periods, the list's statements and marks, the title,
// and the session that loads, saves and comments one journal for the login user.
//
// Who may save a shown journal is one rule (JournalSession::saveRule), read by the window for the
// state of "保存" (also after a click into the content) and again by every save, so a button
// enabled by hand cannot write another author's journal. Saves and comments bind every value;
// their notices go out only after the write went through. A new journal's number, made at "新增",
// is kept unique at the save (entrysave.h): one another user stored meanwhile is replaced by the
// number of the journal's own id. A press after one whose answer was lost finds that one out first
// and never stores the journal twice; found stored, the list and the notice follow as after a save.
#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <functional>
#include <optional>

#include "dm/entrysave.h"

class QWidget;
class TClientQuery;
class TDM;

namespace reminders::journal {

inline constexpr int BaseCode = 6089;  // both views count, number and attach through it
inline constexpr int OwnView = 6090;
inline constexpr int OptionTypes = 6645;    // report types
inline constexpr int OptionPhrases = 6644;  // comment phrases
inline constexpr int ImageJournal = 125, ImageAwaiting = 128, ImageAwaitingMe = 40;
inline constexpr int TitleBytes = 40;
inline constexpr int SearchLimit = 25;

QString pendingText();     // 待批示
QString commentedText();   // 已批示
QString noCategoryName();  // the category name of a journal saved without a category
QString defaultType();     // 日报

// ---- Periods ----
struct Period {
    QDate begin, end;
};
// Monday to Sunday of the ISO week of the day.
Period weekOf(QDate day);
Period monthOf(int year, int month);
// "第" + the ISO week number of the first day + "周"; month + "月".
QString weekCaption(QDate begin);
QString monthCaption(int month);

// ---- The list ----
// A row as the list reads it.
struct JournalRow {
    qint64 id = 0;
    QString title, author, approver, status;
    QDate date;
};
// The status text and picture the list shows for a row, seen by me.
struct ListMark {
    QString status;
    int image = ImageJournal;
};
ListMark listMark(const JournalRow& row, const QString& me);

// " AND ((sEmAgent='name') or (sConfLm='name')) ", the name quoted; empty for an empty name.
QString personFilter(const QString& name);
// " AND (sSortNo LIKE 'code%')", the code quoted and escaped; empty for an empty code.
QString categoryCondition(const QString& code);
// The period list (binds :adBegin, :adEnd) and the search (binds the six :as… patterns).
QString periodStatement(const QString& filter, const QString& category);
QString searchStatement(const QString& filter, const QString& category);
// Opens the statement on the query and reads its rows; throws WireError.
QList<JournalRow> loadPeriod(TClientQuery& q, const QString& filter, const QString& category, QDate begin,
                             QDate end);
QList<JournalRow> loadSearch(TClientQuery& q, const QString& filter, const QString& category,
                             const QString& text);

// ---- The title ----
// The first content line that is not blank and holds no "-----", trimmed and cut to 40 GBK bytes on a
// character boundary; the current title when there is none.
QString titleFromContent(const QString& content, const QString& current);

// ---- One journal ----
struct JournalRecord {
    qint64 id = 0;  // the editor's Lbl_ID.Tag: -1 new, 0 none, else the row
    QString sortNo, number, sortName, title, status, author, type, content, approver, comment;
    QDate date, commentDate;
};

// A notice the session sent: to whom and what.
struct JournalNotice {
    QString to, text;
    bool operator==(const JournalNotice&) const = default;
};

class JournalSession {
public:
    enum class SaveRule { Allowed, Locked, NotYours };
    enum class Outcome { Saved, Refused, Failed };

    JournalSession(TDM& dm, int moduleCode, QString rights);

    const QString& me() const { return m_me; }
    int moduleCode() const { return m_moduleCode; }

    // A new journal of mine, today, awaiting comment, with the number preview.
    JournalRecord newJournal();
    // Reads the row into the shown journal; nullopt (the message shown) when it failed or is gone.
    std::optional<JournalRecord> load(qint64 id, QWidget* parent = nullptr);
    // What the session holds as shown: the editor's record as loaded or last saved.
    const JournalRecord& shown() const { return m_shown; }

    // Whether I may save the shown journal: a new one always (rights aside); a pending one as its
    // author, as its approver, or in the full module when nobody is asked yet (I am offered as the
    // approver); a commented one only when I wrote it to myself.
    SaveRule saveRule() const;
    // The approver the editor offers: the shown one, or me for a pending journal without one in the
    // full module.
    QString offeredApprover() const;
    bool offeredAsApprover() const;

    // Saves the editor's values: the rights (11 new, 12 stored), the rule, the title, the status of a
    // journal to oneself, the write, then the approver's notice when asked. record gets what was
    // written (id, title, status); a failed insert leaves the id 0.
    Outcome save(JournalRecord& record, bool notify, QWidget* parent = nullptr);
    // Saves a comment on the shown journal after its four checks; record gets the new status and date.
    Outcome comment(JournalRecord& record, bool notify, QWidget* parent = nullptr);

    // Notices sent by this session, in order.
    const QList<JournalNotice>& sentNotices() const { return m_sent; }

private:
    // Writes the journal, or its comment, through the shown journal's save: a new one takes its id
    // and number there (record gets them). False after the failure was shown.
    bool write(JournalRecord& record, bool commentOnly, QWidget* parent);
    void notify(const QString& to, const QString& text);

    TDM& m_dm;
    int m_moduleCode;
    QString m_rights;
    QString m_me;
    JournalRecord m_shown;
    QList<JournalNotice> m_sent;
    EntrySave m_save;
};

}  // namespace reminders::journal
