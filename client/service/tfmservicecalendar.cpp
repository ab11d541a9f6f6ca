#include "tfmservicecalendar.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDateTime>
#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QShowEvent>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QSplitter>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "busycursor.h"
#include "calendarpainting.h"
#include "dispatchcalendar.h"
#include "dispatchmessages.h"
#include "dm/savedtag.h"
#include "dm/tdm.h"
#include "dm/tdmnormal.h"
#include "formwidgets.h"
#include "media/sharedimages.h"
#include "query/clientbatch.h"
#include "query/queryfailure.h"
#include "query/tclientquery.h"
#include "record/recordsession.h"
#include "service.h"
#include "wireerror.h"

namespace {

// The list's columns: booking day (the caption), company, subject and acceptance day (not shown).
enum DispatchOrderColumn {
    DispatchOrderDay,
    DispatchOrderCompany,
    DispatchOrderSubject,
    DispatchOrderAccepted
};

const QColor DispatchMarkedFill(255, 255, 128);
const QColor DispatchCurrentFill(255, 128, 0);

// The load grid's cells: the fixed columns on the grid's fixed colour, a day with bookings on light
// yellow, an empty day on white, the current cell on orange; the text 3 pixels in.
class DispatchGridDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        const auto* grid = qobject_cast<const QTableWidget*>(option.widget);
        const QString text = index.data().toString();
        const bool fixed = index.column() < service::dispatch::FirstDayColumn;
        const bool current = grid && grid->currentIndex() == index;
        QColor fill = fixed                      ? option.palette.color(QPalette::Button)
                      : text.trimmed().isEmpty() ? QColor(Qt::white)
                                                 : DispatchMarkedFill;
        if (current && !fixed) fill = DispatchCurrentFill;
        p->fillRect(option.rect, fill);
        p->setPen(fixed ? QColor(Qt::black) : QColor(Qt::gray));
        p->drawText(option.rect.adjusted(3, 3, -1, -1), Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine,
                    text);
    }
};

// Paints the splitter's grip after the handle drew itself.
class DispatchGripPainter : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::Paint) return QObject::eventFilter(watched, event);
        auto* handle = static_cast<QWidget*>(watched);
        handle->removeEventFilter(this);
        QCoreApplication::sendEvent(handle, event);
        handle->installEventFilter(this);
        TdmNormal::PaintSplitterGrip(handle);
        return true;
    }
};

// The day list's items as the schedule calendar draws its day cards: the order's head line and
// status line in the band, company and contact below, the remarks beside "  内容：".
class BookingCardDelegate : public QStyledItemDelegate {
public:
    explicit BookingCardDelegate(QListWidget* list) : QStyledItemDelegate(list), m_list(list) {}
    void paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        const QString text = index.data().toString();
        const QStringList lines = text.split(QStringLiteral("\r\n"));
        reminders::calendarpaint::DayCard card;
        card.subject = lines.value(0);
        card.line = lines.value(1);
        card.place = lines.value(2);
        if (lines.size() > 3) card.content = lines.mid(3).join(QLatin1Char('\n'));
        card.open = text.contains(QStringLiteral("受理"));
        card.picture = card.open                               ? TFmServiceCalendar::PictureAccepted
                       : text.contains(QStringLiteral("完成")) ? TFmServiceCalendar::PictureDone
                                                               : -1;
        card.placeLabel.clear();
        card.lineColour = Qt::black;
        p->save();
        p->fillRect(option.rect, Qt::white);
        reminders::calendarpaint::dayCard(*p, option.rect, card, option.state & QStyle::State_Selected);
        p->restore();
    }
    QSize sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const override {
        return QSize(std::max(100, m_list->viewport()->width() / 2 - 1), 80);
    }

private:
    QListWidget* m_list;
};

QString dispatchTwoDigits(int n) {
    return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')).right(2);
}

}  // namespace

TFmServiceCalendar::TFmServiceCalendar(TDM& dm, QWidget* parent) : QDialog(parent), m_dm(dm) {
    setObjectName(QStringLiteral("FmServiceCalendar"));
    setWindowTitle(QStringLiteral("服务调度管理 - 自动优选功能已启动"));
    makeControls();
    layOut();
    connectControls();
    CHB_ShowUnAll->setChecked(m_dm.ReadRegString(QString::fromLatin1(ShowDisabledKey)) == QLatin1String("1"));
}

