#include "tfmgoodsoutorin.h"

#include <QComboBox>
#include <QDateEdit>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>
#include <QSpinBox>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "busycursor.h"
#include "dm/savedtag.h"
#include "dm/tdm.h"
#include "dm/tdmnormal.h"
#include "dm/workcounters.h"
#include "formwidgets.h"
#include "overviewmessages.h"
#include "record/recordform.h"
#include "registry/recordopener.h"
#include "registry/windowregistry.h"
#include "stocksummary.h"

namespace {

constexpr int CenterWidth = 820, BarHeight = 64, BarGap = 2;
constexpr int CenterHeight = BarHeight + BarGap + TFmGoodsOutorIn::PagesHeight;
constexpr int PictureSize = 56;

// The desk's own pictures: a rounded tile in the button's colour with one white character on it
// that says what the button does.
QPixmap deskPicture(const char* glyph, QColor colour, int size = PictureSize) {
    QPixmap p(size, size);
    p.fill(Qt::transparent);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    QLinearGradient fill(0, 0, 0, size);
    fill.setColorAt(0, colour.lighter(130));
    fill.setColorAt(1, colour);
    QPainterPath tile;
    tile.addRoundedRect(QRectF(1, 1, size - 2, size - 2), size / 6.0, size / 6.0);
    g.fillPath(tile, fill);
    QFont f = g.font();
    f.setBold(true);
    f.setPixelSize(size / 2);
    g.setFont(f);
    g.setPen(Qt::white);
    g.drawText(QRect(0, 0, size, size), Qt::AlignCenter, QString::fromUtf8(glyph));
    return p;
}

QPixmap badgePicture(int size) {
    QPixmap p(size, size);
    p.fill(Qt::transparent);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    g.setPen(QPen(Qt::white, 2));
    g.setBrush(QColor(0xE0, 0x30, 0x20));
    g.drawEllipse(QRectF(1, 1, size - 2, size - 2));
    return p;
}

// An arrow from the sale bill to the shipping it leads to.
QPixmap flowArrow() {
    QPixmap p(48, 24);
    p.fill(Qt::transparent);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    g.setPen(QPen(QColor(0x2F, 0x6F, 0xB5), 3));
    g.drawLine(4, 12, 40, 12);
    g.drawLine(32, 5, 42, 12);
    g.drawLine(32, 19, 42, 12);
    return p;
}

// A soft shadow the size of the content panel plus its margin on each side.
QPixmap shadowPicture(QSize panel, int margin) {
    QPixmap p(panel + QSize(2 * margin, 2 * margin));
    p.fill(Qt::transparent);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    for (int i = 0; i < margin; ++i) {
        g.setPen(QPen(QColor(0, 0, 0, 6 + 3 * i), 1));
        g.setBrush(Qt::NoBrush);
        g.drawRoundedRect(QRectF(i + 0.5, i + 0.5, p.width() - 2 * i - 1, p.height() - 2 * i - 1), margin,
                          margin);
    }
    return p;
}

// A picture button of a page: the picture over its caption; bold and underlined under the mouse.
QToolButton* deskButton(const char* name, const char* caption, const char* glyph, QColor colour,
                        QWidget* parent) {
    auto* b = new QToolButton(parent);
    b->setObjectName(QLatin1String(name));
    b->setText(QString::fromUtf8(caption));
    b->setIcon(QIcon(deskPicture(glyph, colour)));
    b->setIconSize(QSize(PictureSize, PictureSize));
    b->setToolButtonStyle(caption[0] ? Qt::ToolButtonTextUnderIcon : Qt::ToolButtonIconOnly);
    b->setAutoRaise(true);
    b->setMinimumSize(120, 96);
    b->setCursor(Qt::PointingHandCursor);
    b->setStyleSheet(
        QStringLiteral("QToolButton{border:none;color:#203040;}"
                       "QToolButton:hover{font-weight:bold;text-decoration:underline;}"
                       "QToolButton:disabled{color:#A0A0A0;}"));
    return b;
}

// A link of the title bar: pale grey, pale blue with blue underlined text under the mouse.
QPushButton* linkButton(const char* name, const char* caption, QWidget* parent) {
    QPushButton* b = FormWidgets::button(name, caption, parent);
    b->setFlat(true);
    b->setCursor(Qt::PointingHandCursor);
    b->setStyleSheet(
        QStringLiteral("QPushButton{background:#FAFAFA;color:black;border:none;padding:3px 8px;}"
                       "QPushButton:hover{background:#E1F0FF;color:blue;text-decoration:underline;}"));
    return b;
}

QLabel* namedLabel(const char* name, const QString& text, QWidget* parent) {
    auto* l = new QLabel(text, parent);
    l->setObjectName(QLatin1String(name));
    return l;
}

QDateEdit* hiddenDate(const char* name, QWidget* parent) {
    auto* d = new QDateEdit(parent);
    d->setObjectName(QLatin1String(name));
    d->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    d->hide();
    return d;
}

}  // namespace

