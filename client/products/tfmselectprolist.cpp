#include "tfmselectprolist.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QSpinBox>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "busycursor.h"
#include "dm/rightscheck.h"
#include "dm/savedtag.h"
#include "dm/tdm.h"
#include "dm/tdmnormal.h"
#include "draw/flatpainting.h"
#include "formwidgets.h"
#include "lineframe/tframeditselpro.h"
#include "lookup/lookuplists.h"
#include "query/tclientquery.h"
#include "quicksearch.h"
#include "readabletext.h"
#include "selectprolistmessages.h"

namespace {

constexpr int WindowWidth = 642, WindowHeight = 217;
constexpr int ResultRowHeight = 22, RowNumberWidth = 23;
constexpr int FollowStep = 19, FollowRows = 6;
// The rows the owner's grid keeps at the least below its header.
constexpr int OwnerMinimumRows = 7;
constexpr quint32 TopBarColour = 16758122, LinkHoverColour = 16744448;
constexpr int PickWithoutStockRight = 3, AddProductRight = 11;

// Documents that may take a product out of stock only with the host's zero-stock right, and the
// name the refusal gives them.
struct StockCheckedHost {
    int code;
    const char* name;
};
constexpr StockCheckedHost StockCheckedHosts[] = {
    {6025, "所有销售单"}, {6072, "出库单"}, {6102, "我的销售单"}};

const char* stockCheckedName(int hostCode) {
    for (const StockCheckedHost& h : StockCheckedHosts)
        if (h.code == hostCode) return h.name;
    return nullptr;
}

// Result cells on one line, centred, in the line grid's size-9 font.
class SearchCellDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override {
        QStyledItemDelegate::initStyleOption(option, index);
        option->displayAlignment = Qt::AlignCenter;
        option->features &= ~QStyleOptionViewItem::WrapText;
    }
};

QIcon closeIcon() {
    QPixmap pm(14, 14);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Qt::white, 2));
    p.drawLine(QPointF(3, 3), QPointF(11, 11));
    p.drawLine(QPointF(11, 3), QPointF(3, 11));
    return QIcon(pm);
}

// What a layout depends on: the host and every definition as shown.
QString layoutSignature(int hostCode, const QList<lines::LineColumn>& columns) {
    QString s = QString::number(hostCode);
    for (const lines::LineColumn& c : columns)
        s += u'|' + c.field + u':' + c.caption + u':' + QString::number(c.width) + (c.shown ? u'+' : u'-');
    return s;
}

// The link reads in the bar's blue on its white box: the blue darkened until it reads there (the
// bar's own blue on white is hardly seen).
void setLinkLook(QLabel* label, bool hover) {
    QFont f = label->font();
    f.setBold(hover);
    f.setUnderline(hover);
    label->setFont(f);
    FormWidgets::setTextColour(
        label, ui::readableOn(FlatPainting::storedColour(hover ? LinkHoverColour : TopBarColour), Qt::white));
}

// The search box's prompt: grey, as dark as reads on the box's white.
QColor promptGrey() {
    return ui::readableOn(Qt::gray, Qt::white);
}

}  // namespace

QString TFMSelectProList::placeholder() {
    return QStringLiteral("查询产品");
}

