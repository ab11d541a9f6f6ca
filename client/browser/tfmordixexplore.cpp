#include "tfmordixexplore.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QFocusEvent>
#include <QFrame>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLinearGradient>
#include <QLoggingCategory>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QStyle>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <QVariantAnimation>

#include "attachments/userlinks.h"
#include "busycursor.h"
#include "dm/tdm.h"
#include "dm/tdmnormal.h"
#include "homepagemessages.h"
#include "media/sharedimages.h"
#include "query/vendorpages.h"
#include "usersettingkeys.h"
#include "webengine.h"

Q_LOGGING_CATEGORY(lcHomePage, "ordix.homepage", QtWarningMsg)

namespace {

const QLatin1String LinkPrefix("VAREX:");

QToolButton* toolButton(QWidget* parent, const char* name, const char* text, int image, const char* hint) {
    auto* b = new QToolButton(parent);
    b->setObjectName(QLatin1String(name));
    b->setText(QString::fromUtf8(text));
    b->setToolTip(QString::fromUtf8(hint));
    b->setAutoRaise(true);
    if (image >= 0) {
        b->setIcon(SharedImages::icon(image));
        b->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    }
    return b;
}

QPushButton* button(QWidget* parent, const char* name, const char* text, int image = -1) {
    auto* b = new QPushButton(QString::fromUtf8(text), parent);
    b->setObjectName(QLatin1String(name));
    if (image >= 0) b->setIcon(SharedImages::icon(image));
    return b;
}

QFrame* panel(QWidget* parent, const char* name, const char* title) {
    auto* p = new QFrame(parent);
    p->setObjectName(QLatin1String(name));
    p->setFrameShape(QFrame::Box);
    p->setAutoFillBackground(true);
    QPalette back = p->palette();
    back.setColor(QPalette::Window, Qt::white);
    p->setPalette(back);
    auto* column = new QVBoxLayout(p);
    column->setContentsMargins(6, 4, 6, 6);
    column->setSpacing(4);
    auto* caption = new QLabel(QString::fromUtf8(title), p);
    caption->setObjectName(QLatin1String(name) + QStringLiteral("_Title"));
    QFont bold = caption->font();
    bold.setBold(true);
    caption->setFont(bold);
    column->addWidget(caption);
    p->hide();
    return p;
}

// A web address needs a host a name server could know ("a b" is none); other schemes go to the
// engine as they are.
bool isLoadable(const QUrl& url) {
    if (!url.isValid() || url.isEmpty()) return false;
    const QString scheme = url.scheme().toLower();
    if (scheme != QLatin1String("http") && scheme != QLatin1String("https")) return true;
    const QString host = url.host(QUrl::FullyDecoded);
    return !host.isEmpty() && !host.contains(QRegularExpression(QStringLiteral("[\\s%]")));
}

// The colour of the load band, RGB 179, 211, 255.
const QColor BandColour(179, 211, 255);

// Tab and Enter, any key with Ctrl, and the editing keys of the page's own fields.
bool keyBelongsToPage(const QKeyEvent& key) {
    if (key.modifiers() & Qt::ControlModifier) return true;
    switch (key.key()) {
        case Qt::Key_Tab:
        case Qt::Key_Backtab:
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_Backspace:
        case Qt::Key_Left:
        case Qt::Key_Right:
        case Qt::Key_Delete:
            return true;
        default:
            return false;
    }
}

}  // namespace

TFmOrdixexplore::LinkCode TFmOrdixexplore::linkCode(const QString& address) {
    LinkCode link;
    const QString text = address.trimmed();
    if (text.left(6).toUpper() != LinkPrefix) return link;
    link.isLink = true;
    const QString rest = QUrl::fromPercentEncoding(text.mid(6).toUtf8()).trimmed();
    bool ok = false;
    const int code = rest.toInt(&ok);
    if (ok) link.code = code;
    return link;
}

bool TFmOrdixexplore::isPageUnder(const QUrl& page, const QString& folder) {
    if (!page.isLocalFile() || folder.isEmpty()) return false;
    const QString file = QFileInfo(page.toLocalFile()).canonicalFilePath();
    const QString root = QDir(folder).canonicalPath();
    return !file.isEmpty() && !root.isEmpty() && file.startsWith(root + u'/');
}

QUrl TFmOrdixexplore::addressOf(const QString& text) {
    const QString t = text.trimmed();
    if (t.isEmpty()) return {};
    if (t.startsWith(QLatin1String("file:"), Qt::CaseInsensitive)) return QUrl(t);
    if (QFileInfo(t).isAbsolute()) return QUrl::fromLocalFile(QDir::cleanPath(t));
    // With its scheme the text is the address as written; without ("www.a.cn", "host:8080"), a
    // host as the desktop reads it.
    static const QRegularExpression withScheme(
        QStringLiteral("^([a-z][a-z0-9+.-]*://|(javascript|about|data|mailto):)"),
        QRegularExpression::CaseInsensitiveOption);
    if (withScheme.match(t).hasMatch()) return QUrl(t);
    return QUrl::fromUserInput(t);
}

