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
#include <QScrollBar>
#include <QShortcut>
#include <QStackedWidget>
#include <QStatusBar>
#include <QTabBar>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <functional>

#include "dialogs.h"
#include "dm/commandstate.h"
#include "dm/openmodules.h"
#include "dm/tdm.h"
#include "dm/tdmnormal.h"
#include "dm/usersettings.h"
#include "mainskin.h"
#include "media/sharedimages.h"
#include "media/soundplayer.h"
#include "moduletreedelegate.h"
#include "query/clientbuild.h"
#include "query/connectionpool.h"
#include "registry/moduledispatcher.h"
#include "registry/toolnames.h"
#include "registry/windowregistry.h"
#include "screenfit.h"
#include "shellmessages.h"
#include "tfmmysysuserlicense.h"
#include "usersettingkeys.h"

namespace {

// Module nodes a double-click leaves alone.
constexpr int NotOpenedFromTree[] = {-1007, -1008, -1011};

constexpr int CurrentTabImage = 132, HubTabImage = 31;
constexpr int NotesUnreadImage = 113, NotesImage = 95;
constexpr int FoldThreshold = 50;

const QColor TopBarColour(0x1E, 0x5A, 0x9E);
const QColor HoverColour(0x6A, 0xB5, 0xFF);  // $FFB56A as the form stores it (BGR)

QLabel* namedLabel(QWidget* parent, const char* name, const QString& text = QString()) {
    auto* l = new QLabel(text, parent);
    l->setObjectName(QLatin1String(name));
    return l;
}

QLabel* picture(QWidget* parent, const char* name, int image, int size = SharedImages::Large) {
    QLabel* l = namedLabel(parent, name);
    if (image >= 0) l->setPixmap(SharedImages::pixmap(image, size));
    l->setFixedSize(size, size);
    return l;
}

QFrame* frame(QWidget* parent, const char* name) {
    auto* f = new QFrame(parent);
    f->setObjectName(QLatin1String(name));
    return f;
}

// The client area the module windows open in. It asks for the least width of its widest module
// window, but never for more than the screen leaves beside the module tree: the main window, its top
// bar's "退出" and the user's picture stay on the screen whatever a module window needs (their rows of
// commands fold what does not fit, ui::FoldingBar).
class ModuleArea : public QStackedWidget {
public:
    ModuleArea(QWidget* beside, QWidget* parent) : QStackedWidget(parent), m_beside(beside) {}
    QSize minimumSizeHint() const override {
        QSize least = QStackedWidget::minimumSizeHint();
        const QWidget* main = window();
        if (main && main->isWindow()) {
            const QRect room = ui::roomOnScreen(*main);
            if (room.isValid())
                least.setWidth(
                    std::min(least.width(), room.width() - (m_beside->isHidden() ? 0 : m_beside->width())));
        }
        return least;
    }

private:
    const QWidget* m_beside;
};

}  // namespace

