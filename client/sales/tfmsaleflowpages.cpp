// The sales flow panel's controls and pictures: the tool bar, the centred panel with its header bar,
// the person panel and the two pages, each page a flow of shortcuts joined by arrows. The pictures
// are drawn here; sizes and positions are pixels of the control's parent.
#include <QComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include "dm/tdm.h"
#include "media/sharedimages.h"
#include "salesflow.h"
#include "tfmsaleflow.h"

namespace {

constexpr int FlowTileSide = 72, FlowBadgeSide = 26, FlowOverlaySide = 26;
constexpr int FlowBarStrip = 10, FlowBarHeight = 90;

// A page whose shortcuts are joined by arrows, drawn under the controls.
class FlowSheet : public QWidget {
public:
    using QWidget::QWidget;
    QList<QLine> arrows;

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.fillRect(rect(), QColor(0xFA, 0xFA, 0xFA));
        const QColor ink(0x9C, 0xB4, 0xCF);
        p.setPen(QPen(ink, 3, Qt::SolidLine, Qt::RoundCap));
        p.setBrush(ink);
        for (const QLine& a : arrows) {
            p.drawLine(a);
            // The head: a triangle at the end, along the line.
            const QLineF line(a);
            QLineF side = QLineF::fromPolar(12, line.angle() + 150).translated(line.p2());
            QLineF other = QLineF::fromPolar(12, line.angle() - 150).translated(line.p2());
            p.drawPolygon(QPolygonF{line.p2(), side.p2(), other.p2()});
        }
    }
};

// A shortcut's picture: a rounded card in its colour with a picture of the shared list on it.
QPixmap flowTilePicture(QColor colour, int image) {
    QPixmap p(FlowTileSide, FlowTileSide);
    p.fill(Qt::transparent);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    QLinearGradient fill(0, 0, 0, FlowTileSide);
    fill.setColorAt(0, colour.lighter(130));
    fill.setColorAt(1, colour);
    QPainterPath card;
    card.addRoundedRect(QRectF(1, 1, FlowTileSide - 2, FlowTileSide - 2), 12, 12);
    g.fillPath(card, fill);
    g.drawPixmap(QRect(16, 16, 40, 40), SharedImages::pixmap(image, SharedImages::Large));
    return p;
}

// Heads and shoulders, one for a person, three for the team.
QPixmap flowPeoplePicture(int side, bool team) {
    QPixmap p(side, side);
    p.fill(QColor(0xE8, 0xF1, 0xFB));
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    g.setPen(Qt::NoPen);
    auto person = [&](qreal cx, qreal scale, QColor colour) {
        g.setBrush(colour);
        const qreal head = side * 0.18 * scale;
        g.drawEllipse(QPointF(cx, side * 0.42), head, head);
        g.drawRoundedRect(QRectF(cx - head * 1.7, side * 0.42 + head * 1.2, head * 3.4, head * 2.6), head,
                          head);
    };
    if (team) {
        person(side * 0.28, 0.75, QColor(0x7F, 0xA6, 0xD4));
        person(side * 0.72, 0.75, QColor(0x7F, 0xA6, 0xD4));
    }
    person(side * 0.5, team ? 0.95 : 1.1, QColor(0x2F, 0x6F, 0xB5));
    return p;
}

// The strip of the header bar, 10 pixels wide, 90 high.
QPixmap flowBarStrip() {
    QPixmap p(FlowBarStrip, FlowBarHeight);
    QPainter g(&p);
    QLinearGradient fill(0, 0, 0, FlowBarHeight);
    fill.setColorAt(0, QColor(0x4A, 0x8B, 0xD0));
    fill.setColorAt(1, QColor(0x1F, 0x5A, 0x9C));
    g.fillRect(p.rect(), fill);
    return p;
}

// The bar as wide as asked: the strip copied every 10 pixels, from x + 10 on.
QPixmap flowTiledBar(const QPixmap& strip, int width) {
    QPixmap bar(width, FlowBarHeight);
    bar.fill(QColor(0x4A, 0x8B, 0xD0));
    QPainter g(&bar);
    g.drawPixmap(0, 0, strip);
    for (int x = 0; x < width; x += FlowBarStrip)
        g.drawPixmap(QRect(x + FlowBarStrip, 0, FlowBarStrip, FlowBarHeight), strip,
                     QRect(0, 0, FlowBarStrip, FlowBarHeight));
    return bar;
}