void TFmServiceCalendar::makeControls() {
    const QDate today = m_dm.helpers().today();
    SEdt_Year = FormWidgets::spinBox("SEdt_Year", 1900, 5000, 1, this);
    SEdt_Year->setValue(today.year());
    SEdt_Month = FormWidgets::spinBox("SEdt_Month", 1, 12, 1, this);
    SEdt_Month->setValue(today.month());
    Sbtn_Close = FormWidgets::button("Sbtn_Close", "退出", this);
    Sbtn_Refresh = FormWidgets::button("Sbtn_Refresh", "刷新", this);
    SBtn_NewSer = FormWidgets::button("SBtn_NewSer", "服务受理", this);
    SBtn_NewServiceBook = FormWidgets::button("SBtn_NewServiceBook", "编辑服务单", this);
    SBtn_NewServiceBook->setEnabled(false);
    SBtn_MonthPre = FormWidgets::button("SBtn_MonthPre", "上月", this);
    SBtn_MonthNext = FormWidgets::button("SBtn_MonthNext", "下月", this);
    SBtn_SerFP = FormWidgets::button("SBtn_SerFP", "确定分配", this);
    SBtn_SerFP->setEnabled(false);
    CHB_ShowUnAll = FormWidgets::checkBox("CHB_ShowUnAll", "显示未分配禁用用户", this);

    // The day's column is 20 pixels wider than its text needs: the order's picture stands before it.
    LV_ServiceList = FormWidgets::reportList(
        "LV_ServiceList",
        {QStringLiteral("预约日期"), QStringLiteral("已受理->待分派客户"), QString(), QString()},
        {80, 180, 0, 0}, this);
    LV_ServiceList->setColumnHidden(DispatchOrderSubject, true);
    LV_ServiceList->setColumnHidden(DispatchOrderAccepted, true);

    Lbl_selectSerDateText = FormWidgets::label("Lbl_selectSerDateText", "", this);
    Lbl_EmService = FormWidgets::label("Lbl_EmService", "", this);
    Lbl_SerName = FormWidgets::label("Lbl_SerName", "", this);
    Lbl_SerName->setProperty("Tag", -1);
    Lbl_Cust = FormWidgets::label("Lbl_Cust", "", this);
    Lbl_selectSerDate = FormWidgets::label("Lbl_selectSerDate", "", this);
    Lbl_selectSerDate->hide();
    Lbl_SaveInfo = FormWidgets::label("Lbl_SaveInfo", "分配成功", this);
    FormWidgets::setTextColour(Lbl_SaveInfo, Qt::red);
    Lbl_SaveInfo->hide();

    SG_EmServiceList = new QTableWidget(this);
    SG_EmServiceList->setObjectName(QStringLiteral("SG_EmServiceList"));
    SG_EmServiceList->setEditTriggers(QAbstractItemView::NoEditTriggers);
    SG_EmServiceList->setSelectionMode(QAbstractItemView::SingleSelection);
    SG_EmServiceList->verticalHeader()->hide();
    // Rows of 18 pixels, or as high as the names' glyphs need (a fallback font may be taller than
    // the grid's own), so names are not cut.
    const int nameHeight = SG_EmServiceList->fontMetrics().boundingRect(QStringLiteral("服务")).height();
    SG_EmServiceList->verticalHeader()->setDefaultSectionSize(qMax(18, nameHeight + 4));
    SG_EmServiceList->verticalHeader()->setMinimumSectionSize(18);
    SG_EmServiceList->horizontalHeader()->setDefaultSectionSize(40);
    SG_EmServiceList->horizontalHeader()->setMinimumSectionSize(8);
    QFont headerFont = SG_EmServiceList->horizontalHeader()->font();
    headerFont.setBold(true);
    SG_EmServiceList->horizontalHeader()->setFont(headerFont);
    SG_EmServiceList->setItemDelegate(new DispatchGridDelegate(SG_EmServiceList));

    Pnl_Bottom = new QWidget(this);
    Pnl_Bottom->setObjectName(QStringLiteral("Pnl_Bottom"));
    lbDays = new QListWidget(Pnl_Bottom);
    lbDays->setObjectName(QStringLiteral("lbDays"));
    lbDays->setFlow(QListView::LeftToRight);
    lbDays->setWrapping(true);
    lbDays->setResizeMode(QListView::Adjust);
    lbDays->setUniformItemSizes(true);
    lbDays->setItemDelegate(new BookingCardDelegate(lbDays));
    Pnl_Bottom->hide();
}

