// The sales flow panel's behaviour: the set-up by view, the refresh of each page, the shortcuts and
// links, the choice of a person and the hover feedback of the links.
#include "tfmsaleflow.h"

#include <QApplication>
#include <QComboBox>
#include <QDynamicPropertyChangeEvent>
#include <QFrame>
#include <QLabel>
#include <QMouseEvent>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QResizeEvent>
#include <QShowEvent>
#include <QTabWidget>
#include <QToolButton>

#include "busycursor.h"
#include "dm/savedtag.h"
#include "dm/tdm.h"
#include "dm/tdmnormal.h"
#include "draw/flatpainting.h"
#include "query/queryfailure.h"
#include "registry/windowregistry.h"
#include "salesflow.h"
#include "salesflowmessages.h"
#include "wireerror.h"

using salesflow::SalesFlowCounts;

namespace {

const char* const FlowWholeTeam = "团队整体";

// Windows colour values ($BBGGRR) of the links' hover feedback.
constexpr quint32 FlowHoverBack = 0xFFDBB7, FlowPlainBack = 0xFAFAFA, FlowBlue = 0xFF0000;

enum class FlowLink { List, Shortcut, Contacts, Bill, Plain };

// The link's look: text colour (none: the default), bold, underlined, background (none: its own).
void flowLook(QWidget* w, const QColor& text, bool bold, bool underline,
              const QColor& background = QColor()) {
    QString style = w->property("baseStyle").toString();
    if (text.isValid()) style += QStringLiteral(" color: %1;").arg(text.name());
    if (background.isValid()) style += QStringLiteral(" background: %1;").arg(background.name());
    w->setStyleSheet(style);
    QFont f = w->font();
    f.setBold(bold);
    f.setUnderline(underline);
    w->setFont(f);
}

}  // namespace