QPixmap flowShadowPicture() {
    QPixmap p(TFmsaleflow::CenterWidth + 18, TFmsaleflow::CenterHeight + 18);
    p.fill(Qt::transparent);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    for (int i = 0; i < 9; ++i) {
        g.setPen(QPen(QColor(0, 0, 0, 10 + i * 4), 1));
        g.setBrush(Qt::NoBrush);
        g.drawRoundedRect(QRectF(i, i, p.width() - 2 * i, p.height() - 2 * i), 10, 10);
    }
    return p;
}

// The highlight under a shortcut's link while the mouse is on it.
QPixmap flowHighlightPicture() {
    QPixmap p(124, 26);
    p.fill(Qt::transparent);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    g.setPen(QPen(QColor(0x9C, 0xC4, 0xF0), 1));
    g.setBrush(QColor(0xDD, 0xEC, 0xFC));
    g.drawRoundedRect(QRectF(0.5, 0.5, 123, 25), 6, 6);
    return p;
}

QLabel* flowLabel(QWidget* parent, const char* name, const QString& text = QString()) {
    auto* l = new QLabel(text, parent);
    l->setObjectName(QLatin1String(name));
    return l;
}

QLabel* flowPicture(QWidget* parent, const char* name, const QPixmap& picture, QRect at) {
    QLabel* l = flowLabel(parent, name);
    l->setPixmap(picture);
    l->setGeometry(at);
    return l;
}

// A flat button that reads as a link.
QPushButton* flowLinkButton(QWidget* parent, const char* name, const QString& text, QRect at) {
    auto* b = new QPushButton(text, parent);
    b->setObjectName(QLatin1String(name));
    b->setFlat(true);
    b->setFocusPolicy(Qt::NoFocus);
    b->setCursor(Qt::PointingHandCursor);
    b->setProperty("baseStyle", QStringLiteral("border: none; text-align: left; padding-left: 2px;"));
    b->setStyleSheet(b->property("baseStyle").toString());
    b->setGeometry(at);
    return b;
}

QLabel* flowLinkLabel(QWidget* parent, const char* name, const QString& text, QRect at,
                      Qt::Alignment align = Qt::AlignCenter) {
    QLabel* l = flowLabel(parent, name, text);
    l->setAlignment(align);
    l->setCursor(Qt::PointingHandCursor);
    l->setGeometry(at);
    return l;
}

// The count on its badge, both hidden until there is something to count.
void flowBadge(QWidget* parent, const char* picture, const char* count, QPoint at, QLabel*& badge,
               QLabel*& number) {
    const QRect r(at, QSize(FlowBadgeSide, FlowBadgeSide));
    badge = flowPicture(parent, picture, TFmsaleflow::badgePicture(FlowBadgeSide), r);
    badge->hide();
    number = flowLinkLabel(parent, count, QStringLiteral("0"), r);
    number->setStyleSheet(QStringLiteral("color: white; font-weight: bold;"));
    number->hide();
}

}  // namespace

QPixmap TFmsaleflow::badgePicture(int width) {
    const int h = FlowBadgeSide;
    QPixmap p(width, h);
    p.fill(Qt::transparent);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    g.setPen(QPen(Qt::white, 2));
    g.setBrush(QColor(0xE0, 0x30, 0x20));
    g.drawRoundedRect(QRectF(1, 1, width - 2, h - 2), (h - 2) / 2.0, (h - 2) / 2.0);
    return p;
}

