#include "tfmmyfunctnavig2014.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QTabWidget>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>
#include <QVariantAnimation>

#include "desktopbrowser.h"
#include "dm/modulecatalogue.h"
#include "dm/tdm.h"
#include "dm/tdmnormal.h"
#include "homepagemessages.h"
#include "media/sharedimages.h"
#include "query/tclientquery.h"
#include "query/vendorpages.h"
#include "registry/moduledispatcher.h"
#include "registry/windowregistry.h"
#include "usersettingkeys.h"

namespace {

constexpr int ModuleImage = 106, ModuleSelected = 116, ResultImage = 51;
const QColor Chosen(0x1E, 0x78, 0xD2), Hovered(210, 233, 255);
// The maker's online training page ("商学院").
const char* const TrainingPageUrl = "https://www.morvane.example/school/";

QToolButton* toolButton(QWidget* parent, const char* name, const char* text, int image,
                        const char* hint = "") {
    auto* b = new QToolButton(parent);
    b->setObjectName(QLatin1String(name));
    b->setText(QString::fromUtf8(text));
    b->setToolTip(QString::fromUtf8(*hint ? hint : text));
    b->setAutoRaise(true);
    if (image >= 0) {
        b->setIcon(SharedImages::icon(image, SharedImages::Large));
        b->setIconSize(QSize(24, 24));
        b->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    }
    return b;
}

QLabel* modeLabel(QWidget* parent, const char* name, const char* text) {
    auto* l = new QLabel(QString::fromUtf8(text), parent);
    l->setObjectName(QLatin1String(name));
    l->setAlignment(Qt::AlignCenter);
    l->setFixedSize(34, 22);
    l->setAutoFillBackground(true);
    l->setCursor(Qt::PointingHandCursor);
    l->setProperty("Tag", 0);
    return l;
}

void colour(QLabel* l, const QColor& back, const QColor& text) {
    QPalette p = l->palette();
    p.setColor(QPalette::Window, back);
    p.setColor(QPalette::WindowText, text);
    l->setPalette(p);
}

QPixmap redBadgePicture() {
    QPixmap p(18, 18);
    p.fill(Qt::transparent);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    g.setPen(Qt::NoPen);
    g.setBrush(QColor(0xE0, 0x30, 0x20));
    g.drawEllipse(QRectF(0, 0, 18, 18));
    return p;
}

}  // namespace

TFmMyfunctnavig2014::TFmMyfunctnavig2014(TDM& dm, QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint), m_dm(dm) {
    setObjectName(QStringLiteral("FmMyfunctnavig2014"));
    setWindowTitle(QString::fromUtf8("功能导航"));
    setFixedSize(ClientWidth, ClientHeight);
    setAutoFillBackground(true);
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    setPalette(white);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(1, 1, 1, 1);
    PCtrl_Main = new QTabWidget(this);
    PCtrl_Main->setObjectName(QStringLiteral("PCtrl_Main"));
    TabSheet1 = buildCommonPage();
    TabSheet2 = buildToolsPage();
    PCtrl_Main->addTab(TabSheet1, QString::fromUtf8("常用"));
    PCtrl_Main->addTab(TabSheet2, QString::fromUtf8("营销工具"));
    column->addWidget(PCtrl_Main);

    // The mode of the last search; "prod" needs the product label, else the customer mode is
    // marked as it stands.
    const QString stored = m_dm.ReadRegString(QLatin1String(usersetting::NavigatorSearchMode));
    if (stored == QLatin1String("cust")) {
        Lbl_Sear_Cust->setProperty("Tag", 1);
    } else if (stored == QLatin1String("moda")) {
        Lbl_Sear_Modal->setProperty("Tag", 1);
    } else if (stored == QLatin1String("prod")) {
        (Lbl_Sear_Prod->isVisibleTo(this) ? Lbl_Sear_Prod : Lbl_Sear_Cust)->setProperty("Tag", 1);
    }
    paintModeLabels();
    loadModules();
    selectPage(0);
}

