#include "tfmutlsalejournal.h"

#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <cmath>

#include "busycursor.h"
#include "calendargrid.h"
#include "dialogs.h"
#include "dm/dmhelpers.h"
#include "dm/tdm.h"
#include "dm/tdmnormal.h"
#include "draw/tmypanel.h"
#include "gbk.h"
#include "journalmessages.h"
#include "lookup/categorycombo.h"
#include "lookup/lookuplists.h"
#include "media/sharedimages.h"
#include "query/queryfailure.h"
#include "query/tclientquery.h"
#include "wireerror.h"

namespace reminders {

using namespace journal;

namespace {

const QString JournalCaption = QStringLiteral("业务日志");
const QString OwnJournalCaption = QStringLiteral("我的业务日志");
const QString TitleSetting = QStringLiteral("qdywrztit");
const QString FontSetting = QStringLiteral("qdywrzfontsze");
constexpr int DefaultFontSize = 10, SmallestFontSize = 9, LargestFontSize = 30;
constexpr int IdRole = Qt::UserRole;

QPushButton* journalButton(QWidget* parent, const char* name, const QString& text) {
    auto* b = new QPushButton(text, parent);
    b->setObjectName(QLatin1String(name));
    b->setFlat(true);
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}

template <typename W>
W* journalWidget(QWidget* parent, const char* name) {
    auto* w = new W(parent);
    w->setObjectName(QLatin1String(name));
    return w;
}

QDateEdit* journalDate(QWidget* parent, const char* name) {
    auto* d = journalWidget<QDateEdit>(parent, name);
    d->setCalendarPopup(true);
    d->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    return d;
}

void setTextColour(QWidget& w, const QColor& colour) {
    QPalette p = w.palette();
    p.setColor(QPalette::WindowText, colour);
    p.setColor(QPalette::ButtonText, colour);
    p.setColor(QPalette::Text, colour);
    w.setPalette(p);
}

}  // namespace

TFmUtlSalejournal::TFmUtlSalejournal(TDM& dm, const ModuleContext& context, QWidget* parent)
    : QWidget(parent), m_dm(dm) {
    setObjectName(QStringLiteral("My_tlSalejournal") +
                  QString::number(context.moduleCode == OwnView ? OwnView : BaseCode));
    setAttribute(Qt::WA_DeleteOnClose);
    buildWidgets();

    // Creation: the option lists, the calendar and pickers on today, the first pages.
    QString ignored;
    m_dm.dmNormal().FillBaseInfoCombo(*Cbb_sType, BaseCode, OptionTypes, 0, false, ignored);
    m_dm.dmNormal().FillBaseInfoCombo(*Cbb_sConfirm2, BaseCode, OptionPhrases, 0, false, ignored);
    const QDate now = today();
    Calendar_Main->setSelectedDate(now);
    DTP_begin->setDate(now);
    DTP_End->setDate(now);
    Pctrl_Left->setCurrentIndex(0);
    Pctrl_Main->setCurrentIndex(0);
    Pctrl_Main->setTabVisible(Pctrl_Main->indexOf(TabS_List),
                              m_dm.HasModuleRight(6019, 0) || m_dm.HasModuleRight(6108, 0));

    TableCode = BaseCode;
    SortTypeId = context.treeType;
    ModuleCode = context.moduleCode == OwnView ? OwnView : BaseCode;
    ModuleCaption = ModuleCode == OwnView ? OwnJournalCaption
                                          : (context.title.isEmpty() ? JournalCaption : context.title);
    JournalFilter = context.filterOrSql.isEmpty() ? QString() : u" AND " + context.filterOrSql;
    ModuleRights = context.rights;
    m_session = std::make_unique<JournalSession>(m_dm, ModuleCode, ModuleRights);
}

TFmUtlSalejournal::~TFmUtlSalejournal() {
    m_dm.AddOrCloseModuleTab(ModuleCaption, this, 0);
}

QWidget* makeJournalWindow(TDM& dm, const ModuleContext& context) {
    return new TFmUtlSalejournal(dm, context);
}

QDate TFmUtlSalejournal::today() const {
    return m_dm.helpers().today();
}

void TFmUtlSalejournal::buildWidgets() {
    auto* outer = new QHBoxLayout(this);
    outer->setContentsMargins(4, 4, 4, 4);

    // ---- Left: period and list ----
    Pnl_left_List = journalWidget<TMyPanel>(this, "Pnl_left_List");
    Pnl_left_List->OnPaint = TdmNormal::PaintRoundPanel;
    Pnl_left_List->setFixedWidth(330);
    auto* left = new QVBoxLayout(Pnl_left_List);
    auto* tools = new QHBoxLayout;
    Sbtn_Refresh = journalButton(Pnl_left_List, "Sbtn_Refresh", QStringLiteral("刷新"));
    Sbtn_Close = journalButton(Pnl_left_List, "Sbtn_Close", QStringLiteral("退出"));
    SBtn_ListDel = journalButton(Pnl_left_List, "SBtn_ListDel", QStringLiteral("删除"));
    SBtn_ListDel->hide();
    tools->addWidget(Sbtn_Refresh);
    tools->addWidget(SBtn_ListDel);
    tools->addStretch(1);
    tools->addWidget(Sbtn_Close);
    left->addLayout(tools);

    Pnl_LeftTop2 = journalWidget<TMyPanel>(Pnl_left_List, "Pnl_LeftTop2");
    Pnl_LeftTop2->setFixedHeight(18);
    auto* filterRow = new QHBoxLayout(Pnl_LeftTop2);
    filterRow->setContentsMargins(0, 0, 0, 0);
    Lbl_LeftTop_GL_Emsale = journalWidget<QLabel>(Pnl_LeftTop2, "Lbl_LeftTop_GL_Emsale");
    filterRow->addWidget(Lbl_LeftTop_GL_Emsale);
    left->addWidget(Pnl_LeftTop2);

    Pctrl_Left = journalWidget<QStackedWidget>(Pnl_left_List, "Pctrl_Left");
    auto* calendarPage = new QWidget;
    auto* calendarBox = new QVBoxLayout(calendarPage);
    calendarBox->setContentsMargins(0, 0, 0, 0);
    Calendar_Main = journalWidget<QCalendarWidget>(calendarPage, "Calendar_Main");
    Calendar_Main->setNavigationBarVisible(false);
    Calendar_Main->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    auto* monthRow = new QHBoxLayout;
    SBtn_PreMonth = journalButton(calendarPage, "SBtn_PreMonth", QStringLiteral("<"));
    Lbl_Today = journalWidget<QLabel>(calendarPage, "Lbl_Today");
    Lbl_Today->setAlignment(Qt::AlignCenter);
    SBtn_NextMonth = journalButton(calendarPage, "SBtn_NextMonth", QStringLiteral(">"));
    monthRow->addWidget(SBtn_PreMonth);
    monthRow->addWidget(Lbl_Today, 1);
    monthRow->addWidget(SBtn_NextMonth);
    calendarBox->addLayout(monthRow);
    calendarBox->addWidget(Calendar_Main);
    Sbtn_CalendarToady = journalButton(calendarPage, "Sbtn_CalendarToady", QStringLiteral("回到今天"));
    calendarBox->addWidget(Sbtn_CalendarToady);
    auto* rangePage = new QWidget;
    auto* range = new QFormLayout(rangePage);
    DTP_begin = journalDate(rangePage, "DTP_begin");
    DTP_End = journalDate(rangePage, "DTP_End");
    range->addRow(QStringLiteral("开始："), DTP_begin);
    range->addRow(QStringLiteral("截至："), DTP_End);
    Pctrl_Left->addWidget(calendarPage);
    Pctrl_Left->addWidget(rangePage);
    Pctrl_Left->setFixedHeight(250);
    left->addWidget(Pctrl_Left);

    // The period buttons sit on a coloured strip: the pressed one's caption is black, the others' white.
    auto* periodStrip = new QWidget(Pnl_left_List);
    periodStrip->setAutoFillBackground(true);
    {
        QPalette p = periodStrip->palette();
        p.setColor(QPalette::Window, QColor(0x5B, 0x86, 0xC5));
        periodStrip->setPalette(p);
    }
    auto* periods = new QHBoxLayout(periodStrip);
    periods->setContentsMargins(2, 2, 2, 2);
    Sbtn_WeekDay = journalButton(periodStrip, "Sbtn_WeekDay", QStringLiteral("今日"));
    Sbtn_WeekCal = journalButton(periodStrip, "Sbtn_WeekCal", QStringLiteral("本周"));
    Sbtn_WeekMonth = journalButton(periodStrip, "Sbtn_WeekMonth", QStringLiteral("本月"));
    SBtn_CalView_Prev = journalButton(periodStrip, "SBtn_CalView_Prev", QStringLiteral("上一"));
    Lbl_CalView_Info = journalWidget<QLabel>(periodStrip, "Lbl_CalView_Info");
    Lbl_CalView_Info->setAlignment(Qt::AlignCenter);
    Lbl_CalView_Info->setAutoFillBackground(true);
    SBtn_CalView_Next = journalButton(periodStrip, "SBtn_CalView_Next", QStringLiteral("下一"));
    for (QWidget* w : std::initializer_list<QWidget*>{Sbtn_WeekDay, Sbtn_WeekCal, Sbtn_WeekMonth,
                                                      SBtn_CalView_Prev, Lbl_CalView_Info, SBtn_CalView_Next})
        periods->addWidget(w);
    showPeriodButtons(Sbtn_WeekDay);
    left->addWidget(periodStrip);
    SEdt_Year = journalWidget<QSpinBox>(Pnl_left_List, "SEdt_Year");
    SEdt_Year->setRange(1900, 9999);
    SEdt_Year->hide();
    SEdt_Month = journalWidget<QSpinBox>(Pnl_left_List, "SEdt_Month");
    SEdt_Month->setRange(1, 12);
    SEdt_Month->hide();

    auto* search = new QHBoxLayout;
    CbB_SearchTxt = journalWidget<QComboBox>(Pnl_left_List, "CbB_SearchTxt");
    CbB_SearchTxt->setEditable(true);
    CbB_SearchTxt->lineEdit()->setPlaceholderText(QStringLiteral("查询内容"));
    CbB_SearchTxt->installEventFilter(this);
    SBtn_ListSearch = journalButton(Pnl_left_List, "SBtn_ListSearch", QStringLiteral("查询"));
    search->addWidget(CbB_SearchTxt, 1);
    search->addWidget(SBtn_ListSearch);
    left->addLayout(search);
    CHB_shoTit = journalWidget<QCheckBox>(Pnl_left_List, "CHB_shoTit");
    CHB_shoTit->setText(QStringLiteral("不显示主题"));
    left->addWidget(CHB_shoTit);

    LV_Main = journalWidget<QTreeWidget>(Pnl_left_List, "LV_Main");
    LV_Main->setColumnCount(4);
    LV_Main->setHeaderHidden(true);
    LV_Main->header()->setMinimumSectionSize(0);
    LV_Main->setRootIsDecorated(false);
    LV_Main->setSelectionMode(QAbstractItemView::ExtendedSelection);
    LV_Main->setAlternatingRowColors(true);
    {
        QPalette p = LV_Main->palette();
        p.setColor(QPalette::Base, Qt::white);
        p.setColor(QPalette::AlternateBase, QColor(0xEE, 0xEE, 0xEE));
        LV_Main->setPalette(p);
    }
    left->addWidget(LV_Main, 1);
    outer->addWidget(Pnl_left_List);

    // ---- Right: the editor ----
    Pnl_RightM = journalWidget<TMyPanel>(this, "Pnl_RightM");
    Pnl_RightM->OnPaint = TdmNormal::PaintRoundPanel;
    auto* right = new QVBoxLayout(Pnl_RightM);
    Pctrl_Main = journalWidget<QTabWidget>(Pnl_RightM, "Pctrl_Main");
    Pctrl_Main->setTabPosition(QTabWidget::South);
    TabS_Journal = journalWidget<QWidget>(Pctrl_Main, "TabS_Journal");
    TabS_List = journalWidget<QWidget>(Pctrl_Main, "TabS_List");
    Pctrl_Main->addTab(TabS_Journal, JournalCaption);
    Pctrl_Main->addTab(TabS_List, QStringLiteral("联系回顾"));
    right->addWidget(Pctrl_Main);
    outer->addWidget(Pnl_RightM, 1);

    auto* page = new QVBoxLayout(TabS_Journal);
    auto* bar = new QHBoxLayout;
    SBtn_New = journalButton(TabS_Journal, "SBtn_New", QStringLiteral("新增"));
    SBtn_Save = journalButton(TabS_Journal, "SBtn_Save", QStringLiteral("保存"));
    SBtn_ShowSname = journalButton(TabS_Journal, "SBtn_ShowSname", QStringLiteral(">>"));
    SBtn_ShowSname->setCheckable(true);
    CHB_AutoMsgRmd = journalWidget<QCheckBox>(TabS_Journal, "CHB_AutoMsgRmd");
    CHB_AutoMsgRmd->setText(QStringLiteral("自动发消息"));
    CHB_AutoMsgRmd->setChecked(true);
    Lbl_ID = journalWidget<QLabel>(TabS_Journal, "Lbl_ID");
    Lbl_sSortNo = journalWidget<QLabel>(TabS_Journal, "Lbl_sSortNo");
    Lbl_sSortNo->hide();
    Edt_sNo = journalWidget<QLineEdit>(TabS_Journal, "Edt_sNo");
    Edt_sNo->hide();
    for (QWidget* w : std::initializer_list<QWidget*>{SBtn_New, SBtn_Save, SBtn_ShowSname, CHB_AutoMsgRmd})
        bar->addWidget(w);
    bar->addStretch(1);
    bar->addWidget(new QLabel(QStringLiteral("记录号："), TabS_Journal));
    bar->addWidget(Lbl_ID);
    page->addLayout(bar);

    Pnl_Top_YWRZ = journalWidget<TMyPanel>(TabS_Journal, "Pnl_Top_YWRZ");
    auto* topRow = new QHBoxLayout(Pnl_Top_YWRZ);
    topRow->setContentsMargins(0, 0, 0, 0);
    Cbb_sType = journalWidget<QComboBox>(Pnl_Top_YWRZ, "Cbb_sType");
    Cbb_sType->setEditable(true);
    Sbtn_sType = journalButton(Pnl_Top_YWRZ, "Sbtn_sType", QStringLiteral("..."));
    Cbb_sSortName = journalWidget<CategoryCombo>(Pnl_Top_YWRZ, "Cbb_sSortName");
    Sbtn_sSortName = journalButton(Pnl_Top_YWRZ, "Sbtn_sSortName", QStringLiteral("选择类别"));
    topRow->addWidget(new QLabel(QStringLiteral("类型："), Pnl_Top_YWRZ));
    topRow->addWidget(Cbb_sType);
    topRow->addWidget(Sbtn_sType);
    topRow->addWidget(new QLabel(QStringLiteral("类别："), Pnl_Top_YWRZ));
    topRow->addWidget(Cbb_sSortName, 1);
    topRow->addWidget(Sbtn_sSortName);
    Pnl_Top_YWRZ->hide();
    page->addWidget(Pnl_Top_YWRZ);

    auto* head = new QFormLayout;
    Edt_sName = journalWidget<QLineEdit>(TabS_Journal, "Edt_sName");
    Edt_sName->setReadOnly(true);
    auto* statusRow = new QHBoxLayout;
    Edt_sHabitus = journalWidget<QLineEdit>(TabS_Journal, "Edt_sHabitus");
    Edt_sHabitus->setReadOnly(true);
    Igm_sHabitus_W = journalWidget<QLabel>(TabS_Journal, "Igm_sHabitus_W");
    Igm_sHabitus_W->setPixmap(SharedImages::pixmap(ImageAwaitingMe));
    Igm_sHabitus_Y = journalWidget<QLabel>(TabS_Journal, "Igm_sHabitus_Y");
    Igm_sHabitus_Y->setPixmap(SharedImages::pixmap(ImageJournal));
    Edt_sEmAgent = journalWidget<QLineEdit>(TabS_Journal, "Edt_sEmAgent");
    Edt_sEmAgent->setReadOnly(true);
    DTP_dDate = journalDate(TabS_Journal, "DTP_dDate");
    statusRow->addWidget(Igm_sHabitus_W);
    statusRow->addWidget(Igm_sHabitus_Y);
    statusRow->addWidget(Edt_sHabitus);
    statusRow->addWidget(new QLabel(QStringLiteral("作者："), TabS_Journal));
    statusRow->addWidget(Edt_sEmAgent);
    statusRow->addWidget(new QLabel(QStringLiteral("日期："), TabS_Journal));
    statusRow->addWidget(DTP_dDate);
    auto* approverRow = new QHBoxLayout;
    Edt_sConfLm = journalWidget<QComboBox>(TabS_Journal, "Edt_sConfLm");
    Edt_sConfLm->setEditable(true);
    Sbtn_sConfLm = journalButton(TabS_Journal, "Sbtn_sConfLm", QStringLiteral("..."));
    SpEdt_FontSize = journalWidget<QSpinBox>(TabS_Journal, "SpEdt_FontSize");
    SpEdt_FontSize->setRange(SmallestFontSize, LargestFontSize);
    SpEdt_FontSize->setValue(DefaultFontSize);
    approverRow->addWidget(Edt_sConfLm, 1);
    approverRow->addWidget(Sbtn_sConfLm);
    approverRow->addWidget(new QLabel(QStringLiteral("字号："), TabS_Journal));
    approverRow->addWidget(SpEdt_FontSize);
    head->addRow(QStringLiteral("主题："), Edt_sName);
    head->addRow(QStringLiteral("状态："), statusRow);
    head->addRow(QStringLiteral("批示人："), approverRow);
    page->addLayout(head);
    Cbb_sMemo = journalWidget<QPlainTextEdit>(TabS_Journal, "Cbb_sMemo");
    Cbb_sMemo->viewport()->installEventFilter(this);
    page->addWidget(Cbb_sMemo, 3);

    auto* commentHead = new QHBoxLayout;
    DTP_dConf = journalDate(TabS_Journal, "DTP_dConf");
    Cbb_sConfirm2 = journalWidget<QComboBox>(TabS_Journal, "Cbb_sConfirm2");
    Sbtn_sConfirm = journalButton(TabS_Journal, "Sbtn_sConfirm", QStringLiteral("..."));
    Label_psnr = journalWidget<QLabel>(TabS_Journal, "Label_psnr");
    Sbtn_SaveConf = journalButton(TabS_Journal, "Sbtn_SaveConf", QStringLiteral("保存批示"));
    commentHead->addWidget(new QLabel(QStringLiteral("批示日期："), TabS_Journal));
    commentHead->addWidget(DTP_dConf);
    commentHead->addWidget(Cbb_sConfirm2, 1);
    commentHead->addWidget(Sbtn_sConfirm);
    commentHead->addWidget(Label_psnr);
    commentHead->addWidget(Sbtn_SaveConf);
    page->addLayout(commentHead);
    Cbb_sConfirm = journalWidget<QPlainTextEdit>(TabS_Journal, "Cbb_sConfirm");
    page->addWidget(Cbb_sConfirm, 1);

    // ---- Handlers ----
    connect(Sbtn_Close, &QPushButton::clicked, this, &QWidget::close);
    connect(Sbtn_Refresh, &QPushButton::clicked, this, &TFmUtlSalejournal::RefreshClick);
    connect(Calendar_Main, &QCalendarWidget::selectionChanged, this, &TFmUtlSalejournal::CalendarChange);
    connect(SBtn_PreMonth, &QPushButton::clicked, this,
            [this] { Calendar_Main->setSelectedDate(Calendar_Main->selectedDate().addMonths(-1)); });
    connect(SBtn_NextMonth, &QPushButton::clicked, this,
            [this] { Calendar_Main->setSelectedDate(Calendar_Main->selectedDate().addMonths(1)); });
    connect(Sbtn_CalendarToady, &QPushButton::clicked, this, &TFmUtlSalejournal::TodayClick);
    connect(Sbtn_WeekDay, &QPushButton::clicked, this, &TFmUtlSalejournal::TodayClick);
    connect(Sbtn_WeekCal, &QPushButton::clicked, this, &TFmUtlSalejournal::WeekClick);
    connect(Sbtn_WeekMonth, &QPushButton::clicked, this, &TFmUtlSalejournal::MonthClick);
    connect(SBtn_CalView_Prev, &QPushButton::clicked, this, [this] { StepPeriod(-1); });
    connect(SBtn_CalView_Next, &QPushButton::clicked, this, [this] { StepPeriod(1); });
    connect(SBtn_ListSearch, &QPushButton::clicked, this, &TFmUtlSalejournal::SearchClick);
    connect(LV_Main, &QTreeWidget::itemClicked, this, [this] { ShowSelectedJournal(); });
    LV_Main->header()->setSectionsClickable(true);
    connect(LV_Main->header(), &QHeaderView::sectionClicked, this, [this](int column) {
        TDM::ListViewColumnClick(m_sortColumn, m_sortAscending, *LV_Main, column);
    });
    connect(CHB_shoTit, &QCheckBox::clicked, this, &TFmUtlSalejournal::ShowTitleClick);
    connect(SBtn_New, &QPushButton::clicked, this, [this] {
        if (m_dm.HasRight(ModuleRights, 11, 0, this)) NewJournal();
    });
    connect(SBtn_Save, &QPushButton::clicked, this, &TFmUtlSalejournal::SaveClick);
    connect(SBtn_ShowSname, &QPushButton::toggled, Pnl_Top_YWRZ, &QWidget::setVisible);
    connect(Sbtn_sType, &QPushButton::clicked, this, [this] {
        QString ignored;
        m_dm.dmNormal().FillBaseInfoCombo(*Cbb_sType, BaseCode, OptionTypes, 2, false, ignored);
        const QString kept = Cbb_sType->currentText();
        m_dm.dmNormal().FillBaseInfoCombo(*Cbb_sType, BaseCode, OptionTypes, 0, false, ignored);
        Cbb_sType->setEditText(kept);
    });
    connect(Cbb_sSortName, &QComboBox::currentIndexChanged, this,
            [this] { Lbl_sSortNo->setText(Cbb_sSortName->currentCode()); });
    connect(Sbtn_sSortName, &QPushButton::clicked, this, [this] {
        QString chosen;
        QComboBox picker;
        m_dm.dmNormal().FillBaseInfoCombo(picker, ModuleCode, SortTypeId, 3, false, chosen);
        if (!chosen.isEmpty()) Lbl_sSortNo->setText(chosen);
    });
    connect(SpEdt_FontSize, &QSpinBox::valueChanged, this, [this](int size) {
        QFont f = Cbb_sMemo->font();
        f.setPointSize(size);
        Cbb_sMemo->setFont(f);
        if (m_shown) m_dm.WriteRegString(FontSetting, QString::number(size));
    });
    connect(Sbtn_sConfLm, &QPushButton::clicked, this, [this] {
        QString chosen;
        m_dm.dmNormal().SelectLoginUsers(Edt_sConfLm->currentText(), 1, -100, QString(), chosen, this);
        setApprover(chosen, false);
    });
    connect(Sbtn_sConfirm, &QPushButton::clicked, this, [this] {
        QString ignored;
        m_dm.dmNormal().FillBaseInfoCombo(*Cbb_sConfirm2, BaseCode, OptionPhrases, 2, false, ignored);
        const QSignalBlocker block(Cbb_sConfirm2);
        m_dm.dmNormal().FillBaseInfoCombo(*Cbb_sConfirm2, BaseCode, OptionPhrases, 0, false, ignored);
        Cbb_sConfirm2->setCurrentIndex(-1);
    });
    connect(Cbb_sConfirm2, &QComboBox::currentTextChanged, this, [this](const QString& phrase) {
        if (!phrase.trimmed().isEmpty()) Cbb_sConfirm->appendPlainText(phrase);
    });
    connect(Cbb_sConfirm, &QPlainTextEdit::textChanged, this, &TFmUtlSalejournal::updateCommentCounter);
    connect(Sbtn_SaveConf, &QPushButton::clicked, this, &TFmUtlSalejournal::SaveConfClick);
}

bool TFmUtlSalejournal::eventFilter(QObject* watched, QEvent* event) {
    if (watched == Cbb_sMemo->viewport() && event->type() == QEvent::MouseButtonPress) MemoMouseDown();
    if (watched == CbB_SearchTxt && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            SearchClick();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void TFmUtlSalejournal::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (m_shown) return;
    m_shown = true;
    formShow();
}

void TFmUtlSalejournal::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
}

void TFmUtlSalejournal::formShow() {
    // 1. The title column as the user left it.
    {
        const QSignalBlocker block(CHB_shoTit);
        m_settingTitleBox = true;
        CHB_shoTit->setChecked(m_dm.ReadRegString(TitleSetting) == QLatin1String("1"));
        m_settingTitleBox = false;
    }
    // 2. Granted categories and the users.
    QString ignored;
    m_dm.dmNormal().FillBaseInfoCombo(*Cbb_sSortName, ModuleCode, SortTypeId, -6, false, ignored);
    m_dm.FillUserCombo(*Edt_sConfLm, 0);
    Edt_sConfLm->setCurrentIndex(-1);
    // 3. The own view lists the user's journals as author or approver.
    if (ModuleCode == OwnView) {
        SBtn_ListDel->hide();
        Sbtn_sSortName->setEnabled(false);
        Pnl_LeftTop2->hide();
        JournalFilter = personFilter(m_dm.CurrentUserName);
        Lbl_LeftTop_GL_Emsale->setText(u"按[" + m_dm.CurrentUserName + u"]的过滤");
    } else {
        JournalFilter.clear();
        Lbl_LeftTop_GL_Emsale->setText(QStringLiteral("所有人员的"));
    }
    // 5. The first granted category limits the list; without one nothing is listed.
    if (Cbb_sSortName->count() > 0) Cbb_sSortName->setCurrentIndex(0);
    CategoryCode = Cbb_sSortName->count() > 0 ? Cbb_sSortName->currentCode() : LookupLists::NoCategory();
    if (CategoryCode.isEmpty()) CategoryCode = LookupLists::NoCategory();
    // 6. Today, the list, a new journal, the caption.
    const QDate now = today();
    {
        const QSignalBlocker block(Calendar_Main);
        Calendar_Main->setSelectedDate(now);
    }
    Lbl_Today->setText(QStringLiteral("%1-%2-%3").arg(now.year()).arg(now.month()).arg(now.day()));
    setPeriod(now, now);
    SBtn_CalView_Prev->hide();
    SBtn_CalView_Next->hide();
    Lbl_CalView_Info->hide();
    LoadJournalList(0);
    NewJournal();
    setWindowTitle(ModuleCaption);
    // 7. The memo's font size.
    const QString size = m_dm.ReadRegString(FontSetting).trimmed();
    if (!size.isEmpty()) {
        bool ok = false;
        const int value = size.toInt(&ok);
        const QSignalBlocker block(SpEdt_FontSize);
        SpEdt_FontSize->setValue(
            ok && value >= SmallestFontSize && value <= LargestFontSize ? value : SmallestFontSize);
    }
    QFont f = Cbb_sMemo->font();
    f.setPointSize(SpEdt_FontSize->value());
    Cbb_sMemo->setFont(f);
    // 8. The first journal.
    if (LV_Main->topLevelItemCount() > 0) {
        LV_Main->setCurrentItem(LV_Main->topLevelItem(0));
        ShowSelectedJournal();
    }
}

// ---- Periods ----

void TFmUtlSalejournal::setPeriod(QDate begin, QDate end) {
    DTP_begin->setDate(begin);
    DTP_End->setDate(end);
}

void TFmUtlSalejournal::showPeriodButtons(QPushButton* pressed) {
    for (QPushButton* b : {Sbtn_WeekDay, Sbtn_WeekCal, Sbtn_WeekMonth})
        b->setStyleSheet(b == pressed ? QStringLiteral("color: black") : QStringLiteral("color: white"));
}

bool TFmUtlSalejournal::periodCaptionRed() const {
    return DTP_begin->date() > today();
}

void TFmUtlSalejournal::paintPeriodCaption() {
    setTextColour(*Lbl_CalView_Info, periodCaptionRed() ? QColor(Qt::red) : QColor(Qt::black));
}

void TFmUtlSalejournal::TodayClick() {
    Pctrl_Left->setCurrentIndex(0);
    const QDate now = today();
    {
        const QSignalBlocker block(Calendar_Main);
        Calendar_Main->setSelectedDate(now);
    }
    Lbl_Today->setText(QStringLiteral("%1-%2-%3").arg(now.year()).arg(now.month()).arg(now.day()));
    setPeriod(now, now);
    SBtn_CalView_Prev->hide();
    SBtn_CalView_Next->hide();
    Lbl_CalView_Info->hide();
    Lbl_CalView_Info->setProperty("Tag", int(PeriodDay));
    showPeriodButtons(Sbtn_WeekDay);
    RefreshClick();
}

void TFmUtlSalejournal::WeekClick() {
    Pctrl_Left->setCurrentIndex(1);
    const Period week = weekOf(today());
    setPeriod(week.begin, week.end);
    Lbl_CalView_Info->setProperty("Tag", int(PeriodWeek));
    Lbl_CalView_Info->setText(weekCaption(week.begin));
    for (QWidget* w : std::initializer_list<QWidget*>{SBtn_CalView_Prev, SBtn_CalView_Next, Lbl_CalView_Info})
        w->show();
    showPeriodButtons(Sbtn_WeekCal);
    paintPeriodCaption();
    RefreshClick();
}

void TFmUtlSalejournal::MonthClick() {
    Pctrl_Left->setCurrentIndex(1);
    const QDate now = today();
    SEdt_Year->setValue(now.year());
    SEdt_Month->setValue(now.month());
    const Period month = monthOf(now.year(), now.month());
    setPeriod(month.begin, month.end);
    Lbl_CalView_Info->setProperty("Tag", int(PeriodMonth));
    Lbl_CalView_Info->setText(monthCaption(now.month()));
    for (QWidget* w : std::initializer_list<QWidget*>{SBtn_CalView_Prev, SBtn_CalView_Next, Lbl_CalView_Info})
        w->show();
    showPeriodButtons(Sbtn_WeekMonth);
    paintPeriodCaption();
    RefreshClick();
}

void TFmUtlSalejournal::StepPeriod(int delta) {
    const int kind = Lbl_CalView_Info->property("Tag").toInt();
    if (kind == PeriodMonth) {
        const auto [year, month] = stepMonth(SEdt_Year->value(), SEdt_Month->value(), delta);
        SEdt_Year->setValue(year);
        SEdt_Month->setValue(month);
        const Period p = monthOf(year, month);
        setPeriod(p.begin, p.end);
        Lbl_CalView_Info->setText(monthCaption(month));
    } else if (kind == PeriodWeek) {
        setPeriod(DTP_begin->date().addDays(7 * delta), DTP_End->date().addDays(7 * delta));
        Lbl_CalView_Info->setText(weekCaption(DTP_begin->date()));
    }
    paintPeriodCaption();
    RefreshClick();
}

void TFmUtlSalejournal::CalendarChange() {
    const QDate day = Calendar_Main->selectedDate();
    setPeriod(day, day);
    Lbl_Today->setText(QStringLiteral("%1-%2-%3").arg(day.year()).arg(day.month()).arg(day.day()));
    RefreshClick();
}

void TFmUtlSalejournal::RefreshClick() {
    // The contact review page refreshes itself once it is built.
    if (Pctrl_Main->currentWidget() == TabS_Journal) LoadJournalList(0);
}

// ---- The list ----

int TFmUtlSalejournal::LoadJournalList(int mode) {
    QList<JournalRow> rows;
    const QString category = categoryCondition(CategoryCode);
    try {
        ui::BusyCursor busy;
        TClientQuery q(m_dm.dmNormal().pool());
        rows = mode == 0 ? loadPeriod(q, JournalFilter, category, DTP_begin->date(), DTP_End->date())
                         : loadSearch(q, JournalFilter, category, CbB_SearchTxt->currentText().trimmed());
    } catch (const WireError& e) {
        QueryFailure::show(e, nullptr, this);
        return -1;
    }
    LV_Main->setUpdatesEnabled(false);
    LV_Main->clear();
    LV_Main->setColumnWidth(ColTitle, CHB_shoTit->isChecked() ? 0 : TitleWidth);
    LV_Main->setColumnWidth(ColAuthor, 68);
    LV_Main->setColumnWidth(ColDate, 52);
    LV_Main->setColumnWidth(ColStatus, 52);
    QList<QTreeWidgetItem*> items;
    items.reserve(rows.size());
    const QString me = m_dm.CurrentUserName;
    for (const JournalRow& row : rows) {
        const ListMark mark = listMark(row, me);
        auto* item = new QTreeWidgetItem(
            QStringList{row.title, row.author, row.date.toString(QStringLiteral("MM-dd")), mark.status});
        item->setData(ColTitle, IdRole, row.id);
        SharedImages::setImages(*item, mark.image, mark.image);
        items << item;
    }
    LV_Main->addTopLevelItems(items);
    LV_Main->setUpdatesEnabled(true);
    return int(rows.size());
}

QList<TFmUtlSalejournal::ShownRow> TFmUtlSalejournal::shownRows() const {
    QList<ShownRow> out;
    for (int i = 0; i < LV_Main->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* item = LV_Main->topLevelItem(i);
        out.append({item->data(ColTitle, IdRole).toLongLong(), item->text(ColTitle), item->text(ColAuthor),
                    item->text(ColDate), item->text(ColStatus),
                    item->data(0, SharedImages::ImageRole).toInt()});
    }
    return out;
}

void TFmUtlSalejournal::SearchClick() {
    if (CbB_SearchTxt->currentText().trimmed().isEmpty()) {
        ui::Dialogs::show(this, client::msg::JournalSearchEmpty);
        return;
    }
    const int found = LoadJournalList(1);
    if (found > 0)
        NewJournal();
    else if (found == 0)
        CbB_SearchTxt->setEditText(QStringLiteral("没有找到"));
}

void TFmUtlSalejournal::ShowTitleClick() {
    if (m_settingTitleBox) return;
    m_dm.WriteRegString(TitleSetting, CHB_shoTit->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
    LV_Main->setColumnWidth(ColTitle, CHB_shoTit->isChecked() ? 0 : TitleWidth);
    LoadJournalList(0);
}

// ---- The editor ----

void TFmUtlSalejournal::selectCategory(const QString& code, const QString& name) {
    const int i = Cbb_sSortName->findCategory(code, name);
    if (i >= 0) Cbb_sSortName->setCurrentIndex(i);
    Lbl_sSortNo->setText(code);
}

QString TFmUtlSalejournal::categoryCode() const {
    return Lbl_sSortNo->text();
}

void TFmUtlSalejournal::setStatusImage(const QString& status) {
    Edt_sHabitus->setText(status);
    const bool commented = status == commentedText();
    Igm_sHabitus_Y->setVisible(commented);
    Igm_sHabitus_W->setVisible(!commented);
}

void TFmUtlSalejournal::setApprover(const QString& name, bool red) {
    Edt_sConfLm->setEditText(name);
    setTextColour(*Edt_sConfLm, red ? QColor(Qt::red) : QColor(Qt::black));
}

void TFmUtlSalejournal::updateCommentCounter() {
    const int bytes = gbk::byteLength(Cbb_sConfirm->toPlainText().trimmed());
    Label_psnr->setText(u"批示内容最多120字[已录入" + QString::number(std::lround(bytes / 2.0)) + u']');
}

void TFmUtlSalejournal::fillEditor(const JournalRecord& r) {
    Edt_sNo->setText(r.number);
    Edt_sName->setText(r.title);
    setStatusImage(r.status);
    Edt_sEmAgent->setText(r.author);
    setApprover(r.approver, false);
    DTP_dConf->setDate(r.commentDate.isValid() ? r.commentDate : today());
    {
        const QSignalBlocker block(Cbb_sConfirm);
        Cbb_sConfirm->setPlainText(r.comment);
    }
    Cbb_sType->setEditText(r.type);
    DTP_dDate->setDate(r.date.isValid() ? r.date : today());
    Cbb_sMemo->setPlainText(r.content);
}

JournalRecord TFmUtlSalejournal::editorRecord() const {
    JournalRecord r;
    r.id = m_id;
    r.sortNo = categoryCode();
    r.sortName =
        Cbb_sSortName->count() > 0 ? CategoryCombo::nameOf(Cbb_sSortName->currentText()) : noCategoryName();
    r.number = Edt_sNo->text();
    r.title = Edt_sName->text();
    r.status = Edt_sHabitus->text();
    r.author = Edt_sEmAgent->text();
    r.type = Cbb_sType->currentText();
    r.date = DTP_dDate->date();
    r.content = Cbb_sMemo->toPlainText();
    r.approver = Edt_sConfLm->currentText();
    r.comment = Cbb_sConfirm->toPlainText();
    r.commentDate = DTP_dConf->date();
    return r;
}

void TFmUtlSalejournal::setEditorLocks() {
    const JournalSession& s = *m_session;
    const JournalRecord& shown = s.shown();
    const QString& me = s.me();
    const bool pending = shown.status == pendingText();
    const bool allowed = s.saveRule() == JournalSession::SaveRule::Allowed;
    SBtn_Save->setEnabled(allowed && !(shown.id > 0 && !pending));
    const bool approverMe = s.offeredApprover() == me && !me.isEmpty();
    const bool commenting = shown.id > 0 && approverMe;
    for (QWidget* w : std::initializer_list<QWidget*>{Sbtn_SaveConf, DTP_dConf, Cbb_sConfirm2, Sbtn_sConfirm})
        w->setEnabled(commenting);
    Cbb_sConfirm->setReadOnly(!commenting);
    const bool picksApprover = shown.id <= 0 || (pending && shown.author == me);
    Edt_sConfLm->setEnabled(picksApprover);
    Sbtn_sConfLm->setEnabled(picksApprover);
    if (s.offeredAsApprover()) setApprover(me, true);
}

void TFmUtlSalejournal::NewJournal() {
    const JournalRecord r = m_session->newJournal();
    m_id = -1;
    Lbl_ID->setText(QStringLiteral("0"));
    if (Cbb_sSortName->currentIndex() >= 0) {
        Lbl_sSortNo->setText(Cbb_sSortName->currentCode());
    } else {
        if (Cbb_sSortName->count() > 0) Cbb_sSortName->setCurrentIndex(0);
        Lbl_sSortNo->setText(QStringLiteral("0001"));
    }
    fillEditor(r);
    Label_psnr->setText(QStringLiteral("120字内"));
    setEditorLocks();
}

void TFmUtlSalejournal::ShowSelectedJournal() {
    Pctrl_Main->setCurrentWidget(TabS_Journal);
    QTreeWidgetItem* item = LV_Main->currentItem();
    if (!item) {
        NewJournal();
        m_id = 0;
        return;
    }
    const qint64 id = item->data(ColTitle, IdRole).toLongLong();
    const std::optional<JournalRecord> r = m_session->load(id, this);
    if (!r) return;
    m_id = id;
    Lbl_ID->setText(QString::number(id));
    selectCategory(r->sortNo, r->sortName);
    fillEditor(*r);
    setEditorLocks();
}

void TFmUtlSalejournal::MemoMouseDown() {
    if (!SBtn_Save->isEnabled() && m_session->saveRule() == JournalSession::SaveRule::Allowed)
        SBtn_Save->setEnabled(true);
}

void TFmUtlSalejournal::SaveClick() {
    if (Cbb_sSortName->currentIndex() < 0 && Cbb_sSortName->count() > 0) Cbb_sSortName->setCurrentIndex(0);
    if (Cbb_sSortName->count() == 0) Lbl_sSortNo->setText(QStringLiteral("0001"));
    JournalRecord r = editorRecord();
    const JournalSession::Outcome outcome = m_session->save(r, CHB_AutoMsgRmd->isChecked(), this);
    if (outcome == JournalSession::Outcome::Refused) return;
    m_id = r.id;
    Lbl_ID->setText(QString::number(qMax<qint64>(r.id, 0)));
    if (outcome == JournalSession::Outcome::Failed) return;
    Edt_sNo->setText(r.number);
    Edt_sName->setText(r.title);
    setStatusImage(r.status);
    SBtn_Save->setEnabled(false);
    LoadJournalList(0);
}

void TFmUtlSalejournal::SaveConfClick() {
    JournalRecord r = editorRecord();
    if (m_session->comment(r, CHB_AutoMsgRmd->isChecked(), this) != JournalSession::Outcome::Saved) return;
    DTP_dConf->setDate(r.commentDate);
    setStatusImage(r.status);
    Edt_sConfLm->setEnabled(false);
    Sbtn_sConfLm->setEnabled(false);
    Sbtn_SaveConf->setEnabled(false);
    SBtn_Save->setEnabled(false);
    LoadJournalList(0);
}

}  // namespace reminders
