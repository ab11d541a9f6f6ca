// TFramEditSelPro's fixed layout: what the line grid does for a database at data version 1010 or
// lower (ColumnLayoutMode 0). The lines stay in the frame's model, with the fixed column set
// (lines/fixedcolumns.h); loading and saving go through the line store (lines/linestore.h), so a
// save is checked and read before anything is written and then written in the host's one batch.
//
// Grid rows: the model's line r is grid row r + 4; CurrentRow and LastLineRow are grid rows.
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QHash>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTableView>

#include "dm/tdm.h"
#include "dm/tdmnormal.h"
#include "draw/flatpainting.h"
#include "lineframe/linecelleditors.h"
#include "lineframe/lineframemessages.h"
#include "lineframe/tframeditselpro.h"
#include "lines/fixedcolumns.h"
#include "lines/linemessages.h"
#include "lines/linestore.h"
#include "lines/linetables.h"
#include "query/clientbatch.h"
#include "query/numbers.h"
#include "query/queryfailure.h"
#include "query/tclientquery.h"
#include "readabletext.h"
#include "wireerror.h"

namespace {

constexpr quint32 FixedEditorColour = 8454143;
constexpr quint32 FixedOddRowColour = 15658734;
constexpr int FixedRowHeight = 18;
constexpr int FixedHeaderHeight = 16;
constexpr int FixedBottomLineWidth = 611;

// Odd grid rows light grey, even rows white; a stock-out line that ships more than it may has its
// quantity red.
class FixedLineCellDelegate : public QStyledItemDelegate {
public:
    FixedLineCellDelegate(const TFramEditSelPro& frame, QObject* parent)
        : QStyledItemDelegate(parent), m_frame(frame) {}

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override {
        QStyledItemDelegate::initStyleOption(option, index);
        option->displayAlignment = Qt::AlignLeft | Qt::AlignVCenter;
        option->features &= ~QStyleOptionViewItem::WrapText;
        const int row = index.row() + lines::FixedFirstLineRow;
        option->backgroundBrush =
            row % 2 == 1 ? QBrush(FlatPainting::storedColour(FixedOddRowColour)) : QBrush(Qt::white);
        if (index.column() == lines::FixedQuantityColumn && m_frame.drawsQuantityRed(row))
            option->palette.setColor(QPalette::Text, ui::readableRed());
    }

private:
    const TFramEditSelPro& m_frame;
};

bool fixedMoveKey(int key) {
    return key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Left || key == Qt::Key_Right ||
           key == Qt::Key_Up || key == Qt::Key_Down;
}

}  // namespace

bool TFramEditSelPro::fixedLayout() const {
    return m_dm.ColumnLayoutMode == 0;
}

int TFramEditSelPro::firstLineRow() const {
    return m_lines->layout().fixed ? lines::FixedFirstLineRow : 1;
}

void TFramEditSelPro::makeFixedEditors() {
    Edt_Input = new QLineEdit(SG_Main->viewport());
    Edt_Input->setObjectName(QStringLiteral("Edt_Input"));
    QPalette palette = Edt_Input->palette();
    palette.setColor(QPalette::Base, FlatPainting::storedColour(FixedEditorColour));
    Edt_Input->setPalette(palette);
    Edt_Input->setFrame(false);
    Edt_Input->hide();
    Edt_Input->installEventFilter(this);
    connect(Edt_Input, &QLineEdit::textChanged, this, &TFramEditSelPro::Edt_InputChange);
    CbB_Input = new QComboBox(SG_Main->viewport());
    CbB_Input->setObjectName(QStringLiteral("CbB_Input"));
    CbB_Input->setEditable(true);
    CbB_Input->hide();
    SpEdt_Number = new QDoubleSpinBox(SG_Main->viewport());
    SpEdt_Number->setObjectName(QStringLiteral("SpEdt_Number"));
    SpEdt_Number->hide();
    Shape_bottom = new QFrame(Pnl_BotEdit);
    Shape_bottom->setObjectName(QStringLiteral("Shape_bottom"));
    Shape_bottom->setFrameShape(QFrame::HLine);
    Shape_bottom->setGeometry(0, 0, 0, 1);
}