TFmsaleflow::TFmsaleflow(TDM& dm, int viewMode, QWidget* parent)
    : QWidget(parent), ViewMode(viewMode), SaleBillRights(44, u'0'), m_dm(dm) {
    setObjectName(QStringLiteral("Fmsaleflow"));
    setAttribute(Qt::WA_DeleteOnClose);
    // The opener names the tab after the window, before the set-up runs.
    setWindowTitle(viewMode == salesflow::OwnView    ? QStringLiteral("我的销售")
                   : viewMode == salesflow::TeamView ? QStringLiteral("团队销售管理")
                                                     : QStringLiteral("客户销售"));
    buildWindow();

    m_dm.LoadBackgroundImage(*Img_backGrand);
    PCtrl_CangKuView->setCurrentIndex(FollowUpPage);

    connect(Sbtn_Refresh, &QPushButton::clicked, this, &TFmsaleflow::Sbtn_RefreshClick);
    connect(Sbtn_Close, &QPushButton::clicked, this, &QWidget::close);
    connect(SpeedButton1, &QPushButton::clicked, this, &QWidget::close);
    connect(PCtrl_CangKuView, &QTabWidget::currentChanged, this, &TFmsaleflow::pageChanged);
    connect(Rbtn_allteam, &QRadioButton::clicked, this, &TFmsaleflow::Rbtn_allteamClick);
    connect(Rbtn_User, &QRadioButton::clicked, this, &TFmsaleflow::Rbtn_UserClick);
    connect(CbB_User, &QComboBox::activated, this, &TFmsaleflow::CbB_UserChange);

    QToolButton* const pictures[] = {Sbtn_Custom, Sbtn_bussiness, Sbtn_salenote, Sbtn_salechance,
                                     Sbtn_salebill};
    QLabel* const links[] = {Lbl_Custom, Lbl_bussiness, Lbl_salenote, Lbl_salechance, Lbl_salebill};
    for (int i = 0; i < salesflow::ShortcutCount; ++i) {
        connect(pictures[i], &QToolButton::clicked, this, [this, i] { ShortcutClick(i); });
        onClick(links[i], [this, i] { ShortcutClick(i); });
    }
    onClick(Lbl_bussiness_remind, [this] { ShortcutClick(salesflow::Contacts); });
    onClick(Lbl_salebill_remind, [this] { ShortcutClick(salesflow::SaleBills); });
    onClick(Image21, [this] { ShortcutClick(salesflow::SaleBills); });
    // The revisit counter opens the customers, whatever the shortcut is bound to.
    onClick(Lbl_Custom_remind, [this] { openList(6061); });

    auto listLink = [this](int module) {
        return [this, module] {
            if (m_dm.HasModuleRight(module, 1, this)) openList(module);
        };
    };
    connect(SBtn_KHXS_saleprolist, &QPushButton::clicked, this, listLink(6026));
    connect(SBtn_KHXS_salchaprolist, &QPushButton::clicked, this, listLink(6018));
    connect(SBtn_KHXS_LinkMan, &QPushButton::clicked, this, &TFmsaleflow::SBtn_KHXS_LinkManClick);
    onClick(Lbl_Price, listLink(6100));
    onClick(Lbl_caiwu_saleungetmoney, [this] {
        if (m_dm.HasModuleRight(6083, 0, this))
            openList(6083);
        else
            m_dm.dmNormal().ConfirmHint(QString::fromUtf8(sales::msg::flowhint::NoReceiptRight),
                                        TdmNormal::RightsHintId, this);
    });
    onClick(Lbl_caiwu_saleunoutprod, [this] {
        if (m_dm.HasModuleRight(6086, 1, this))
            openList(6086);
        else
            m_dm.dmNormal().ConfirmHint(QString::fromUtf8(sales::msg::flowhint::NoStockOutRight),
                                        TdmNormal::RightsHintId, this);
    });

    auto receivables = [this](int kind) {
        return [this, kind] {
            openAnalysis(sales::msg::flowhint::NoSaleBillRight,
                         [this, kind](int module) { m_dm.ShowReceivables(module, kind); });
        };
    };
    connect(SBtn_SXYSK, &QPushButton::clicked, this, receivables(1));
    onClick(Lbl_sxysk_remind, receivables(1));
    connect(SBtn_JXC_Yifahuo, &QPushButton::clicked, this, receivables(2));
    onClick(Lbl_sxyfh_remind, receivables(2));
    onClick(Lbl_salegetmoney, [this] {
        openAnalysis(sales::msg::flowhint::NoSaleBillAnalysisRight,
                     [this](int module) { m_dm.ShowSalesOutstanding(module, 1); });
    });
    onClick(Lbl_Newsalebill, [this] { Lbl_NewsalebillClick(); });
    for (QLabel* l : {Img_successsale, Lbl_successsale})
        onClick(l, [this] { PCtrl_CangKuView->setCurrentIndex(SaleBillPage); });
    for (QLabel* l : {Img_Birthday, Img_Birthday2014_remind, Lbl_Birthday2014_remind})
        onClick(l, [this] {
            const int tag = Sbtn_Custom->property("Tag").toInt();
            if (tag == 6061)
                m_dm.ShowContactBirthdays(6061, 200);
            else if (tag == 6104)
                m_dm.ShowContactBirthdays(6061, 100);
        });
    connect(Sbtn_Reviewwork_moreday, &QPushButton::clicked, this,
            [this] { m_dm.dmNormal().ShowSharedCustomerPool(QList<TdmNormal::CompanyRef>(), 6104, -17); });
    onClick(Lbl_UsageGuide, [this] { m_dm.ShowUsageGuide(ModuleCode); });
    // The salesperson warnings open in the view the panel shows.
    onClick(Lbl_CustomerRemind, [this] { m_dm.ShowSalesAssistant(ViewMode); });

    for (QWidget* w : std::initializer_list<QWidget*>{
             SBtn_KHXS_saleprolist, SBtn_KHXS_LinkMan, SBtn_KHXS_salchaprolist, Lbl_Price, Lbl_Custom,
             Lbl_salechance, Lbl_salenote, Lbl_bussiness, Lbl_salebill, Lbl_Newsalebill, SBtn_SXYSK,
             Lbl_salegetmoney, SBtn_JXC_Yifahuo, Lbl_caiwu_saleungetmoney, Lbl_caiwu_saleunoutprod,
             Lbl_successsale}) {
        m_hoverLinks.insert(w);
        w->installEventFilter(this);
    }
    for (QWidget* w : std::initializer_list<QWidget*>{SBtn_KHXS_saleprolist, SBtn_KHXS_LinkMan,
                                                      SBtn_KHXS_salchaprolist, Lbl_Price})
        flowLook(w, Qt::black, false, false, FlatPainting::storedColour(FlowPlainBack));
}

