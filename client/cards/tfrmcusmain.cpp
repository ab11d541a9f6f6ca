#include "tfrmcusmain.h"

#include <QAction>
#include <QCoreApplication>
#include <QDragEnterEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QSplitter>
#include <QStatusBar>
#include <QTableView>
#include <QToolButton>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <QVBoxLayout>
#include <algorithm>

#include "busycursor.h"
#include "cardbook.h"
#include "cardmessages.h"
#include "cardtiledelegate.h"
#include "cardtilemodel.h"
#include "dm/tdm.h"
#include "dm/tdmnormal.h"
#include "draw/tmypanel.h"
#include "media/sharedimages.h"
#include "query/queryfailure.h"
#include "tfrmeditaddr.h"
#include "tfrmeditcust.h"
#include "tfrmeditcuswork.h"
#include "tfrmeditfee.h"
#include "wireerror.h"

namespace {

constexpr int RecycleBinImage = 20;

// The category tree takes drags of tiles from its own book's grid only.
class CardTree : public QTreeWidget {
public:
    CardTree(QWidget* parent, const QWidget* grid) : QTreeWidget(parent), m_grid(grid) {
        setAcceptDrops(true);
        setDropIndicatorShown(false);
    }
    std::function<void(QTreeWidgetItem*, const QStringList&)> onDrop;

protected:
    bool fromTiles(const QDropEvent* e) const {
        return e->source() == m_grid && e->mimeData()->hasFormat(CardTileModel::mimeType());
    }
    void dragEnterEvent(QDragEnterEvent* e) override {
        if (fromTiles(e))
            e->acceptProposedAction();
        else
            e->ignore();
    }
    void dragMoveEvent(QDragMoveEvent* e) override {
        if (fromTiles(e))
            e->acceptProposedAction();
        else
            e->ignore();
    }
    void dropEvent(QDropEvent* e) override {
        if (!fromTiles(e)) {
            e->ignore();
            return;
        }
        QTreeWidgetItem* node = itemAt(e->position().toPoint());
        const QStringList ids = CardTileModel::idsOf(*e->mimeData());
        e->acceptProposedAction();
        if (onDrop) onDrop(node, ids);
    }

private:
    const QWidget* m_grid;
};

// Paints the splitter's grip after the handle drew itself.
class GripPainter : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            auto* handle = static_cast<QWidget*>(watched);
            handle->removeEventFilter(this);
            QCoreApplication::sendEvent(handle, event);
            handle->installEventFilter(this);
            TdmNormal::PaintSplitterGrip(handle);
            return true;
        }
        return QObject::eventFilter(watched, event);
    }
};

QPushButton* toolButton(QWidget* parent, const char* name, const char* text) {
    auto* b = new QPushButton(QString::fromUtf8(text), parent);
    b->setObjectName(QLatin1String(name));
    b->setFlat(true);
    return b;
}

}  // namespace

