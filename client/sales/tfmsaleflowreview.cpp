// The sales flow panel's work review page: its controls, the period views and arrows, the
// person's figures as a tree (own view) and the team grid (team view), "查看" on a node, the
// summary under the mouse and read aloud, and "发消息" to a person of the grid.
#include <QAction>
#include <QApplication>
#include <QDateEdit>
#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QSpinBox>
#include <QStyledItemDelegate>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolButton>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <QVBoxLayout>
#include <functional>

#include "daterangerow.h"
#include "dm/tdm.h"
#include "dm/tdmnormal.h"
#include "draw/flatpainting.h"
#include "media/sharedimages.h"
#include "query/numbers.h"
#include "query/queryfailure.h"
#include "salesflow.h"
#include "salesflowmessages.h"
#include "tfmsaleflow.h"
#include "wireerror.h"
#include "workreview.h"

namespace {

// The root of the review tree and the totals row of the grid carry these as their data.
constexpr int ReviewRootData = -104;
constexpr int ReviewTotalsData = -1;
// The totals row's background, a stored ($BBGGRR) colour: light orange.
constexpr quint32 ReviewTotalsBack = 0x0093D3FF;
constexpr int ReviewColumns = 6;

const char* const ReviewHeaders[ReviewColumns] = {"姓名",         "新增客户(个)", "联系客户(个)",
                                                  "联系记录(项)", "销售单(元)",   "回款额(元)"};

// Runs a callback for the events of the widgets it watches.
class ReviewEvents : public QObject {
public:
    ReviewEvents(QObject* parent, std::function<void(QObject*, QEvent*)> seen)
        : QObject(parent), m_seen(std::move(seen)) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        m_seen(watched, event);
        return false;
    }

private:
    std::function<void(QObject*, QEvent*)> m_seen;
};

// The grid's cells: the header row bold, data rows plain on white, the selected row bold black,
// the totals row bold on light orange; every text centred on one line.
class ReviewGridDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        const bool header = index.row() == 0;
        const QVariant data = index.siblingAtColumn(0).data(Qt::UserRole);
        const bool totals = data.isValid() && data.toInt() == ReviewTotalsData;
        const bool selected = option.state.testFlag(QStyle::State_Selected);
        QColor back = Qt::white;
        if (header)
            back = option.palette.color(QPalette::Button);
        else if (totals)
            back = FlatPainting::storedColour(ReviewTotalsBack);
        painter->save();
        painter->fillRect(option.rect, back);
        painter->setPen(QColor(0xD8, 0xD8, 0xD8));
        painter->drawLine(option.rect.bottomLeft(), option.rect.bottomRight());
        painter->drawLine(option.rect.topRight(), option.rect.bottomRight());
        QFont f = option.font;
        f.setBold(header || totals || selected);
        painter->setFont(f);
        painter->setPen(Qt::black);
        const QString text =
            option.fontMetrics.elidedText(index.data().toString(), Qt::ElideRight, option.rect.width() - 4);
        painter->drawText(option.rect, Qt::AlignCenter | Qt::TextSingleLine, text);
        painter->restore();
    }
};

// The speaker beside the summary: a cone with two sound arcs.
QPixmap reviewSpeakerPicture() {
    QPixmap p(24, 24);
    p.fill(Qt::transparent);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    g.setPen(Qt::NoPen);
    g.setBrush(QColor(0x2F, 0x6F, 0xB5));
    g.drawPolygon(QPolygonF{QPointF(3, 9), QPointF(8, 9), QPointF(13, 4), QPointF(13, 20), QPointF(8, 15),
                            QPointF(3, 15)});
    g.setPen(QPen(QColor(0x2F, 0x6F, 0xB5), 1.6));
    g.setBrush(Qt::NoBrush);
    g.drawArc(QRectF(11, 7, 6, 10), -60 * 16, 120 * 16);
    g.drawArc(QRectF(11, 3, 10, 18), -60 * 16, 120 * 16);
    return p;
}

QString reviewCell(const QTableWidget& grid, int row, int column) {
    const QTableWidgetItem* item = grid.item(row, column);
    return item ? item->text() : QString();
}