void TFmServiceCalendar::layOut() {
    resize(1180, 640);
    auto* top = new QHBoxLayout;
    top->addWidget(new QLabel(QStringLiteral("年："), this));
    top->addWidget(SEdt_Year);
    top->addWidget(new QLabel(QStringLiteral("月："), this));
    top->addWidget(SEdt_Month);
    for (QPushButton* b : {SBtn_MonthPre, SBtn_MonthNext, Sbtn_Refresh, SBtn_NewSer, SBtn_NewServiceBook})
        top->addWidget(b);
    top->addWidget(CHB_ShowUnAll);
    top->addStretch();
    top->addWidget(Sbtn_Close);

    auto* left = new QWidget(this);
    left->setObjectName(QStringLiteral("Pnl_Left"));
    auto* leftLayout = new QVBoxLayout(left);
    leftLayout->setContentsMargins(0, 0, 0, 0);
    const auto row = [this, leftLayout](const char* caption, QLabel* value) {
        auto* line = new QHBoxLayout;
        line->addWidget(new QLabel(QString::fromUtf8(caption), this));
        line->addWidget(value, 1);
        leftLayout->addLayout(line);
    };
    row("预约到：", Lbl_selectSerDateText);
    row("分配给：", Lbl_EmService);
    row("主  题：", Lbl_SerName);
    row("客  户：", Lbl_Cust);
    auto* assign = new QHBoxLayout;
    assign->addWidget(SBtn_SerFP);
    assign->addWidget(Lbl_SaveInfo);
    assign->addWidget(Lbl_selectSerDate);
    assign->addStretch();
    leftLayout->addLayout(assign);
    leftLayout->addWidget(LV_ServiceList, 1);

    auto* bottomLayout = new QVBoxLayout(Pnl_Bottom);
    bottomLayout->setContentsMargins(0, 0, 0, 0);
    bottomLayout->addWidget(lbDays);
    // Two rows of day cards below the grid while a cell with bookings is chosen.
    Pnl_Bottom->setFixedHeight(2 * 80 + 8);
    auto* right = new QWidget(this);
    right->setObjectName(QStringLiteral("Pnl_Right"));
    auto* rightLayout = new QVBoxLayout(right);
    rightLayout->setContentsMargins(0, 0, 0, 0);
    rightLayout->addWidget(SG_EmServiceList, 1);
    rightLayout->addWidget(Pnl_Bottom);

    Splitter1 = new QSplitter(Qt::Horizontal, this);
    Splitter1->setObjectName(QStringLiteral("Splitter1"));
    Splitter1->addWidget(left);
    Splitter1->addWidget(right);
    Splitter1->setSizes({260, 900});
    Splitter1->setStretchFactor(1, 1);
    Splitter1->handle(1)->installEventFilter(new DispatchGripPainter(Splitter1));

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 6);
    layout->addLayout(top);
    layout->addWidget(Splitter1, 1);
    layout->addWidget(new QLabel(
        QStringLiteral("使用方法一：选中未分配的服务，系统自动优选，点确定分配即可  "
                       "方法二：选中未分配的服务，然后在右面任务表中需要分配的日期格子中双击鼠标，保存即可"),
        this));
    FormWidgets::setDefaultButton(this, nullptr);
}

