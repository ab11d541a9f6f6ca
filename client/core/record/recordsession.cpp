#include "record/recordsession.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <utility>

#include "batchoutcome.h"
#include "dm/dmhelpers.h"
#include "dm/dmrunvalues.h"
#include "dm/documentnumbers.h"
#include "dm/recordservices.h"
#include "dm/rightscheck.h"
#include "jetdate.h"
#include "query/clientbatch.h"
#include "query/clientcoremessages.h"
#include "query/clientfield.h"
#include "query/numbers.h"
#include "query/queryfailure.h"
#include "query/recordids.h"
#include "query/tclientquery.h"
#include "query/uniquenumber.h"
#include "record/recordmessages.h"
#include "wireerror.h"

namespace {

const QString SortNo = QStringLiteral("sSortNo");
const QString SortName = QStringLiteral("sSortName");
const QString Number = QStringLiteral("sNo");
const QStringList BaseColumns{SortNo, Number, SortName};

bool addsDifference(const FieldSpec& f) {
    return f.delta && (FieldKinds::isDecimal(f.kind) || f.kind == FieldKind::Integer);
}

// How far a stored figure may lie from the one read and still be the same: a form keeps a figure as
// typed, the store at the decimals of its kind.
double heldTolerance(FieldKind kind) {
    switch (kind) {
        case FieldKind::Money:
            return 0.5 / std::pow(10.0, numbers::MoneyDecimals) + 1e-9;
        case FieldKind::Quantity:
            return 0.5 / std::pow(10.0, numbers::QuantityDecimals) + 1e-9;
        case FieldKind::UnitPrice:
            return 0.5 / std::pow(10.0, numbers::UnitPriceDecimals) + 1e-9;
        default:
            return 1e-9;
    }
}

// The table's own prefix, or the one the forms of the table code number with.
QString numberPrefixOf(const RecordTable& table, int tableCode) {
    return *table.prefix ? QString::fromUtf8(table.prefix) : DocumentNumbers::recordPrefix(tableCode);
}

}  // namespace

RecordSession::RecordSession(const RecordServices& services, RecordOpen open,
                             std::span<const FieldSpec> fields, RecordTable table)
    : m_services(services), m_open(std::move(open)), m_tableInfo(table) {
    static std::atomic<qint64> sessions{0};
    m_serial = ++sessions;
    const DmRunValues& run = services.runValues;
    for (const FieldSpec& f : fields)
        if (dataversion::has(run.DataVersion, run.ColumnLayoutMode, f.since)) m_fields.append(f);
    m_table = m_open.Table.isEmpty() ? QString::fromUtf8(table.table) : m_open.Table;
    if (m_open.ViewCode < 1) m_open.ViewCode = m_open.TableCode;
}

const FieldSpec* RecordSession::fieldOf(QStringView column) const {
    for (const FieldSpec& f : m_fields)
        if (column.compare(QLatin1String(f.column), Qt::CaseInsensitive) == 0) return &f;
    return nullptr;
}

bool RecordSession::granted(int position) const {
    return RightsCheck::granted(m_open.Rights, position);
}

QStringList RecordSession::headColumns() const {
    return m_tableInfo.head ? BaseColumns : QStringList();
}

QString RecordSession::previewNumber() const {
    if (!m_tableInfo.head) return {};
    return m_services.documentNumbers.MakeDocumentNo(numberPrefixOf(m_tableInfo, m_open.TableCode),
                                                     m_open.TableCode, 0, 0);
}

void RecordSession::newRecord() {
    m_lost.reset();
    m_id = -1;
    m_numberUnmade = false;
    m_numberKept = false;
    m_drawnIds.clear();
    m_values.clear();
    m_loaded.clear();
    if (m_tableInfo.head) {
        m_values.insert(SortNo, QStringLiteral("0001"));
        m_values.insert(SortName, QString());
        const QString preview = previewNumber();
        m_values.insert(Number, preview);
        // No number could be made (the server did not answer): the save makes it by the same rule
        // from the new id, since an empty number would otherwise be stored as the bare id.
        m_numberUnmade = preview.isEmpty();
    }
    const QDateTime now = m_services.clock.now();
    for (const FieldSpec& f : m_fields) {
        QVariant v = FieldKinds::emptyValue(f.kind);
        if (f.onNew == OnNew::Initial)
            v = FieldKinds::fromDisplay(QString::fromUtf8(f.initial), f.kind);
        else if (f.onNew == OnNew::Default && f.kind == FieldKind::Date)
            v = now.date();
        else if (f.onNew == OnNew::Default && f.kind == FieldKind::DateTime)
            v = now;
        m_values.insert(QString::fromUtf8(f.column), v);
    }
}