QWidget* TFmMyfunctnavig2014::buildCommonPage() {
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("TabSheet1"));
    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(2, 2, 2, 2);
    column->setSpacing(3);

    Lv_functModal = new QListWidget(page);
    Lv_functModal->setObjectName(QStringLiteral("Lv_functModal"));
    Lv_functModal->setViewMode(QListView::IconMode);
    Lv_functModal->setIconSize(QSize(32, 32));
    Lv_functModal->setResizeMode(QListView::Adjust);
    Lv_functModal->setMovement(QListView::Static);
    Lv_functModal->setWordWrap(true);
    // Each cell holds its picture and two lines of name: a name longer than a line wraps whole
    // rather than ending in "…".
    Lv_functModal->setGridSize(QSize(74, 32 + 2 * Lv_functModal->fontMetrics().lineSpacing() + 12));
    column->addWidget(Lv_functModal, 1);
    connect(Lv_functModal, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* item) { openModule(item->data(ModuleRole).toInt()); });
    connect(Lv_functModal, &QListWidget::currentItemChanged, this,
            [](QListWidgetItem* now, QListWidgetItem* before) {
                if (before) before->setIcon(SharedImages::icon(ModuleImage, SharedImages::Large));
                if (now) now->setIcon(SharedImages::icon(ModuleSelected, SharedImages::Large));
            });

    Panel1 = new QWidget(page);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    auto* buttons = new QHBoxLayout(Panel1);
    buttons->setContentsMargins(0, 0, 0, 0);
    Sbtn_ViewAllWork = toolButton(Panel1, "Sbtn_ViewAllWork", "工作总揽", 157);
    SBtn_TopRemind = toolButton(Panel1, "SBtn_TopRemind", "闹钟", 98);
    Sbtn_MyMsg = toolButton(Panel1, "Sbtn_MyMsg", "消息", 62);
    for (QToolButton* b : {Sbtn_ViewAllWork, SBtn_TopRemind, Sbtn_MyMsg}) buttons->addWidget(b);
    buttons->addStretch(1);
    column->addWidget(Panel1);

    Pnl_QuickSearch = new QWidget(page);
    Pnl_QuickSearch->setObjectName(QStringLiteral("Pnl_QuickSearch"));
    auto* search = new QHBoxLayout(Pnl_QuickSearch);
    search->setContentsMargins(0, 0, 0, 0);
    search->setSpacing(1);
    Lbl_Sear_Cust = modeLabel(Pnl_QuickSearch, "Lbl_Sear_Cust", "客户");
    Lbl_Sear_Prod = modeLabel(Pnl_QuickSearch, "Lbl_Sear_Prod", "产品");
    Lbl_Sear_Modal = modeLabel(Pnl_QuickSearch, "Lbl_Sear_Modal", "模块");
    CbB_SearchTxt = new QLineEdit(Pnl_QuickSearch);
    CbB_SearchTxt->setObjectName(QStringLiteral("CbB_SearchTxt"));
    CbB_SearchTxt->setPlaceholderText(QString::fromUtf8("搜索"));
    SBtn_ListSearch = toolButton(Pnl_QuickSearch, "SBtn_ListSearch", "", -1, "点击查询");
    SBtn_ListSearch->setIcon(SharedImages::icon(ResultImage));
    for (QLabel* l : {Lbl_Sear_Cust, Lbl_Sear_Prod, Lbl_Sear_Modal}) {
        search->addWidget(l);
        l->installEventFilter(this);
    }
    search->addWidget(CbB_SearchTxt, 1);
    search->addWidget(SBtn_ListSearch);
    column->addWidget(Pnl_QuickSearch);
    connect(SBtn_ListSearch, &QToolButton::clicked, this, &TFmMyfunctnavig2014::SBtn_ListSearchClick);
    connect(CbB_SearchTxt, &QLineEdit::returnPressed, this, &TFmMyfunctnavig2014::SBtn_ListSearchClick);
    connect(CbB_SearchTxt, &QLineEdit::textChanged, this, [this](const QString& text) {
        if (text.isEmpty()) growResults(false);
    });

    // Over the module list, under the search bar.
    LV_searchresult = new QListWidget(page);
    LV_searchresult->setObjectName(QStringLiteral("LV_searchresult"));
    LV_searchresult->setIconSize(QSize(16, 16));
    LV_searchresult->setFrameShape(QFrame::Box);
    LV_searchresult->hide();
    connect(LV_searchresult, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* item) { openModule(item->data(ModuleRole).toInt()); });

    Pnl_First = new QWidget(page);
    Pnl_First->setObjectName(QStringLiteral("Pnl_First"));
    auto* first = new QHBoxLayout(Pnl_First);
    first->setContentsMargins(0, 0, 0, 0);
    first->setSpacing(2);
    Sbtn_MyNote = toolButton(Pnl_First, "Sbtn_MyNote", "便签", 95);
    Sbtn_MyFiles = toolButton(Pnl_First, "Sbtn_MyFiles", "文件夹", 23);
    Sbtn_Myapply = toolButton(Pnl_First, "Sbtn_Myapply", "呈批", 150);
    Sbtn_Announce = toolButton(Pnl_First, "Sbtn_Announce", "公告", 76);
    Sbtn_hide = toolButton(Pnl_First, "Sbtn_hide", "X", -1, "关闭");
    for (QToolButton* b : {Sbtn_MyNote, Sbtn_MyFiles, Sbtn_Myapply, Sbtn_Announce}) first->addWidget(b);
    first->addStretch(1);
    first->addWidget(Sbtn_hide, 0, Qt::AlignTop);
    column->addWidget(Pnl_First);

    // The badge sits on the note button's upper right corner.
    Img_Tb2014_NoteRemind = new QLabel(Sbtn_MyNote);
    Img_Tb2014_NoteRemind->setObjectName(QStringLiteral("Img_Tb2014_NoteRemind"));
    Img_Tb2014_NoteRemind->setPixmap(redBadgePicture());
    Img_Tb2014_NoteRemind->setGeometry(30, 0, 18, 18);
    Lbl_Tb2014_NoteRemind = new QLabel(Sbtn_MyNote);
    Lbl_Tb2014_NoteRemind->setObjectName(QStringLiteral("Lbl_Tb2014_NoteRemind"));
    Lbl_Tb2014_NoteRemind->setAlignment(Qt::AlignCenter);
    Lbl_Tb2014_NoteRemind->setGeometry(30, 0, 18, 18);
    QPalette badgeText = Lbl_Tb2014_NoteRemind->palette();
    badgeText.setColor(QPalette::WindowText, Qt::white);
    Lbl_Tb2014_NoteRemind->setPalette(badgeText);
    QFont small = Lbl_Tb2014_NoteRemind->font();
    small.setPointSize(7);
    small.setBold(true);
    Lbl_Tb2014_NoteRemind->setFont(small);
    for (QLabel* l : {Img_Tb2014_NoteRemind, Lbl_Tb2014_NoteRemind}) {
        l->hide();
        l->setCursor(Qt::PointingHandCursor);
        l->installEventFilter(this);
    }

    connect(Sbtn_ViewAllWork, &QToolButton::clicked, this, &TFmMyfunctnavig2014::Sbtn_ViewAllWorkClick);
    connect(SBtn_TopRemind, &QToolButton::clicked, this, &TFmMyfunctnavig2014::SBtn_TopRemindClick);
    connect(Sbtn_MyMsg, &QToolButton::clicked, this, &TFmMyfunctnavig2014::Sbtn_MyMsgClick);
    connect(Sbtn_MyNote, &QToolButton::clicked, this, &TFmMyfunctnavig2014::Sbtn_MyNoteClick);
    connect(Sbtn_MyFiles, &QToolButton::clicked, this, &TFmMyfunctnavig2014::Sbtn_MyFilesClick);
    connect(Sbtn_Myapply, &QToolButton::clicked, this, &TFmMyfunctnavig2014::Sbtn_MyapplyClick);
    connect(Sbtn_Announce, &QToolButton::clicked, this, &TFmMyfunctnavig2014::Sbtn_AnnounceClick);
    connect(Sbtn_hide, &QToolButton::clicked, this, &TFmMyfunctnavig2014::Sbtn_hideClick);
    return page;
}

