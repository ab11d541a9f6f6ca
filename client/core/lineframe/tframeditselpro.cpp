#include "lineframe/tframeditselpro.h"

#include <algorithm>

#include <QAction>
#include <QComboBox>
#include <QFocusEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "dm/savedtag.h"
#include "dm/tdm.h"
#include "dm/tdmnormal.h"
#include "draw/flatpainting.h"
#include "lineframe/linecelleditors.h"
#include "lineframe/lineframemessages.h"
#include "lines/fixedcolumns.h"
#include "lines/linemessages.h"
#include "lines/linepick.h"
#include "lines/linestore.h"
#include "lines/linetables.h"
#include "lines/stocklistpicking.h"
#include "query/clientbatch.h"
#include "query/queryfailure.h"
#include "query/tclientquery.h"
#include "record/recordmessages.h"
#include "registry/moduledispatcher.h"
#include "registry/toolnames.h"
#include "registry/windowregistry.h"
#include "wholecolumns.h"
#include "wireerror.h"

namespace {

constexpr int LineGridRowHeight = 22;
constexpr int MinimumShownLines = 5;
constexpr int LineNumberColumnWidth = 23;
constexpr quint32 CellEditorColour = 12582911;
constexpr int ProductsModuleCode = 7003;

// Cells are drawn on one line, centred both ways.
class CentredLineCellDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override {
        QStyledItemDelegate::initStyleOption(option, index);
        option->displayAlignment = Qt::AlignCenter;
        option->features &= ~QStyleOptionViewItem::WrapText;
    }
};

// Whether a typed character may go into a number box that holds `text`. Keys without a printable
// character (arrows, Enter, the clipboard's shortcuts) are not the filter's business.
bool numberKeyPasses(const QString& typed, const QString& text) {
    if (typed.isEmpty()) return true;
    const QChar c = typed.front();
    if (c.unicode() < 0x20 || c.unicode() == 0x7f) return true;
    if (c >= u'0' && c <= u'9') return true;
    if (c == u'-') return true;
    if (c == u'.') return !text.contains(u'.');
    return false;
}

bool isCellMoveKey(int key) {
    return key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Left || key == Qt::Key_Right ||
           key == Qt::Key_Up || key == Qt::Key_Down;
}

QLineEdit* makeTotalBox(QWidget* parent, const char* name, bool readOnly) {
    auto* box = new QLineEdit(QStringLiteral("0"), parent);
    box->setObjectName(QLatin1StringView(name));
    box->setReadOnly(readOnly);
    box->setFixedWidth(90);
    return box;
}

QLabel* makeTotalLabel(QWidget* parent, const char* name, const char* text) {
    auto* label = new QLabel(QString::fromUtf8(text), parent);
    label->setObjectName(QLatin1StringView(name));
    return label;
}

}  // namespace