TFmGoodsOutorIn::TFmGoodsOutorIn(TDM& dm, QWidget* parent)
    : QWidget(parent),
      ProductRights(44, u'0'),
      StockInRights(44, u'0'),
      StockOutRights(44, u'0'),
      SaleBillRights(44, u'0'),
      m_dm(dm) {
    setObjectName(QStringLiteral("FmGoodsOutorIn"));
    setWindowTitle(QString::fromUtf8("仓库管理"));
    // Closing frees the window; going, it takes its own entry and tab from the open modules.
    setAttribute(Qt::WA_DeleteOnClose);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    auto* toolBar = new QFrame(this);
    toolBar->setObjectName(QStringLiteral("Pnl_Top"));
    auto* tools = new QHBoxLayout(toolBar);
    tools->setContentsMargins(6, 2, 6, 2);
    Sbtn_Refresh = FormWidgets::button("Sbtn_Refresh", "刷新", toolBar);
    Sbtn_Close = FormWidgets::button("Sbtn_Close", "退出", toolBar);
    for (QPushButton* b : {Sbtn_Refresh, Sbtn_Close}) {
        b->setFlat(true);
        tools->addWidget(b);
    }
    tools->addStretch(1);
    column->addWidget(toolBar);

    Pnl_Main = new QWidget(this);
    Pnl_Main->setObjectName(QStringLiteral("Pnl_Main"));
    FormWidgets::fillBackground(Pnl_Main, QColor(0x2F, 0x6F, 0xB5));
    Pnl_Main->installEventFilter(this);
    column->addWidget(Pnl_Main, 1);
    Img_backGrand = namedLabel("Img_backGrand", QString(), Pnl_Main);
    Img_backGrand->setScaledContents(true);
    m_dm.LoadBackgroundImage(*Img_backGrand);
    Img_bgshadow = namedLabel("Img_bgshadow", QString(), Pnl_Main);
    Img_bgshadow->setPixmap(shadowPicture(QSize(CenterWidth, CenterHeight), ShadowOffset));
    Img_bgshadow->hide();

    Pnl_Center = new QFrame(Pnl_Main);
    Pnl_Center->setObjectName(QStringLiteral("Pnl_Center"));
    Pnl_Center->setFixedSize(CenterWidth, CenterHeight);
    FormWidgets::fillBackground(Pnl_Center, Qt::white);

    // The title bar: the title, the hint, the list links and today's vouchers.
    imgBar = new QFrame(Pnl_Center);
    imgBar->setObjectName(QStringLiteral("imgBar"));
    imgBar->setGeometry(0, 0, CenterWidth, BarHeight);
    FormWidgets::fillBackground(imgBar, QColor(0x1E, 0x5A, 0x9C));
    auto* bar = new QGridLayout(imgBar);
    bar->setContentsMargins(10, 4, 6, 4);
    bar->setVerticalSpacing(2);
    Label_TitHouseWare = namedLabel("Label_TitHouseWare", QString::fromUtf8("仓库管理"), imgBar);
    QFont title = Label_TitHouseWare->font();
    title.setBold(true);
    title.setPointSize(title.pointSize() + 4);
    Label_TitHouseWare->setFont(title);
    Lbl_speakerCon_saleword = namedLabel("Lbl_speakerCon_saleword", QString(), imgBar);
    Lbl_speakerCon_saleword->setStyleSheet(QStringLiteral("color:#FFE680;"));
    Lbl_speakerCon_saleword->hide();
    Sbtn_showToday = linkButton("Sbtn_showToday", "今日单据", imgBar);
    Sbtn_Close2015 = FormWidgets::button("Sbtn_Close2015", "X", imgBar);
    Sbtn_Close2015->setFlat(true);
    Sbtn_Close2015->setFixedWidth(28);
    Sbtn_Close2015->setStyleSheet(QStringLiteral("QPushButton{color:white;border:none;font-weight:bold;}"));
    auto* links = new QHBoxLayout;
    links->setSpacing(6);
    Lbl_JXC_ListCKD = linkButton("Lbl_JXC_ListCKD", "  [出库单]管理与统计", imgBar);
    Lbl_JXC_ListCKD->setToolTip(QString::fromUtf8("出库单列表、查询、编辑、删除、打印等"));
    Lbl_JXC_ListCKDMX = linkButton("Lbl_JXC_ListCKDMX", "  出库产品明细统计", imgBar);
    SBtn_JXC_ListRKD = linkButton("SBtn_JXC_ListRKD", "  [入库单]管理与统计", imgBar);
    SBtn_JXC_ListRKDMX = linkButton("SBtn_JXC_ListRKDMX", "  入库产品明细统计", imgBar);
    for (QPushButton* b : {Lbl_JXC_ListCKD, Lbl_JXC_ListCKDMX, SBtn_JXC_ListRKD, SBtn_JXC_ListRKDMX})
        links->addWidget(b);
    links->addStretch(1);
    links->addWidget(Sbtn_showToday);
    bar->addWidget(Label_TitHouseWare, 0, 0);
    bar->addWidget(Lbl_speakerCon_saleword, 0, 1);
    bar->addWidget(Sbtn_Close2015, 0, 2, Qt::AlignRight | Qt::AlignTop);
    bar->addLayout(links, 1, 0, 1, 3);
    bar->setColumnStretch(1, 1);

    // Today's vouchers, sliding under the title bar.
    Pnl_TodayList = new QFrame(Pnl_Center);
    Pnl_TodayList->setObjectName(QStringLiteral("Pnl_TodayList"));
    Pnl_TodayList->setFrameShape(QFrame::StyledPanel);
    Pnl_TodayList->hide();
    auto* today = new QHBoxLayout(Pnl_TodayList);
    today->setContentsMargins(2, 2, 2, 2);
    LV_TodayList = FormWidgets::reportList("LV_TodayList",
                                           QStringList{QString::fromUtf8("单位"), QString::fromUtf8("单号")},
                                           QList<int>{420, 200}, Pnl_TodayList);
    LV_TodayList->setIconSize(QSize(16, 16));
    Sbtn_todaylistCol = FormWidgets::button("Sbtn_todaylistCol", "×", Pnl_TodayList);
    Sbtn_todaylistCol->setFlat(true);
    Sbtn_todaylistCol->setFixedWidth(24);
    Sbtn_todaylistCol->setToolTip(QString::fromUtf8("关闭今日单据显示"));
    today->addWidget(LV_TodayList, 1);
    today->addWidget(Sbtn_todaylistCol, 0, Qt::AlignTop);

    PCtrl_CangKuView = new QTabWidget(Pnl_Center);
    PCtrl_CangKuView->setObjectName(QStringLiteral("PCtrl_CangKuView"));
    PCtrl_CangKuView->setTabPosition(QTabWidget::West);
    buildPages();
    placeTodayPanel(0);

    m_slide = new QTimer(this);
    connect(m_slide, &QTimer::timeout, this, &TFmGoodsOutorIn::slideTick);

    // Creation: this month's period, page 0.
    const QDate now = m_dm.helpers().today();
    SEdt_Year->setValue(now.year());
    SEdt_Month->setValue(now.month());
    setPeriodFromSpins();
    Label_TitHouseWare->setStyleSheet(QStringLiteral("color:white;"));
    PCtrl_CangKuView->setCurrentIndex(0);

    const auto on = [this](QAbstractButton* b, auto slot) {
        connect(b, &QAbstractButton::clicked, this, slot);
    };
    on(Lbl_JXC_ListCKD, [this] { openList(6072); });
    on(Lbl_JXC_ListCKDMX, [this] { openList(7012); });
    on(SBtn_JXC_ListRKD, [this] { openList(6071); });
    on(SBtn_JXC_ListRKDMX, [this] { openList(7011); });
    on(Sbtn_showToday, [this] { ToggleTodayList(); });
    on(Sbtn_todaylistCol, [this] {
        if (todayListOpen()) ToggleTodayList();
    });
    on(SBtn_JXC_Yifahuo, [this] { openList(6086); });
    on(SBtn_Custom, [this] { openList(6061); });
    on(SBtn_JXC_ListXSD, [this] { newSaleBill(); });
    on(SBtn_JXC_NewCKD, [this] { NewVoucher(false); });
    on(SBtn_RKYFK, [this] { openList(6112); });
    on(SBtn_JXC_ListGYS, [this] { openList(7002); });
    on(SBtn_JXC_NewRKD, [this] { NewVoucher(true); });
    on(SBtn_JXC_ListPro, [this] {
        hideProductHints();
        openList(7003);
    });
    on(SBtn_JXC_NewPro, [this] { newProduct(); });
    on(SBtn_JXC_InportPro, [this] { importProducts(); });
    on(SBtn_JXC_DispyPro, [this] { transferProducts(); });
    on(SBtn_JXC_SetCangku, [this] { editWarehouses(); });
    on(SBtn_JXC_kucunjinjie, [this] { openList(6092); });
    on(SBtn_JXC_CBHS, [this] { costProducts(); });
    on(Sbtn_ProductOutOrInMonth, [this] { movementStats(); });
    on(SBtn_MonthPre, [this] { StepPeriod(-1); });
    on(SBtn_MonthNext, [this] { StepPeriod(1); });
    on(SBtn_Refresh2, [this] { Refresh(); });
    on(Sbtn_Refresh, [this] { Refresh(); });
    on(Sbtn_Close, [this] { close(); });
    on(Sbtn_Close2015, [this] { close(); });
    connect(RBtn_Year, &QRadioButton::toggled, this, [this](bool year) {
        SEdt_Month->setVisible(!year);
        Lbl_MonthTit->setVisible(!year);
        setPeriodFromSpins();
    });
    connect(LV_TodayList, &QTreeWidget::itemDoubleClicked, this,
            [this](QTreeWidgetItem* item) { openTodayItem(item); });
    connect(PCtrl_CangKuView, &QTabWidget::currentChanged, this, [this](int page) {
        if (page == 3) RebuildSummary();
    });
}

