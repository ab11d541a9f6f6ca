#include "tfmmysaleremind.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QStackedWidget>
#include <QTabWidget>
#include <QUrl>
#include <QVBoxLayout>

#include "busycursor.h"
#include "desktopbrowser.h"
#include "dm/tdm.h"
#include "dm/tdmnormal.h"
#include "draw/flatpainting.h"
#include "formwidgets.h"
#include "media/sharedimages.h"
#include "pictures.h"
#include "query/queryfailure.h"
#include "query/tclientquery.h"
#include "query/vendorpages.h"
#include "salesfunnelmessages.h"

namespace {

constexpr int ClientWidth = 631;
constexpr int ScaleWidth = salesremind::FullBar;

// The three measure rows: caption, the modules that grant it (first the user has), the design
// caption of the text label.
struct MeasureRow {
    salesremind::Measure measure;
    const char* caption;
    int modules[2];
    const char* barName;
    const char* infoName;
    const char* infoCaption;
};
constexpr MeasureRow MeasureRows[] = {
    {salesremind::Measure::Contact,
     "联系客户：",
     {6019, 6108},
     "Lbl_Ywtj_my_LXKH_Line_All",
     "Lbl_Ywtj_my_LXKH_info_All",
     "联系客户热度信息说明"},
    {salesremind::Measure::NewCustomer,
     "新增客户：",
     {6061, 6104},
     "Lbl_Ywtj_my_XKH_Line_All",
     "Lbl_Ywtj_my_XKH_info_All",
     "新增客户热度信息说明"},
    {salesremind::Measure::SaleBill,
     "销售开单：",
     {6025, 6102},
     "Lbl_Ywtj_my_Xsd_Line_All",
     "Lbl_Ywtj_my_Xsd_info_All",
     "销售单热度信息说明"},
};

// Colours as the users' settings store them ($BBGGRR).
constexpr quint32 LinkHover = 0xFFF0E1, LinkBackground = 0xFFFAF4, LxActive = 0xFFDEBB, LxOther = 0xC4D8FF;

QString titleFor(const QString& person) {
    return u'【' + person + QStringLiteral("】的销售预警");
}

QLabel* helpText(const char* caption, QWidget* parent, bool wrap = true) {
    QLabel* l = FormWidgets::label("", caption, parent);
    l->setWordWrap(wrap);
    return l;
}

QPushButton* backButton(const char* name, QWidget* parent) {
    return FormWidgets::button(name, "返回", parent);
}

// A link's look: blue and underlined while hovered, else in its plain colour.
void setLinkLook(QLabel* label, bool hovered, const QColor& background, const QColor& plain = Qt::black) {
    label->setStyleSheet(QStringLiteral("background: %1; color: %2; text-decoration: %3;")
                             .arg(background.name(), hovered ? QStringLiteral("blue") : plain.name(),
                                  hovered ? QStringLiteral("underline") : QStringLiteral("none")));
}

// The speaker beside the summary line.
QPixmap speakerPicture() {
    QPixmap pixmap(24, 24);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(QColor(0x30, 0x60, 0xb0));
    p.setPen(Qt::NoPen);
    p.drawRect(3, 9, 5, 6);
    p.drawPolygon(QPolygon({QPoint(8, 9), QPoint(14, 4), QPoint(14, 20), QPoint(8, 15)}));
    p.setPen(QPen(QColor(0x30, 0x60, 0xb0), 1.6));
    p.setBrush(Qt::NoBrush);
    p.drawArc(QRect(12, 7, 6, 10), -60 * 16, 120 * 16);
    p.drawArc(QRect(12, 4, 10, 16), -60 * 16, 120 * 16);
    return pixmap;
}

// The grip the window is dragged by.
QPixmap gripPicture() {
    QPixmap pixmap(22, 22);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setBrush(Qt::white);
    p.setPen(Qt::NoPen);
    for (int y = 5; y <= 15; y += 5)
        for (int x = 5; x <= 15; x += 5) p.drawEllipse(QPoint(x, y), 1, 1);
    return pixmap;
}

QLabel* pictureLabel(const char* name, int image, QWidget* parent) {
    QLabel* l = FormWidgets::picture(name, SharedImages::pixmap(image, SharedImages::Large), parent);
    l->setCursor(Qt::PointingHandCursor);
    return l;
}

}  // namespace

// ---- WarningBar ----

WarningBar::WarningBar(const char* name, QWidget* parent) : QWidget(parent), m_colour(salesremind::GreenBar) {
    setObjectName(QString::fromUtf8(name));
    setFixedSize(ScaleWidth, 18);
}

void WarningBar::setBar(int width, const QString& text, const QColor& colour) {
    setFixedWidth(qMax(1, width));
    m_text = text;
    m_colour = colour;
    update();
}

