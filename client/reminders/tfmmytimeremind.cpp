#include "tfmmytimeremind.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScreen>
#include <QShowEvent>
#include <QTableWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include "alarmmessages.h"
#include "busycursor.h"
#include "dm/tdm.h"
#include "dm/tdmnormal.h"
#include "query/queryfailure.h"
#include "query/sqlquote.h"
#include "query/tclientquery.h"
#include "registry/moduledispatcher.h"
#include "registry/windowregistry.h"
#include "treminddsgnform.h"
#include "tremindform.h"

namespace reminders {

namespace {

constexpr int ClockInterval = 1000;

struct GridColumn {
    const char* caption;
    int width;
};
constexpr GridColumn GridColumns[] = {{"序号", 30},     {"提醒日期", 74},  {"提醒时间", 64},
                                      {"循环提醒", 78}, {"提醒内容", 262}, {"提醒方式", 66}};

QToolButton* toolButton(QWidget* parent, const char* name, const QString& caption) {
    auto* b = new QToolButton(parent);
    b->setObjectName(QLatin1String(name));
    b->setText(caption);
    b->setToolButtonStyle(Qt::ToolButtonTextOnly);
    b->setAutoRaise(true);
    return b;
}

}  // namespace

TFmMyTimeRemind::TFmMyTimeRemind(TDM& dm, QWidget* parent) : QWidget(parent, Qt::Dialog), m_dm(dm) {
    setObjectName(QStringLiteral("FmMyTimeRemind"));
    setWindowTitle(QStringLiteral("定时提醒(闹钟)"));

    auto* outer = new QVBoxLayout(this);
    auto* bar = new QHBoxLayout();
    Sbtn_New = toolButton(this, "Sbtn_New", QStringLiteral("新增"));
    SBtn_Edit = toolButton(this, "SBtn_Edit", QStringLiteral("编辑"));
    SBtn_Delete = toolButton(this, "SBtn_Delete", QStringLiteral("删除"));
    SBtn_QKdata = toolButton(this, "SBtn_QKdata", QStringLiteral("清空"));
    Sbtn_Refresh = toolButton(this, "Sbtn_Refresh", QStringLiteral("刷新"));
    Edt_SearTxt = new QLineEdit(this);
    Edt_SearTxt->setObjectName(QStringLiteral("Edt_SearTxt"));
    Edt_SearTxt->setFixedWidth(160);
    SBtn_SearchA = toolButton(this, "SBtn_SearchA", QStringLiteral("查询"));
    Sbtn_Close = toolButton(this, "Sbtn_Close", QStringLiteral("退出"));
    for (QWidget* w : {static_cast<QWidget*>(Sbtn_New), static_cast<QWidget*>(SBtn_Edit),
                       static_cast<QWidget*>(SBtn_Delete), static_cast<QWidget*>(SBtn_QKdata),
                       static_cast<QWidget*>(Sbtn_Refresh)})
        bar->addWidget(w);
    bar->addStretch(1);
    bar->addWidget(Edt_SearTxt);
    bar->addWidget(SBtn_SearchA);
    bar->addWidget(Sbtn_Close);
    outer->addLayout(bar);

    StrGrid_Remind = new QTableWidget(1, int(std::size(GridColumns)), this);
    StrGrid_Remind->setObjectName(QStringLiteral("StrGrid_Remind"));
    StrGrid_Remind->setSelectionBehavior(QAbstractItemView::SelectRows);
    StrGrid_Remind->setSelectionMode(QAbstractItemView::SingleSelection);
    StrGrid_Remind->setEditTriggers(QAbstractItemView::NoEditTriggers);
    StrGrid_Remind->verticalHeader()->hide();
    StrGrid_Remind->verticalHeader()->setDefaultSectionSize(20);
    QStringList captions;
    for (const GridColumn& c : GridColumns) captions << QString::fromUtf8(c.caption);
    StrGrid_Remind->setHorizontalHeaderLabels(captions);
    // The widths as the list always had them, wide enough for their dates, times and repeats in
    // the font at hand.
    const QFontMetrics metrics = StrGrid_Remind->fontMetrics();
    const int widest[] = {0,
                          metrics.horizontalAdvance(QStringLiteral("0000-00-00")),
                          metrics.horizontalAdvance(QStringLiteral("00:00:00")),
                          metrics.horizontalAdvance(QStringLiteral("每10天一次")),
                          0,
                          metrics.horizontalAdvance(QStringLiteral("播放音乐"))};
    for (int c = 0; c < int(std::size(GridColumns)); ++c)
        StrGrid_Remind->setColumnWidth(c, qMax(GridColumns[c].width, widest[c] + 12));
    StrGrid_Remind->horizontalHeader()->setStretchLastSection(true);
    outer->addWidget(StrGrid_Remind, 1);

    memTodayRemind = new QPlainTextEdit(this);
    memTodayRemind->setObjectName(QStringLiteral("memTodayRemind"));
    memTodayRemind->setReadOnly(true);
    memTodayRemind->setFixedHeight(130);
    outer->addWidget(memTodayRemind);

    popUp = [this](const DueReminder& r) { showRemindForm(r); };
    editReminder = [this](int id) { return runEditor(id); };

    connect(Sbtn_Close, &QToolButton::clicked, this, &QWidget::hide);
    connect(Sbtn_Refresh, &QToolButton::clicked, this, [this] { FillReminderGrid(AllReminders); });
    connect(Sbtn_New, &QToolButton::clicked, this, [this] { Sbtn_NewClick(); });
    connect(SBtn_Edit, &QToolButton::clicked, this, [this] { SBtn_EditClick(); });
    connect(SBtn_Delete, &QToolButton::clicked, this, [this] { SBtn_DeleteClick(); });
    connect(SBtn_SearchA, &QToolButton::clicked, this, [this] { SBtn_SearchAClick(); });
    connect(Edt_SearTxt, &QLineEdit::returnPressed, this, [this] { SBtn_SearchAClick(); });
    connect(SBtn_QKdata, &QToolButton::clicked, this, [this] { SBtn_QKdataClick(); });
    connect(StrGrid_Remind, &QTableWidget::cellDoubleClicked, this, [this] { StrGrid_RemindDblClick(); });

    resize(640, 460);
    if (const QScreen* s = QGuiApplication::primaryScreen())
        move(s->availableGeometry().center() - rect().center());

    LoadDueReminders();
    ClockTimer = new QTimer(this);
    ClockTimer->setObjectName(QStringLiteral("ClockTimer"));
    ClockTimer->setInterval(ClockInterval);
    connect(ClockTimer, &QTimer::timeout, this, [this] { ClockTimerTimer(); });
    ClockTimer->start();
}

TFmMyTimeRemind* TFmMyTimeRemind::of(const TDM& dm) {
    // One per session, made under the opener's name and kept by the data module; it is a top-level
    // window of its own.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* clock = dynamic_cast<TFmMyTimeRemind*>(w); clock && &clock->m_dm == &dm) return clock;
    return nullptr;
}

void TFmMyTimeRemind::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (!event->spontaneous()) FillReminderGrid(AllReminders);
}