TFramEditSelPro::TFramEditSelPro(TDM& dm, QWidget* parent)
    : QWidget(parent), m_dm(dm), m_lines(new lines::LineGridModel(dm, this)) {
    setObjectName(QStringLiteral("FramEditSelPro1"));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);

    Pnl_ProLit = new QFrame(this);
    Pnl_ProLit->setObjectName(QStringLiteral("Pnl_ProLit"));
    auto* gridBox = new QVBoxLayout(Pnl_ProLit);
    gridBox->setContentsMargins(0, 0, 0, 0);
    SG_Main = new QTableView(Pnl_ProLit);
    SG_Main->setObjectName(QStringLiteral("SG_Main"));
    SG_Main->setModel(m_lines);
    SG_Main->setItemDelegate(new CentredLineCellDelegate(SG_Main));
    SG_Main->setEditTriggers(QAbstractItemView::NoEditTriggers);
    SG_Main->setSelectionMode(QAbstractItemView::SingleSelection);
    SG_Main->setSelectionBehavior(QAbstractItemView::SelectItems);
    setUpLineGridLook(*SG_Main, LineGridRowHeight);
    // However a host divides its height, the grid keeps room for its header and a few lines.
    SG_Main->setMinimumHeight((MinimumShownLines + 1) * LineGridRowHeight + 2 * SG_Main->frameWidth());
    gridBox->addWidget(SG_Main);
    outer->addWidget(Pnl_ProLit, 1);

    // The editors ride on the grid's viewport, so a scrolled grid carries them with its cells.
    QPalette editorPalette = palette();
    editorPalette.setColor(QPalette::Base, FlatPainting::storedColour(CellEditorColour));
    SpEdt_SZIn = new QLineEdit(QStringLiteral("0"), SG_Main->viewport());
    SpEdt_SZIn->setObjectName(QStringLiteral("SpEdt_SZIn"));
    Edit_SZINPUt = new QLineEdit(SG_Main->viewport());
    Edit_SZINPUt->setObjectName(QStringLiteral("Edit_SZINPUt"));
    for (QLineEdit* editor : {SpEdt_SZIn, Edit_SZINPUt}) {
        editor->setPalette(editorPalette);
        editor->setFrame(false);
        editor->hide();
        editor->installEventFilter(this);
    }

    Pnl_BotEdit = new QFrame(this);
    Pnl_BotEdit->setObjectName(QStringLiteral("Pnl_BotEdit"));
    Pnl_BotEdit->setProperty("Tag", 0);
    auto* bar = new QHBoxLayout(Pnl_BotEdit);
    bar->setContentsMargins(4, 2, 4, 2);
    SBtn_AddPro = new QPushButton(QString::fromUtf8("选产品"), Pnl_BotEdit);
    SBtn_AddPro->setObjectName(QStringLiteral("SBtn_AddPro"));
    SBtn_AddPro->setToolTip(QString::fromUtf8("编辑修改明细"));
    SBtn_Del = new QPushButton(QString::fromUtf8("删除"), Pnl_BotEdit);
    SBtn_Del->setObjectName(QStringLiteral("SBtn_Del"));
    CBB_MoneyType = new QComboBox(Pnl_BotEdit);
    CBB_MoneyType->setObjectName(QStringLiteral("CBB_MoneyType"));
    CBB_MoneyType->setEditable(true);
    CBB_MoneyType->setEditText(QString::fromUtf8("人民币"));
    Label1 = makeTotalLabel(Pnl_BotEdit, "Label1", "总数：");
    Edt_fTotalNumber = makeTotalBox(Pnl_BotEdit, "Edt_fTotalNumber", true);
    Lbl_Total = makeTotalLabel(Pnl_BotEdit, "Lbl_Total", "总额：");
    Edt_fTotalMoney = makeTotalBox(Pnl_BotEdit, "Edt_fTotalMoney", false);
    Lbl_DisTotal = makeTotalLabel(Pnl_BotEdit, "Lbl_DisTotal", "折后总额：");
    Edt_fRealTotalMoney = makeTotalBox(Pnl_BotEdit, "Edt_fRealTotalMoney", true);
    for (QWidget* w : std::initializer_list<QWidget*>{SBtn_AddPro, SBtn_Del, CBB_MoneyType})
        bar->addWidget(w);
    bar->addStretch(1);
    for (QWidget* w : std::initializer_list<QWidget*>{Label1, Edt_fTotalNumber, Lbl_Total, Edt_fTotalMoney,
                                                      Lbl_DisTotal, Edt_fRealTotalMoney})
        bar->addWidget(w);
    for (QLineEdit* box : {Edt_fTotalNumber, Edt_fTotalMoney, Edt_fRealTotalMoney})
        box->installEventFilter(this);
    outer->addWidget(Pnl_BotEdit);

    Pnl_TitleSet = new QFrame(this);
    Pnl_TitleSet->setObjectName(QStringLiteral("Pnl_TitleSet"));
    auto* titleBox = new QVBoxLayout(Pnl_TitleSet);
    LV_ListTitleSet = new QTreeWidget(Pnl_TitleSet);
    LV_ListTitleSet->setObjectName(QStringLiteral("LV_ListTitleSet"));
    LV_ListTitleSet->setRootIsDecorated(false);
    LV_ListTitleSet->setHeaderLabels({QString::fromUtf8("显示"), QString::fromUtf8("序号"),
                                      QString::fromUtf8("标题名称"), QString(), QString(), QString(),
                                      QString()});
    auto* refresh = new QAction(QString::fromUtf8("刷新显示"), LV_ListTitleSet);
    LV_ListTitleSet->addAction(refresh);
    LV_ListTitleSet->setContextMenuPolicy(Qt::ActionsContextMenu);
    connect(refresh, &QAction::triggered, this, &TFramEditSelPro::applyTitleList);
    titleBox->addWidget(LV_ListTitleSet);
    Pnl_TitleSet->hide();
    outer->addWidget(Pnl_TitleSet);

    bindings.SBtn_AddProClick = [this] { SBtn_AddProClick(); };
    bindings.SBtn_DelClick = [this] { SBtn_DelClick(); };
    bindings.SG_MainSelectCell = [this](int column, int row, bool& canSelect) {
        SG_MainSelectCell(column, row, canSelect);
    };
    bindings.SpEdt_SZInChange = [this] { SpEdt_SZInChange(); };
    bindings.Edit_SZINPUtChange = [this] { Edit_SZINPUtChange(); };

    connect(SBtn_AddPro, &QPushButton::clicked, this, [this] {
        if (bindings.SBtn_AddProClick) bindings.SBtn_AddProClick();
    });
    connect(SBtn_Del, &QPushButton::clicked, this, [this] {
        if (bindings.SBtn_DelClick) bindings.SBtn_DelClick();
    });
    connect(SpEdt_SZIn, &QLineEdit::textChanged, this, [this] {
        if (bindings.SpEdt_SZInChange) bindings.SpEdt_SZInChange();
    });
    connect(Edit_SZINPUt, &QLineEdit::textChanged, this, [this] {
        if (bindings.Edit_SZINPUtChange) bindings.Edit_SZINPUtChange();
    });
    connect(SG_Main->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& current, const QModelIndex& previous) {
                if (!m_removing && current.isValid())
                    currentCellChanged(current.column(), current.row() + firstLineRow(), previous.column());
            });
    connect(SG_Main, &QTableView::clicked, this, [this] { SG_MainClick(); });
    connect(SG_Main, &QTableView::doubleClicked, this, [this] { SG_MainDblClick(); });
    connect(Edt_fTotalMoney, &QLineEdit::textEdited, m_lines, &lines::LineGridModel::setTypedTotal);
    connect(CBB_MoneyType, &QComboBox::currentTextChanged, m_lines, &lines::LineGridModel::setCurrency);
    connect(m_lines, &lines::LineGridModel::totalsChanged, this, &TFramEditSelPro::showTotals);
    // The editors stand over cells that a reload or a removal may take away.
    connect(m_lines, &QAbstractItemModel::modelReset, this, &TFramEditSelPro::hideEditors);
    // A price of thousands or a long quantity is never cut: the figure columns widen to their values.
    connect(m_lines, &QAbstractItemModel::modelReset, this, &TFramEditSelPro::fitNumberColumns);
    connect(m_lines, &QAbstractItemModel::rowsInserted, this, &TFramEditSelPro::fitNumberColumns);
    connect(m_lines, &QAbstractItemModel::dataChanged, this, &TFramEditSelPro::fitNumberColumns);
    makeFixedEditors();
}

