#include "tfmaccountmanage.h"

#include <QDateEdit>
#include <QEvent>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLinearGradient>
#include <QListWidget>
#include <QPainter>
#include <QPainterPath>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>
#include <QSpinBox>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include "busycursor.h"
#include "dm/savedtag.h"
#include "dm/tdm.h"
#include "dm/tdmnormal.h"
#include "financefigures.h"
#include "financewindowmessages.h"
#include "formwidgets.h"
#include "record/recordform.h"
#include "registry/moduledispatcher.h"
#include "registry/recordopener.h"
#include "registry/windowregistry.h"
#include "tfmeditlledgerzz.h"
#include "tfmeditlledmielit.h"

namespace {

constexpr int LeftWidth = 700, RightWidth = 200, CenterWidth = LeftWidth + RightWidth;
constexpr int BarHeight = 64, BarGap = 2;
constexpr int CenterHeight = BarHeight + BarGap + TFmaccountmanage::PagesHeight;
constexpr int TilePicture = 56;

// Modules the window opens or tests.
constexpr int ReceivablesDashboard = 6083, Customers = 6061, OtherMoney = 6031, StockInPayables = 6112,
              Suppliers = 7002, Accounts = 6028, Transfers = 6099, Receipts = 6079, Invoices = 6073,
              StockInPayments = 6115;

// The hub's own pictures: a rounded tile in the link's colour with one white character that says
// what the link does.
QPixmap hubPicture(const char* glyph, QColor colour, int size = TilePicture) {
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

QPixmap hubBadge(int size) {
    QPixmap p(size, size);
    p.fill(Qt::transparent);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    g.setPen(QPen(Qt::white, 2));
    g.setBrush(QColor(0xE0, 0x30, 0x20));
    g.drawEllipse(QRectF(1, 1, size - 2, size - 2));
    return p;
}

QPixmap hubShadow(QSize panel, int margin) {
    QPixmap p(panel + QSize(2 * margin, 2 * margin));
    p.fill(Qt::transparent);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    for (int i = 0; i < margin; ++i) {
        g.setPen(QPen(QColor(0, 0, 0, 6 + 3 * i), 1));
        g.drawRoundedRect(QRectF(i + 0.5, i + 0.5, p.width() - 2 * i - 1, p.height() - 2 * i - 1), margin,
                          margin);
    }
    return p;
}

// A picture link of the left tabs: bold and underlined under the mouse.
QToolButton* hubTile(const char* name, const char* caption, const char* glyph, QColor colour,
                     QWidget* parent) {
    auto* b = new QToolButton(parent);
    b->setObjectName(QLatin1String(name));
    b->setText(QString::fromUtf8(caption));
    b->setIcon(QIcon(hubPicture(glyph, colour)));
    b->setIconSize(QSize(TilePicture, TilePicture));
    b->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    b->setAutoRaise(true);
    b->setMinimumSize(130, 96);
    b->setCursor(Qt::PointingHandCursor);
    b->setStyleSheet(
        QStringLiteral("QToolButton{border:none;color:#203040;}"
                       "QToolButton:hover{font-weight:bold;text-decoration:underline;}"
                       "QToolButton:disabled{color:#A0A0A0;}"));
    return b;
}

// A link of the right column: near white with black text, light blue with blue underlined text
// under the mouse.
QPushButton* columnLink(const char* name, const char* caption, QWidget* parent) {
    QPushButton* b = FormWidgets::button(name, caption, parent);
    b->setFlat(true);
    b->setCursor(Qt::PointingHandCursor);
    b->setStyleSheet(QStringLiteral(
        "QPushButton{background:rgb(250,250,250);color:black;border:none;padding:4px 6px;text-align:left;}"
        "QPushButton:hover{background:rgb(185,219,255);color:blue;text-decoration:underline;}"
        "QPushButton:disabled{color:#A0A0A0;}"));
    return b;
}

// The other links: plain text, bold and underlined under the mouse.
QPushButton* plainLink(const char* name, const char* caption, QWidget* parent, const char* colour = "black") {
    QPushButton* b = FormWidgets::button(name, caption, parent);
    b->setFlat(true);
    b->setCursor(Qt::PointingHandCursor);
    b->setStyleSheet(QStringLiteral("QPushButton{border:none;color:%1;padding:3px 8px;}"
                                    "QPushButton:hover{font-weight:bold;text-decoration:underline;}")
                         .arg(QLatin1String(colour)));
    return b;
}

QLabel* hubLabel(const char* name, const QString& text, QWidget* parent) {
    auto* l = new QLabel(text, parent);
    l->setObjectName(QLatin1String(name));
    return l;
}

QDateEdit* hiddenDay(const char* name, QWidget* parent) {
    auto* d = new QDateEdit(parent);
    d->setObjectName(QLatin1String(name));
    d->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    d->hide();
    return d;
}

// A badge riding on the link's top right corner; clicks go through to the link.
void placeBadge(QLabel*& image, QLabel*& count, const char* imageName, const char* countName,
                QToolButton* link) {
    image = FormWidgets::picture(imageName, hubBadge(26), link);
    count = hubLabel(countName, QStringLiteral("0"), link);
    for (QLabel* l : {image, count}) {
        l->setGeometry(98, 0, 26, 26);
        l->setAttribute(Qt::WA_TransparentForMouseEvents);
        l->hide();
    }
    count->setAlignment(Qt::AlignCenter);
    count->setStyleSheet(QStringLiteral("color:white;font-weight:bold;"));
}

QIcon todayPicture(int picture) {
    switch (picture) {
        case financefigures::ReceiptPicture:
            return QIcon(hubPicture("销", QColor(0x2F, 0x6F, 0xB5), 32));
        case financefigures::IncomePicture:
            return QIcon(hubPicture("收", QColor(0x2E, 0xA0, 0x5A), 32));
        case financefigures::ExpensePicture:
            return QIcon(hubPicture("付", QColor(0xD0, 0x4A, 0x3C), 32));
        default:
            return QIcon();
    }
}

}  // namespace

TFmaccountmanage::TFmaccountmanage(TDM& dm, QWidget* parent)
    : QWidget(parent), ReceiptRights(44, u'0'), AccountRights(44, u'0'), m_dm(dm) {
    setObjectName(QStringLiteral("Fmaccountmanage"));
    setWindowTitle(QString::fromUtf8("财务管理"));
    // Closing frees the window; going, it takes its own entry and tab from the open modules.
    setAttribute(Qt::WA_DeleteOnClose);
    // Offscreen nothing is watched sliding: the today panel moves at once.
    if (QGuiApplication::platformName() == u"offscreen") slideStepMs = 0;

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto* toolBar = new QFrame(this);
    toolBar->setObjectName(QStringLiteral("Pnl_Top"));
    auto* tools = new QHBoxLayout(toolBar);
    tools->setContentsMargins(6, 2, 6, 2);
    SBtn_Refresh = FormWidgets::button("SBtn_Refresh", "刷新", toolBar);
    Sbtn_Back = FormWidgets::button("Sbtn_Back", "返回", toolBar);
    Sbtn_Close = FormWidgets::button("Sbtn_Close", "退出", toolBar);
    for (QPushButton* b : {SBtn_Refresh, Sbtn_Back, Sbtn_Close}) {
        b->setFlat(true);
        tools->addWidget(b);
    }
    Sbtn_Back->hide();
    tools->addStretch(1);
    column->addWidget(toolBar);

    // Pages change through the window's own links: no tab strip.
    PCtrl_main = new QTabWidget(this);
    PCtrl_main->setObjectName(QStringLiteral("PCtrl_main"));
    PCtrl_main->tabBar()->hide();
    PCtrl_main->setDocumentMode(true);
    column->addWidget(PCtrl_main, 1);
    TabSheet_Overview = new QWidget;
    TabSheet_Overview->setObjectName(QStringLiteral("TabSheet_Overview"));
    PCtrl_main->addTab(TabSheet_Overview, QString::fromUtf8("收支总览"));
    TabSheet_Disburse = new QWidget;
    TabSheet_Disburse->setObjectName(QStringLiteral("TabSheet_Disburse"));
    PCtrl_main->addTab(TabSheet_Disburse, QString::fromUtf8("呈批费用"));
    buildOverview();
    buildDisbursement();

    m_slide = new QTimer(this);
    connect(m_slide, &QTimer::timeout, this, &TFmaccountmanage::slideTick);

    // Creation: this month, the first left tab, the overview page, the links by module.
    m_dm.LoadBackgroundImage(*Img_backGrand);
    const QDate now = m_dm.helpers().today();
    SEdt_Year->setValue(now.year());
    SEdt_Month->setValue(now.month());
    setPeriodFromSpins();
    PCtrl_CaiWuView->setCurrentIndex(ReceiptsTab);
    PCtrl_main->setCurrentIndex(OverviewPage);
    const bool receivables = hasModule(ReceivablesDashboard), payables = hasModule(StockInPayables);
    SBtn_SXYSK->setVisible(receivables);
    SBtn_SXYSK->setEnabled(receivables);
    SBtn_RKYFK->setVisible(payables);
    SBtn_RKYFK->setEnabled(payables);
    Lbl_CXTJ_XSKP->setEnabled(hasModule(Invoices));
    Lbl_CXTJ_XSSK->setEnabled(hasModule(Receipts));
    Lbl_CXTJ_RKFK->setEnabled(hasModule(StockInPayments));
    Lbl_CXTJ_QTSZ->setEnabled(hasModule(OtherMoney));
    Lbl_CXTJ_ZHJZZ->setEnabled(hasModule(Transfers));
    if (hasModule(Receipts)) ReceiptRights = m_dm.GetModuleRights(Receipts);

    const auto on = [this](QAbstractButton* b, auto slot) {
        connect(b, &QAbstractButton::clicked, this, slot);
    };
    on(SBtn_Refresh, [this] { Refresh(); });
    on(SBtn_Refresh2, [this] { Refresh(); });
    on(Sbtn_Back, [this] { BackToOverview(); });
    on(Sbtn_Close, [this] { close(); });
    on(Sbtn_Close2015, [this] { close(); });
    on(Sbtn_showToday, [this] { ToggleTodayList(); });
    on(Sbtn_todaylistCol, [this] {
        if (todayListOpen()) ToggleTodayList();
    });
    on(SBtn_SXYSK, [this] { openList(ReceivablesDashboard); });
    on(SBtn_Custom, [this] { openList(Customers); });
    on(SBtn_NewINmoney, [this] { NewOtherMoney(true); });
    on(SBtn_RKYFK, [this] { stockInPayables(); });
    on(SBtn_NewOutmoney, [this] { NewOtherMoney(false); });
    on(Sbtn_ChenpiBokuan, [this] {
        if (mayAddOtherMoney()) ShowDisbursement();
    });
    on(Sbtn_ComSupply, [this] { openList(Suppliers); });
    on(SBtn_TJ_GLZH, [this] { newAccount(); });
    on(SBtn_TJ_NBZZ, [this] { newTransfer(); });
    on(SBtn_TJ_GLZHList, [this] { openList(Accounts); });
    on(SBtn_TJ_YWYHKFX, [this] { salesOutstanding(); });
    on(Lbl_CXTJ_XSKP, [this] { openList(Invoices); });
    on(SBtn_TJ_AllShouzhiList, [this] { incomeExpenseList(1); });
    on(SBtn_TJ_AllPayList, [this] { incomeExpenseList(2); });
    on(Lbl_searchbysort, [this] {
        const bool show = Lbl_CXTJ_XSSK->isHidden();
        for (QPushButton* b : {Lbl_CXTJ_XSSK, Lbl_CXTJ_RKFK, Lbl_CXTJ_QTSZ, Lbl_CXTJ_ZHJZZ})
            b->setVisible(show);
    });
    on(Lbl_CXTJ_XSSK, [this] { openList(Receipts); });
    on(Lbl_CXTJ_RKFK, [this] { openList(StockInPayments); });
    on(Lbl_CXTJ_QTSZ, [this] { openList(OtherMoney); });
    on(Lbl_CXTJ_ZHJZZ, [this] { openList(Transfers); });
    on(SBtn_MonthPre, [this] { StepPeriod(-1); });
    on(SBtn_MonthNext, [this] { StepPeriod(1); });
    connect(RBtn_Year, &QRadioButton::toggled, this, [this](bool year) {
        SEdt_Month->setVisible(!year);
        Lbl_Month->setVisible(!year);
        setPeriodFromSpins();
    });
    connect(LV_TodayList, &QListWidget::itemDoubleClicked, this,
            [this](QListWidgetItem* item) { openTodayItem(item); });
    connect(PCtrl_CaiWuView, &QTabWidget::currentChanged, this, [this](int tab) {
        if (tab != AnalysisTab) return;
        if (hasModule(Accounts)) {
            ui::BusyCursor busy;
            ComputeFigures();
        } else {
            noAccountModule();
        }
    });
}

TFmaccountmanage::~TFmaccountmanage() = default;

void TFmaccountmanage::buildOverview() {
    FormWidgets::fillBackground(TabSheet_Overview, QColor(0x1F, 0x5F, 0x8F));
    TabSheet_Overview->installEventFilter(this);
    Img_backGrand = hubLabel("Img_backGrand", QString(), TabSheet_Overview);
    Img_backGrand->setScaledContents(true);
    Img_bgshadow = hubLabel("Img_bgshadow", QString(), TabSheet_Overview);
    Img_bgshadow->setPixmap(hubShadow(QSize(CenterWidth, CenterHeight), ShadowOffset));
    Img_bgshadow->hide();

    Pnl_Center = new QFrame(TabSheet_Overview);
    Pnl_Center->setObjectName(QStringLiteral("Pnl_Center"));
    Pnl_Center->setFixedSize(CenterWidth, CenterHeight);
    FormWidgets::fillBackground(Pnl_Center, Qt::white);

    imgBar = new QFrame(Pnl_Center);
    imgBar->setObjectName(QStringLiteral("imgBar"));
    imgBar->setGeometry(0, 0, CenterWidth, BarHeight);
    FormWidgets::fillBackground(imgBar, QColor(0x17, 0x6E, 0x5B));
    auto* bar = new QHBoxLayout(imgBar);
    bar->setContentsMargins(14, 4, 6, 4);
    Lbl_Title = hubLabel("Lbl_Title", QString::fromUtf8("财务管理"), imgBar);
    QFont title = Lbl_Title->font();
    title.setBold(true);
    title.setPointSize(title.pointSize() + 6);
    Lbl_Title->setFont(title);
    Lbl_Title->setStyleSheet(QStringLiteral("color:white;"));
    Sbtn_showToday = plainLink("Sbtn_showToday", "今日单据", imgBar, "#FFE680");
    Sbtn_Close2015 = FormWidgets::button("Sbtn_Close2015", "X", imgBar);
    Sbtn_Close2015->setFlat(true);
    Sbtn_Close2015->setFixedWidth(28);
    Sbtn_Close2015->setStyleSheet(QStringLiteral("QPushButton{color:white;border:none;font-weight:bold;}"));
    bar->addWidget(Lbl_Title);
    bar->addStretch(1);
    bar->addWidget(Sbtn_showToday, 0, Qt::AlignBottom);
    bar->addWidget(Sbtn_Close2015, 0, Qt::AlignTop);

    Pnl_TodayList = new QFrame(Pnl_Center);
    Pnl_TodayList->setObjectName(QStringLiteral("Pnl_TodayList"));
    Pnl_TodayList->setFrameShape(QFrame::StyledPanel);
    Pnl_TodayList->hide();
    auto* today = new QHBoxLayout(Pnl_TodayList);
    today->setContentsMargins(2, 2, 2, 2);
    LV_TodayList = new QListWidget(Pnl_TodayList);
    LV_TodayList->setObjectName(QStringLiteral("LV_TodayList"));
    LV_TodayList->setViewMode(QListView::IconMode);
    LV_TodayList->setFlow(QListView::LeftToRight);
    LV_TodayList->setWrapping(false);
    LV_TodayList->setMovement(QListView::Static);
    LV_TodayList->setIconSize(QSize(32, 32));
    LV_TodayList->setGridSize(QSize(110, 70));
    LV_TodayList->setWordWrap(true);
    Sbtn_todaylistCol = FormWidgets::button("Sbtn_todaylistCol", "×", Pnl_TodayList);
    Sbtn_todaylistCol->setFlat(true);
    Sbtn_todaylistCol->setFixedWidth(24);
    Sbtn_todaylistCol->setToolTip(QString::fromUtf8("关闭今日单据显示"));
    today->addWidget(LV_TodayList, 1);
    today->addWidget(Sbtn_todaylistCol, 0, Qt::AlignTop);

    PCtrl_CaiWuView = new QTabWidget(Pnl_Center);
    PCtrl_CaiWuView->setObjectName(QStringLiteral("PCtrl_CaiWuView"));
    PCtrl_CaiWuView->setTabPosition(QTabWidget::West);
    buildPages();

    auto* right = new QFrame(Pnl_Center);
    right->setObjectName(QStringLiteral("Pnl_Right"));
    right->setGeometry(LeftWidth, BarHeight + BarGap, RightWidth, PagesHeight);
    FormWidgets::fillBackground(right, QColor(250, 250, 250));
    buildRightColumn(right);
    placeTodayPanel(0);
}

void TFmaccountmanage::buildPages() {
    const auto page = [this](const char* name, const char* caption) {
        auto* w = new QWidget;
        w->setObjectName(QLatin1String(name));
        PCtrl_CaiWuView->addTab(w, QString::fromUtf8(caption));
        return w;
    };
    const auto grid = [](QWidget* w) {
        auto* g = new QGridLayout(w);
        g->setContentsMargins(30, 24, 30, 24);
        g->setHorizontalSpacing(24);
        g->setVerticalSpacing(18);
        return g;
    };
    const QColor in(0x2E, 0xA0, 0x5A), out(0xD0, 0x4A, 0x3C), bank(0x2F, 0x6F, 0xB5), stats(0x8E, 0x4C, 0xC0);

    TabSheet_SK = page("TabSheet_SK", "收款管理");
    QGridLayout* g = grid(TabSheet_SK);
    SBtn_SXYSK = hubTile("SBtn_SXYSK", "销售应收款与开票", "应", in, TabSheet_SK);
    SBtn_Custom = hubTile("SBtn_Custom", "客户单位", "客", in, TabSheet_SK);
    SBtn_NewINmoney = hubTile("SBtn_NewINmoney", "其他收款", "收", in, TabSheet_SK);
    placeBadge(Img_sxysk_remind, Lbl_sxysk_remind, "Img_sxysk_remind", "Lbl_sxysk_remind", SBtn_SXYSK);
    g->addWidget(SBtn_SXYSK, 0, 0);
    g->addWidget(SBtn_Custom, 0, 1);
    g->addWidget(SBtn_NewINmoney, 1, 0);
    g->setRowStretch(2, 1);
    g->setColumnStretch(3, 1);

    TabSheet_FK = page("TabSheet_FK", "付款管理");
    g = grid(TabSheet_FK);
    SBtn_RKYFK = hubTile("SBtn_RKYFK", "入库单付款", "入", out, TabSheet_FK);
    SBtn_NewOutmoney = hubTile("SBtn_NewOutmoney", "其他付款", "付", out, TabSheet_FK);
    Sbtn_ChenpiBokuan = hubTile("Sbtn_ChenpiBokuan", "内部费用拨款", "拨", out, TabSheet_FK);
    Sbtn_ComSupply = hubTile("Sbtn_ComSupply", "供应商", "供", out, TabSheet_FK);
    placeBadge(Img_rkyfk_remind, Lbl_rkyfk_remind, "Img_rkyfk_remind", "Lbl_rkyfk_remind", SBtn_RKYFK);
    g->addWidget(SBtn_RKYFK, 0, 0);
    g->addWidget(SBtn_NewOutmoney, 0, 1);
    g->addWidget(Sbtn_ChenpiBokuan, 1, 0);
    g->addWidget(Sbtn_ComSupply, 1, 1);
    g->setRowStretch(2, 1);
    g->setColumnStretch(3, 1);

    TabSheet_XJYH = page("TabSheet_XJYH", "现金银行");
    g = grid(TabSheet_XJYH);
    SBtn_TJ_GLZH = hubTile("SBtn_TJ_GLZH", "现金银行帐户", "账", bank, TabSheet_XJYH);
    SBtn_TJ_NBZZ = hubTile("SBtn_TJ_NBZZ", "内部转账", "转", bank, TabSheet_XJYH);
    SBtn_TJ_GLZHList = hubTile("SBtn_TJ_GLZHList", "账户列表", "列", bank, TabSheet_XJYH);
    g->addWidget(SBtn_TJ_GLZH, 0, 0);
    g->addWidget(SBtn_TJ_NBZZ, 0, 1);
    g->addWidget(SBtn_TJ_GLZHList, 0, 2);
    g->setRowStretch(1, 1);
    g->setColumnStretch(3, 1);

    TabSheet_CWFX = page("TabSheet_CWFX", "财务分析");
    auto* s = new QVBoxLayout(TabSheet_CWFX);
    s->setContentsMargins(16, 10, 16, 10);
    auto* period = new QHBoxLayout;
    SBtn_TJ_YWYHKFX = hubTile("SBtn_TJ_YWYHKFX", "业务员回款分析", "析", stats, TabSheet_CWFX);
    SBtn_TJ_YWYHKFX->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    SBtn_TJ_YWYHKFX->setIcon(QIcon(hubPicture("析", stats, 28)));
    SBtn_TJ_YWYHKFX->setIconSize(QSize(28, 28));
    SBtn_TJ_YWYHKFX->setMinimumSize(170, 36);
    RBtn_Month = FormWidgets::radio("RBtn_Month", "按月", TabSheet_CWFX);
    RBtn_Year = FormWidgets::radio("RBtn_Year", "按年", TabSheet_CWFX);
    RBtn_Month->setChecked(true);
    SBtn_MonthPre = FormWidgets::button("SBtn_MonthPre", "<", TabSheet_CWFX);
    SEdt_Year = FormWidgets::spinBox("SEdt_Year", 1900, 5000, 1, TabSheet_CWFX);
    SEdt_Month = FormWidgets::spinBox("SEdt_Month", 1, 12, 1, TabSheet_CWFX);
    Lbl_Month = hubLabel("Lbl_Month", QString::fromUtf8("月"), TabSheet_CWFX);
    SBtn_MonthNext = FormWidgets::button("SBtn_MonthNext", ">", TabSheet_CWFX);
    SBtn_Refresh2 = FormWidgets::button("SBtn_Refresh2", "", TabSheet_CWFX);
    SBtn_Refresh2->setIcon(QIcon(hubPicture("刷", stats, 20)));
    SBtn_Refresh2->setToolTip(QString::fromUtf8("刷新"));
    for (QPushButton* b : {SBtn_MonthPre, SBtn_MonthNext, SBtn_Refresh2}) b->setFixedWidth(32);
    period->addWidget(SBtn_TJ_YWYHKFX);
    period->addStretch(1);
    period->addWidget(RBtn_Month);
    period->addWidget(RBtn_Year);
    period->addSpacing(10);
    period->addWidget(SBtn_MonthPre);
    period->addWidget(SEdt_Year);
    period->addWidget(hubLabel("", QString::fromUtf8("年"), TabSheet_CWFX));
    period->addWidget(SEdt_Month);
    period->addWidget(Lbl_Month);
    period->addWidget(SBtn_MonthNext);
    period->addWidget(SBtn_Refresh2);
    s->addLayout(period);

    Pnl_Figures = new QWidget(TabSheet_CWFX);
    Pnl_Figures->setObjectName(QStringLiteral("Pnl_Figures"));
    auto* f = new QGridLayout(Pnl_Figures);
    f->setContentsMargins(8, 4, 8, 4);
    f->setHorizontalSpacing(10);
    f->setVerticalSpacing(8);
    Lbl_fx_Title = hubLabel("Lbl_fx_Title", QString::fromUtf8("发生月"), Pnl_Figures);
    QFont heading = Lbl_fx_Title->font();
    heading.setBold(true);
    heading.setPointSize(heading.pointSize() + 2);
    Lbl_fx_Title->setFont(heading);
    Lbl_fx_Title->setStyleSheet(QStringLiteral("color:#176E5B;"));
    const auto figure = [&](QLabel*& label, const char* name, const char* caption, int row, int col,
                            bool strong) {
        auto* c = new QLabel(QString::fromUtf8(caption), Pnl_Figures);
        label = hubLabel(name, QStringLiteral("0"), Pnl_Figures);
        label->setMinimumWidth(110);
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        if (strong) {
            QFont b = label->font();
            b.setBold(true);
            label->setFont(b);
            c->setFont(b);
        }
        f->addWidget(c, row, col, Qt::AlignRight);
        f->addWidget(label, row, col + 1);
    };
    auto* cash = new QLabel(QString::fromUtf8("资金状况"), Pnl_Figures);
    cash->setFont(heading);
    cash->setStyleSheet(QStringLiteral("color:#176E5B;"));
    f->addWidget(Lbl_fx_Title, 0, 0, 1, 2);
    f->addWidget(cash, 0, 3, 1, 2);
    figure(Lbl_fx_srhj, "Lbl_fx_srhj", "所有收入合计：", 1, 0, true);
    figure(Lbl_fx_xssk, "Lbl_fx_xssk", "销售收款：", 2, 0, false);
    figure(lbl_fx_qtsk, "lbl_fx_qtsk", "其他收款：", 3, 0, false);
    figure(Lbl_fx_zchj, "Lbl_fx_zchj", "所有支出合计：", 4, 0, true);
    figure(lbl_fx_rkfk, "lbl_fx_rkfk", "入库付款：", 5, 0, false);
    figure(lbl_fx_qtfk, "lbl_fx_qtfk", "其他付款：", 6, 0, false);
    figure(lbl_fx_szjy, "lbl_fx_szjy", "收支结余 = 收入 - 支出 = ", 7, 0, true);
    figure(lbl_fx_xjyhye, "lbl_fx_xjyhye", "现金银行余额：", 1, 3, true);
    figure(lbl_fx_ysk, "lbl_fx_ysk", "销售应收款：", 2, 3, false);
    figure(lbl_fx_yfk, "lbl_fx_yfk", "入库应付款：", 3, 3, false);
    figure(lbl_fx_yuguye, "lbl_fx_yuguye", "余额 + 应收 - 应付 =", 4, 3, true);
    f->setColumnMinimumWidth(2, 30);
    f->setRowStretch(8, 1);
    s->addWidget(Pnl_Figures, 1);

    // The refusal without the accounts' module covers the tab once a refresh has shown it.
    Memo_CaiWuFx = new QPlainTextEdit(TabSheet_CWFX);
    Memo_CaiWuFx->setObjectName(QStringLiteral("Memo_CaiWuFx"));
    Memo_CaiWuFx->setReadOnly(true);
    Memo_CaiWuFx->hide();
    TabSheet_CWFX->installEventFilter(this);
    DTP_begin = hiddenDay("DTP_begin", TabSheet_CWFX);
    DTP_End = hiddenDay("DTP_End", TabSheet_CWFX);
    DTP_Today = hiddenDay("DTP_Today", this);
}

void TFmaccountmanage::buildRightColumn(QWidget* right) {
    auto* c = new QVBoxLayout(right);
    c->setContentsMargins(8, 14, 8, 8);
    c->setSpacing(4);
    auto* heading = new QLabel(QString::fromUtf8("查询统计"), right);
    QFont b = heading->font();
    b.setBold(true);
    heading->setFont(b);
    Lbl_CXTJ_XSKP = columnLink("Lbl_CXTJ_XSKP", "   本月开票明细表", right);
    SBtn_TJ_AllShouzhiList = columnLink("SBtn_TJ_AllShouzhiList", "  本月收入明细表", right);
    SBtn_TJ_AllPayList = columnLink("SBtn_TJ_AllPayList", "  本月支出明细表", right);
    Lbl_searchbysort = columnLink("Lbl_searchbysort", "  收支分类型查询", right);
    Lbl_CXTJ_XSSK = columnLink("Lbl_CXTJ_XSSK", "   。 销售收款查询", right);
    Lbl_CXTJ_RKFK = columnLink("Lbl_CXTJ_RKFK", "   。 入库付款查询", right);
    Lbl_CXTJ_QTSZ = columnLink("Lbl_CXTJ_QTSZ", "   。 其他收支查询", right);
    Lbl_CXTJ_ZHJZZ = columnLink("Lbl_CXTJ_ZHJZZ", "   。 内部转账记录", right);
    c->addWidget(heading);
    for (QPushButton* l : {Lbl_CXTJ_XSKP, SBtn_TJ_AllShouzhiList, SBtn_TJ_AllPayList, Lbl_searchbysort,
                           Lbl_CXTJ_XSSK, Lbl_CXTJ_RKFK, Lbl_CXTJ_QTSZ, Lbl_CXTJ_ZHJZZ})
        c->addWidget(l);
    for (QPushButton* l : {Lbl_CXTJ_XSSK, Lbl_CXTJ_RKFK, Lbl_CXTJ_QTSZ, Lbl_CXTJ_ZHJZZ}) l->hide();
    c->addStretch(1);
}

// ---- Showing, rights and badges ----

void TFmaccountmanage::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (!event->spontaneous()) ShowWindow();
}