void reviewSetCell(QTableWidget& grid, int row, int column, const QString& text) {
    QTableWidgetItem* item = grid.item(row, column);
    if (!item) {
        item = new QTableWidgetItem;
        // The header row is no person: it cannot be chosen.
        item->setFlags(row == 0 ? Qt::ItemIsEnabled : Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        grid.setItem(row, column, item);
    }
    item->setText(text);
}

QLabel* reviewLabel(QWidget* parent, const char* name, const QString& text = QString()) {
    auto* l = new QLabel(text, parent);
    l->setObjectName(QLatin1String(name));
    return l;
}

QToolButton* reviewButton(QWidget* parent, const char* name, const QString& text, bool checkable) {
    auto* b = new QToolButton(parent);
    b->setObjectName(QLatin1String(name));
    b->setText(text);
    b->setCheckable(checkable);
    b->setAutoRaise(!checkable);
    b->setCursor(Qt::PointingHandCursor);
    return b;
}

// A period button's look: its caption black while it is down, white while it is up.
void paintPeriodButton(QToolButton* b, bool black) {
    b->setStyleSheet(
        QStringLiteral("QToolButton { color: %1; background: #4A8BD0; border: 1px solid #2F6FB5; "
                       "border-radius: 3px; padding: 2px 10px; }"
                       " QToolButton:checked { background: #DCEBFA; }")
            .arg(black ? QStringLiteral("black") : QStringLiteral("white")));
}

// What the summary label says while the period shown had sales.
QString reviewCongratulation(int viewMode) {
    return viewMode == salesflow::OwnView ? QStringLiteral("恭喜您！今日有销售开单")
                                          : QStringLiteral("恭喜！团队有销售开单");
}

void reviewLabelColour(QLabel* label, const QColor& colour) {
    QPalette p = label->palette();
    p.setColor(QPalette::WindowText, colour);
    label->setPalette(p);
}

}  // namespace

