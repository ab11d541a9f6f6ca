#include "tfmordixmain.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDateTime>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QScreen>
#include <QStackedWidget>
#include <QStatusBar>
#include <QTabBar>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "dialogs.h"
#include "dm/openmodules.h"
#include "dm/tdm.h"
#include "dm/tdmnormal.h"
#include "mainskin.h"
#include "media/sharedimages.h"
#include "media/soundplayer.h"
#include "moduletreedelegate.h"
#include "query/clientbuild.h"
#include "usersettingkeys.h"

namespace {

inline constexpr ui::MessageText AskQuit{"shell.quit", ui::MessageKind::Question, "", "是否真要退出?"};

// Module nodes a double-click leaves alone.
constexpr int NotOpenedFromTree[] = {-1007, -1008, -1011};
// Hub windows whose tabs keep a picture when not current.
const char* const HubCodes[] = {"6097", "6048", "6027"};

constexpr int CurrentTabImage = 132, HubTabImage = 31;
constexpr int NotesUnreadImage = 113, NotesImage = 95;
constexpr int FoldThreshold = 50;

const QColor TopBarColour(0x1E, 0x5A, 0x9E);
const QColor HoverColour(0x6A, 0xB5, 0xFF);  // $FFB56A as the form stores it (BGR)

QLabel* label(QWidget* parent, const char* name, const QString& text = QString()) {
    auto* l = new QLabel(text, parent);
    l->setObjectName(QLatin1String(name));
    return l;
}

QLabel* picture(QWidget* parent, const char* name, int image, int size = SharedImages::Large) {
    QLabel* l = label(parent, name);
    if (image >= 0) l->setPixmap(SharedImages::pixmap(image, size));
    l->setFixedSize(size, size);
    return l;
}

QFrame* frame(QWidget* parent, const char* name) {
    auto* f = new QFrame(parent);
    f->setObjectName(QLatin1String(name));
    return f;
}

}  // namespace

TFmOrdixMain::TFmOrdixMain(TDM& dm, QWidget* parent) : QMainWindow(parent), m_dm(dm) {
    setObjectName(QStringLiteral("FmOrdixMain"));
    setWindowTitle(QString::fromUtf8("Morvane企管软件"));
    setWindowIcon(SharedImages::icon(125, SharedImages::Large));
    setAttribute(Qt::WA_QuitOnClose);
    m_sound = new SoundPlayer(m_dm.dmNormal().AppDir, this);
    LoginRunner = [](TDM& d, QWidget* w) { return d.ShowLoginDialog(-1, w); };

    auto* central = new QWidget(this);
    central->setObjectName(QStringLiteral("Pnl_Main"));
    auto* column = new QVBoxLayout(central);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    buildTopBar();
    column->addWidget(Pnl_TopCRM2014);

    auto* body = new QHBoxLayout;
    body->setContentsMargins(0, 0, 0, 0);
    body->setSpacing(0);
    buildNavigationPanel();
    body->addWidget(Pnl_Right);
    Pnl_Client = new QStackedWidget(central);
    Pnl_Client->setObjectName(QStringLiteral("Pnl_Client"));
    Pnl_Client->setStyleSheet(QStringLiteral("#Pnl_Client { background: #F4F7FB; }"));
    body->addWidget(Pnl_Client, 1);
    column->addLayout(body, 1);

    // The bars of other layouts that this one keeps hidden, with what other windows read on them.
    Pnl_botBar = frame(central, "Pnl_botBar");
    auto* bot = new QHBoxLayout(Pnl_botBar);
    SB_Main = new QStatusBar(Pnl_botBar);
    SB_Main->setObjectName(QStringLiteral("SB_Main"));
    SB_MainConnection = label(SB_Main, "SB_MainPanel2");
    SB_Main->addWidget(SB_MainConnection);
    Lbl_iQdMsgOlUc = label(Pnl_botBar, "Lbl_iQdMsgOlUc");
    bot->addWidget(SB_Main);
    bot->addWidget(Lbl_iQdMsgOlUc);
    Pnl_botBar->hide();
    column->addWidget(Pnl_botBar);
    Pnl_TopTb = frame(central, "Pnl_TopTb");
    Lbl_iQdMsgOlUc2 = label(Pnl_TopTb, "Lbl_iQdMsgOlUc2");
    Pnl_TopTb->hide();
    setCentralWidget(central);

    // OnCreate.
    QDir().mkpath(m_dm.dmNormal().UserDataDir + QStringLiteral("/temp"));
    FirstShow = true;
    SB_MainConnection->setText(m_dm.dmNormal().ConnectionText);
    Lbl_iQdMsgOlUc->setVisible(true);
    Lbl_iQdMsgOlUc2->setVisible(true);
    m_dm.setMainWindow(this);
    // Mode 1 makes the session's hidden message window, whose first showing connects to the relay.
    hooks.startMessageWindow = [this] {
        m_dm.dmNormal().SendMessageToUsers(QString(), QString(), m_dm.CurrentUserId, 1);
    };
}