void TFramEditSelPro::setUpLineGridLook(QTableView& grid, int rowHeight) {
    grid.verticalHeader()->hide();
    grid.verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    grid.verticalHeader()->setDefaultSectionSize(rowHeight);
    grid.horizontalHeader()->setFixedHeight(rowHeight);
    grid.horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
    grid.horizontalHeader()->setHighlightSections(false);
    grid.horizontalHeader()->setMinimumSectionSize(1);
    QFont font = grid.font();
    font.setPointSize(9);
    grid.setFont(font);
    font.setBold(true);
    grid.horizontalHeader()->setFont(font);
}

TFramEditSelPro::~TFramEditSelPro() = default;

// ---- Set-up ----

void TFramEditSelPro::SetupLinesGrid(const QString& table, int, int mode) {
    if (mode == 0) {
        Pnl_BotEdit->setProperty("Tag", 0);
        if (!m_dm.ProductLineSettings.discountPriceShown) {
            Lbl_DisTotal->setText(QString::fromUtf8(ModuleCode == 6071 ? "应付总额：" : "应收总额："));
            Lbl_DisTotal->hide();
            Edt_fRealTotalMoney->hide();
        }
        LinesTable = table;
        QString chosen;
        m_dm.dmNormal().FillBaseInfoCombo(*CBB_MoneyType, ProductsModuleCode, 7011, 0, false, chosen);
        CBB_MoneyType->setEditText(QString::fromUtf8("人民币"));
        LoadColumnSettings();
        ApplyColumnLayout();
        showTotals();
        return;
    }
    ApplyColumnLayout();
    showTotals();
    for (QLineEdit* box : {Edt_fTotalNumber, Edt_fTotalMoney, Edt_fRealTotalMoney})
        box->setText(QStringLiteral("0"));
}