void TFmsaleflow::buildWorkReviewPage() {
    auto* page = new QWidget(PCtrl_CangKuView);
    page->setObjectName(QStringLiteral("TabS_workview"));
    TabS_workview = page;
    PCtrl_CangKuView->addTab(page, QStringLiteral("业务督导"));
    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(10, 8, 10, 8);

    // The period row: the four views, the arrows round the label, the custom period's panel.
    auto* periods = new QHBoxLayout;
    Sbtn_WeekDay = reviewButton(page, "Sbtn_WeekDay", QStringLiteral("日"), true);
    Sbtn_WeekCal = reviewButton(page, "Sbtn_WeekCal", QStringLiteral("周"), true);
    Sbtn_WeekMonth = reviewButton(page, "Sbtn_WeekMonth", QStringLiteral("月"), true);
    SBtn_ChartByDate = reviewButton(page, "SBtn_ChartByDate", QStringLiteral("自定义"), true);
    SBtn_ChartByDate->setToolTip(QStringLiteral("按日期过滤统计"));
    for (QToolButton* b : {Sbtn_WeekDay, Sbtn_WeekCal, Sbtn_WeekMonth, SBtn_ChartByDate}) {
        paintPeriodButton(b, false);
        periods->addWidget(b);
    }
    periods->addSpacing(16);
    SBtn_CalView_Prev = reviewButton(page, "SBtn_CalView_Prev", QStringLiteral("◀"), false);
    SBtn_CalView_Prev->setToolTip(QStringLiteral("上一"));
    Lbl_CalView_Info = reviewLabel(page, "Lbl_CalView_Info", QStringLiteral("日期"));
    Lbl_CalView_Info->setAlignment(Qt::AlignCenter);
    Lbl_CalView_Info->setMinimumWidth(70);
    QFont big = Lbl_CalView_Info->font();
    big.setPointSize(big.pointSize() + 3);
    big.setBold(true);
    Lbl_CalView_Info->setFont(big);
    Lbl_CalView_Info->setProperty("Tag", 0);
    SBtn_CalView_Next = reviewButton(page, "SBtn_CalView_Next", QStringLiteral("▶"), false);
    SBtn_CalView_Next->setToolTip(QStringLiteral("下一"));
    periods->addWidget(SBtn_CalView_Prev);
    periods->addWidget(Lbl_CalView_Info);
    periods->addWidget(SBtn_CalView_Next);

    PNl_date = new QFrame(page);
    PNl_date->setObjectName(QStringLiteral("PNl_date"));
    auto* dates = new QHBoxLayout(PNl_date);
    dates->setContentsMargins(0, 0, 0, 0);
    const QDate today = m_dm.helpers().today();
    const ui::DateRangeRow range = ui::addDateRange(
        *dates, PNl_date,
        {.begin = "DTP_beginCal", .end = "DTP_EndCal", .from = today, .to = today, .fromCaption = false});
    DTP_beginCal = range.begin;
    DTP_EndCal = range.end;
    SBtn_Refresh2 = new QPushButton(SharedImages::icon(5), QStringLiteral("刷新"), PNl_date);
    SBtn_Refresh2->setObjectName(QStringLiteral("SBtn_Refresh2"));
    dates->addWidget(SBtn_Refresh2);
    PNl_date->hide();
    periods->addSpacing(16);
    periods->addWidget(PNl_date);
    periods->addStretch(1);
    column->addLayout(periods);

    SEdt_Year = new QSpinBox(page);
    SEdt_Year->setObjectName(QStringLiteral("SEdt_Year"));
    SEdt_Year->setRange(1900, 5000);
    SEdt_Year->setValue(today.year());
    SEdt_Month = new QSpinBox(page);
    SEdt_Month->setObjectName(QStringLiteral("SEdt_Month"));
    SEdt_Month->setRange(1, 12);
    SEdt_Month->setValue(today.month());
    SEdt_Year->hide();
    SEdt_Month->hide();

    TV_MyWork = new QTreeWidget(page);
    TV_MyWork->setObjectName(QStringLiteral("TV_MyWork"));
    TV_MyWork->setHeaderHidden(true);
    TV_MyWork->setRootIsDecorated(false);
    TV_MyWork->setItemsExpandable(false);
    TV_MyWork->setExpandsOnDoubleClick(false);
    TV_MyWork->setEditTriggers(QAbstractItemView::NoEditTriggers);
    TV_MyWork->setMouseTracking(true);
    TV_MyWork->setStyleSheet(
        QStringLiteral("QTreeView::item:hover { color: #1E5A9E; text-decoration: underline; }"));
    TV_MyWork->setIconSize(QSize(16, 16));
    TV_MyWork->setContextMenuPolicy(Qt::ActionsContextMenu);
    PMN_TV_Mywork_Edit = new QAction(QStringLiteral("查看(也可双击鼠标)"), TV_MyWork);
    PMN_TV_Mywork_Edit->setObjectName(QStringLiteral("PMN_TV_Mywork_Edit"));
    TV_MyWork->addAction(PMN_TV_Mywork_Edit);
    column->addWidget(TV_MyWork, 1);

    SG_EmServiceList = new QTableWidget(page);
    SG_EmServiceList->setObjectName(QStringLiteral("SG_EmServiceList"));
    SG_EmServiceList->horizontalHeader()->hide();
    SG_EmServiceList->verticalHeader()->hide();
    SG_EmServiceList->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    SG_EmServiceList->horizontalHeader()->setDefaultSectionSize(108);
    SG_EmServiceList->verticalHeader()->setDefaultSectionSize(22);
    SG_EmServiceList->verticalHeader()->setMinimumSectionSize(18);
    SG_EmServiceList->setSelectionBehavior(QAbstractItemView::SelectRows);
    SG_EmServiceList->setSelectionMode(QAbstractItemView::SingleSelection);
    SG_EmServiceList->setEditTriggers(QAbstractItemView::NoEditTriggers);
    SG_EmServiceList->setShowGrid(false);
    SG_EmServiceList->setItemDelegate(new ReviewGridDelegate(SG_EmServiceList));
    SG_EmServiceList->setProperty("Tag", 0);
    SG_EmServiceList->hide();
    column->addWidget(SG_EmServiceList, 1);

    // The foot: "发消息" and the summary with its speaker.
    auto* foot = new QHBoxLayout;
    Sbtn_SendNote = new QPushButton(SharedImages::icon(7), QStringLiteral("发消息"), page);
    Sbtn_SendNote->setObjectName(QStringLiteral("Sbtn_SendNote"));
    Sbtn_SendNote->hide();
    Img_speaker_rviewwork = reviewLabel(page, "Img_speaker_rviewwork");
    Img_speaker_rviewwork->setPixmap(reviewSpeakerPicture());
    Img_speaker_rviewwork->setToolTip(QStringLiteral("点击，语音汇报工作，请打开电脑音箱"));
    Img_speaker_rviewwork->hide();
    Lbl_Speaker_reviewwork = reviewLabel(page, "Lbl_Speaker_reviewwork", QStringLiteral("工作汇报"));
    Lbl_Speaker_reviewwork->setToolTip(QStringLiteral("双击，可听语音汇报"));
    Lbl_Speaker_reviewwork->setCursor(Qt::PointingHandCursor);
    Lbl_Speaker_reviewwork->setStyleSheet(QStringLiteral("color: #1E5A9E; text-decoration: underline;"));
    Lbl_Speaker_reviewwork->setProperty("Tag", 0);
    Lbl_SpeakeConr_reviewwork = reviewLabel(page, "Lbl_SpeakeConr_reviewwork", QStringLiteral("汇报"));
    Lbl_SpeakeConr_reviewwork->setStyleSheet(QStringLiteral("color: #C03000;"));
    Lbl_SpeakeConr_reviewwork->setWordWrap(true);
    Lbl_SpeakeConr_reviewwork->hide();
    foot->addWidget(Sbtn_SendNote);
    foot->addSpacing(12);
    foot->addWidget(Lbl_Speaker_reviewwork);
    foot->addWidget(Img_speaker_rviewwork);
    foot->addWidget(Lbl_SpeakeConr_reviewwork, 1);
    // Without the summary the row keeps its buttons at their own width.
    foot->addStretch(0);
    column->addLayout(foot);

    connect(Sbtn_WeekDay, &QToolButton::clicked, this, &TFmsaleflow::Sbtn_WeekDayClick);
    connect(Sbtn_WeekCal, &QToolButton::clicked, this, &TFmsaleflow::Sbtn_WeekCalClick);
    connect(Sbtn_WeekMonth, &QToolButton::clicked, this, &TFmsaleflow::Sbtn_WeekMonthClick);
    connect(SBtn_ChartByDate, &QToolButton::clicked, this, &TFmsaleflow::SBtn_ChartByDateClick);
    connect(SBtn_CalView_Prev, &QToolButton::clicked, this, &TFmsaleflow::SBtn_CalView_PrevClick);
    connect(SBtn_CalView_Next, &QToolButton::clicked, this, &TFmsaleflow::SBtn_CalView_NextClick);
    connect(SBtn_Refresh2, &QPushButton::clicked, this, &TFmsaleflow::Sbtn_RefreshClick);
    connect(TV_MyWork, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* node) {
        node->setExpanded(!node->isExpanded());
        PMN_TV_Mywork_EditClick(node);
    });
    connect(PMN_TV_Mywork_Edit, &QAction::triggered, this,
            [this] { PMN_TV_Mywork_EditClick(TV_MyWork->currentItem()); });
    connect(Sbtn_SendNote, &QPushButton::clicked, this, &TFmsaleflow::Sbtn_SendNoteClick);
    Lbl_Speaker_reviewwork->installEventFilter(new ReviewEvents(this, [this](QObject*, QEvent* e) {
        switch (e->type()) {
            case QEvent::Enter:
                reviewSpeakerHover(true);
                break;
            case QEvent::Leave:
                reviewSpeakerHover(false);
                break;
            case QEvent::MouseButtonDblClick:
                m_dm.Speak(Lbl_SpeakeConr_reviewwork->text());
                break;
            default:
                break;
        }
    }));
}