bool TFmMyTimeRemind::LoadDueReminders() {
    // The list is replaced as a whole (not emptied first), so the reminders that stay keep the
    // minute they last fired in.
    TClientQuery& q = m_dm.dmNormal().cltQuery1;
    prepareDueQuery(q, m_dm.CurrentUserId, m_dm.helpers().now());
    const bool read = q.tryOpen(reminders::msg::AlarmDueLoadFailed, this);
    if (read) {
        m_due.replaceFrom(q);
        q.Close();
    } else {
        m_due.clear();
    }
    memTodayRemind->setPlainText(m_due.summary());
    return read;
}

void TFmMyTimeRemind::reloadDueList() {
    const bool running = ClockTimer->isActive();
    ClockTimer->stop();
    LoadDueReminders();
    if (running) ClockTimer->start();
}

void TFmMyTimeRemind::ClockTimerTimer() {
    const DueReminder* due = m_due.fire(m_dm.helpers().now());
    if (!due || !popUp) return;
    const DueReminder fired = *due;
    popUp(fired);
}

void TFmMyTimeRemind::showRemindForm(const DueReminder& reminder) {
    auto* form = new TRemindForm(reminder.content, m_dm.helpers().today(), [this] { ring(); });
    form->show();
    form->repaint();
}

void TFmMyTimeRemind::ring() {
    if (m_dm.ReadRegString(QLatin1String(RingSetting)) == QLatin1String("1"))
        m_dm.dmNormal().PlayMessageSound(QStringLiteral("ring"), 0);
}