TFmsaleflow::~TFmsaleflow() {
    // Only the panel's own tab and entry go, whichever tab is in front.
    m_dm.AddOrCloseModuleTab(windowTitle(), this, 0);
}

void TFmsaleflow::onClick(QWidget* widget, std::function<void()> action) {
    m_clicks.insert(widget, std::move(action));
    widget->installEventFilter(this);
}

void TFmsaleflow::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (m_setUp || event->spontaneous()) return;
    m_setUp = true;
    SetUp();
}

void TFmsaleflow::SetUp() {
    SaleBillRights = QString(44, u'0');
    QToolButton* const pictures[] = {Sbtn_Custom, Sbtn_bussiness, Sbtn_salenote, Sbtn_salechance,
                                     Sbtn_salebill};
    QLabel* const links[] = {Lbl_Custom, Lbl_bussiness, Lbl_salenote, Lbl_salechance, Lbl_salebill};
    auto bindShortcuts = [&] {
        const auto holds = [this](int code) { return m_dm.HasModuleRight(code, 0, this); };
        for (int i = 0; i < salesflow::ShortcutCount; ++i) {
            const salesflow::Shortcut& s = salesflow::Shortcuts[i];
            const int module = salesflow::boundModule(s, ViewMode, holds);
            pictures[i]->setProperty("Tag", module);
            if (module > 0) links[i]->setText(salesflow::linkCaption(s, ViewMode, module));
        }
        if (const int bills = Sbtn_salebill->property("Tag").toInt(); bills > 0)
            SaleBillRights = m_dm.GetModuleRights(bills);
    };

    if (ViewMode == salesflow::OwnView) {
        setWindowTitle(QStringLiteral("我的销售"));
        Label_TitHouseWare->setText(QStringLiteral("我的销售"));
        Lbl_UserName->setText(m_dm.CurrentUserName);
        Pnl_User->hide();
        bindShortcuts();
        CbB_User->hide();
        Rbtn_User->hide();
        Rbtn_allteam->hide();
        if (m_dm.CurrentUser.title == QStringLiteral("销售主管")) {
            // A supervisor looks at the people of his group, himself first chosen.
            LoadUserList(m_dm.CurrentUser.userGroupNo, -10);
            Rbtn_allteam->hide();
            Rbtn_User->show();
            Rbtn_User->setText(QStringLiteral("本组人员"));
            Rbtn_User->setProperty("Tag", 1);
            Rbtn_User->setChecked(true);
            Rbtn_User->setProperty("Tag", 0);
            Rbtn_User->move(Rbtn_allteam->pos());
            Img_LoginUserImg->setPixmap(ImgUserTemp->pixmap());
            CbB_User->move(CbB_User->x(), Rbtn_User->y() + 20);
            CbB_User->show();
            CbB_User->setCurrentIndex(CbB_User->findText(m_dm.CurrentUserName));
            ShowPersonPicture(Lbl_UserName->text(), 1);
            Pnl_User->show();
        }
    } else if (ViewMode == salesflow::TeamView) {
        setWindowTitle(QStringLiteral("团队销售管理"));
        Pnl_User->setFixedHeight(110);
        bindShortcuts();
        Label_TitHouseWare->setText(QString::fromUtf8(FlowWholeTeam));
        CbB_User->hide();
        Rbtn_User->show();
        Rbtn_allteam->show();
        Lbl_UserName->setText(QString::fromUtf8(FlowWholeTeam));
        ui::BusyCursor busy;
        LoadUserList(0, 0);
    }
    setUpWorkReview();
    Sbtn_RefreshClick();
}