void TFmsaleflow::setUpWorkReview() {
    const int page = PCtrl_CangKuView->indexOf(TabS_workview);
    if (ViewMode == salesflow::OwnView) {
        PCtrl_CangKuView->setTabText(page, QStringLiteral("工作回顾"));
        Sbtn_SendNote->hide();
        TV_MyWork->show();
        SG_EmServiceList->hide();
    } else if (ViewMode == salesflow::TeamView) {
        PCtrl_CangKuView->setTabText(page, QStringLiteral("工作督导"));
        Sbtn_SendNote->show();
        TV_MyWork->hide();
        SG_EmServiceList->show();
    }
}

void TFmsaleflow::enterWorkReview() {
    if (ViewMode == salesflow::TeamView) {
        // The person panel slides shut: the grid covers every user whoever is chosen.
        while (Pnl_User->width() > 5) {
            Pnl_User->setFixedWidth(Pnl_User->width() - 5);
            QApplication::processEvents();
        }
        if (SG_EmServiceList->property("Tag").toInt() == 0) {
            SG_EmServiceList->setProperty("Tag", 1);
            Sbtn_WeekDay->setChecked(true);
            Sbtn_WeekDayClick();
        }
    } else if (TV_MyWork->topLevelItemCount() == 0) {
        Sbtn_WeekDay->setChecked(true);
        Sbtn_WeekDayClick();
    }
}

