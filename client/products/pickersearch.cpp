#include "pickersearch.h"

#include "dm/dmrunvalues.h"
#include "dm/rightscheck.h"
#include "query/sqlquote.h"
#include "query/tclientquery.h"
#include "wireerror.h"

namespace products {

namespace {

// When a column of the list is shown.
enum class ShownWhen {
    Always,
    Barcode,
    SizeText,
    Model,
    Colour,
    Size,
    Place,
    Factory,
    SalePrice,
    DiscountPrice,
    Batch,
    Validity,
    Cost
};

struct PickerColumnRow {
    const char* caption;  // empty: the attribute's caption from the product settings
    const char* field;
    int width;
    ShownWhen shown;
    bool figure;
};

constexpr PickerColumnRow PickerColumnRows[] = {
    {"产品分类", "sReserve1", 73, ShownWhen::Always, false},
    {"产品编号", "sNo", 108, ShownWhen::Always, false},
    {"条码", "sBarcode", 96, ShownWhen::Barcode, false},
    {"产品名称", "sName", 110, ShownWhen::Always, false},
    {"规格", "specif", 108, ShownWhen::SizeText, false},
    {"型号", "smodel", 108, ShownWhen::Model, false},
    {"", "sColor", 58, ShownWhen::Colour, false},
    {"", "sSize", 58, ShownWhen::Size, false},
    {"", "splace", 68, ShownWhen::Place, false},
    {"", "sfactory", 78, ShownWhen::Factory, false},
    {"单位", "sUnit", 38, ShownWhen::Always, false},
    {"销售单价", "fEachPrice", 58, ShownWhen::SalePrice, true},
    {"折扣单价", "fdisPrice", 58, ShownWhen::DiscountPrice, true},
    {"", "sBatchNo", 110, ShownWhen::Batch, false},
    {"", "svalidity", 78, ShownWhen::Validity, false},
    {"所属仓库", "sSortName", 78, ShownWhen::Always, false},
    {"当前库存", "fwhnow", 68, ShownWhen::Always, true},
    {"成本单价", "fReserve1", 68, ShownWhen::Cost, true},
    {"状态", "sReserve2", 52, ShownWhen::Always, false},
};

bool isShown(ShownWhen when, const TProlitTypeRecord& s, const PriceVisibility& v) {
    switch (when) {
        case ShownWhen::Always:
            return true;
        case ShownWhen::Barcode:
            return s.barcodeShown;
        case ShownWhen::SizeText:
            return s.sizeTextShown;
        case ShownWhen::Model:
            return s.modelShown;
        case ShownWhen::Colour:
            return s.colourShown;
        case ShownWhen::Size:
            return s.sizeShown;
        case ShownWhen::Place:
            return s.placeShown;
        case ShownWhen::Factory:
            return s.brandShown;
        case ShownWhen::SalePrice:
            return v.salePrices;
        case ShownWhen::DiscountPrice:
            return v.salePrices && s.discountPriceShown;
        case ShownWhen::Batch:
            return s.batchShown;
        case ShownWhen::Validity:
            return s.validityShown;
        case ShownWhen::Cost:
            return v.cost;
    }
    return false;
}

QString attributeCaption(ShownWhen when, const TProlitTypeRecord& s) {
    switch (when) {
        case ShownWhen::Colour:
            return s.colourCaption;
        case ShownWhen::Size:
            return s.sizeCaption;
        case ShownWhen::Place:
            return s.placeCaption;
        case ShownWhen::Factory:
            return s.brandCaption;
        case ShownWhen::Batch:
            return s.batchCaption;
        case ShownWhen::Validity:
            return s.validityCaption;
        default:
            return QString();
    }
}

// The fields the typed text is looked for in, each with its parameter.
constexpr const char* TextSearchFields[][2] = {
    {"sNo", "asNo"},
    {"sName", "asName"},
    {"specif", "aspecif"},
    {"sSpelling", "asSpelling"},
    {"sBarcode", "asBarcode"},
    {"scomponent", "ascomponent"},
    {"smodel", "asmodel"},
    {"sSize", "asSize"},
    {"splace", "asplace"},
    {"sfactory", "asfactory"},
    {"sBatchNo", "asBatchNo"},
    {"svalidity", "asvalidity"},
    {"sReserve1", "asReserve1"},
    {"sUnit", "asUnit"},
};

// The six fields of the fixed layout's text search: an older product table has no more.
constexpr const char* FixedTextSearchFields[][2] = {
    {"sNo", "asNo"},
    {"sName", "asName"},
    {"specif", "aspecif"},
    {"sSpelling", "asSpelling"},
    {"sReserve1", "asReserve1"},
    {"sUnit", "asUnit"},
};

constexpr const char* FixedListFieldsText =
    "iID,sReserve1,sNo,sName,specif,sunit,fReserve1,fEachPrice,fdisprice,sSortName,fwhnow,fwhmin,fwhmax";

constexpr const char* ListFieldsText =
    " iID,sReserve1,sReserve2,sNo,sName,scomponent,sBarcode,sUnit,specif,smodel,sColor,sSize,splace,"
    "sfactory,fEachPrice,fdisPrice,sBatchNo,svalidity,swarehouse,sSortName,fwhnow,fReserve1,fwhMax,fwhmin ";

// The clause library's columns the typed text is looked for in, each with its parameter.
constexpr const char* ClauseSearchFields[][2] = {
    {"sNo", "asNo"},           {"sSortName", "asSortName"}, {"sMemo", "asMemo"},   {"sName", "asName"},
    {"sHabitus", "asHabitus"}, {"sEmAgent", "asEmAgent"},   {"sItems", "asItems"},
};

constexpr const char* ClauseFieldsText =
    "iID,sSortNo,sSortName,sNo,sName,sHabitus,sEmAgent,sKeyWords,sItems,dDate,sMemo";

// The order field as the listed table names it, or empty when the text names none of its fields.
QString listField(const QString& field, const char* fieldsText = ListFieldsText) {
    const QStringList fields = QString::fromLatin1(fieldsText).trimmed().split(u',');
    for (const QString& f : fields)
        if (f.trimmed().compare(field.trimmed(), Qt::CaseInsensitive) == 0) return f.trimmed();
    return QString();
}

// TOP keeps every row that ties with the last one: ordered by warehouse alone, a common text
// would list a whole warehouse. The row id after the order makes every row distinct, so a search
// lists 50 rows at most, and the code's index still gives the rows in order.
QString orderOf(const PickerSearch& s, const char* fieldsText = ListFieldsText) {
    const QString field = listField(s.orderField, fieldsText);
    if (field.isEmpty()) return QStringLiteral(" ORDER BY sSortNo,iID ");
    const QString direction = s.direction.trimmed().compare(u"desc", Qt::CaseInsensitive) == 0
                                  ? QStringLiteral(" desc ")
                                  : QStringLiteral(" asc ");
    return QStringLiteral(" Order By ") + field + direction + QStringLiteral(",iID ");
}

QString grantedLimit(const PickerSearch& s) {
    return s.authorisedPrefix.isEmpty()
               ? QString()
               : QStringLiteral(" AND ") + sqlquote::likeTerm(QStringLiteral("sSortNo"), QString(),
                                                              s.authorisedPrefix, QStringLiteral("%"));
}

}  // namespace

PriceVisibility priceVisibility(int hostModule, QStringView hostRights) {
    const bool r6 = RightsCheck::granted(hostRights, 6), r17 = RightsCheck::granted(hostRights, 17);
    switch (hostModule) {
        case 6025:
        case 6102:
        case 7001:
            return {true, r6, true};
        case 6071:
            return {false, r17, r17};
        case 7015:
            return {false, false, true};
        case 6072:
            return {r17, r6 && r17, r17};
        default:
            return {true, false, true};
    }
}

QList<PickerColumn> pickerColumns(const TProlitTypeRecord& settings, const PriceVisibility& visibility) {
    QList<PickerColumn> columns;
    for (const PickerColumnRow& row : PickerColumnRows) {
        if (!isShown(row.shown, settings, visibility)) continue;
        const QString caption =
            *row.caption ? QString::fromUtf8(row.caption) : attributeCaption(row.shown, settings);
        columns.append({caption, QString::fromLatin1(row.field), row.width, row.figure});
    }
    return columns;
}

QString listFields() {
    return QString::fromLatin1(ListFieldsText);
}

BoundStatement searchStatement(const PickerSearch& s) {
    BoundStatement b;
    const QString limit = grantedLimit(s);
    const QString from = QStringLiteral(" FROM ") + s.sourceTable + QStringLiteral(" WHERE ");
    const char* fieldsText = s.fixedLayout ? FixedListFieldsText : ListFieldsText;
    const QString fields = s.fixedLayout ? u' ' + fixedListFields() + u' ' : listFields();
    switch (s.kind) {
        case SearchKind::Category:
            b.sql = QStringLiteral("SELECT TOP 50 ") + fields + from +
                    QStringLiteral(" (sSortNo LIKE :asSortNo) ");
            b.params.append({QStringLiteral("asSortNo"), QVariant(s.text + u'%')});
            break;
        case SearchKind::ProductClass:
            b.sql = QStringLiteral("SELECT  TOP 50 ") + fields + from +
                    QStringLiteral(" (sReserve1 LIKE :asSortNo) ");
            b.params.append({QStringLiteral("asSortNo"), QVariant(s.text + u'%')});
            break;
        case SearchKind::Text: {
            // An empty exact search compares with LIKE '' so that it finds only empty values.
            const bool like = !s.exact || s.text.isEmpty();
            const QString op = like ? QStringLiteral(" LIKE ") : QStringLiteral("=");
            const QString escape = s.exact ? QString() : sqlquote::likeEscape();
            const QVariant value =
                s.exact ? s.text : sqlquote::likeValue(QStringLiteral("%"), s.text, QStringLiteral("%"));
            QString where = QStringLiteral(" (");
            bool first = true;
            const auto addTerm = [&](const char* const term[2]) {
                const QString field = QString::fromLatin1(term[0]), param = QString::fromLatin1(term[1]);
                if (!first) where += QStringLiteral(" or ");
                first = false;
                where += u'(' + field + u' ' + op + QStringLiteral(" :") + param + escape + u')';
                b.params.append({param, value});
            };
            if (s.fixedLayout)
                for (const auto& term : FixedTextSearchFields) addTerm(term);
            else
                for (const auto& term : TextSearchFields) addTerm(term);
            where += u')';
            b.sql = QStringLiteral("SELECT  TOP 50 ") + fields + from + where;
            if (s.linkedWarehouse) {
                b.sql += QStringLiteral(" AND (sSortNo LIKE :asSortNo) ");
                b.params.append({QStringLiteral("asSortNo"), QVariant(s.warehouseCode + u'%')});
            }
            break;
        }
    }
    b.sql += limit + orderOf(s, fieldsText);
    return b;
}

QString fixedListFields() {
    return QString::fromLatin1(FixedListFieldsText);
}

namespace {

bool fixedHostSellsAtListPrices(int host) {
    return host != 6071 && host != 7015;
}

}  // namespace

QList<PickerColumn> fixedPickerColumns(const FixedPickerHost& h) {
    const bool purchase = !fixedHostSellsAtListPrices(h.host);
    const bool prices17 = RightsCheck::granted(h.rights, 17);
    const bool returns = h.linesTable.compare(u"tlbackprolit", Qt::CaseInsensitive) == 0;
    const bool cost =
        h.costColumnShown == 1 && (h.host == 6025 || h.host == 6072 || h.host == 6102 || h.host == 7001);
    const auto col = [](const char* caption, const char* field, int width, bool figure = false) {
        return PickerColumn{QString::fromUtf8(caption), QString::fromLatin1(field), width, figure};
    };
    QList<PickerColumn> columns;
    if (h.dataVersion >= 1005) columns << col("产品分类", "sReserve1", 73);
    columns << col("产品编号", "sNo", 98) << col("产品名称", "sName", 260) << col("规格型号", "specif", 158)
            << col("单位", "sunit", 32);
    if (purchase)
        columns << col("成本(采购)单价", "fReserve1", 88) << col("销售单价", "fEachPrice", 0);
    else
        columns << col("销售单价", "fEachPrice", 68, true) << col("折扣单价", "fdisprice", 68, true);
    const int stock = returns ? 0 : 56;
    columns << col("仓库", "sSortName", 88) << col("当前库存", "fwhnow", stock)
            << col("最小库存", "fwhmin", stock) << col("最大库存", "fwhmax", stock)
            << col("成本单价", "fReserve1", cost ? 58 : 0);
    const int offset = h.dataVersion >= 1005 ? 1 : 0;
    if (h.host == 6071 && !prices17) columns[offset + 4].width = 0;
    if (h.host == 6072 && !prices17) columns[offset + 4].width = columns[offset + 5].width = 0;
    return columns;
}

bool fixedMoneyTotalsShown(int host, QStringView rights) {
    return (host != 6071 && host != 6072) || RightsCheck::granted(rights, 17);
}

bool fixedHasCostColumn(int host) {
    switch (host) {
        case 6017:
        case 6025:
        case 6072:
        case 6100:
        case 6102:
        case 7001:
            return true;
        default:
            return false;
    }
}

QList<int> fixedLineWidths(const FixedPickerHost& h) {
    // Columns 0 to 2 and 14 are bookkeeping, never shown.
    QList<int> widths{0, 0, 0, 17, 108, 110, 58, 30, 40, 68, 68, 78, 78, 0, 0, 0};
    if (h.linesTable.compare(u"tlsaleprolit", Qt::CaseInsensitive) == 0) widths[13] = 56;
    if (fixedHasCostColumn(h.host) && h.costColumnShown == 1 &&
        (h.host == 6025 || h.host == 6072 || h.host == 6102 || h.host == 7001))
        widths[15] = 58;
    const bool prices17 = RightsCheck::granted(h.rights, 17);
    if (!fixedHostSellsAtListPrices(h.host)) {
        widths[9] = (h.host == 6071 && !prices17) ? 0 : 58;
        widths[10] = widths[11] = widths[12] = 0;
    }
    if (h.host == 6072 && !prices17) widths[9] = widths[10] = widths[11] = widths[12] = 0;
    return widths;
}

int fixedNameWidth(int width, int listWidth, int othersWidth) {
    return width - (listWidth < 665 ? 0 : 40) - othersWidth;
}

QList<PickerColumn> clauseColumns() {
    const auto c = [](const char* caption, const char* field, int width) {
        return PickerColumn{QString::fromUtf8(caption), QString::fromLatin1(field), width, false};
    };
    return {c("条款标题", "sName", 412), c("编号", "sNo", 114),       c("类别", "sSortName", 58),
            c("状态", "sHabitus", 48),   c("更新人", "sEmAgent", 54), c("更新时间", "dDate", 64)};
}

BoundStatement clauseSearchStatement(const PickerSearch& s) {
    BoundStatement b;
    const QString from = QStringLiteral(" FROM tjConBaseItems WHERE ");
    if (s.kind == SearchKind::Text) {
        const bool like = !s.exact || s.text.isEmpty();
        const QString op = like ? QStringLiteral(" LIKE ") : QStringLiteral("=");
        const QString escape = s.exact ? QString() : sqlquote::likeEscape();
        const QVariant value =
            s.exact ? s.text : sqlquote::likeValue(QStringLiteral("%"), s.text, QStringLiteral("%"));
        QStringList terms;
        for (const auto& term : ClauseSearchFields) {
            const QString param = QString::fromLatin1(term[1]);
            terms << u'(' + QString::fromLatin1(term[0]) + u' ' + op + QStringLiteral(" :") + param + escape +
                         u')';
            b.params.append({param, value});
        }
        b.sql = QStringLiteral("SELECT  TOP 50 *") + from + QStringLiteral(" (") +
                terms.join(QStringLiteral(" or ")) + QStringLiteral(") ");
    } else {
        b.sql = QStringLiteral("SELECT TOP 50  *") + from + QStringLiteral(" (sSortNo LIKE :asSortNo") +
                sqlquote::likeEscape() + u')';
        b.params.append(
            {QStringLiteral("asSortNo"), sqlquote::likeValue(QString(), s.text, QStringLiteral("%"))});
    }
    b.sql += grantedLimit(s) + orderOf(s, ClauseFieldsText);
    return b;
}

int clauseTitleWidth(int listWidth, int otherColumnsWidth) {
    return listWidth - otherColumnsWidth + (listWidth < 665 ? 89 : -50);
}

int clauseTextWidth(int gridWidth, int listWidth, int sequenceWidth, int numberWidth) {
    return gridWidth - sequenceWidth - numberWidth - (listWidth < 665 ? 63 : 39);
}

QString flippedDirection(const QString& direction) {
    return direction.trimmed().compare(u"asc", Qt::CaseInsensitive) == 0 ? QStringLiteral(" desc ")
                                                                         : QStringLiteral(" asc ");
}

QString searchTextOf(const QString& typed) {
    return RightsCheck::UpperCaseMbcs(typed.trimmed());
}

QStringList copiedLines(const QList<PickerColumn>& columns, const QStringList& values) {
    QStringList lines;
    for (qsizetype k = 0; k < columns.size(); ++k) {
        const PickerColumn& c = columns.at(k);
        if (c.width <= 2 || c.field == u"fwhnow" || c.field == u"sReserve2") continue;
        const QString value = values.value(k);
        if (value.isEmpty()) continue;
        lines << c.caption + QStringLiteral("：") + value;
    }
    return lines;
}

std::optional<StockAnalysis> analyseStock(ConnectionPool& pool, const QString& productNo, double current,
                                          int* failedStep) {
    StockAnalysis a;
    a.current = current;
    TClientQuery q(pool);
    const auto sum = [&](const QString& sql, double& into) {
        q.Close();
        q.SQL = sql;
        q.param(u"asno") = productNo;
        try {
            q.Open();
        } catch (const WireError&) {
            q.Close();
            return false;
        }
        into = q.Eof() ? 0 : q.field(u"myINUMBER").asFloat();
        q.Close();
        return true;
    };
    if (!sum(QStringLiteral("SELECT SUM(a.INUMBER) as myINUMBER FROM tjInpoProLit as a, tlInpoProMang as b "
                            "WHERE (a.iFK6071=b.iID) AND (b.shabitus='未入库') AND (a.sNo=:asno)"),
             a.pendingIn)) {
        if (failedStep) *failedStep = 1;
        return std::nullopt;
    }
    if (!sum(QStringLiteral("SELECT SUM(a.funProCout) as myINUMBER FROM tlsaleprolit as a, tlsalebill as b "
                            "WHERE (a.iFK6025=b.iID) AND (a.sNo=:asno)"),
             a.unshipped)) {
        if (failedStep) *failedStep = 2;
        return std::nullopt;
    }
    return a;
}

}  // namespace products