TFmOrdixMain::~TFmOrdixMain() {
    // Every step is guarded: nothing that fails here may keep the run from ending.
    try {
        storeOnLeaving();
    } catch (...) {
    }
    // The module windows are children of this window and go with it; their tabs need no host then.
    m_dm.setMainWindow(nullptr);
}

void TFmOrdixMain::buildTopBar() {
    Pnl_TopCRM2014 = frame(this, "Pnl_TopCRM2014");
    Pnl_TopCRM2014->setAutoFillBackground(true);
    QPalette pal = Pnl_TopCRM2014->palette();
    pal.setColor(QPalette::Window, TopBarColour);
    pal.setColor(QPalette::WindowText, Qt::white);
    Pnl_TopCRM2014->setPalette(pal);
    auto* rows = new QVBoxLayout(Pnl_TopCRM2014);
    rows->setContentsMargins(6, 4, 6, 0);
    rows->setSpacing(2);
    auto* top = new QHBoxLayout;
    rows->addLayout(top);

    Img_log2014 = picture(Pnl_TopCRM2014, "Img_log2014", 132);
    Lbl_softVer2014 = label(Pnl_TopCRM2014, "Lbl_softVer2014", QString::fromUtf8("客户关系管理系统软件"));
    QFont titleFont = Lbl_softVer2014->font();
    titleFont.setPointSize(14);
    titleFont.setBold(true);
    Lbl_softVer2014->setFont(titleFont);
    Lbl_wakeupsaletelen =
        label(Pnl_TopCRM2014, "Lbl_wakeupsaletelen", QString::fromUtf8("Morvane，唤醒您的销售天赋！"));
    Lbl_wakeupsaletelen->hide();
    top->addWidget(Img_log2014);
    top->addWidget(Lbl_softVer2014);
    top->addWidget(Lbl_wakeupsaletelen);
    top->addStretch(1);

    // One entry: its icon over its caption, a counter badge beside the icon.
    auto entry = [&](QLabel*& text, const char* textName, const QString& caption, QLabel*& icon,
                     const char* iconName, int image, int tag, QLabel** badge = nullptr,
                     const char* badgeName = nullptr, QLabel** badgeImage = nullptr,
                     const char* badgeImageName = nullptr) {
        auto* cell = new QWidget(Pnl_TopCRM2014);
        auto* v = new QVBoxLayout(cell);
        v->setContentsMargins(6, 0, 6, 0);
        v->setSpacing(1);
        auto* iconRow = new QHBoxLayout;
        iconRow->setSpacing(0);
        icon = picture(cell, iconName, image);
        icon->setProperty("Tag", 0);
        iconRow->addStretch(1);
        iconRow->addWidget(icon);
        if (badge) {
            *badgeImage = picture(cell, badgeImageName, -1, 8);
            *badge = label(cell, badgeName);
            (*badge)->setStyleSheet(
                QStringLiteral("color: white; background: #E02020; border-radius: 6px; padding: 0 3px;"));
            (*badge)->hide();
            (*badgeImage)->hide();
            iconRow->addWidget(*badgeImage, 0, Qt::AlignTop);
            iconRow->addWidget(*badge, 0, Qt::AlignTop);
        }
        iconRow->addStretch(1);
        v->addLayout(iconRow);
        text = label(cell, textName, caption);
        text->setAlignment(Qt::AlignCenter);
        text->setProperty("Tag", tag);
        v->addWidget(text);
        top->addWidget(cell);
        TopBarIcons[tag] = icon;
    };
    for (int i = 0; i < 10; ++i) TopBarIcons << nullptr;
    entry(lbl_Tb2014_Direct, "lbl_Tb2014_Direct", QString::fromUtf8("其他功能"), Img_Tb2014_Direct,
          "Img_Tb2014_Direct", 187, 1, &Lbl_Tb2014_DirectRemind, "Lbl_Tb2014_DirectRemind",
          &Img_Tb2014_DirectRemind, "Img_Tb2014_DirectRemind");
    entry(lbl_Tb2014_saleTool, "lbl_Tb2014_saleTool", QString::fromUtf8("营销工具"), Img_Tb2014_saleTool,
          "Img_Tb2014_saleTool", 116, 3);
    entry(lbl_Tb2014_Custom, "lbl_Tb2014_Custom", QString::fromUtf8("团队销售"), Img_Tb2014_Custom,
          "Img_Tb2014_Custom", 22, 4, &Lbl_Custom2014_remind, "Lbl_Custom2014_remind", &Img_Custom2014_remind,
          "Img_Custom2014_remind");
    entry(lbl_Tb2014_Houseware, "lbl_Tb2014_Houseware", QString::fromUtf8("仓库管理"), Img_Tb2014_Houseware,
          "Img_Tb2014_Houseware", 173, 5, &lbl_Tb2014_HwRemind, "lbl_Tb2014_HwRemind", &Img_Tb2014_HwRemind,
          "Img_Tb2014_HwRemind");
    entry(Lbl_Tb2014_Money, "Lbl_Tb2014_Money", QString::fromUtf8("财务管理"), Img_Tb2014_Money,
          "Img_Tb2014_Money", 165, 6, &Lbl_Tb2014_MoneyRemind, "Lbl_Tb2014_MoneyRemind",
          &Img_Tb2014_MoneyRemind, "Img_Tb2014_MoneyRemind");
    entry(Lbl_Tb2015_MainNavi, "Lbl_Tb2015_MainNavi", QString::fromUtf8("导航首页"), Img_Tb2015_MainNavi,
          "Img_Tb2015_MainNavi", 14, 9);
    entry(Lbl_Tb2014_SysSet, "Lbl_Tb2014_SysSet", QString::fromUtf8("帮助设置"), Img_Tb2014_SysSet,
          "Img_Tb2014_SysSet", 127, 7);
    // The notes and help icons have no entry of their own in this layout.
    Img_Tb2014_Note = picture(Pnl_TopCRM2014, "Img_Tb2014_Note", NotesImage);
    Img_Tb2014_Note->hide();
    TopBarIcons[2] = Img_Tb2014_Note;
    Img_Tb2014_Help = picture(Pnl_TopCRM2014, "Img_Tb2014_Help", 187);
    Img_Tb2014_Help->hide();
    TopBarIcons[8] = Img_Tb2014_Help;

    top->addSpacing(16);
    Img_LoginUserImg2014 = label(Pnl_TopCRM2014, "Img_LoginUserImg2014");
    Img_LoginUserImg2014->setFixedSize(48, 48);
    Img_LoginUserImg2014->setScaledContents(true);
    Img_LoginUserImg2014->setPixmap(SharedImages::pixmap(2, SharedImages::Large));
    Img_LoginUserImg2014_front = label(Img_LoginUserImg2014, "Img_LoginUserImg2014_front");
    Img_LoginUserImg2014_front->setToolTip(QString::fromUtf8("双击更换头像"));
    Img_LoginUserImg2014_front->setGeometry(0, 0, 48, 48);
    Lbl_LoginUser2014 = label(Pnl_TopCRM2014, "Lbl_LoginUser2014");
    Lbl_LoginUser2014->hide();
    Lbl_Logout2014 = label(Pnl_TopCRM2014, "Lbl_Logout2014", QString::fromUtf8("[退出]"));
    Lbl_Logout2014->setCursor(Qt::PointingHandCursor);
    Lbl_Logout2014->installEventFilter(this);
    top->addWidget(Img_LoginUserImg2014);
    top->addWidget(Lbl_Logout2014, 0, Qt::AlignBottom);

    TabCtr_MainTop2 = new QTabBar(Pnl_TopCRM2014);
    TabCtr_MainTop2->setObjectName(QStringLiteral("TabCtr_MainTop2"));
    TabCtr_MainTop2->setShape(QTabBar::RoundedNorth);
    TabCtr_MainTop2->setExpanding(false);
    TabCtr_MainTop2->setDrawBase(false);
    TabCtr_MainTop2->setStyleSheet(QStringLiteral(
        "QTabBar::tab { background: #6AB5FF; color: black; padding: 3px 12px; margin-right: 2px; "
        "border-top-left-radius: 4px; border-top-right-radius: 4px; }"
        "QTabBar::tab:selected { background: #F4F7FB; }"));
    connect(TabCtr_MainTop2, &QTabBar::currentChanged, this, &TFmOrdixMain::onTabChanged);
    rows->addWidget(TabCtr_MainTop2, 0, Qt::AlignLeft);
}