QWidget* TFmMyfunctnavig2014::buildToolsPage() {
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("TabSheet2"));
    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(8, 8, 8, 8);
    auto* top = new QHBoxLayout;
    Sbtn_MbMsg = toolButton(page, "Sbtn_MbMsg", "手机短信", 145);
    SpeedButton1 = toolButton(page, "SpeedButton1", "Lumbrel", 51, "客户线索搜索");
    Sbtn_Lumbrel = toolButton(page, "Sbtn_Lumbrel", "Lumbrel", -1);
    Sbtn_Lumbrel->hide();
    SpeedButton2 = toolButton(page, "SpeedButton2", "X", -1, "关闭");
    top->addWidget(Sbtn_MbMsg);
    top->addWidget(SpeedButton1);
    top->addWidget(Sbtn_Lumbrel);
    top->addStretch(1);
    top->addWidget(SpeedButton2, 0, Qt::AlignTop);
    column->addLayout(top);
    Lbl_SaleTools = new QLabel(QString::fromUtf8("用好营销工具，提升销售业绩"), page);
    Lbl_SaleTools->setObjectName(QStringLiteral("Lbl_SaleTools"));
    QPalette grey = Lbl_SaleTools->palette();
    grey.setColor(QPalette::WindowText, QColor(0x55, 0x66, 0x77));
    Lbl_SaleTools->setPalette(grey);
    column->addWidget(Lbl_SaleTools);
    Sbtn_BussSchool = toolButton(page, "Sbtn_BussSchool", "商学院", 114);
    column->addWidget(Sbtn_BussSchool, 0, Qt::AlignLeft);
    column->addStretch(1);

    connect(Sbtn_MbMsg, &QToolButton::clicked, this, &TFmMyfunctnavig2014::Sbtn_MbMsgClick);
    connect(SpeedButton1, &QToolButton::clicked, this, &TFmMyfunctnavig2014::Sbtn_LumbrelClick);
    connect(Sbtn_Lumbrel, &QToolButton::clicked, this, &TFmMyfunctnavig2014::Sbtn_LumbrelClick);
    connect(Sbtn_BussSchool, &QToolButton::clicked, this, &TFmMyfunctnavig2014::Sbtn_BussSchoolClick);
    connect(SpeedButton2, &QToolButton::clicked, this, &TFmMyfunctnavig2014::Sbtn_hideClick);
    return page;
}