void TFmServiceCalendar::connectControls() {
    connect(Sbtn_Close, &QPushButton::clicked, this, &QDialog::reject);
    connect(Sbtn_Refresh, &QPushButton::clicked, this, &TFmServiceCalendar::Sbtn_RefreshClick);
    connect(SBtn_NewSer, &QPushButton::clicked, this, &TFmServiceCalendar::SBtn_NewSerClick);
    connect(SBtn_NewServiceBook, &QPushButton::clicked, this, &TFmServiceCalendar::SBtn_NewServiceBookClick);
    connect(SBtn_MonthPre, &QPushButton::clicked, this, &TFmServiceCalendar::SBtn_MonthPreClick);
    connect(SBtn_MonthNext, &QPushButton::clicked, this, &TFmServiceCalendar::SBtn_MonthNextClick);
    connect(SBtn_SerFP, &QPushButton::clicked, this, [this] { SBtn_SerFPClick(); });
    connect(CHB_ShowUnAll, &QCheckBox::clicked, this, &TFmServiceCalendar::CHB_ShowUnAllClick);
    connect(LV_ServiceList, &QTreeWidget::itemSelectionChanged, this,
            &TFmServiceCalendar::LV_ServiceListClick);
    connect(LV_ServiceList, &QTreeWidget::itemDoubleClicked, this,
            &TFmServiceCalendar::LV_ServiceListDblClick);
    connect(SG_EmServiceList, &QTableWidget::currentCellChanged, this, [this](int row, int column) {
        if (row >= 0 && column >= 0) SG_EmServiceListSelectCell(column, row + 1);
    });
    connect(SG_EmServiceList, &QTableWidget::cellDoubleClicked, this,
            &TFmServiceCalendar::SBtn_NewServiceBookClick);
    connect(lbDays, &QListWidget::itemDoubleClicked, this, &TFmServiceCalendar::lbDaysDblClick);
}

void TFmServiceCalendar::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (m_shown || event->spontaneous()) return;
    m_shown = true;
    RightsString = m_dm.GetModuleRights(Module);
    Sbtn_RefreshClick();
}

// ---- the grid's cells ----

QString TFmServiceCalendar::cell(int column, int row) const {
    if (row == 0) {
        const QTableWidgetItem* h = SG_EmServiceList->horizontalHeaderItem(column);
        return h ? h->text() : QString();
    }
    const QTableWidgetItem* item = SG_EmServiceList->item(row - 1, column);
    return item ? item->text() : QString();
}

void TFmServiceCalendar::setCell(int column, int row, const QString& text) {
    if (row < 1 || column < 0 || column >= SG_EmServiceList->columnCount()) return;
    if (QTableWidgetItem* item = SG_EmServiceList->item(row - 1, column))
        item->setText(text);
    else
        SG_EmServiceList->setItem(row - 1, column, new QTableWidgetItem(text));
}

void TFmServiceCalendar::appendMark(int column, int row) {
    // Only a day holds marks; a person's name or count never takes one.
    if (column < service::dispatch::FirstDayColumn) return;
    setCell(column, row, cell(column, row) + QLatin1Char('*'));
}

int TFmServiceCalendar::staffRows() const {
    return SG_EmServiceList->rowCount();
}

int TFmServiceCalendar::currentColumn() const {
    return qMax(0, SG_EmServiceList->currentColumn());
}

int TFmServiceCalendar::currentRow() const {
    return SG_EmServiceList->currentRow() + 1;
}

qint64 TFmServiceCalendar::selectedOrderId() const {
    return Lbl_SerName->property("Tag").toLongLong();
}

QDate TFmServiceCalendar::month() const {
    return QDate(SEdt_Year->value(), SEdt_Month->value(), 1);
}

QDate TFmServiceCalendar::hiddenDate() const {
    const QString t = Lbl_selectSerDate->text();
    bool okMonth = false, okDay = false;
    const int m = t.mid(0, 2).toInt(&okMonth), d = t.mid(3, 2).toInt(&okDay);
    if (!okMonth || !okDay) return QDate();
    return QDate(SEdt_Year->value(), m, d);
}

// ---- refresh ----

void TFmServiceCalendar::clearOrderPanel() {
    Lbl_selectSerDate->clear();
    Lbl_selectSerDateText->clear();
    Lbl_EmService->clear();
    Lbl_Cust->clear();
    Lbl_SerName->clear();
    Lbl_SerName->setProperty("Tag", -1);
}

