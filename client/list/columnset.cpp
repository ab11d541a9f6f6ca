#include "columnset.h"

#include <QDate>
#include <QRegularExpression>
#include <QStyle>
#include <QWidget>

#include "dm/documentnumbers.h"
#include "dm/rightscheck.h"
#include "listmessages.h"
#include "query/queryfailure.h"
#include "query/tclientquery.h"
#include "registry/moduletraits.h"

namespace list {

namespace {

QChar at(const QString& rights, int position) {
    return position >= 1 && position <= rights.size() ? rights.at(position - 1) : QChar();
}

bool isOne(const QString& rights, int position) {
    return at(rights, position) == u'1';
}

}  // namespace

QStringList withheldColumns(const ColumnSetRequest& r) {
    QStringList out;
    if (!r.traits) return out;
    for (const WithheldColumns& w : r.traits->columns(r.baseModuleCode).withheld) {
        if (w.fromDataVersion > 0 && r.dataVersion < w.fromDataVersion) continue;
        if (w.calledCode != 0 && r.calledModuleCode != w.calledCode) continue;
        bool applies = false;
        switch (w.when) {
            case WithheldColumns::When::Granted:
                applies = isOne(r.rights, w.position);
                break;
            case WithheldColumns::When::NotGranted:
                applies = !isOne(r.rights, w.position);
                break;
            case WithheldColumns::When::Zero:
                applies = at(r.rights, w.position) == u'0';
                break;
            case WithheldColumns::When::NoModuleRight:
                applies = r.moduleRight && !r.moduleRight(w.position);
                break;
            case WithheldColumns::When::Always:
                applies = true;
                break;
        }
        if (!applies) continue;
        for (const char* column : w.columns)
            if (column) out << QString::fromLatin1(column);
    }
    return out;
}

QString columnSetStatement(const ColumnSetRequest& request) {
    QString exclusions;
    for (const QString& column : withheldColumns(request))
        exclusions += QStringLiteral(" AND (sFieldName<>'") + column + QStringLiteral("')");
    return QStringLiteral("SELECT * FROM TllMyFiled_f WHERE (iUnshowD<>1) AND  (iSerNo=") +
           QString::number(request.baseModuleCode) + QStringLiteral(") AND (iFieldInput=0)") + exclusions +
           QStringLiteral(" ORDER BY iNo");
}

void describeColumn(ColumnRow& row, int baseModuleCode) {
    row.kind = ModuleTraits::columnKind(baseModuleCode, row.fieldName, ColumnViews::Lists);
    row.gridKind = ModuleTraits::columnKind(baseModuleCode, row.fieldName, ColumnViews::Grid);
}

int fullValueWidth(const ColumnRow& row, int baseModuleCode, const QWidget& view) {
    // Eights: the widest digit of most fonts.
    const QDate day(2088, 8, 28);
    QString sample;
    if (row.kind == FieldKind::DateTime || row.gridKind == FieldKind::DateTime)
        sample = day.toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral(" 18:58");
    else if (row.kind == FieldKind::Date || row.gridKind == FieldKind::Date)
        sample = day.toString(QStringLiteral("yyyy-MM-dd"));
    else if (row.fieldName.compare(u"sNo", Qt::CaseInsensitive) == 0)
        sample = DocumentNumbers::compose(DocumentNumbers::recordPrefix(baseModuleCode), baseModuleCode, day,
                                          0, 888888);
    if (sample.isEmpty()) return 0;
    // The item views' text margin on either side, and the grid line.
    const int margin = view.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &view) + 1;
    return view.fontMetrics().horizontalAdvance(sample) + 2 * margin + 1;
}

bool sizedToContent(const ColumnRow& row) {
    if (row.fieldName.compare(u"sSortName", Qt::CaseInsensitive) == 0 || row.lookupType() > 0) return true;
    switch (row.kind) {
        case FieldKind::Money:
        case FieldKind::Quantity:
        case FieldKind::UnitPrice:
        case FieldKind::Date:
        case FieldKind::DateTime:
            return true;
        default:
            return row.fieldName.startsWith(u's', Qt::CaseInsensitive) &&
                   row.fieldName.endsWith(u"No", Qt::CaseInsensitive);
    }
}

int fittedWidth(const ColumnRow& row, const QString& firstValue, int width, int needed, const QWidget& view) {
    if (sizedToContent(row) || isDocumentNumber(firstValue)) return std::max(width, needed);
    if (width <= 0) return width;  // a column put out of sight by its width stays so
    // A name, a phone number or an address shows whole up to the length of a usual company name;
    // a longer text (a memo) is cut there.
    const int margin = view.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &view) + 1;
    const int usualName =
        view.fontMetrics().horizontalAdvance(QStringLiteral("天津鼎盛电子科技有限责任公司")) + 2 * margin + 1;
    return std::max(width, std::min(needed, usualName));
}

bool isDocumentNumber(const QString& text) {
    static const QRegularExpression number(QStringLiteral("^[A-Z]{1,4}-[0-9]{6}-[0-9]+$"));
    return number.match(text.trimmed()).hasMatch();
}

std::optional<QList<ColumnRow>> loadColumnSet(TClientQuery& query, const ColumnSetRequest& request,
                                              QWidget* parent) {
    query.Close();
    query.SQL = columnSetStatement(request);
    if (!query.tryOpen(list::msg::ListColumnSetFailed, parent)) return std::nullopt;
    QList<ColumnRow> rows;
    rows.reserve(query.RecordCount());
    while (!query.Eof()) {
        ColumnRow row;
        row.id = query.field(u"iID").asInteger();
        row.order = int(query.field(u"iNo").asInteger());
        row.caption = query.field(u"sFieldNameAli").asString();
        row.width = int(query.field(u"iwidth").asInteger());
        row.fieldName = query.field(u"sFieldName").asString();
        row.fieldType = int(query.field(u"iFieldType").asInteger());
        row.fieldSort = int(query.field(u"iFieldSort").asInteger());
        row.fieldColor = int(query.field(u"iFieldColor").asInteger());
        row.shown = query.field(u"iFieldshow").asInteger() == 0;
        describeColumn(row, request.baseModuleCode);
        rows.append(row);
        query.Next();
    }
    query.Close();
    return rows;
}

QString buildSelectList(const QStringList& shownFieldNames) {
    const QString text = RightsCheck::UpperCaseMbcs(shownFieldNames.join(u','));
    // The id column by its whole name: a column such as IIDEMRECE is not the id.
    const bool hasId = shownFieldNames.contains(QStringLiteral("IID"), Qt::CaseInsensitive);
    return hasId ? QString(u' ' + text + u' ') : QString(QStringLiteral(" IID,") + text + u' ');
}

}  // namespace list