void TFmMyfunctnavig2014::selectPage(int page) {
    const int shown = page == 1 ? 1 : 0;
    for (int i = 0; i < PCtrl_Main->count(); ++i) PCtrl_Main->setTabVisible(i, i == shown);
    PCtrl_Main->setCurrentIndex(shown);
}

bool TFmMyfunctnavig2014::event(QEvent* event) {
    switch (event->type()) {
        case QEvent::WindowDeactivate:
            hide();
            break;
        case QEvent::DynamicPropertyChange:
            // The opener names the page after showing the window.
            if (static_cast<QDynamicPropertyChangeEvent*>(event)->propertyName() == "Page")
                selectPage(property("Page").toInt());
            break;
        default:
            break;
    }
    return QWidget::event(event);
}

void TFmMyfunctnavig2014::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    refreshNoteBadge();
    activateWindow();
}

// ---- Modules ----

void TFmMyfunctnavig2014::loadModules() {
    Lv_functModal->clear();
    TClientQuery q(m_dm.dmNormal().pool());
    q.SQL = QStringLiteral(
                "SELECT b.iMgIndex,a.iSerNo,b.sOwnerSortNo,b.sTableNameAli FROM tllSysUserLicense as a,"
                "TllMyTable_f as b WHERE (a.iUserGroupNo =") +
            QString::number(m_dm.CurrentUser.userGroupNo) +
            QStringLiteral(
                ") AND (a.iSerNo=b.iSerNo) AND (b.ishow=1) AND (b.iUnExtrs<>1) AND (b.iSerNo>0) "
                " ORDER BY b.sOwnerSortNo");
    if (!q.tryOpen(shell::msg::NavigatorModulesFailed, this)) return;
    for (; !q.Eof(); q.Next()) {
        bool ok = false;
        const QString name = m_dm.catalogue().decode(q.field(u"sTableNameAli").asString(), &ok);
        auto* item = new QListWidgetItem(SharedImages::icon(ModuleImage, SharedImages::Large),
                                         ok ? name : QStringLiteral("??"), Lv_functModal);
        item->setData(ModuleRole, int(q.field(u"iSerNo").asInteger()));
        item->setData(SortNoRole, q.field(u"sOwnerSortNo").asString());
    }
}

void TFmMyfunctnavig2014::openModule(int moduleCode) {
    // What opens takes the focus from the drop-down, which would otherwise stay drawn over it: a tab
    // of the main window does not activate the main window.
    hide();
    m_dm.OpenModule(0, m_dm.CurrentUserId, m_dm.CurrentUserName, moduleCode, -1, QString(), QString(), 0, 0,
                    1, 1);
}

// ---- Search ----