void WarningBar::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), m_colour);
    if (m_text.isEmpty()) return;
    p.setPen(Qt::white);
    QFont f = font();
    f.setBold(true);
    p.setFont(f);
    p.drawText(rect(), Qt::AlignCenter, m_text);
}

// ---- TFmMySaleRemind ----

TFmMySaleRemind::TFmMySaleRemind(TDM& dm, int viewMode, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint),
      m_dm(dm),
      m_viewMode(viewMode) {
    setObjectName(QStringLiteral("TFmMySaleRemind"));
    setWindowTitle(QStringLiteral("业务管家"));
    setAttribute(Qt::WA_DeleteOnClose);
    setFixedWidth(ClientWidth);
    setMinimumHeight(430);
    setObjectName(QStringLiteral("TFmMySaleRemind"));
    setStyleSheet(QStringLiteral("#TFmMySaleRemind { background: white; border: 1px solid #3a6ea5; }"));

    Lbl_UserName = FormWidgets::label("Lbl_UserName", "", this);
    Lbl_UserName->hide();
    DTP_Today = new QDateEdit(this);
    DTP_Today->setObjectName(QStringLiteral("DTP_Today"));
    DTP_Today->hide();

    Pctr_main = new QTabWidget(this);
    Pctr_main->setObjectName(QStringLiteral("Pctr_main"));
    TabSheet2 = makeAnalysisPage();
    TabSheet3 = makeHelpPages();
    Pctr_main->addTab(TabSheet2, QStringLiteral("分析"));
    Pctr_main->addTab(TabSheet3, QStringLiteral("帮助"));

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(1, 1, 1, 1);
    layout->setSpacing(0);
    layout->addWidget(makeTitleBar());
    layout->addWidget(Pctr_main, 1);

    // Creation: the analysis in front, the help on its guide.
    Pctr_main->setCurrentWidget(TabSheet2);
    showHelpPage(Guide);
}

TFmMySaleRemind::~TFmMySaleRemind() {
    // Once closed, the first-use guide has been seen.
    m_dm.WriteRegString(QString::fromLatin1(FirstUseSetting), QStringLiteral("0"));
}

QWidget* TFmMySaleRemind::makeTitleBar() {
    auto* bar = new QWidget(this);
    bar->setObjectName(QStringLiteral("Pnl_Title"));
    bar->setAttribute(Qt::WA_StyledBackground);
    bar->setStyleSheet(
        QStringLiteral("#Pnl_Title { background: qlineargradient(x1:0, y1:0, x2:0, y2:1, "
                       "stop:0 #4f86c6, stop:1 #2c5f9e); } QLabel { color: white; }"));
    Img_TopR = FormWidgets::picture("Img_TopR", gripPicture(), bar);
    Img_TopR->setCursor(Qt::SizeAllCursor);
    Img_TopR->installEventFilter(this);
    Lbl_capTit = FormWidgets::label("Lbl_capTit", "业务管家", bar);
    QFont bold = Lbl_capTit->font();
    bold.setBold(true);
    Lbl_capTit->setFont(bold);
    Label_TitHouseWare = FormWidgets::label("Label_TitHouseWare", "团队销售预警", bar);
    Sbtn_Refresh = FormWidgets::button("Sbtn_Refresh", "刷新", bar);
    Sbtn_Close = FormWidgets::button("Sbtn_Close", "关闭", bar);
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(6, 4, 6, 4);
    row->addWidget(Img_TopR);
    row->addWidget(Lbl_capTit);
    row->addSpacing(12);
    row->addWidget(Label_TitHouseWare, 1);
    row->addWidget(Sbtn_Refresh);
    row->addWidget(Sbtn_Close);
    connect(Sbtn_Refresh, &QPushButton::clicked, this, &TFmMySaleRemind::Refresh);
    connect(Sbtn_Close, &QPushButton::clicked, this, &QWidget::close);
    return bar;
}