void TFmOrdixMain::buildNavigationPanel() {
    Pnl_Right = frame(this, "Pnl_Right");
    Pnl_Right->setFixedWidth(PanelOpenWidth);
    auto* h = new QHBoxLayout(Pnl_Right);
    h->setContentsMargins(0, 0, 0, 0);
    h->setSpacing(0);
    auto* content = new QWidget(Pnl_Right);
    content->setObjectName(QStringLiteral("Pnl_RightContent"));
    auto* v = new QVBoxLayout(content);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(0);

    Pnl_Tool_ModalTree = frame(content, "Pnl_Tool_ModalTree");
    auto* tool = new QHBoxLayout(Pnl_Tool_ModalTree);
    tool->setContentsMargins(4, 2, 2, 2);
    Img_cng01 = label(Pnl_Tool_ModalTree, "Img_cng01");
    Img_cng01->hide();
    Lbl_ModlTree_show = label(Pnl_Tool_ModalTree, "Lbl_ModlTree_show", QString::fromUtf8("导航树"));
    Lbl_ModlTree_show->installEventFilter(this);
    Lbl_ModlTree_show->setCursor(Qt::PointingHandCursor);
    RzBmpButton_ShowModTree = new QToolButton(Pnl_Tool_ModalTree);
    RzBmpButton_ShowModTree->setObjectName(QStringLiteral("RzBmpButton_ShowModTree"));
    RzBmpButton_ShowModTree->setToolTip(QString::fromUtf8("展开或关闭功能模块"));
    RzBmpButton_ShowModTree->setIcon(SharedImages::icon(14));
    RzBmpButton_ShowModTree->setAutoRaise(true);
    connect(RzBmpButton_ShowModTree, &QToolButton::clicked, this, &TFmOrdixMain::foldOrOpenPanel);
    tool->addWidget(Img_cng01);
    tool->addWidget(Lbl_ModlTree_show, 1);
    tool->addWidget(RzBmpButton_ShowModTree);
    v->addWidget(Pnl_Tool_ModalTree);

    Nb_VeiwRight = new QStackedWidget(content);
    Nb_VeiwRight->setObjectName(QStringLiteral("Nb_VeiwRight"));
    auto* page = new QWidget(Nb_VeiwRight);
    page->setObjectName(QStringLiteral("Nb_Veiw_Tv"));
    auto* pv = new QVBoxLayout(page);
    pv->setContentsMargins(0, 0, 0, 0);
    pv->setSpacing(0);
    TV_Left = new QTreeWidget(page);
    TV_Left->setObjectName(QStringLiteral("TV_Left"));
    TV_Left->setHeaderHidden(true);
    TV_Left->setColumnCount(1);
    TV_Left->setIndentation(14);
    TV_Left->setIconSize(QSize(16, 16));
    TV_Left->setExpandsOnDoubleClick(true);
    TV_Left->setItemDelegate(new ModuleTreeDelegate(TV_Left));
    QPalette treeColours = TV_Left->palette();
    treeColours.setColor(QPalette::Highlight, QColor(0xE1, 0xF0, 0xFF));  // $FFF0E1
    treeColours.setColor(QPalette::HighlightedText, Qt::black);
    TV_Left->setPalette(treeColours);
    TV_Left->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(TV_Left, &QTreeWidget::itemDoubleClicked, this,
            [this](QTreeWidgetItem* item, int) { onTreeDoubleClicked(item); });
    connect(TV_Left, &QTreeWidget::itemExpanded, this,
            [this](QTreeWidgetItem* item) { onTreeExpandedOrCollapsed(item, true); });
    connect(TV_Left, &QTreeWidget::itemCollapsed, this,
            [this](QTreeWidgetItem* item) { onTreeExpandedOrCollapsed(item, false); });
    connect(TV_Left, &QTreeWidget::currentItemChanged, this,
            [](QTreeWidgetItem* now, QTreeWidgetItem* before) {
                if (before) SharedImages::showImage(*before, false);
                if (now) SharedImages::showImage(*now, true);
            });
    Lbl_connect = label(page, "Lbl_connect");
    pv->addWidget(TV_Left, 1);
    pv->addWidget(Lbl_connect);
    Nb_VeiwRight->addWidget(page);
    v->addWidget(Nb_VeiwRight, 1);
    h->addWidget(content, 1);

    Splitter_Right = frame(Pnl_Right, "Splitter_Right");
    Splitter_Right->setFixedWidth(PanelFoldedWidth);
    auto* sv = new QVBoxLayout(Splitter_Right);
    sv->setContentsMargins(0, 0, 0, 0);
    Splitter_Right1 = label(Splitter_Right, "Splitter_Right1");
    Splitter_Right1->setScaledContents(true);
    Splitter_Right1->hide();
    Lbl_leftTreeSp = label(Splitter_Right, "Lbl_leftTreeSp", QStringLiteral(">"));
    Lbl_leftTreeSp->setAutoFillBackground(true);
    Lbl_leftTreeSp->setAlignment(Qt::AlignCenter);
    Lbl_leftTreeSp->setCursor(Qt::PointingHandCursor);
    Lbl_leftTreeSp->installEventFilter(this);
    sv->addWidget(Splitter_Right1);
    sv->addWidget(Lbl_leftTreeSp, 1);
    h->addWidget(Splitter_Right);

    PMN_Left = new QMenu(this);
    PMN_Left->setObjectName(QStringLiteral("PMN_Left"));
    PMN_left_Refresh = PMN_Left->addAction(QString::fromUtf8("刷新应用导航树"));
    PMN_left_Refresh->setObjectName(QStringLiteral("PMN_left_Refresh"));
    PMN_left_Icon = PMN_Left->addAction(QString::fromUtf8("右导航图标"));
    PMN_left_Icon->setObjectName(QStringLiteral("PMN_left_Icon"));
    PMN_left_Icon->setCheckable(true);
    PMN_left_Icon->setProperty("Tag", 0);
    connect(PMN_left_Refresh, &QAction::triggered, this, &TFmOrdixMain::refreshModuleTree);
    connect(PMN_left_Icon, &QAction::triggered, this, &TFmOrdixMain::toggleIconOption);
    connect(TV_Left, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { PMN_Left->popup(TV_Left->viewport()->mapToGlobal(at)); });
}