QString RecordSession::selectStatement() const {
    return QStringLiteral("SELECT * FROM %1 WHERE iID=:aiID").arg(m_table);
}

RecordOutcome RecordSession::load(qint64 id) {
    m_lost.reset();
    TClientQuery q(m_services.pool);
    q.SQL = selectStatement();
    q.param(u"aiID") = id;
    try {
        q.Open();
    } catch (const WireError& e) {
        m_loadFailed = true;
        m_id = id;
        const ui::MessageText* cause = QueryFailure::causeText(e);
        return {RecordOutcome::Result::Failed, cause ? cause : loadFailedMessage()};
    }
    if (q.Eof()) {
        m_id = id;
        return {};
    }
    m_loadFailed = false;
    m_id = q.field(u"iID").asInteger();
    m_values.clear();
    for (const QString& c : headColumns()) m_values.insert(c, q.field(c).asString());
    for (const FieldSpec& f : m_fields) {
        const QString column = QString::fromUtf8(f.column);
        m_values.insert(column, FieldKinds::fromField(q.field(column), f.kind));
    }
    m_loaded = m_values;
    return {};
}

QStringList RecordSession::writtenColumns(bool inserting) const {
    QStringList columns;
    for (const FieldSpec& f : m_fields)
        if (inserting || !f.insertOnly) columns << QString::fromUtf8(f.column);
    return columns;
}

QString RecordSession::insertStatement() const {
    QStringList columns{QStringLiteral("iID")};
    if (m_tableInfo.head) columns += QStringList{SortNo, Number, SortName};
    columns += writtenColumns(true);
    QStringList params;
    for (const QString& c : columns) params << u":a" + c;
    return QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
        .arg(m_table, columns.join(u','), params.join(u','));
}

QVariant RecordSession::param(const FieldSpec& field, const QVariant& value) {
    if (field.asTyped && (field.kind == FieldKind::Text || field.kind == FieldKind::Memo))
        return value.toString();
    QVariant v = FieldKinds::toParam(value, field.kind);
    if (field.nullWhenEmpty && v.typeId() == QMetaType::QString && v.toString().isEmpty()) return {};
    if (field.zeroWhenEmpty && v.isNull()) {
        if (field.kind == FieldKind::Date)
            v = jetdate::epoch();
        else if (field.kind == FieldKind::DateTime)
            v = QDateTime(jetdate::epoch(), QTime(0, 0));
    }
    return v;
}

bool RecordSession::sameValue(const QString& column) const {
    const auto loaded = m_loaded.constFind(column);
    if (loaded == m_loaded.cend()) return false;
    if (const FieldSpec* f = fieldOf(column)) {
        // A figure bound at fewer decimals than it is stored with (money at cents) is the same only
        // when the number itself is: a price stored as 12.345 and typed as 12.35 binds as 12.35
        // both times, yet the typed one has to be written.
        if (FieldKinds::isDecimal(f->kind) && loaded->toDouble() != value(column).toDouble()) return false;
        return param(*f, *loaded) == param(*f, value(column));
    }
    return loaded->toString().trimmed() == value(column).toString().trimmed();
}

QStringList RecordSession::changedColumns() const {
    QStringList changed;
    for (const QString& c : headColumns() + writtenColumns(false))
        if (!sameValue(c)) changed << c;
    return changed;
}

QString RecordSession::updateStatement() const {
    return updateStatement(changedColumns());
}

QString RecordSession::updateStatement(const QStringList& changed) const {
    QStringList pairs;
    for (const QString& c : changed) {
        const FieldSpec* f = fieldOf(c);
        if (f && addsDifference(*f) && m_loaded.contains(c))
            pairs << c + u"=Round(" + c + u"+:a" + c + u",4)";
        else
            pairs << c + u"=:a" + c;
    }
    // Nothing changed: the statement still has to find the record, so that a record deleted meanwhile
    // fails the save and the member's extras with it.
    if (pairs.isEmpty()) pairs << QStringLiteral("iID=:aiID");
    return QStringLiteral("UPDATE %1 SET %2 WHERE iID=:aiID").arg(m_table, pairs.join(u','));
}