TFmOrdixMain::TFmOrdixMain(TDM& dm, QWidget* parent) : QMainWindow(parent), m_dm(dm) {
    setObjectName(QStringLiteral("FmOrdixMain"));
    setWindowTitle(QString::fromUtf8("Morvane企管软件"));
    setWindowIcon(SharedImages::icon(125, SharedImages::Large));
    setAttribute(Qt::WA_QuitOnClose);
    m_sound = new SoundPlayer(m_dm.dmNormal().AppDir, this);
    LoginRunner = [](TDM& d, QWidget* w) { return d.ShowLoginDialog(-1, w); };
    hooks.countUnreadNotes = [this] { return m_dm.CountMemos(-21); };
    hooks.editMemoNote = [this](int noteId, const QPoint& at) {
        if (!m_dm.dmNormal().memoNoteEditor) {
            ModuleDispatcher::notProvided(false, this);
            return;
        }
        m_dm.dmNormal().EditMemoNote(false, false, noteId > 0 ? noteId : -1, at.x(), at.y());
    };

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
    Pnl_Client = new ModuleArea(Pnl_Right, central);
    Pnl_Client->setObjectName(QStringLiteral("Pnl_Client"));
    Pnl_Client->setStyleSheet(QStringLiteral("#Pnl_Client { background: #F4F7FB; }"));
    body->addWidget(Pnl_Client, 1);
    column->addLayout(body, 1);

    // The bars of other layouts that this one keeps hidden, with what other windows read on them.
    Pnl_botBar = frame(central, "Pnl_botBar");
    auto* bot = new QHBoxLayout(Pnl_botBar);
    SB_Main = new QStatusBar(Pnl_botBar);
    SB_Main->setObjectName(QStringLiteral("SB_Main"));
    SB_MainConnection = namedLabel(SB_Main, "SB_MainPanel2");
    SB_Main->addWidget(SB_MainConnection);
    Lbl_iQdMsgOlUc = namedLabel(Pnl_botBar, "Lbl_iQdMsgOlUc");
    bot->addWidget(SB_Main);
    bot->addWidget(Lbl_iQdMsgOlUc);
    Pnl_botBar->hide();
    column->addWidget(Pnl_botBar);
    Pnl_TopTb = frame(central, "Pnl_TopTb");
    Lbl_iQdMsgOlUc2 = namedLabel(Pnl_TopTb, "Lbl_iQdMsgOlUc2");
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

    hooks.openHomeNavigator = [this] { m_dm.OpenHomeNavigator(); };
    hooks.applyCommandRights = [this] { ApplyCommandRights(); };
    hooks.updateToolbarBadges = [this] { UpdateToolbarBadges(); };
    // The command shortcuts open what the user's command codes say, visible or not.
    const std::pair<Qt::Key, CommandSlot CommandState::*> slotKeys[] = {
        {Qt::Key_K, &CommandState::TBtn_ComKH},
        {Qt::Key_W, &CommandState::TBtn_Bussiness},
        {Qt::Key_J, &CommandState::TBtn_SalesChance},
        {Qt::Key_X, &CommandState::TBtn_SalesBill}};
    for (const auto& keySlot : slotKeys) {
        auto* shortcut = new QShortcut(QKeySequence(Qt::CTRL | Qt::ALT | keySlot.first), this);
        const auto slot = keySlot.second;
        connect(shortcut, &QShortcut::activated, this, [this, slot] { openSlot(m_dm.Commands.*slot); });
    }
    connect(new QShortcut(QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_S), this), &QShortcut::activated, this,
            &TFmOrdixMain::noteShortcut);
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
    Lbl_softVer2014 =
        namedLabel(Pnl_TopCRM2014, "Lbl_softVer2014", QString::fromUtf8("客户关系管理系统软件"));
    QFont titleFont = Lbl_softVer2014->font();
    titleFont.setPointSize(14);
    titleFont.setBold(true);
    Lbl_softVer2014->setFont(titleFont);
    Lbl_wakeupsaletelen =
        namedLabel(Pnl_TopCRM2014, "Lbl_wakeupsaletelen", QString::fromUtf8("Morvane，唤醒您的销售天赋！"));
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
            *badge = namedLabel(cell, badgeName);
            (*badge)->setStyleSheet(
                QStringLiteral("color: white; background: #E02020; border-radius: 6px; padding: 0 3px;"));
            (*badge)->hide();
            (*badgeImage)->hide();
            iconRow->addWidget(*badgeImage, 0, Qt::AlignTop);
            iconRow->addWidget(*badge, 0, Qt::AlignTop);
        }
        iconRow->addStretch(1);
        v->addLayout(iconRow);
        text = namedLabel(cell, textName, caption);
        text->setAlignment(Qt::AlignCenter);
        text->setProperty("Tag", tag);
        text->setCursor(Qt::PointingHandCursor);
        v->addWidget(text);
        top->addWidget(cell);
        TopBarIcons[tag] = icon;
        // Label, icon and badge share the entry's hover and click.
        for (QLabel* part : {text, icon, badge ? *badge : nullptr}) {
            if (!part) continue;
            m_entryOf.insert(part, tag);
            part->installEventFilter(this);
        }
        if (badge) (*badge)->setProperty("Tag", tag);
    };
    for (int i = 0; i < 10; ++i) TopBarIcons << nullptr;
    entry(lbl_Tb2014_Direct, "lbl_Tb2014_Direct", QString::fromUtf8("其他功能"), Img_Tb2014_Direct,
          "Img_Tb2014_Direct", 187, 1, &Lbl_Tb2014_DirectRemind, "Lbl_Tb2014_DirectRemind",
          &Img_Tb2014_DirectRemind, "Img_Tb2014_DirectRemind");
    buildMyMenu(*top);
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
    // Behind every entry: it shows through the entry's cell onto the hovered icon.
    imgBtn2014 = namedLabel(Pnl_TopCRM2014, "imgBtn2014");
    imgBtn2014->setStyleSheet(
        QStringLiteral("#imgBtn2014 { background: rgba(255, 255, 255, 70); border: 1px solid rgba(255, 255, "
                       "255, 160); border-radius: 6px; }"));
    imgBtn2014->hide();
    imgBtn2014->lower();
    for (QLabel* l : {Img_log2014, Lbl_softVer2014}) {
        l->setCursor(Qt::PointingHandCursor);
        l->installEventFilter(this);
    }
    Img_LoginUserImg2014 = namedLabel(Pnl_TopCRM2014, "Img_LoginUserImg2014");
    Img_LoginUserImg2014->setFixedSize(48, 48);
    Img_LoginUserImg2014->setScaledContents(true);
    Img_LoginUserImg2014->setPixmap(SharedImages::pixmap(2, SharedImages::Large));
    Img_LoginUserImg2014_front = namedLabel(Img_LoginUserImg2014, "Img_LoginUserImg2014_front");
    Img_LoginUserImg2014_front->setToolTip(QString::fromUtf8("双击更换头像"));
    Img_LoginUserImg2014_front->setGeometry(0, 0, 48, 48);
    Img_LoginUserImg2014_front->installEventFilter(this);
    Lbl_LoginUser2014 = namedLabel(Pnl_TopCRM2014, "Lbl_LoginUser2014");
    Lbl_LoginUser2014->hide();
    Lbl_Logout2014 = namedLabel(Pnl_TopCRM2014, "Lbl_Logout2014", QString::fromUtf8("[退出]"));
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
    Img_cng01 = namedLabel(Pnl_Tool_ModalTree, "Img_cng01");
    Img_cng01->hide();
    Lbl_ModlTree_show = namedLabel(Pnl_Tool_ModalTree, "Lbl_ModlTree_show", QString::fromUtf8("导航树"));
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
    Lbl_connect = namedLabel(page, "Lbl_connect");
    pv->addWidget(TV_Left, 1);
    pv->addWidget(Lbl_connect);
    Nb_VeiwRight->addWidget(page);
    v->addWidget(Nb_VeiwRight, 1);
    h->addWidget(content, 1);

    Splitter_Right = frame(Pnl_Right, "Splitter_Right");
    Splitter_Right->setFixedWidth(PanelFoldedWidth);
    auto* sv = new QVBoxLayout(Splitter_Right);
    sv->setContentsMargins(0, 0, 0, 0);
    Splitter_Right1 = namedLabel(Splitter_Right, "Splitter_Right1");
    Splitter_Right1->setScaledContents(true);
    Splitter_Right1->hide();
    Lbl_leftTreeSp = namedLabel(Splitter_Right, "Lbl_leftTreeSp", QStringLiteral(">"));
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