// ---- Pure rules ----

TFmOrdixMain::PanelState TFmOrdixMain::panelAtStart(int screenWidth, const QString& storedOpen) {
    const bool open =
        screenWidth >= 1200 ? storedOpen != QLatin1String("0") : storedOpen == QLatin1String("1");
    return {open, open ? PanelOpenWidth : PanelFoldedWidth};
}

std::optional<QRect> TFmOrdixMain::storedGeometry(const QString& maximised, const QString& left,
                                                  const QString& top, const QString& height,
                                                  const QString& width) {
    if (maximised != QLatin1String("0") || left.isEmpty()) return std::nullopt;
    bool ok[4] = {};
    const QRect r(left.trimmed().toInt(&ok[0]), top.trimmed().toInt(&ok[1]), width.trimmed().toInt(&ok[2]),
                  height.trimmed().toInt(&ok[3]));
    for (bool b : ok)
        if (!b) return std::nullopt;
    return r;
}

int TFmOrdixMain::tabImage(bool current, const QString& moduleCode) {
    if (current) return CurrentTabImage;
    for (const char* hub : HubCodes)
        if (moduleCode == QLatin1String(hub)) return HubTabImage;
    return -1;
}

// ---- Showing and closing ----

void TFmOrdixMain::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    ApplySkin(6);
    if (hooks.hideReminderPopup) hooks.hideReminderPopup();
    if (m_dm.LoggedIn && !FirstShow) return;
    if (FirstShow) {
        FirstShow = false;
        firstShowing();
    }
}