TFmGoodsOutorIn::~TFmGoodsOutorIn() = default;

void TFmGoodsOutorIn::buildPages() {
    const auto page = [this](const char* name, const char* caption) {
        auto* w = new QWidget;
        w->setObjectName(QLatin1String(name));
        PCtrl_CangKuView->addTab(w, QString::fromUtf8(caption));
        return w;
    };
    const auto grid = [](QWidget* w) {
        auto* g = new QGridLayout(w);
        g->setContentsMargins(30, 24, 30, 24);
        g->setHorizontalSpacing(24);
        g->setVerticalSpacing(18);
        return g;
    };
    const QColor out(0xE8, 0x6A, 0x3C), in(0x2E, 0xA0, 0x5A), stock(0x2F, 0x6F, 0xB5),
        stats(0x8E, 0x4C, 0xC0);

    TabSheet1 = page("TabSheet1", "出库管理");
    QGridLayout* g = grid(TabSheet1);
    SBtn_JXC_ListXSD = deskButton("SBtn_JXC_ListXSD", "开销售订单", "售", out, TabSheet1);
    Img_SaleToSenPro = FormWidgets::picture("Img_SaleToSenPro", flowArrow(), TabSheet1);
    SBtn_JXC_Yifahuo = deskButton("SBtn_JXC_Yifahuo", "销售应发货(出库)", "发", out, TabSheet1);
    SBtn_Custom = deskButton("SBtn_Custom", "客户单位", "客", out, TabSheet1);
    SBtn_JXC_NewCKD = deskButton("SBtn_JXC_NewCKD", "其他出库开单", "出", out, TabSheet1);
    // The badge rides on the shipping button's corner.
    Img_sxyfh_remind = FormWidgets::picture("Img_sxyfh_remind", badgePicture(26), SBtn_JXC_Yifahuo);
    Img_sxyfh_remind->setGeometry(88, 0, 26, 26);
    Lbl_sxyfh_remind = namedLabel("Lbl_sxyfh_remind", QStringLiteral("0"), SBtn_JXC_Yifahuo);
    Lbl_sxyfh_remind->setGeometry(88, 0, 26, 26);
    Lbl_sxyfh_remind->setAlignment(Qt::AlignCenter);
    Lbl_sxyfh_remind->setStyleSheet(QStringLiteral("color:white;font-weight:bold;"));
    Img_sxyfh_remind->hide();
    Lbl_sxyfh_remind->hide();
    g->addWidget(SBtn_JXC_ListXSD, 0, 0);
    g->addWidget(Img_SaleToSenPro, 0, 1, Qt::AlignCenter);
    g->addWidget(SBtn_JXC_Yifahuo, 0, 2);
    g->addWidget(SBtn_Custom, 1, 0);
    g->addWidget(SBtn_JXC_NewCKD, 1, 2);
    g->setRowStretch(2, 1);
    g->setColumnStretch(3, 1);

    TabSheet5 = page("TabSheet5", "入库管理");
    g = grid(TabSheet5);
    SBtn_JXC_NewRKD = deskButton("SBtn_JXC_NewRKD", "入库开单", "入", in, TabSheet5);
    SBtn_JXC_ListGYS = deskButton("SBtn_JXC_ListGYS", "供应商", "供", in, TabSheet5);
    SBtn_RKYFK = deskButton("SBtn_RKYFK", "入库应付款", "付", in, TabSheet5);
    g->addWidget(SBtn_JXC_NewRKD, 0, 0);
    g->addWidget(SBtn_JXC_ListGYS, 0, 1);
    g->addWidget(SBtn_RKYFK, 0, 2);
    g->setRowStretch(1, 1);
    g->setColumnStretch(3, 1);

    TabSheet6 = page("TabSheet6", "库存管理");
    g = grid(TabSheet6);
    SBtn_JXC_ListPro = deskButton("SBtn_JXC_ListPro", "产品档案与库存", "库", stock, TabSheet6);
    // New product, import and transfer say what they do by their pictures alone.
    SBtn_JXC_NewPro = deskButton("SBtn_JXC_NewPro", "", "新", stock, TabSheet6);
    SBtn_JXC_NewPro->setToolTip(QString::fromUtf8("新增产品"));
    SBtn_JXC_InportPro = deskButton("SBtn_JXC_InportPro", "", "导", stock, TabSheet6);
    SBtn_JXC_InportPro->setToolTip(QString::fromUtf8("从Excel导入产品"));
    SBtn_JXC_DispyPro = deskButton("SBtn_JXC_DispyPro", "", "调", stock, TabSheet6);
    SBtn_JXC_DispyPro->setToolTip(QString::fromUtf8("产品调拨"));
    SBtn_JXC_SetCangku = deskButton("SBtn_JXC_SetCangku", "仓库分类", "仓", stock, TabSheet6);
    SBtn_JXC_kucunjinjie = deskButton("SBtn_JXC_kucunjinjie", "库存警戒", "警", stock, TabSheet6);
    SBtn_JXC_CBHS = deskButton("SBtn_JXC_CBHS", "成本核算", "算", stock, TabSheet6);
    Img_addproduct_remind = FormWidgets::picture("Img_addproduct_remind", badgePicture(22), TabSheet6);
    Lbl_addproduct_remind = namedLabel("Lbl_addproduct_remind", QString(), TabSheet6);
    Lbl_addproduct_remind->setStyleSheet(QStringLiteral("color:#E03020;font-weight:bold;font-size:18px;"));
    for (QLabel* l : {Img_addproduct_remind, Lbl_addproduct_remind}) {
        l->setCursor(Qt::PointingHandCursor);
        l->installEventFilter(this);
        l->hide();
    }
    auto* hint = new QHBoxLayout;
    hint->addWidget(Img_addproduct_remind);
    hint->addWidget(Lbl_addproduct_remind);
    hint->addStretch(1);
    Cbb_sSortName = FormWidgets::comboBox("Cbb_sSortName", TabSheet6);
    Cbb_sSortName->hide();
    g->addWidget(SBtn_JXC_ListPro, 0, 0);
    g->addWidget(SBtn_JXC_NewPro, 0, 1);
    g->addLayout(hint, 0, 2);
    g->addWidget(SBtn_JXC_InportPro, 1, 0);
    g->addWidget(SBtn_JXC_DispyPro, 1, 1);
    g->addWidget(SBtn_JXC_SetCangku, 1, 2);
    g->addWidget(SBtn_JXC_kucunjinjie, 2, 0);
    g->addWidget(SBtn_JXC_CBHS, 2, 1);
    g->setRowStretch(3, 1);
    g->setColumnStretch(3, 1);

    TabSheet7 = page("TabSheet7", "统计分析");
    auto* s = new QVBoxLayout(TabSheet7);
    s->setContentsMargins(20, 12, 20, 12);
    Sbtn_ProductOutOrInMonth =
        deskButton("Sbtn_ProductOutOrInMonth", "本月出入库汇总表", "表", stats, TabSheet7);
    Sbtn_ProductOutOrInMonth->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    Sbtn_ProductOutOrInMonth->setIconSize(QSize(32, 32));
    Sbtn_ProductOutOrInMonth->setMinimumSize(200, 40);
    auto* period = new QHBoxLayout;
    RBtn_Month = FormWidgets::radio("RBtn_Month", "按月", TabSheet7);
    RBtn_Year = FormWidgets::radio("RBtn_Year", "按年", TabSheet7);
    RBtn_Month->setChecked(true);
    SBtn_MonthPre = FormWidgets::button("SBtn_MonthPre", "<", TabSheet7);
    SEdt_Year = FormWidgets::spinBox("SEdt_Year", 1900, 5000, 1, TabSheet7);
    SEdt_Month = FormWidgets::spinBox("SEdt_Month", 1, 12, 1, TabSheet7);
    Lbl_MonthTit = namedLabel("Lbl_MonthTit", QString::fromUtf8("月"), TabSheet7);
    SBtn_MonthNext = FormWidgets::button("SBtn_MonthNext", ">", TabSheet7);
    SBtn_Refresh2 = FormWidgets::button("SBtn_Refresh2", "", TabSheet7);
    SBtn_Refresh2->setIcon(QIcon(deskPicture("刷", stats, 20)));
    SBtn_Refresh2->setToolTip(QString::fromUtf8("刷新"));
    for (QPushButton* b : {SBtn_MonthPre, SBtn_MonthNext, SBtn_Refresh2}) b->setFixedWidth(32);
    period->addWidget(Sbtn_ProductOutOrInMonth);
    period->addStretch(1);
    period->addWidget(RBtn_Month);
    period->addWidget(RBtn_Year);
    period->addSpacing(12);
    period->addWidget(SBtn_MonthPre);
    period->addWidget(SEdt_Year);
    period->addWidget(namedLabel("", QString::fromUtf8("年"), TabSheet7));
    period->addWidget(SEdt_Month);
    period->addWidget(Lbl_MonthTit);
    period->addWidget(SBtn_MonthNext);
    period->addWidget(SBtn_Refresh2);
    s->addLayout(period);
    Memo_zwzl = new QPlainTextEdit(QString::fromUtf8("进出库总览"), TabSheet7);
    Memo_zwzl->setObjectName(QStringLiteral("Memo_zwzl"));
    Memo_zwzl->setReadOnly(true);
    s->addWidget(Memo_zwzl, 1);
    DTP_begin = hiddenDate("DTP_begin", TabSheet7);
    DTP_End = hiddenDate("DTP_End", TabSheet7);
    DTP_Today = hiddenDate("DTP_Today", this);
}

