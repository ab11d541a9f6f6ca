#include "journalsession.h"

#include <QStringList>
#include <utility>

#include "dialogs.h"
#include "dm/dmhelpers.h"
#include "dm/tdm.h"
#include "dm/tdmnormal.h"
#include "gbk.h"
#include "journalmessages.h"
#include "query/clientbatch.h"
#include "query/clientcoremessages.h"
#include "query/queryfailure.h"
#include "query/sqlquote.h"
#include "query/tclientquery.h"
#include "wireerror.h"

namespace reminders::journal {

QString pendingText() {
    return QStringLiteral("待批示");
}
QString commentedText() {
    return QStringLiteral("已批示");
}
QString noCategoryName() {
    return QStringLiteral("所有业务日志");
}
QString defaultType() {
    return QStringLiteral("日报");
}

Period weekOf(QDate day) {
    const QDate monday = day.addDays(1 - day.dayOfWeek());
    return {monday, monday.addDays(6)};
}

Period monthOf(int year, int month) {
    const QDate first(year, month, 1);
    return {first, first.addDays(first.daysInMonth() - 1)};
}

QString weekCaption(QDate begin) {
    return u"第" + QString::number(begin.weekNumber()) + u"周";
}

QString monthCaption(int month) {
    return QString::number(month) + u"月";
}

ListMark listMark(const JournalRow& row, const QString& me) {
    if (row.status != pendingText()) return {row.status, ImageJournal};
    // A journal nobody is asked to comment, or addressed to its author, waits for no one.
    if (row.approver.isEmpty() || row.approver == row.author) return {QString(), ImageJournal};
    return {row.status, row.approver == me ? ImageAwaitingMe : ImageAwaiting};
}

QString personFilter(const QString& name) {
    if (name.isEmpty()) return QString();
    const QString quoted = sqlquote::literal(name);
    return u" AND ((sEmAgent=" + quoted + u") or (sConfLm=" + quoted + u")) ";
}

QString categoryCondition(const QString& code) {
    if (code.isEmpty()) return QString();
    return u" AND " + sqlquote::likeTerm(QStringLiteral("sSortNo"), QString(), code, QStringLiteral("%"));
}

namespace {

const QString JournalListColumns = QStringLiteral("iID,sName,sEmAgent,dDate,sHabitus,sConfLm");
const char* const SearchColumns[] = {"sName", "sEmAgent", "sHabitus", "sType", "sSortName", "sMemo"};

QList<JournalRow> readJournalRows(TClientQuery& q) {
    QList<JournalRow> rows;
    rows.reserve(q.RecordCount());
    for (; !q.Eof(); q.Next())
        rows.append({q.field(u"iID").asInteger(), q.field(u"sName").asString(),
                     q.field(u"sEmAgent").asString(), q.field(u"sConfLm").asString(),
                     q.field(u"sHabitus").asString(), q.field(u"dDate").asDateTime().date()});
    q.Close();
    return rows;
}

}  // namespace

QString periodStatement(const QString& filter, const QString& category) {
    return u"SELECT " + JournalListColumns +
           u" FROM tlSalejournal WHERE (dDate>=:adBegin) AND (dDate<=:adEnd) " + filter + category +
           u" ORDER BY dDate DESC,iID DESC";
}

QString searchStatement(const QString& filter, const QString& category) {
    QStringList terms;
    for (const char* column : SearchColumns) {
        const QString c = QString::fromLatin1(column);
        terms << u'(' + c + u" LIKE :a" + c + sqlquote::likeEscape() + u')';
    }
    return u"SELECT TOP " + QString::number(SearchLimit) + u' ' + JournalListColumns +
           u" FROM tlSalejournal WHERE (" + terms.join(QStringLiteral(" or ")) + u") " + filter + category +
           u" ORDER BY dDate DESC,iID DESC";
}

QList<JournalRow> loadPeriod(TClientQuery& q, const QString& filter, const QString& category, QDate begin,
                             QDate end) {
    q.Close();
    q.SQL = periodStatement(filter, category);
    q.param(u"adBegin") = begin;
    q.param(u"adEnd") = end;
    q.Open();
    return readJournalRows(q);
}

QList<JournalRow> loadSearch(TClientQuery& q, const QString& filter, const QString& category,
                             const QString& text) {
    q.Close();
    q.SQL = searchStatement(filter, category);
    const QString pattern = sqlquote::likeValue(QStringLiteral("%"), text, QStringLiteral("%"));
    for (const char* column : SearchColumns) q.param(QString(u"a" + QString::fromLatin1(column))) = pattern;
    q.Open();
    return readJournalRows(q);
}

QString titleFromContent(const QString& content, const QString& current) {
    for (const QString& line : content.split(u'\n')) {
        const QString trimmed = line.trimmed();
        if (trimmed.isEmpty() || trimmed.contains(QStringLiteral("-----"))) continue;
        return gbk::leftBytes(trimmed, TitleBytes);
    }
    return current;
}

JournalSession::JournalSession(TDM& dm, int moduleCode, QString rights)
    : m_dm(dm),
      m_moduleCode(moduleCode),
      m_rights(std::move(rights)),
      m_me(dm.CurrentUserName),
      m_save(dm.dmNormal().pool(),
             {.table = "tlSalejournal", .counter = BaseCode, .numberColumn = "sNo", .numberPrefix = "YB"},
             &dm.documentNumbers()) {}

JournalRecord JournalSession::newJournal() {
    JournalRecord r;
    r.id = -1;
    r.number = m_dm.MakeDocumentNo(QStringLiteral("YB"), BaseCode, 0, 0);
    r.status = pendingText();
    r.author = m_me;
    r.type = defaultType();
    r.date = r.commentDate = m_dm.helpers().today();
    m_shown = r;
    m_save.forget();
    return r;
}

std::optional<JournalRecord> JournalSession::load(qint64 id, QWidget* parent) {
    TClientQuery& q = m_dm.dmNormal().cltQuery3;
    q.Close();
    q.SQL = QStringLiteral("SELECT * FROM tlSalejournal WHERE iID=:aiID");
    q.param(u"aiID") = id;
    if (!q.tryOpen(reminders::msg::JournalLoadFailed, parent)) return std::nullopt;
    if (q.Eof()) {
        q.Close();
        return std::nullopt;
    }
    JournalRecord r;
    r.id = id;
    r.sortNo = q.field(u"sSortNo").asString();
    r.number = q.field(u"sNo").asString();
    r.sortName = q.field(u"sSortName").asString();
    r.title = q.field(u"sName").asString();
    r.status = q.field(u"sHabitus").asString();
    r.author = q.field(u"sEmAgent").asString();
    r.type = q.field(u"sType").asString();
    r.date = q.field(u"dDate").asDateTime().date();
    r.content = q.field(u"sMemo").asString();
    r.approver = q.field(u"sConfLm").asString();
    r.commentDate = q.field(u"dConf").asDateTime().date();
    r.comment = q.field(u"sConfirm").asString();
    q.Close();
    m_shown = r;
    m_save.forget();
    return r;
}

JournalSession::SaveRule JournalSession::saveRule() const {
    const JournalRecord& s = m_shown;
    if (s.id <= 0) return SaveRule::Allowed;
    if (s.status == commentedText())
        return s.author == m_me && s.approver == m_me ? SaveRule::Allowed : SaveRule::Locked;
    if (s.author == m_me || (!s.approver.isEmpty() && s.approver == m_me) || offeredAsApprover())
        return SaveRule::Allowed;
    return SaveRule::NotYours;
}

bool JournalSession::offeredAsApprover() const {
    // Not to its author: the author picks an approver himself.
    return m_shown.id > 0 && m_moduleCode == BaseCode && m_shown.status == pendingText() &&
           m_shown.approver.isEmpty() && m_shown.author != m_me;
}

QString JournalSession::offeredApprover() const {
    return offeredAsApprover() ? m_me : m_shown.approver;
}

JournalSession::Outcome JournalSession::save(JournalRecord& record, bool notify, QWidget* parent) {
    const bool insert = record.id < 1;
    if (!m_dm.HasRight(m_rights, insert ? 11 : 12, 0, parent)) return Outcome::Refused;
    // The rule reads the journal as it was shown, not the editor: the editor's author and approver
    // are what a forced save would change.
    if (insert) {
        m_shown = JournalRecord();
        m_shown.id = -1;
    }
    switch (saveRule()) {
        case SaveRule::Allowed:
            break;
        case SaveRule::Locked:
            ui::Dialogs::show(parent, reminders::msg::JournalLocked);
            return Outcome::Refused;
        case SaveRule::NotYours:
            ui::Dialogs::show(parent, reminders::msg::JournalNotYours);
            return Outcome::Refused;
    }
    if (!insert) {
        record.author = m_shown.author;
        if (m_shown.author != m_me) record.approver = offeredApprover();
        record.status = m_shown.status;
    } else {
        record.author = m_me;
        record.status = pendingText();
    }
    if (record.sortNo.isEmpty()) {
        record.sortNo = QStringLiteral("0001");
        record.sortName = noCategoryName();
    }
    record.title = titleFromContent(record.content, record.title);
    if (insert && record.approver == record.author && record.author == m_me) record.status = commentedText();

    if (!write(record, false, parent)) {
        if (insert) record.id = 0;
        return Outcome::Failed;
    }
    m_shown = record;
    if (notify && record.author == m_me && !record.approver.isEmpty() && record.status == pendingText())
        this->notify(record.approver, record.date.toString(QStringLiteral("yy-MM-dd")) + record.author +
                                          record.status + u"[业务日志]" + record.title + u" 类型:" +
                                          record.type);
    return Outcome::Saved;
}

JournalSession::Outcome JournalSession::comment(JournalRecord& record, bool notify, QWidget* parent) {
    using namespace reminders::msg;
    const QString approver = offeredApprover();
    const ui::MessageText* refusal = nullptr;
    if (record.id <= 0 || m_shown.id <= 0)
        refusal = &JournalNothingToComment;
    else if (approver != m_me)
        refusal = &JournalNotApprover;
    else if (approver == m_shown.author)
        refusal = &JournalOwnComment;
    else if (record.comment.trimmed().isEmpty())
        refusal = &JournalCommentEmpty;
    if (refusal) {
        ui::Dialogs::show(parent, *refusal);
        return Outcome::Refused;
    }
    JournalRecord written = m_shown;
    written.approver = approver;
    written.comment = record.comment;
    written.commentDate = record.commentDate.isValid() ? record.commentDate : m_dm.helpers().today();
    written.status = commentedText();
    if (!write(written, true, parent)) return Outcome::Failed;
    m_shown = written;
    record.status = written.status;
    record.approver = written.approver;
    record.commentDate = written.commentDate;
    if (notify && !written.author.isEmpty())
        this->notify(written.author, written.commentDate.toString(QStringLiteral("yyyy-MM-dd")) +
                                         written.approver + commentedText() + u"[业务日志]" + written.title);
    return Outcome::Saved;
}

bool JournalSession::write(JournalRecord& r, bool commentOnly, QWidget* parent) {
    const auto build = [&r, commentOnly](ClientBatch& batch, const EntrySave::Entry& entry) {
        ClientParams* p = nullptr;
        if (commentOnly) {
            p = &batch.add(QStringLiteral("UPDATE tlSalejournal SET sHabitus=:asHabitus,sConfLm=:asConfLm,"
                                          "dConf=:adConf,sConfirm=:asConfirm WHERE iID=:aiID"),
                           ClientBatch::MustChangeRow);
            (*p)[u"adConf"] = r.commentDate;
            (*p)[u"asConfirm"] = r.comment.trimmed();
        } else {
            p = entry.inserting
                    ? &batch.add(QStringLiteral(
                          "INSERT INTO tlSalejournal "
                          "(iID,sSortNo,sNo,sSortName,sName,sHabitus,sEmAgent,sType,"
                          "dDate,sMemo,sConfLm) VALUES (:aiID,:asSortNo,:asNo,:asSortName,:asName,:asHabitus,"
                          ":asEmAgent,:asType,:adDate,:asMemo,:asConfLm)"))
                    : &batch.add(
                          QStringLiteral("UPDATE tlSalejournal SET sSortNo=:asSortNo,sNo=:asNo,"
                                         "sSortName=:asSortName,sName=:asName,sHabitus=:asHabitus,"
                                         "sEmAgent=:asEmAgent,sType=:asType,dDate=:adDate,sMemo=:asMemo,"
                                         "sConfLm=:asConfLm WHERE iID=:aiID"),
                          ClientBatch::MustChangeRow);
            (*p)[u"asSortNo"] = r.sortNo.trimmed();
            (*p)[u"asNo"] = entry.number.trimmed();
            (*p)[u"asSortName"] = r.sortName.trimmed();
            (*p)[u"asName"] = r.title.trimmed();
            (*p)[u"asEmAgent"] = r.author.trimmed();
            (*p)[u"asType"] = r.type.trimmed();
            (*p)[u"adDate"] = r.date;
            (*p)[u"asMemo"] = r.content.trimmed();
        }
        (*p)[u"aiID"] = entry.id;
        (*p)[u"asHabitus"] = r.status;
        (*p)[u"asConfLm"] = r.approver.trimmed();
    };
    EntrySave::Outcome saved;
    if (!QueryFailure::guard([&] { saved = m_save.save(r.id, r.number, build); },
                             &reminders::msg::JournalSaveFailed, parent))
        return false;
    if (saved.result == EntrySave::Result::NoCounter) {
        ui::Dialogs::show(parent, reminders::msg::JournalSaveFailed);
        return false;
    }
    // The press whose answer was lost stored it: what follows a save (the list, the notice) follows now.
    if (saved.result == EntrySave::Result::SavedEarlier)
        ui::Dialogs::show(parent, client::msg::EarlierBatchStored);
    r.id = saved.entry.id;
    r.number = saved.entry.number;
    return true;
}

void JournalSession::notify(const QString& to, const QString& text) {
    m_sent.append({to, text});
    m_dm.dmNormal().SendMessageToUsers(text, to, -1, -2);
}

}  // namespace reminders::journal
