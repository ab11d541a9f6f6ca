#include "tfmmainavig2015.h"

#include <QDir>
#include <QEvent>
#include <QFile>
#include <QHBoxLayout>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

#include "desktopbrowser.h"
#include "dm/savedtag.h"
#include "dm/tdm.h"
#include "dm/tdmnormal.h"
#include "media/sharedimages.h"
#include "query/tclientquery.h"
#include "query/vendorpages.h"
#include "registry/windowregistry.h"
#include "shellmessages.h"

namespace {

const char* const Everybody = "团队整体";

QLabel* label(QWidget* parent, const char* name, const QString& text = QString()) {
    auto* l = new QLabel(text, parent);
    l->setObjectName(QLatin1String(name));
    return l;
}

// A tile's picture: a rounded card in the tile's colour with the work area's picture on it.
QPixmap tilePicture(int width, QColor colour, int image) {
    QPixmap p(width, TFmmainavig2015::TileHeight);
    p.fill(Qt::transparent);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    QLinearGradient fill(0, 0, 0, p.height());
    fill.setColorAt(0, colour.lighter(125));
    fill.setColorAt(1, colour);
    QPainterPath card;
    card.addRoundedRect(QRectF(1, 1, p.width() - 2, p.height() - 2), 8, 8);
    g.fillPath(card, fill);
    if (image >= 0) g.drawPixmap(QRect(24, 24, 96, 96), SharedImages::pixmap(image, SharedImages::Large));
    return p;
}

QPixmap badgePicture() {
    const int s = TFmmainavig2015::BadgeSize;
    QPixmap p(s, s);
    p.fill(Qt::transparent);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    g.setPen(QPen(Qt::white, 3));
    g.setBrush(QColor(0xE0, 0x30, 0x20));
    g.drawEllipse(QRectF(2, 2, s - 4, s - 4));
    return p;
}

QPixmap shadowPicture() {
    QPixmap p(TFmmainavig2015::TileWidth + 1, TFmmainavig2015::TileHeight);
    p.fill(Qt::transparent);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    g.setPen(QPen(QColor(255, 255, 255, 220), 3));
    g.setBrush(QColor(255, 255, 255, 50));
    g.drawRoundedRect(QRectF(2, 2, p.width() - 4, p.height() - 4), 8, 8);
    return p;
}

void setBold(QLabel* l, bool bold) {
    QFont f = l->font();
    f.setBold(bold);
    l->setFont(f);
}

}  // namespace