void TFmOrdixMain::firstShowing() {
    if (!LoginRunner(m_dm, this) || !m_dm.LoggedIn) {
        // Not from inside the showing itself: the window closes as soon as events run again.
        m_askBeforeClosing = false;
        QMetaObject::invokeMethod(
            this, [this] { close(); }, Qt::QueuedConnection);
        return;
    }
    m_dm.ShowLoginWait(0);
    loadModuleTree();
    if (hooks.openHomeNavigator) hooks.openHomeNavigator();
    setUpWorkplace();
}

void TFmOrdixMain::setUpWorkplace() {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    TdmNormal& n = m_dm.dmNormal();
    setWindowTitle(ClientBuild::ProductTitle() + u' ' + n.ConnectionText + QString::fromUtf8(" 用户[") +
                   m_dm.CurrentUserName + u']');
    noteImage = hooks.countUnreadNotes && hooks.countUnreadNotes() > 0 ? NotesUnreadImage : NotesImage;
    Img_Tb2014_Note->setPixmap(SharedImages::pixmap(noteImage, SharedImages::Large));
    m_dm.NoteModuleRights = m_dm.GetModuleRights(6075);
    m_dm.LoadOwnCustomersOnlyFlag();
    m_dm.StockOutRight = m_dm.GetModuleRights(6072).mid(10, 1) == QLatin1String("1") ? 1 : 0;
    if (m_dm.ReadRegString(usersetting::MainTreeIcons) == QLatin1String("1")) {
        PMN_left_Icon->setChecked(true);
        PMN_left_Icon->setProperty("Tag", 1);
    }
    Lbl_connect->setText(QStringLiteral("  ") + n.ConnectionText);
    QApplication::restoreOverrideCursor();
    if (hooks.startMessageWindow) hooks.startMessageWindow();
    if (hooks.applyCommandRights) hooks.applyCommandRights();
    m_dm.ShowLoginWait(1);

    const QScreen* s = screen() ? screen() : QGuiApplication::primaryScreen();
    const PanelState panel =
        panelAtStart(s ? s->geometry().width() : 0, m_dm.ReadRegString(usersetting::MainPanelOpen));
    Pnl_Right->setVisible(true);
    Pnl_Right->setFixedWidth(panel.width);
    Splitter_Right->setVisible(true);
    Pnl_Right->findChild<QWidget*>(QStringLiteral("Pnl_RightContent"))->setVisible(panel.open);
    Lbl_leftTreeSp->setText(panel.open ? QStringLiteral(">") : QStringLiteral("<"));

    Pnl_TopCRM2014->show();
    m_dm.LoadUserPhoto(*Img_LoginUserImg2014, m_dm.CurrentUserName, 0);
    Lbl_LoginUser2014->setText(m_dm.CurrentUserName);
    if (hooks.updateToolbarBadges) hooks.updateToolbarBadges();
    restoreStoredGeometry();
    showToolbarBadges(false, 0);
    PlayRemindSound(QStringLiteral("start.wav"));
}