bool TFmOrdixexplore::isVendorAddress(const QUrl& url) {
    QString domain = QUrl(QString::fromLatin1(client::VendorPageUrl)).host();
    if (domain.startsWith(QLatin1String("www."))) domain = domain.mid(4);
    const QString host = url.host().toLower();
    return !domain.isEmpty() && (host == domain || host.endsWith(QStringLiteral(".") + domain));
}

TFmOrdixexplore::TFmOrdixexplore(TDM& dm, QWidget* parent) : QWidget(parent), m_dm(dm) {
    setObjectName(QStringLiteral("FmOrdixexplore"));
    setWindowTitle(QString::fromUtf8("首页"));
    HomePageFile =
        m_dm.dmNormal().AppDir + u'/' + QLatin1String(client::PagesFolder) + QStringLiteral("/startvx6.htm");

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    buildTopBar();
    column->addWidget(Pnl_Top);

    Pnl_Right = new QFrame(this);
    Pnl_Right->setObjectName(QStringLiteral("Pnl_Right"));
    auto* right = new QVBoxLayout(Pnl_Right);
    right->setContentsMargins(0, 0, 0, 0);
    // The login user's own cookies and cache.
    WebBrow_Main =
        new WebBrowser(browser::profileFolder(m_dm.dmNormal().UserDataDir, m_dm.CurrentUserId), Pnl_Right);
    WebBrow_Main->setObjectName(QStringLiteral("WebBrow_Main"));
    WebBrow_Main->setNavigationHook(
        [this](const WebBrowser::Navigation& n) { return WebBrow_MainBeforeNavigate2(n); });
    right->addWidget(WebBrow_Main);
    column->addWidget(Pnl_Right, 1);
    connect(WebBrow_Main, &WebBrowser::loadStarted, this, [this] { WebBrow_MainProgressChange(0); });
    connect(WebBrow_Main, &WebBrowser::loadProgress, this, &TFmOrdixexplore::WebBrow_MainProgressChange);
    connect(WebBrow_Main, &WebBrowser::loadFinished, this, &TFmOrdixexplore::endProgress);
    connect(WebBrow_Main, &WebBrowser::historyChanged, this, [this](bool back, bool forward) {
        SBtn_Web_Goback->setEnabled(back);
        SBtn_Web_GoForward->setEnabled(forward);
    });
    // Keys typed in a page go to the page before any shortcut of the main window.
    qApp->installEventFilter(this);
    // Into the page: the panels close.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
        if (now && (now == WebBrow_Main || WebBrow_Main->isAncestorOf(now))) closePanels();
    });

    buildListPanel();
    buildEditPanel();

    // Module guide pages come to this browser while the home page is the tab in front.
    m_dm.moduleGuidePage = [this](const QString& address) {
        if (isVisible()) {
            ui::BusyCursor busy;
            navigate(address);
        }
    };
}

TFmOrdixexplore::~TFmOrdixexplore() {
    m_dm.moduleGuidePage = nullptr;
}