TFMSelectProList::TFMSelectProList(TDM& dm, QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint),
      m_dm(dm),
      m_query(std::make_unique<TClientQuery>(dm.dmNormal().pool())),
      m_results(new lines::LineGridModel(dm, this)) {
    setObjectName(QStringLiteral("FMSelectProList"));
    setWindowTitle(QStringLiteral("选产品明细"));
    setFixedSize(WindowWidth, WindowHeight);
    setProperty("Tag", 0);
    FormWidgets::fillBackground(this, Qt::white);

    Pnl_Top = new QWidget(this);
    Pnl_Top->setObjectName(QStringLiteral("Pnl_Top"));
    FormWidgets::fillBackground(Pnl_Top, FlatPainting::storedColour(TopBarColour));
    CbB_SearchTxt = FormWidgets::lineEdit("CbB_SearchTxt", Pnl_Top);
    CbB_SearchTxt->setFixedWidth(180);
    SBtn_ListSearch = FormWidgets::button("SBtn_ListSearch", "查询", Pnl_Top);
    SBtn_ListSearch->setAutoDefault(false);
    Lbl_Moreproduct = FormWidgets::label("Lbl_Moreproduct", "更多...", Pnl_Top);
    Lbl_Moreproduct->setCursor(Qt::PointingHandCursor);
    Lbl_Moreproduct->setAutoFillBackground(true);
    FormWidgets::fillBackground(Lbl_Moreproduct, Qt::white);
    setLinkLook(Lbl_Moreproduct, false);
    Sbtn_addProduct = FormWidgets::button("Sbtn_addProduct", "+ 添加产品", Pnl_Top);
    Sbtn_addProduct->setAutoDefault(false);
    Chb_pinyin = FormWidgets::checkBox("Chb_pinyin", "助记码", Pnl_Top);
    Chb_pinyin->setToolTip(QStringLiteral("启用后，录入产品拼音声母可快速查询"));
    CHb_CanSname = FormWidgets::checkBox("CHb_CanSname", "可复选", Pnl_Top);
    CHb_CanSname->setToolTip(QStringLiteral("启用后，同一个产品可以选择多次"));
    SBtn_Hide = FormWidgets::toolButton("SBtn_Hide", "关闭", closeIcon(), Pnl_Top);
    auto* bar = new QHBoxLayout(Pnl_Top);
    bar->setContentsMargins(4, 3, 2, 3);
    bar->setSpacing(6);
    for (QWidget* w : std::initializer_list<QWidget*>{CbB_SearchTxt, SBtn_ListSearch, Lbl_Moreproduct,
                                                      Sbtn_addProduct, Chb_pinyin, CHb_CanSname})
        bar->addWidget(w);
    bar->addStretch(1);
    bar->addWidget(SBtn_Hide);

    SG_ProList_New_Search = new QTableView(this);
    SG_ProList_New_Search->setObjectName(QStringLiteral("SG_ProList_New_Search"));
    SG_ProList_New_Search->setProperty("Tag", 0);
    SG_ProList_New_Search->setModel(m_results);
    SG_ProList_New_Search->setItemDelegate(new SearchCellDelegate(SG_ProList_New_Search));
    SG_ProList_New_Search->setEditTriggers(QAbstractItemView::NoEditTriggers);
    SG_ProList_New_Search->setSelectionBehavior(QAbstractItemView::SelectRows);
    SG_ProList_New_Search->setSelectionMode(QAbstractItemView::SingleSelection);
    SG_ProList_New_Search->setTabKeyNavigation(false);
    TFramEditSelPro::setUpLineGridLook(*SG_ProList_New_Search, ResultRowHeight);

    // Hidden: the definitions as a list, as the line grid keeps them, and the mnemonic length.
    LV_ListTitleSet = new QTreeWidget(this);
    LV_ListTitleSet->setObjectName(QStringLiteral("LV_ListTitleSet"));
    LV_ListTitleSet->setRootIsDecorated(false);
    LV_ListTitleSet->setHeaderLabels({QStringLiteral("显示"), QStringLiteral("序号"),
                                      QStringLiteral("标题名称"), QString(), QString(), QString(),
                                      QString()});
    LV_ListTitleSet->hide();
    SpEdit_Jsw = FormWidgets::spinBox("SpEdit_Jsw", 2, 20, 1, this);
    SpEdit_Jsw->setValue(3);
    SpEdit_Jsw->hide();
    // Hidden too: the category every search is limited to, as code and name.
    CBB_sSortName = FormWidgets::comboBox("CBB_sSortName", this);
    CBB_sSortName->hide();

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(1, 1, 1, 1);
    layout->setSpacing(0);
    layout->addWidget(Pnl_Top);
    layout->addWidget(SG_ProList_New_Search, 1);

    connect(SBtn_ListSearch, &QPushButton::clicked, this, &TFMSelectProList::SBtn_ListSearchClick);
    connect(Sbtn_addProduct, &QPushButton::clicked, this, &TFMSelectProList::Sbtn_addProductClick);
    connect(SBtn_Hide, &QToolButton::clicked, this, &TFMSelectProList::FormDeactivate);
    connect(CbB_SearchTxt, &QLineEdit::textChanged, this, &TFMSelectProList::searchTextChanged);
    connect(SG_ProList_New_Search, &QTableView::doubleClicked, this, &TFMSelectProList::AddSelectedProduct);
    connect(Chb_pinyin, &QCheckBox::clicked, this, [this](bool on) {
        m_dm.WriteRegString(QStringLiteral("qdsmyzjm_qy"), on ? QStringLiteral("1") : QStringLiteral("0"));
    });
    connect(CHb_CanSname, &QCheckBox::clicked, this, [this](bool on) {
        m_dm.WriteRegString(QStringLiteral("qdselprosanme"), on ? QStringLiteral("1") : QStringLiteral("0"));
    });
    for (QObject* o : std::initializer_list<QObject*>{CbB_SearchTxt, Lbl_Moreproduct, SG_ProList_New_Search})
        o->installEventFilter(this);

    // FormCreate.
    ProductRights = m_dm.GetModuleRights(ProductsModule);
    LoadGrantedCategories();
    CHb_CanSname->setChecked(m_dm.ReadRegString(QStringLiteral("qdselprosanme")) == u"1");
    Chb_pinyin->setChecked(m_dm.ReadRegString(QStringLiteral("qdsmyzjm_qy")) == u"1");
    CbB_SearchTxt->setText(placeholder());
    FormWidgets::setTextColour(CbB_SearchTxt, promptGrey());
}