void TFmsaleflow::Sbtn_RefreshClick() {
    {
        ui::BusyCursor busy;
        switch (PCtrl_CangKuView->currentIndex()) {
            case FollowUpPage:
                refreshFollowUpCounters();
                break;
            case SaleBillPage:
                refreshSaleBillCounters();
                break;
            case WorkReviewPage:
                refreshWorkReview();
                break;
            default:
                break;
        }
    }
    CenterPanel();
}

void TFmsaleflow::showCount(QLabel* count, QLabel* picture, const QString& n) {
    count->setText(n);
    const int width = qMax(picture->height(), count->fontMetrics().horizontalAdvance(n) + 12);
    if (width != picture->width()) {
        picture->setPixmap(badgePicture(width));
        picture->resize(width, picture->height());
        count->resize(width, count->height());
    }
    const bool shown = n != QLatin1String("0");
    count->setVisible(shown);
    picture->setVisible(shown);
}

void TFmsaleflow::refreshFollowUpCounters() {
    const QString person = Lbl_UserName->text();
    Lbl_speakerCon_saleword->hide();
    if (Sbtn_Custom->property("Tag").toInt() > 0) {
        const QString n = CountRevisitsDueToday(person);
        Sbtn_Reviewwork_moreday->hide();
        // Near the end of the day (from 16:51) the user may put off the revisits still due.
        if (ViewMode == salesflow::OwnView && n != QLatin1String("0") &&
            m_dm.helpers().now().toString(QStringLiteral("HHmm")) > QStringLiteral("1650"))
            Sbtn_Reviewwork_moreday->show();
        showCount(Lbl_Custom_remind, Img_Custom_remind, n);
    }
    if (Sbtn_bussiness->property("Tag").toInt() > 0)
        showCount(Lbl_bussiness_remind, Img_Business_remind, CountOpenContactsToday(person));
    Lbl_salebill_remind->setText(QStringLiteral("0"));
    if (Sbtn_salebill->property("Tag").toInt() > 0)
        showCount(Lbl_salebill_remind, Img_Salebill_remind,
                  QString::number(m_dm.CountOpenSalesBills(person)));
    if (Sbtn_Custom->property("Tag").toInt() > 0) {
        const QString n = CountBirthdaysThisMonth(person);
        showCount(Lbl_Birthday2014_remind, Img_Birthday2014_remind, n);
        Img_Birthday->setVisible(n != QLatin1String("0"));
        m_birthdayCaption->setVisible(n != QLatin1String("0"));
    }
}

void TFmsaleflow::refreshSaleBillCounters() {
    for (QLabel* l : {Img_sxysk_remind, Lbl_sxysk_remind, Img_sxyfh_remind, Lbl_sxyfh_remind}) l->hide();
    if (Sbtn_salebill->property("Tag").toInt() <= 0) return;
    const QString person = Lbl_UserName->text();
    if (const QString n = CountReceivableBills(person); n != QLatin1String("0"))
        showCount(Lbl_sxysk_remind, Img_sxysk_remind, n);
    if (const QString n = CountBillsToShip(person); n != QLatin1String("0"))
        showCount(Lbl_sxyfh_remind, Img_sxyfh_remind, n);
}