void TFmOrdixexplore::buildTopBar() {
    Pnl_Top = new QFrame(this);
    Pnl_Top->setObjectName(QStringLiteral("Pnl_Top"));
    Pnl_Top->setAutoFillBackground(true);
    QPalette back = Pnl_Top->palette();
    back.setColor(QPalette::Window, QColor(0xEA, 0xF2, 0xFB));
    Pnl_Top->setPalette(back);
    auto* row = new QHBoxLayout(Pnl_Top);
    row->setContentsMargins(4, 3, 4, 3);
    row->setSpacing(2);

    SBtn_MainViewMap = toolButton(Pnl_Top, "SBtn_MainViewMap", "首页", 114, "首页");
    Sbtn_Webrefresh = toolButton(Pnl_Top, "Sbtn_Webrefresh", "刷新", 5, "刷新");
    Sbtn_Webrefresh->hide();
    Sbtn_SetHomePag = toolButton(Pnl_Top, "Sbtn_SetHomePag", "设为首页", 33, "设置当前页面为默认首页");
    SBtn_Web_Goback = toolButton(Pnl_Top, "SBtn_Web_Goback", "后退", 46, "后退");
    SBtn_Web_GoForward = toolButton(Pnl_Top, "SBtn_Web_GoForward", "前进", 47, "前进");
    SBtn_Web_Goback->setEnabled(false);
    SBtn_Web_GoForward->setEnabled(false);
    SBtn_MyNoteUrl = toolButton(Pnl_Top, "SBtn_MyNoteUrl", "收藏夹", 138, "网址收藏夹");
    SBtn_InNoteUrl = toolButton(Pnl_Top, "SBtn_InNoteUrl", "添加收藏", 40, "添加收藏");
    SBtn_MyNoteUrl->setCheckable(true);
    SBtn_InNoteUrl->setCheckable(true);
    // The browser's own commands carry the desktop's pictures for them.
    SBtn_MainViewMap->setIcon(style()->standardIcon(QStyle::SP_DirHomeIcon));
    Sbtn_Webrefresh->setIcon(style()->standardIcon(QStyle::SP_BrowserReload));
    SBtn_Web_Goback->setIcon(style()->standardIcon(QStyle::SP_ArrowBack));
    SBtn_Web_GoForward->setIcon(style()->standardIcon(QStyle::SP_ArrowForward));

    CbB_WebAdd = new QComboBox(Pnl_Top);
    CbB_WebAdd->setObjectName(QStringLiteral("CbB_WebAdd"));
    CbB_WebAdd->setEditable(true);
    CbB_WebAdd->setInsertPolicy(QComboBox::NoInsert);
    CbB_WebAdd->setMaxVisibleItems(18);
    CbB_WebAdd->setMinimumWidth(260);
    CbB_WebAdd->lineEdit()->setPlaceholderText(QString::fromUtf8("录入网址"));
    CbB_WebAdd->installEventFilter(this);
    SBtn_View = toolButton(Pnl_Top, "SBtn_View", "浏览", 51, "浏览");
    SBtn_View_stop = toolButton(Pnl_Top, "SBtn_View_stop", "停止", 13, "停止");
    SBtn_View_stop->hide();
    Shape_CbB_WebAdd = new QFrame(Pnl_Top);
    Shape_CbB_WebAdd->setObjectName(QStringLiteral("Shape_CbB_WebAdd"));
    Shape_CbB_WebAdd->setAttribute(Qt::WA_TransparentForMouseEvents);
    Shape_CbB_WebAdd->setStyleSheet(QStringLiteral(
        "#Shape_CbB_WebAdd { border: 2px solid rgb(51, 153, 255); background: transparent; }"));
    Shape_CbB_WebAdd->hide();

    PMN_SetHomePag = new QMenu(this);
    PMN_SetHomePag->setObjectName(QStringLiteral("PMN_SetHomePag"));
    PMN_SHP_Add = PMN_SetHomePag->addAction(QString::fromUtf8("设定当前网页为首页"));
    PMN_SHP_Add->setObjectName(QStringLiteral("PMN_SHP_Add"));
    PMN_SHP_Cancle = PMN_SetHomePag->addAction(QString::fromUtf8("恢复默认首页"));
    PMN_SHP_Cancle->setObjectName(QStringLiteral("PMN_SHP_Cancle"));

    for (QWidget* w : {static_cast<QWidget*>(SBtn_MainViewMap), static_cast<QWidget*>(Sbtn_Webrefresh),
                       static_cast<QWidget*>(Sbtn_SetHomePag), static_cast<QWidget*>(SBtn_Web_Goback),
                       static_cast<QWidget*>(SBtn_Web_GoForward), static_cast<QWidget*>(SBtn_MyNoteUrl),
                       static_cast<QWidget*>(SBtn_InNoteUrl)})
        row->addWidget(w);
    row->addSpacing(6);
    row->addWidget(CbB_WebAdd, 1);
    row->addWidget(SBtn_View);
    row->addWidget(SBtn_View_stop);

    connect(SBtn_MainViewMap, &QToolButton::clicked, this, &TFmOrdixexplore::SBtn_MainViewMapClick);
    connect(Sbtn_Webrefresh, &QToolButton::clicked, this, [this] {
        ui::BusyCursor busy;
        WebBrow_Main->reload();
    });
    connect(SBtn_View_stop, &QToolButton::clicked, this, &TFmOrdixexplore::SBtn_View_stopClick);
    connect(Sbtn_SetHomePag, &QToolButton::clicked, this, [this] {
        PMN_SetHomePag->popup(Sbtn_SetHomePag->mapToGlobal(QPoint(0, Sbtn_SetHomePag->height())));
    });
    connect(PMN_SHP_Add, &QAction::triggered, this, &TFmOrdixexplore::PMN_SHP_AddClick);
    connect(PMN_SHP_Cancle, &QAction::triggered, this, &TFmOrdixexplore::Lbl_WebaddinfoClick);
    connect(SBtn_Web_Goback, &QToolButton::clicked, this, [this] {
        ui::BusyCursor busy;
        WebBrow_Main->back();
    });
    connect(SBtn_Web_GoForward, &QToolButton::clicked, this, [this] {
        ui::BusyCursor busy;
        WebBrow_Main->forward();
    });
    connect(SBtn_MyNoteUrl, &QToolButton::clicked, this, &TFmOrdixexplore::SBtn_MyNoteUrlClick);
    connect(SBtn_InNoteUrl, &QToolButton::clicked, this, &TFmOrdixexplore::SBtn_InNoteUrlClick);
    connect(SBtn_View, &QToolButton::clicked, this, &TFmOrdixexplore::SBtn_ViewClick);
    connect(CbB_WebAdd->lineEdit(), &QLineEdit::returnPressed, this, &TFmOrdixexplore::SBtn_ViewClick);
    // A new address is no longer the page that loads.
    connect(CbB_WebAdd->lineEdit(), &QLineEdit::textEdited, this, [this] {
        if (WebBrow_Main->isLoading()) endProgress();
    });
}