void TFmsaleflow::refreshWorkReview() {
    if (ViewMode == salesflow::OwnView) {
        LoadWorkReview(Lbl_UserName->text(), *TV_MyWork, DTP_beginCal->date(), DTP_EndCal->date());
    } else if (ViewMode == salesflow::TeamView) {
        PrepareTeamGrid(*SG_EmServiceList);
        LoadTeamFigures(*SG_EmServiceList);
        AddTeamTotals(*SG_EmServiceList);
    }
    // The congratulation stays while the period shown had sales, and goes with it.
    if (Lbl_Speaker_reviewwork->property("Tag").toInt() == 1) {
        Lbl_SpeakeConr_reviewwork->setText(reviewCongratulation(ViewMode));
        Lbl_SpeakeConr_reviewwork->show();
    } else {
        Lbl_SpeakeConr_reviewwork->hide();
    }
}

// ---- The period ----

void TFmsaleflow::showPeriod(int kind, QDate first, QDate last) {
    DTP_beginCal->setDate(first);
    DTP_EndCal->setDate(last);
    Lbl_CalView_Info->setProperty("Tag", kind);
    Lbl_CalView_Info->setText(workreview::periodLabel(kind, {first, last}));
}

void TFmsaleflow::reviewPeriodButtons(QToolButton* clicked) {
    // One group whose buttons can all be up: a click leaves the others up.
    for (QToolButton* b : {Sbtn_WeekDay, Sbtn_WeekCal, Sbtn_WeekMonth, SBtn_ChartByDate})
        if (b != clicked) b->setChecked(false);
    const bool custom = clicked == SBtn_ChartByDate;
    for (QWidget* w : std::initializer_list<QWidget*>{SBtn_CalView_Prev, Lbl_CalView_Info, SBtn_CalView_Next})
        w->setVisible(!custom);
    for (QToolButton* b : {Sbtn_WeekDay, Sbtn_WeekCal, Sbtn_WeekMonth})
        paintPeriodButton(b, !custom && b->isChecked());
    PNl_date->setVisible(custom && SBtn_ChartByDate->isChecked());
}

void TFmsaleflow::Sbtn_WeekDayClick() {
    const workreview::Period p = workreview::dayOf(m_dm.helpers().today());
    showPeriod(workreview::DayKind, p.first, p.last);
    reviewPeriodButtons(Sbtn_WeekDay);
    reviewLabelColour(Lbl_CalView_Info, Qt::black);
    Sbtn_RefreshClick();
}

void TFmsaleflow::Sbtn_WeekCalClick() {
    const workreview::Period p = workreview::weekOf(m_dm.helpers().today());
    showPeriod(workreview::WeekKind, p.first, p.last);
    reviewPeriodButtons(Sbtn_WeekCal);
    reviewLabelColour(Lbl_CalView_Info, Qt::black);
    Sbtn_RefreshClick();
}

void TFmsaleflow::Sbtn_WeekMonthClick() {
    const QDate today = m_dm.helpers().today();
    const workreview::Period p = workreview::monthOf(today.year(), today.month());
    SEdt_Year->setValue(today.year());
    SEdt_Month->setValue(today.month());
    showPeriod(workreview::MonthKind, p.first, p.last);
    reviewPeriodButtons(Sbtn_WeekMonth);
    Sbtn_RefreshClick();
}

void TFmsaleflow::SBtn_ChartByDateClick() {
    reviewPeriodButtons(SBtn_ChartByDate);
}

void TFmsaleflow::SBtn_CalView_PrevClick() {
    const int kind = Lbl_CalView_Info->property("Tag").toInt();
    workreview::Period p{DTP_beginCal->date(), DTP_EndCal->date()};
    if (kind == workreview::MonthKind) {
        p = workreview::stepped(kind, workreview::monthOf(SEdt_Year->value(), SEdt_Month->value()), -1);
        SEdt_Year->setValue(p.first.year());
        SEdt_Month->setValue(p.first.month());
    } else {
        p = workreview::stepped(kind, p, -1);
    }
    showPeriod(kind, p.first, p.last);
    reviewLabelColour(Lbl_CalView_Info, p.first > m_dm.helpers().today() ? Qt::red : Qt::black);
    Sbtn_RefreshClick();
}