void TFramEditSelPro::LoadColumnSettings() {
    m_lines->setHost(ModuleCode);
    refreshTitleList();
}

void TFramEditSelPro::refreshTitleList() {
    LV_ListTitleSet->clear();
    for (const lines::LineColumn& c : m_lines->columns()) {
        auto* item = new QTreeWidgetItem(LV_ListTitleSet);
        item->setCheckState(0, c.shown ? Qt::Checked : Qt::Unchecked);
        item->setText(1, QStringLiteral("-1"));
        item->setText(2, c.caption);
        item->setText(4, QString::number(c.width));
        item->setText(5, c.field);
        item->setText(6, QString::number(int(c.input)));
    }
}

void TFramEditSelPro::applyTitleList() {
    QList<lines::LineColumn> columns = m_lines->columns();
    for (int i = 0; i < columns.size() && i < LV_ListTitleSet->topLevelItemCount(); ++i)
        columns[i].shown = LV_ListTitleSet->topLevelItem(i)->checkState(0) == Qt::Checked;
    m_lines->setColumns(columns);
    ApplyColumnLayout();
}

void TFramEditSelPro::ApplyColumnLayout() {
    QList<lines::LineColumn> columns = m_lines->columns();
    if (columns.isEmpty()) return;
    if (std::none_of(columns.cbegin(), columns.cend(), [](const lines::LineColumn& c) { return c.shown; })) {
        for (lines::LineColumn& c : columns) c.shown = true;
        m_lines->setColumns(columns);
        refreshTitleList();
        return;
    }
    hideEditors();
    m_lines->ApplyColumnLayout();
    int sum = 0;
    for (int i = 0; i < columns.size(); ++i) {
        const lines::LineColumn& c = columns.at(i);
        SG_Main->setColumnHidden(i, !c.shown);
        if (!c.shown) continue;
        const int width = i == lines::RowNoColumn ? LineNumberColumnWidth : c.width;
        SG_Main->setColumnWidth(i, width);
        sum += width;
    }
    const int name = m_lines->column(u"SNAME");
    if (name >= 0 && sum < Pnl_ProLit->width())
        SG_Main->setColumnWidth(name, SG_Main->columnWidth(name) + Pnl_ProLit->width() - sum - 10);
    CurrentRow = 0;
    fitNumberColumns();
}

void TFramEditSelPro::fitNumberColumns() {
    ui::widenToContents(*SG_Main, [this](int column) { return m_lines->showsFigure(column); });
}

QString TFramEditSelPro::GetSummaryValue(int kind) const {
    return m_lines->GetSummaryValue(kind);
}