void TFmOrdixexplore::buildListPanel() {
    Pnl_WebList = panel(this, "Pnl_WebList", "网址管理");
    auto* column = static_cast<QVBoxLayout*>(Pnl_WebList->layout());
    LV_webList = new QTreeWidget(Pnl_WebList);
    LV_webList->setObjectName(QStringLiteral("LV_webList"));
    LV_webList->setColumnCount(2);
    LV_webList->setHeaderLabels({QString::fromUtf8("名称"), QString::fromUtf8("网址")});
    LV_webList->setColumnWidth(0, 210);
    LV_webList->setColumnHidden(1, true);
    LV_webList->setRootIsDecorated(false);
    LV_webList->setSelectionMode(QAbstractItemView::SingleSelection);
    // Odd rows light blue, even rows white.
    LV_webList->setAlternatingRowColors(true);
    QPalette rows = LV_webList->palette();
    rows.setColor(QPalette::Base, Qt::white);
    rows.setColor(QPalette::AlternateBase, QColor(225, 240, 255));
    LV_webList->setPalette(rows);
    column->addWidget(LV_webList, 1);
    auto* buttons = new QHBoxLayout;
    SBtn_RefreshWebList = button(Pnl_WebList, "SBtn_RefreshWebList", "刷新", 5);
    Sbtn_SetFirstEmail = button(Pnl_WebList, "Sbtn_SetFirstEmail", "设为默认邮件网址", 169);
    BitBtn_SaveUrlDel = button(Pnl_WebList, "BitBtn_SaveUrlDel", "删除记录", 8);
    SBtn_CloseWebList = button(Pnl_WebList, "SBtn_CloseWebList", "关闭列表");
    for (QPushButton* b : {SBtn_RefreshWebList, Sbtn_SetFirstEmail, BitBtn_SaveUrlDel, SBtn_CloseWebList})
        buttons->addWidget(b);
    column->addLayout(buttons);
    Pnl_WebList->resize(430, 0);

    connect(LV_webList, &QTreeWidget::itemDoubleClicked, this, &TFmOrdixexplore::LV_webListDblClick);
    connect(SBtn_RefreshWebList, &QPushButton::clicked, this, &TFmOrdixexplore::SBtn_RefreshWebListClick);
    connect(Sbtn_SetFirstEmail, &QPushButton::clicked, this, &TFmOrdixexplore::Sbtn_SetFirstEmailClick);
    connect(BitBtn_SaveUrlDel, &QPushButton::clicked, this, &TFmOrdixexplore::BitBtn_SaveUrlDelClick);
    connect(SBtn_CloseWebList, &QPushButton::clicked, this, &TFmOrdixexplore::SBtn_CloseWebListClick);
}

void TFmOrdixexplore::buildEditPanel() {
    Pnl_EditUrl = panel(this, "Pnl_EditUrl", "添加网址");
    auto* column = static_cast<QVBoxLayout*>(Pnl_EditUrl->layout());
    auto* fields = new QHBoxLayout;
    Edit_WebName = new QLineEdit(Pnl_EditUrl);
    Edit_WebName->setObjectName(QStringLiteral("Edit_WebName"));
    Edit_WebUrl = new QLineEdit(Pnl_EditUrl);
    Edit_WebUrl->setObjectName(QStringLiteral("Edit_WebUrl"));
    fields->addWidget(new QLabel(QString::fromUtf8("名称："), Pnl_EditUrl));
    fields->addWidget(Edit_WebName, 1);
    fields->addWidget(new QLabel(QString::fromUtf8("网址："), Pnl_EditUrl));
    fields->addWidget(Edit_WebUrl, 2);
    column->addLayout(fields);
    auto* buttons = new QHBoxLayout;
    Sbtn_SetFirstEmail2 = button(Pnl_EditUrl, "Sbtn_SetFirstEmail2", "设为默认邮件网址", 169);
    BitBtn_SaveUrl = button(Pnl_EditUrl, "BitBtn_SaveUrl", "确定", 12);
    BitBtn_SaveUrlCancel = button(Pnl_EditUrl, "BitBtn_SaveUrlCancel", "取消", 13);
    buttons->addWidget(Sbtn_SetFirstEmail2);
    buttons->addStretch(1);
    buttons->addWidget(BitBtn_SaveUrl);
    buttons->addWidget(BitBtn_SaveUrlCancel);
    column->addLayout(buttons);
    Pnl_EditUrl->resize(520, 0);

    connect(BitBtn_SaveUrl, &QPushButton::clicked, this, &TFmOrdixexplore::BitBtn_SaveUrlClick);
    connect(BitBtn_SaveUrlCancel, &QPushButton::clicked, this, &TFmOrdixexplore::BitBtn_SaveUrlCancelClick);
    connect(Sbtn_SetFirstEmail2, &QPushButton::clicked, this, &TFmOrdixexplore::Sbtn_SetFirstEmail2Click);
    connect(Edit_WebName, &QLineEdit::returnPressed, this, &TFmOrdixexplore::BitBtn_SaveUrlClick);
}