void TFmOrdixMain::buildMyMenu(QHBoxLayout& top) {
    // Beside "其他功能": the alarm clock's button and the user's own entries under "我的".
    auto* cell = new QWidget(Pnl_TopCRM2014);
    cell->setObjectName(QStringLiteral("Pnl_MyView"));
    auto* v = new QVBoxLayout(cell);
    v->setContentsMargins(2, 0, 2, 0);
    v->setSpacing(1);
    const auto button = [cell](const char* name, const char* caption) {
        auto* b = new QToolButton(cell);
        b->setObjectName(QLatin1String(name));
        b->setText(QString::fromUtf8(caption));
        b->setAutoRaise(true);
        b->setCursor(Qt::PointingHandCursor);
        // White on the bar's blue in every state: hovered, held down while its menu's window is open,
        // or left hovered by a pointer a window took away, the style's light raised box would leave
        // the white caption unread.
        b->setStyleSheet(
            QStringLiteral("QToolButton { color: white; background: transparent; border: 1px solid "
                           "transparent; border-radius: 2px; padding: 1px 4px; }"
                           "QToolButton:hover, QToolButton:pressed, QToolButton:open "
                           "{ background: %1; border-color: %2; }")
                .arg(TopBarColour.lighter(125).name(), HoverColour.name()));
        return b;
    };
    SBtn_TopRemind = button("SBtn_TopRemind", "闹钟");
    SBtn_TopRemind->setToolTip(QString::fromUtf8("定时提醒闹钟"));
    // Shown after the login on a database that keeps timed reminders.
    SBtn_TopRemind->hide();
    SBtn_MyView = button("SBtn_MyView", "我的");
    SBtn_MyView->setPopupMode(QToolButton::InstantPopup);
    PMN_MyView = new QMenu(SBtn_MyView);
    PMN_MyView->setObjectName(QStringLiteral("PMN_MyView"));
    const auto item = [this](const char* name, const char* caption, void (TFmOrdixMain::*handler)()) {
        QAction* a = PMN_MyView->addAction(QString::fromUtf8(caption));
        a->setObjectName(QLatin1String(name));
        connect(a, &QAction::triggered, this, handler);
        return a;
    };
    PMN_MyV_MyRemind = item("PMN_MyV_MyRemind", "定时提醒闹钟", &TFmOrdixMain::SBtn_TopRemindClick);
    PMN_MyV_SalesRemind = item("PMN_MyV_SalesRemind", "客户提醒", &TFmOrdixMain::PMN_MyV_SalesRemindClick);
    PMN_MyView->addSeparator();
    PMN_MyV_OwnCompany = item("PMN_MyV_OwnCompany", "本单位信息", &TFmOrdixMain::PMN_MyV_OwnCompanyClick);
    PMN_MyV_Accounts = item("PMN_MyV_Accounts", "银行帐户", &TFmOrdixMain::PMN_MyV_AccountsClick);
    SBtn_MyView->setMenu(PMN_MyView);
    connect(SBtn_TopRemind, &QToolButton::clicked, this, &TFmOrdixMain::SBtn_TopRemindClick);
    v->addWidget(SBtn_TopRemind);
    v->addWidget(SBtn_MyView);
    // It takes its room where there is some; the window's narrowest width stays the top bar's own.
    cell->setMinimumWidth(1);
    top.addWidget(cell);
}

