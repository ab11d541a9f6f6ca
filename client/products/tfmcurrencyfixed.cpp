// TFmCurrency's fixed layout: the picker over the sixteen columns of a document whose database is
// at data version 1010 or lower (the frame hands them over through TDM::EditLinesInProductPicker).
//
// Model row r is grid row r + 4 (rows 0 to 2 hidden, row 3 the header), so the line number in
// column 3 is r + 1. A picked product is appended below the last line, whatever rows above lack a
// product number, and carries the product row's warehouse (hidden column 16) so that the
// document books the row it was picked from. The one editor Edt_Input writes what is typed into
// its cell as it changes, so a value typed and confirmed with OK at once is not lost.
#include <QCheckBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QTableView>

#include "currencymessages.h"
#include "dm/rightscheck.h"
#include "dm/tdm.h"
#include "dm/tdmnormal.h"
#include "draw/flatpainting.h"
#include "lineframe/lineframemessages.h"
#include "lines/fixedcolumns.h"
#include "lines/linegridmodel.h"
#include "lines/linetables.h"
#include "pickerlistmodel.h"
#include "query/numbers.h"
#include "query/tclientquery.h"
#include "registry/windowregistry.h"
#include "tfmcurrency.h"

namespace {

constexpr quint32 FixedPickerOddRowColour = 15658734;
constexpr quint32 FixedPickerPriceColour = 11927551;
constexpr int FixedPickerRowHeight = 18;
constexpr int FixedPickerHeaderHeight = 16;
// What the lines grid keeps free beside its name column, besides the list's margin.
constexpr int FixedPickerLinesMargin = 45;

// Odd grid rows light grey, even rows white; the text 2 pixels in from the cell's left and top.
class FixedPickerCellDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        QStyleOptionViewItem o = option;
        initStyleOption(&o, index);
        const QString text = o.text;
        o.text.clear();
        const int gridRow = index.row() + lines::FixedFirstLineRow;
        o.backgroundBrush = gridRow % 2 == 1 ? QBrush(FlatPainting::storedColour(FixedPickerOddRowColour))
                                             : QBrush(Qt::white);
        const QWidget* view = option.widget;
        QStyle* style = view ? view->style() : nullptr;
        if (style) style->drawControl(QStyle::CE_ItemViewItem, &o, painter, view);
        const bool selected = o.state & QStyle::State_Selected;
        painter->save();
        painter->setPen(o.palette.color(selected ? QPalette::HighlightedText : QPalette::Text));
        painter->drawText(option.rect.adjusted(2, 2, -1, 0),
                          Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, text);
        painter->restore();
    }
};

bool isFixedMoneyColumn(int column) {
    return column >= lines::FixedPriceColumn && column <= lines::FixedDiscountTotalColumn;
}

bool isFixedEditedColumn(int column) {
    return column >= lines::FixedQuantityColumn && column <= lines::FixedDiscountTotalColumn;
}

}  // namespace

int TFmCurrency::LastLineRow() const {
    return lines::FixedFirstLineRow - 1 + m_lines->rowCount();
}

// ---- Opening ----

void TFmCurrency::OpenFixed() {
    SetFixedListColumns();
    LayOutFixedLines();
    m_lines->RecalcLineTotals(1);
    const bool money =
        products::fixedMoneyTotalsShown(m_dm.windows().traits().baseOf(HostModule), HostRights);
    Lbl_TotalMoney->setVisible(money);
    Lbl_RealTotalMoney->setVisible(money);
    // The window is laid out by now; later resizes fit them again.
    FitFixedNameColumns();
}

void TFmCurrency::SetFixedListColumns() {
    const products::FixedPickerHost host{.host = m_dm.windows().traits().baseOf(HostModule),
                                         .rights = HostRights,
                                         .costColumnShown = CostColumnShown,
                                         .linesTable = LinesTable,
                                         .dataVersion = m_dm.DataVersion};
    ListFields = products::fixedListFields();
    m_list->setFigureColour(FlatPainting::storedColour(FixedPickerPriceColour));
    m_list->setColumns(products::fixedPickerColumns(host));
    const QList<products::PickerColumn>& columns = m_list->columns();
    for (int c = 0; c < columns.size(); ++c) {
        DBGrid1->setColumnHidden(c, columns.at(c).width < 1);
        if (columns.at(c).width > 0) DBGrid1->setColumnWidth(c, columns.at(c).width);
    }
}