void TFmOrdixexplore::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (m_shown) return;
    m_shown = true;
    {
        ui::BusyCursor busy;
        loadWebList();
    }
    SBtn_MainViewMapClick();
}

void TFmOrdixexplore::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    const int top = Pnl_Top->height();
    Pnl_WebList->move(ListLeft, top);
    Pnl_EditUrl->move(EditLeft, top);
    placeFrame();
}

// The application's filter sees the web engine's own objects too, some from code built without type
// information, whose type the sanitizer's member-call check cannot read.
__attribute__((no_sanitize("vptr"))) bool TFmOrdixexplore::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::ShortcutOverride) {
        // Asked here, not through qobject_cast, whose own check the attribute does not reach.
        auto* target = watched->isWidgetType() ? static_cast<QWidget*>(watched) : nullptr;
        if (target && WebBrow_Main->isAncestorOf(target) && keyBelongsToPage(*static_cast<QKeyEvent*>(event)))
            event->accept();
        return QWidget::eventFilter(watched, event);
    }
    // The box itself takes the focus (its line edit's focus proxy) and hands the event to the line
    // edit directly, past any filter of the line edit: entering is seen on the box.
    if (watched == CbB_WebAdd && event->type() == QEvent::FocusIn &&
        static_cast<QFocusEvent*>(event)->reason() != Qt::PopupFocusReason &&
        static_cast<QFocusEvent*>(event)->reason() != Qt::ActiveWindowFocusReason) {
        // Entering the box starts a new address: the page stops loading; coming back from its
        // list or another window keeps what it holds.
        if (WebBrow_Main->isLoading()) WebBrow_Main->stop();
        endProgress();
        closePanels();
        CbB_WebAdd->clearEditText();
    } else if (watched == CbB_WebAdd && (event->type() == QEvent::Resize || event->type() == QEvent::Move)) {
        placeFrame();
        if (Shape_CbB_WebAdd->isVisible()) paintBand();
    }
    return QWidget::eventFilter(watched, event);
}

// ---- Navigation ----

QString TFmOrdixexplore::pagesFolder() const {
    return m_dm.dmNormal().AppDir + u'/' + QLatin1String(client::PagesFolder);
}

QString TFmOrdixexplore::currentAddress() const {
    const QUrl source = WebBrow_Main->url();
    if (source.isEmpty()) return {};
    return source.isLocalFile() ? source.toLocalFile() : source.toString();
}

bool TFmOrdixexplore::WebBrow_MainBeforeNavigate2(const WebBrowser::Navigation& navigation) {
    // Whatever the new page is, the box shows no load of the old one.
    endProgress();
    const LinkCode link = linkCode(navigation.url.toString());
    if (!link.isLink) return true;
    if (!navigation.typed && !isPageUnder(navigation.from, m_dm.dmNormal().AppDir)) {
        qCWarning(lcHomePage) << "link" << navigation.url << "ignored: its page is not one of the program's";
        return false;
    }
    // The module opens after the engine has its answer: a window or a notice of its own must not
    // run inside the engine's question.
    const QString address = navigation.url.toString();
    QTimer::singleShot(0, this, [this, address] { navigate(address); });
    return false;
}

bool TFmOrdixexplore::navigate(const QString& address) {
    const QString text = address.trimmed();
    const LinkCode link = linkCode(text);
    if (link.isLink) {
        if (!link.code) {
            ui::Dialogs::show(this, shell::msg::LinkNotNumber, {text});
            return false;
        }
        openLinkCode(*link.code);
        return true;
    }
    const QUrl url = addressOf(text);
    if (!isLoadable(url)) {
        ui::Dialogs::show(this, shell::msg::AddressNotOpened, {text});
        return false;
    }
    WebBrow_Main->navigate(url);
    return true;
}

void TFmOrdixexplore::WebBrow_MainProgressChange(int percent) {
    if (!WebBrow_Main->isLoading()) return;
    // The band grows by 10 at each step and starts again at the box's width.
    if (percent > 0) {
        m_band += 10;
        if (m_band >= CbB_WebAdd->width()) m_band = 0;
    }
    placeFrame();
    Shape_CbB_WebAdd->show();
    Shape_CbB_WebAdd->raise();
    SBtn_View->hide();
    SBtn_View_stop->show();
    paintBand();
}