bool TFmMyTimeRemind::FillReminderGrid(int mode) {
    StrGrid_Remind->clearContents();
    StrGrid_Remind->setRowCount(1);
    ui::BusyCursor busy;
    TClientQuery& q = m_dm.dmNormal().cltQuery1;
    q.Close();
    if (mode == SearchReminders) {
        q.SQL = QStringLiteral("select * from Remind where UserID=:aUserID AND (RemindContent LIKE :aText") +
                sqlquote::likeEscape() + QStringLiteral(") ORDER BY RemindDate DESC");
        q.param(u"aText") =
            sqlquote::likeValue(QStringLiteral("%"), Edt_SearTxt->text().trimmed(), QStringLiteral("%"));
    } else {
        q.SQL = QStringLiteral("select * from Remind where UserID=:aUserID ORDER BY RemindDate DESC");
    }
    q.param(u"aUserID") = m_dm.CurrentUserId;
    if (!q.tryOpen(reminders::msg::AlarmListFailed, this)) return false;
    int row = 0;
    StrGrid_Remind->setUpdatesEnabled(false);
    while (!q.Eof()) {
        StrGrid_Remind->setRowCount(row + 2);
        const int type = int(q.field(u"RecycRemindType").asInteger());
        const QStringList cells{
            QString::number(row + 1),
            MinuteToDate(int(q.field(u"RemindDate").asInteger())).toString(QStringLiteral("yyyy-MM-dd")),
            MinuteToTime(int(q.field(u"RemindTime").asInteger())).toString(QStringLiteral("hh:mm:ss")),
            repeatText(type, int(q.field(u"RecycRemind").asInteger())),
            q.field(u"RemindContent").asString(),
            soundText(int(q.field(u"RemindEvent").asInteger()), q.field(u"RemindFile").asString())};
        for (int c = 0; c < cells.size(); ++c)
            StrGrid_Remind->setItem(row, c, new QTableWidgetItem(cells.at(c)));
        StrGrid_Remind->item(row, 0)->setData(Qt::UserRole, int(q.field(u"RemindID").asInteger()));
        ++row;
        q.Next();
    }
    q.Close();
    StrGrid_Remind->setUpdatesEnabled(true);
    if (row > CleanUpHintAbove) ui::Dialogs::show(this, reminders::msg::AlarmCleanUpHint);
    return true;
}

int TFmMyTimeRemind::currentReminderId() const {
    const QTableWidgetItem* cell = StrGrid_Remind->item(StrGrid_Remind->currentRow(), 0);
    return cell && !cell->text().isEmpty() ? cell->data(Qt::UserRole).toInt() : 0;
}

bool TFmMyTimeRemind::runEditor(int id) {
    TRemindDsgnForm editor(m_dm, this);
    editor.setReminderId(id);
    if (m_dm.dispatcher().runModal)
        m_dm.dispatcher().runModal(editor);
    else
        editor.exec();
    return editor.result() == QDialog::Accepted;
}

void TFmMyTimeRemind::SBtn_SearchAClick() {
    if (Edt_SearTxt->text().trimmed().isEmpty()) {
        ui::Dialogs::show(this, reminders::msg::AlarmSearchEmpty);
        return;
    }
    FillReminderGrid(SearchReminders);
}

void TFmMyTimeRemind::Sbtn_NewClick() {
    if (editReminder && editReminder(0)) FillReminderGrid(AllReminders);
}

void TFmMyTimeRemind::SBtn_EditClick() {
    const int id = currentReminderId();
    if (id == 0) {
        ui::Dialogs::show(this, reminders::msg::AlarmPickToEdit);
        return;
    }
    if (editReminder && editReminder(id)) FillReminderGrid(AllReminders);
}

void TFmMyTimeRemind::SBtn_DeleteClick() {
    const int id = currentReminderId();
    if (id == 0) {
        ui::Dialogs::show(this, reminders::msg::AlarmPickToDelete);
        return;
    }
    TClientQuery& q = m_dm.dmNormal().cltQuery1;
    q.Close();
    q.SQL = QStringLiteral("delete from Remind where RemindID=:aRemindID and UserID=:aUserID");
    q.param(u"aRemindID") = id;
    q.param(u"aUserID") = m_dm.CurrentUserId;
    if (!q.tryExecSQL()) return;
    FillReminderGrid(AllReminders);
    reloadDueList();
}

void TFmMyTimeRemind::SBtn_QKdataClick() {
    if (!ui::Dialogs::ask(this, reminders::msg::AlarmClearAsk)) return;
    TClientQuery& q = m_dm.dmNormal().cltQuery1;
    q.Close();
    q.SQL = QStringLiteral("delete from Remind where UserID=:aUserID");
    q.param(u"aUserID") = m_dm.CurrentUserId;
    if (!q.tryExecSQL()) return;
    FillReminderGrid(AllReminders);
    m_due.clear();
    memTodayRemind->setPlainText(m_due.summary());
}

void TFmMyTimeRemind::StrGrid_RemindDblClick() {
    if (currentReminderId() != 0)
        SBtn_EditClick();
    else
        Sbtn_NewClick();
}

QWidget* makeAlarmClock(TDM& dm, const ModuleContext&) {
    return new TFmMyTimeRemind(dm);
}

}  // namespace reminders