void TFmaccountmanage::ShowWindow() {
    DTP_Today->setDate(m_dm.helpers().today());
    setPeriodFromSpins();
    AccountRights = hasModule(Accounts) ? m_dm.GetModuleRights(Accounts) : QString(44, u'0');
    RecountBadges(true, true);
    centreContent();
}

bool TFmaccountmanage::hasModule(int code, bool message) {
    return m_dm.HasModuleRight(code, message ? 1 : 0, this);
}

bool TFmaccountmanage::mayAddOtherMoney() {
    if (m_dm.HasRight(m_dm.GetModuleRights(OtherMoney), 11, 1, this)) return true;
    ui::Dialogs::show(this, finance::msg::FinanceNoOtherMoneyRight);
    return false;
}

void TFmaccountmanage::RecountBadges(bool receivables, bool payables) {
    const auto recount = [this](QLabel* image, QLabel* count, int module, auto counter) {
        image->hide();
        count->hide();
        if (!hasModule(module)) return;
        const std::optional<int> n = counter(m_dm.dmNormal().pool(), this);
        if (!n) return;
        count->setText(QString::number(*n));
        if (*n == 0) return;
        image->show();
        count->show();
        count->raise();
    };
    if (receivables)
        recount(Img_sxysk_remind, Lbl_sxysk_remind, ReceivablesDashboard, &financefigures::countOpenBills);
    if (payables)
        recount(Img_rkyfk_remind, Lbl_rkyfk_remind, StockInPayables, &financefigures::countUnpaidVouchers);
}