QWidget* TFmMySaleRemind::makeAnalysisPage() {
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("TabSheet2"));

    Pnl_User = new QWidget(page);
    Pnl_User->setObjectName(QStringLiteral("Pnl_User"));
    Rbtn_allteam = FormWidgets::radio("Rbtn_allteam", "团队整体", Pnl_User);
    Rbtn_User = FormWidgets::radio("Rbtn_User", "察看个人", Pnl_User);
    CbB_User = FormWidgets::comboBox("CbB_User", Pnl_User);
    CbB_User->setMinimumWidth(120);
    CbB_User->hide();
    Img_LoginUserImg = FormWidgets::label("Img_LoginUserImg", "", Pnl_User);
    Img_LoginUserImg->setFixedSize(32, 32);
    Img_LoginUserImg->setScaledContents(true);
    Img_LoginUserImg->hide();
    auto* who = new QHBoxLayout(Pnl_User);
    who->setContentsMargins(0, 0, 0, 0);
    who->addWidget(Img_LoginUserImg);
    who->addWidget(Rbtn_allteam);
    who->addWidget(Rbtn_User);
    who->addWidget(CbB_User);
    who->addStretch();
    connect(Rbtn_allteam, &QRadioButton::clicked, this, &TFmMySaleRemind::Rbtn_allteamClick);
    connect(Rbtn_User, &QRadioButton::clicked, this, &TFmMySaleRemind::Rbtn_UserClick);
    connect(CbB_User, &QComboBox::activated, this, &TFmMySaleRemind::CbB_UserChange);

    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(8);
    grid->addWidget(FormWidgets::label("Lbl_Scale",
                                       "0             5             10             15             25"
                                       "             30",
                                       page),
                    0, 1);
    WarningBar** bars[] = {&Lbl_Ywtj_my_LXKH_Line_All, &Lbl_Ywtj_my_XKH_Line_All, &Lbl_Ywtj_my_Xsd_Line_All};
    QLabel** infos[] = {&Lbl_Ywtj_my_LXKH_info_All, &Lbl_Ywtj_my_XKH_info_All, &Lbl_Ywtj_my_Xsd_info_All};
    for (int i = 0; i < 3; ++i) {
        const MeasureRow& m = MeasureRows[i];
        *bars[i] = new WarningBar(m.barName, page);
        *infos[i] = FormWidgets::label(m.infoName, m.infoCaption, page);
        auto* slot = new QWidget(page);
        slot->setFixedSize(ScaleWidth, 18);
        slot->setStyleSheet(QStringLiteral("background: #f2f2f2;"));
        (*bars[i])->setParent(slot);
        grid->addWidget(helpText(m.caption, page, false), 1 + 2 * i, 0);
        grid->addWidget(slot, 1 + 2 * i, 1);
        grid->addWidget(*infos[i], 2 + 2 * i, 1);
    }
    grid->setColumnStretch(2, 1);

    Lbl_speakerCon_saleword = FormWidgets::label("Lbl_speakerCon_saleword", "提示：无", page);
    Lbl_speakerCon_saleword->setWordWrap(true);
    FormWidgets::setTextColour(Lbl_speakerCon_saleword, Qt::red);
    Lbl_speakerCon_saleword->hide();
    Sbtn_howdosale = FormWidgets::button("Sbtn_howdosale", "如何开展销售工作？", page);
    Sbtn_howdosale->hide();
    Image10 = FormWidgets::picture("Image10", speakerPicture(), page);
    Image10->setToolTip(QStringLiteral("双击朗读"));
    Image10->installEventFilter(this);
    connect(Sbtn_howdosale, &QPushButton::clicked, this, [this] {
        Pctr_main->setCurrentWidget(TabSheet3);
        showHelpPage(SalesFlow);
    });
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(Image10);
    bottom->addWidget(Lbl_speakerCon_saleword, 1);
    bottom->addWidget(Sbtn_howdosale);

    auto* layout = new QVBoxLayout(page);
    layout->addWidget(Pnl_User);
    layout->addLayout(grid);
    layout->addStretch();
    layout->addLayout(bottom);
    return page;
}