void TFramEditSelPro::hideFixedEditors() {
    LineCellEditors::hideOver(*SG_Main, {Edt_Input, CbB_Input, SpEdt_Number});
}

// ---- Set-up and layout ----

void TFramEditSelPro::InitFrame(int, int) {
    if (!fixedLayout()) return;
    hideEditors();
    m_lines->useFixedColumns(ModuleCode);
    SG_Main->setItemDelegate(new FixedLineCellDelegate(*this, SG_Main));
    ClearLineCells();
    m_lines->setRows({});
    LastLineRow = lines::FixedFirstLineRow - 1;
    QString chosen;
    m_dm.dmNormal().FillBaseInfoCombo(*CBB_MoneyType, 7003, 7011, 0, false, chosen);
    SetupFixedColumns(5371, 0);
    hideFixedEditors();
}

void TFramEditSelPro::showMoneyTotals(bool shown) {
    for (QWidget* w :
         std::initializer_list<QWidget*>{Lbl_Total, Edt_fTotalMoney, Lbl_DisTotal, Edt_fRealTotalMoney})
        w->setVisible(shown);
}

int TFramEditSelPro::fixedNameWidth(int spare, int from, int to) const {
    int used = 0;
    for (int c = from; c <= to; ++c)
        if (!SG_Main->isColumnHidden(c)) used += SG_Main->columnWidth(c);
    return SG_Main->width() - SG_Main->columnWidth(lines::FixedRowNoColumn) -
           SG_Main->columnWidth(lines::FixedProductNoColumn) - spare - used;
}

void TFramEditSelPro::SetupFixedColumns(int option, int) {
    if (!fixedLayout()) return;
    if (!m_lines->layout().fixed) m_lines->useFixedColumns(ModuleCode);
    QTableView& grid = *SG_Main;
    grid.verticalHeader()->setDefaultSectionSize(FixedRowHeight);
    grid.horizontalHeader()->setFixedHeight(FixedHeaderHeight);
    const auto show = [&grid](int column, int width) {
        grid.setColumnHidden(column, false);
        grid.setColumnWidth(column, width);
    };
    for (int c : {lines::FixedIdColumn, lines::FixedBookedColumn, lines::FixedSourceColumn,
                  lines::FixedStockColumn, lines::FixedCostColumn, lines::FixedWarehouseColumn})
        grid.setColumnHidden(c, true);
    for (const auto& [column, width] : std::initializer_list<std::pair<int, int>>{
             {3, 17}, {4, 108}, {5, 110}, {6, 58}, {7, 30}, {8, 40}, {9, 46}, {11, 68}, {13, 48}})
        show(column, width);
    if (m_dm.ShowDiscounts == 0) {
        show(lines::FixedPriceColumn, 52);
        show(lines::FixedTotalColumn, 78);
        grid.setColumnHidden(lines::FixedDiscountPriceColumn, true);
        grid.setColumnHidden(lines::FixedDiscountTotalColumn, true);
        grid.setColumnWidth(lines::FixedNameColumn,
                            fixedNameWidth(14, lines::FixedSizeColumn, lines::FixedPriceColumn) -
                                grid.columnWidth(lines::FixedTotalColumn));
    } else {
        show(lines::FixedDiscountPriceColumn, 46);
        show(lines::FixedDiscountTotalColumn, 68);
    }
    showMoneyTotals(true);
    const int host = ModuleCode;
    if ((host == 6071 || host == 6072 || host == 7011 || host == 7012) && m_dm.PricesVisible == 0) {
        for (int c = lines::FixedPriceColumn; c <= lines::FixedDiscountTotalColumn; ++c)
            grid.setColumnHidden(c, true);
        show(lines::FixedSizeColumn, 78);
        show(lines::FixedQuantityColumn, 58);
        grid.setColumnWidth(lines::FixedNameColumn,
                            fixedNameWidth(10, lines::FixedSizeColumn, lines::FixedQuantityColumn));
        showMoneyTotals(false);
    }
    m_lines->setCaption(lines::FixedUnshippedColumn, QString::fromUtf8("未出库"));
    m_lines->setCaption(lines::FixedCostColumn, QString());
    if (lines::fixedHidesUnshipped(host)) {
        grid.setColumnHidden(lines::FixedUnshippedColumn, true);
        m_lines->setCaption(lines::FixedUnshippedColumn, QString());
    }
    if (lines::fixedMayShowCost(host) && CostColumnShown == 1) {
        show(lines::FixedCostColumn, 58);
        m_lines->setCaption(lines::FixedCostColumn, QString::fromUtf8("成本单价"));
    }
    if (option == 6031) {
        grid.setColumnHidden(lines::FixedUnshippedColumn, true);
        grid.setColumnHidden(lines::FixedCostColumn, true);
        hideFixedEditors();
        ResetCellEditors(0);
    } else if (option == 5371) {
        Shape_bottom->setFixedWidth(FixedBottomLineWidth);
    }
}