void TFmsaleflow::buildWindow() {
    setAutoFillBackground(true);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    // The tool bar: its buttons, then its links, each appended before the closing stretch.
    Pnl_top_tool = new QFrame(this);
    Pnl_top_tool->setObjectName(QStringLiteral("Pnl_top_tool"));
    Pnl_top_tool->setFixedHeight(30);
    auto* tools = new QHBoxLayout(Pnl_top_tool);
    tools->setContentsMargins(6, 2, 6, 2);
    Sbtn_Refresh = new QPushButton(SharedImages::icon(5), QStringLiteral("刷新"), Pnl_top_tool);
    Sbtn_Refresh->setObjectName(QStringLiteral("Sbtn_Refresh"));
    Sbtn_Refresh->setFlat(true);
    Sbtn_Close = new QPushButton(QStringLiteral("退出"), Pnl_top_tool);
    Sbtn_Close->setObjectName(QStringLiteral("Sbtn_Close"));
    Sbtn_Close->setFlat(true);
    Lbl_UsageGuide = flowLabel(Pnl_top_tool, "Lbl_UsageGuide", QStringLiteral("使用向导"));
    Lbl_UsageGuide->setCursor(Qt::PointingHandCursor);
    Lbl_UsageGuide->setStyleSheet(QStringLiteral("color: #1E5A9E; text-decoration: underline;"));
    Lbl_CustomerRemind = flowLabel(Pnl_top_tool, "Lbl_CustomerRemind", QStringLiteral("客户提醒"));
    Lbl_CustomerRemind->setCursor(Qt::PointingHandCursor);
    Lbl_CustomerRemind->setStyleSheet(Lbl_UsageGuide->styleSheet());
    tools->addWidget(Sbtn_Refresh);
    tools->addWidget(Sbtn_Close);
    tools->addSpacing(12);
    tools->addWidget(Lbl_UsageGuide);
    tools->addSpacing(12);
    tools->addWidget(Lbl_CustomerRemind);
    tools->addStretch(1);
    column->addWidget(Pnl_top_tool);

    Pnl_Main = new QWidget(this);
    Pnl_Main->setObjectName(QStringLiteral("Pnl_Main"));
    Pnl_Main->setAutoFillBackground(true);
    QPalette back = Pnl_Main->palette();
    back.setColor(QPalette::Window, QColor(0xDC, 0xE8, 0xF5));
    Pnl_Main->setPalette(back);
    Pnl_Main->installEventFilter(this);
    column->addWidget(Pnl_Main, 1);
    Img_backGrand = flowLabel(Pnl_Main, "Img_backGrand");
    Img_backGrand->setScaledContents(true);
    Img_bgshadow = flowLabel(Pnl_Main, "Img_bgshadow");
    Img_bgshadow->setPixmap(flowShadowPicture());
    Img_bgshadow->resize(Img_bgshadow->pixmap().size());
    Img_bgshadow->hide();

    Pnl_Center = new QWidget(Pnl_Main);
    Pnl_Center->setObjectName(QStringLiteral("Pnl_Center"));
    Pnl_Center->setFixedSize(CenterWidth, CenterHeight);
    Pnl_Center->setAutoFillBackground(true);
    QPalette white = Pnl_Center->palette();
    white.setColor(QPalette::Window, QColor(0xFA, 0xFA, 0xFA));
    Pnl_Center->setPalette(white);

    // The header: the tiled bar under the title, the message label and "X".
    Panel1 = new QFrame(Pnl_Center);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setGeometry(0, 0, CenterWidth, 56);
    imgBar = flowLabel(Panel1, "imgBar");
    imgBar->setPixmap(flowTiledBar(flowBarStrip(), CenterWidth + 50));
    imgBar->setGeometry(0, 0, CenterWidth + 50, FlowBarHeight);
    Label_TitHouseWare = flowLabel(Panel1, "Label_TitHouseWare", QStringLiteral("客户销售"));
    Label_TitHouseWare->setStyleSheet(QStringLiteral("color: white;"));
    QFont big = Label_TitHouseWare->font();
    big.setPointSize(18);
    big.setBold(true);
    Label_TitHouseWare->setFont(big);
    Label_TitHouseWare->setGeometry(24, 8, 400, 40);
    Lbl_speakerCon_saleword = flowLabel(Panel1, "Lbl_speakerCon_saleword");
    Lbl_speakerCon_saleword->setStyleSheet(QStringLiteral("color: #FFE9A8;"));
    Lbl_speakerCon_saleword->setGeometry(430, 16, 480, 24);
    Lbl_speakerCon_saleword->hide();
    SpeedButton1 = new QPushButton(QStringLiteral("X"), Panel1);
    SpeedButton1->setObjectName(QStringLiteral("SpeedButton1"));
    SpeedButton1->setFlat(true);
    SpeedButton1->setFocusPolicy(Qt::NoFocus);
    SpeedButton1->setStyleSheet(QStringLiteral("color: white; font-weight: bold; border: none;"));
    SpeedButton1->setGeometry(CenterWidth - 40, 12, 28, 28);

    // Below the header: the person panel beside the pages.
    auto* body = new QWidget(Pnl_Center);
    body->setGeometry(0, 60, CenterWidth, CenterHeight - 64);
    auto* row = new QHBoxLayout(body);
    row->setContentsMargins(8, 0, 8, 0);
    row->setSpacing(8);

    Pnl_User = new QFrame(body);
    Pnl_User->setObjectName(QStringLiteral("Pnl_User"));
    Pnl_User->setFrameShape(QFrame::StyledPanel);
    Pnl_User->setFixedSize(135, 140);
    ImgUserTemp = flowPicture(Pnl_User, "ImgUserTemp", flowPeoplePicture(48, false), QRect(43, 2, 48, 48));
    ImgUserTemp->hide();
    Img_allteam = flowPicture(Pnl_User, "Img_allteam", flowPeoplePicture(48, true), QRect(43, 2, 48, 48));
    Img_allteam->hide();
    Img_LoginUserImg = flowPicture(Pnl_User, "Img_LoginUserImg", Img_allteam->pixmap(), QRect(43, 2, 48, 48));
    Img_LoginUserImg->setScaledContents(true);
    Img_LoginUserImg2014_front = flowLabel(Pnl_User, "Img_LoginUserImg2014_front");
    Img_LoginUserImg2014_front->setGeometry(Img_LoginUserImg->geometry());
    Img_LoginUserImg2014_front->setToolTip(QStringLiteral("双击刷新头像"));
    Img_LoginUserImg2014_front->installEventFilter(this);
    Rbtn_allteam = new QRadioButton(QStringLiteral("团队整体"), Pnl_User);
    Rbtn_allteam->setObjectName(QStringLiteral("Rbtn_allteam"));
    Rbtn_allteam->setGeometry(6, 52, 125, 18);
    Rbtn_allteam->setChecked(true);
    Rbtn_User = new QRadioButton(QStringLiteral("察看下属"), Pnl_User);
    Rbtn_User->setObjectName(QStringLiteral("Rbtn_User"));
    Rbtn_User->setGeometry(6, 70, 125, 18);
    Rbtn_User->setProperty("Tag", 0);
    CbB_User = new QComboBox(Pnl_User);
    CbB_User->setObjectName(QStringLiteral("CbB_User"));
    CbB_User->setGeometry(4, 88, 127, 22);
    CbB_User->hide();
    Lbl_UserName = flowLabel(Pnl_User, "Lbl_UserName");
    Lbl_UserName->hide();
    row->addWidget(Pnl_User, 0, Qt::AlignTop);

    PCtrl_CangKuView = new QTabWidget(body);
    PCtrl_CangKuView->setObjectName(QStringLiteral("PCtrl_CangKuView"));
    row->addWidget(PCtrl_CangKuView, 1);
    buildFollowUpPage();
    buildSaleBillPage();
    buildWorkReviewPage();
    buildHiddenPages();

    // The highlight and the hints lie under the links they go with.
    for (QLabel* l : {imgBg2014, Img_reviewcust, Img_reviewcust2, Lb_imgl_reviewcust}) {
        l->hide();
        l->lower();
    }
}