// ---- Period, refresh and figures ----

void TFmaccountmanage::setPeriodFromSpins() {
    const financefigures::Period p =
        financefigures::periodOf(RBtn_Year->isChecked(), SEdt_Year->value(), SEdt_Month->value());
    DTP_begin->setDate(p.first);
    DTP_End->setDate(p.last);
}

void TFmaccountmanage::StepPeriod(int delta) {
    const auto next = financefigures::step(RBtn_Year->isChecked(), {SEdt_Year->value(), SEdt_Month->value()},
                                           delta, SEdt_Year->minimum(), SEdt_Year->maximum());
    if (next) {
        SEdt_Year->setValue(next->year);
        SEdt_Month->setValue(next->month);
    }
    Refresh();
}

void TFmaccountmanage::noAccountModule() {
    Memo_CaiWuFx->setPlainText(QString::fromUtf8(finance::msg::FinanceNoAccountModule.text));
    ui::Dialogs::show(this, finance::msg::FinanceNoAccountModule);
}

void TFmaccountmanage::Refresh() {
    setPeriodFromSpins();
    if (PCtrl_main->currentIndex() == OverviewPage) {
        if (hasModule(Accounts)) {
            ui::BusyCursor busy;
            ComputeFigures();
        } else {
            Memo_CaiWuFx->setGeometry(TabSheet_CWFX->rect());
            Memo_CaiWuFx->show();
            Memo_CaiWuFx->raise();
            noAccountModule();
        }
        const int tab = PCtrl_CaiWuView->currentIndex();
        if (tab == ReceiptsTab || tab == PaymentsTab) RecountBadges(tab == ReceiptsTab, tab == PaymentsTab);
    } else {
        LoadDisbursements();
    }
    centreContent();
}