void TFmServiceCalendar::Sbtn_RefreshClick() {
    clearOrderPanel();
    // The list comes back without a chosen order.
    SBtn_SerFP->setEnabled(false);
    SBtn_NewServiceBook->setEnabled(false);
    Lbl_SaveInfo->hide();
    const QDate first = month();
    const QDate last = first.addDays(first.daysInMonth() - 1);
    QTableWidget& g = *SG_EmServiceList;
    {
        const QSignalBlocker quiet(&g);
        g.clearContents();
        g.setRowCount(0);
        g.setColumnCount(first.daysInMonth() + service::dispatch::FirstDayColumn);
        QStringList headers = {QStringLiteral("No."), QStringLiteral("姓名"), QString(), QString(),
                               QStringLiteral("任务数")};
        for (int d = 1; d <= first.daysInMonth(); ++d) headers << QString::number(d);
        g.setHorizontalHeaderLabels(headers);
        g.setColumnWidth(service::dispatch::ColNo, 40);
        g.setColumnWidth(service::dispatch::ColStaff, 70);
        g.setColumnHidden(2, true);
        g.setColumnHidden(3, true);
        g.setColumnWidth(service::dispatch::ColCount, 50);
        for (int c = service::dispatch::FirstDayColumn; c < g.columnCount(); ++c) g.setColumnWidth(c, 40);
    }
    const ui::BusyCursor busy;
    FillStaffGrid(first, last);
    LoadUnassignedServices(first, last);
}

bool TFmServiceCalendar::FillStaffGrid(const QDate& first, const QDate& last) {
    TClientQuery q(m_dm.dmNormal().pool());
    q.SQL = QStringLiteral(
        "SELECT sSerLM,COUNT(iID) as myemslc FROM tlserforcust as a WHERE sSerLM<>'' AND "
        "((a.dbook >=:adFirst) AND (a.dbook <:adEnd)) GROUP BY sSerLM ORDER BY COUNT(iID)");
    q.param(u"adFirst") = first;
    q.param(u"adEnd") = last.addDays(1);
    if (!q.tryOpen(service::msg::DispatchStaffLoadFailed, this)) return false;
    QList<service::dispatch::StaffLoad> loads;
    for (; !q.Eof(); q.Next())
        loads.append({q.field(u"sSerLM").asString(), int(q.field(u"myemslc").asInteger())});
    q.Close();

    // The user name alone: the rows hold passwords and bindings this window has no use for.
    q.SQL = CHB_ShowUnAll->isChecked()
                ? QStringLiteral("SELECT sUserName FROM tllSysUser ORDER BY sUGroupName")
                : QStringLiteral("SELECT sUserName FROM tllSysUser WHERE iAllow=1 ORDER BY sUGroupName");
    if (!q.tryOpen(service::msg::DispatchUsersFailed, this)) return false;
    QStringList users;
    for (; !q.Eof(); q.Next()) users << q.field(u"sUserName").asString();
    q.Close();

    q.SQL = QStringLiteral(
        "SELECT a.sSerLM, a.dBook FROM tlserforcust as a WHERE ((a.dbook >=:adFirst) AND (a.dbook <:adEnd)) "
        "ORDER BY sSerLM");
    q.param(u"adFirst") = first;
    q.param(u"adEnd") = last.addDays(1);
    QList<service::dispatch::Booking> bookings;
    const bool marked = q.tryOpen(service::msg::DispatchMarksFailed, this);
    if (marked) {
        bookings.reserve(q.RecordCount());
        for (; !q.Eof(); q.Next())
            bookings.append({q.field(u"sSerLM").asString(), q.field(u"dBook").asDateTime().date().day()});
        q.Close();
    }

    const QList<service::dispatch::StaffRow> rows =
        service::dispatch::buildStaffRows(loads, users, bookings, first.daysInMonth());
    QTableWidget& g = *SG_EmServiceList;
    const QSignalBlocker quiet(&g);
    g.setUpdatesEnabled(false);
    g.setRowCount(int(rows.size()));
    for (int r = 0; r < rows.size(); ++r) {
        const service::dispatch::StaffRow& s = rows.at(r);
        g.setItem(r, service::dispatch::ColNo, new QTableWidgetItem(s.number));
        g.setItem(r, service::dispatch::ColStaff, new QTableWidgetItem(s.staff));
        g.setItem(r, 2, new QTableWidgetItem);
        g.setItem(r, 3, new QTableWidgetItem);
        g.setItem(r, service::dispatch::ColCount, new QTableWidgetItem(s.count));
        for (int d = 0; d < s.days.size(); ++d)
            g.setItem(r, service::dispatch::FirstDayColumn + d, new QTableWidgetItem(s.days.at(d)));
    }
    g.setUpdatesEnabled(true);
    return marked;
}