QStringList RecordSession::heldColumns(const QStringList& written) const {
    QStringList held;
    for (const QString& c : written) {
        const FieldSpec* f = fieldOf(c);
        // A delta column adds its difference to whatever is stored; it holds to nothing, unless it
        // is a figure typed whole (held): typed over the one read, its difference added to one
        // another user moved since would store a figure nobody typed.
        if (!(f && addsDifference(*f) && m_loaded.contains(c)) || (f && f->held)) held << c;
    }
    // The states the save depends on, written or not (a delta column only where written).
    for (const FieldSpec& f : m_fields) {
        const QString c = QString::fromUtf8(f.column);
        if (f.held && !addsDifference(f) && m_loaded.contains(c) && !held.contains(c, Qt::CaseInsensitive))
            held << c;
    }
    return held;
}

bool RecordSession::holdsStrictly(const QString& column) const {
    const FieldSpec* f = fieldOf(column);
    // A held delta column as well: already holding the figure typed, the difference would be
    // added to it.
    return f && f->held;
}

QString RecordSession::heldCondition(const QStringList& held) const {
    QString out;
    for (qsizetype i = 0; i < held.size(); ++i) {
        const QString& c = held.at(i);
        const FieldSpec* f = fieldOf(c);
        const FieldKind kind = f ? f->kind : FieldKind::Text;
        const auto holds = [&](const QString& param) {
            if (FieldKinds::isDecimal(kind))
                return QStringLiteral("Abs(COALESCE(%1,0)-COALESCE(%2,0))<%3")
                    .arg(c, param, QString::number(heldTolerance(kind), 'f', 10));
            if (kind == FieldKind::Integer)
                return QStringLiteral("COALESCE(%1,0)=COALESCE(%2,0)").arg(c, param);
            if (kind == FieldKind::Date)
                return QStringLiteral("Abs(COALESCE(DateValue(%1),0)-COALESCE(%2,0))<0.5").arg(c, param);
            // Within a second or two: the store keeps the time to the second.
            if (kind == FieldKind::DateTime)
                return QStringLiteral("Abs(COALESCE(%1,0)-COALESCE(%2,0))<0.00002").arg(c, param);
            return QStringLiteral("Trim(COALESCE(%1,''))=COALESCE(%2,'')").arg(c, param);
        };
        // What was read, or already what this save writes (another user stored the same meanwhile);
        // a state the save depends on only what was read: another user's applying or approving
        // meanwhile is a change even where this save would set the same.
        out += QStringLiteral(" AND (") + holds(QStringLiteral(":agHeld") + QString::number(i));
        if (!holdsStrictly(c)) out += QStringLiteral(" OR ") + holds(QStringLiteral(":a") + c);
        out += u')';
    }
    return out;
}

void RecordSession::bindHeld(ClientParams& params, const QStringList& held) const {
    for (qsizetype i = 0; i < held.size(); ++i) {
        const QString& c = held.at(i);
        const QVariant read = loadedValue(c);
        const FieldSpec* f = fieldOf(c);
        const FieldKind kind = f ? f->kind : FieldKind::Text;
        ClientParam& p = params[QString(QStringLiteral("agHeld") + QString::number(i))];
        if (FieldKinds::isDecimal(kind))
            p = read.toDouble();
        else if (kind == FieldKind::Integer)
            p = read.toLongLong();
        else if (kind == FieldKind::Date)
            p = read.toDate().isValid() ? QVariant(read.toDate()) : QVariant();
        else if (kind == FieldKind::DateTime)
            p = read.toDateTime().isValid() ? QVariant(read.toDateTime()) : QVariant();
        else
            p = read.toString().trimmed();
    }
}