void TFmaccountmanage::ComputeFigures() {
    using financefigures::money;
    financefigures::Access access;
    access.stockIn = SBtn_RKYFK->isEnabled();
    access.receivables = SBtn_SXYSK->isEnabled();
    const auto f =
        financefigures::read(m_dm.dmNormal().pool(), access, {DTP_begin->date(), DTP_End->date()}, this);
    if (!f) return;
    lbl_fx_xjyhye->setText(money(f->balance));
    if (access.receivables) lbl_fx_ysk->setText(money(f->receivable));
    if (access.stockIn) lbl_fx_yfk->setText(money(f->payable));
    lbl_fx_yuguye->setText(money(f->outlook()));
    Lbl_fx_Title->setText(RBtn_Year->isChecked() ? SEdt_Year->text() + QString::fromUtf8("年资金流水")
                                                 : SEdt_Month->text() + QString::fromUtf8("月资金流水"));
    Lbl_fx_srhj->setText(money(f->income()));
    if (hasModule(Receipts)) Lbl_fx_xssk->setText(money(f->receipts));
    lbl_fx_qtsk->setText(money(f->otherIncome));
    Lbl_fx_zchj->setText(money(f->expense()));
    if (access.stockIn) lbl_fx_rkfk->setText(money(f->stockInPaid));
    lbl_fx_qtfk->setText(money(f->otherExpense));
    lbl_fx_szjy->setText(money(f->net()));
}