void TFmOrdixexplore::endProgress() {
    Shape_CbB_WebAdd->hide();
    SBtn_View_stop->hide();
    SBtn_View->show();
    m_band = 0;
    paintBand();
}

void TFmOrdixexplore::paintBand() {
    QLineEdit* edit = CbB_WebAdd->lineEdit();
    QPalette p = edit->palette();
    const int width = qMax(1, edit->width());
    if (m_band <= 0) {
        p.setBrush(QPalette::Base, Qt::white);
    } else {
        // The band from the left edge, the text drawn over it.
        QLinearGradient band(0, 0, width, 0);
        const qreal stop = qBound(0.0, qreal(m_band) / width, 1.0);
        band.setColorAt(0, BandColour);
        band.setColorAt(stop, BandColour);
        band.setColorAt(qMin(1.0, stop + 0.0001), Qt::white);
        band.setColorAt(1, Qt::white);
        p.setBrush(QPalette::Base, band);
    }
    edit->setPalette(p);
}

void TFmOrdixexplore::placeFrame() {
    Shape_CbB_WebAdd->setGeometry(CbB_WebAdd->geometry().adjusted(-2, -2, 2, 2));
}

void TFmOrdixexplore::SBtn_View_stopClick() {
    ui::BusyCursor busy;
    WebBrow_Main->stop();
    endProgress();
}

void TFmOrdixexplore::openLinkCode(int code) {
    TdmNormal& n = m_dm.dmNormal();
    const auto open = [this](int module, int recordId, int windowMode) {
        m_dm.OpenModule(0, m_dm.CurrentUserId, m_dm.CurrentUserName, module, recordId, QString(), QString(),
                        0, 0, 1, windowMode);
    };
    const auto openSlot = [&](const CommandSlot& slot) {
        // A command the user's rights left empty has nothing to open.
        if (slot.tag == 0)
            ui::Dialogs::show(this, shell::msg::LinkNoModuleRight);
        else
            open(slot.tag, -1, LinkWindowMode);
    };
    const CommandState& c = m_dm.Commands;
    switch (code) {
        case 4970:
            m_dm.OpenWorkDesk();
            return;
        case 4972:
            m_dm.ShowContactBirthdays(6104, 100);
            return;
        case 4973: {
            if (!c.Pnl_QuickSearchVisible) {
                ui::Dialogs::show(this, shell::msg::LinkNoCustomerRight);
                return;
            }
            const QScreen* s = screen() ? screen() : QGuiApplication::primaryScreen();
            const QPoint centre = s ? s->availableGeometry().center() : QPoint();
            m_dm.ShowCustomerQuickSearch(QString(), centre.x(), centre.y(), 0);
            return;
        }
        case 4975:
            return;
        case 4999:
            if (m_dm.ServerBuild >= 20086)
                n.ShowVoiceCall(QString::fromUtf8("对方名称"), QStringLiteral("SDBY"));
            return;
        case 5000:
            n.SendMessageToUsers(QString(), QString(), 0, 0);
            return;
        case -6075:
            open(6075, 0, 0);
            return;
        case 6012:
            openSlot(c.TBtn_TopTool_Service);
            return;
        case 6017:
            openSlot(c.TBtn_SalesChance);
            return;
        case 6019:
            openSlot(c.TBtn_Bussiness);
            return;
        case 6025:
            openSlot(c.TBtn_SalesBill);
            return;
        case 6061:
            openSlot(c.TBtn_ComKH);
            return;
        case 6089:
            openSlot(c.TBtn_Salejournal);
            return;
        default:
            if (m_dm.ModuleTreeCodes.contains(code))
                open(code, -1, LinkWindowMode);
            else
                ui::Dialogs::show(this, shell::msg::LinkNoModuleRight);
            return;
    }
}

// ---- Home page and address box ----

void TFmOrdixexplore::SBtn_MainViewMapClick() {
    if (HomePageFile.isEmpty()) return;
    Sbtn_Webrefresh->show();
    const QString chosen = m_dm.ReadRegString(QLatin1String(usersetting::HomePageChoice));
    if (!chosen.trimmed().isEmpty()) {
        CbB_WebAdd->clearEditText();
        navigate(chosen);
        return;
    }
    QString file = HomePageFile;
    if (!QFileInfo::exists(file) && file.right(3).compare(QLatin1String("htm"), Qt::CaseInsensitive) == 0)
        file += u'l';
    if (!QFileInfo::exists(file)) {
        // The shipped start page is missing: the user needs the folder it belongs in, not an
        // engine error about a file address.
        const QFileInfo home(HomePageFile);
        WebBrow_Main->showText(
            QString::fromUtf8("<html><head><title>找不到起始页</title></head><body><h3>找不到起始页</h3>"
                              "<p>起始页“%1”应在程序文件夹下的“%2”文件夹中：</p><p>%3</p>"
                              "<p style='color:gray'>请把程序安装包中的“%2”文件夹复制到该处，"
                              "或在地址栏输入网址打开其他页面。</p></body></html>")
                .arg(home.fileName().toHtmlEscaped(), QLatin1String(client::PagesFolder),
                     QDir::toNativeSeparators(home.absolutePath()).toHtmlEscaped()),
            QUrl::fromLocalFile(home.absolutePath() + u'/'));
        return;
    }
    ui::BusyCursor busy;
    WebBrow_Main->navigate(QUrl::fromLocalFile(file));
}