void TFramEditSelPro::FitColumnWidths(int mode) {
    if (!fixedLayout() || (mode != 0 && mode != 1)) return;
    QTableView& grid = *SG_Main;
    if (mode == 0) {
        grid.setColumnWidth(lines::FixedPriceColumn, 52);
        grid.setColumnWidth(lines::FixedTotalColumn, 78);
        grid.setColumnHidden(lines::FixedDiscountPriceColumn, true);
        grid.setColumnHidden(lines::FixedDiscountTotalColumn, true);
        grid.setColumnWidth(lines::FixedNameColumn,
                            fixedNameWidth(8, lines::FixedSizeColumn, lines::FixedPriceColumn) -
                                grid.columnWidth(lines::FixedTotalColumn));
    } else {
        for (const auto& [column, width] : {std::pair{lines::FixedDiscountPriceColumn, 46},
                                            std::pair{lines::FixedDiscountTotalColumn, 68}}) {
            grid.setColumnHidden(column, false);
            grid.setColumnWidth(column, width);
        }
        grid.setColumnWidth(lines::FixedNameColumn,
                            fixedNameWidth(8, lines::FixedSizeColumn, lines::FixedDiscountTotalColumn));
    }
    showMoneyTotals(true);
}

void TFramEditSelPro::ResetCellEditors(int mode) {
    if (!fixedLayout() || mode != 0) return;
    CbB_Input->setEditText(QString());
    Edt_Input->blockSignals(true);
    Edt_Input->clear();
    Edt_Input->blockSignals(false);
    SpEdt_Number->clear();
}

void TFramEditSelPro::ClearLineCells() {
    if (!fixedLayout()) return;
    QList<lines::LineRow> rows(m_lines->rowCount());
    m_lines->setRows(std::move(rows));
}

void TFramEditSelPro::ZeroStateColumn(int column) {
    if (!fixedLayout() || column != lines::FixedBookedColumn) return;
    m_lines->ZeroColumn(lines::FixedBookedColumn);
}

// ---- Opening and loading ----

bool TFramEditSelPro::LoadDocument(qint64 id, int keyCode, const QString& table) {
    if (!fixedLayout()) return true;
    if (table.trimmed().isEmpty()) {
        ui::Dialogs::show(this, client::msg::NoQueryTable);
        return false;
    }
    m_linesLoadFailed = false;
    if (!m_lines->layout().fixed) m_lines->useFixedColumns(keyCode);
    DocumentId = id;
    ModuleCode = keyCode;
    m_lines->setHostCode(keyCode);
    LinesTable = table;
    LastLineRow = lines::FixedFirstLineRow - 1;
    CurrentRow = -1;
    for (QLineEdit* box : {Edt_fTotalNumber, Edt_fTotalMoney, Edt_fRealTotalMoney})
        box->setText(QStringLiteral("0"));
    if (id < 1) {
        if (CBB_MoneyType->currentText().trimmed().isEmpty())
            CBB_MoneyType->setEditText(QString::fromUtf8("人民币"));
        return true;
    }
    m_linesLoadFailed = !LoadLinesFromTable(id, keyCode, 0, table);
    RecalcTotals(-1);
    return !m_linesLoadFailed;
}