TfrmCusMain::TfrmCusMain(TDM& dm, const ModuleContext& context, QWidget* parent) : QWidget(parent), m_dm(dm) {
    setObjectName(context.name.isEmpty() ? QStringLiteral("My_Fm5001") : context.name);
    setWindowTitle(QStringLiteral("我的名片夹"));
    setAttribute(Qt::WA_DeleteOnClose);

    btnRefresh = toolButton(this, "btnRefresh", "刷新");
    btnNew = toolButton(this, "btnNew", "新建名片");
    SpeedButton2 = toolButton(this, "SpeedButton2", "-");
    SpeedButton2->setToolTip(QStringLiteral("每行少一张名片"));
    SpeedButton3 = toolButton(this, "SpeedButton3", "+");
    SpeedButton3->setToolTip(QStringLiteral("每行多一张名片"));
    Sbtn_Close = toolButton(this, "Sbtn_Close", "退出");
    btnSubNew = new QToolButton(this);
    btnSubNew->setObjectName(QStringLiteral("btnSubNew"));
    btnSubNew->setText(QStringLiteral("新建"));
    btnSubNew->setPopupMode(QToolButton::InstantPopup);
    btnSubNew->setAutoRaise(true);
    pmSubNew = new QMenu(this);
    pmSubNew->setObjectName(QStringLiteral("pmSubNew"));
    btnNewCus = pmSubNew->addAction(QStringLiteral("新建联系人"));
    btnNewCus->setObjectName(QStringLiteral("btnNewCus"));
    mnuNewWork = pmSubNew->addAction(QStringLiteral("新建联系"));
    mnuNewWork->setObjectName(QStringLiteral("mnuNewWork"));
    mnuFee = pmSubNew->addAction(QStringLiteral("新建相关费用"));
    mnuFee->setObjectName(QStringLiteral("mnuFee"));
    btnSubNew->setMenu(pmSubNew);
    Pmn_del = new QMenu(this);
    Pmn_del->setObjectName(QStringLiteral("Pmn_del"));
    N9 = Pmn_del->addAction(QStringLiteral("删除"));
    N9->setObjectName(QStringLiteral("N9"));

    auto* toolBar = new QHBoxLayout;
    toolBar->setContentsMargins(4, 2, 4, 2);
    for (QWidget* w : std::initializer_list<QWidget*>{btnRefresh, btnNew, SpeedButton2, SpeedButton3})
        toolBar->addWidget(w);
    toolBar->addStretch();
    toolBar->addWidget(Sbtn_Close);

    Panel1 = new TMyPanel(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->OnPaint = &TdmNormal::PaintRoundPanel;
    sgCus = new QTableView(this);
    auto* tree = new CardTree(Panel1, sgCus);
    tvCustom = tree;
    tvCustom->setObjectName(QStringLiteral("tvCustom"));
    tvCustom->setHeaderHidden(true);
    tvCustom->setFrameShape(QFrame::NoFrame);
    auto* left = new QVBoxLayout(Panel1);
    left->setContentsMargins(4, 4, 4, 4);
    left->addWidget(tvCustom);

    Panel2 = new TMyPanel(this);
    Panel2->setObjectName(QStringLiteral("Panel2"));
    Panel2->OnPaint = &TdmNormal::PaintRoundPanel;
    sgCus->setParent(Panel2);
    sgCus->setObjectName(QStringLiteral("sgCus"));
    tiles = new CardTileModel(sgCus);
    sgCus->setModel(tiles);
    sgCus->setItemDelegate(new CardTileDelegate(sgCus));
    sgCus->horizontalHeader()->hide();
    sgCus->verticalHeader()->hide();
    sgCus->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    sgCus->verticalHeader()->setDefaultSectionSize(RowHeight);
    sgCus->horizontalHeader()->setMinimumSectionSize(1);
    sgCus->setShowGrid(false);
    sgCus->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    sgCus->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    sgCus->setSelectionMode(QAbstractItemView::ContiguousSelection);
    sgCus->setSelectionBehavior(QAbstractItemView::SelectItems);
    sgCus->setDragEnabled(true);
    sgCus->setDragDropMode(QAbstractItemView::DragOnly);
    sgCus->setDefaultDropAction(Qt::MoveAction);
    sgCus->setEditTriggers(QAbstractItemView::NoEditTriggers);
    sgCus->setContextMenuPolicy(Qt::CustomContextMenu);
    sgCus->setFrameShape(QFrame::NoFrame);
    sgCus->installEventFilter(this);
    auto* subRow = new QHBoxLayout;
    subRow->addStretch();
    subRow->addWidget(btnSubNew);
    auto* right = new QVBoxLayout(Panel2);
    right->setContentsMargins(4, 4, 4, 4);
    right->addLayout(subRow);
    right->addWidget(sgCus, 1);

    Splitter1 = new QSplitter(Qt::Horizontal, this);
    Splitter1->setObjectName(QStringLiteral("Splitter1"));
    Splitter1->addWidget(Panel1);
    Splitter1->addWidget(Panel2);
    Splitter1->setStretchFactor(1, 1);
    Splitter1->setSizes({200, 700});
    Splitter1->setHandleWidth(6);
    Splitter1->handle(1)->installEventFilter(new GripPainter(this));

    StatusBar1 = new QStatusBar(this);
    StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
    StatusBar1->setSizeGripEnabled(false);
    gsUser = new QLabel(QStringLiteral("登录用户"), StatusBar1);
    gsUser->setObjectName(QStringLiteral("gsUser"));
    StatusBar1->addWidget(gsUser);

    auto* box = new QVBoxLayout(this);
    box->setContentsMargins(0, 0, 0, 0);
    box->setSpacing(2);
    box->addLayout(toolBar);
    box->addWidget(Splitter1, 1);
    box->addWidget(StatusBar1);
    resize(900, 600);

    connect(btnRefresh, &QPushButton::clicked, this, [this] { btnRefreshClick(); });
    connect(btnNew, &QPushButton::clicked, this, [this] { btnNewClick(); });
    connect(SpeedButton2, &QPushButton::clicked, this, [this] { SpeedButton2Click(); });
    connect(SpeedButton3, &QPushButton::clicked, this, [this] { SpeedButton3Click(); });
    connect(Sbtn_Close, &QPushButton::clicked, this, &QWidget::close);
    connect(btnNewCus, &QAction::triggered, this, [this] { btnNewCusClick(); });
    connect(mnuNewWork, &QAction::triggered, this, [this] { mnuNewWorkClick(); });
    connect(mnuFee, &QAction::triggered, this, [this] { mnuFeeClick(); });
    connect(N9, &QAction::triggered, this, [this] { N9Click(); });
    connect(tvCustom, &QTreeWidget::itemClicked, this, [this] { btnRefreshClick(); });
    connect(sgCus, &QTableView::doubleClicked, this, [this](const QModelIndex& i) {
        if (!tiles->tileAt(i.row(), i.column()).isEmpty()) mnuModifyClick();
    });
    connect(sgCus, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { Pmn_del->popup(sgCus->viewport()->mapToGlobal(at)); });
    connect(sgCus->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this] { currentCellChanged(); });
    tree->onDrop = [this](QTreeWidgetItem* node, const QStringList& ids) { tvCustomDragDrop(node, ids); };

    buildTree();
    gsUser->setText(dm.CurrentUserName);
}