void TFmsaleflow::buildHiddenPages() {
    // Two pages the panel keeps behind its tabs: the receivables page with its way to the
    // payment-term table, and the resource collection. Neither tab is ever offered.
    TabS_descihelp = new QWidget(PCtrl_CangKuView);
    TabS_descihelp->setObjectName(QStringLiteral("TabS_descihelp"));
    SpeedButton6 = new QPushButton(QStringLiteral("返回"), TabS_descihelp);
    SpeedButton6->setObjectName(QStringLiteral("SpeedButton6"));
    SpeedButton6->setGeometry(20, 20, 80, 28);
    connect(SpeedButton6, &QPushButton::clicked, this, [this] { m_dm.ShowSalesPeriodStats(); });
    TabS_Custsource = new QWidget(PCtrl_CangKuView);
    TabS_Custsource->setObjectName(QStringLiteral("TabS_Custsource"));
    PCtrl_CangKuView->addTab(TabS_descihelp, QStringLiteral("应收款"));
    PCtrl_CangKuView->addTab(TabS_Custsource, QStringLiteral("资源采集"));
    PCtrl_CangKuView->setTabVisible(ReceivablesPage, false);
    PCtrl_CangKuView->setTabVisible(ResourcePage, false);
}

void TFmsaleflow::buildFollowUpPage() {
    auto* page = new FlowSheet(PCtrl_CangKuView);
    page->setObjectName(QStringLiteral("TabS_Custom"));
    TabS_Custom = page;
    PCtrl_CangKuView->addTab(page, QStringLiteral("客户跟进"));

    imgBg2014 = flowPicture(page, "imgBg2014", flowHighlightPicture(), QRect(0, 0, 124, 26));

    // One shortcut: picture, link below it, overlay at its lower left corner.
    struct Place {
        QToolButton*& picture;
        QLabel*& link;
        QLabel*& overlay;
        const char* overlayName;
        QPoint at;
        QColor colour;
        int image;
    };
    const Place places[salesflow::ShortcutCount] = {
        {Sbtn_Custom, Lbl_Custom, Img_Custom_Embj, "Img_Custom_Embj", {60, 40}, QColor(0xF0, 0x8A, 0x24), 22},
        {Sbtn_bussiness,
         Lbl_bussiness,
         Img_Business_Embj,
         "Img_Business_Embj",
         {270, 40},
         QColor(0x2E, 0xA0, 0x5A),
         115},
        {Sbtn_salenote,
         Lbl_salenote,
         Img_salenote_Embj,
         "Img_salenote_Embj",
         {60, 260},
         QColor(0x8E, 0x4C, 0xC0),
         7},
        {Sbtn_salechance,
         Lbl_salechance,
         Img_salechance_Embj,
         "Img_salechance_Embj",
         {480, 40},
         QColor(0x2F, 0x8F, 0xC8),
         2},
        {Sbtn_salebill,
         Lbl_salebill,
         Img_salebill_Embj,
         "Img_salebill_Embj",
         {690, 260},
         QColor(0xD2, 0x4B, 0x4B),
         165},
    };
    for (int i = 0; i < salesflow::ShortcutCount; ++i) {
        const Place& s = places[i];
        const salesflow::Shortcut& row = salesflow::Shortcuts[i];
        s.picture = new QToolButton(page);
        s.picture->setObjectName(QLatin1String(row.picture));
        s.picture->setIcon(QIcon(flowTilePicture(s.colour, s.image)));
        s.picture->setIconSize(QSize(FlowTileSide, FlowTileSide));
        s.picture->setAutoRaise(true);
        s.picture->setCursor(Qt::PointingHandCursor);
        s.picture->setToolTip(QString::fromUtf8(row.caption));
        s.picture->setGeometry(QRect(s.at, QSize(FlowTileSide + 4, FlowTileSide + 4)));
        s.picture->setProperty("Tag", 0);
        s.link = flowLinkLabel(page, row.link, QString::fromUtf8(row.caption),
                               QRect(s.at.x() - 24, s.at.y() + FlowTileSide + 8, 124, 26));
        s.overlay = flowLabel(page, s.overlayName);
        s.overlay->setGeometry(
            QRect(s.at + QPoint(-8, FlowTileSide - 20), QSize(FlowOverlaySide, FlowOverlaySide)));
        s.overlay->setScaledContents(true);
        s.overlay->setFrameShape(QFrame::Box);
        s.overlay->hide();
    }
    flowBadge(page, "Img_Custom_remind", "Lbl_Custom_remind", {60 + 60, 30}, Img_Custom_remind,
              Lbl_Custom_remind);
    flowBadge(page, "Img_Business_remind", "Lbl_bussiness_remind", {270 + 60, 30}, Img_Business_remind,
              Lbl_bussiness_remind);
    flowBadge(page, "Img_Salebill_remind", "Lbl_salebill_remind", {690 + 60, 250}, Img_Salebill_remind,
              Lbl_salebill_remind);
    Lbl_Custom_remind->setToolTip(QStringLiteral("今日待回访客户"));

    // The hints of the contact-records link.
    Img_reviewcust = flowLabel(page, "Img_reviewcust", QStringLiteral("电话、上门、邮件……"));
    Img_reviewcust->setStyleSheet(
        QStringLiteral("background: #FFF6D5; border: 1px solid #E0C060; padding: 2px;"));
    Img_reviewcust->setGeometry(236, 150, 150, 24);
    Img_reviewcust2 = flowLabel(page, "Img_reviewcust2", QStringLiteral("记下每一次跟进"));
    Img_reviewcust2->setStyleSheet(Img_reviewcust->styleSheet());
    Img_reviewcust2->setGeometry(236, 176, 150, 24);
    Lb_imgl_reviewcust = flowLabel(page, "Lb_imgl_reviewcust");
    Lb_imgl_reviewcust->setGeometry(236, 202, 150, 24);

    Sbtn_Reviewwork_moreday = new QPushButton(QStringLiteral("延期回访"), page);
    Sbtn_Reviewwork_moreday->setObjectName(QStringLiteral("Sbtn_Reviewwork_moreday"));
    Sbtn_Reviewwork_moreday->setToolTip(QStringLiteral("快下班了，还有客户未回访，是否延期？"));
    Sbtn_Reviewwork_moreday->setGeometry(46, 150, 100, 26);
    Sbtn_Reviewwork_moreday->hide();

    Img_successsale = flowPicture(page, "Img_successsale", flowTilePicture(QColor(0xE8, 0x6A, 0x3C), 24),
                                  QRect(690, 40, FlowTileSide, FlowTileSide));
    Img_successsale->setCursor(Qt::PointingHandCursor);
    Lbl_successsale = flowLinkLabel(page, "Lbl_successsale", QStringLiteral("成功获得订单"),
                                    QRect(666, 40 + FlowTileSide + 8, 124, 26));

    // Birthdays of this month, shown only when there are some.
    Img_Birthday = flowPicture(page, "Img_Birthday", flowTilePicture(QColor(0xE5, 0x5B, 0x8C), 51),
                               QRect(270, 260, FlowTileSide, FlowTileSide));
    Img_Birthday->setToolTip(QStringLiteral("本月过生日客户"));
    Img_Birthday->setCursor(Qt::PointingHandCursor);
    Img_Birthday->hide();
    m_birthdayCaption = flowLabel(page, "", QStringLiteral("本月过生日客户"));
    m_birthdayCaption->setAlignment(Qt::AlignCenter);
    m_birthdayCaption->setGeometry(270 - 24, 260 + FlowTileSide + 8, 124, 26);
    m_birthdayCaption->hide();
    flowBadge(page, "Img_Birthday2014_remind", "Lbl_Birthday2014_remind", {270 + 56, 250},
              Img_Birthday2014_remind, Lbl_Birthday2014_remind);
    for (QLabel* l : {Img_Birthday2014_remind, Lbl_Birthday2014_remind})
        l->setToolTip(QStringLiteral("本月过生日客户"));

    // The list links, in a column of their own.
    SBtn_KHXS_saleprolist = flowLinkButton(page, "SBtn_KHXS_saleprolist",
                                           QStringLiteral("    销售产品明细统计"), QRect(450, 250, 190, 28));
    SBtn_KHXS_salchaprolist = flowLinkButton(
        page, "SBtn_KHXS_salchaprolist", QStringLiteral("    报价产品明细统计"), QRect(450, 282, 190, 28));
    SBtn_KHXS_LinkMan = flowLinkButton(page, "SBtn_KHXS_LinkMan", QStringLiteral("    联系人明细记录  "),
                                       QRect(450, 314, 190, 28));
    Lbl_Price = flowLinkLabel(page, "Lbl_Price", QStringLiteral("    产品价格表管理  "),
                              QRect(450, 346, 190, 28), Qt::AlignLeft | Qt::AlignVCenter);
    Lbl_Price->setProperty("baseStyle", QStringLiteral("padding-left: 2px;"));

    page->arrows = {
        QLine(60 + FlowTileSide + 14, 76, 270 - 14, 76),
        QLine(270 + FlowTileSide + 14, 76, 480 - 14, 76),
        QLine(480 + FlowTileSide + 14, 76, 690 - 14, 76),
        QLine(690 + FlowTileSide / 2, 40 + FlowTileSide + 40, 690 + FlowTileSide / 2, 260 - 12),
        QLine(270 + FlowTileSide / 2 - 70, 40 + FlowTileSide + 40, 60 + FlowTileSide / 2 + 10, 260 - 12),
    };
}