bool TFramEditSelPro::LoadLinesFromTable(qint64 sourceId, int sourceKeyCode, int mode,
                                         const QString& sourceTable) {
    if (!fixedLayout() || mode < 0 || mode > 2) return true;
    // The store counts rows from 1 below the header: the row after the last line.
    const int start = LastLineRow - lines::FixedFirstLineRow + 2;
    const lines::LineOutcome loaded = LoadLinesByColumns(m_dm.dmNormal().pool(), *m_lines, sourceId,
                                                         sourceKeyCode, sourceTable, start, mode);
    if (!loaded.ok()) {
        if (loaded.message == &client::msg::LoadFailed)
            ui::Dialogs::show(this, client::msg::FixedLoadFailed);
        else
            QueryFailure::showText(*loaded.message, loaded.args, this);
        return false;
    }
    LastLineRow = lines::FixedFirstLineRow - 1 + m_lines->rowCount();
    if (mode != 0) RecalcTotals(-1);
    return true;
}

// ---- Totals ----

void TFramEditSelPro::RecalcTotals(int row) {
    if (!fixedLayout() || !Pnl_BotEdit->isEnabled()) return;
    const int r = row - lines::FixedFirstLineRow;
    if (row >= lines::FixedFirstLineRow && r < m_lines->rowCount())
        m_lines->RecalcLineTotals(0, r);
    else
        m_lines->RecalcLineTotals(1);
}

bool TFramEditSelPro::drawsQuantityRed(int row) const {
    const int r = row - lines::FixedFirstLineRow;
    if (ModuleCode != 6072 || r < 0 || r >= m_lines->rowCount()) return false;
    const double over = m_lines->number(r, lines::FixedQuantityColumn) - m_lines->row(r).booked -
                        m_lines->number(r, lines::FixedUnshippedColumn);
    return numbers::roundTo(over, numbers::QuantityDecimals) > 0;
}

// ---- The editor ----

void TFramEditSelPro::fixedSelectCell(int column, int row) {
    if (row < lines::FixedFirstLineRow - 1) return;
    CurrentRow = row;
    hideFixedEditors();
    // The row above must hold a line number (the header counts): the cell must be a line's.
    const int r = row - lines::FixedFirstLineRow;
    if (r < 0 || r >= m_lines->rowCount() || column < lines::FixedRowNoColumn) return;
    if (column != lines::FixedQuantityColumn && column != lines::FixedPriceColumn &&
        column != lines::FixedDiscountPriceColumn) {
        SG_Main->setFocus();
        return;
    }
    const QModelIndex at = m_lines->index(r, column);
    m_inputCell = at;
    const QRect cell = SG_Main->visualRect(at);
    Edt_Input->setGeometry(cell.x(), cell.y(), SG_Main->columnWidth(column), cell.height());
    // The exact value, not its display format: what is typed over it is stored.
    const QString text = m_lines->data(at, Qt::EditRole).toString();
    Edt_Input->blockSignals(true);
    Edt_Input->setText(text);
    Edt_Input->blockSignals(false);
    OldCellText = text;
    m_cellOpenedWith = text;
    m_cellBefore = m_lines->rows();
    Edt_Input->show();
    Edt_Input->setFocus();
    Edt_Input->selectAll();
}

bool TFramEditSelPro::Edt_InputKeyPress(const QString& typed) const {
    const int column = m_inputCell.column();
    // The quantity takes every key; the check of the save finds what is no number.
    if (column < lines::FixedPriceColumn || column > lines::FixedDiscountTotalColumn || typed.isEmpty())
        return true;
    const QChar c = typed.front();
    if (c == u'\b' || (c >= u'0' && c <= u'9') || c == u'-') return true;
    if (c == u'.') return !Edt_Input->text().contains(u'.');
    return c.unicode() < 0x20 || c.unicode() == 0x7f;
}