bool RecordSession::guardHolds() const {
    if (m_guard.condition.isEmpty()) return true;
    TClientQuery q(m_services.pool);
    q.SQL = QStringLiteral("SELECT iID FROM %1 WHERE iID=:aiID AND ").arg(m_table) + m_guard.condition;
    q.param(u"aiID") = m_id;
    for (auto it = m_guard.params.cbegin(); it != m_guard.params.cend(); ++it) q.param(it.key()) = it.value();
    try {
        q.Open();
    } catch (const WireError&) {
        return false;
    }
    return !q.Eof();
}

bool RecordSession::heldChanged(const QStringList& held) const {
    if (held.isEmpty()) return false;
    TClientQuery q(m_services.pool);
    q.SQL = QStringLiteral("SELECT iID FROM %1 WHERE iID=:aiID").arg(m_table) + heldCondition(held);
    QStringList written = held;
    written.removeIf([this](const QString& c) { return holdsStrictly(c); });
    bindUpdate(q.Params, written);
    bindHeld(q.Params, held);
    TClientQuery there(m_services.pool);
    there.SQL = QStringLiteral("SELECT iID FROM %1 WHERE iID=:aiID").arg(m_table);
    there.param(u"aiID") = m_id;
    try {
        q.Open();
        there.Open();
    } catch (const WireError&) {
        return false;
    }
    return q.Eof() && !there.Eof();
}

void RecordSession::bindInsert(ClientParams& params, qint64 id) const {
    params[u"aiID"] = id;
    for (const QString& c : headColumns()) params[QString(u"a" + c)] = value(c).toString().trimmed();
    for (const FieldSpec& f : m_fields) {
        const QString column = QString::fromUtf8(f.column);
        params[QString(u"a" + column)] = param(f, value(column));
    }
}

void RecordSession::bindUpdate(ClientParams& params, const QStringList& changed) const {
    params[u"aiID"] = m_id;
    for (const QString& c : changed) {
        ClientParam& p = params[QString(u"a" + c)];
        const FieldSpec* f = fieldOf(c);
        if (!f)
            p = value(c).toString().trimmed();
        else if (addsDifference(*f) && m_loaded.contains(c))
            p = param(*f, value(c)).toDouble() - param(*f, loadedValue(c)).toDouble();
        else
            p = param(*f, value(c));
    }
}

void RecordSession::rereadStored(const QStringList& computed) {
    // Every delta column, written by this save or not: others book it, and a form that showed a
    // fresh outstanding amount beside a received amount of its load would not add up.
    QStringList columns;
    for (const FieldSpec& f : m_fields)
        if (addsDifference(f)) columns << QString::fromUtf8(f.column);
    // A computed column this database lacks (FieldSpec::since) has no field here.
    for (const QString& c : computed)
        if (const FieldSpec* f = fieldOf(c); f && !columns.contains(c, Qt::CaseInsensitive))
            columns << QString::fromUtf8(f->column);
    if (columns.isEmpty()) return;
    // What the column holds now, with everyone's bookings. The write itself succeeded, so a failed read
    // keeps the figure this form wrote as the base of its next difference.
    TClientQuery q(m_services.pool);
    q.SQL = QStringLiteral("SELECT %1 FROM %2 WHERE iID=:aiID").arg(columns.join(u','), m_table);
    q.param(u"aiID") = m_id;
    try {
        q.Open();
    } catch (const WireError&) {
        return;
    }
    if (q.Eof()) return;
    for (const QString& c : columns) {
        const QVariant v = FieldKinds::fromField(q.field(c), fieldOf(c)->kind);
        m_values.insert(c, v);
        m_loaded.insert(c, v);
    }
}

void RecordSession::addUpdate(ClientBatch& batch, const QStringList& changed) const {
    // Each column written only while it still holds what this session read of it: another user's
    // change of it meanwhile is not overwritten, the batch fails here.
    const QStringList held = heldColumns(changed);
    QString update = updateStatement(changed) + heldCondition(held);
    if (!m_guard.condition.isEmpty()) update += QStringLiteral(" AND ") + m_guard.condition;
    ClientParams& p = batch.add(
        update, m_guard.condition.isEmpty() ? RowExpectation::atLeastOne() : RowExpectation::exactly(1));
    bindUpdate(p, changed);
    bindHeld(p, held);
    for (auto it = m_guard.params.cbegin(); it != m_guard.params.cend(); ++it) p[it.key()] = it.value();
}