TFmMyfunctnavig2014::SearchMode TFmMyfunctnavig2014::searchMode() const {
    if (Lbl_Sear_Cust->property("Tag").toInt() == 1) return CustomerMode;
    if (Lbl_Sear_Prod->property("Tag").toInt() == 1) return ProductMode;
    if (Lbl_Sear_Modal->property("Tag").toInt() == 1) return ModuleMode;
    return NoMode;
}

void TFmMyfunctnavig2014::chooseSearchMode(SearchMode mode) {
    Lbl_Sear_Cust->setProperty("Tag", mode == CustomerMode ? 1 : 0);
    Lbl_Sear_Prod->setProperty("Tag", mode == ProductMode ? 1 : 0);
    Lbl_Sear_Modal->setProperty("Tag", mode == ModuleMode ? 1 : 0);
    const char* stored = mode == CustomerMode ? "cust" : mode == ProductMode ? "prod" : "moda";
    if (mode != NoMode)
        m_dm.WriteRegString(QLatin1String(usersetting::NavigatorSearchMode), QLatin1String(stored));
    paintModeLabels();
}

void TFmMyfunctnavig2014::paintModeLabels(QLabel* hovered) {
    for (QLabel* l : {Lbl_Sear_Cust, Lbl_Sear_Prod, Lbl_Sear_Modal}) {
        if (l == hovered)
            colour(l, Hovered, Qt::black);
        else if (l->property("Tag").toInt() == 1)
            colour(l, Chosen, Qt::white);
        else
            colour(l, Qt::white, Qt::gray);
    }
}

void TFmMyfunctnavig2014::placeResults(int height) {
    // Over the module list, its lower edge on the search bar.
    LV_searchresult->setGeometry(Pnl_QuickSearch->x(), Pnl_QuickSearch->y() - height,
                                 Pnl_QuickSearch->width(), height);
}

void TFmMyfunctnavig2014::growResults(bool open) {
    delete LV_searchresult->findChild<QVariantAnimation*>(QString(), Qt::FindDirectChildrenOnly);
    if (!open && !LV_searchresult->isVisible()) return;
    if (open) {
        placeResults(0);
        LV_searchresult->show();
        LV_searchresult->raise();
    }
    auto* slide = new QVariantAnimation(LV_searchresult);
    slide->setStartValue(LV_searchresult->height());
    slide->setEndValue(open ? ResultHeight : 0);
    slide->setDuration(open ? 160 : 120);
    connect(slide, &QVariantAnimation::valueChanged, this,
            [this](const QVariant& v) { placeResults(v.toInt()); });
    QPointer<QListWidget> list(LV_searchresult);
    connect(slide, &QVariantAnimation::finished, LV_searchresult, [list, open] {
        if (!open) list->hide();
    });
    slide->start(QAbstractAnimation::DeleteWhenStopped);
}

void TFmMyfunctnavig2014::SBtn_ListSearchClick() {
    const QString text = CbB_SearchTxt->text().trimmed();
    switch (searchMode()) {
        case CustomerMode: {
            const QPoint at = Pnl_QuickSearch->mapToGlobal(Pnl_QuickSearch->pos()) - QPoint(0, 160);
            m_dm.ShowCustomerQuickSearch(text, at.x(), at.y(), 1);
            return;
        }
        case ProductMode:
            m_dm.ShowProductPicker(text);
            return;
        case ModuleMode:
            break;
        case NoMode:
            return;
    }
    if (LV_searchresult->count() > 3) {
        delete LV_searchresult->findChild<QVariantAnimation*>(QString(), Qt::FindDirectChildrenOnly);
        LV_searchresult->clear();
        placeResults(0);
        LV_searchresult->hide();
    }
    if (text.isEmpty()) return;
    for (int i = 0; i < Lv_functModal->count(); ++i) {
        const QListWidgetItem* module = Lv_functModal->item(i);
        if (!module->text().contains(text, Qt::CaseInsensitive)) continue;
        auto* found = new QListWidgetItem(SharedImages::icon(ResultImage), module->text(), LV_searchresult);
        found->setData(ModuleRole, module->data(ModuleRole));
        if (LV_searchresult->count() == 1) growResults(true);
    }
}

// ---- Buttons ----