QString TFmsaleflow::guardedCount(const std::function<int(const SalesFlowCounts&)>& read,
                                  const ui::MessageText& failure) {
    try {
        return QString::number(read(SalesFlowCounts(m_dm.dmNormal().pool(), m_dm.helpers().today())));
    } catch (const WireError& e) {
        QueryFailure::show(e, &failure, this);
        return QStringLiteral("0");
    }
}

QString TFmsaleflow::CountRevisitsDueToday(const QString& person) {
    return guardedCount([&](const SalesFlowCounts& c) { return c.revisitsDueToday(person); },
                        sales::msg::FlowRevisitsFailed);
}

QString TFmsaleflow::CountOpenContactsToday(const QString& person) {
    return guardedCount([&](const SalesFlowCounts& c) { return c.openContactsToday(person); },
                        sales::msg::FlowContactsFailed);
}

QString TFmsaleflow::CountBirthdaysThisMonth(const QString& person) {
    return guardedCount([&](const SalesFlowCounts& c) { return c.birthdaysThisMonth(person); },
                        sales::msg::FlowBirthdaysFailed);
}

QString TFmsaleflow::CountReceivableBills(const QString& person) {
    return guardedCount([&](const SalesFlowCounts& c) { return c.receivableBills(person); },
                        sales::msg::FlowReceivablesFailed);
}

QString TFmsaleflow::CountBillsToShip(const QString& person) {
    return guardedCount([&](const SalesFlowCounts& c) { return c.billsToShip(person); },
                        sales::msg::FlowToShipFailed);
}

void TFmsaleflow::LoadUserList(int group, int mode) {
    QStringList names;
    try {
        names = SalesFlowCounts(m_dm.dmNormal().pool(), m_dm.helpers().today()).userNames(group, mode);
    } catch (const WireError& e) {
        QueryFailure::show(e, &sales::msg::FlowUsersFailed, this);
        return;
    }
    CbB_User->clear();
    CbB_User->addItems(names);
}

void TFmsaleflow::ShowPersonPicture(const QString& person, int mode) {
    QLabel* const overlays[] = {Img_Custom_Embj, Img_Business_Embj, Img_salebill_Embj, Img_salenote_Embj,
                                Img_salechance_Embj};
    if (mode == 1) {
        m_dm.LoadUserPhoto(*Img_LoginUserImg, person, 0);
        for (QLabel* o : overlays) {
            o->setPixmap(Img_LoginUserImg->pixmap());
            o->show();
        }
    } else if (mode == 0) {
        Img_LoginUserImg->setPixmap(Img_allteam->pixmap());
        for (QLabel* o : overlays) o->hide();
    }
}

void TFmsaleflow::ShortcutClick(int shortcut) {
    QToolButton* const pictures[] = {Sbtn_Custom, Sbtn_bussiness, Sbtn_salenote, Sbtn_salechance,
                                     Sbtn_salebill};
    const int module = pictures[shortcut]->property("Tag").toInt();
    if (module < 1) {
        ui::Dialogs::show(this, sales::msg::FlowNoModuleRight);
        return;
    }
    if (!m_dm.HasModuleRight(module, 1, this)) return;
    // The list opened next shows the chosen person's records, or everybody's.
    if (Rbtn_User->isChecked()) {
        if (ViewMode == salesflow::TeamView) m_dm.ListFilterUserName = Lbl_UserName->text();
        if (salesflow::isWholeTeam(m_dm.ListFilterUserName)) m_dm.ListFilterUserName.clear();
    } else {
        m_dm.ListFilterUserName.clear();
    }
    openList(module);
}

void TFmsaleflow::openList(int module) {
    m_dm.OpenModule(0, m_dm.CurrentUserId, m_dm.CurrentUserName, module, -1, QString(), QString(), 0, 0, 1,
                    1);
}