QWidget* TFmMySaleRemind::makeHelpPages() {
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("TabSheet3"));
    PGctrl_Help = new QStackedWidget(page);
    PGctrl_Help->setObjectName(QStringLiteral("PGctrl_Help"));
    const auto sheet = [this](const char* name) {
        auto* w = new QWidget;
        w->setObjectName(QString::fromLatin1(name));
        PGctrl_Help->addWidget(w);
        return w;
    };

    // 0 "向导"
    QWidget* guide = sheet("TabSheet7");
    Rbtn_Help_Boss = FormWidgets::radio("Rbtn_Help_Boss", "总经理/销售总监", guide);
    Rbtn_Help_Sales = FormWidgets::radio("Rbtn_Help_Sales", "销售人员/本组主管", guide);
    Lbl_Help_first_workinfo = FormWidgets::label("Lbl_Help_first_workinfo", "", guide);
    Lbl_Help_first_workinfo->setWordWrap(true);
    Lbl_Help_first_workinfo->hide();
    SBtn_HelpNext01 = FormWidgets::button("SBtn_HelpNext01", "下一步", guide);
    SBtn_HelpNext01->hide();
    {
        auto* l = new QVBoxLayout(guide);
        l->addWidget(helpText("请问您的主要工作范围是？", guide));
        l->addWidget(Rbtn_Help_Boss);
        l->addWidget(helpText("------- 管理销售团队等", guide));
        l->addWidget(Rbtn_Help_Sales);
        l->addWidget(helpText("------- 管理客户、跟单、销售等", guide));
        l->addWidget(Lbl_Help_first_workinfo);
        l->addStretch();
        l->addWidget(SBtn_HelpNext01, 0, Qt::AlignRight);
    }
    connect(Rbtn_Help_Boss, &QRadioButton::toggled, this, [this](bool on) {
        if (!on) return;
        SBtn_HelpNext01->show();
        Lbl_Help_first_workinfo->setText(QStringLiteral(
            "工作主线：管理所有销售员的客户资料、联系记录、销售单和回款情况，\n\n并督导销售员完成销售任务"));
        Lbl_Help_first_workinfo->show();
    });
    connect(Rbtn_Help_Sales, &QRadioButton::toggled, this, [this](bool on) {
        if (!on) return;
        SBtn_HelpNext01->show();
        Lbl_Help_first_workinfo->setText(
            QStringLiteral("销售员工作：管理自己的客户资料，做好客户联系记录，安排回访，多拿订单\n\n"
                           "  【本组销售主管】还可以查看本组销售员的客户、联系等工作情况"));
        Lbl_Help_first_workinfo->show();
    });
    connect(SBtn_HelpNext01, &QPushButton::clicked, this, [this] {
        Lbl_Help_first_workinfo->hide();
        if (Rbtn_Help_Boss->isChecked())
            showHelpPage(Boss);
        else if (Rbtn_Help_Sales->isChecked())
            showHelpPage(SalesFlow);
    });

    // 1 "服务": our support text; both labels open the support page.
    QWidget* service = sheet("TabSheet8");
    Lbl_SupportSite = FormWidgets::label("Lbl_SupportSite", "访问技术支持网站", service);
    Lbl_zxqq = FormWidgets::label("Lbl_zxqq", "服务咨询", service);
    SpeedButton3 = backButton("SpeedButton3", service);
    for (QLabel* l : {Lbl_SupportSite, Lbl_zxqq}) {
        l->setCursor(Qt::PointingHandCursor);
        l->installEventFilter(this);
    }
    setLinkLook(Lbl_SupportSite, false, Qt::white);
    setLinkLook(Lbl_zxqq, false, Qt::white);
    {
        auto* l = new QVBoxLayout(service);
        l->addWidget(helpText("服务与支持", service));
        l->addWidget(
            helpText("使用中遇到问题，可以访问技术支持网站：查看常见问题和操作说明、下载升级，"
                     "或留下您的问题，服务人员会尽快答复。",
                     service));
        l->addWidget(Lbl_SupportSite);
        l->addWidget(Lbl_zxqq);
        l->addStretch();
        l->addWidget(SpeedButton3, 0, Qt::AlignRight);
    }
    connect(SpeedButton3, &QPushButton::clicked, this, [this] { showHelpPage(Boss); });

    // 2 "录入"
    QWidget* add = sheet("TabS_Help_NewUView");
    SpeedButton1 = backButton("SpeedButton1", add);
    {
        auto* l = new QVBoxLayout(add);
        l->addWidget(
            helpText("录入客户：打开客户管理模块->点添加客户->录入客户单位、联系人、电话等->保存", add));
        l->addStretch();
        l->addWidget(SpeedButton1, 0, Qt::AlignRight);
    }

    // 3 "联系"
    QWidget* contact = sheet("TabSheet5");
    Lbl_help_lx_hit = FormWidgets::label("Lbl_help_lx_hit", "", contact);
    Lbl_help_lx_hit->setWordWrap(true);
    Lbl_help_lx_add = FormWidgets::label("Lbl_help_lx_add", "1、添加联系记录", contact);
    Lbl_help_lx_view = FormWidgets::label("Lbl_help_lx_view", "2、查看所有联系", contact);
    Img_help_lx_add = pictureLabel("Img_help_lx_add", 115, contact);
    Img_help_lx_view = pictureLabel("Img_help_lx_view", 125, contact);
    Img_help_lx_view->hide();
    SpeedButton2 = backButton("SpeedButton2", contact);
    for (QLabel* l : {Lbl_help_lx_add, Lbl_help_lx_view}) l->installEventFilter(this);
    {
        auto* l = new QVBoxLayout(contact);
        auto* choices = new QHBoxLayout;
        choices->addWidget(Lbl_help_lx_add);
        choices->addWidget(Lbl_help_lx_view);
        choices->addStretch();
        l->addLayout(choices);
        l->addWidget(Lbl_help_lx_hit);
        l->addWidget(Img_help_lx_add);
        l->addWidget(Img_help_lx_view);
        l->addStretch();
        l->addWidget(SpeedButton2, 0, Qt::AlignRight);
    }

    // 4 "回访"
    QWidget* revisit = sheet("TabSheet9");
    Sbtn_bakto_salword = backButton("Sbtn_bakto_salword", revisit);
    {
        auto* l = new QVBoxLayout(revisit);
        l->addWidget(
            helpText("安排回访步骤： 1、打开客户模块->2、编辑客户信息->3、选择下次回访日期->保存", revisit));
        l->addStretch();
        l->addWidget(Sbtn_bakto_salword, 0, Qt::AlignRight);
    }
    for (QPushButton* b : {SpeedButton1, SpeedButton2, Sbtn_bakto_salword})
        connect(b, &QPushButton::clicked, this, [this] { showHelpPage(SalesFlow); });

    // 5 "首次"
    QWidget* first = sheet("TabS_help_First");
    Rbtn_help_Usedemo = FormWidgets::radio("Rbtn_help_Usedemo", "使用演示数据学习操作", first);
    Rbtn_help_Cleardate = FormWidgets::radio("Rbtn_help_Cleardate", "现在初始化清空数据", first);
    SBtn_HelpNext_firinst = FormWidgets::button("SBtn_HelpNext_firinst", "下一步", first);
    SBtn_HelpNext_firinst->hide();
    {
        auto* l = new QVBoxLayout(first);
        l->addWidget(helpText("首先欢迎您选用Morvane软件，按照本向导，您能快速上手软件！", first));
        l->addWidget(helpText("请选择：", first));
        l->addWidget(Rbtn_help_Usedemo);
        l->addWidget(helpText("------- 根据大多客户经验，这样能快速了解软件！", first));
        l->addWidget(Rbtn_help_Cleardate);
        l->addWidget(helpText("------- 您已经熟悉软件，需要正式录入您的客户资料", first));
        l->addStretch();
        l->addWidget(SBtn_HelpNext_firinst, 0, Qt::AlignRight);
    }
    connect(Rbtn_help_Usedemo, &QRadioButton::toggled, this,
            [this](bool on) { SBtn_HelpNext_firinst->setVisible(on || Rbtn_help_Cleardate->isChecked()); });
    connect(Rbtn_help_Cleardate, &QRadioButton::clicked, this, &TFmMySaleRemind::Rbtn_help_CleardateClick);
    connect(SBtn_HelpNext_firinst, &QPushButton::clicked, this, &TFmMySaleRemind::SBtn_HelpNext_firinstClick);

    // 6 "老总": who works with what.
    QWidget* boss = sheet("TabSheet1");
    Sbtn_help_master_next = FormWidgets::button("Sbtn_help_master_next", "下一步", boss);
    {
        const auto box = [boss](const char* caption) {
            QLabel* l = helpText(caption, boss, false);
            l->setAlignment(Qt::AlignCenter);
            l->setFixedSize(110, 34);
            l->setStyleSheet(QStringLiteral("border: 1px solid #3a6ea5; background: #e1f0ff;"));
            return l;
        };
        auto* l = new QVBoxLayout(boss);
        l->addWidget(helpText("管理示意图", boss));
        l->addWidget(box("老总"), 0, Qt::AlignHCenter);
        auto* teams = new QHBoxLayout;
        teams->addStretch();
        for (const char* t : {"团队销售", "财务管理", "仓库管理"}) teams->addWidget(box(t));
        teams->addStretch();
        l->addLayout(teams);
        l->addStretch();
        l->addWidget(Sbtn_help_master_next, 0, Qt::AlignRight);
    }
    connect(Sbtn_help_master_next, &QPushButton::clicked, this, [this] { showHelpPage(SalesFlow); });

    // 7 "销售流程"
    QWidget* flow = sheet("TabSheet4");
    Label17 = FormWidgets::label("Label17", "客户管理", flow);
    Label18 = FormWidgets::label("Label18", "跟进联系", flow);
    lbl_help_howtoAddCust = FormWidgets::label("lbl_help_howtoAddCust", ".如何录入客户信息", flow);
    lbl_help_howtoBusiness = FormWidgets::label("lbl_help_howtoBusiness", ".如何记录跟进联系", flow);
    lbl_help_howtoReviewCust = FormWidgets::label("lbl_help_howtoReviewCust", ".如何安排回访客户", flow);
    Image17 = pictureLabel("Image17", 31, flow);
    Image18 = pictureLabel("Image18", 115, flow);
    Image19 = pictureLabel("Image19", 127, flow);
    Sbtn_opensalemange = FormWidgets::button("Sbtn_opensalemange", "打开销售管理", flow);
    for (QLabel* l : {Label17, Label18, lbl_help_howtoAddCust, lbl_help_howtoBusiness,
                      lbl_help_howtoReviewCust, Image17, Image18, Image19})
        l->installEventFilter(this);
    for (QLabel* l : {lbl_help_howtoAddCust, lbl_help_howtoBusiness, lbl_help_howtoReviewCust}) {
        l->setCursor(Qt::PointingHandCursor);
        setLinkLook(l, false, FlatPainting::storedColour(LinkBackground));
    }
    {
        auto* l = new QVBoxLayout(flow);
        l->addWidget(helpText("销售工作流程图", flow));
        auto* steps = new QHBoxLayout;
        steps->addWidget(Label17);
        steps->addWidget(helpText("======>", flow, false));
        steps->addWidget(Label18);
        steps->addWidget(helpText("======>", flow, false));
        steps->addWidget(FormWidgets::label("Label19", "安排回访", flow));
        steps->addStretch();
        l->addLayout(steps);
        QLabel* links[] = {lbl_help_howtoAddCust, lbl_help_howtoBusiness, lbl_help_howtoReviewCust};
        QLabel* pictures[] = {Image17, Image18, Image19};
        for (int i = 0; i < 3; ++i) {
            auto* row = new QHBoxLayout;
            row->addWidget(pictures[i]);
            row->addWidget(links[i]);
            row->addStretch();
            l->addLayout(row);
        }
        l->addStretch();
        l->addWidget(Sbtn_opensalemange, 0, Qt::AlignRight);
    }
    connect(Sbtn_opensalemange, &QPushButton::clicked, this, &TFmMySaleRemind::Sbtn_opensalemangeClick);

    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(PGctrl_Help);
    return page;
}