void TFmOrdixexplore::PMN_SHP_AddClick() {
    const QString address = currentAddress();
    if (address.isEmpty()) {
        ui::Dialogs::show(this, shell::msg::HomePageEmpty);
        return;
    }
    if (!m_dm.WriteRegString(QLatin1String(usersetting::HomePageChoice), address)) {
        ui::Dialogs::show(this, shell::msg::HomePageStoreFailed);
        return;
    }
    ui::Dialogs::show(this, shell::msg::HomePageStored);
}

void TFmOrdixexplore::Lbl_WebaddinfoClick() {
    if (!ui::Dialogs::ask(this, shell::msg::HomePageRestore)) return;
    if (!m_dm.WriteRegString(QLatin1String(usersetting::HomePageChoice), QString()))
        ui::Dialogs::show(this, shell::msg::HomePageStoreFailed);
}

void TFmOrdixexplore::SBtn_ViewClick() {
    closePanels();
    const QString address = CbB_WebAdd->currentText().trimmed();
    if (address.isEmpty()) {
        ui::Dialogs::show(this, shell::msg::EnterAddress);
        CbB_WebAdd->setFocus();
        return;
    }
    ui::BusyCursor busy;
    navigate(address);
    rememberAddress(address);
    Sbtn_Webrefresh->show();
}

void TFmOrdixexplore::rememberAddress(const QString& address) {
    if (CbB_WebAdd->findText(address) >= 0) return;
    const QString shown = CbB_WebAdd->currentText();
    CbB_WebAdd->addItem(address);
    CbB_WebAdd->setEditText(shown);
}

// ---- Panels ----

void TFmOrdixexplore::slidePanel(QFrame* panel, int left, int height, bool open) {
    // One slide at a time per panel; a new one starts from where the old one stopped.
    auto* previous = panel->findChild<QVariantAnimation*>(QString(), Qt::FindDirectChildrenOnly);
    delete previous;
    const int top = Pnl_Top->height();
    if (open) {
        panel->setGeometry(left, top, panel->width(), panel->isVisible() ? panel->height() : 0);
        panel->show();
        panel->raise();
    } else if (!panel->isVisible()) {
        return;
    }
    auto* slide = new QVariantAnimation(panel);
    slide->setStartValue(panel->height());
    slide->setEndValue(open ? height : 0);
    slide->setDuration(open ? 160 : 120);
    QPointer<QFrame> target(panel);
    connect(slide, &QVariantAnimation::valueChanged, panel,
            [target](const QVariant& v) { target->resize(target->width(), v.toInt()); });
    connect(slide, &QVariantAnimation::finished, panel, [target, open] {
        if (!open) target->hide();
    });
    slide->start(QAbstractAnimation::DeleteWhenStopped);
}

void TFmOrdixexplore::closePanels() {
    SBtn_MyNoteUrl->setChecked(false);
    SBtn_InNoteUrl->setChecked(false);
    slidePanel(Pnl_WebList, ListLeft, ListHeight, false);
    slidePanel(Pnl_EditUrl, EditLeft, EditHeight, false);
}

void TFmOrdixexplore::SBtn_MyNoteUrlClick() {
    if (SBtn_MyNoteUrl->isChecked()) {
        SBtn_InNoteUrl->setChecked(false);
        slidePanel(Pnl_EditUrl, EditLeft, EditHeight, false);
        slidePanel(Pnl_WebList, ListLeft, ListHeight, true);
    } else {
        slidePanel(Pnl_WebList, ListLeft, ListHeight, false);
    }
}

void TFmOrdixexplore::SBtn_CloseWebListClick() {
    SBtn_MyNoteUrl->setChecked(false);
    slidePanel(Pnl_WebList, ListLeft, ListHeight, false);
}

