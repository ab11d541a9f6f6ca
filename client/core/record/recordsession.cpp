#include "record/recordsession.h"

#include "dm/documentnumbers.h"
#include "dm/rightscheck.h"
#include "dm/tdm.h"
#include "dm/tdmnormal.h"
#include "jetdate.h"
#include "query/clientbatch.h"
#include "query/clientfield.h"
#include "record/recordmessages.h"
#include "wireerror.h"

namespace {

const QString SortNo = QStringLiteral("sSortNo");
const QString SortName = QStringLiteral("sSortName");
const QString Number = QStringLiteral("sNo");

}  // namespace

RecordSession::RecordSession(TDM& dm, RecordOpen open, std::span<const FieldSpec> fields, RecordTable table)
    : m_dm(dm), m_open(std::move(open)), m_fields(fields), m_tableInfo(table) {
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

QString RecordSession::previewNumber() const {
    return m_dm.MakeDocumentNo(QString::fromUtf8(m_tableInfo.prefix), m_open.TableCode, 0, 0);
}

void RecordSession::newRecord() {
    m_id = -1;
    m_values.clear();
    m_values.insert(SortNo, QStringLiteral("0001"));
    m_values.insert(SortName, QString());
    m_values.insert(Number, previewNumber());
    const QDateTime now = m_dm.helpers().now();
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
    TMyClientQuery& q = m_dm.query(1);
    q.Close();
    q.SQL = selectStatement();
    q.param(u"aiID") = id;
    try {
        q.Open();
    } catch (const WireError&) {
        q.Close();
        m_loadFailed = true;
        m_id = id;
        return {RecordOutcome::Result::Failed, loadFailedMessage()};
    }
    if (q.Eof()) {
        q.Close();
        m_id = id;
        return {};
    }
    m_loadFailed = false;
    m_id = q.field(u"iID").asInteger();
    m_values.clear();
    m_values.insert(SortNo, q.field(SortNo).asString());
    m_values.insert(SortName, q.field(SortName).asString());
    m_values.insert(Number, q.field(Number).asString());
    for (const FieldSpec& f : m_fields) {
        const QString column = QString::fromUtf8(f.column);
        m_values.insert(column, FieldKinds::fromField(q.field(column), f.kind));
    }
    q.Close();
    return {};
}

QStringList RecordSession::writtenColumns(bool inserting) const {
    QStringList columns;
    for (const FieldSpec& f : m_fields)
        if (inserting || !f.insertOnly) columns << QString::fromUtf8(f.column);
    return columns;
}

QString RecordSession::insertStatement() const {
    QStringList columns{QStringLiteral("iID"), SortNo, Number, SortName};
    columns += writtenColumns(true);
    QStringList params;
    for (const QString& c : columns) params << u":a" + c;
    return QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
        .arg(m_table, columns.join(u','), params.join(u','));
}

QString RecordSession::updateStatement() const {
    QStringList pairs;
    for (const QString& c : QStringList{SortNo, Number, SortName} + writtenColumns(false))
        pairs << c + u"=:a" + c;
    return QStringLiteral("UPDATE %1 SET %2 WHERE iID=:aiID").arg(m_table, pairs.join(u','));
}

void RecordSession::bindValues(ClientParams& params, bool inserting) const {
    params[u"aiID"] = m_id;
    params[u"asSortNo"] = value(SortNo).toString().trimmed();
    params[u"asNo"] = value(Number).toString().trimmed();
    params[u"asSortName"] = value(SortName).toString().trimmed();
    for (const FieldSpec& f : m_fields) {
        if (!inserting && f.insertOnly) continue;
        const QString column = QString::fromUtf8(f.column);
        ClientParam& p = params[QString(u"a" + column)];
        QVariant v = FieldKinds::toParam(value(column), f.kind);
        if (f.zeroWhenEmpty && v.isNull()) {
            if (f.kind == FieldKind::Date)
                v = jetdate::epoch();
            else if (f.kind == FieldKind::DateTime)
                v = QDateTime(jetdate::epoch(), QTime(0, 0));
        }
        p = v;
    }
}

const ui::MessageText* RecordSession::writeFailedMessage() const {
    return m_tableInfo.writeFailed ? m_tableInfo.writeFailed : &client::msg::RecordWriteFailed;
}

const ui::MessageText* RecordSession::loadFailedMessage() const {
    return m_tableInfo.loadFailed ? m_tableInfo.loadFailed : &client::msg::RecordLoadFailed;
}

RecordOutcome RecordSession::save(const QString& categoryText, const Extras& extras) {
    const bool inserting = m_id <= 0;
    const int right = inserting ? AddRight : EditRight;
    if (!granted(right)) return {RecordOutcome::Result::Refused, RightsCheck::refusalMessage(right)};
    if (categoryText.trimmed().isEmpty())
        return {RecordOutcome::Result::Invalid, &client::msg::RecordNeedCategory};
    if (m_loadFailed) return {RecordOutcome::Result::Failed, loadFailedMessage()};
    for (const FieldSpec& f : m_fields)
        if (f.required &&
            FieldKinds::toParam(value(QString::fromUtf8(f.column)), f.kind).toString().isEmpty())
            return {RecordOutcome::Result::Invalid, f.required};

    const qsizetype bar = categoryText.indexOf(u'|');
    m_values.insert(SortNo, bar < 0 ? categoryText : categoryText.left(bar));
    m_values.insert(SortName, bar < 0 ? QString() : categoryText.mid(bar + 1));

    const qint64 previousId = m_id;
    const QString previousNumber = value(Number).toString();
    if (inserting) {
        int newId = -1;
        try {
            newId = m_dm.NextRecordId(m_open.TableCode);
        } catch (const WireError&) {
            m_id = 0;
            return {RecordOutcome::Result::Failed, writeFailedMessage()};
        }
        if (newId < 0) return {RecordOutcome::Result::Failed, &client::msg::RecordNoCounter};
        m_id = newId;
        if (previousNumber.trimmed().isEmpty())
            m_values.insert(Number, m_tableInfo.documentNumbers
                                        ? m_dm.MakeDocumentNo(QString::fromUtf8(m_tableInfo.prefix),
                                                              m_open.TableCode, 0, newId)
                                        : QString::number(newId));
    }

    ClientBatch batch(m_dm.dmNormal().pool());
    if (inserting)
        bindValues(batch.add(insertStatement()), true);
    else
        bindValues(batch.add(updateStatement(), ClientBatch::MustChangeRow), false);
    if (extras) extras(batch, m_id, inserting);
    try {
        batch.Exec();
    } catch (const WireError& e) {
        if (inserting) {
            m_id = 0;
            m_values.insert(Number, previousNumber);
        } else {
            m_id = previousId;
        }
        const bool vanished = !inserting && e.errorClass() == WireError::Class::NothingChanged;
        return {RecordOutcome::Result::Failed,
                vanished ? &client::msg::RecordVanished : writeFailedMessage()};
    }
    m_saved = true;
    return {};
}