void TFramEditSelPro::showTotals() {
    CostTotal = m_lines->totals().cost;
    // The fixed layout counts costs only where a host may show them.
    if (fixedLayout() && !lines::fixedMayShowCost(ModuleCode)) CostTotal = 0;
    Edt_fTotalNumber->setText(m_lines->GetSummaryValue(4));
    // A total being typed stays as typed, caret and all.
    if (!m_lines->hasTypedTotal()) Edt_fTotalMoney->setText(m_lines->GetSummaryValue(2));
    Edt_fRealTotalMoney->setText(m_lines->GetSummaryValue(3));
    if (m_lines->totalsHidden())
        for (QWidget* w :
             std::initializer_list<QWidget*>{Edt_fRealTotalMoney, Lbl_DisTotal, Lbl_Total, Edt_fTotalMoney})
            w->hide();
}

// ---- Selecting and editing cells ----

void TFramEditSelPro::currentCellChanged(int column, int row, int leftColumn) {
    m_leftColumn = leftColumn;
    bool canSelect = true;
    if (bindings.SG_MainSelectCell) bindings.SG_MainSelectCell(column, row, canSelect);
}

void TFramEditSelPro::hideEditors() {
    LineCellEditors::hideOver(*SG_Main, {SpEdt_SZIn, Edit_SZINPUt});
}

void TFramEditSelPro::SG_MainSelectCell(int column, int row, bool&) {
    if (!Pnl_BotEdit->isEnabled()) {
        if (ModuleCode == 6102 && Pnl_BotEdit->property("Tag").toInt() == 101 && m_leftColumn > 10)
            ui::Dialogs::show(this, client::msg::OwnViewLocked);
        return;
    }
    if (fixedLayout()) {
        fixedSelectCell(column, row);
        return;
    }
    CurrentRow = row;
    hideEditors();
    SpEdt_SZIn->setText(QStringLiteral("0"));
    Edit_SZINPUt->clear();
    const int r = row - 1;
    if (r < 0 || r >= m_lines->rowCount() || column < 0 || column >= m_lines->columns().size()) return;
    if (m_lines->row(r).rowNo == 0) return;
    switch (m_lines->columns().at(column).input) {
        case lines::InputKind::Number:
            placeEditor(*SpEdt_SZIn, column, r);
            break;
        case lines::InputKind::Text:
            placeEditor(*Edit_SZINPUt, column, r);
            break;
        default:
            SG_Main->setFocus();
            break;
    }
}

void TFramEditSelPro::placeEditor(QLineEdit& editor, int column, int modelRow) {
    const QRect cell = SG_Main->visualRect(m_lines->index(modelRow, column));
    editor.setGeometry(cell.x() + 1, cell.y() + 1, SG_Main->columnWidth(column), cell.height() - 1);
    // The exact value, not the user's display format of it: what is typed over it is stored.
    m_editorCell = m_lines->index(modelRow, column);
    editor.setText(m_lines->data(m_editorCell, Qt::EditRole).toString());
    m_cellOpenedWith = editor.text();
    m_cellBefore = m_lines->rows();
    editor.show();
    editor.setFocus();
    editor.selectAll();
}

void TFramEditSelPro::cancelCellEdit(QLineEdit& editor) {
    if (editor.text() != m_cellOpenedWith) {
        {
            const QSignalBlocker quiet(&editor);
            editor.setText(m_cellOpenedWith);
            m_lines->updateRows(m_cellBefore);
        }
        // The host hears of the cell as it is again, as it heard of each keystroke: the figures it
        // keeps from the lines (a bill's totals) follow them back.
        const auto& told = &editor == SpEdt_SZIn ? bindings.SpEdt_SZInChange : bindings.Edit_SZINPUtChange;
        if (told) told();
    }
    // The grid first: an editor hidden with the focus hands it on as a Tab would, to the next cell.
    SG_Main->setFocus();
    editor.hide();
}

void TFramEditSelPro::SpEdt_SZInChange() {
    if (SpEdt_SZIn->isHidden()) return;
    const QString text = SpEdt_SZIn->text();
    if (text.trimmed().isEmpty()) return;
    m_lines->setData(m_editorCell, text);
}

