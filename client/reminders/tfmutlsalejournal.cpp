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
#include <QMenu>
#include <QMouseEvent>
#include <QPalette>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTableWidget>
#include <QTextCharFormat>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <cmath>

#include "attachments/attachmentlist.h"
#include "busycursor.h"
#include "calendargrid.h"
#include "daterangerow.h"
#include "dialogs.h"
#include "dm/commandstate.h"
#include "dm/dmhelpers.h"
#include "dm/tdm.h"
#include "dm/tdmnormal.h"
#include "draw/tmypanel.h"
#include "formwidgets.h"
#include "gbk.h"
#include "journalmessages.h"
#include "lookup/categorycombo.h"
#include "lookup/lookuplists.h"
#include "media/sharedimages.h"
#include "query/queryfailure.h"
#include "query/tclientquery.h"
#include "readabletext.h"
#include "wholecolumns.h"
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

// Named in a message by the caption before it; the journal's buttons take no focus, so its typing
// ends at their press.
QDateEdit* journalDate(QWidget* parent, const char* name) {
    return ui::dayEditor(name, {}, parent);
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
    PMN_delete = new QMenu(SBtn_ListDel);
    PMN_delete->setObjectName(QStringLiteral("PMN_delete"));
    connect(PMN_delete->addAction(QStringLiteral("确定删除")), &QAction::triggered, this,
            &TFmUtlSalejournal::DeleteJournalClick);
    SBtn_ListDel->setMenu(PMN_delete);
    tools->addWidget(Sbtn_Refresh);
    tools->addWidget(SBtn_ListDel);
    tools->addStretch(1);
    tools->addWidget(Sbtn_Close);
    left->addLayout(tools);

    Pnl_LeftTop2 = journalWidget<TMyPanel>(Pnl_left_List, "Pnl_LeftTop2");
    Pnl_LeftTop2->setFixedHeight(18);
    auto* filterRow = new QHBoxLayout(Pnl_LeftTop2);
    filterRow->setContentsMargins(0, 0, 0, 0);
    Chb_ExtraGL = journalWidget<QCheckBox>(Pnl_LeftTop2, "Chb_ExtraGL");
    Chb_ExtraGL->setText(QStringLiteral("按业务员过滤"));
    Lbl_LeftTop_GL_Emsale = journalWidget<QLabel>(Pnl_LeftTop2, "Lbl_LeftTop_GL_Emsale");
    Img_ExtraGL = journalWidget<QLabel>(Pnl_LeftTop2, "Img_ExtraGL");
    Img_ExtraGL->setFixedSize(56, 56);
    Img_ExtraGL->setScaledContents(true);
    filterRow->addWidget(Chb_ExtraGL, 0, Qt::AlignTop);
    filterRow->addWidget(Lbl_LeftTop_GL_Emsale, 1, Qt::AlignTop);
    filterRow->addWidget(Img_ExtraGL, 0, Qt::AlignTop);
    left->addWidget(Pnl_LeftTop2);

    Pctrl_Left = journalWidget<QStackedWidget>(Pnl_left_List, "Pctrl_Left");
    auto* calendarPage = new QWidget;
    auto* calendarBox = new QVBoxLayout(calendarPage);
    calendarBox->setContentsMargins(0, 0, 0, 0);
    Calendar_Main = journalWidget<QCalendarWidget>(calendarPage, "Calendar_Main");
    Calendar_Main->setNavigationBarVisible(false);
    Calendar_Main->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    // The weekend in a red that reads on the header's grey, not the calendar's own pure red.
    for (const Qt::DayOfWeek day : {Qt::Saturday, Qt::Sunday}) {
        QTextCharFormat weekend = Calendar_Main->weekdayTextFormat(day);
        weekend.setForeground(ui::readableRed());
        Calendar_Main->setWeekdayTextFormat(day, weekend);
    }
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

    // The period buttons sit on a blue strip, darkened until white reads on it: the pressed one's
    // caption is black on a white box of its own, the others' white.
    auto* periodStrip = new QWidget(Pnl_left_List);
    periodStrip->setObjectName(QStringLiteral("Pnl_CalView"));
    periodStrip->setAutoFillBackground(true);
    {
        QPalette p = periodStrip->palette();
        p.setColor(QPalette::Window, ui::readableOn(QColor(0x5B, 0x86, 0xC5), Qt::white));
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
    // The period's caption, black or red, on a white box of its own, not on the strip's blue.
    FormWidgets::fillBackground(Lbl_CalView_Info, Qt::white);
    SBtn_CalView_Next = journalButton(periodStrip, "SBtn_CalView_Next", QStringLiteral("下一"));
    for (QWidget* w : std::initializer_list<QWidget*>{Sbtn_WeekDay, Sbtn_WeekCal, Sbtn_WeekMonth,
                                                      SBtn_CalView_Prev, Lbl_CalView_Info, SBtn_CalView_Next})
        periods->addWidget(w);
    for (QPushButton* b : {SBtn_CalView_Prev, SBtn_CalView_Next}) setTextColour(*b, Qt::white);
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
    Sbtn_ShowFujian = journalButton(TabS_Journal, "Sbtn_ShowFujian", QStringLiteral("附件"));
    for (QWidget* w : std::initializer_list<QWidget*>{SBtn_New, SBtn_Save, SBtn_ShowSname, Sbtn_ShowFujian,
                                                      CHB_AutoMsgRmd})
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
    Cbb_sSortName_business = journalWidget<CategoryCombo>(Pnl_Top_YWRZ, "Cbb_sSortName_business");
    Cbb_sSortName_business->hide();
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
    Pnl_Extra = journalWidget<QWidget>(TabS_Journal, "Pnl_Extra");
    auto* extra = new QVBoxLayout(Pnl_Extra);
    extra->setContentsMargins(0, 0, 0, 0);
    Attachments = new AttachmentList(m_dm.dmNormal(), m_dm.CurrentUserId, Pnl_Extra);
    Attachments->setObjectName(QStringLiteral("Pnl_Attachments"));
    Attachments->setServerBuild(m_dm.ServerBuild);
    Attachments->allowCommand = [this](int command) { return mayAttach(command); };
    Attachments->lvAtt->viewport()->installEventFilter(this);
    extra->addWidget(Attachments);
    Pnl_Extra->setFixedHeight(150);
    Pnl_Extra->hide();
    page->addWidget(Pnl_Extra);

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

    // ---- The contact review ----
    auto* reviewPage = new QVBoxLayout(TabS_List);
    auto* reviewBar = new QHBoxLayout;
    SBtn_BusAdd = journalButton(TabS_List, "SBtn_BusAdd", QStringLiteral("添加"));
    SBtn_BusEdit = journalButton(TabS_List, "SBtn_BusEdit", QStringLiteral("修改"));
    SBtn_BusDel = journalButton(TabS_List, "SBtn_BusDel", QStringLiteral("删除"));
    PMN_delete_busin = new QMenu(SBtn_BusDel);
    PMN_delete_busin->setObjectName(QStringLiteral("PMN_delete_busin"));
    connect(PMN_delete_busin->addAction(QStringLiteral("确定删除")), &QAction::triggered, this,
            &TFmUtlSalejournal::DeleteContactClick);
    SBtn_BusDel->setMenu(PMN_delete_busin);
    SBtn_ExportToMyNote = journalButton(TabS_List, "SBtn_ExportToMyNote", QStringLiteral("导入日志"));
    SBtn_BusRefresh = journalButton(TabS_List, "SBtn_BusRefresh", QStringLiteral("刷新"));
    for (QWidget* w : std::initializer_list<QWidget*>{SBtn_BusAdd, SBtn_BusEdit, SBtn_BusDel,
                                                      SBtn_ExportToMyNote, SBtn_BusRefresh})
        reviewBar->addWidget(w);
    reviewBar->addStretch(1);
    reviewPage->addLayout(reviewBar);
    SG_BusIness = journalWidget<QTableWidget>(TabS_List, "SG_BusIness");
    SG_BusIness->horizontalHeader()->hide();
    SG_BusIness->verticalHeader()->hide();
    SG_BusIness->verticalHeader()->setDefaultSectionSize(18);
    // The memo column takes what the grid's width leaves, whenever the grid is laid out (its page
    // is hidden when the window first sizes it).
    SG_BusIness->horizontalHeader()->setStretchLastSection(true);
    SG_BusIness->setEditTriggers(QAbstractItemView::NoEditTriggers);
    SG_BusIness->setSelectionBehavior(QAbstractItemView::SelectRows);
    SG_BusIness->setSelectionMode(QAbstractItemView::SingleSelection);
    reviewPage->addWidget(SG_BusIness, 1);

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
    connect(Chb_ExtraGL, &QCheckBox::toggled, this, &TFmUtlSalejournal::ExtraGLClick);
    connect(Sbtn_ShowFujian, &QPushButton::clicked, this, &TFmUtlSalejournal::ShowAttachmentsClick);
    connect(SBtn_BusAdd, &QPushButton::clicked, this, &TFmUtlSalejournal::AddContactClick);
    connect(SBtn_BusEdit, &QPushButton::clicked, this, &TFmUtlSalejournal::EditContactClick);
    connect(SBtn_ExportToMyNote, &QPushButton::clicked, this, &TFmUtlSalejournal::ImportReviewClick);
    connect(SBtn_BusRefresh, &QPushButton::clicked, this, [this] { LoadContactReview(); });
    connect(SG_BusIness, &QTableWidget::cellDoubleClicked, this,
            [this](int row, int) { ContactDoubleClick(row); });
}

bool TFmUtlSalejournal::eventFilter(QObject* watched, QEvent* event) {
    if (watched == Cbb_sMemo->viewport() && event->type() == QEvent::MouseButtonPress) MemoMouseDown();
    // Nothing under the pointer: the list's own double click does not fire, the journal adds one.
    if (watched == Attachments->lvAtt->viewport() && event->type() == QEvent::MouseButtonDblClick &&
        !Attachments->lvAtt->itemAt(static_cast<QMouseEvent*>(event)->position().toPoint())) {
        AttachmentsDoubleClick();
        return true;
    }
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
        ContactFilter = contactFilter(m_dm.CurrentUserName);
    } else {
        // 4. The full module starts with the client-wide salesperson, when one is chosen.
        SBtn_ListDel->show();
        JournalFilter.clear();
        ContactFilter.clear();
        Lbl_LeftTop_GL_Emsale->setText(QStringLiteral("所有人员的"));
        const QString salesperson = m_dm.ListFilterUserName.trimmed();
        if (!salesperson.isEmpty()) {
            m_settingSalesperson = true;
            Chb_ExtraGL->setChecked(true);
            m_settingSalesperson = false;
            setSalesperson(salesperson);
        }
        Pnl_LeftTop2->setFixedHeight(Chb_ExtraGL->isChecked() ? 76 : 18);
    }
    // The granted contact-record categories for the review of the full module.
    m_dm.dmNormal().FillBaseInfoCombo(*Cbb_sSortName_business, ContactTable, ContactCategoryType, -6, false,
                                      ignored);
    if (Cbb_sSortName_business->count() > 0) Cbb_sSortName_business->setCurrentIndex(0);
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
    // 9. The contact review, under the rights of the contact-records entry the user holds.
    if (Pctrl_Main->isTabVisible(Pctrl_Main->indexOf(TabS_List))) {
        if (const QScreen* screen = this->screen(); screen && screen->size().height() < 650)
            Pctrl_Main->setTabPosition(QTabWidget::North);
        ContactRights = m_dm.GetModuleRights(reviewOwnerCode());
        LoadContactReview();
    }
}