TfrmCusMain::~TfrmCusMain() {
    m_dm.AddOrCloseModuleTab(QStringLiteral("客户资料"), this, 0);
}

void TfrmCusMain::buildTree() {
    tvCustom->clear();
    CategoryCodes.clear();
    m_dm.dmNormal().BuildSortNoTree(*tvCustom, 0, QStringLiteral("TllMyBaseInfo"), QStringLiteral("sSortNo"),
                                    QStringLiteral("sName"), CategoryCodes, ModuleCode);
    if (tvCustom->topLevelItemCount() > 0) tvCustom->topLevelItem(0)->setExpanded(true);
    auto* bin = new QTreeWidgetItem(tvCustom, {CardBook::recycleBinName()});
    SharedImages::setImages(*bin, RecycleBinImage, RecycleBinImage);
    CategoryCodes << CardBook::recycleBinCode();
}

void TfrmCusMain::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    FormShow();
}

bool TfrmCusMain::eventFilter(QObject* watched, QEvent* event) {
    if (watched == sgCus && event->type() == QEvent::Resize) Panel2Resize();
    return QWidget::eventFilter(watched, event);
}

void TfrmCusMain::FormShow() {
    if (m_shown) return;
    m_shown = true;
    TileColumns = StartColumns;
    Panel2Resize();
}

QString TfrmCusMain::codeOf(const QTreeWidgetItem* node) const {
    int index = 0;
    for (QTreeWidgetItemIterator it(tvCustom); *it; ++it, ++index)
        if (*it == node) return index < CategoryCodes.size() ? CategoryCodes.at(index) : QString();
    return {};
}

QTreeWidgetItem* TfrmCusMain::nodeOf(const QString& code) const {
    int index = 0;
    for (QTreeWidgetItemIterator it(tvCustom); *it; ++it, ++index)
        if (index < CategoryCodes.size() && CategoryCodes.at(index) == code) return *it;
    return nullptr;
}

void TfrmCusMain::btnRefreshClick() {
    if (!tvCustom->currentItem()) {
        if (tvCustom->topLevelItemCount() == 0) return;
        tvCustom->setCurrentItem(tvCustom->topLevelItem(0));
    }
    const QString code = codeOf(tvCustom->currentItem());
    ui::BusyCursor busy;
    QStringList list;
    try {
        list = CardBook(m_dm).listTiles(code);
    } catch (const WireError& e) {
        QueryFailure::show(e, &cards::msg::CardListFailed, this);
        return;
    }
    fillTiles(list);
}