void TFramEditSelPro::Edt_InputChange() {
    if (!fixedLayout() || Edt_Input->isHidden()) return;
    const QModelIndex at = m_inputCell;
    const QString text = Edt_Input->text().trimmed();
    if (!at.isValid() || text.isEmpty()) return;
    if (at.column() == lines::FixedPriceColumn)
        m_lines->setTypedPrice(at.row(), text);
    else
        m_lines->setValue(at.row(), at.column(), text);
    if (at.column() == lines::FixedPriceColumn &&
        (ModuleCode == 6071 || ModuleCode == 7015 || m_dm.ShowDiscounts == 0))
        m_lines->setValue(at.row(), lines::FixedDiscountPriceColumn,
                          m_lines->value(at.row(), lines::FixedPriceColumn));
    RecalcTotals(CurrentRow);
    // The host's header follows the lines as it does in the column layout: a receivable open for
    // typing would otherwise keep the figure it had before the quantity was typed, and store it.
    if (bindings.SpEdt_SZInChange) bindings.SpEdt_SZInChange();
}

void TFramEditSelPro::Edt_InputExit() {
    const QModelIndex at = m_inputCell;
    const QString text = Edt_Input->text().trimmed();
    if (!at.isValid() || text.isEmpty() || at.row() >= m_lines->rowCount()) return;
    m_lines->setValue(at.row(), at.column(), text);
    if (m_lines->data(at, Qt::EditRole).toString() != OldCellText) RecalcTotals(CurrentRow);
}

void TFramEditSelPro::Edt_InputKeyDown(int key) {
    if (!fixedMoveKey(key)) return;
    SG_Main->setFocus();
    const QModelIndex at = SG_Main->currentIndex();
    if (!at.isValid()) return;
    const int column = at.column(), row = at.row() + lines::FixedFirstLineRow, lastRow = LastLineRow;
    switch (key) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_Right:
            // The discount price hidden, the unit price is the row's last cell to type in.
            if (column == lines::FixedQuantityColumn ||
                (column == lines::FixedPriceColumn &&
                 !SG_Main->isColumnHidden(lines::FixedDiscountPriceColumn)))
                selectAnew(column + 1, row);
            else if (column == lines::FixedPriceColumn || column == lines::FixedDiscountPriceColumn)
                selectAnew(lines::FixedQuantityColumn, row < lastRow ? row + 1 : lines::FixedFirstLineRow);
            return;
        case Qt::Key_Left:
            if (column >= lines::FixedPriceColumn) selectAnew(column - 1, row);
            return;
        case Qt::Key_Up:
            if (row >= lines::FixedFirstLineRow + 1) selectAnew(column, row - 1);
            return;
        case Qt::Key_Down:
            if (row < lastRow) selectAnew(column, row + 1);
            return;
        default:
            return;
    }
}

// ---- Picking and deleting ----

void TFramEditSelPro::fixedAddPro() {
    const int last =
        m_dm.EditLinesInProductPicker(BuyerId, BuyerKind, ModuleCode, 0, 0, QStringLiteral("qdhproductinfo"),
                                      LinesTable, *m_lines, QString(), this, CostColumnShown);
    if (last < 0) return;
    LastLineRow = last;
    RecalcTotals(-1);
    hideFixedEditors();
}

void TFramEditSelPro::fixedDelete() {
    namespace msg = client::msg;
    const int r = CurrentRow - lines::FixedFirstLineRow;
    if (CurrentRow < lines::FixedFirstLineRow || r >= m_lines->rowCount()) {
        ui::Dialogs::show(this, msg::SelectRowToDelete);
        return;
    }
    if (!ui::Dialogs::ask(this, msg::FixedConfirmDelete)) return;
    const qint64 id = std::max<qint64>(m_lines->row(r).id, 0);
    if (id > 0) {
        // A sale-bill line of which some was shipped, or a voucher line whose quantity is in the
        // stock, stays: its own delete would leave what it booked.
        if (const ui::MessageText* refusal = m_lines->removalRefusal(r)) {
            ui::Dialogs::show(this, *refusal);
            return;
        }
        // The table comes from the host's code, never from text a host handed in.
        const lines::LineTable* table = lines::lineTableOf(ModuleCode);
        if (!table) {
            ui::Dialogs::show(this, msg::FixedDeleteFailed);
            return;
        }
        ClientBatch batch(m_dm.dmNormal().pool());
        if (m_declaration.deleteGuard) m_declaration.deleteGuard(batch);
        if (!execLineDelete(batch, *table, r, msg::FixedDeleteFailed)) return;
    }
    hideFixedEditors();
    m_removing = true;
    m_lines->removeRows(r, 1);
    m_removing = false;
    // The line numbers stay 1, 2, 3 ...: the lines below move up under them.
    for (int i = r; i < m_lines->rowCount(); ++i) m_lines->setValue(i, lines::FixedRowNoColumn, i + 1);
    --LastLineRow;
    RecalcTotals(-1);
    SG_Main->setFocus();
}