void TFramEditSelPro::Edit_SZINPUtChange() {
    if (Edit_SZINPUt->isHidden()) return;
    m_lines->setData(m_editorCell, Edit_SZINPUt->text());
}

bool TFramEditSelPro::SpEdt_SZInKeyPress(const QString& typed) const {
    return numberKeyPasses(typed, SpEdt_SZIn->text());
}

bool TFramEditSelPro::Edt_fTotalMoneyKeyPress(const QString& typed) const {
    return numberKeyPasses(typed, Edt_fTotalMoney->text());
}

bool TFramEditSelPro::Edt_fRealTotalMoneyKeyPress(const QString& typed) const {
    return numberKeyPasses(typed, Edt_fRealTotalMoney->text());
}

void TFramEditSelPro::Edt_fRealTotalMoneyExit() {
    if (Edt_fRealTotalMoney->text().isEmpty()) Edt_fRealTotalMoney->setText(QStringLiteral("0.00"));
}

int TFramEditSelPro::shownColumn(int column, int step) const {
    for (int c = column + step; c >= 0 && c < m_lines->columnCount(); c += step)
        if (!SG_Main->isColumnHidden(c)) return c;
    return -1;
}

void TFramEditSelPro::selectAnew(int column, int row) {
    const QModelIndex target = m_lines->index(row - firstLineRow(), column);
    if (!target.isValid()) return;
    if (SG_Main->currentIndex() == target)
        currentCellChanged(column, row, column);
    else
        SG_Main->setCurrentIndex(target);
}

void TFramEditSelPro::editorKey(int key, bool numberEditor) {
    if (!isCellMoveKey(key)) return;
    SG_Main->setFocus();
    const QModelIndex at = SG_Main->currentIndex();
    if (!at.isValid()) return;
    const int column = at.column(), row = at.row() + 1, lastRow = m_lines->rowCount();
    switch (key) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_Right:
            if (row >= lastRow) return;
            if (numberEditor) {
                // A hidden column takes no typing: the move goes on to the next one shown.
                if (const int next = shownColumn(column, 1); next >= 0) selectAnew(next, row);
            } else {
                selectAnew(column, row + 1);
            }
            return;
        case Qt::Key_Left:
            if (column < lines::ProductNoColumn) return;
            if (const int previous = shownColumn(column, -1); previous >= 0) selectAnew(previous, row);
            return;
        case Qt::Key_Up:
            selectAnew(column, std::max(1, row - 1));
            return;
        case Qt::Key_Down:
            selectAnew(column, std::min(lastRow, row + 1));
            return;
        default:
            return;
    }
}

void TFramEditSelPro::SpEdt_SZInKeyDown(int key) {
    editorKey(key, true);
}

void TFramEditSelPro::Edit_SZINPUtKeyDown(int key) {
    editorKey(key, false);
}

bool TFramEditSelPro::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusOut && watched == Edt_fRealTotalMoney) Edt_fRealTotalMoneyExit();
    if (event->type() == QEvent::FocusOut && watched == Edt_Input) Edt_InputExit();
    // Esc belongs to an open cell editor (a dialog around the grid would take it as its own close).
    if ((watched == Edt_Input || watched == SpEdt_SZIn || watched == Edit_SZINPUt) &&
        (event->type() == QEvent::ShortcutOverride || event->type() == QEvent::KeyPress) &&
        static_cast<QKeyEvent*>(event)->matches(QKeySequence::Cancel)) {
        if (event->type() == QEvent::KeyPress) cancelCellEdit(*static_cast<QLineEdit*>(watched));
        event->accept();
        return true;
    }
    if (event->type() != QEvent::KeyPress) return QWidget::eventFilter(watched, event);
    const auto* key = static_cast<QKeyEvent*>(event);
    if (watched == Edt_Input) {
        if (isCellMoveKey(key->key())) {
            Edt_InputKeyDown(key->key());
            return true;
        }
        return !Edt_InputKeyPress(key->text());
    }
    if (watched == SpEdt_SZIn) {
        if (isCellMoveKey(key->key())) {
            SpEdt_SZInKeyDown(key->key());
            return true;
        }
        return !SpEdt_SZInKeyPress(key->text());
    }
    if (watched == Edit_SZINPUt) {
        if (!isCellMoveKey(key->key())) return false;
        Edit_SZINPUtKeyDown(key->key());
        return true;
    }
    // The quantity total is read-only, but its filter checks the money total's text, as it always
    // has.
    if (watched == Edt_fTotalMoney || watched == Edt_fTotalNumber)
        return !Edt_fTotalMoneyKeyPress(key->text());
    if (watched == Edt_fRealTotalMoney) return !Edt_fRealTotalMoneyKeyPress(key->text());
    return QWidget::eventFilter(watched, event);
}