void TFmOrdixexplore::SBtn_InNoteUrlClick() {
    if (!SBtn_InNoteUrl->isChecked()) {
        slidePanel(Pnl_EditUrl, EditLeft, EditHeight, false);
        return;
    }
    Sbtn_SetFirstEmail2->show();
    SBtn_MyNoteUrl->setChecked(false);
    slidePanel(Pnl_WebList, ListLeft, ListHeight, false);
    slidePanel(Pnl_EditUrl, EditLeft, EditHeight, true);
    Edit_WebName->setText(QString::fromUtf8("未命名"));
    // The suite's own pages and the maker's sites are both the maker's: propose its web address.
    const QUrl source = WebBrow_Main->url();
    if (isVendorAddress(source) || isPageUnder(source, pagesFolder()))
        Edit_WebUrl->setText(QString::fromLatin1(client::VendorPageUrl));
    else
        Edit_WebUrl->setText(currentAddress());
    Edit_WebName->setFocus();
    Edit_WebName->selectAll();
}

void TFmOrdixexplore::BitBtn_SaveUrlCancelClick() {
    SBtn_InNoteUrl->setChecked(false);
    slidePanel(Pnl_EditUrl, EditLeft, EditHeight, false);
}

// ---- Favourites and mail addresses ----

void TFmOrdixexplore::loadWebList() {
    const std::optional<QList<UserLink>> links = m_dm.dmNormal().LoadUserOptions(UserLinks::Favourite);
    if (!links) return;
    LV_webList->clear();
    for (const UserLink& l : *links) addListItem(l.id, l.caption, l.target, l.kind, l.isDefault);
}

void TFmOrdixexplore::addListItem(qint64 id, const QString& name, const QString& address, int kind,
                                  bool isDefault) {
    auto* item = new QTreeWidgetItem(LV_webList, {name, address});
    item->setData(0, RowIdRole, id);
    item->setData(0, KindRole, kind);
    item->setToolTip(0, address);
    const int image = UserLinks::ImageIndex(kind, isDefault);
    if (image >= 0) item->setIcon(0, SharedImages::icon(image));
}

bool TFmOrdixexplore::saveEntry(int kind) {
    TdmNormal& n = m_dm.dmNormal();
    const QString address = Edit_WebUrl->text().trimmed();
    // An entry without an address is still kept; the cursor waits in the address for a correction.
    if (address.isEmpty()) Edit_WebUrl->setFocus();
    QString name = Edit_WebName->text().trimmed();
    if (name.isEmpty()) name = QString::fromUtf8(kind == UserLinks::MailAddress ? "未命名邮箱" : "未命名");
    qint64 id = 0;
    if (!n.SaveUserOption(name, address, false, id, kind)) return false;
    // The new address takes the default mark in one batch with clearing the old one: when that
    // fails, the old default stays and the address is kept without the mark.
    if (kind == UserLinks::MailAddress)
        n.SaveUserOption(QString(), QString(), true, id, UserLinks::MakeDefaultMail);
    SBtn_InNoteUrl->setChecked(false);
    slidePanel(Pnl_EditUrl, EditLeft, EditHeight, false);
    if (kind == UserLinks::MailAddress)
        loadWebList();
    else
        addListItem(id, name, address, kind, false);
    return true;
}

void TFmOrdixexplore::BitBtn_SaveUrlClick() {
    saveEntry(UserLinks::Favourite);
}

void TFmOrdixexplore::Sbtn_SetFirstEmail2Click() {
    saveEntry(UserLinks::MailAddress);
}

void TFmOrdixexplore::Sbtn_SetFirstEmailClick() {
    QTreeWidgetItem* item = LV_webList->currentItem();
    if (!item) {
        ui::Dialogs::show(this, shell::msg::SelectDefaultMail);
        return;
    }
    if (item->data(0, KindRole).toInt() != UserLinks::MailAddress) {
        ui::Dialogs::show(this, shell::msg::FavouriteIsNoMail);
        return;
    }
    qint64 id = item->data(0, RowIdRole).toLongLong();
    const QString address = item->text(1);
    if (!m_dm.dmNormal().SaveUserOption(QString(), QString(), true, id, UserLinks::MakeDefaultMail)) return;
    loadWebList();
    SBtn_CloseWebListClick();
    if (!address.trimmed().isEmpty()) navigate(address);
}

void TFmOrdixexplore::BitBtn_SaveUrlDelClick() {
    QTreeWidgetItem* item = LV_webList->currentItem();
    if (!item) {
        ui::Dialogs::show(this, shell::msg::SelectToDelete);
        return;
    }
    if (m_dm.dmNormal().DeleteInisysRow(item->data(0, RowIdRole).toLongLong())) delete item;
}

void TFmOrdixexplore::SBtn_RefreshWebListClick() {
    ui::BusyCursor busy;
    loadWebList();
}

void TFmOrdixexplore::LV_webListDblClick() {
    QTreeWidgetItem* item = LV_webList->currentItem();
    if (!item) return;
    const QString address = item->text(1);
    SBtn_CloseWebListClick();
    if (address.trimmed().isEmpty()) return;
    navigate(address);
    Sbtn_Webrefresh->show();
}