// ---- Layout ----

void TFmaccountmanage::centreContent() {
    // A window narrower than the panel keeps the panel's title in reach rather than centred.
    const int left = qMax(0, (TabSheet_Overview->width() - Pnl_Center->width()) / 2);
    const int top = qMax(0, (TabSheet_Overview->height() - Pnl_Center->height()) / 2);
    Pnl_Center->move(left, top);
    Img_bgshadow->move(left - ShadowOffset, top - ShadowOffset);
    Img_bgshadow->resize(Img_bgshadow->pixmap().size());
    Img_bgshadow->show();
    Img_bgshadow->stackUnder(Pnl_Center);
}

bool TFmaccountmanage::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Resize) {
        if (watched == TabSheet_Overview) {
            Img_backGrand->setGeometry(TabSheet_Overview->rect());
            Img_backGrand->lower();
            centreContent();
        } else if (watched == TabSheet_CWFX && Memo_CaiWuFx->isVisible()) {
            Memo_CaiWuFx->setGeometry(TabSheet_CWFX->rect());
        }
    }
    return QWidget::eventFilter(watched, event);
}

// ---- Today's documents ----

bool TFmaccountmanage::todayListOpen() const {
    return m_slideTarget > 0;
}

void TFmaccountmanage::addTodayItem(qint64 id, const QString& company, const QString& number, int picture,
                                    bool atTop) {
    auto* item = new QListWidgetItem(todayPicture(picture), company);
    item->setData(Qt::UserRole, id);
    item->setData(PictureRole, picture);
    item->setToolTip(number);
    if (atTop)
        LV_TodayList->insertItem(0, item);
    else
        LV_TodayList->addItem(item);
}