void TFmCurrency::LayOutFixedLines() {
    const products::FixedPickerHost host{.host = m_dm.windows().traits().baseOf(HostModule),
                                         .rights = HostRights,
                                         .costColumnShown = CostColumnShown,
                                         .linesTable = LinesTable,
                                         .dataVersion = m_dm.DataVersion};
    const QList<int> widths = products::fixedLineWidths(host);
    for (int c = 0; c < m_lines->columnCount(); ++c) {
        const int width = widths.value(c);
        SG_Main->setColumnHidden(c, width < 1);
        if (width > 0) SG_Main->setColumnWidth(c, width);
    }
    SG_Main->verticalHeader()->hide();
    SG_Main->verticalHeader()->setDefaultSectionSize(FixedPickerRowHeight);
    SG_Main->horizontalHeader()->setFixedHeight(FixedPickerHeaderHeight);
    SG_Main->horizontalHeader()->setStyleSheet(QStringLiteral(
        "QHeaderView::section { background-color: palette(button); padding-left: 2px; padding-top: 0px; }"));
    SG_Main->setAlternatingRowColors(false);
    SG_Main->setItemDelegate(new FixedPickerCellDelegate(SG_Main));
    SG_Main->setSelectionBehavior(QAbstractItemView::SelectItems);
}

void TFmCurrency::FitFixedNameColumns() {
    const int listWidth = DBGrid1->viewport()->width();
    const QList<products::PickerColumn>& columns = m_list->columns();
    int others = 0, nameColumn = -1;
    for (int c = 0; c < columns.size(); ++c) {
        if (columns.at(c).field == u"sName")
            nameColumn = c;
        else if (!DBGrid1->isColumnHidden(c))
            others += DBGrid1->columnWidth(c);
    }
    if (nameColumn >= 0)
        DBGrid1->setColumnWidth(nameColumn, qMax(40, products::fixedNameWidth(listWidth, listWidth, others)));
    int lineOthers = FixedPickerLinesMargin;
    for (int c = lines::FixedRowNoColumn; c <= lines::FixedStockColumn; ++c)
        if (c != lines::FixedNameColumn && !SG_Main->isColumnHidden(c)) lineOthers += SG_Main->columnWidth(c);
    SG_Main->setColumnWidth(
        lines::FixedNameColumn,
        qMax(40, products::fixedNameWidth(SG_Main->viewport()->width(), listWidth, lineOthers)));
}

void TFmCurrency::SetFixedHistoryColumns() {
    const auto col = [](const char* caption, const char* field, int width, bool figure = false) {
        return products::PickerColumn{QString::fromUtf8(caption), QString::fromLatin1(field), width, figure};
    };
    const QList<products::PickerColumn> columns{col("日期", "dDate", 74),
                                                col("产品编号", "sNo", 110),
                                                col("产品名称", "sName", 135),
                                                col("规格型号", "specif", 100),
                                                col("单位", "sunit", 32),
                                                col("数量", "inumber", 32, true),
                                                col("销售单价", "fEachPrice", 68, true),
                                                col("折扣单价", "fdisprice", 68, true),
                                                col("总价", "fTotalPrice", 75, true),
                                                col("折后总价", "fRealTotalPrice", 75, true)};
    m_history->setColumns(columns);
    for (int c = 0; c < columns.size(); ++c) DBG_prolitHis->setColumnWidth(c, columns.at(c).width);
}

// ---- Picking ----