void RecordSession::buildBatch(ClientBatch& batch, bool inserting, const QStringList& changed,
                               const Extras& extras, qsizetype& numberCheck,
                               QList<std::pair<qsizetype, RecordSession*>>& rowSteps) const {
    if (inserting)
        bindInsert(batch.add(insertStatement()), m_id);
    else
        addUpdate(batch, changed);
    // The number is checked against the records stored before this save, before the member's
    // statements run: rows they write under the record's own number (a note's copies for each
    // receiver) are the record's, not another's.
    numberCheck = -1;
    // A number the window made is the new record's own wherever the table lets numbers repeat.
    const QString column = m_tableInfo.uniqueNumber             ? QString::fromUtf8(m_tableInfo.uniqueNumber)
                           : inserting && !m_madeFrom.isEmpty() ? Number
                                                                : QString();
    const QString number = column.isEmpty() ? QString() : value(column).toString().trimmed();
    if (!number.isEmpty() && (inserting || changed.contains(column, Qt::CaseInsensitive)))
        numberCheck = uniquenumber::addCheck(batch, m_table, column, number, m_id);
    if (extras) extras(batch, m_id, inserting);
    // The rows of other tables the form's fields edit, after the member's statements set them.
    rowSteps.clear();
    for (RecordSession* row : m_rows) {
        if (!row->isLoaded()) continue;
        const QStringList rowChanged = row->changedColumns();
        if (rowChanged.isEmpty()) continue;
        rowSteps.append({batch.count(), row});
        row->addUpdate(batch, rowChanged);
    }
}

bool RecordSession::renumber(int attempt) {
    const bool made = !m_madeFrom.isEmpty();
    if (!m_tableInfo.head ||
        (!made && QString::fromUtf8(m_tableInfo.uniqueNumber).compare(Number, Qt::CaseInsensitive) != 0))
        return false;
    const auto numberOf = [this, made](qint64 id) {
        if (made) return m_services.documentNumbers.numberForId(m_madeFrom, id);
        return m_tableInfo.documentNumbers
                   ? m_services.documentNumbers.MakeDocumentNo(numberPrefixOf(m_tableInfo, m_open.TableCode),
                                                               m_open.TableCode, 0, int(id))
                   : QString::number(id);
    };
    QString number = value(Number).toString();
    if (!uniquenumber::renumber(attempt, m_id, number, numberOf, [this] {
            return qint64(m_services.recordIds.NextRecordId(m_open.TableCode));
        }))
        return false;
    m_values.insert(Number, number);
    return true;
}

const ui::MessageText* RecordSession::writeFailedMessage() const {
    return m_tableInfo.writeFailed ? m_tableInfo.writeFailed : &client::msg::RecordWriteFailed;
}

RecordOutcome RecordSession::drawFailure(const WireError& error) const {
    // A lost connection, an ended session, a full disk or a backup under way, or a counter the user
    // cannot draw from: the user has to act on the cause, which the form's own text would hide.
    auto [text, args] = RecordIds::failureText(error, *writeFailedMessage());
    return {RecordOutcome::Result::Failed, text, std::move(args)};
}

const ui::MessageText* RecordSession::loadFailedMessage() const {
    return m_tableInfo.loadFailed ? m_tableInfo.loadFailed : &client::msg::RecordLoadFailed;
}

RecordSession::Lost RecordSession::findOut(const LostSave& lost) const {
    BatchOutcome outcome;
    try {
        outcome = ClientBatch::outcome(m_services.pool, lost.batchId);
    } catch (const WireError&) {
        return Lost::Open;
    }
    switch (outcome.state) {
        case BatchOutcome::State::Done:
            return Lost::Stored;
        case BatchOutcome::State::Failed:
        case BatchOutcome::State::NotRun:
            return Lost::NotStored;
        case BatchOutcome::State::Forgotten:
            break;
    }
    // It does not run from now on, so the record read now is final: a new record is stored when
    // its id is. What an update changed cannot be told from the record.
    if (!lost.inserting) return Lost::Unknown;
    TClientQuery q(m_services.pool);
    q.SQL = QStringLiteral("SELECT iID FROM %1 WHERE iID=:aiID").arg(m_table);
    q.param(u"aiID") = lost.id;
    try {
        q.Open();
    } catch (const WireError&) {
        return Lost::Open;
    }
    return q.Eof() ? Lost::NotStored : Lost::Stored;
}