// ---- Periods ----

void TFmUtlSalejournal::setPeriod(QDate begin, QDate end) {
    DTP_begin->setDate(begin);
    DTP_End->setDate(end);
}

void TFmUtlSalejournal::showPeriodButtons(QPushButton* pressed) {
    // The same box for all three, so the strip keeps its place as the pressed one changes.
    for (QPushButton* b : {Sbtn_WeekDay, Sbtn_WeekCal, Sbtn_WeekMonth})
        b->setStyleSheet(b == pressed ? QStringLiteral("QPushButton { color: black; background: white; "
                                                       "border: none; padding: 3px 6px; }")
                                      : QStringLiteral("QPushButton { color: white; background: transparent; "
                                                       "border: none; padding: 3px 6px; }"));
}

bool TFmUtlSalejournal::periodCaptionRed() const {
    return DTP_begin->date() > today();
}

void TFmUtlSalejournal::paintPeriodCaption() {
    setTextColour(*Lbl_CalView_Info, periodCaptionRed() ? ui::readableRed() : QColor(Qt::black));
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
    if (Pctrl_Main->currentWidget() == TabS_List)
        LoadContactReview();
    else
        LoadJournalList(0);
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
        ui::Dialogs::show(this, reminders::msg::JournalSearchEmpty);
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
    followJournal();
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
    followJournal();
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
    followJournal();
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

// ---- The salesperson filter ----

void TFmUtlSalejournal::setSalesperson(const QString& name) {
    if (name.isEmpty()) {
        Chb_ExtraGL->setText(QStringLiteral("按业务员过滤"));
        JournalFilter.clear();
        ContactFilter.clear();
        Lbl_LeftTop_GL_Emsale->setText(QStringLiteral("所有人员的"));
        Img_ExtraGL->clear();
        return;
    }
    JournalFilter = personFilter(name);
    ContactFilter = contactFilter(name);
    Lbl_LeftTop_GL_Emsale->setText(u'[' + name + u"]的\n" + ModuleCaption);
    Img_ExtraGL->clear();
    m_dm.LoadUserPhoto(*Img_ExtraGL, name, 0);
}

void TFmUtlSalejournal::ExtraGLClick() {
    if (m_settingSalesperson || ModuleCode == OwnView) return;
    QString chosen;
    if (Chb_ExtraGL->isChecked()) {
        m_dm.dmNormal().SelectLoginUsers(QString(), 1, -100, QString(), chosen, this);
        chosen = chosen.trimmed();
        if (chosen.isEmpty()) {
            m_settingSalesperson = true;
            Chb_ExtraGL->setChecked(false);
            m_settingSalesperson = false;
        }
    }
    setSalesperson(chosen);
    m_dm.ListFilterUserName = chosen;
    Pnl_LeftTop2->setFixedHeight(Chb_ExtraGL->isChecked() ? 76 : 18);
    LoadJournalList(0);
    LoadContactReview();
}

// ---- Deleting ----

void TFmUtlSalejournal::DeleteJournalClick() {
    if (ModuleCode != BaseCode || !m_dm.HasRight(ModuleRights, RightToDelete, 0, this)) return;
    QTreeWidgetItem* item = LV_Main->currentItem();
    if (!item || !item->isSelected()) {
        ui::Dialogs::show(this, reminders::msg::JournalPickToDelete);
        return;
    }
    const qint64 id = item->data(ColTitle, IdRole).toLongLong();
    m_id = id;
    Lbl_ID->setText(QString::number(id));
    m_dm.ShowDeleteTool();
    // The journal's attachment rows and files stay: they are reached through the attachment module.
    TClientQuery q(m_dm.dmNormal().pool());
    q.SQL = QStringLiteral("DELETE FROM tlSalejournal WHERE iID=:aiID");
    q.param(u"aiID") = id;
    if (!q.tryExecSQL(reminders::msg::JournalDeleteFailed, this)) return;
    SBtn_New->click();
    delete item;
}

// ---- Attachments ----

bool TFmUtlSalejournal::mayAttach(int command) {
    switch (command) {
        case 1:
            if (m_id <= 0) {
                ui::Dialogs::show(this, reminders::msg::JournalSaveFirst);
                return false;
            }
            return m_dm.HasRight(ModuleRights, 12, 0, this);
        case 4:
        case -4:
        case 5:
            return m_dm.HasRight(ModuleRights, RightToDelete, 0, this);
        default:
            return true;
    }
}

void TFmUtlSalejournal::ShowAttachmentsClick() {
    if (Pnl_Extra->isVisible()) {
        Pnl_Extra->hide();
        return;
    }
    if (m_id <= 0) {
        ui::Dialogs::show(this, reminders::msg::JournalSaveFirst);
        return;
    }
    if (!m_dm.HasRight(ModuleRights, 12, 0, this)) return;
    followJournal();
    Attachments->LoadAttachmentList();
    Attachments->AttachmentAction(1);
    if (Attachments->lvAtt->topLevelItemCount() > 0) Pnl_Extra->show();
}

void TFmUtlSalejournal::followJournal() {
    Attachments->setRecord(BaseCode, qMax<qint64>(m_id, 0));
    if (Pnl_Extra->isVisible()) Attachments->LoadAttachmentList();
}

void TFmUtlSalejournal::AttachmentsDoubleClick() {
    QTreeWidgetItem* item = Attachments->lvAtt->currentItem();
    if (item && item->isSelected()) {
        Attachments->AttachmentAction(2);
        return;
    }
    if (m_id <= 0) {
        ui::Dialogs::show(this, reminders::msg::JournalAttachSaveFirst);
        return;
    }
    Attachments->AttachmentAction(1);
}

// ---- The contact review ----

int TFmUtlSalejournal::reviewOwnerCode() const {
    const int tag = m_dm.Commands.TBtn_Bussiness.tag;
    return tag > 0 ? tag : ContactTable;
}

qint64 TFmUtlSalejournal::reviewObject(int row, int column) const {
    if (row < 0 || row >= m_review.size() || column >= m_review[row].size()) return 0;
    const ReviewCell& cell = m_review[row][column];
    return cell.hasObject ? cell.object : 0;
}

bool TFmUtlSalejournal::LoadContactReview() {
    if (!Pctrl_Main->isTabVisible(Pctrl_Main->indexOf(TabS_List))) return false;
    bool ok = true;
    try {
        ui::BusyCursor busy;
        TClientQuery q(m_dm.dmNormal().pool());
        QList<ContactRecord> records;
        try {
            const QString category = contactCategoryCondition(
                Cbb_sSortName_business->count() > 0 ? Cbb_sSortName_business->currentCode() : QString());
            records = loadContacts(q, ModuleCode, m_dm.CurrentUserName, ContactFilter, category,
                                   DTP_begin->date(), DTP_End->date());
        } catch (const WireError& e) {
            m_review = headerOnly();
            showReview();
            QueryFailure::show(e, &reminders::msg::ReviewLoadFailed, this);
            return false;
        }
        TClientQuery mobiles(m_dm.dmNormal().pool());
        m_review =
            reviewRows(records, ModuleCode != OwnView, [&mobiles](qint64 customer, const QString& person) {
                return contactMobile(mobiles, customer, person);
            });
    } catch (const WireError& e) {
        // The mobile look-up: the query layer's own message, the header alone.
        m_review = headerOnly();
        ok = false;
        showReview();
        QueryFailure::show(e, nullptr, this);
        return false;
    }
    showReview();
    return ok;
}

void TFmUtlSalejournal::showReview() {
    const QColor headerBack(0xC8, 0xE3, 0xFF);
    const QColor customerBack = palette().color(QPalette::Button);
    const int current = SG_BusIness->currentRow();
    SG_BusIness->setUpdatesEnabled(false);
    SG_BusIness->clearContents();
    SG_BusIness->setColumnCount(ReviewColumns);
    SG_BusIness->setRowCount(int(m_review.size()));
    const int widths[] = {25, 80, 200, 160};
    for (int c = 0; c < 4; ++c) SG_BusIness->setColumnWidth(c, widths[c]);
    QFont bold = SG_BusIness->font();
    bold.setBold(true);
    for (int r = 0; r < m_review.size(); ++r) {
        const bool customer = r > 0 && isCustomerRow(m_review[r]);
        for (int c = 0; c < ReviewColumns; ++c) {
            auto* item = new QTableWidgetItem(m_review[r][c].text);
            item->setTextAlignment(Qt::AlignLeft | Qt::AlignTop);
            if (r == 0) {
                item->setFont(bold);
                item->setForeground(Qt::black);
                item->setBackground(headerBack);
            } else {
                item->setBackground(customer ? customerBack : QColor(Qt::white));
            }
            SG_BusIness->setItem(r, c, item);
        }
    }
    if (current > 0 && current < SG_BusIness->rowCount()) SG_BusIness->setCurrentCell(current, 1);
    // The numbers column takes the room "No." and "12、" need: 25 pixels showed "…" for each.
    ui::widenToContents(*SG_BusIness, [](int column) { return column == 0; });
    SG_BusIness->setUpdatesEnabled(true);
}

void TFmUtlSalejournal::ContactReviewToText() {
    for (const QString& line : reviewText(m_review)) Cbb_sMemo->appendPlainText(line);
}

void TFmUtlSalejournal::ImportReviewClick() {
    if (!ui::Dialogs::ask(this, reminders::msg::ReviewImportAsk)) return;
    ContactReviewToText();
    Pctrl_Main->setCurrentWidget(TabS_Journal);
}

void TFmUtlSalejournal::AddContactClick() {
    const int row = SG_BusIness->currentRow();
    const qint64 customer = row > 0 ? reviewObject(row, 1) : 0;
    m_dm.OpenRecordEditor(int(customer), int(m_dm.CurrentUserId), m_dm.CurrentUserName, ContactTable,
                          reviewOwnerCode(), 0, QString(), ContactRights, CustomerTable, 0, 1, 0, this);
    LoadContactReview();
}

void TFmUtlSalejournal::EditContactClick() {
    const int row = SG_BusIness->currentRow();
    // A row without a record (the empty row, a placeholder) has nothing to change either.
    if (row <= 0 || row >= m_review.size() || isCustomerRow(m_review[row]) || reviewObject(row, 0) <= 0) {
        ui::Dialogs::show(this, reminders::msg::ReviewPickToEdit);
        return;
    }
    m_dm.OpenRecordEditor(0, int(m_dm.CurrentUserId), m_dm.CurrentUserName, ContactTable, reviewOwnerCode(),
                          reviewObject(row, 0), QString(), ContactRights, CustomerTable, 0, 1, 0, this);
    LoadContactReview();
}

void TFmUtlSalejournal::ContactDoubleClick(int row) {
    if (row <= 0 || row >= m_review.size()) return;
    // A header or placeholder row keeps no record: a new one for the row's customer.
    m_dm.OpenRecordEditor(int(reviewObject(row, 1)), int(m_dm.CurrentUserId), m_dm.CurrentUserName,
                          ContactTable, reviewOwnerCode(), reviewObject(row, 0), QString(), ContactRights,
                          CustomerTable, 0, 1, 0, this);
    LoadContactReview();
}

void TFmUtlSalejournal::DeleteContactClick() {
    const int row = SG_BusIness->currentRow();
    if (row <= 0 || row >= m_review.size() || isCustomerRow(m_review[row]) || reviewObject(row, 0) <= 0) {
        ui::Dialogs::show(this, reminders::msg::ReviewPickToDelete);
        return;
    }
    if (ContactRights.mid(RightToDelete - 1, 1) != QLatin1String("1")) {
        ui::Dialogs::show(this, reminders::msg::ReviewNoDeleteRight);
        return;
    }
    TClientQuery q(m_dm.dmNormal().pool());
    q.SQL = QStringLiteral("DELETE FROM tlsalebusin WHERE iID=:aiID");
    q.param(u"aiID") = reviewObject(row, 0);
    if (!q.tryExecSQL(reminders::msg::ReviewDeleteFailed, this)) return;
    m_dm.ShowDeleteTool();
    LoadContactReview();
}

}  // namespace reminders