bool TFmCurrency::PickFixedProduct(int listRow) {
    const auto field = [&](QStringView name) { return m_list->value(listRow, name); };
    const QString number = field(u"sNo").toString().trimmed();
    const QString product = number + field(u"sName").toString();
    const double stock = field(u"fwhnow").toDouble();
    // Every one of the three asks with right 3; the column layout's sale bills do not.
    if ((hostIs(6025) || hostIs(6102) || hostIs(6072)) && stock <= 0) {
        if (!RightsCheck::granted(HostRights, 3)) {
            const QString document = HostModule == 6102 ? QString::fromUtf8("我的销售单")
                                     : hostIs(6072)     ? QString::fromUtf8("出库单")
                                                        : QString::fromUtf8("销售单");
            m_dm.dmNormal().ConfirmHint(
                QString::fromUtf8(products::msg::PickerZeroStockRefused).arg(document),
                TdmNormal::RightsHintId, this);
            return false;
        }
        if (!ui::Dialogs::ask(this, products::msg::PickerNoStockAsk, {product})) return false;
    }
    if (hostIs(6071)) {
        const double maximum = field(u"fwhmax").toDouble();
        if (maximum > 0 && stock >= maximum &&
            !ui::Dialogs::ask(this, products::msg::PickerMaxStockAsk,
                              {product, numbers::formatFixed(maximum, m_dm.QuantityFormat)}))
            return false;
    }
    if (!ChB_MultiPick->isChecked() && m_lines->findProduct(number) >= 0) {
        ui::Dialogs::show(this, products::msg::PickerDuplicate, {product});
        return false;
    }

    hideFixedEditor();
    const int r = m_lines->appendRow();
    // A new line (id 0), numbered by its row, whether or not the product has a number.
    m_lines->setLineId(r, 0);
    m_lines->setValue(r, lines::FixedRowNoColumn, r + 1);
    m_lines->setValue(r, lines::FixedProductNoColumn, field(u"sNo"));
    m_lines->setValue(r, lines::FixedNameColumn, field(u"sName"));
    m_lines->setValue(r, lines::FixedSizeColumn, field(u"specif"));
    m_lines->setValue(r, lines::FixedUnitColumn, field(u"sUnit"));
    m_lines->setValue(r, lines::FixedQuantityColumn, 1.0);
    const bool purchase = hostIs(6071) || hostIs(7015);
    m_lines->setValue(r, lines::FixedPriceColumn, field(purchase ? u"fReserve1" : u"fEachPrice"));
    m_lines->setValue(r, lines::FixedDiscountPriceColumn, field(purchase ? u"fReserve1" : u"fdisPrice"));
    m_lines->setValue(r, lines::FixedBookedColumn, 0.0);
    m_lines->setValue(r, lines::FixedUnshippedColumn, 0.0);
    if (products::fixedHasCostColumn(m_dm.windows().traits().baseOf(HostModule)))
        m_lines->setValue(r, lines::FixedCostColumn,
                          purchase || hostIs(6023) ? QVariant(0.0) : field(u"fReserve1"));
    m_lines->setValue(r, lines::FixedWarehouseColumn, field(u"sSortName"));
    m_lines->RecalcLineTotals(0, r);
    return true;
}

void TFmCurrency::FocusLastQuantity() {
    if (m_lines->rowCount() < 1) return;
    SG_Main->setFocus();
    selectFixedCell(lines::FixedQuantityColumn, m_lines->rowCount() - 1);
}

// ---- The editor ----

void TFmCurrency::selectFixedCell(int column, int row) {
    const QModelIndex at = m_lines->index(row, column);
    if (!at.isValid()) return;
    if (SG_Main->currentIndex() == at)
        fixedSelectCell(at);
    else
        SG_Main->setCurrentIndex(at);
}

void TFmCurrency::hideFixedEditor() {
    // What was typed is in its cell already: every change writes it.
    Edt_Input->hide();
    m_inputRow = m_inputColumn = -1;
}

void TFmCurrency::fixedSelectCell(const QModelIndex& index) {
    if (!index.isValid()) return;
    CurrentLine = index.row();
    Edt_InputExit();
    hideFixedEditor();
    if (!isFixedEditedColumn(index.column()) || SG_Main->isColumnHidden(index.column())) {
        SG_Main->setFocus();
        return;
    }
    m_inputRow = index.row();
    m_inputColumn = index.column();
    const QRect cell = SG_Main->visualRect(index);
    Edt_Input->setGeometry(cell.x(), cell.y(), SG_Main->columnWidth(index.column()), cell.height());
    // The exact value, not its display format: what is typed over it is stored.
    const QSignalBlocker quiet(Edt_Input);
    Edt_Input->setText(m_lines->data(index, Qt::EditRole).toString());
    m_inputOpenedWith = Edt_Input->text();
    m_inputBefore = m_lines->rows();
    Edt_Input->show();
    Edt_Input->setFocus();
    Edt_Input->selectAll();
}

bool TFmCurrency::Edt_InputKeyPress(const QString& typed) const {
    // The quantity takes every key: what is no number is refused when the document saves.
    if (!isFixedMoneyColumn(m_inputColumn) || typed.isEmpty()) return true;
    const QChar c = typed.front();
    if (c == u'\b' || (c >= u'0' && c <= u'9') || c == u'-') return true;
    if (c == u'.') return !Edt_Input->text().contains(u'.');
    return c.unicode() < 0x20 || c.unicode() == 0x7f;
}