void TFmOrdixMain::SBtn_TopRemindClick() {
    m_dm.ShowAlarmClock(0);
}

void TFmOrdixMain::PMN_MyV_SalesRemindClick() {
    // The view of the sales entry: the team's or the user's own.
    const int mode = Img_Tb2014_Custom->property("Tag").toInt();
    const ModuleTraits& traits = m_dm.windows().traits();
    if (!traits.isRole(mode, ShellRole::OwnSalesHub) && !traits.isRole(mode, ShellRole::TeamSalesHub)) {
        m_dm.dmNormal().ConfirmHint(QString::fromUtf8(shell::msg::NoSalesHub.text), TdmNormal::RightsHintId,
                                    this);
        return;
    }
    m_dm.ShowSalesAssistant(mode);
}

void TFmOrdixMain::PMN_MyV_OwnCompanyClick() {
    if (!m_dm.HasModuleRight(m_dm.windows().traits().moduleFor(ShellRole::OwnCompany), 0, this)) {
        ui::Dialogs::show(this, shell::msg::NoOwnCompanyTemplate);
        return;
    }
    m_dm.EditOwnCompany();
}

void TFmOrdixMain::PMN_MyV_AccountsClick() {
    if (m_dm.HasModuleRight(m_dm.windows().traits().moduleFor(ShellRole::BankAccounts), 1, this))
        m_dm.NewLedgerAccount(1);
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

int TFmOrdixMain::tabImage(bool current, const QString& moduleCode) const {
    if (current) return CurrentTabImage;
    for (ShellRole hub : {ShellRole::TeamSalesHub, ShellRole::StockHub, ShellRole::FinanceHub})
        if (const int code = m_dm.windows().traits().moduleFor(hub);
            code != 0 && moduleCode == QString::number(code))
            return HubTabImage;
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
    const ModuleTraits& traits = m_dm.windows().traits();
    m_dm.NoteModuleRights = m_dm.GetModuleRights(traits.moduleFor(ShellRole::Notes));
    m_dm.LoadOwnCustomersOnlyFlag();
    m_dm.StockOutRight =
        m_dm.GetModuleRights(traits.moduleFor(ShellRole::StockOut)).mid(10, 1) == QLatin1String("1") ? 1 : 0;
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
    Pnl_Right->setFixedWidth(panel.open ? openPanelWidth() : panel.width);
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
    if (m_askBeforeClosing && m_dm.LoggedIn) {
        QStringList presses;
        for (const ConnectionPool::UnsettledBatch& b : m_dm.dmNormal().pool().allUnsettled())
            presses << QStringLiteral("【%1】%2")
                           .arg(b.caption.isEmpty() ? QStringLiteral("保存") : b.caption,
                                b.sent.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
        const bool quit = presses.isEmpty()
                              ? ui::Dialogs::ask(this, shell::msg::AskQuit)
                              : ui::Dialogs::ask(this, shell::msg::AskQuitUnsettled,
                                                 {QString::number(presses.size()), presses.join(u'\r')});
        if (!quit) {
            event->ignore();
            return;
        }
    }
    event->accept();
}

void TFmOrdixMain::closeWithoutAsking() {
    m_askBeforeClosing = false;
    close();
}

void TFmOrdixMain::endRun() {
    m_runEnded = true;
    closeWithoutAsking();
    // The message window and an open dialog are windows of their own: closing this one alone would
    // leave the program running with them. exit() ends the loops of modal dialogs too, and makes any
    // loop started after it return at once.
    QCoreApplication::exit(0);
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
    if (Pnl_Right->width() > FoldThreshold) Pnl_Right->setFixedWidth(openPanelWidth());
}

int TFmOrdixMain::openPanelWidth() const {
    // As the tree's delegate draws an entry: its indent, the picture, the name in its box.
    const QFontMetrics fm(TV_Left->font());
    int widest = 0;
    const std::function<void(const QTreeWidgetItem&, int)> walk = [&](const QTreeWidgetItem& item,
                                                                      int depth) {
        widest = std::max(widest, (depth + 1) * TV_Left->indentation() + 2 + 16 + 5 +
                                      fm.horizontalAdvance(item.text(0)) + 8 + 4);
        for (int i = 0; i < item.childCount(); ++i) walk(*item.child(i), depth + 1);
    };
    for (int i = 0; i < TV_Left->topLevelItemCount(); ++i) walk(*TV_Left->topLevelItem(i), 0);
    const int around =
        2 * TV_Left->frameWidth() + TV_Left->verticalScrollBar()->sizeHint().width() + PanelFoldedWidth;
    return std::max(int(PanelOpenWidth), widest + around);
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
        Pnl_Right->setFixedWidth(openPanelWidth());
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
    if (const auto entry = m_entryOf.constFind(watched); entry != m_entryOf.cend()) {
        auto* icon = TopBarIcons.value(*entry);
        switch (event->type()) {
            case QEvent::Enter:
                enterEntry(*entry);
                break;
            case QEvent::Leave:
                leaveEntry(*entry);
                break;
            case QEvent::MouseButtonPress:
                if (icon) icon->move(m_iconHome.value(icon, icon->pos()) + QPoint(2, 2));
                break;
            case QEvent::MouseButtonRelease:
                if (icon && m_iconHome.contains(icon)) icon->move(m_iconHome.value(icon) - QPoint(1, 1));
                clickEntry(*entry);
                return true;
            default:
                break;
        }
        return QMainWindow::eventFilter(watched, event);
    }
    if (watched == Lbl_softVer2014 && event->type() == QEvent::Enter) Lbl_wakeupsaletelen->show();
    if (watched == Lbl_softVer2014 && event->type() == QEvent::Leave) Lbl_wakeupsaletelen->hide();
    if (watched == Img_LoginUserImg2014_front && event->type() == QEvent::MouseButtonDblClick) {
        // The card shows a photo it changed in the top bar on closing.
        m_dm.ShowMyInfoCard();
        return true;
    }
    if (event->type() == QEvent::MouseButtonRelease) {
        if (watched == Img_log2014 || watched == Lbl_softVer2014) {
            m_dm.OpenMakerWebSite();
            return true;
        }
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

// ---- Command codes, top bar and shortcuts ----

void TFmOrdixMain::ApplyCommandRights() {
    // The alarm clock's reminders run from the start when the database has them.
    if (m_dm.DataVersion >= 1010) m_dm.ShowAlarmClock(1);
    SBtn_TopRemind->setVisible(m_dm.DataVersion >= 1010);
    m_dm.Commands.apply([this](int code) { return TDM::TreeHasNodeData(*TV_Left, code); },
                        m_dm.HasDemoData());
    // The user asked for the work desk after each login (the assistant's option); it reads the
    // command codes just set.
    if (m_dm.ReadRegString(QLatin1String(usersetting::WorkDeskAtLogin)) == QLatin1String("1"))
        m_dm.OpenWorkDesk();
}

void TFmOrdixMain::UpdateToolbarBadges() {
    const ModuleTraits& traits = m_dm.windows().traits();
    auto role = [&traits](ShellRole r) { return traits.moduleFor(r); };
    auto has = [this](int code) { return m_dm.HasModuleRight(code, 0, this); };
    auto show = [](QLabel* badge, QLabel* picture, const QString& text) {
        badge->setText(text);
        badge->setVisible(true);
        picture->setVisible(true);
    };

    if (has(role(ShellRole::TeamSalesGroup))) {
        Img_Tb2014_Custom->setProperty("Tag", role(ShellRole::TeamSalesHub));
        lbl_Tb2014_Custom->setText(QString::fromUtf8("团队销售"));
    } else if (has(role(ShellRole::OwnSalesGroup))) {
        Img_Tb2014_Custom->setProperty("Tag", role(ShellRole::OwnSalesHub));
        lbl_Tb2014_Custom->setText(QString::fromUtf8("我的销售"));
        Img_Tb2014_Custom->setPixmap(SharedImages::pixmap(2, SharedImages::Large));
    } else {
        lbl_Tb2014_Custom->setText(QString::fromUtf8("客户销售"));
    }
    // Each count over everybody with the module over all records, for the user with his own view.
    const QString everybody = QString::fromUtf8("团队整体");
    auto whose = [&](ShellRole all, ShellRole own) -> std::optional<QString> {
        if (has(role(all))) return everybody;
        if (has(role(own))) return m_dm.CurrentUserName;
        return std::nullopt;
    };
    int sales = 0;
    if (const auto p = whose(ShellRole::Customers, ShellRole::OwnCustomers))
        sales += m_dm.CountTodayPlannedCustomers(*p);
    if (const auto p = whose(ShellRole::ContactRecords, ShellRole::OwnContactRecords))
        sales += m_dm.CountTodayContacts(*p);
    if (const auto p = whose(ShellRole::SaleBills, ShellRole::OwnSaleBills))
        sales += m_dm.CountOpenSalesBills(*p);
    if (sales > 0)
        show(Lbl_Custom2014_remind, Img_Custom2014_remind, QString::number(sales));
    else if (Img_Tb2014_Custom->property("Tag").toInt() > 0)
        show(Lbl_Custom2014_remind, Img_Custom2014_remind, QStringLiteral("?"));

    // The warehouse and finance counts are the company's: only a group holding the hub's module
    // sees them (the server answers them to no one else), whoever logged in before.
    for (QWidget* badge : std::initializer_list<QWidget*>{lbl_Tb2014_HwRemind, Img_Tb2014_HwRemind,
                                                          Lbl_Tb2014_MoneyRemind, Img_Tb2014_MoneyRemind})
        badge->hide();
    if (has(role(ShellRole::StockGroup))) {
        Img_Tb2014_Houseware->setProperty("Tag", role(ShellRole::StockHub));
        if (!m_dm.ProductLineSettings.productsExist)
            show(lbl_Tb2014_HwRemind, Img_Tb2014_HwRemind, QStringLiteral("?"));
        if (const int toShip = m_dm.CountBillsToShip(); toShip > 0)
            show(lbl_Tb2014_HwRemind, Img_Tb2014_HwRemind, QString::number(toShip));
    }

    if (has(role(ShellRole::FinanceGroup))) {
        Img_Tb2014_Money->setProperty("Tag", role(ShellRole::FinanceHub));
        const int receivables = m_dm.CountOpenReceivables();
        Lbl_Tb2014_MoneyRemind->setText(QString::number(receivables));
        Lbl_Tb2014_MoneyRemind->setVisible(receivables > 0);
        Img_Tb2014_MoneyRemind->setVisible(receivables > 0);
    }

    // The unread notes come with the notes (hooks.countUnreadNotes).
    if (has(role(ShellRole::Notes)) && hooks.countUnreadNotes) {
        const int unread = hooks.countUnreadNotes();
        Lbl_Tb2014_DirectRemind->setText(QString::number(unread));
        Lbl_Tb2014_DirectRemind->setVisible(unread > 0);
        Img_Tb2014_DirectRemind->setVisible(unread > 0);
    }
}

QLabel* TFmOrdixMain::entryLabel(int entry) const {
    switch (entry) {
        case 1:
            return lbl_Tb2014_Direct;
        case 3:
            return lbl_Tb2014_saleTool;
        case 4:
            return lbl_Tb2014_Custom;
        case 5:
            return lbl_Tb2014_Houseware;
        case 6:
            return Lbl_Tb2014_Money;
        case 7:
            return Lbl_Tb2014_SysSet;
        case 9:
            return Lbl_Tb2015_MainNavi;
        default:
            return nullptr;
    }
}

QLabel* TFmOrdixMain::entryBadge(int entry) const {
    switch (entry) {
        case 4:
            return Lbl_Custom2014_remind;
        case 5:
            return lbl_Tb2014_HwRemind;
        case 6:
            return Lbl_Tb2014_MoneyRemind;
        default:
            return nullptr;
    }
}

bool TFmOrdixMain::hubAvailable(int entry) const {
    switch (entry) {
        case 4:
            return Img_Tb2014_Custom->property("Tag").toInt() > 0;
        case 5:
            return m_dm.windows().traits().isRole(Img_Tb2014_Houseware->property("Tag").toInt(),
                                                  ShellRole::StockHub);
        case 6:
            return m_dm.windows().traits().isRole(Img_Tb2014_Money->property("Tag").toInt(),
                                                  ShellRole::FinanceHub);
        default:
            return true;
    }
}

// The screen point `left` pixels left of the entry namedLabel's bottom-left corner and 1 below it.
QPoint TFmOrdixMain::belowEntry(int entry, int left) const {
    const QLabel* l = entryLabel(entry);
    return l->mapToGlobal(QPoint(0, l->height())) + QPoint(-left, 1);
}

namespace {

void setTextColour(QLabel* l, const QColor& colour) {
    if (!l) return;
    QPalette p = l->palette();
    p.setColor(QPalette::WindowText, colour);
    l->setPalette(p);
}

constexpr int NavigatorLeft[] = {0, 186, 0, 163};  // by entry 1 and 3
constexpr int SettingsHubLeft = 260;

}  // namespace

void TFmOrdixMain::enterEntry(int entry) {
    QLabel* icon = TopBarIcons.value(entry);
    if (icon) {
        if (!m_iconHome.contains(icon)) m_iconHome.insert(icon, icon->pos());
        const QPoint at = icon->mapTo(Pnl_TopCRM2014, QPoint(0, 0));
        imgBtn2014->setGeometry(QRect(at - QPoint(4, 4), icon->size() + QSize(8, 8)));
        imgBtn2014->show();
        imgBtn2014->lower();
        icon->move(m_iconHome.value(icon) - QPoint(1, 1));
    }
    setTextColour(entryLabel(entry), Qt::black);
    if (entry == 1) {
        Lbl_Tb2014_DirectRemind->hide();
        Img_Tb2014_DirectRemind->hide();
    }
    if (QLabel* badge = entryBadge(entry)) {
        setTextColour(badge, Qt::black);
        if (!hubAvailable(entry)) {
            setTextColour(entryLabel(entry), Qt::gray);
            imgBtn2014->hide();
        }
    }
    // The function navigator and the settings hub follow the mouse; until their windows are there,
    // hovering says nothing.
    const bool navigator = m_dm.windows().toolWindow(tool::ShowFunctionNavigator) != nullptr;
    const bool settingsHub = m_dm.windows().toolWindow(tool::ShowSystemSettings) != nullptr;
    if ((entry == 1 || entry == 3) && navigator) {
        const QPoint at = belowEntry(entry, NavigatorLeft[entry]);
        m_dm.ShowFunctionNavigator(at.x(), at.y(), entry == 1 ? 0 : 1, 0);
    } else if (entry != 1 && entry != 3) {
        m_dm.ShowFunctionNavigator(0, 0, 0, 10);
    }
    if (entry == 7 && settingsHub) {
        const QPoint at = belowEntry(entry, SettingsHubLeft);
        m_dm.ShowSystemSettings(at.x(), at.y(), 0);
    } else if (entry != 7) {
        m_dm.ShowSystemSettings(0, 0, 10);
    }
}

void TFmOrdixMain::leaveEntry(int entry) {
    imgBtn2014->hide();
    if (QLabel* icon = TopBarIcons.value(entry); icon && m_iconHome.contains(icon))
        icon->move(m_iconHome.take(icon));
    setTextColour(entryLabel(entry), Qt::white);
    setTextColour(entryBadge(entry), Qt::white);
}

void TFmOrdixMain::clickEntry(int entry) {
    TdmNormal& n = m_dm.dmNormal();
    auto openHub = [&](QLabel* badge, QLabel* badgePicture, auto open) {
        PlayRemindSound(QStringLiteral("swith.wav"));
        open();
        badge->hide();
        badgePicture->hide();
    };
    switch (entry) {
        case 1:
        case 3: {
            const QPoint at = belowEntry(entry, NavigatorLeft[entry]);
            m_dm.ShowFunctionNavigator(at.x(), at.y(), entry == 1 ? 0 : 1, 0);
            break;
        }
        case 7: {
            // Until the settings hub is there, the link leads a group holding the administration
            // straight to it.
            if (!m_dm.windows().toolWindow(tool::ShowSystemSettings) &&
                m_dm.HasModuleRight(TFmMySysUserLicense::FullAdministration, 0)) {
                ShowUserAdministration();
                break;
            }
            const QPoint at = belowEntry(entry, SettingsHubLeft);
            m_dm.ShowSystemSettings(at.x(), at.y(), 0);
            break;
        }
        case 4:
            if (!hubAvailable(4)) {
                n.ConfirmHint(QString::fromUtf8(shell::msg::NoSalesHub.text), TdmNormal::RightsHintId, this);
                break;
            }
            openHub(Lbl_Custom2014_remind, Img_Custom2014_remind,
                    [this] { m_dm.OpenSalesFlow(Img_Tb2014_Custom->property("Tag").toInt()); });
            break;
        case 5:
            if (!hubAvailable(5)) {
                n.ConfirmHint(QString::fromUtf8(shell::msg::NoStockHub.text), TdmNormal::RightsHintId, this);
                break;
            }
            openHub(lbl_Tb2014_HwRemind, Img_Tb2014_HwRemind, [this] { m_dm.OpenStockManagement(); });
            break;
        case 6:
            if (!hubAvailable(6)) {
                n.ConfirmHint(QString::fromUtf8(shell::msg::NoFinanceHub.text), TdmNormal::RightsHintId,
                              this);
                break;
            }
            openHub(Lbl_Tb2014_MoneyRemind, Img_Tb2014_MoneyRemind, [this] { m_dm.OpenFinance(); });
            break;
        case 9:
            Lbl_Tb2015_MainNavi->hide();
            Img_Tb2015_MainNavi->hide();
            m_dm.OpenHomeNavigator();
            break;
        default:
            break;
    }
}

void TFmOrdixMain::ShowUserAdministration() {
    if (!m_userAdministration) {
        auto* w = new TFmMySysUserLicense(m_dm, Pnl_Client);
        w->ModeCode = TFmMySysUserLicense::FullAdministration;
        w->KeptChild = true;
        // Hidden, it gives the client area back to the module of the current tab.
        connect(w, &TFmMySysUserLicense::hiddenToMain, this,
                [this] { onTabChanged(TabCtr_MainTop2->currentIndex()); });
        m_userAdministration = w;
    }
    showModuleWindow(*m_userAdministration);
}

void TFmOrdixMain::openSlot(const CommandSlot& slot) {
    // No rights test here: a code the user lacks is 0, and the dispatcher says what 0 is.
    m_dm.OpenModule(0, m_dm.CurrentUserId, m_dm.CurrentUserName, slot.tag, -1, QString(), QString(), 0, 0, 1,
                    1);
}

void TFmOrdixMain::noteShortcut() {
    if (!m_dm.HasRight(m_dm.NoteModuleRights, 10, 0, this)) return;
    if (noteImage == NotesUnreadImage) {
        m_dm.OpenNoteList(1);
        noteImage = NotesImage;
        Img_Tb2014_Note->setPixmap(SharedImages::pixmap(noteImage, SharedImages::Large));
        return;
    }
    // The note button is not shown: a new note opens under the right end of the top bar.
    const QPoint at =
        Pnl_TopCRM2014->mapToGlobal(QPoint(Pnl_TopCRM2014->width() - 20, Pnl_TopCRM2014->height()));
    if (hooks.editMemoNote)
        hooks.editMemoNote(0, at);
    else
        ModuleDispatcher::notProvided(false, this);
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

QString TFmOrdixMain::onlineUserText() const {
    return Lbl_iQdMsgOlUc->text();
}

void TFmOrdixMain::showOwnPhoto() {
    m_dm.LoadUserPhoto(*Img_LoginUserImg2014, m_dm.CurrentUserName, 0);
}

void TFmOrdixMain::ApplySkin(int skinNumber) {
    MainSkin::apply(*this, m_dm.dmNormal().AppDir, skinNumber);
}