TFmmainavig2015::TFmmainavig2015(TDM& dm, QWidget* parent) : QWidget(parent), m_dm(dm) {
    setObjectName(QStringLiteral("Fmmainavig2015"));
    setWindowTitle(QString::fromUtf8("导航首页"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    Pnl_Top = new QFrame(this);
    Pnl_Top->setObjectName(QStringLiteral("Pnl_Top"));
    auto* top = new QHBoxLayout(Pnl_Top);
    top->setContentsMargins(6, 2, 6, 2);
    Sbtn_Refresh = new QPushButton(SharedImages::icon(5), QString::fromUtf8("刷新"), Pnl_Top);
    Sbtn_Refresh->setObjectName(QStringLiteral("Sbtn_Refresh"));
    Sbtn_Refresh->setFlat(true);
    top->addWidget(Sbtn_Refresh);
    top->addStretch(1);
    column->addWidget(Pnl_Top);
    connect(Sbtn_Refresh, &QPushButton::clicked, this, &TFmmainavig2015::Sbtn_RefreshClick);

    Pnl_Main2015 = new QWidget(this);
    Pnl_Main2015->setObjectName(QStringLiteral("Pnl_Main2015"));
    Pnl_Main2015->setAutoFillBackground(true);
    QPalette back = Pnl_Main2015->palette();
    back.setColor(QPalette::Window, QColor(0x2F, 0x6F, 0xB5));
    Pnl_Main2015->setPalette(back);
    Pnl_Main2015->installEventFilter(this);
    column->addWidget(Pnl_Main2015, 1);

    Img_backGrand = label(Pnl_Main2015, "Img_backGrand");
    Img_backGrand->setScaledContents(true);
    m_dm.LoadBackgroundImage(*Img_backGrand);

    // The pictures first, then the shadow over them, then captions and badges on top.
    Img_Tb2014_Custom = label(Pnl_Main2015, "Img_Tb2014_Custom");
    Img_Tb2014_Custom->setPixmap(tilePicture(TileWidth, QColor(0xF0, 0x8A, 0x24), 22));
    Img_MyCust2014 = label(Pnl_Main2015, "Img_MyCust2014");
    Img_MyCust2014->setPixmap(tilePicture(TileWidth, QColor(0xE8, 0x6A, 0x3C), 2));
    Img_MyCust2014->hide();
    Img_Tb2014_Houseware = label(Pnl_Main2015, "Img_Tb2014_Houseware");
    Img_Tb2014_Houseware->setPixmap(tilePicture(TileWidth, QColor(0x2E, 0xA0, 0x5A), 173));
    Img_Tb2014_Money = label(Pnl_Main2015, "Img_Tb2014_Money");
    Img_Tb2014_Money->setPixmap(tilePicture(TileWidth + 1, QColor(0x8E, 0x4C, 0xC0), 165));
    Img_Tb2014_zgjsysmsg = label(Pnl_Main2015, "Img_Tb2014_zgjsysmsg");
    Img_Tb2014_zgjsysmsg->setPixmap(tilePicture(TileWidth + 1, QColor(0xF4, 0xF7, 0xFB), -1));
    Img_Tb2014_HelpMain = label(Pnl_Main2015, "Img_Tb2014_HelpMain");
    Lbl_Tb2014_Helpmain = label(Pnl_Main2015, "Lbl_Tb2014_Helpmain", QString::fromUtf8("使用向导"));
    Img_Tb2014_interAnnou = label(Pnl_Main2015, "Img_Tb2014_interAnnou");
    Lbl_tit_Tb2014_interAnnou =
        label(Pnl_Main2015, "Lbl_tit_Tb2014_interAnnou", QString::fromUtf8("内部公告"));
    Lbl_Tb2014_interAnnou = label(Pnl_Main2015, "Lbl_Tb2014_interAnnou", QString::fromUtf8("暂无公告"));
    Img_Tb2014_AddAnnou = label(Pnl_Main2015, "Img_Tb2014_AddAnnou");
    Img_Tb2014_AddAnnou->setToolTip(QString::fromUtf8("发布内部公告"));
    Img_Tb2014_AddAnnou->setCursor(Qt::PointingHandCursor);
    Img_Tb2014_AddAnnou->installEventFilter(this);
    Img_Tb2014_ViewAnnou = label(Pnl_Main2015, "Img_Tb2014_ViewAnnou");
    Img_Tb2014_ViewAnnou->setToolTip(QString::fromUtf8("浏览更多内部公告"));

    Img_selectshadow = label(Pnl_Main2015, "Img_selectshadow");
    Img_selectshadow->setPixmap(shadowPicture());
    Img_selectshadow->hide();

    auto caption = [this](const char* name, const char* text) {
        QLabel* l = label(Pnl_Main2015, name, QString::fromUtf8(text));
        l->setAlignment(Qt::AlignRight | Qt::AlignBottom);
        l->setContentsMargins(0, 0, 24, 20);
        l->setCursor(Qt::PointingHandCursor);
        l->setStyleSheet(QStringLiteral("color: white;"));
        QFont f = l->font();
        f.setPointSize(20);
        l->setFont(f);
        l->setProperty("Tag", 0);
        l->installEventFilter(this);
        return l;
    };
    auto badge = [this](const char* pictureName, const char* countName, QLabel*& count) {
        QLabel* b = label(Pnl_Main2015, pictureName);
        b->setPixmap(badgePicture());
        b->hide();
        count = label(Pnl_Main2015, countName);
        count->setAlignment(Qt::AlignCenter);
        count->setStyleSheet(QStringLiteral("color: white;"));
        QFont f = count->font();
        f.setPointSize(12);
        count->setFont(f);
        count->setCursor(Qt::PointingHandCursor);
        count->hide();
        count->installEventFilter(this);
        return b;
    };
    lbl_Tb2014_Custom = caption("lbl_Tb2014_Custom", "客户销售");
    Img_Custom2014_remind = badge("Img_Custom2014_remind", "Lbl_Custom2014_remind", Lbl_Custom2014_remind);
    lbl_Tb2014_Houseware = caption("lbl_Tb2014_Houseware", "仓库管理");
    Img_Tb2014_HwRemind = badge("Img_Tb2014_HwRemind", "lbl_Tb2014_HwRemind", lbl_Tb2014_HwRemind);
    Lbl_Tb2014_Money = caption("Lbl_Tb2014_Money", "财务管理");
    Img_Tb2014_MoneyRemind =
        badge("Img_Tb2014_MoneyRemind", "Lbl_Tb2014_MoneyRemind", Lbl_Tb2014_MoneyRemind);
    m_tiles[0] = {Img_Tb2014_Custom, lbl_Tb2014_Custom, Img_Custom2014_remind, Lbl_Custom2014_remind};
    m_tiles[1] = {Img_Tb2014_Houseware, lbl_Tb2014_Houseware, Img_Tb2014_HwRemind, lbl_Tb2014_HwRemind};
    m_tiles[2] = {Img_Tb2014_Money, Lbl_Tb2014_Money, Img_Tb2014_MoneyRemind, Lbl_Tb2014_MoneyRemind};

    Pnl_msg2015 = new QFrame(Pnl_Main2015);
    Pnl_msg2015->setObjectName(QStringLiteral("Pnl_msg2015"));
    Pnl_msg2015->resize(310, 150);
    auto* msg = new QVBoxLayout(Pnl_msg2015);
    msg->setContentsMargins(0, 0, 0, 0);
    Webbmsg2015 = new QTextBrowser(Pnl_msg2015);
    Webbmsg2015->setObjectName(QStringLiteral("Webbmsg2015"));
    Webbmsg2015->setFrameShape(QFrame::NoFrame);
    Webbmsg2015->setOpenLinks(false);
    Webbmsg2015->setSearchPaths({m_dm.dmNormal().AppDir + u'/' + QLatin1String(client::PagesFolder)});
    connect(Webbmsg2015, &QTextBrowser::anchorClicked, this, &TFmmainavig2015::openNoticeLink);
    msg->addWidget(Webbmsg2015);
    Lbl_Tb2014_zgjsysmsg = label(Pnl_Main2015, "Lbl_Tb2014_zgjsysmsg", QString::fromUtf8("在线咨询"));
    Lbl_Tb2014_zgjsysmsg->setCursor(Qt::PointingHandCursor);
    Lbl_Tb2014_zgjsysmsg->setStyleSheet(QStringLiteral("color: #1E5A9E; text-decoration: underline;"));
    Lbl_Tb2014_zgjsysmsg->installEventFilter(this);
}

QUrl TFmmainavig2015::noticePage() const {
    return QUrl::fromLocalFile(m_dm.dmNormal().AppDir + u'/' + QLatin1String(client::NoticePage));
}

void TFmmainavig2015::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Coming back to the tab is no new showing: the counts wait for "刷新".
    if (m_shown) return;
    m_shown = true;
    m_dm.ShowToolbarBadges(false, 0);
    refreshTiles();
    const QUrl page = noticePage();
    if (QFile::exists(page.toLocalFile()))
        Webbmsg2015->setSource(page);
    else
        Webbmsg2015->setHtml(QString::fromUtf8("<p style='color:gray'>公告页面暂时无法显示。</p>"));
    layoutTiles();
}

void TFmmainavig2015::Sbtn_RefreshClick() {
    refreshTiles();
    if (Webbmsg2015->source().isValid()) Webbmsg2015->reload();
}

void TFmmainavig2015::showBadge(const Tile& tile, int count, bool usable) {
    // A usable hub with nothing to do today still says so: "?" invites a look.
    const bool shown = count > 0 || usable;
    tile.count->setText(count > 0 ? QString::number(count) : QStringLiteral("?"));
    tile.badge->setVisible(shown);
    tile.count->setVisible(shown);
}

void TFmmainavig2015::refreshTiles() {
    const Tile& customers = m_tiles[0];
    const ModuleTraits& traits = m_dm.windows().traits();
    auto may = [&](ShellRole role) { return m_dm.HasModuleRight(traits.moduleFor(role), 0); };
    int count = 0;
    int tag = 0;
    if (may(ShellRole::TeamSalesGroup)) {
        tag = traits.moduleFor(ShellRole::TeamSalesHub);
        customers.caption->setText(QString::fromUtf8("团队销售"));
        const QString all = QString::fromUtf8(Everybody);
        if (may(ShellRole::Customers)) count += m_dm.CountTodayPlannedCustomers(all);
        if (may(ShellRole::ContactRecords)) count += m_dm.CountTodayContacts(all);
    } else if (may(ShellRole::OwnSalesGroup)) {
        tag = traits.moduleFor(ShellRole::OwnSalesHub);
        customers.caption->setText(QString::fromUtf8("我的销售"));
        customers.picture->setPixmap(Img_MyCust2014->pixmap());
        if (may(ShellRole::OwnCustomers)) count += m_dm.CountTodayPlannedCustomers(m_dm.CurrentUserName);
        if (may(ShellRole::OwnContactRecords)) count += m_dm.CountTodayContacts(m_dm.CurrentUserName);
    } else {
        customers.caption->setText(QString::fromUtf8("客户销售"));
    }
    customers.caption->setProperty("Tag", tag);
    customers.badge->hide();
    customers.count->hide();
    if (count > 0 || tag > 0) showBadge(customers, count, tag > 0);

    // The warehouse and finance counts are the company's: only a group holding the tile's module
    // sees them (the server answers them to no one else).
    const Tile& stock = m_tiles[1];
    stock.badge->hide();
    stock.count->hide();
    if (may(ShellRole::StockGroup)) {
        stock.caption->setProperty("Tag", traits.moduleFor(ShellRole::StockHub));
        if (!m_dm.ProductLineSettings.productsExist) showBadge(stock, 0, true);
        if (const int toShip = m_dm.CountBillsToShip(); toShip > 0) showBadge(stock, toShip, true);
    }

    const Tile& finance = m_tiles[2];
    finance.badge->hide();
    finance.count->hide();
    if (may(ShellRole::FinanceGroup)) {
        finance.caption->setProperty("Tag", traits.moduleFor(ShellRole::FinanceHub));
        const int receivables = m_dm.CountOpenReceivables();
        finance.count->setText(QString::number(receivables));
        finance.badge->setVisible(receivables > 0);
        finance.count->setVisible(receivables > 0);
    }

    loadLatestAnnouncement();
}

void TFmmainavig2015::loadLatestAnnouncement() {
    TClientQuery q(m_dm.dmNormal().pool());
    q.SQL = QStringLiteral("SELECT TOP 2 iID,stitle,sMemo FROM tlannounce WHERE iID > 0 ORDER BY iID DESC");
    if (!q.tryOpen(shell::msg::LatestAnnouncementFailed, this)) return;
    if (!q.Eof()) {
        Lbl_Tb2014_interAnnou->setText(QString::fromUtf8("【") + q.field(u"stitle").asString() +
                                       QString::fromUtf8("】") + q.field(u"sMemo").asString());
        Lbl_Tb2014_interAnnou->setProperty("Tag", q.field(u"iID").asInteger());
    }
    q.Close();
}

void TFmmainavig2015::layoutTiles() {
    const int w = Img_Tb2014_Houseware->pixmap().width(), h = Img_Tb2014_Houseware->pixmap().height();
    const int pw = Pnl_Main2015->width(), ph = Pnl_Main2015->height();
    Img_backGrand->setGeometry(0, 0, pw, ph);
    const QPoint stock((pw + 20) / 2, (ph - 2 * h - 16) / 2);
    const QPoint customers(stock.x() - w - 20, stock.y());
    const QPoint finance(customers.x(), customers.y() + h + 16);
    const QPoint notice(stock.x(), finance.y());
    const QPoint corners[3] = {customers, stock, finance};
    for (int i = 0; i < 3; ++i) {
        const Tile& t = m_tiles[i];
        t.picture->setGeometry(QRect(corners[i], t.picture->pixmap().size()));
        t.caption->setGeometry(t.picture->geometry());
        t.badge->setGeometry(corners[i].x() + 300, corners[i].y() - 17, BadgeSize, BadgeSize);
        t.count->setGeometry(t.badge->geometry());
    }
    Img_Tb2014_zgjsysmsg->setGeometry(QRect(notice, Img_Tb2014_zgjsysmsg->pixmap().size()));
    Pnl_msg2015->move(notice + QPoint(9, 9));
    Lbl_Tb2014_zgjsysmsg->adjustSize();
    Lbl_Tb2014_zgjsysmsg->move(notice + QPoint(128, 175));
    for (QWidget* hidden :
         {static_cast<QWidget*>(Img_Tb2014_HelpMain), static_cast<QWidget*>(Lbl_Tb2014_Helpmain),
          static_cast<QWidget*>(Img_Tb2014_interAnnou), static_cast<QWidget*>(Lbl_tit_Tb2014_interAnnou),
          static_cast<QWidget*>(Lbl_Tb2014_interAnnou), static_cast<QWidget*>(Img_Tb2014_AddAnnou),
          static_cast<QWidget*>(Img_Tb2014_ViewAnnou)})
        hidden->hide();
    if (Img_selectshadow->isVisible()) {
        for (const Tile& t : m_tiles)
            if (t.caption->font().bold()) Img_selectshadow->move(t.picture->pos());
    }
}

const TFmmainavig2015::Tile* TFmmainavig2015::tileOf(QObject* widget) const {
    for (const Tile& t : m_tiles)
        if (widget == t.caption || widget == t.count) return &t;
    return nullptr;
}

void TFmmainavig2015::openTile(const Tile& tile) {
    const int tag = tile.caption->property("Tag").toInt();
    const ModuleTraits& traits = m_dm.windows().traits();
    TdmNormal& n = m_dm.dmNormal();
    if (&tile == &m_tiles[0]) {
        if (tag <= 0) {
            n.ConfirmHint(QString::fromUtf8(shell::msg::NoSalesHub.text), TdmNormal::RightsHintId, this);
            return;
        }
        m_dm.OpenSalesFlow(tag);
    } else if (&tile == &m_tiles[1]) {
        if (!traits.isRole(tag, ShellRole::StockHub)) {
            n.ConfirmHint(QString::fromUtf8(shell::msg::NoStockHub.text), TdmNormal::RightsHintId, this);
            return;
        }
        m_dm.OpenStockManagement();
    } else {
        if (!traits.isRole(tag, ShellRole::FinanceHub)) {
            n.ConfirmHint(QString::fromUtf8(shell::msg::NoFinanceHub.text), TdmNormal::RightsHintId, this);
            return;
        }
        m_dm.OpenFinance();
    }
    m_dm.ShowToolbarBadges(true, 2);
    tile.badge->hide();
    tile.count->hide();
}

void TFmmainavig2015::hover(const Tile& tile, bool entering) {
    if (entering) {
        Img_selectshadow->move(tile.picture->pos());
        Img_selectshadow->show();
        Img_selectshadow->stackUnder(tile.caption);
    } else {
        Img_selectshadow->hide();
    }
    setBold(tile.caption, entering);
    setBold(tile.count, entering);
}

void TFmmainavig2015::openNoticeLink(const QUrl& url) {
    // The notice page's own links lead outside: the desktop's browser opens them.
    if (url.scheme() == QLatin1String("http") || url.scheme() == QLatin1String("https"))
        ui::DesktopBrowser::open(url);
}

bool TFmmainavig2015::eventFilter(QObject* watched, QEvent* event) {
    if (watched == Pnl_Main2015) {
        if (event->type() == QEvent::Resize) layoutTiles();
        return QWidget::eventFilter(watched, event);
    }
    if (watched == Img_Tb2014_AddAnnou) {
        // A new announcement; the block shows the newest again once one was saved.
        if (event->type() == QEvent::MouseButtonRelease) {
            if (m_dm.NewAnnouncement(this) == SavedTag) loadLatestAnnouncement();
            return true;
        }
        return QWidget::eventFilter(watched, event);
    }
    // "在线咨询" shares the customers tile's hover.
    const Tile* tile = watched == Lbl_Tb2014_zgjsysmsg ? &m_tiles[0] : tileOf(watched);
    if (!tile) return QWidget::eventFilter(watched, event);
    switch (event->type()) {
        case QEvent::Enter:
            hover(*tile, true);
            break;
        case QEvent::Leave:
            hover(*tile, false);
            break;
        case QEvent::MouseButtonRelease:
            if (watched == Lbl_Tb2014_zgjsysmsg)
                ui::DesktopBrowser::open(QUrl(QString::fromLatin1(client::ContactPageUrl)));
            else
                openTile(*tile);
            return true;
        default:
            break;
    }
    return QWidget::eventFilter(watched, event);
}