void TFmOrdixMain::restoreStoredGeometry() {
    const std::optional<QRect> r = storedGeometry(
        m_dm.ReadRegString(usersetting::MainMaximised), m_dm.ReadRegString(usersetting::MainLeft),
        m_dm.ReadRegString(usersetting::MainTop), m_dm.ReadRegString(usersetting::MainHeight),
        m_dm.ReadRegString(usersetting::MainWidth));
    if (!r) {
        // The whole screen also as the normal geometry: a desktop without a window manager does not
        // maximise, and the window still fills the screen there.
        if (const QScreen* s = screen()) setGeometry(s->availableGeometry());
        setWindowState(windowState() | Qt::WindowMaximized);
        return;
    }
    setWindowState(windowState() & ~Qt::WindowMaximized);
    setGeometry(*r);
}

void TFmOrdixMain::closeEvent(QCloseEvent* event) {
    if (m_askBeforeClosing && m_dm.LoggedIn && !ui::Dialogs::ask(this, AskQuit)) {
        event->ignore();
        return;
    }
    event->accept();
}

void TFmOrdixMain::closeWithoutAsking() {
    m_askBeforeClosing = false;
    close();
}

void TFmOrdixMain::storeOnLeaving() {
    m_sound->stop();
    if (m_dm.LoggedIn) m_dm.UpdateUserLoginState(QString(), m_dm.CurrentUserId, 0);
    TreeNodeList.clear();
    if (hooks.freeModuleLibraries) hooks.freeModuleLibraries();
    if (!m_dm.LoggedIn) return;
    m_dm.WriteRegString(usersetting::LastLeft,
                        m_dm.helpers().now().toString(QStringLiteral("yyyy-MM-dd hh:mm")));
    const bool maximised = isMaximized();
    const QRect r = maximised ? normalGeometry() : geometry();
    m_dm.WriteRegString(usersetting::MainMaximised, maximised ? QStringLiteral("1") : QStringLiteral("0"));
    m_dm.WriteRegString(usersetting::MainLeft, QString::number(r.left()));
    m_dm.WriteRegString(usersetting::MainTop, QString::number(r.top()));
    m_dm.WriteRegString(usersetting::MainHeight, QString::number(r.height()));
    m_dm.WriteRegString(usersetting::MainWidth, QString::number(r.width()));
}