bool TFmServiceCalendar::LoadUnassignedServices(const QDate& first, const QDate& last) {
    TClientQuery q(m_dm.dmNormal().pool());
    q.SQL = QStringLiteral(
        "SELECT a.iID, a.dBook, a.dDate, a.sCompanyCus, a.sName FROM tlserforcust as a WHERE "
        "sHabitus='受理中' AND sSerLM='' AND ((a.dbook >=:adFirst) AND (a.dbook <:adEnd)) ORDER BY dBook");
    q.param(u"adFirst") = first;
    q.param(u"adEnd") = last.addDays(1);
    if (!q.tryOpen(service::msg::DispatchUnassignedFailed, this)) return false;
    const QSignalBlocker quiet(LV_ServiceList);
    LV_ServiceList->clear();
    const QString dayFormat = QStringLiteral("MM-dd");
    for (; !q.Eof(); q.Next()) {
        auto* item = new QTreeWidgetItem(LV_ServiceList);
        item->setText(DispatchOrderDay, q.field(u"dBook").asDateTime().toString(dayFormat));
        item->setText(DispatchOrderCompany, q.field(u"sCompanyCus").asString());
        item->setText(DispatchOrderSubject, q.field(u"sName").asString());
        item->setText(DispatchOrderAccepted, q.field(u"dDate").asDateTime().toString(dayFormat));
        item->setData(DispatchOrderDay, Qt::UserRole, q.field(u"iID").asInteger());
        item->setIcon(DispatchOrderDay, SharedImages::icon(PictureOrder));
    }
    q.Close();
    return true;
}

// ---- the order and its cell ----

void TFmServiceCalendar::LV_ServiceListClick() {
    Lbl_SaveInfo->hide();
    const QList<QTreeWidgetItem*> chosen = LV_ServiceList->selectedItems();
    if (chosen.isEmpty()) {
        clearOrderPanel();
        SBtn_SerFP->setEnabled(false);
        SBtn_NewServiceBook->setEnabled(false);
        return;
    }
    const QTreeWidgetItem* item = chosen.first();
    const QString caption = item->text(DispatchOrderDay);
    Lbl_selectSerDate->setText(caption);
    Lbl_selectSerDateText->setText(QString::number(caption.mid(0, 2).toInt()) + QStringLiteral("月") +
                                   QString::number(caption.mid(3, 2).toInt()) + QStringLiteral("日"));
    Lbl_Cust->setText(item->text(DispatchOrderCompany));
    Lbl_SerName->setText(item->text(DispatchOrderSubject));
    Lbl_SerName->setProperty("Tag", item->data(DispatchOrderDay, Qt::UserRole).toLongLong());
    Lbl_EmService->clear();

    bool isDay = false;
    const int day = caption.mid(3, 2).toInt(&isDay);
    if (!isDay) return;
    const int column = day + service::dispatch::FirstDayColumn - 1;
    if (column >= SG_EmServiceList->columnCount()) return;
    QStringList dayCells;
    for (int r = 1; r <= staffRows(); ++r) dayCells << cell(column, r);
    const int row = service::dispatch::proposedRow(dayCells) + 1;
    if (row <= staffRows()) {
        {
            const QSignalBlocker quiet(SG_EmServiceList);
            SG_EmServiceList->setCurrentCell(row - 1, column);
        }
        SG_EmServiceList->viewport()->update();
        SG_EmServiceListSelectCell(column, row);
    }
    const bool proposed = !Lbl_EmService->text().trimmed().isEmpty();
    SBtn_SerFP->setEnabled(proposed);
    SBtn_NewServiceBook->setEnabled(proposed);
}

void TFmServiceCalendar::SG_EmServiceListSelectCell(int column, int row) {
    Lbl_SaveInfo->hide();
    Pnl_Bottom->hide();
    const QString dayText = dispatchTwoDigits(column - service::dispatch::FirstDayColumn + 1);
    const QString monthText = dispatchTwoDigits(SEdt_Month->value());
    Lbl_selectSerDate->setText(monthText + QLatin1Char('-') + dayText);
    Lbl_selectSerDateText->setText(monthText + QStringLiteral("月") + dayText + QStringLiteral("日"));
    Lbl_EmService->setText(cell(service::dispatch::ColStaff, row));
    if (!cell(column, row).trimmed().isEmpty()) {
        Pnl_Bottom->show();
        const ui::BusyCursor busy;
        LoadStaffDay(Lbl_EmService->text(), hiddenDate());
    }
}