void TFmMySaleRemind::showHelpPage(HelpPage page) {
    PGctrl_Help->setCurrentIndex(int(page));
}

void TFmMySaleRemind::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (m_shown) return;
    m_shown = true;
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        adjustSize();
        const QRect desktop = screen->availableGeometry();
        move(desktop.center() - QPoint(width() / 2, height() / 2));
    }
    FormShow();
}

void TFmMySaleRemind::checkGuarded(QRadioButton* button) {
    // Tag 1 while the set-up checks it, so its handler does not run.
    button->setProperty("Tag", 1);
    button->setChecked(true);
    button->setProperty("Tag", 0);
}

void TFmMySaleRemind::setPerson(const QString& person) {
    Lbl_UserName->setText(person);
    Label_TitHouseWare->setText(titleFor(person));
}

void TFmMySaleRemind::FormShow() {
    DTP_Today->setDate(m_dm.helpers().today());
    const QString stored = m_dm.ReadRegString(QString::fromLatin1(FirstUseSetting)).trimmed();
    if (stored.isEmpty() || stored == u"-1") {
        Lbl_capTit->setText(QStringLiteral("首次登陆使用向导"));
        Label_TitHouseWare->setText(QStringLiteral("欢迎使用Morvane"));
        Pctr_main->setCurrentWidget(TabSheet3);
        showHelpPage(m_dm.HasDemoData() ? FirstUse : Guide);
        Pctr_main->setTabVisible(Pctr_main->indexOf(TabSheet2), false);
    } else if (stored == u"0") {
        if (m_viewMode == OwnView) {
            setPerson(m_dm.CurrentUserName);
            if (m_dm.CurrentUser.title != u"销售主管") {
                Pnl_User->hide();
            } else {
                Rbtn_allteam->hide();
                LoadUserList(m_dm.CurrentUser.userGroupNo, -10);
                Rbtn_User->setText(QStringLiteral("本组人员"));
                Rbtn_User->show();
                checkGuarded(Rbtn_User);
                if (!m_dm.LoadUserPhoto(*Img_LoginUserImg, m_dm.CurrentUserName, 0))
                    Img_LoginUserImg->setPixmap(
                        ui::Pictures::get(ui::Picture::User, Img_LoginUserImg->size()));
                Img_LoginUserImg->show();
                CbB_User->setCurrentIndex(CbB_User->findText(m_dm.CurrentUserName));
                CbB_User->show();
            }
        } else if (m_viewMode == TeamView) {
            checkGuarded(Rbtn_allteam);
            setPerson(QStringLiteral("团队整体"));
            {
                ui::BusyCursor busy;
                LoadUserList(0, 0);
            }
            const QString viewed = m_dm.ListFilterUserName.trimmed();
            if (!viewed.isEmpty()) {
                setPerson(viewed);
                checkGuarded(Rbtn_User);
                CbB_User->setCurrentIndex(CbB_User->findText(viewed));
                CbB_User->show();
            }
        } else {
            Pctr_main->setCurrentWidget(TabSheet3);
            showHelpPage(Guide);
            Pctr_main->setTabVisible(Pctr_main->indexOf(TabSheet2), false);
        }
        Refresh();
    }
    Rbtn_Help_Sales->setEnabled(m_dm.HasModuleRight(-OwnView, 0));
    Rbtn_Help_Boss->setEnabled(m_dm.HasModuleRight(-TeamView, 0));
}