void TFmsaleflow::buildSaleBillPage() {
    auto* page = new FlowSheet(PCtrl_CangKuView);
    page->setObjectName(QStringLiteral("TabS_salesbill"));
    TabS_salesbill = page;
    PCtrl_CangKuView->addTab(page, QStringLiteral("销售订单"));

    Image21 = flowPicture(page, "Image21", flowTilePicture(QColor(0xD2, 0x4B, 0x4B), 165),
                          QRect(60, 120, FlowTileSide, FlowTileSide));
    Image21->setToolTip(QStringLiteral("销售订单查询"));
    Image21->setCursor(Qt::PointingHandCursor);
    Lbl_Newsalebill = flowLinkLabel(page, "Lbl_Newsalebill", QStringLiteral("开销售订单"),
                                    QRect(36, 120 + FlowTileSide + 8, 124, 26));
    Lbl_Newsaleok = flowLabel(page, "Lbl_Newsaleok", QStringLiteral("开单成功"));
    Lbl_Newsaleok->setAlignment(Qt::AlignCenter);
    Lbl_Newsaleok->setStyleSheet(QStringLiteral("color: #1E8A3A; font-weight: bold;"));
    Lbl_Newsaleok->setGeometry(36, 120 + FlowTileSide + 36, 124, 24);
    Lbl_Newsaleok->hide();

    auto box = [](QWidget* w) {
        w->setProperty("baseStyle",
                       QStringLiteral("border: 1px solid #9CB4CF; border-radius: 6px; background: "
                                      "white; padding-left: 8px;"));
        w->setStyleSheet(w->property("baseStyle").toString());
    };
    SBtn_SXYSK = flowLinkButton(page, "SBtn_SXYSK", QStringLiteral("应收款"), QRect(290, 60, 170, 56));
    SBtn_JXC_Yifahuo =
        flowLinkButton(page, "SBtn_JXC_Yifahuo", QStringLiteral("应发货"), QRect(290, 200, 170, 56));
    Lbl_caiwu_saleungetmoney = flowLinkLabel(page, "Lbl_caiwu_saleungetmoney",
                                             QStringLiteral("财务收款\r\n（开票）"), QRect(560, 60, 170, 56));
    Lbl_caiwu_saleunoutprod =
        flowLinkLabel(page, "Lbl_caiwu_saleunoutprod", QStringLiteral("仓库开出库单\r\n(库存减少)"),
                      QRect(560, 200, 170, 56));
    for (QWidget* w : std::initializer_list<QWidget*>{SBtn_SXYSK, SBtn_JXC_Yifahuo, Lbl_caiwu_saleungetmoney,
                                                      Lbl_caiwu_saleunoutprod})
        box(w);
    flowBadge(page, "Img_sxysk_remind", "Lbl_sxysk_remind", {290 + 170 - 16, 50}, Img_sxysk_remind,
              Lbl_sxysk_remind);
    flowBadge(page, "Img_sxyfh_remind", "Lbl_sxyfh_remind", {290 + 170 - 16, 190}, Img_sxyfh_remind,
              Lbl_sxyfh_remind);
    Lbl_salegetmoney =
        flowLinkLabel(page, "Lbl_salegetmoney", QStringLiteral("业务员回款分析"), QRect(290, 330, 170, 30));

    page->arrows = {
        QLine(60 + FlowTileSide + 16, 150, 290 - 12, 88),
        QLine(60 + FlowTileSide + 16, 160, 290 - 12, 228),
        QLine(290 + 170 + 12, 88, 560 - 12, 88),
        QLine(290 + 170 + 12, 228, 560 - 12, 228),
    };
}