TFMSelectProList::~TFMSelectProList() = default;

void TFMSelectProList::LoadGrantedCategories() {
    GrantedCategoryNo = LookupLists::NoCategory();
    GrantedCategoryName = LookupLists::NoGrantLabel();
    const std::optional<LookupLists::Grant> grant = m_dm.lookups().readGrant(ProductsModule, -7);
    if (!grant) return;
    GrantedCategoryNo = grant->code;
    GrantedCategoryName = grant->label;
    CBB_sSortName->clear();
    if (!grant->code.isEmpty() && grant->code != LookupLists::NoCategory())
        CBB_sSortName->addItem(grant->code + u'|' + grant->label);
    QColor colour = Qt::black;
    if (grant->code.isEmpty()) {
        setWindowTitle(grant->label);
    } else if (grant->code == LookupLists::NoCategory()) {
        setWindowTitle(QStringLiteral("没有任何授权：授权您管理的类别已被删除，请重新授权！"));
        colour = Qt::red;
    } else {
        setWindowTitle(QStringLiteral(" 您被授权管理[") + grant->label + u']');
    }
    Pnl_Top->setToolTip(windowTitle());
    FormWidgets::setTextColour(this, colour);
}

void TFMSelectProList::SetOwnerFrame(const lines::StockListOwner& owner) {
    m_owner = owner;
    ModuleCode = owner.hostCode;
    HostRights = owner.hostRights;
    setProperty("Tag", owner.currentRow);
    fillTitleList();
    belongToOwnerWindow();
    move(owner.position);
    // Results laid out for another document's definitions would show what this one hides.
    if (layoutSignature(ModuleCode, owner.columns) != m_layoutFor) setResultTag(0);
    FormShow();
    activateWindow();
    raise();
}

void TFMSelectProList::belongToOwnerWindow() {
    auto* grid = qobject_cast<QWidget*>(m_owner.grid.data());
    QWidget* top = grid ? grid->window() : nullptr;
    if (grid != m_ownerGrid || top != m_ownerWindow) {
        for (QWidget* w : {m_ownerGrid.data(), m_ownerWindow.data()})
            if (w) w->removeEventFilter(this);
        m_ownerGrid = grid;
        m_ownerWindow = top;
        for (QWidget* w : {grid, top})
            if (w) w->installEventFilter(this);
    }
    if (parentWidget() == top) return;
    // A new parent hides the window; the same flags keep it a borderless tool window.
    setParent(top, windowFlags());
    show();
}

void TFMSelectProList::leaveOwnerWindow() {
    for (QWidget* w : {m_ownerGrid.data(), m_ownerWindow.data()})
        if (w) w->removeEventFilter(this);
    m_ownerGrid = nullptr;
    m_ownerWindow = nullptr;
    if (isVisible()) FormDeactivate();
    // Let go before the form is freed, which would free its tool windows with it.
    setParent(nullptr, windowFlags());
}

void TFMSelectProList::fillTitleList() {
    LV_ListTitleSet->clear();
    for (const lines::LineColumn& c : m_owner.columns) {
        auto* item = new QTreeWidgetItem(LV_ListTitleSet);
        item->setCheckState(0, c.shown ? Qt::Checked : Qt::Unchecked);
        item->setText(1, QStringLiteral("-1"));
        item->setText(2, c.caption);
        item->setText(4, QString::number(c.width));
        item->setText(5, c.field);
        item->setText(6, QString::number(int(c.input)));
    }
}

void TFMSelectProList::FormShow() {
    if (resultTag() > 0) return;
    ui::BusyCursor busy;
    ApplySearchLayout();
    setResultTag(SearchProducts(quicksearch::Recent, QString()));
}