void TFmMyfunctnavig2014::refreshNoteBadge() {
    const int unread = m_dm.CountMemos(-21);
    Lbl_Tb2014_NoteRemind->setText(QString::number(unread));
    m_badgeShown = unread > 0;
    Lbl_Tb2014_NoteRemind->setVisible(m_badgeShown);
    Img_Tb2014_NoteRemind->setVisible(m_badgeShown);
    if (m_badgeShown) Lbl_Tb2014_NoteRemind->raise();
}

void TFmMyfunctnavig2014::Sbtn_MyNoteClick() {
    if (!m_dm.HasModuleRight(m_dm.windows().traits().moduleFor(ShellRole::Notes), 0, this)) {
        ui::Dialogs::show(this, shell::msg::NavigatorNoNoteRight);
        return;
    }
    if (m_badgeShown) {
        m_dm.OpenNoteList(1);
        m_badgeShown = false;
        Lbl_Tb2014_NoteRemind->hide();
        Img_Tb2014_NoteRemind->hide();
        return;
    }
    const QPoint at = Sbtn_MyNote->mapToGlobal(QPoint(20, Sbtn_MyNote->height()));
    hide();
    TdmNormal& n = m_dm.dmNormal();
    if (!n.memoNoteEditor) {
        ModuleDispatcher::notProvided(false);
        return;
    }
    n.EditMemoNote(false, false, 0, at.x(), at.y());
}

void TFmMyfunctnavig2014::Sbtn_AnnounceClick() {
    const int announcements = m_dm.windows().traits().moduleFor(ShellRole::Announcements);
    if (m_dm.HasModuleRight(announcements, 1, this)) openModule(announcements);
}

void TFmMyfunctnavig2014::Sbtn_MyFilesClick() {
    if (m_dm.HasModuleRight(4990, 1, this)) openModule(4990);
}

void TFmMyfunctnavig2014::Sbtn_MyapplyClick() {
    const ModuleTraits& traits = m_dm.windows().traits();
    const int all = traits.moduleFor(ShellRole::ApprovalDocuments),
              own = traits.moduleFor(ShellRole::OwnApprovalDocuments);
    if (m_dm.HasModuleRight(all, 0, this))
        openModule(all);
    else if (m_dm.HasModuleRight(own, 1, this))
        openModule(own);
}

void TFmMyfunctnavig2014::Sbtn_ViewAllWorkClick() {
    hide();
    m_dm.OpenWorkDesk();
}

void TFmMyfunctnavig2014::SBtn_TopRemindClick() {
    hide();
    m_dm.ShowAlarmClock(0);
}

void TFmMyfunctnavig2014::Sbtn_MyMsgClick() {
    hide();
    m_dm.dmNormal().SendMessageToUsers(QString(), QString(), 0, 0);
}

void TFmMyfunctnavig2014::Sbtn_MbMsgClick() {
    hide();
    m_dm.ShowSendSms(QString(), QString(), parentWidget());
}

void TFmMyfunctnavig2014::Sbtn_LumbrelClick() {
    hide();
    m_dm.ShowLeadsSearch();
}

void TFmMyfunctnavig2014::Sbtn_BussSchoolClick() {
    ui::DesktopBrowser::open(QUrl(QString::fromLatin1(TrainingPageUrl)));
    hide();
}

void TFmMyfunctnavig2014::Sbtn_hideClick() {
    hide();
}

bool TFmMyfunctnavig2014::eventFilter(QObject* watched, QEvent* event) {
    auto* label = qobject_cast<QLabel*>(watched);
    if (label == Img_Tb2014_NoteRemind || label == Lbl_Tb2014_NoteRemind) {
        if (event->type() == QEvent::MouseButtonRelease) {
            Sbtn_MyNoteClick();
            return true;
        }
        return QWidget::eventFilter(watched, event);
    }
    if (label != Lbl_Sear_Cust && label != Lbl_Sear_Prod && label != Lbl_Sear_Modal)
        return QWidget::eventFilter(watched, event);
    switch (event->type()) {
        case QEvent::MouseButtonPress:
            chooseSearchMode(label == Lbl_Sear_Cust   ? CustomerMode
                             : label == Lbl_Sear_Prod ? ProductMode
                                                      : ModuleMode);
            return true;
        case QEvent::Enter:
            paintModeLabels(label);
            break;
        case QEvent::Leave:
            paintModeLabels();
            break;
        default:
            break;
    }
    return QWidget::eventFilter(watched, event);
}