void TFmsaleflow::SBtn_CalView_NextClick() {
    const int kind = Lbl_CalView_Info->property("Tag").toInt();
    workreview::Period p{DTP_beginCal->date(), DTP_EndCal->date()};
    if (kind == workreview::MonthKind) {
        p = workreview::stepped(kind, workreview::monthOf(SEdt_Year->value(), SEdt_Month->value()), 1);
        SEdt_Year->setValue(p.first.year());
        SEdt_Month->setValue(p.first.month());
    } else {
        p = workreview::stepped(kind, p, 1);
    }
    showPeriod(kind, p.first, p.last);
    reviewLabelColour(Lbl_CalView_Info, p.first > m_dm.helpers().today() ? Qt::red : Qt::black);
    Sbtn_RefreshClick();
}

// ---- The own view's tree ----

void TFmsaleflow::LoadWorkReview(const QString& person, QTreeWidget& tree, QDate first, QDate last) {
    tree.clear();
    auto* root = new QTreeWidgetItem(
        &tree, {person == m_dm.CurrentUserName ? QStringLiteral("我的工作回顾：")
                                               : QStringLiteral("【%1】工作回顾：").arg(person)});
    root->setData(0, Qt::UserRole, ReviewRootData);
    root->setIcon(0, SharedImages::icon(22));
    auto node = [root](const QString& caption, int data, int image) {
        auto* n = new QTreeWidgetItem(root, {caption});
        n->setData(0, Qt::UserRole, data);
        n->setIcon(0, SharedImages::icon(image));
        return n;
    };
    const workreview::PersonFigures figures(m_dm.dmNormal().pool(), person, {first, last});
    // A count into its node; false when the statement failed (its message shown).
    auto counted = [this](QTreeWidgetItem* n, const QString& caption, const char* unit,
                          const std::function<int()>& read, const ui::MessageText& failure) {
        try {
            n->setText(
                0,
                QStringLiteral("%1  %2 %3").arg(caption, QString::number(read()), QString::fromUtf8(unit)));
            return true;
        } catch (const WireError& e) {
            QueryFailure::show(e, &failure, this);
            return false;
        }
    };

    if (m_dm.HasModuleRight(6104, 0, this)) {
        const QString contacted = QStringLiteral("联系客户");
        if (!counted(
                node(contacted, 6104, 22), contacted, "个", [&] { return figures.contactedCustomers(); },
                sales::msg::ReviewContactedFailed))
            return;
        const QString added = QStringLiteral("新增客户");
        if (!counted(
                node(added, 6104, 22), added, "个", [&] { return figures.newCustomers(); },
                sales::msg::ReviewNewCustomersFailed))
            return;
    }
    if (m_dm.HasModuleRight(6108, 0, this)) {
        const QString records = QStringLiteral("联系记录");
        if (!counted(
                node(records, 6108, 115), records, "项", [&] { return figures.contactRecords(); },
                sales::msg::ReviewContactRecordsFailed))
            return;
    }
    if (m_dm.HasModuleRight(6090, 0, this)) {
        const QString journal = QStringLiteral("业务日志");
        if (!counted(
                node(journal, 6090, 7), journal, "项", [&] { return figures.journalEntries(); },
                sales::msg::ReviewJournalFailed))
            return;
    }
    if (m_dm.HasModuleRight(6102, 0, this)) {
        Lbl_Speaker_reviewwork->setProperty("Tag", 0);
        workreview::PersonFigures::Sales sales;
        try {
            sales = figures.sales();
        } catch (const WireError& e) {
            QueryFailure::show(e, &sales::msg::ReviewSalesFailed, this);
            return;
        }
        node(QStringLiteral("销售金额 %1 元").arg(numbers::formatFixed(sales.total, 2)), 6102, 165);
        if (sales.total > 0) Lbl_Speaker_reviewwork->setProperty("Tag", 1);
        node(QStringLiteral("销售回款 %1 元").arg(numbers::formatFixed(sales.received, 2)), 6011, 24);
    }
    for (QTreeWidgetItemIterator it(&tree); *it; ++it) {
        const int data = (*it)->data(0, Qt::UserRole).toInt();
        if (data >= -199 && data <= -1) (*it)->setExpanded(true);
    }
}