// ---- Clicks: quick search, product picker ----

void TFramEditSelPro::SG_MainClick() {
    if (fixedLayout()) return;
    const int column = SG_Main->currentIndex().column();
    if (column != lines::ProductNoColumn && column != lines::NameColumn) return;
    if (m_dm.ProductLineSettings.productsExist) {
        PickFromStockList();
        return;
    }
    if (!ui::Dialogs::ask(this, client::msg::AskAddProducts)) return;
    if (!m_dm.HasRight(m_dm.GetModuleRights(ProductsModuleCode), 11, 1)) {
        m_dm.dmNormal().ConfirmHint(QString::fromUtf8(client::msg::NoProductAddRight),
                                    TdmNormal::RightsHintId, this);
        return;
    }
    if (m_dm.OpenRecordEditor(0, m_dm.CurrentUserId, m_dm.CurrentUserName, ProductsModuleCode,
                              ProductsModuleCode, 0, QString(), QString(), 0, 0, 1, 0, this) == SavedTag)
        PickFromStockList();
}

void TFramEditSelPro::SG_MainDblClick() {
    if (Pnl_BotEdit->isEnabled() && SBtn_AddPro->isEnabled()) SBtn_AddPro->click();
}

void TFramEditSelPro::PickFromStockList() {
    if (!Pnl_BotEdit->isEnabled() || !SBtn_AddPro->isEnabled()) return;
    lines::StockListOwner owner;
    owner.lines = m_lines;
    owner.grid = SG_Main;
    owner.columns = m_lines->columns();
    owner.columns << lines::LineColumn{.shown = true,
                                       .caption = QString::fromUtf8("当前库存"),
                                       .width = 78,
                                       .field = QStringLiteral("fwhnow"),
                                       .input = lines::InputKind::Number};
    owner.hostCode = ModuleCode;
    owner.hostRights = HostRights;
    owner.currentRow = CurrentRow;
    const QRect cell = SG_Main->visualRect(SG_Main->currentIndex());
    const QPoint under(SG_Main->x() + SG_Main->columnWidth(lines::RowNoColumn),
                       SG_Main->viewport()->mapTo(Pnl_ProLit, QPoint(0, cell.bottom() + 1)).y());
    owner.position = Pnl_ProLit->mapToGlobal(under) + QPoint(2, 2);

    ModuleContext context;
    context.moduleCode = context.fromCode = ModuleCode;
    context.userName = m_dm.CurrentUserName;
    context.rights = HostRights;
    context.values = {ModuleCode, CurrentRow};
    context.left = owner.position.x();
    context.top = owner.position.y();
    QWidget* window = m_dm.ShowSingleTool(tool::PickFromStockList, context);
    if (!window) return;
    if (auto* picking = dynamic_cast<lines::StockListPicking*>(window))
        picking->SetOwnerFrame(owner);
    else
        window->move(owner.position);
}

void TFramEditSelPro::SBtn_AddProClick() {
    if (fixedLayout()) {
        fixedAddPro();
        return;
    }
    const LinePickerRun* run = m_dm.windows().linePicker(picker::ProductLines);
    if (!run) {
        ModuleDispatcher::notProvided(false, this);
        return;
    }
    lines::LinePick pick;
    pick.HostModule = ModuleCode;
    pick.BuyerId = BuyerId;
    pick.BuyerKind = BuyerKind;
    pick.LinesTable = LinesTable;
    lines::LineGridModel copy(m_dm);
    lines::LineGridModel::CopyGrid(*m_lines, copy, 0);
    pick.columns = copy.columns();
    pick.rows = copy.rows();
    if (!(*run)(m_dm, pick, this)) return;
    m_lines->setRows(std::move(pick.rows));
    m_lines->RecalcLineTotals(1);
}