// ---- Saving ----

bool TFramEditSelPro::SaveLines(qint64 documentId, int hostCode, int lineCode, const QString& table,
                                const QString& number, const QString& categoryCode,
                                const QString& categoryName, const QDate& date, const QString& counterpart,
                                const QString& person) {
    forgetSave();
    if (!fixedLayout()) return true;
    if (m_linesLoadFailed) {
        ui::Dialogs::show(this, client::msg::FixedLinesNotLoaded);
        return false;
    }
    if (m_lines->rowCount() == 0) return true;
    // Only the host's own line table is written.
    const lines::LineTable* own = lines::lineTableOf(hostCode);
    if (!own || own->lineCode != lineCode || lines::lineTableNamed(table) != own) {
        ui::Dialogs::show(this, client::msg::FixedSaveFailed);
        return false;
    }
    if (!planWith(lines::SaveContext{.hostCode = hostCode,
                                     .number = number,
                                     .categoryCode = categoryCode,
                                     .categoryName = categoryName,
                                     .date = date,
                                     .counterpart = counterpart,
                                     .person = person},
                  {}, this))
        return false;
    m_saveDocument = documentId;
    return true;
}

bool TFramEditSelPro::SyncUnshippedQuantities(int, int mode) {
    if (!fixedLayout()) return true;
    if (mode == 0) {
        if (!m_save) return true;
        const lines::LineOutcome o = m_save->UpdateSalesBillUnshipped(0, 0);
        if (o.ok()) return true;
        m_save.reset();
        QueryFailure::showText(*o.message, o.args, this);
        return false;
    }
    if (mode != 1) return true;
    QList<qint64> sources;
    for (const lines::LineRow& row : m_lines->rows())
        if (row.sourceId > 0 && !sources.contains(row.sourceId)) sources << row.sourceId;
    if (sources.isEmpty()) return true;
    QHash<qint64, double> unshipped;
    try {
        TClientQuery q(m_dm.dmNormal().pool());
        // One read per line is what the walk did; a document has few sale-bill lines.
        q.SQL = QStringLiteral("SELECT funProCout FROM tlsaleprolit WHERE iID=:aiID");
        for (qint64 id : sources) {
            q.param(u"aiID") = id;
            q.Open();
            if (!q.Eof()) unshipped.insert(id, q.field(u"funProCout").asFloat());
            q.Close();
        }
    } catch (const WireError& e) {
        QueryFailure::show(e, &client::msg::FixedReadFailed, this);
    }
    for (int r = 0; r < m_lines->rowCount(); ++r)
        if (const auto found = unshipped.constFind(m_lines->row(r).sourceId); found != unshipped.constEnd())
            m_lines->setValue(r, lines::FixedUnshippedColumn, *found);
    return true;
}

bool TFramEditSelPro::UpdateStockByProductNo(int mode) {
    if (!fixedLayout() || (mode != 0 && mode != 1) || !m_save) return true;
    const lines::LineOutcome o = m_save->UpdateStockByWarehouse(mode);
    if (o.ok()) return true;
    m_save.reset();
    QueryFailure::showText(*o.message, o.args, this);
    return false;
}

void TFramEditSelPro::addLineStatements(ClientBatch& batch) const {
    if (m_save) m_save->addStatements(batch, m_saveDocument);
}

void TFramEditSelPro::addLineStatements(ClientBatch& batch, qint64 documentId, const QString& number) const {
    if (!m_save) return;
    m_save->setNumber(number);
    m_save->addStatements(batch, documentId);
}

void TFramEditSelPro::linesCommitted() {
    saveCommitted();
}