void TFmsaleflow::openAnalysis(const char* hint, const std::function<void(int)>& open) {
    const int bills = Sbtn_salebill->property("Tag").toInt();
    if (bills > 0)
        open(bills);
    else
        m_dm.dmNormal().ConfirmHint(QString::fromUtf8(hint), TdmNormal::RightsHintId, this);
}

void TFmsaleflow::SBtn_KHXS_LinkManClick() {
    if (!m_dm.HasModuleRight(6067, 1, this)) return;
    if (ui::Dialogs::ask(this, sales::msg::FlowContactsOnly))
        openList(6067);
    else
        ShortcutClick(salesflow::Customers);
}

void TFmsaleflow::Lbl_NewsalebillClick() {
    if (SaleBillRights.size() < 11 || SaleBillRights.at(10) != u'1') {
        m_dm.dmNormal().ConfirmHint(QString::fromUtf8(sales::msg::flowhint::NoNewSaleBillRight),
                                    TdmNormal::RightsHintId, this);
        return;
    }
    const int r = m_dm.OpenRecordEditor(0, m_dm.CurrentUserId, m_dm.CurrentUserName, 6025,
                                        Sbtn_salebill->property("Tag").toInt(), 0, QString(), SaleBillRights,
                                        0, 0, 1, 0, this);
    if (r != SavedTag) {
        Lbl_Newsaleok->hide();
        return;
    }
    Lbl_Newsaleok->show();
    Lbl_salebill_remind->setText(QStringLiteral("0"));
    if (Sbtn_salebill->property("Tag").toInt() > 0)
        showCount(Lbl_salebill_remind, Img_Salebill_remind,
                  QString::number(m_dm.CountOpenSalesBills(Lbl_UserName->text())));
    refreshSaleBillCounters();
}

void TFmsaleflow::pageChanged(int index) {
    if ((index == FollowUpPage || index == SaleBillPage) && ViewMode == salesflow::TeamView) {
        // The person panel slides open again.
        while (Pnl_User->width() < 135) {
            Pnl_User->setFixedWidth(Pnl_User->width() + 5);
            QApplication::processEvents();
        }
    }
    if (index == SaleBillPage) {
        if (ViewMode == salesflow::OwnView) {
            SBtn_SXYSK->setText(QStringLiteral("我的销售应收款"));
            Lbl_salegetmoney->setText(QStringLiteral("我的回款分析"));
        }
        refreshSaleBillCounters();
    }
    if (index == WorkReviewPage) enterWorkReview();
}

void TFmsaleflow::Rbtn_allteamClick() {
    if (!Rbtn_allteam->isChecked()) return;
    CbB_User->setCurrentIndex(-1);
    m_dm.ListFilterUserName.clear();
    Label_TitHouseWare->setText(QString::fromUtf8(FlowWholeTeam));
    CbB_User->hide();
    Lbl_UserName->setText(QString::fromUtf8(FlowWholeTeam));
    ShowPersonPicture(QString::fromUtf8(FlowWholeTeam), 0);
    Sbtn_RefreshClick();
}

void TFmsaleflow::Rbtn_UserClick() {
    if (Rbtn_User->property("Tag").toInt() != 0 || !Rbtn_User->isChecked()) return;
    CbB_User->show();
    CbB_User->showPopup();
}

void TFmsaleflow::CbB_UserChange() {
    const QString person = CbB_User->currentText();
    if (!Rbtn_User->isChecked() || person.trimmed().isEmpty()) return;
    Lbl_UserName->setText(person);
    Label_TitHouseWare->setText(person);
    ShowPersonPicture(person, 1);
    Sbtn_RefreshClick();
}

void TFmsaleflow::CenterPanel() {
    Img_backGrand->setGeometry(Pnl_Main->rect());
    // Truncated toward zero, as a panel larger than the page is placed.
    const int left = (Pnl_Main->width() - Pnl_Center->width()) / 2;
    const int top = (Pnl_Main->height() - Pnl_Center->height()) / 2;
    Pnl_Center->move(left, top);
    Img_bgshadow->move(left - 9, top - 9);
    Img_bgshadow->show();
    Img_bgshadow->stackUnder(Pnl_Center);
}