void TFmsaleflow::PMN_TV_Mywork_EditClick(QTreeWidgetItem* node) {
    if (!node) return;
    const int data = node->data(0, Qt::UserRole).toInt();
    if (data <= 0) return;
    if (data == 6011) {
        m_dm.ShowSalesOutstanding(6102, 1);
        return;
    }
    if (m_dm.HasModuleRight(data, 0, this))
        openList(data);
    else
        ui::Dialogs::show(this, sales::msg::ReviewNoModuleRight);
}

// ---- The team grid ----

void TFmsaleflow::teamFailure(const char* code) {
    Lbl_speakerCon_saleword->setText(QString::fromUtf8(code));
    Lbl_speakerCon_saleword->show();
}

void TFmsaleflow::PrepareTeamGrid(QTableWidget& grid) {
    grid.clearContents();
    grid.setColumnCount(ReviewColumns);
    grid.setRowCount(6);
    grid.clearContents();
    grid.clearSelection();
    for (int c = 0; c < ReviewColumns; ++c) {
        grid.setColumnHidden(c, false);
        grid.setColumnWidth(c, 108);
        reviewSetCell(grid, 0, c, QString::fromUtf8(ReviewHeaders[c]));
    }
    grid.setRowHeight(0, 23);
    if (!m_dm.HasModuleRight(6061, 0, this)) {
        grid.setColumnHidden(1, true);
        grid.setColumnHidden(2, true);
    }
    if (!m_dm.HasModuleRight(6019, 0, this)) grid.setColumnHidden(3, true);
    if (!m_dm.HasModuleRight(6025, 0, this)) {
        grid.setColumnHidden(4, true);
        grid.setColumnHidden(5, true);
    }
    QStringList users;
    try {
        users = workreview::TeamFigures(m_dm.dmNormal().pool(), {}).users();
    } catch (const WireError&) {
        teamFailure(sales::msg::reviewcode::Users);
        return;
    }
    grid.setRowCount(qMax(2, int(users.size()) + 1));
    for (int r = 0; r < users.size(); ++r) reviewSetCell(grid, r + 1, 0, users.at(r));
}

void TFmsaleflow::LoadTeamFigures(QTableWidget& grid) {
    const workreview::TeamFigures figures(m_dm.dmNormal().pool(), {DTP_beginCal->date(), DTP_EndCal->date()});
    // Each person's figure into every row of that name; a name of no row gets a row of its own.
    auto place = [&grid](const QList<workreview::PersonValue>& values,
                         const std::function<void(int row, const workreview::PersonValue&)>& write) {
        for (const workreview::PersonValue& v : values) {
            bool found = false;
            for (int r = 1; r < grid.rowCount(); ++r) {
                if (!workreview::samePerson(reviewCell(grid, r, 0), v.name)) continue;
                write(r, v);
                found = true;
            }
            if (found) continue;
            const int r = grid.rowCount();
            grid.setRowCount(r + 1);
            reviewSetCell(grid, r, 0, v.name);
            write(r, v);
        }
    };
    auto count = [&grid](int column) {
        return [&grid, column](int row, const workreview::PersonValue& v) {
            reviewSetCell(grid, row, column, QString::number(qint64(v.value)));
        };
    };
    // A statement's rows, or its code in the header label and nothing.
    auto read = [this](const std::function<QList<workreview::PersonValue>()>& statement, const char* code,
                       QList<workreview::PersonValue>& rows) {
        try {
            rows = statement();
            return true;
        } catch (const WireError&) {
            teamFailure(code);
            return false;
        }
    };
    QList<workreview::PersonValue> rows;
    if (m_dm.HasModuleRight(6061, 0, this)) {
        if (!read([&] { return figures.newCustomers(); }, sales::msg::reviewcode::NewCustomers, rows)) return;
        place(rows, count(1));
        if (!read([&] { return figures.contactedCustomers(); }, sales::msg::reviewcode::ContactedCustomers,
                  rows))
            return;
        place(rows, count(2));
    }
    if (m_dm.HasModuleRight(6019, 0, this)) {
        if (!read([&] { return figures.contactRecords(); }, sales::msg::reviewcode::ContactRecords, rows))
            return;
        place(rows, count(3));
    }
    if (m_dm.HasModuleRight(6025, 0, this)) {
        Lbl_Speaker_reviewwork->setProperty("Tag", 0);
        if (!read([&] { return figures.sales(); }, sales::msg::reviewcode::Sales, rows)) return;
        place(rows, [this, &grid](int row, const workreview::PersonValue& v) {
            reviewSetCell(grid, row, 4, numbers::formatFixed(v.value, 2));
            reviewSetCell(grid, row, 5, numbers::formatFixed(v.second, 2));
            if (v.value > 0) Lbl_Speaker_reviewwork->setProperty("Tag", 1);
        });
    }
}