void TFmMySaleRemind::Refresh() {
    if (Pctr_main->currentWidget() != TabSheet2) return;
    QString person = Lbl_UserName->text();
    if (person.trimmed().isEmpty()) person = m_dm.CurrentUserName;
    if (m_viewMode == OwnView && salesremind::isWholeTeam(person)) person = m_dm.CurrentUserName;
    Lbl_UserName->setText(person);
    ui::BusyCursor busy;
    AnalyseWarnings();
}

void TFmMySaleRemind::AnalyseWarnings() {
    const QString person = Lbl_UserName->text();
    WarningBar* bars[] = {Lbl_Ywtj_my_LXKH_Line_All, Lbl_Ywtj_my_XKH_Line_All, Lbl_Ywtj_my_Xsd_Line_All};
    QLabel* infos[] = {Lbl_Ywtj_my_LXKH_info_All, Lbl_Ywtj_my_XKH_info_All, Lbl_Ywtj_my_Xsd_info_All};
    for (int i = 0; i < 3; ++i) {
        int module = 0;
        for (int code : MeasureRows[i].modules)
            if (m_dm.HasModuleRight(code, 0)) {
                module = code;
                break;
            }
        infos[i]->setProperty("Tag", module);
        if (module == 0) infos[i]->setText(QString::fromUtf8(salesremind::NoRightText));
    }
    QList<salesremind::MeasureView> ran;
    QStringList texts;
    for (int i = 0; i < 3; ++i) {
        bars[i]->hide();
        if (infos[i]->property("Tag").toInt() > 0) {
            bars[i]->setBar(bars[i]->width(), QString(), salesremind::GreenBar);
            bars[i]->show();
            int days = salesremind::NoDate;
            QueryFailure::guard(
                [&] {
                    days = salesremind::DaysSinceLast(m_dm.dmNormal().pool(), person, MeasureRows[i].measure,
                                                      DTP_Today->date());
                },
                &sales::msg::RemindDaysReadFailed, this);
            const salesremind::MeasureView v = salesremind::measureView(MeasureRows[i].measure, days);
            bars[i]->setBar(v.barWidth, v.barText, v.barColour);
            infos[i]->setText(v.text);
            ran << v;
        }
        infos[i]->show();
        texts << infos[i]->text();
    }
    const salesremind::Summary summary = salesremind::summarise(person, texts, ran);
    Lbl_speakerCon_saleword->setText(summary.text);
    Lbl_speakerCon_saleword->setVisible(!summary.text.isEmpty());
    Sbtn_howdosale->setVisible(summary.howTo);
}