void TfrmCusMain::fillTiles(const QStringList& list) {
    const QModelIndex was = sgCus->currentIndex();
    const int row = was.isValid() ? was.row() : 0, column = was.isValid() ? was.column() : 1;
    tiles->setTiles(list, TileColumns);
    Panel2Resize();
    const QModelIndex now = tiles->index(row, std::min(column, TileColumns));
    if (now.isValid() && !tiles->tileAt(now.row(), now.column()).isEmpty())
        sgCus->setCurrentIndex(now);
    else if (!list.isEmpty())
        sgCus->setCurrentIndex(tiles->index(0, 1));
    currentCellChanged();
}

void TfrmCusMain::currentCellChanged() {
    const QModelIndex i = sgCus->currentIndex();
    CurrentCardId = i.isValid() ? CardBook::tileCardId(tiles->tileAt(i.row(), i.column())) : QString();
}

QString TfrmCusMain::currentTile() const {
    const QModelIndex i = tiles->indexOfCard(CurrentCardId);
    return CurrentCardId.isEmpty() || !i.isValid() ? QString() : tiles->tileAt(i.row(), i.column());
}

void TfrmCusMain::Panel2Resize() {
    sgCus->setColumnWidth(0, GutterWidth);
    const int width = std::max(1, (sgCus->width() - 25) / std::max(1, TileColumns));
    for (int c = 1; c <= TileColumns; ++c) sgCus->setColumnWidth(c, width);
}

void TfrmCusMain::SpeedButton2Click() {
    if (TileColumns < MinColumns + 1) return;
    --TileColumns;
    btnRefreshClick();
    Panel2Resize();
}

void TfrmCusMain::SpeedButton3Click() {
    if (TileColumns > MaxColumns - 1) return;
    ++TileColumns;
    btnRefreshClick();
    Panel2Resize();
}

int TfrmCusMain::run(QDialog& dialog) {
    return runDialog ? runDialog(dialog) : dialog.exec();
}

void TfrmCusMain::btnNewClick() {
    TfrmEditAddr editor(m_dm, this);
    editor.EditMode = 0;
    if (run(editor) == QDialog::Accepted) btnRefreshClick();
}

void TfrmCusMain::mnuModifyClick() {
    if (CurrentCardId.isEmpty()) return;
    TfrmEditAddr editor(m_dm, this);
    editor.EditMode = 1;
    editor.CardId = CurrentCardId.toLongLong();
    if (run(editor) == QDialog::Accepted) btnRefreshClick();
}

void TfrmCusMain::btnNewCusClick() {
    if (CurrentCardId.isEmpty()) return;
    TfrmEditCust dialog(m_dm, this);
    dialog.CardId = CurrentCardId.toLongLong();
    dialog.EditMode = 0;
    run(dialog);
}

void TfrmCusMain::mnuNewWorkClick() {
    if (CurrentCardId.isEmpty()) return;
    TfrmEditCusWork dialog(m_dm, this);
    dialog.CardId = CurrentCardId.toLongLong();
    run(dialog);
}

void TfrmCusMain::mnuFeeClick() {
    if (CurrentCardId.isEmpty()) return;
    TfrmEditFee dialog(m_dm, this);
    dialog.CardId = CurrentCardId.toLongLong();
    run(dialog);
}

void TfrmCusMain::N9Click() {
    if (CurrentCardId.isEmpty()) {
        ui::Dialogs::show(this, cards::msg::CardSelectToDelete);
        return;
    }
    if (!ui::Dialogs::ask(this, cards::msg::CardConfirmDelete)) return;
    if (!CardBook(m_dm).deleteCard(currentTile(), this)) return;
    btnRefreshClick();
    ui::Dialogs::show(this, cards::msg::CardDeleted);
}

void TfrmCusMain::tvCustomDragDrop(QTreeWidgetItem* node, const QStringList& cardIds) {
    if (!node) return;
    const QString code = codeOf(node);
    if (code.isEmpty()) {
        ui::Dialogs::show(this, cards::msg::CardDropOnCategory);
        return;
    }
    CardBook(m_dm).moveCards(cardIds, code, node->text(0), this);
    btnRefreshClick();
}

QWidget* makeCardBook(TDM& dm, const ModuleContext& context) {
    return new TfrmCusMain(dm, context);
}