void TFmsaleflow::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    CenterPanel();
}

bool TFmsaleflow::event(QEvent* event) {
    // A later opening sets the view; the set-up of the first showing stays.
    if (event->type() == QEvent::DynamicPropertyChange &&
        static_cast<QDynamicPropertyChangeEvent*>(event)->propertyName() == "Mode") {
        const QVariant mode = property("Mode");
        if (mode.isValid()) ViewMode = mode.toInt();
    }
    return QWidget::event(event);
}

void TFmsaleflow::hover(QObject* watched, bool entering) {
    const QColor blue = FlatPainting::storedColour(FlowBlue);
    FlowLink kind = FlowLink::Plain;
    if (watched == SBtn_KHXS_saleprolist || watched == SBtn_KHXS_LinkMan ||
        watched == SBtn_KHXS_salchaprolist || watched == Lbl_Price)
        kind = FlowLink::List;
    else if (watched == Lbl_Custom || watched == Lbl_salechance || watched == Lbl_salenote)
        kind = FlowLink::Shortcut;
    else if (watched == Lbl_bussiness)
        kind = FlowLink::Contacts;
    else if (watched == Lbl_salebill || watched == Lbl_Newsalebill || watched == SBtn_SXYSK ||
             watched == Lbl_salegetmoney || watched == SBtn_JXC_Yifahuo)
        kind = FlowLink::Bill;
    auto* w = static_cast<QWidget*>(watched);
    switch (kind) {
        case FlowLink::List:
            flowLook(w, entering ? blue : QColor(Qt::black), false, entering,
                     FlatPainting::storedColour(entering ? FlowHoverBack : FlowPlainBack));
            break;
        case FlowLink::Shortcut:
        case FlowLink::Contacts:
            flowLook(w, entering ? blue : QColor(Qt::black), false, false);
            if (entering) {
                imgBg2014->move(w->pos());
                imgBg2014->show();
                imgBg2014->stackUnder(w);
            } else {
                imgBg2014->hide();
            }
            if (kind == FlowLink::Contacts) {
                Img_reviewcust->setVisible(entering);
                Img_reviewcust2->setVisible(entering);
                if (!entering) Lb_imgl_reviewcust->hide();
            }
            break;
        case FlowLink::Bill:
            flowLook(w, entering ? blue : QColor(Qt::black), entering, entering);
            break;
        case FlowLink::Plain:
            flowLook(w, QColor(), entering, entering);
            break;
    }
}

bool TFmsaleflow::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
        case QEvent::MouseButtonRelease:
            if (auto it = m_clicks.constFind(watched); it != m_clicks.cend()) {
                const auto* mouse = static_cast<QMouseEvent*>(event);
                if (mouse->button() == Qt::LeftButton) {
                    const std::function<void()> action = *it;
                    action();
                    return true;
                }
            }
            break;
        case QEvent::MouseButtonDblClick:
            if (watched == Img_LoginUserImg2014_front) {
                if (m_dm.LoadUserPhoto(*Img_LoginUserImg, Lbl_UserName->text(), 1))
                    ui::Dialogs::show(this, sales::msg::FlowPhotoRefreshed);
                return true;
            }
            break;
        case QEvent::Enter:
        case QEvent::Leave:
            if (m_hoverLinks.contains(watched)) hover(watched, event->type() == QEvent::Enter);
            break;
        case QEvent::Resize:
            if (watched == Pnl_Main) CenterPanel();
            break;
        default:
            break;
    }
    return QWidget::eventFilter(watched, event);
}

QWidget* makeSalesFlow(TDM& dm, const ModuleContext& context) {
    return new TFmsaleflow(dm, context.parentId);
}