RecordOutcome RecordSession::settleLostSave() {
    if (!m_lost) return {};
    const LostSave lost = *m_lost;
    const Lost found = findOut(lost);
    if (found == Lost::Open) return {RecordOutcome::Result::Failed, &client::msg::RecordSaveUnsettled};
    m_lost.reset();
    if (found == Lost::NotStored) return {};
    // What that save stored, or what the record holds now where that cannot be told, is what the
    // next save starts from. A failed read leaves the session unable to save until one succeeds.
    const RecordOutcome loaded = load(lost.id);
    if (found == Lost::Unknown)
        return loaded.ok() ? RecordOutcome{RecordOutcome::Result::Done, &client::msg::RecordSaveUnknown}
                           : loaded;
    m_saved = true;
    return {RecordOutcome::Result::Done, &client::msg::RecordSavedEarlier};
}

RecordOutcome RecordSession::save(const QString& categoryText, const Extras& extras) {
    if (m_lost) {
        const RecordOutcome settled = settleLostSave();
        if (!settled.ok() || settled.message) return settled;
    }
    const QStringList computed = std::exchange(m_computed, {});
    const bool inserting = m_id <= 0;
    const int right = inserting ? AddRight : EditRight;
    if (!granted(right)) return {RecordOutcome::Result::Refused, RightsCheck::refusalMessage(right)};
    if (m_tableInfo.head && categoryText.trimmed().isEmpty())
        return {RecordOutcome::Result::Invalid, &client::msg::RecordNeedCategory};
    if (m_loadFailed) return {RecordOutcome::Result::Failed, loadFailedMessage()};
    for (const FieldSpec& f : m_fields)
        if (f.required &&
            FieldKinds::toParam(value(QString::fromUtf8(f.column)), f.kind).toString().isEmpty())
            return {RecordOutcome::Result::Invalid, f.required};

    if (m_tableInfo.head) {
        const qsizetype bar = categoryText.indexOf(u'|');
        m_values.insert(SortNo, bar < 0 ? categoryText : categoryText.left(bar));
        m_values.insert(SortName, bar < 0 ? QString() : categoryText.mid(bar + 1));
    }

    const qint64 previousId = m_id;
    const QString previousNumber = value(Number).toString();
    m_madeFrom.clear();
    if (inserting) {
        int newId = -1;
        try {
            newId = m_services.recordIds.NextRecordId(m_open.TableCode);
        } catch (const WireError& e) {
            m_id = 0;
            return drawFailure(e);
        }
        if (newId < 0)
            return {RecordOutcome::Result::Failed,
                    m_tableInfo.noCounter ? m_tableInfo.noCounter : &client::msg::RecordNoCounter};
        m_id = newId;
        const QList<qint64> drawnBefore = std::exchange(m_drawnIds, m_drawnIds + QList<qint64>{newId});
        if (m_tableInfo.head && previousNumber.trimmed().isEmpty()) {
            m_values.insert(
                Number, m_tableInfo.documentNumbers || m_numberUnmade
                            ? m_services.documentNumbers.MakeDocumentNo(
                                  numberPrefixOf(m_tableInfo, m_open.TableCode), m_open.TableCode, 0, newId)
                            : QString::number(newId));
        } else if (m_tableInfo.head && !m_numberKept &&
                   m_services.documentNumbers.isPreview(previousNumber)) {
            // The preview named the counter's next id as it stood when the window opened; another
            // window may show it too. The id this save drew is its alone, and so is its number.
            m_madeFrom = previousNumber.trimmed();
            m_values.insert(Number, m_services.documentNumbers.numberForId(m_madeFrom, newId, drawnBefore));
        }
    }

    // A column the batch's own statements compute is theirs to write; a delta column still adds the
    // difference typed here to what they leave (a receipt typed beside an outstanding amount moved).
    QStringList changed = inserting ? QStringList() : changedColumns();
    changed.removeIf([&](const QString& c) {
        const FieldSpec* f = fieldOf(c);
        return computed.contains(c, Qt::CaseInsensitive) && !(f && addsDifference(*f));
    });
    m_renumberedFrom.clear();
    const QString numberShown = !m_madeFrom.isEmpty() ? m_madeFrom : value(Number).toString().trimmed();
    QList<std::pair<qsizetype, RecordSession*>> rowSteps;
    for (int attempt = 0;; ++attempt) {
        ClientBatch batch(m_services.pool);
        // After a restart the first save of a new record of the table, or of the same record, may
        // be the same press again.
        batch.setSubject(QStringLiteral("record:%1:%2:%3").arg(m_table).arg(m_id).arg(m_serial),
                         inserting ? QStringLiteral("record:%1:new").arg(m_table)
                                   : QStringLiteral("record:%1:%2").arg(m_table).arg(m_id));
        qsizetype numberCheck = -1;
        buildBatch(batch, inserting, changed, extras, numberCheck, rowSteps);
        try {
            batch.Exec();
            break;
        } catch (const WireError& e) {
            // Its answer lost, and what the server did with it not to be learnt now: the next save asks.
            // (An earlier batch of another form, found open before this one left, is not this save's.)
            if (e.unsettledBatch() && e.unsettledBatch() == batch.sentId())
                m_lost = LostSave{batch.sentId(), inserting, m_id};
            const bool unchanged = e.errorClass() == WireError::Class::NothingChanged;
            const bool numberTaken = uniquenumber::taken(e, numberCheck);
            if (numberTaken && inserting) {
                try {
                    if (renumber(attempt)) continue;
                } catch (const WireError& drawn) {
                    m_id = 0;
                    if (m_tableInfo.head) m_values.insert(Number, previousNumber);
                    return drawFailure(drawn);
                }
            }
            if (inserting) {
                m_id = 0;
                if (m_tableInfo.head) m_values.insert(Number, previousNumber);
            } else {
                m_id = previousId;
            }
            if (m_lost) return {RecordOutcome::Result::Failed, &client::msg::RecordSaveUnsettled};
            if (e.isConnectionLost()) return {RecordOutcome::Result::Failed, &client::msg::LostConnection};
            if (numberTaken) {
                const QString column = QString::fromUtf8(m_tableInfo.uniqueNumber);
                const QString taken = inserting ? numberShown : value(column).toString().trimmed();
                return {RecordOutcome::Result::Invalid, &client::msg::RecordNumberTaken, {taken}};
            }
            if (const ui::MessageText* cause = QueryFailure::causeText(e))
                return {RecordOutcome::Result::Failed, cause};
            if (unchanged)
                for (const Refusal& refusal : std::as_const(m_refusals))
                    if (std::optional<RecordOutcome> refused = refusal(ClientBatch::failedStatement(e)))
                        return *refused;
            // A column another user changed meanwhile, where the member's own guard still holds
            // (else its words say what changed).
            if (unchanged && !inserting && ClientBatch::failedStatement(e) == 0 && guardHolds() &&
                heldChanged(heldColumns(changed)))
                return {RecordOutcome::Result::Failed, &client::msg::DocumentChanged};
            // A row written with the record that another user changed or deleted meanwhile.
            if (unchanged && std::ranges::any_of(rowSteps, [&](const auto& step) {
                    return step.first == ClientBatch::failedStatement(e);
                }))
                return {RecordOutcome::Result::Failed, &client::msg::DocumentChanged};
            if (unchanged && m_guard.failureText)
                if (const ui::MessageText* text = m_guard.failureText(ClientBatch::failedStatement(e)))
                    return {RecordOutcome::Result::Failed, text};
            if (unchanged && !inserting && m_changedText)
                if (const ui::MessageText* text = m_changedText(ClientBatch::failedStatement(e)))
                    return {RecordOutcome::Result::Failed, text};
            if (m_failureText)
                if (const ui::MessageText* text = m_failureText(ClientBatch::failedStatement(e)))
                    return {RecordOutcome::Result::Failed, text};
            return {RecordOutcome::Result::Failed,
                    unchanged && !inserting ? &client::msg::RecordVanished : writeFailedMessage()};
        }
    }
    if (inserting && m_tableInfo.head && value(Number).toString().trimmed() != numberShown &&
        !numberShown.isEmpty())
        m_renumberedFrom = numberShown;
    m_saved = true;
    m_loaded = m_values;
    for (const auto& step : rowSteps) step.second->m_loaded = step.second->m_values;
    rereadStored(computed);
    return {};
}