bool TFmaccountmanage::LoadTodayList() {
    ui::BusyCursor busy;
    LV_TodayList->clear();
    QList<financefigures::TodayItem> items;
    const bool read = financefigures::readToday(m_dm.dmNormal().pool(), hasModule(Receipts),
                                                hasModule(OtherMoney), DTP_Today->date(), items, this);
    for (const financefigures::TodayItem& i : items)
        addTodayItem(i.id, i.company, i.number, i.picture, false);
    return read;
}

void TFmaccountmanage::ToggleTodayList() {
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

void TFmaccountmanage::openTodayPanel() {
    if (todayListOpen()) return;
    m_slideTarget = TodayPanelHeight;
    if (slideStepMs <= 0)
        placeTodayPanel(m_slideTarget);
    else
        m_slide->start(slideStepMs);
}

void TFmaccountmanage::slideTick() {
    const int now = Pnl_TodayList->isHidden() ? 0 : Pnl_TodayList->height();
    const int next =
        now < m_slideTarget ? qMin(now + SlideStep, m_slideTarget) : qMax(now - SlideStep, m_slideTarget);
    placeTodayPanel(next);
    Pnl_Center->repaint();
    if (next == m_slideTarget) m_slide->stop();
}

void TFmaccountmanage::placeTodayPanel(int height) {
    const int top = BarHeight + BarGap;
    Pnl_TodayList->setGeometry(0, top, LeftWidth, height);
    Pnl_TodayList->setVisible(height > 0);
    const int pagesTop = height > 0 ? top + height + BarGap : top;
    PCtrl_CaiWuView->setGeometry(0, pagesTop, LeftWidth, PagesHeight - (pagesTop - top));
}

void TFmaccountmanage::openTodayItem(QListWidgetItem* item) {
    if (!item) return;
    const qint64 id = item->data(Qt::UserRole).toLongLong();
    const int picture = item->data(PictureRole).toInt();
    if (picture == financefigures::ReceiptPicture) {
        if (!hasModule(Receipts, true)) return;
        m_dm.OpenRecordEditor(0, m_dm.CurrentUserId, m_dm.CurrentUserName, Receipts, Receipts, id, QString(),
                              ReceiptRights, 0, 0, 1, 0, this);
    } else if (picture == financefigures::IncomePicture || picture == financefigures::ExpensePicture) {
        if (!hasModule(OtherMoney, true)) return;
        m_dm.OpenModule(0, m_dm.CurrentUserId, m_dm.CurrentUserName, OtherMoney, int(id), QString(),
                        QString(), 0, 0, 1, 0);
    }
}

// ---- Links ----

void TFmaccountmanage::openList(int code, bool message) {
    if (!hasModule(code, message)) return;
    m_dm.OpenModule(0, m_dm.CurrentUserId, m_dm.CurrentUserName, code, -1, QString(), QString(), 0, 0, 1, 1);
}

void TFmaccountmanage::stockInPayables() {
    if (!hasModule(StockInPayables)) {
        m_dm.dmNormal().ConfirmHint(QString::fromUtf8(finance::msg::FinanceNoStockInPayModule),
                                    TdmNormal::RightsHintId, this);
        return;
    }
    openList(StockInPayables, false);
}

void TFmaccountmanage::newAccount() {
    if (!hasModule(Accounts)) {
        ui::Dialogs::show(this, finance::msg::FinanceNoAccountModule);
        return;
    }
    // A new account in the account form with its list shown, the module's own rights.
    m_dm.OpenLedgerAccounts(1);
}

void TFmaccountmanage::newTransfer() {
    // The full mask only narrows: the record opener grants what the group has of the transfers.
    TFmEditlledgerzz::openFromFinance(m_dm, QString(28, u'1'), this);
}

void TFmaccountmanage::salesOutstanding() {
    if (!hasModule(Receipts)) {
        ui::Dialogs::show(this, finance::msg::FinanceNoReceiptModule);
        return;
    }
    m_dm.ShowSalesOutstanding(0, 1);
}

void TFmaccountmanage::incomeExpenseList(int kind) {
    if (!hasModule(Accounts)) {
        ui::Dialogs::show(this, finance::msg::FinanceNoAccountModule);
        return;
    }
    m_dm.ShowIncomeExpenseList(kind);
}

// ---- Other income and expense ----

TFmaccountmanage::OtherMoneyRun TFmaccountmanage::runOtherMoney(bool income, const QString& rights,
                                                                const QMap<QString, QString>& presets) {
    OtherMoneyRun run;
    RecordOpen open;
    const int mode = income ? TFmEditlledmielit::IncomeMode : TFmEditlledmielit::ExpenseMode;
    const RecordEditorEntry* entry = m_dm.windows().recordEditor(TFmEditlledmielit::Module);
    if (!entry || !TFmEditlledmielit::prepareDirect(m_dm, mode, rights, presets, open)) {
        ModuleDispatcher::notProvided(false, this);
        return run;
    }
    std::unique_ptr<RecordForm> form = entry->make(m_dm, open, this);
    if (!form) return run;
    RecordOpener& opener = m_dm.recordOpener();
    if (opener.runForm)
        opener.runForm(*form);
    else
        form->exec();
    run.tag = form->saveTag();
    run.id = form->recordTag();
    run.company = form->value(u"sCompay").toString();
    return run;
}

void TFmaccountmanage::NewOtherMoney(bool income) {
    if (!mayAddOtherMoney()) return;
    const OtherMoneyRun run = runOtherMoney(income, m_dm.GetModuleRights(OtherMoney), {});
    if (run.tag != SavedTag || run.id <= 0) return;
    // On top of whatever the list held when it was last filled; opening does not reload it.
    addTodayItem(run.id, run.company, QString(),
                 income ? financefigures::IncomePicture : financefigures::ExpensePicture, true);
    openTodayPanel();
}