bool TFmOrdixMain::moduleTreeEnabled() const {
    return TV_Left->isEnabled();
}

QString TFmOrdixMain::noteModuleRights() const {
    return m_dm.NoteModuleRights;
}

void TFmOrdixMain::showOrClose(int mode) {
    if (mode == 0) {
        close();
    } else if (mode == 1) {
        show();
        raise();
        activateWindow();
    }
}

// ---- Navigation panel ----

void TFmOrdixMain::loadModuleTree() {
    TreeNodeList.clear();
    TV_Left->clear();
    m_dm.BuildSortNoTree(*TV_Left, 0, QString::number(m_dm.CurrentUser.userGroupNo),
                         QStringLiteral("sOwnerSortNo"), QStringLiteral("sTableNameAli"), TreeNodeList, -2,
                         nullptr, QString(), PMN_left_Icon->property("Tag").toInt(), this);
    if (TV_Left->topLevelItemCount() > 0) TV_Left->topLevelItem(0)->setExpanded(true);
}

void TFmOrdixMain::refreshModuleTree() {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    loadModuleTree();
    QApplication::restoreOverrideCursor();
}

void TFmOrdixMain::toggleIconOption() {
    // The action has flipped its tick already; the stored value and the Tag follow it.
    const bool ticked = PMN_left_Icon->isChecked();
    m_dm.WriteRegString(usersetting::MainTreeIcons, ticked ? QStringLiteral("1") : QStringLiteral("0"));
    PMN_left_Icon->setProperty("Tag", ticked ? 1 : 0);
}

void TFmOrdixMain::onTreeDoubleClicked(QTreeWidgetItem* item) {
    if (!item) return;
    const int code = item->data(0, Qt::UserRole).toInt();
    for (int excluded : NotOpenedFromTree)
        if (code == excluded) return;
    Q_EMIT openModuleRequested(code);
}

void TFmOrdixMain::onTreeExpandedOrCollapsed(QTreeWidgetItem* item, bool expanded) {
    if (PMN_left_Icon->isChecked()) return;
    const int code = item->data(0, Qt::UserRole).toInt();
    const int image = code <= 0 ? (expanded ? 182 : 14) : (expanded ? 126 : 127);
    SharedImages::setImages(*item, image, image);
    TV_Left->viewport()->update();
}

void TFmOrdixMain::foldOrOpenPanel() {
    if (!Pnl_Right->isVisible() && !Pnl_Right->isVisibleTo(this)) return;
    QWidget* content = Pnl_Right->findChild<QWidget*>(QStringLiteral("Pnl_RightContent"));
    if (Pnl_Right->width() <= FoldThreshold) {
        Pnl_Right->setFixedWidth(PanelOpenWidth);
        content->setVisible(true);
        Lbl_leftTreeSp->setText(QStringLiteral(">"));
        m_dm.WriteRegString(usersetting::MainPanelOpen, QStringLiteral("1"));
    } else {
        Pnl_Right->setFixedWidth(PanelFoldedWidth);
        content->setVisible(false);
        Lbl_leftTreeSp->setText(QStringLiteral("<"));
        m_dm.WriteRegString(usersetting::MainPanelOpen, QStringLiteral("0"));
    }
}

void TFmOrdixMain::toggleNavigationTree() {
    if (!Pnl_Right->isVisibleTo(this)) return;
    const bool opening = Pnl_Right->width() <= FoldThreshold;
    foldOrOpenPanel();
    Lbl_ModlTree_show->setText(opening ? QString::fromUtf8("关闭导航树") : QString::fromUtf8("展开导航树"));
}