// ---- Deleting a line ----

void TFramEditSelPro::SBtn_DelClick() {
    namespace msg = client::msg;
    if (fixedLayout()) {
        fixedDelete();
        return;
    }
    if (CurrentRow < 1 || CurrentRow > m_lines->rowCount()) {
        ui::Dialogs::show(this, msg::SelectRowToDelete);
        return;
    }
    const int r = CurrentRow - 1;
    const qint64 id = std::max<qint64>(m_lines->row(r).id, 0);
    if (id > 0 && !ui::Dialogs::ask(this, msg::ConfirmDelete)) return;
    SG_Main->setFocus();
    if (id == 0) {
        removeLine(r);
        return;
    }
    const int base = m_dm.windows().traits().baseOf(ModuleCode);
    const double booked = m_lines->row(r).booked;
    if (base == 6025 && m_lines->number(r, lines::UnshippedColumn) < booked) {
        ui::Dialogs::show(this, client::msg::LineShipped);
        return;
    }
    if ((base == 6071 || base == 6072) && booked != 0) {
        ui::Dialogs::show(this, client::msg::LineBooked);
        return;
    }
    if (!ui::Dialogs::ask(this, msg::ConfirmStoredDelete)) return;
    // The table comes from the host's code, never from text a host handed in.
    const QString table = lines::lineTable(base);
    const lines::LineTable* lineTable = lines::lineTableNamed(table);
    if (table.isEmpty() || !lineTable) {
        ui::Dialogs::show(this, msg::DeleteFailed);
        return;
    }
    ClientBatch batch(m_dm.dmNormal().pool());
    if (m_declaration.deleteGuard) m_declaration.deleteGuard(batch);
    if (!execLineDelete(batch, *lineTable, r, msg::DeleteFailed)) return;
    removeLine(r);
}

bool TFramEditSelPro::execLineDelete(ClientBatch& batch, const lines::LineTable& table, int row,
                                     const ui::MessageText& failure) {
    lines::addLineDelete(batch, table, *m_lines, row);
    // The line goes at once, before the document is saved: the header's figures the lines make go
    // with it, in the same batch, so a document closed without saving still matches its lines.
    if (m_declaration.totals) {
        TClientQuery q(m_dm.dmNormal().pool());
        q.SQL = QStringLiteral("SELECT ") + table.foreignKey() + QStringLiteral(" FROM ") + table.name() +
                QStringLiteral(" WHERE iID=:aiID");
        q.param(u"aiID") = m_lines->row(row).id;
        if (!q.tryOpen(failure, this)) return false;
        lines::HeaderTotals totals = m_declaration.totals();
        if (m_lines->hasTypedTotal())
            totals.sums.removeIf([](const lines::HeaderTotals::Summed& s) {
                return s.sum == lines::HeaderTotals::Sum::Amount;
            });
        if (!q.Eof()) lines::addHeaderTotals(batch, table, totals, q.field(0).asInteger());
    }
    try {
        batch.Exec();
    } catch (const WireError& e) {
        QueryFailure::showText(
            lines::lineDeleteChanged(e) ? client::msg::DocumentChanged : QueryFailure::siteText(e, failure),
            {}, this);
        return false;
    }
    return true;
}

void TFramEditSelPro::removeLine(int modelRow) {
    hideEditors();
    m_removing = true;
    // The grid keeps one row below its header.
    if (m_lines->rowCount() == 1)
        m_lines->setRows({lines::LineRow()});
    else
        m_lines->removeRows(modelRow, 1);
    m_removing = false;
    m_lines->RecalcLineTotals(1);
}