void TFmCurrency::Edt_InputChange() {
    const QString text = Edt_Input->text().trimmed();
    if (m_inputRow < 0 || m_inputRow >= m_lines->rowCount() || text.isEmpty()) return;
    m_lines->setValue(m_inputRow, m_inputColumn, text);
    m_lines->RecalcLineTotals(0, m_inputRow);
}

void TFmCurrency::Edt_InputExit() {
    if (Edt_Input->isHidden()) return;
    Edt_InputChange();
}

bool TFmCurrency::Edt_InputKeyDown(int key) {
    // Esc cancels the cell's edit only; the picker and its lines stay.
    if (key == Qt::Key_Escape) {
        if (Edt_Input->text() != m_inputOpenedWith) {
            const QSignalBlocker quiet(Edt_Input);
            Edt_Input->setText(m_inputOpenedWith);
            m_lines->updateRows(m_inputBefore);
        }
        // The grid first: an editor hidden with the focus hands it on as a Tab would.
        SG_Main->setFocus();
        hideFixedEditor();
        return true;
    }
    switch (key) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_Right:
        case Qt::Key_Left:
        case Qt::Key_Up:
        case Qt::Key_Down:
            break;
        default:
            return false;
    }
    const int column = m_inputColumn, row = m_inputRow, last = m_lines->rowCount() - 1;
    Edt_InputExit();
    hideFixedEditor();
    SG_Main->setFocus();
    if (row < 0 || row > last) return true;
    switch (key) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            if (column == lines::FixedQuantityColumn && row < last) selectFixedCell(column, row + 1);
            break;
        case Qt::Key_Right:
            if (column == lines::FixedQuantityColumn ||
                (column == lines::FixedPriceColumn &&
                 !SG_Main->isColumnHidden(lines::FixedDiscountPriceColumn)))
                selectFixedCell(column + 1, row);
            else if (column == lines::FixedPriceColumn || column == lines::FixedDiscountPriceColumn)
                selectFixedCell(lines::FixedQuantityColumn, row < last ? row + 1 : 0);
            break;
        case Qt::Key_Left:
            if (column >= lines::FixedPriceColumn) selectFixedCell(column - 1, row);
            break;
        case Qt::Key_Up:
            if (row > 0) selectFixedCell(column, row - 1);
            break;
        case Qt::Key_Down:
            if (row < last) selectFixedCell(column, row + 1);
            break;
        default:
            break;
    }
    return true;
}

// ---- Deleting ----

// A stored line goes at once, without a question, and stays gone after "关闭"; a line the
// document booked (a partly shipped sale-bill line, a voucher line in the stock) stays, since its
// own delete would leave what it booked.
void TFmCurrency::DeleteFixedLine() {
    namespace framemsg = client::msg;
    const int r = CurrentLine;
    if (r < 0 || r >= m_lines->rowCount()) {
        ui::Dialogs::show(this, framemsg::SelectRowToDelete);
        return;
    }
    const qint64 id = std::max<qint64>(m_lines->row(r).id, 0);
    if (id > 0) {
        if (const ui::MessageText* refusal = m_lines->removalRefusal(r)) {
            ui::Dialogs::show(this, *refusal);
            return;
        }
        // The table follows from the host, never from text an opener handed in.
        const lines::LineTable* table = lines::lineTableOf(m_dm.windows().traits().baseOf(HostModule));
        if (!table) {
            ui::Dialogs::show(this, framemsg::FixedDeleteFailed);
            return;
        }
        TClientQuery q(m_dm.dmNormal().pool());
        q.SQL = QStringLiteral("DELETE * From ") + table->name() + QStringLiteral(" WHERE iID=:aiID");
        q.param(u"aiID") = id;
        if (!q.tryExecSQL(framemsg::FixedDeleteFailed, this)) return;
    }
    hideFixedEditor();
    m_removing = true;
    m_lines->removeRows(r, 1);
    m_removing = false;
    // The line numbers stay 1, 2, 3 ...: the lines below move up under them.
    for (int i = r; i < m_lines->rowCount(); ++i) m_lines->setValue(i, lines::FixedRowNoColumn, i + 1);
    CurrentLine = currentLineAfterRemoval();
    m_lines->RecalcLineTotals(1);
}
