#include "lines/linegridmodel.h"

#include <cmath>

#include "dm/dmrunvalues.h"
#include "lines/fixedcolumns.h"
#include "lines/linemessages.h"
#include "lines/linetables.h"
#include "query/numbers.h"

namespace lines {

namespace {

// A cell's number: 0 for an empty cell and for text that is no number.
double num(const QVariant& v) {
    return v.typeId() == QMetaType::Double ? v.toDouble() : 0.0;
}

bool isEmptyCell(const QVariant& v) {
    return !v.isValid() || v.isNull();
}

// A figure in whole units of its last decimal (cents, ten-thousandths). A double, never an integer
// type that a figure past the store's range would wrap into a negative sum; exact below 2^53.
double units(double value, int decimals) {
    return std::round(value * std::pow(10.0, decimals));
}

// Units summed one change at a time stay exact up to 2^53.
constexpr double ExactUnits = 9007199254740992.0;

bool inExactUnits(double units) {
    return std::fabs(units) < ExactUnits;
}

}  // namespace

LineGridModel::LineGridModel(const DmRunValues& run, QObject* parent)
    : QAbstractTableModel(parent), m_run(run), m_currency(QString::fromUtf8("人民币")) {}

QString LineGridModel::placeholderText() {
    return QString::fromUtf8("    + 添加");
}

void LineGridModel::setHost(int hostCode) {
    m_hostCode = hostCode;
    setColumns(makeLineColumns(m_run.ProductLineSettings, hostCode, pricesShownFor(hostCode, m_run)));
}

void LineGridModel::setColumns(const QList<LineColumn>& columns, const LineLayout& layout) {
    m_columns = columns;
    m_layout = layout;
    m_figures.clear();
    for (const LineColumn& c : m_columns) {
        const QString key = c.key();
        Figure f = Figure::Text;
        if (key == u"INUMBER" || key == u"FUNPROCOUT")
            f = Figure::Quantity;
        else if (key == u"FEACHPRICE" || key == u"FDISPRICE")
            f = Figure::Price;
        else if (key == u"FRESERVE1")
            f = Figure::Cost;
        else if (c.isNumber())
            f = Figure::Money;
        m_figures << f;
    }
    m_quantity = column(u"INUMBER");
    m_cost = column(u"FRESERVE1");
    m_price = column(u"FEACHPRICE");
    m_discountPrice = column(u"FDISPRICE");
    m_total = column(u"FTOTALPRICE");
    m_discountTotal = column(u"FREALTOTALPRICE");
    ApplyColumnLayout();
}

void LineGridModel::useFixedColumns(int hostCode) {
    m_hostCode = hostCode;
    setColumns(makeFixedLineColumns(), FixedLineLayout);
}

void LineGridModel::setCaption(int column, const QString& caption) {
    if (column < 0 || column >= m_columns.size() || m_columns.at(column).caption == caption) return;
    m_columns[column].caption = caption;
    Q_EMIT headerDataChanged(Qt::Horizontal, column, column);
}

LineRow LineGridModel::emptyRow() const {
    LineRow r;
    r.cells.resize(m_columns.size());
    return r;
}

void LineGridModel::ApplyColumnLayout() {
    beginResetModel();
    m_rows.clear();
    if (!m_layout.fixed) {
        for (int i = 0; i < 5; ++i) m_rows << emptyRow();
        const int name = column(u"SNAME");
        if (name >= 0) m_rows[0].cells[name] = placeholderText();
    }
    m_shares = QList<Share>(m_rows.size());
    m_sum = Share();
    m_typedTotal.reset();
    m_replaced.clear();
    publishTotals();
    endResetModel();
}

void LineGridModel::setRows(QList<LineRow> rows) {
    beginResetModel();
    m_rows = std::move(rows);
    for (LineRow& r : m_rows) r.cells.resize(m_columns.size());
    recomputeShares();
    // The totals are the new rows' before anyone hears of them: a view's selection made anew in
    // the reset reaches hosts that read them.
    publishTotals();
    endResetModel();
}

int LineGridModel::appendRow() {
    const int r = int(m_rows.size());
    beginInsertRows({}, r, r);
    m_rows << emptyRow();
    m_shares << Share();
    endInsertRows();
    return r;
}

void LineGridModel::trimAfterLines() {
    for (int r = 0; r < m_rows.size(); ++r)
        if (!m_rows.at(r).isLine()) {
            removeRows(r, int(m_rows.size()) - r);
            return;
        }
}

void LineGridModel::updateRows(QList<LineRow> rows) {
    if (rows.size() != m_rows.size()) {
        setRows(std::move(rows));
        return;
    }
    m_rows = std::move(rows);
    for (LineRow& r : m_rows) r.cells.resize(m_columns.size());
    recomputeShares();
    publishTotals();
    if (!m_rows.isEmpty())
        Q_EMIT dataChanged(index(0, 0), index(int(m_rows.size()) - 1, int(m_columns.size()) - 1));
    Q_EMIT totalsChanged();
}

void LineGridModel::ZeroColumn(int column) {
    if (column < 0 || column >= m_columns.size()) return;
    for (int r = 0; r < m_rows.size(); ++r)
        if (column != m_layout.id || m_rows.at(r).isLine()) setValue(r, column, 0.0);
}

double LineGridModel::shipped(int row) const {
    return numbers::roundTo(m_rows.at(row).booked - number(row, m_layout.unshipped),
                            numbers::QuantityDecimals);
}

const ui::MessageText* LineGridModel::removalRefusal(int row) const {
    if (row < 0 || row >= m_rows.size()) return nullptr;
    const LineRow& r = m_rows.at(row);
    if (r.id <= 0) return nullptr;
    if (isSaleBill(m_hostCode) && shipped(row) > 0) return &client::msg::LineShipped;
    if (isStockVoucher(m_hostCode) && r.booked != 0) return &client::msg::LineBooked;
    return nullptr;
}

LineGridModel::Figure LineGridModel::figureOf(int column) const {
    return column >= 0 && column < m_figures.size() ? m_figures.at(column) : Figure::Text;
}

int LineGridModel::decimalsOf(Figure figure) {
    switch (figure) {
        case Figure::Quantity:
            return numbers::QuantityDecimals;
        case Figure::Price:
        case Figure::Cost:
            return numbers::UnitPriceDecimals;
        case Figure::Money:
            return numbers::MoneyDecimals;
        case Figure::Text:
            break;
    }
    return 0;
}

QVariant LineGridModel::stored(int column, const QVariant& value) const {
    if (isEmptyCell(value)) return {};
    const Figure f = figureOf(column);
    if (f == Figure::Text) return value.toString();
    if (value.typeId() == QMetaType::QString) {
        const QString text = value.toString();
        if (text.trimmed().isEmpty()) return {};
        const std::optional<double> n = numbers::parse(text);
        if (!n) return text;
        return numbers::roundTo(*n, decimalsOf(f));
    }
    return numbers::roundTo(value.toDouble(), decimalsOf(f));
}

QVariant LineGridModel::value(int row, int column) const {
    const LineRow& r = m_rows.at(row);
    if (column == m_layout.id) return r.id;
    if (column == m_layout.source) return r.sourceId;
    if (column == m_layout.stock) return r.stock;
    if (column == m_layout.booked) return r.booked;
    if (column == m_layout.rowNo) return r.rowNo;
    return column >= 0 && column < r.cells.size() ? r.cells.at(column) : QVariant();
}

QVariant LineGridModel::value(int row, QStringView key) const {
    const int c = column(key);
    return c < 0 ? QVariant() : value(row, c);
}

double LineGridModel::number(int row, int column) const {
    const QVariant v = value(row, column);
    return v.typeId() == QMetaType::QString ? 0.0 : v.toDouble();
}

void LineGridModel::setValue(int row, int column, const QVariant& value) {
    LineRow& r = m_rows[row];
    if (column == m_layout.id)
        r.id = isEmptyCell(value) ? -1 : value.toLongLong();
    else if (column == m_layout.source)
        r.sourceId = value.toLongLong();
    else if (column == m_layout.stock)
        r.stock = numbers::roundTo(value.toDouble(), numbers::QuantityDecimals);
    else if (column == m_layout.booked)
        r.booked = numbers::roundTo(value.toDouble(), numbers::QuantityDecimals);
    else if (column == m_layout.rowNo)
        r.rowNo = value.toInt();
    else
        r.cells[column] = stored(column, value);
    updateShare(row);
    const QModelIndex at = index(row, column);
    Q_EMIT dataChanged(at, at);
}

void LineGridModel::setTypedPrice(int row, const QVariant& value) {
    if (row < 0 || row >= m_rows.size() || m_price < 0) return;
    const QVariant before = m_rows.at(row).cells.at(m_price);
    setValue(row, m_price, value);
    if (m_discountPrice < 0) return;
    const QVariant now = m_rows.at(row).cells.at(m_price);
    const QVariant discount = m_rows.at(row).cells.at(m_discountPrice);
    // Text that is no number is the save's to name, not to copy.
    if (now.typeId() != QMetaType::Double) return;
    const bool untouched =
        isEmptyCell(discount) || (discount.typeId() == QMetaType::Double &&
                                  (discount.toDouble() == 0 || (before.typeId() == QMetaType::Double &&
                                                                discount.toDouble() == before.toDouble())));
    if (untouched) setValue(row, m_discountPrice, now);
}

int LineGridModel::firstPriceWithoutDiscount() const {
    if (!m_run.ProductLineSettings.discountPriceShown || m_price < 0 || m_discountPrice < 0) return -1;
    // A user whose grid shows no prices (a stock voucher's clerk) cannot weigh a price he does not
    // see: a free line brought from its bill stays free.
    if (!pricesShownFor(m_hostCode, m_run)) return -1;
    for (int r = 0; r < m_rows.size(); ++r) {
        const LineRow& row = m_rows.at(r);
        if (!row.isLine() || num(row.cells.at(m_price)) == 0 || num(row.cells.at(m_discountPrice)) != 0)
            continue;
        // A stored line as it was read is the store's; asking on every save of it helps no one.
        if (row.stored && row.stored->cells.value(m_price) == row.cells.at(m_price) &&
            row.stored->cells.value(m_discountPrice) == row.cells.at(m_discountPrice))
            continue;
        return r;
    }
    return -1;
}

void LineGridModel::discountAtPrice() {
    for (int r = firstPriceWithoutDiscount(); r >= 0; r = firstPriceWithoutDiscount())
        m_rows[r].cells[m_discountPrice] = m_rows.at(r).cells.at(m_price);
    RecalcLineTotals(1);
}

void LineGridModel::setLineId(int row, qint64 id) {
    setValue(row, m_layout.id, id);
}

QString LineGridModel::displayText(int row, int column) const {
    const LineRow& r = m_rows.at(row);
    if (column == m_layout.id) return r.isLine() ? QString::number(r.id) : QString();
    if (column == m_layout.source) return r.isLine() ? QString::number(r.sourceId) : QString();
    if (column == m_layout.stock || column == m_layout.booked)
        return r.isLine()
                   ? numbers::formatFixed(column == m_layout.stock ? r.stock : r.booked, m_run.QuantityFormat)
                   : QString();
    if (column == m_layout.rowNo) return r.rowNo != 0 ? QString::number(r.rowNo) : QString();
    const QVariant& v = r.cells.at(column);
    if (isEmptyCell(v)) return QString();
    if (v.typeId() == QMetaType::QString) return v.toString();
    switch (figureOf(column)) {
        case Figure::Quantity:
            return numbers::formatFixed(v.toDouble(), m_run.QuantityFormat);
        case Figure::Price:
            return numbers::formatFixed(v.toDouble(), m_run.MoneyFormat);
        default:
            return numbers::formatFixed(v.toDouble(), numbers::MoneyDecimals);
    }
}

QString LineGridModel::editText(int row, int column) const {
    const Figure f = figureOf(column);
    const QVariant v = value(row, column);
    if (f == Figure::Text || v.typeId() != QMetaType::Double) return displayText(row, column);
    return numbers::formatShortest(v.toDouble(), 0, decimalsOf(f));
}

LineGridModel::Share LineGridModel::shareOf(const LineRow& row) const {
    Share s;
    if (!row.isLine()) return s;
    const auto cell = [&row](int c) { return c < 0 ? 0.0 : num(row.cells.at(c)); };
    const double q = cell(m_quantity);
    s.quantityUnits = units(q, numbers::QuantityDecimals);
    s.cents = units(cell(m_total), numbers::MoneyDecimals);
    s.discountedCents = units(cell(m_discountTotal), numbers::MoneyDecimals);
    s.cost = q * cell(m_cost);
    return s;
}

void LineGridModel::updateShare(int row) {
    const Share was = m_shares.at(row);
    const Share now = shareOf(m_rows.at(row));
    // Past the exact range a difference loses the small figures: the sums are counted anew.
    for (double u : {was.cents, was.discountedCents, was.quantityUnits, now.cents, now.discountedCents,
                     now.quantityUnits, m_sum.cents, m_sum.discountedCents, m_sum.quantityUnits})
        if (!inExactUnits(u)) {
            recomputeShares();
            publishTotals();
            return;
        }
    m_sum.cents += now.cents - was.cents;
    m_sum.discountedCents += now.discountedCents - was.discountedCents;
    m_sum.quantityUnits += now.quantityUnits - was.quantityUnits;
    m_sum.cost += now.cost - was.cost;
    m_shares[row] = now;
    publishTotals();
}

void LineGridModel::recomputeShares() {
    m_shares.resize(m_rows.size());
    m_sum = Share();
    for (int r = 0; r < m_rows.size(); ++r) {
        m_shares[r] = shareOf(m_rows.at(r));
        m_sum.cents += m_shares.at(r).cents;
        m_sum.discountedCents += m_shares.at(r).discountedCents;
        m_sum.quantityUnits += m_shares.at(r).quantityUnits;
        m_sum.cost += m_shares.at(r).cost;
    }
}

void LineGridModel::publishTotals() {
    m_totals.quantity = double(m_sum.quantityUnits) / 1e4;
    m_totals.money = double(m_sum.cents) / 100;
    m_totals.discounted = double(m_sum.discountedCents) / 100;
    m_totals.cost = m_sum.cost;
}

void LineGridModel::setNumber(LineRow& row, int column, double value) const {
    if (column >= 0) row.cells[column] = numbers::roundTo(value, decimalsOf(figureOf(column)));
}

void LineGridModel::recalcRow(LineRow& row) const {
    // Empty figures read 0 (a quantity 1 in the fixed layout); text that is no number stays for
    // the save's check and counts 0.
    for (int c : {m_quantity, m_cost, m_price, m_discountPrice})
        if (c >= 0 && isEmptyCell(row.cells.at(c)))
            row.cells[c] = (c == m_quantity && m_layout.fixed) ? 1.0 : 0.0;
    const bool discount = m_run.ProductLineSettings.discountPriceShown;
    if (!discount && m_discountPrice >= 0 && m_price >= 0) row.cells[m_discountPrice] = row.cells.at(m_price);
    const auto cell = [&row](int c) { return c < 0 ? 0.0 : num(row.cells.at(c)); };
    const double q = cell(m_quantity);
    setNumber(row, m_total, q * cell(m_price));
    setNumber(row, m_discountTotal, q * cell(m_discountPrice));
    if (!discount && m_discountTotal >= 0 && m_total >= 0) row.cells[m_discountTotal] = row.cells.at(m_total);
}

QList<QVariant> LineGridModel::recalculated(QList<QVariant> cells) const {
    LineRow row;
    row.id = 0;
    row.cells = std::move(cells);
    row.cells.resize(m_columns.size());
    recalcRow(row);
    return std::move(row.cells);
}

void LineGridModel::RecalcLineTotals(int mode, int row) {
    if (mode == 0) {
        if (row >= 0 && row < m_rows.size()) {
            recalcRow(m_rows[row]);
            updateShare(row);
            Q_EMIT dataChanged(index(row, 0), index(row, int(m_columns.size()) - 1));
        }
    } else {
        for (LineRow& r : m_rows)
            if (r.isLine()) recalcRow(r);
        recomputeShares();
        if (!m_rows.isEmpty())
            Q_EMIT dataChanged(index(0, 0), index(int(m_rows.size()) - 1, int(m_columns.size()) - 1));
    }
    m_typedTotal.reset();
    publishTotals();
    Q_EMIT totalsChanged();
}

bool LineGridModel::totalsHidden() const {
    return (m_hostCode == 6071 || m_hostCode == 6072) && m_run.PricesVisible == 0;
}

void LineGridModel::finishTools() {
    RecalcLineTotals(1);
}

void LineGridModel::ConvertPricesByRate(int mode, double rate) {
    if (m_locked || (mode == 0 && rate == 0)) return;
    for (LineRow& r : m_rows) {
        if (!r.isLine()) continue;
        if (m_quantity >= 0 && isEmptyCell(r.cells.at(m_quantity))) r.cells[m_quantity] = 1.0;
        for (int c : {m_price, m_discountPrice}) {
            if (c < 0) continue;
            QVariant& v = r.cells[c];
            if (isEmptyCell(v)) v = 0.0;
            if (v.typeId() != QMetaType::Double) continue;
            setNumber(r, c, mode == 0 ? v.toDouble() / rate : v.toDouble() * rate);
        }
    }
    finishTools();
}

void LineGridModel::AdjustLinePrices(int mode, double value) {
    if (m_locked || (mode == 0 && value == 0)) return;
    const bool discount = m_run.ProductLineSettings.discountPriceShown;
    for (LineRow& r : m_rows) {
        if (!r.isLine() || (m_layout.fixed && r.id <= 0)) continue;
        if (m_quantity >= 0 && isEmptyCell(r.cells.at(m_quantity))) r.cells[m_quantity] = 1.0;
        for (int c : {m_price, m_discountPrice})
            if (c >= 0 && isEmptyCell(r.cells.at(c))) r.cells[c] = 0.0;
        const auto change = [&](int c, auto f) {
            if (c >= 0 && r.cells.at(c).typeId() == QMetaType::Double)
                setNumber(r, c, f(r.cells.at(c).toDouble()));
        };
        const auto times = [value](double x) { return value * x; };
        const auto plus = [value](double x) { return value + x; };
        switch (mode) {
            case 0:
                change(m_price, times);
                change(m_discountPrice, times);
                break;
            case 1:
                change(m_price, plus);
                change(m_discountPrice, plus);
                break;
            case 2:
                if (!discount) change(m_price, times);
                change(m_discountPrice, times);
                break;
            case 3:
                change(m_quantity, times);
                break;
            default:
                break;
        }
    }
    finishTools();
}

QString LineGridModel::GetSummaryValue(int kind) const {
    switch (kind) {
        case 1:
            return m_currency;
        case 2:
            return m_typedTotal ? *m_typedTotal
                                : numbers::formatFixed(m_totals.money, numbers::MoneyDecimals);
        case 3:
            return numbers::formatFixed(m_totals.discounted, numbers::MoneyDecimals);
        case 4:
            return numbers::formatFixed(m_totals.quantity, m_run.QuantityFormat);
        case 5:
            return numbers::formatFixed(m_totals.cost, numbers::MoneyDecimals);
        default:
            return QString();
    }
}

std::optional<double> LineGridModel::summaryNumber(int kind) const {
    switch (kind) {
        case 2:
            if (m_typedTotal) {
                const std::optional<double> typed = numbers::parse(*m_typedTotal);
                if (!typed) return std::nullopt;
                return numbers::roundTo(*typed, numbers::MoneyDecimals);
            }
            return m_totals.money;
        case 3:
            return m_totals.discounted;
        case 4:
            return m_totals.quantity;
        case 5:
            return numbers::roundTo(m_totals.cost, numbers::MoneyDecimals);
        default:
            return std::nullopt;
    }
}

void LineGridModel::setTypedTotal(const QString& text) {
    m_typedTotal = text;
    Q_EMIT totalsChanged();
}

int LineGridModel::findProduct(const QString& productNo) const {
    const QString wanted = productNo.trimmed();
    for (int r = 0; r < m_rows.size(); ++r)
        if (displayText(r, m_layout.productNo).trimmed() == wanted) return r;
    return -1;
}

int LineGridModel::addProduct(const ProductValues& product) {
    int target = findProduct(QString());
    if (target < 0) target = appendRow();
    LineRow line = emptyRow();
    line.id = 0;
    line.rowNo = target + 1;
    for (int c = 1; c < m_columns.size(); ++c) {
        const QString key = m_columns.at(c).key();
        if (key.isEmpty() || key == u"SMEMO" || key == u"FUNPROCOUT" || key == u"FTOTALPRICE" ||
            key == u"FREALTOTALPRICE")
            continue;
        line.cells[c] = key == u"INUMBER" ? QVariant(1.0) : stored(c, product(key));
    }
    const bool purchase = m_hostCode == 6071 || m_hostCode == 7015;
    if (purchase)
        for (int c : {m_price, m_discountPrice})
            if (c >= 0) line.cells[c] = m_cost >= 0 ? line.cells.at(m_cost) : QVariant(0.0);
    if ((purchase || m_hostCode == 6023) && m_cost >= 0) line.cells[m_cost] = 0.0;
    m_rows[target] = std::move(line);
    RecalcLineTotals(0, target);
    return target;
}

int LineGridModel::FindLineWithoutStockNo() const {
    int first = -1, without = 0;
    for (int r = 0; r < m_rows.size(); ++r) {
        if (!displayText(r, m_layout.productNo).trimmed().isEmpty()) continue;
        if (first < 0) first = r;
        ++without;
    }
    if (without == m_rows.size()) return 1;
    return without >= 2 ? first + 1 : -1;
}

int LineGridModel::CopyGrid(const LineGridModel& source, LineGridModel& target, int mode) {
    if (mode == 0) {
        target.m_hostCode = source.m_hostCode;
        target.setColumns(source.m_columns, source.m_layout);
    }
    target.beginResetModel();
    target.m_rows = source.m_rows;
    for (LineRow& r : target.m_rows) r.cells.resize(target.m_columns.size());
    const int nameColumn = target.m_layout.name;
    if (mode == 0 && !target.m_rows.isEmpty() && nameColumn < target.m_columns.size()) {
        QVariant& name = target.m_rows[0].cells[nameColumn];
        if (name.toString().contains(QString::fromUtf8("点击选产品"))) name = QVariant();
    }
    target.recomputeShares();
    target.m_typedTotal.reset();
    target.publishTotals();
    target.endResetModel();
    Q_EMIT target.totalsChanged();
    return int(target.m_rows.size());
}

int LineGridModel::heldDecimals(int column) const {
    switch (figureOf(column)) {
        case Figure::Quantity:
            return numbers::decimalsOf(m_run.QuantityFormat);
        case Figure::Price:
        case Figure::Cost:
            return numbers::decimalsOf(m_run.MoneyFormat);
        default:
            return numbers::MoneyDecimals;
    }
}

std::optional<LineGridModel::TooLarge> LineGridModel::firstTooLarge() const {
    double quantity = 0, money = 0, discounted = 0, cost = 0;
    const auto over = [](double value, int decimals) { return !numbers::heldExactly(value, decimals); };
    for (int r = 0; r < m_rows.size(); ++r) {
        const LineRow& row = m_rows.at(r);
        if (!row.isLine()) continue;
        for (int c = 0; c < m_columns.size(); ++c)
            if (figureOf(c) != Figure::Text && row.cells.at(c).typeId() == QMetaType::Double &&
                over(row.cells.at(c).toDouble(), heldDecimals(c)))
                return TooLarge{r, c, displayText(r, c), false};
        const auto cell = [&row](int c) { return c < 0 ? 0.0 : num(row.cells.at(c)); };
        const double lineCost = cell(m_quantity) * cell(m_cost);
        if (m_cost >= 0 && over(lineCost, numbers::MoneyDecimals))
            return TooLarge{r, m_cost, numbers::formatFixed(lineCost, numbers::MoneyDecimals), false};
        quantity += cell(m_quantity);
        money += cell(m_total);
        discounted += cell(m_discountTotal);
        cost += lineCost;
        const std::pair<int, double> sums[] = {
            {m_quantity, quantity}, {m_total, money}, {m_discountTotal, discounted}, {m_cost, cost}};
        for (const auto& [column, sum] : sums)
            if (column >= 0 &&
                over(sum, column == m_quantity ? heldDecimals(column) : numbers::MoneyDecimals))
                return TooLarge{r, column, numbers::formatFixed(sum, heldDecimals(column)), true};
    }
    return std::nullopt;
}

std::optional<LineGridModel::BadNumber> LineGridModel::firstBadNumber() const {
    for (int r = 0; r < m_rows.size(); ++r) {
        const LineRow& row = m_rows.at(r);
        if (!row.isLine()) continue;
        for (int c = 0; c < m_columns.size(); ++c)
            if (figureOf(c) != Figure::Text && row.cells.at(c).typeId() == QMetaType::QString)
                return BadNumber{r, c, row.cells.at(c).toString()};
    }
    return std::nullopt;
}

int LineGridModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(m_rows.size());
}

int LineGridModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(m_columns.size());
}

QVariant LineGridModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid()) return {};
    switch (role) {
        case Qt::DisplayRole:
            return displayText(index.row(), index.column());
        case Qt::EditRole:
            return editText(index.row(), index.column());
        case ValueRole:
            return value(index.row(), index.column());
        default:
            return {};
    }
}

QVariant LineGridModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role != Qt::DisplayRole) return {};
    if (orientation == Qt::Vertical) return section + 1;
    return section >= 0 && section < m_columns.size() ? QVariant(m_columns.at(section).caption) : QVariant();
}

Qt::ItemFlags LineGridModel::flags(const QModelIndex& index) const {
    if (!index.isValid()) return Qt::NoItemFlags;
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    const InputKind input = m_columns.at(index.column()).input;
    if (m_rows.at(index.row()).rowNo != 0 && (input == InputKind::Number || input == InputKind::Text))
        f |= Qt::ItemIsEditable;
    return f;
}

bool LineGridModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (role != Qt::EditRole || !(flags(index) & Qt::ItemIsEditable)) return false;
    const bool isNumber = figureOf(index.column()) != Figure::Text;
    // An emptied number editor leaves the cell as it was.
    if (isNumber && value.toString().trimmed().isEmpty()) return false;
    if (index.column() == m_price)
        setTypedPrice(index.row(), value);
    else
        setValue(index.row(), index.column(), value);
    if (isNumber) RecalcLineTotals(0, index.row());
    return true;
}

bool LineGridModel::removeRows(int row, int count, const QModelIndex& parent) {
    if (parent.isValid() || row < 0 || count <= 0 || row + count > m_rows.size()) return false;
    beginRemoveRows(parent, row, row + count - 1);
    m_rows.remove(row, count);
    m_shares.remove(row, count);
    recomputeShares();
    m_typedTotal.reset();
    publishTotals();
    endRemoveRows();
    Q_EMIT totalsChanged();
    return true;
}

}  // namespace lines