void TFmMySaleRemind::LoadUserList(int group, int mode) {
    TClientQuery q(m_dm.dmNormal().pool());
    if (mode == -10) {
        q.SQL = QStringLiteral(
            "SELECT sUserName FROM tllSysUser WHERE (iAllow=1) AND (iUserGroupNo=:aiUserGroupNo)"
            " ORDER BY sUGroupName,iUserID ASC");
        q.param(u"aiUserGroupNo") = group;
    } else {
        q.SQL = QStringLiteral(
            "SELECT sUserName FROM tllSysUser WHERE iAllow=1 ORDER BY sUGroupName,iUserID ASC");
    }
    if (!q.tryOpen(sales::msg::RemindUsersReadFailed, this)) return;
    QStringList names;
    for (; !q.Eof(); q.Next()) names << q.field(u"sUserName").asString();
    q.Close();
    CbB_User->clear();
    CbB_User->addItems(names);
}

// ---- The person ----

void TFmMySaleRemind::Rbtn_allteamClick() {
    if (Rbtn_allteam->property("Tag").toInt() != 0 || !Rbtn_allteam->isChecked()) return;
    CbB_User->setCurrentIndex(-1);
    CbB_User->hide();
    setPerson(QStringLiteral("团队整体"));
    Refresh();
}

void TFmMySaleRemind::Rbtn_UserClick() {
    if (Rbtn_User->property("Tag").toInt() != 0 || !Rbtn_User->isChecked()) return;
    CbB_User->show();
    if (CbB_User->isVisible()) CbB_User->showPopup();
}

void TFmMySaleRemind::CbB_UserChange() {
    if (!Rbtn_User->isChecked()) return;
    const QString person = CbB_User->currentText().trimmed();
    if (person.isEmpty()) return;
    setPerson(person);
    Refresh();
}

// ---- The first-use choices ----

void TFmMySaleRemind::Rbtn_help_CleardateClick() {
    if (Rbtn_help_Cleardate->isChecked() && TDM::UpperCaseMbcs(m_dm.CurrentUserName) != u"ADMIN") {
        ui::Dialogs::show(this, sales::msg::RemindClearNotAdmin);
        // An exclusive radio button cannot be unchecked on its own.
        Rbtn_help_Cleardate->setAutoExclusive(false);
        Rbtn_help_Cleardate->setChecked(false);
        Rbtn_help_Cleardate->setAutoExclusive(true);
    }
    SBtn_HelpNext_firinst->setVisible(Rbtn_help_Cleardate->isChecked() || Rbtn_help_Usedemo->isChecked());
}