void TFMSelectProList::ApplySearchLayout() {
    QList<lines::LineColumn> columns = quicksearch::searchColumns(m_owner.columns, ModuleCode);
    if (columns.isEmpty()) return;
    if (std::none_of(columns.cbegin(), columns.cend(), [](const lines::LineColumn& c) { return c.shown; }))
        for (lines::LineColumn& c : columns) c.shown = true;
    m_results->setColumns(columns);
    m_results->setRows({});
    m_found = Dataset();
    int sum = 0;
    for (int i = 0; i < columns.size(); ++i) {
        const lines::LineColumn& c = columns.at(i);
        SG_ProList_New_Search->setColumnHidden(i, !c.shown);
        if (!c.shown) continue;
        const int width = i == lines::RowNoColumn ? RowNumberWidth : c.width;
        SG_ProList_New_Search->setColumnWidth(i, width);
        sum += width;
    }
    // As in the line grid, the name takes what the grid has to spare.
    const int name = m_results->column(u"SNAME");
    const int room = SG_ProList_New_Search->width();
    if (name >= 0 && sum < room)
        SG_ProList_New_Search->setColumnWidth(name,
                                              SG_ProList_New_Search->columnWidth(name) + room - sum - 10);
    m_layoutFor = layoutSignature(ModuleCode, m_owner.columns);
}

int TFMSelectProList::SearchProducts(int mode, const QString& text) {
    quicksearch::prepare(*m_query, mode, text, GrantedCategoryNo);
    m_inMessage = true;
    const bool opened = m_query->tryOpen(products::msg::QuickSearchFailed, this);
    m_inMessage = false;
    if (!opened) return 0;
    Dataset found = m_query->data();
    m_query->Close();
    if (found.rowCount() > quicksearch::rowLimit(mode)) found.rows.resize(quicksearch::rowLimit(mode));
    const QList<lines::LineColumn>& columns = m_results->columns();
    QList<lines::LineRow> rows;
    rows.reserve(found.rowCount());
    QList<int> fields(columns.size(), -1);
    for (int c = 0; c < columns.size(); ++c)
        if (!columns.at(c).field.isEmpty()) fields[c] = found.columnIndex(columns.at(c).field);
    for (qsizetype r = 0; r < found.rowCount(); ++r) {
        lines::LineRow row;
        row.rowNo = int(r) + 1;
        row.cells.resize(columns.size());
        for (int c = 1; c < columns.size(); ++c) {
            const QString key = columns.at(c).key();
            if (key == u"INUMBER")
                row.cells[c] = 1.0;
            else if (fields.at(c) >= 0 && key != u"FUNPROCOUT" && key != u"FTOTALPRICE" &&
                     key != u"FREALTOTALPRICE" && key != u"SMEMO")
                row.cells[c] = m_results->cellValue(c, found.value(r, fields.at(c)));
        }
        rows << row;
    }
    m_found = std::move(found);
    m_results->setRows(std::move(rows));
    if (m_results->rowCount() > 0)
        SG_ProList_New_Search->setCurrentIndex(m_results->index(0, lines::ProductNoColumn));
    return int(m_found.rowCount());
}

bool TFMSelectProList::IsProductInLines(const QString& productNo) const {
    return m_owner.lines && m_owner.lines->findProduct(productNo) >= 0;
}

void TFMSelectProList::AddSelectedProduct() {
    const int row = SG_ProList_New_Search->currentIndex().row();
    if (row < 0 || row >= m_found.rowCount()) return;
    const QString number = m_results->displayText(row, lines::ProductNoColumn).trimmed();
    if (number.isEmpty()) {
        showMessage(products::msg::QuickPickNoNumber);
        return;
    }
    if (const char* host = stockCheckedName(ModuleCode)) {
        const double stock = m_found.value(row, u"fwhnow").toDouble();
        if (stock <= 0 && !RightsCheck::granted(HostRights, PickWithoutStockRight)) {
            showMessage(products::msg::QuickPickZeroStock, {QString::fromUtf8(host)});
            return;
        }
    }
    lines::LineGridModel* owner = m_owner.lines.data();
    if (!owner) return;
    if (!CHb_CanSname->isChecked() && IsProductInLines(number)) {
        showMessage(products::msg::QuickPickTwice);
        return;
    }
    const Dataset& found = m_found;
    owner->addProduct([&found, row](const QString& key) { return found.value(row, key); });
    const int followed = property("Tag").toInt();
    if (followed < FollowRows) {
        setProperty("Tag", followed + 1);
        move(pos() + QPoint(0, FollowStep));
    }
    while (owner->rowCount() < OwnerMinimumRows) owner->appendRow();
}

void TFMSelectProList::SBtn_ListSearchClick() {
    const QString text = CbB_SearchTxt->text().trimmed();
    if (text.isEmpty() || CbB_SearchTxt->text() == placeholder())
        setResultTag(SearchProducts(quicksearch::Recent, QString()));
    else
        SearchProducts(quicksearch::Text, text);
}