// ---- assigning ----

bool TFmServiceCalendar::SBtn_SerFPClick() {
    // Assigning changes the order: the edit right, as opening it would need.
    if (!m_dm.HasRight(RightsString, RecordSession::EditRight, 0, this)) return false;
    const QDate day = hiddenDate();
    const qint64 id = selectedOrderId();
    if (!day.isValid() || id <= 0) return false;
    const QString person = Lbl_EmService->text();
    switch (AssignService(person, id, day)) {
        case Assignment::Failed:
            Lbl_SaveInfo->hide();
            return false;
        case Assignment::Taken: {
            Lbl_SaveInfo->hide();
            const ui::BusyCursor busy;
            Sbtn_RefreshClick();
            return false;
        }
        case Assignment::Done:
            break;
    }
    Lbl_SaveInfo->show();
    const int row = currentRow(), column = currentColumn();
    appendMark(column, row);
    const QString count = cell(service::dispatch::ColCount, row).trimmed();
    setCell(service::dispatch::ColCount, row, QString::number(count.isEmpty() ? 1 : count.toInt() + 1));
    {
        // The panel keeps the assigned order; an emptied selection would clear it.
        const QSignalBlocker quiet(LV_ServiceList);
        delete LV_ServiceList->currentItem();
    }
    // The panel still shows the assigned order; a second assignment waits for another order.
    SBtn_SerFP->setEnabled(false);
    Pnl_Bottom->show();
    const ui::BusyCursor busy;
    LoadStaffDay(person, day);
    return true;
}

TFmServiceCalendar::Assignment TFmServiceCalendar::AssignService(const QString& person, qint64 orderId,
                                                                 const QDate& day) {
    ClientBatch batch(m_dm.dmNormal().pool());
    // Only an order still without staff: a dispatcher who assigned it meanwhile keeps it.
    ClientParams& p = batch.add(
        QStringLiteral("UPDATE tlserforcust SET dbook=:adbook,sSerLM=:asSerLM WHERE iID=:aiID AND sSerLM=''"),
        ClientBatch::MustChangeRow);
    p[u"adbook"] = QDateTime(day, QTime(0, 0));
    p[u"asSerLM"] = person;
    p[u"aiID"] = orderId;
    try {
        batch.Exec();
    } catch (const WireError& e) {
        const bool taken = e.errorClass() == WireError::Class::NothingChanged;
        QueryFailure::showText(taken ? service::msg::DispatchAlreadyAssigned
                                     : QueryFailure::siteText(e, service::msg::DispatchAssignFailed),
                               {}, this);
        return taken ? Assignment::Taken : Assignment::Failed;
    }
    return Assignment::Done;
}

void TFmServiceCalendar::SBtn_NewServiceBookClick() {
    const QList<QTreeWidgetItem*> chosen = LV_ServiceList->selectedItems();
    if (chosen.isEmpty()) {
        ui::Dialogs::show(this, service::msg::DispatchSelectOrder);
        return;
    }
    if (!m_dm.HasRight(RightsString, RecordSession::AddRight, 0, this)) return;
    QTreeWidgetItem* item = chosen.first();
    const int row = currentRow(), column = currentColumn();
    const QString staff = row > 0 ? cell(service::dispatch::ColStaff, row) : QString();
    bool isDay = false;
    const int day = cell(column, 0).toInt(&isDay);
    QDate bookDay = isDay ? QDate(SEdt_Year->value(), SEdt_Month->value(), day) : QDate();
    if (!bookDay.isValid()) bookDay = m_dm.helpers().today();
    const int saved = service::openWithBooking(m_dm, item->data(DispatchOrderDay, Qt::UserRole).toLongLong(),
                                               staff, bookDay, RightsString, this);
    if (saved != SavedTag) {
        // Not told saved is not told unsaved: a save whose fate the form could not learn may have
        // assigned the order. The lists show what is stored.
        const ui::BusyCursor busy;
        Sbtn_RefreshClick();
        return;
    }
    if (row > 0) appendMark(column, row);
    const QSignalBlocker quiet(LV_ServiceList);
    delete item;
}