// ---- Showing and rights ----

void TFmGoodsOutorIn::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (!event->spontaneous()) ShowDesk();
}

void TFmGoodsOutorIn::ShowDesk() {
    DTP_Today->setDate(m_dm.helpers().today());
    Img_sxyfh_remind->hide();
    Lbl_sxyfh_remind->hide();
    if (m_dm.HasModuleRight(6086, 0, this)) {
        SBtn_JXC_Yifahuo->show();
        countBillsToShip();
    } else {
        SBtn_JXC_Yifahuo->hide();
    }
    if (Lbl_sxyfh_remind->text() == u"0" && !m_dm.ProductLineSettings.productsExist) {
        Lbl_speakerCon_saleword->setText(
            QString::fromUtf8("提示：您还没有添加产品库存，如果需要开单，请先添加产品！"));
        Lbl_speakerCon_saleword->show();
        PCtrl_CangKuView->setCurrentIndex(2);
        Lbl_addproduct_remind->setText(QStringLiteral("?"));
        Lbl_addproduct_remind->show();
        Img_addproduct_remind->show();
    }
    takeRights();
    centreContent();
}

void TFmGoodsOutorIn::takeRights() {
    const auto has = [this](int code) { return m_dm.HasModuleRight(code, 0, this); };
    SBtn_JXC_kucunjinjie->setEnabled(has(6092));
    SBtn_JXC_ListGYS->setEnabled(has(7002));

    const bool products = has(7003);
    if (products) ProductRights = m_dm.GetModuleRights(7003);
    const auto granted = [this](int position) { return m_dm.HasRight(ProductRights, position, 1, this); };
    SBtn_JXC_ListPro->setEnabled(products);
    SBtn_JXC_NewPro->setEnabled(products && granted(11));
    SBtn_JXC_InportPro->setEnabled(products && granted(9));
    for (QToolButton* b : {SBtn_JXC_DispyPro, SBtn_JXC_SetCangku, SBtn_JXC_CBHS})
        b->setEnabled(products && granted(12));

    const bool in = has(6071), out = has(6072);
    SBtn_JXC_NewRKD->setEnabled(in);
    if (in) StockInRights = m_dm.GetModuleRights(6071);
    SBtn_JXC_NewCKD->setEnabled(out);
    if (out) StockOutRights = m_dm.GetModuleRights(6072);

    SBtn_JXC_ListXSD->hide();
    for (int code : {6025, 6102}) {
        if (!has(code)) continue;
        SaleBillRights = m_dm.GetModuleRights(code);
        SBtn_JXC_ListXSD->setProperty("Tag", code);
        SBtn_JXC_ListXSD->show();
        break;
    }
    Img_SaleToSenPro->setVisible(!SBtn_JXC_ListXSD->isHidden());
}