void TFmMySaleRemind::SBtn_HelpNext_firinstClick() {
    if (Rbtn_help_Usedemo->isChecked()) {
        showHelpPage(Guide);
    } else if (Rbtn_help_Cleardate->isChecked()) {
        if (m_dm.HasModuleRight(-1006, 0))
            m_dm.OpenModule(0, m_dm.CurrentUserId, m_dm.CurrentUserName, -1006, -1, QString(), QString(), 0,
                            0, 1, 1);
        close();
    }
}

void TFmMySaleRemind::Sbtn_opensalemangeClick() {
    m_dm.OpenSalesFlow(m_viewMode);
    close();
}

// ---- Links, the speaker and dragging ----

void TFmMySaleRemind::hoverLink(QLabel* link, bool inside, const QColor& normalBackground) {
    setLinkLook(link, inside, inside ? FlatPainting::storedColour(LinkHover) : normalBackground);
}

bool TFmMySaleRemind::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if (watched == Img_TopR) {
        // Only mouse events are read as such: the label sees paint and hover events too.
        auto* mouse = dynamic_cast<QMouseEvent*>(event);
        if (!mouse) return false;
        if (type == QEvent::MouseButtonPress && mouse->button() == Qt::LeftButton) {
            m_dragging = true;
            m_dragOffset = mouse->globalPosition().toPoint() - pos();
            return true;
        }
        if (type == QEvent::MouseMove && m_dragging) {
            move(mouse->globalPosition().toPoint() - m_dragOffset);
            return true;
        }
        if (type == QEvent::MouseButtonRelease) m_dragging = false;
        return false;
    }
    if (watched == Image10) {
        if (type == QEvent::MouseButtonDblClick && Lbl_speakerCon_saleword->isVisibleTo(this))
            m_dm.Speak(Lbl_speakerCon_saleword->text());
        return false;
    }
    const bool enter = type == QEvent::Enter, leave = type == QEvent::Leave;
    const bool click = type == QEvent::MouseButtonRelease;
    if (watched == Lbl_SupportSite || watched == Lbl_zxqq) {
        // Only the site's label takes the hover background; "服务咨询" turns blue alone.
        if ((enter || leave) && watched == Lbl_SupportSite) hoverLink(Lbl_SupportSite, enter, Qt::white);
        if ((enter || leave) && watched == Lbl_zxqq) setLinkLook(Lbl_zxqq, enter, Qt::white);
        if (click) ui::DesktopBrowser::open(QUrl(QString::fromLatin1(client::SupportPageUrl)));
        return false;
    }
    if (watched == lbl_help_howtoAddCust || watched == lbl_help_howtoBusiness ||
        watched == lbl_help_howtoReviewCust) {
        if (enter || leave)
            hoverLink(static_cast<QLabel*>(watched), enter, FlatPainting::storedColour(LinkBackground));
    }
    if (click) {
        if (watched == lbl_help_howtoAddCust || watched == Image17) showHelpPage(AddCustomer);
        if (watched == lbl_help_howtoBusiness || watched == Image18) showHelpPage(Contact);
        if (watched == lbl_help_howtoReviewCust || watched == Image19) showHelpPage(Revisit);
    }
    if ((watched == Lbl_help_lx_add || watched == Lbl_help_lx_view) && enter) {
        const bool adding = watched == Lbl_help_lx_add;
        Lbl_help_lx_hit->setText(
            adding
                ? QStringLiteral("记录联系客户内容：打开客户资料->在底部添加联系->录入联系主题、备注->保存")
                : QStringLiteral("查看全部的联系记录：打开商务联系->可以查看到全部的客户联系记录"));
        Img_help_lx_add->setVisible(adding);
        Img_help_lx_view->setVisible(!adding);
        const QColor active = FlatPainting::storedColour(LxActive),
                     other = FlatPainting::storedColour(LxOther);
        Lbl_help_lx_add->setStyleSheet(
            QStringLiteral("background: %1;").arg((adding ? active : other).name()));
        Lbl_help_lx_view->setStyleSheet(
            QStringLiteral("background: %1;").arg((adding ? other : active).name()));
    }
    if ((watched == Label17 || watched == Label18) && (enter || leave)) {
        QLabel* link = watched == Label17 ? lbl_help_howtoAddCust : lbl_help_howtoBusiness;
        setLinkLook(link, false, FlatPainting::storedColour(LinkBackground),
                    enter ? QColor(Qt::red) : QColor(Qt::black));
    }
    return QWidget::eventFilter(watched, event);
}