void TFmServiceCalendar::LV_ServiceListDblClick() {
    const QList<QTreeWidgetItem*> chosen = LV_ServiceList->selectedItems();
    if (chosen.isEmpty()) return;
    if (!m_dm.HasRight(RightsString, RecordSession::EditRight, 0, this)) return;
    // Saved or not as far as the form could tell, the lists show what is stored.
    openOrder(chosen.first()->data(DispatchOrderDay, Qt::UserRole).toLongLong());
    const ui::BusyCursor busy;
    Sbtn_RefreshClick();
}

bool TFmServiceCalendar::openOrder(qint64 id) {
    return m_dm.OpenRecordEditor(-1, int(m_dm.CurrentUserId), m_dm.CurrentUserName, Module, Module, id,
                                 QString(), RightsString, Module, 0, 1, 0, this) == SavedTag;
}

void TFmServiceCalendar::SBtn_NewSerClick() {
    if (!m_dm.HasRight(RightsString, RecordSession::AddRight, 0, this)) return;
    m_dm.OpenRecordEditor(-1, int(m_dm.CurrentUserId), m_dm.CurrentUserName, Module, Module, 0, QString(),
                          RightsString, Module, 0, 1, 0, this);
    Sbtn_RefreshClick();
}

void TFmServiceCalendar::SBtn_MonthPreClick() {
    const QDate m = service::dispatch::shiftMonth(SEdt_Year->value(), SEdt_Month->value(), -1);
    SEdt_Year->setValue(m.year());
    SEdt_Month->setValue(m.month());
    Sbtn_RefreshClick();
}

void TFmServiceCalendar::SBtn_MonthNextClick() {
    const QDate m = service::dispatch::shiftMonth(SEdt_Year->value(), SEdt_Month->value(), 1);
    SEdt_Year->setValue(m.year());
    SEdt_Month->setValue(m.month());
    Sbtn_RefreshClick();
}

void TFmServiceCalendar::CHB_ShowUnAllClick() {
    m_dm.WriteRegString(QString::fromLatin1(ShowDisabledKey),
                        CHB_ShowUnAll->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
}

// ---- one person's day ----

void TFmServiceCalendar::LoadStaffDay(const QString& person, const QDate& day) {
    if (person.trimmed().isEmpty() || !day.isValid()) return;
    TClientQuery q(m_dm.dmNormal().pool());
    q.SQL = QStringLiteral(
        "SELECT iID, sName, dBook, sBookType, sHabitus, sCompanyCus, sLmCus, sMemo FROM tlserforcust WHERE "
        "sSerLM=:asSerLM AND ((dbook >=:adFirst) AND (dbook <:adEnd)) ORDER BY dbook DESC");
    q.param(u"asSerLM") = person;
    q.param(u"adFirst") = day;
    q.param(u"adEnd") = day.addDays(1);
    if (!q.tryOpen()) return;
    lbDays->clear();
    const QDate today = m_dm.helpers().today();
    for (; !q.Eof(); q.Next()) {
        const QDateTime booked = q.field(u"dBook").asDateTime();
        const QStringList parts = {
            service::dispatch::distanceLabel(booked.date(), today) + QStringLiteral("：") +
                q.field(u"sName").asString(),
            booked.toString(QStringLiteral("yyyy-MM-dd hh:mm")) + QLatin1Char(' ') +
                q.field(u"sBookType").asString() + QLatin1Char(' ') + q.field(u"sHabitus").asString(),
            QStringLiteral("  单位：") + q.field(u"sCompanyCus").asString() + QStringLiteral(" 联系人：") +
                q.field(u"sLmCus").asString(),
            q.field(u"sMemo").asString(),
        };
        auto* item = new QListWidgetItem(parts.join(QStringLiteral("\r\n")), lbDays);
        item->setData(Qt::UserRole, q.field(u"iID").asInteger());
    }
    q.Close();
}

void TFmServiceCalendar::lbDaysDblClick() {
    if (!m_dm.HasRight(RightsString, RecordSession::EditRight, 0, this)) return;
    const QListWidgetItem* item = lbDays->currentItem();
    const qint64 id = item ? item->data(Qt::UserRole).toLongLong() : 0;
    if (id <= 0) return;
    if (openOrder(id)) LoadStaffDay(Lbl_EmService->text(), hiddenDate());
}