void TFmGoodsOutorIn::countBillsToShip() {
    const int count = WorkCounters(m_dm.dmNormal().pool(), m_dm.helpers(), this)
                          .CountBillsToShip(products::msg::DeskShipCountFailed);
    Lbl_sxyfh_remind->setText(QString::number(count));
    if (count != 0) {
        Img_sxyfh_remind->show();
        Lbl_sxyfh_remind->show();
        Lbl_sxyfh_remind->raise();
    }
}

// ---- Period, refresh and summary ----

void TFmGoodsOutorIn::setPeriodFromSpins() {
    const stocksummary::Period p =
        stocksummary::periodOf(RBtn_Year->isChecked(), SEdt_Year->value(), SEdt_Month->value());
    DTP_begin->setDate(p.first);
    DTP_End->setDate(p.last);
}

void TFmGoodsOutorIn::StepPeriod(int delta) {
    const auto next = stocksummary::step(RBtn_Year->isChecked(), {SEdt_Year->value(), SEdt_Month->value()},
                                         delta, SEdt_Year->minimum(), SEdt_Year->maximum());
    if (next) {
        SEdt_Year->setValue(next->year);
        SEdt_Month->setValue(next->month);
    }
    Refresh();
}

void TFmGoodsOutorIn::Refresh() {
    setPeriodFromSpins();
    const int page = PCtrl_CangKuView->currentIndex();
    if (page == 0) {
        Img_sxyfh_remind->hide();
        Lbl_sxyfh_remind->hide();
        if (m_dm.HasModuleRight(6086, 0, this)) countBillsToShip();
    } else if (page == 3) {
        RebuildSummary();
    }
    centreContent();
}