void TFMSelectProList::Lbl_MoreproductClick() {
    setResultTag(SearchProducts(quicksearch::InStock, QString()));
}

void TFMSelectProList::Sbtn_addProductClick() {
    if (!RightsCheck::granted(ProductRights, AddProductRight)) {
        m_inMessage = true;
        m_dm.dmNormal().ConfirmHint(QString::fromUtf8(products::msg::QuickNoProductAddRight),
                                    TdmNormal::RightsHintId, this);
        m_inMessage = false;
        return;
    }
    m_inMessage = true;
    const int saved = m_dm.OpenRecordEditor(0, m_dm.CurrentUserId, m_dm.CurrentUserName, ProductsModule,
                                            ProductsModule, 0, QString(), ProductRights, 0, 0, 1, 0, this);
    m_inMessage = false;
    if (saved != SavedTag) return;
    ui::BusyCursor busy;
    setResultTag(SearchProducts(quicksearch::Recent, QString()));
}

void TFMSelectProList::FormDeactivate() {
    setProperty("Tag", 0);
    {
        const QSignalBlocker quiet(CbB_SearchTxt);
        CbB_SearchTxt->clear();
    }
    FormWidgets::setTextColour(CbB_SearchTxt, promptGrey());
    // Left by its own Esc or button, the keyboard goes back to the owner's window before this one
    // hides: a desktop without a window manager gives it to no window, and the user's next key
    // (Esc to close the document) would go nowhere.
    if (isActiveWindow() && m_ownerWindow && m_ownerWindow->isVisible()) m_ownerWindow->activateWindow();
    hide();
    if (m_owner.lines) m_owner.lines->RecalcLineTotals(1);
}

void TFMSelectProList::searchTextChanged() {
    if (!Chb_pinyin->isChecked()) return;
    const QString text = CbB_SearchTxt->text().trimmed();
    if (quicksearch::startsMnemonicSearch(text, SpEdit_Jsw->value()))
        SearchProducts(quicksearch::Mnemonic, text);
}

void TFMSelectProList::showMessage(const ui::MessageText& message, const QStringList& args) {
    m_inMessage = true;
    ui::Dialogs::show(this, message, args);
    m_inMessage = false;
}

int TFMSelectProList::resultTag() const {
    return SG_ProList_New_Search->property("Tag").toInt();
}

void TFMSelectProList::setResultTag(int count) {
    SG_ProList_New_Search->setProperty("Tag", count);
}

void TFMSelectProList::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isVisible() && !isActiveWindow() && !m_inMessage)
        FormDeactivate();
}

bool TFMSelectProList::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if (watched == m_ownerGrid || watched == m_ownerWindow) {
        if (type == QEvent::Hide) leaveOwnerWindow();
        return false;
    }
    if (watched == CbB_SearchTxt) {
        if (type == QEvent::FocusIn || type == QEvent::MouseButtonPress) {
            if (CbB_SearchTxt->text() == placeholder()) CbB_SearchTxt->clear();
            FormWidgets::setTextColour(CbB_SearchTxt, Qt::black);
        } else if (type == QEvent::FocusOut) {
            if (CbB_SearchTxt->text().isEmpty()) {
                const QSignalBlocker quiet(CbB_SearchTxt);
                CbB_SearchTxt->setText(placeholder());
                FormWidgets::setTextColour(CbB_SearchTxt, promptGrey());
            }
        } else if (type == QEvent::KeyPress) {
            switch (static_cast<QKeyEvent*>(event)->key()) {
                case Qt::Key_Return:
                case Qt::Key_Enter:
                    SBtn_ListSearchClick();
                    return true;
                case Qt::Key_Down:
                    SG_ProList_New_Search->setFocus();
                    return true;
                case Qt::Key_Escape:
                    FormDeactivate();
                    return true;
                default:
                    break;
            }
        }
        return false;
    }
    if (watched == SG_ProList_New_Search && type == QEvent::KeyPress) {
        switch (static_cast<QKeyEvent*>(event)->key()) {
            case Qt::Key_Return:
            case Qt::Key_Enter:
                AddSelectedProduct();
                return true;
            case Qt::Key_Escape:
                FormDeactivate();
                return true;
            case Qt::Key_Tab:
                CbB_SearchTxt->setFocus();
                return true;
            default:
                return false;
        }
    }
    if (watched == Lbl_Moreproduct) {
        if (type == QEvent::Enter || type == QEvent::Leave) {
            setLinkLook(Lbl_Moreproduct, type == QEvent::Enter);
        } else if (type == QEvent::MouseButtonRelease) {
            Lbl_MoreproductClick();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}