bool TFmOrdixMain::eventFilter(QObject* watched, QEvent* event) {
    if (watched == Lbl_leftTreeSp) {
        if (event->type() == QEvent::Enter) {
            QPalette p = Lbl_leftTreeSp->palette();
            p.setColor(QPalette::Window, HoverColour);
            p.setColor(QPalette::WindowText, Qt::blue);
            Lbl_leftTreeSp->setPalette(p);
            QFont f = Lbl_leftTreeSp->font();
            f.setUnderline(true);
            Lbl_leftTreeSp->setFont(f);
        } else if (event->type() == QEvent::Leave) {
            Lbl_leftTreeSp->setPalette(QPalette());
            QFont f = Lbl_leftTreeSp->font();
            f.setUnderline(false);
            Lbl_leftTreeSp->setFont(f);
        }
    }
    if (event->type() == QEvent::MouseButtonRelease) {
        if (watched == Lbl_leftTreeSp || watched == Lbl_ModlTree_show) {
            foldOrOpenPanel();
            return true;
        }
        if (watched == Lbl_Logout2014) {
            close();
            return true;
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

// ---- Module tabs ----

bool TFmOrdixMain::tabsEnabled() const {
    return TabCtr_MainTop2->isEnabled();
}

void TFmOrdixMain::appendModuleTab(const QString& caption) {
    const int i = TabCtr_MainTop2->addTab(caption);
    if (TabCtr_MainTop2->currentIndex() == i)
        onTabChanged(i);  // the first tab: the strip made it current without asking
    else
        TabCtr_MainTop2->setCurrentIndex(i);
}

void TFmOrdixMain::removeModuleTab(int index) {
    // The open modules choose what comes to the front; the strip's own choice is not wanted.
    m_removingTab = true;
    TabCtr_MainTop2->removeTab(index);
    m_removingTab = false;
    updateTabImages();
}

int TFmOrdixMain::currentModuleTab() const {
    return TabCtr_MainTop2->currentIndex();
}

void TFmOrdixMain::selectModuleTab(int index) {
    if (TabCtr_MainTop2->currentIndex() == index)
        onTabChanged(index);
    else
        TabCtr_MainTop2->setCurrentIndex(index);
}

void TFmOrdixMain::showModuleWindow(QWidget& window) {
    if (Pnl_Client->indexOf(&window) < 0) {
        window.setWindowFlags(Qt::Widget);
        Pnl_Client->addWidget(&window);
    }
    Pnl_Client->setCurrentWidget(&window);
    window.show();
}

void TFmOrdixMain::updateTabImages() {
    const QStringList& codes = m_dm.OpenModuleList;
    for (int i = 0; i < TabCtr_MainTop2->count(); ++i) {
        const int image = tabImage(i == TabCtr_MainTop2->currentIndex(), codes.value(i));
        TabCtr_MainTop2->setTabIcon(i, image >= 0 ? SharedImages::icon(image) : QIcon());
    }
}

void TFmOrdixMain::onTabChanged(int index) {
    if (m_removingTab) return;
    updateTabImages();
    if (index < 0) return;
    if (index == 0)
        showToolbarBadges(false, 0);
    else
        showToolbarBadges(true, 2);
    if (QWidget* w = m_dm.openModules().windowAt(index)) showModuleWindow(*w);
}

void TFmOrdixMain::showToolbarBadges(bool visible, int kind) {
    QList<QWidget*> targets;
    switch (kind) {
        case 0:
            targets = {lbl_Tb2014_Custom,     Img_Tb2014_Custom,      Lbl_Custom2014_remind,
                       Img_Custom2014_remind, lbl_Tb2014_Houseware,   Img_Tb2014_Houseware,
                       lbl_Tb2014_HwRemind,   Img_Tb2014_HwRemind,    Lbl_Tb2014_Money,
                       Img_Tb2014_Money,      Lbl_Tb2014_MoneyRemind, Img_Tb2014_MoneyRemind,
                       Img_Tb2015_MainNavi,   Lbl_Tb2015_MainNavi};
            break;
        case 1:
            targets = {lbl_Tb2014_Custom,    Img_Tb2014_Custom, lbl_Tb2014_Houseware,
                       Img_Tb2014_Houseware, Lbl_Tb2014_Money,  Img_Tb2014_Money};
            break;
        case 2:
            targets = {Img_Tb2015_MainNavi, Lbl_Tb2015_MainNavi};
            break;
        default:
            return;
    }
    for (QWidget* w : targets) w->setVisible(visible);
}

// ---- Skin and sounds ----

void TFmOrdixMain::PlayRemindSound(const QString& fileName) {
    m_sound->play(fileName);
}

void TFmOrdixMain::playSoundFile(const QString& path) {
    m_sound->playFile(path);
}

void TFmOrdixMain::showOnlineUserCount(int count) {
    Lbl_iQdMsgOlUc->setText(QString::fromUtf8("在线用户(") + QString::number(count) +
                            QString::fromUtf8(")人"));
    Lbl_iQdMsgOlUc2->setText(QString::fromUtf8(" - 在线用户[") + QString::number(count) +
                             QString::fromUtf8("]人"));
}

void TFmOrdixMain::ApplySkin(int skinNumber) {
    MainSkin::apply(*this, m_dm.dmNormal().AppDir, skinNumber);
}