void TFmGoodsOutorIn::RebuildSummary() {
    ui::BusyCursor busy;
    Memo_zwzl->clear();
    stocksummary::Access access;
    access.products = m_dm.HasModuleRight(7003, 0, this);
    access.stockIn = m_dm.HasModuleRight(6071, 0, this);
    access.stockOut = m_dm.HasModuleRight(6072, 0, this);
    access.toShip = m_dm.HasModuleRight(6086, 0, this);
    const auto totals =
        stocksummary::readTotals(m_dm.dmNormal().pool(), access, {DTP_begin->date(), DTP_End->date()}, this);
    if (!totals) return;
    Memo_zwzl->setPlainText(stocksummary::summaryLines(access, *totals, RBtn_Year->isChecked(),
                                                       SEdt_Year->text(), SEdt_Month->text(),
                                                       m_dm.QuantityFormat)
                                .join(u'\n'));
}

// ---- Layout ----

void TFmGoodsOutorIn::centreContent() {
    // A window narrower than the panel keeps the panel's title in reach rather than centred.
    const int left = qMax(0, (Pnl_Main->width() - Pnl_Center->width()) / 2);
    const int top = qMax(0, (Pnl_Main->height() - Pnl_Center->height()) / 2);
    Pnl_Center->move(left, top);
    Img_bgshadow->move(left - ShadowOffset, top - ShadowOffset);
    Img_bgshadow->resize(Img_bgshadow->pixmap().size());
    Img_bgshadow->show();
    Img_bgshadow->stackUnder(Pnl_Center);
}