void TFmsaleflow::AddTeamTotals(QTableWidget& grid) {
    const int rows = grid.rowCount();
    qint64 counts[4] = {0, 0, 0, 0};
    double money[2] = {0, 0};
    for (int r = 1; r < rows; ++r) {
        // The name of a row without a salesperson stays empty: only figures read "0".
        for (int c = 1; c < ReviewColumns; ++c)
            if (reviewCell(grid, r, c).trimmed().isEmpty()) reviewSetCell(grid, r, c, QStringLiteral("0"));
        for (int c = 1; c <= 3; ++c) counts[c] += reviewCell(grid, r, c).toLongLong();
        for (int c = 4; c <= 5; ++c) money[c - 4] += numbers::parse(reviewCell(grid, r, c)).value_or(0);
    }
    grid.setRowCount(rows + 1);
    reviewSetCell(grid, rows, 0, QStringLiteral("合计"));
    grid.item(rows, 0)->setData(Qt::UserRole, ReviewTotalsData);
    for (int c = 1; c <= 3; ++c) reviewSetCell(grid, rows, c, QString::number(counts[c]));
    for (int c = 4; c <= 5; ++c) reviewSetCell(grid, rows, c, numbers::formatFixed(money[c - 4], 2));
}

void TFmsaleflow::Sbtn_SendNoteClick() {
    const QModelIndexList rows = SG_EmServiceList->selectionModel()->selectedRows();
    if (rows.isEmpty()) return;
    const QString name = reviewCell(*SG_EmServiceList, rows.first().row(), 0);
    const QString ids = m_dm.dmNormal().UserNamesToIds(name);
    m_dm.dmNormal().SendMemoNote(ids, name, QString(), 0);
}

// ---- The summary ----

QString TFmsaleflow::WorkReviewSummary() const {
    if (ViewMode == salesflow::TeamView) {
        const QTableWidget& grid = *SG_EmServiceList;
        const int totals = grid.rowCount() - 1;
        auto total = [&](int column) { return totals < 0 ? QString() : reviewCell(grid, totals, column); };
        QString text;
        if (m_dm.HasModuleRight(6061, 0))
            text += QStringLiteral("合计：新增客户 %1 个   联系客户 %2 个").arg(total(1), total(2));
        if (m_dm.HasModuleRight(6019, 0)) text += QStringLiteral("   联系记录 %1 项").arg(total(3));
        if (m_dm.HasModuleRight(6025, 0))
            text += QStringLiteral("   销售 %1 元   回款 %2 元").arg(total(4), total(5));
        return text;
    }
    const QString person = Lbl_UserName->text();
    QString text = person == m_dm.CurrentUserName ? QStringLiteral("我的工作回顾：")
                                                  : person + QStringLiteral("工作回顾：");
    int index = 0;
    for (QTreeWidgetItemIterator it(TV_MyWork); *it; ++it, ++index) {
        if ((*it)->data(0, Qt::UserRole).toInt() <= 0) continue;
        // The fifth node of the tree starts a paragraph of its own.
        text += (index == 4 ? QStringLiteral("\r\r    ") : QStringLiteral("  ")) + (*it)->text(0);
    }
    return text;
}

void TFmsaleflow::reviewSpeakerHover(bool entering) {
    if (entering) {
        Lbl_SpeakeConr_reviewwork->setText(WorkReviewSummary());
        Lbl_SpeakeConr_reviewwork->show();
        Img_speaker_rviewwork->show();
        return;
    }
    Img_speaker_rviewwork->hide();
    Lbl_SpeakeConr_reviewwork->hide();
    if (Lbl_Speaker_reviewwork->property("Tag").toInt() == 1) {
        Lbl_SpeakeConr_reviewwork->setText(reviewCongratulation(ViewMode));
        Lbl_SpeakeConr_reviewwork->show();
    }
}