bool TFmGoodsOutorIn::eventFilter(QObject* watched, QEvent* event) {
    if (watched == Pnl_Main && event->type() == QEvent::Resize) {
        Img_backGrand->setGeometry(Pnl_Main->rect());
        Img_backGrand->lower();
        centreContent();
    } else if ((watched == Lbl_addproduct_remind || watched == Img_addproduct_remind) &&
               event->type() == QEvent::MouseButtonRelease &&
               static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        newProduct();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

// ---- Today's vouchers ----

bool TFmGoodsOutorIn::todayListOpen() const {
    return m_slideTarget > 0;
}

void TFmGoodsOutorIn::addTodayItem(qint64 id, const QString& company, const QString& number, bool stockIn,
                                   bool atTop) {
    auto* item = new QTreeWidgetItem(QStringList{company, number});
    item->setData(0, Qt::UserRole, id);
    const int picture = stockIn ? StockInPicture : StockOutPicture;
    item->setData(0, PictureRole, picture);
    item->setIcon(0, QIcon(deskPicture(stockIn ? "入" : "出",
                                       stockIn ? QColor(0x2E, 0xA0, 0x5A) : QColor(0xE8, 0x6A, 0x3C), 16)));
    if (atTop)
        LV_TodayList->insertTopLevelItem(0, item);
    else
        LV_TodayList->addTopLevelItem(item);
}

bool TFmGoodsOutorIn::LoadTodayList() {
    ui::BusyCursor busy;
    LV_TodayList->clear();
    const QDate today = DTP_Today->date();
    for (bool stockIn : {true, false}) {
        if (!(stockIn ? SBtn_JXC_NewRKD : SBtn_JXC_NewCKD)->isEnabled()) continue;
        const auto rows = stocksummary::readToday(m_dm.dmNormal().pool(), stockIn, today, this);
        if (!rows) return false;
        for (const stocksummary::TodayVoucher& v : *rows)
            addTodayItem(v.id, v.company, v.number, stockIn, false);
    }
    return true;
}

void TFmGoodsOutorIn::ToggleTodayList() {
    if (todayListOpen()) {
        m_slideTarget = 0;
    } else {
        LoadTodayList();
        m_slideTarget = TodayPanelHeight;
    }
    if (slideStepMs <= 0) {
        m_slide->stop();
        placeTodayPanel(m_slideTarget);
    } else {
        m_slide->start(slideStepMs);
    }
}

void TFmGoodsOutorIn::slideTick() {
    const int now = Pnl_TodayList->isHidden() ? 0 : Pnl_TodayList->height();
    const int next =
        now < m_slideTarget ? qMin(now + SlideStep, m_slideTarget) : qMax(now - SlideStep, m_slideTarget);
    placeTodayPanel(next);
    Pnl_Center->repaint();
    if (next == m_slideTarget) m_slide->stop();
}

void TFmGoodsOutorIn::placeTodayPanel(int height) {
    const int top = BarHeight + BarGap;
    Pnl_TodayList->setGeometry(0, top, CenterWidth, height);
    Pnl_TodayList->setVisible(height > 0);
    const int pagesTop = height > 0 ? top + height + BarGap : top;
    PCtrl_CangKuView->setGeometry(0, pagesTop, CenterWidth, PagesHeight - (pagesTop - top));
}

void TFmGoodsOutorIn::openTodayItem(QTreeWidgetItem* item) {
    if (!item) return;
    const bool stockIn = item->data(0, PictureRole).toInt() == StockInPicture;
    const int code = stockIn ? 6071 : 6072;
    m_dm.OpenRecordEditor(0, m_dm.CurrentUserId, m_dm.CurrentUserName, code, code,
                          item->data(0, Qt::UserRole).toLongLong(), QString(),
                          stockIn ? StockInRights : StockOutRights, 0, 0, 1, 0, this);
}

// ---- New records and tools ----

void TFmGoodsOutorIn::NewVoucher(bool stockIn) {
    const QString& rights = stockIn ? StockInRights : StockOutRights;
    if (!m_dm.HasRight(rights, 11, 0, this)) return;
    const int code = stockIn ? 6071 : 6072;
    const RecordEditorEntry* entry = m_dm.windows().recordEditor(code);
    if (!entry || !entry->make) return;
    RecordOpener& opener = m_dm.recordOpener();
    RecordOpen open;
    if (!opener.prepare(*entry, 0, code, code, 0, QString(), rights, 0, open)) return;
    open.TreeTypeId = stockIn ? 6540 : 6541;
    std::unique_ptr<RecordForm> form = entry->make(m_dm, open, this);
    if (!form) return;
    if (opener.runForm)
        opener.runForm(*form);
    else
        form->exec();
    const int tag = form->saveTag();
    const qint64 id = form->recordTag();
    const auto* company = form->findChild<QLineEdit*>(QStringLiteral("Edt_sInProCom"));
    const QString companyText = company ? company->text() : QString();
    const QString number = form->Edt_sNo->text();
    form.reset();
    if (tag != SavedTag || id <= 0) return;
    // Put on top of whatever the list held when it was last filled; opening does not reload it.
    addTodayItem(id, companyText, number, stockIn, true);
    if (!todayListOpen()) {
        m_slideTarget = TodayPanelHeight;
        if (slideStepMs <= 0)
            placeTodayPanel(m_slideTarget);
        else
            m_slide->start(slideStepMs);
    }
}

void TFmGoodsOutorIn::newSaleBill() {
    if (!m_dm.HasRight(SaleBillRights, 11, 0, this)) return;
    const int view = SBtn_JXC_ListXSD->property("Tag").toInt();
    if (m_dm.OpenRecordEditor(0, m_dm.CurrentUserId, m_dm.CurrentUserName, 6025, view, 0, QString(),
                              SaleBillRights, 0, 0, 1, 0, this) == SavedTag)
        Refresh();
}

void TFmGoodsOutorIn::hideProductHints() {
    Lbl_speakerCon_saleword->hide();
    Lbl_addproduct_remind->hide();
    Img_addproduct_remind->hide();
}

void TFmGoodsOutorIn::openList(int moduleCode) {
    if (!m_dm.HasModuleRight(moduleCode, 1, this)) return;
    m_dm.OpenModule(0, m_dm.CurrentUserId, m_dm.CurrentUserName, moduleCode, -1, QString(), QString(), 0, 0,
                    1, 1);
}

void TFmGoodsOutorIn::followWithProductList() {
    if (SBtn_JXC_ListPro->isEnabled()) openList(7003);
}

void TFmGoodsOutorIn::newProduct() {
    if (!m_dm.HasRight(ProductRights, 11, 0, this)) return;
    if (m_dm.OpenRecordEditor(0, m_dm.CurrentUserId, m_dm.CurrentUserName, 7003, 7003, 0, QString(),
                              ProductRights, 0, 0, 1, 0, this) != SavedTag)
        return;
    hideProductHints();
    followWithProductList();
}

void TFmGoodsOutorIn::importProducts() {
    if (!m_dm.HasRight(ProductRights, 9, 0, this)) return;
    if (m_dm.dmNormal().ShowExcelImport(QStringLiteral("qdhproductinfo"), QString::fromUtf8("产品库存"), 7003,
                                        7003, 7003, this) == SavedTag)
        followWithProductList();
}

void TFmGoodsOutorIn::transferProducts() {
    if (!m_dm.HasRight(ProductRights, 12, 0, this)) return;
    if (m_dm.ShowProductTransfer(-1) == SavedTag) followWithProductList();
}

void TFmGoodsOutorIn::costProducts() {
    if (!m_dm.HasRight(ProductRights, 12, 1, this)) {
        ui::Dialogs::show(this, products::msg::DeskCostNoEditRight);
        return;
    }
    if (m_dm.ShowCostCalcTool() == SavedTag) followWithProductList();
}

void TFmGoodsOutorIn::editWarehouses() {
    if (!m_dm.HasModuleRight(7003, 0, this)) {
        ui::Dialogs::show(this, products::msg::DeskNoProductModule);
        return;
    }
    if (!m_dm.HasRight(ProductRights, 12, 0, this)) return;
    QString chosen;
    m_dm.dmNormal().FillBaseInfoCombo(*Cbb_sSortName, 7003, 7003, 4, false, chosen);
}

void TFmGoodsOutorIn::movementStats() {
    if (!m_dm.HasModuleRight(6071, 0, this) || !m_dm.HasModuleRight(6072, 0, this)) {
        ui::Dialogs::show(this, products::msg::DeskStatsNeedVouchers);
        return;
    }
    m_dm.ShowStockMovementStats(7003, 7003);
}
