#include "timedreminders.h"

#include "gbk.h"
#include "query/tclientquery.h"

namespace reminders {

namespace {

constexpr int MinutesPerDay = 1440;

const QDate& epoch() {
    static const QDate e(1899, 12, 30);
    return e;
}

// Every N days from the start day, at the time of day.
bool everyDays(const DueReminder& r, int minuteOfDay, int dayMinute, int days) {
    if (days < 1 || minuteOfDay != r.timeOfDay || dayMinute < r.startDay) return false;
    return (qint64(dayMinute) - r.startDay) % (qint64(days) * MinutesPerDay) == 0;
}

// No character takes more than two GBK bytes: a text of at most half the bytes in UTF-16 units
// fits as it is, without converting it.
QString cutToBytes(const QString& text, int bytes) {
    return text.size() * 2 <= bytes ? text : gbk::leftBytes(text, bytes);
}

}  // namespace

int MinuteNumber(const QDate& date, const QTime& time) {
    const qint64 days = date.isValid() ? epoch().daysTo(date) : 0;
    const int minutes = time.isValid() ? time.hour() * 60 + time.minute() : 0;
    return int(days * MinutesPerDay + minutes);
}

int MinuteNumber(const QDateTime& at) {
    return MinuteNumber(at.date(), at.time());
}

namespace {

// Floor division, so a minute before the epoch still has its time of day forward from midnight.
// Date and time apart: a local QDateTime asks the time zone, which the loads of many rows feel.
QDate minuteDate(int minute) {
    int days = minute / MinutesPerDay;
    if (minute % MinutesPerDay < 0) --days;
    return epoch().addDays(days);
}

QTime minuteTime(int minute) {
    int rest = minute % MinutesPerDay;
    if (rest < 0) rest += MinutesPerDay;
    return QTime(rest / 60, rest % 60);
}

}  // namespace

QDateTime MinuteToDateTime(int minute) {
    return QDateTime(minuteDate(minute), minuteTime(minute));
}

QDate MinuteToDate(int minute) {
    return minuteDate(minute);
}

QTime MinuteToTime(int minute) {
    return minuteTime(minute);
}

DueReminder makeDueReminder(int id, int startDay, int timeOfDay, int repeatType, int repeatValue,
                            int soundKind, const QString& soundFile, const QString& content) {
    DueReminder r;
    r.id = id;
    r.startDay = startDay;
    r.timeOfDay = timeOfDay;
    r.repeatType = repeatType;
    r.repeatValue = repeatValue;
    r.soundKind = soundKind;
    r.soundFile = cutToBytes(soundFile, DueFileBytes);
    r.content = cutToBytes(content, DueContentBytes);
    const QDate start = minuteDate(startDay);
    r.startMonthDay = start.day();
    r.startYearDay = start.dayOfYear();
    return r;
}

namespace {

// The clock's fields a tick compares with every reminder, worked out once a tick.
struct DueMoment {
    int minuteOfDay;  // a
    int dayMinute;    // b
    int monthDay;
    int yearDay;

    explicit DueMoment(const QDateTime& now)
        : minuteOfDay(MinuteNumber(QDate(), now.time())),
          dayMinute(MinuteNumber(now.date(), QTime())),
          monthDay(now.date().day()),
          yearDay(now.date().dayOfYear()) {}
};

bool dueAt(const DueReminder& r, const DueMoment& m) {
    const int a = m.minuteOfDay, b = m.dayMinute;
    if (r.repeatType == 1) return everyDays(r, a, b, r.repeatValue);
    switch (r.repeatValue) {
        case 0:
            return a == r.timeOfDay && b == r.startDay;
        case 1: {
            const qint64 since = qint64(b) + a - r.firstDue();
            return since >= 0 && since % 60 == 0;
        }
        case 2:
            return everyDays(r, a, b, 1);
        case 3:
            return everyDays(r, a, b, 3);
        case 4:
            return everyDays(r, a, b, 7);
        case 5:
            return everyDays(r, a, b, 10);
        case 6:
            return a == r.timeOfDay && b >= r.startDay && m.monthDay == r.startMonthDay;
        case 7:
            return a == r.timeOfDay && b >= r.startDay && m.yearDay == r.startYearDay;
        default:
            return false;
    }
}

}  // namespace

bool isDue(const DueReminder& r, const QDateTime& now) {
    return dueAt(r, DueMoment(now));
}

const QStringList& periodNames() {
    static const QStringList names{QStringLiteral("当次有效"), QStringLiteral("每小时一次"),
                                   QStringLiteral("每天一次"), QStringLiteral("每3天一次"),
                                   QStringLiteral("每周一次"), QStringLiteral("每10天一次"),
                                   QStringLiteral("每月一次"), QStringLiteral("每年一次")};
    return names;
}

QString repeatText(int repeatType, int repeatValue) {
    if (repeatType == 1) return QStringLiteral("每%1天一次").arg(repeatValue);
    const int index = qMax(0, repeatValue);
    return index < periodNames().size() ? periodNames().at(index) : QString();
}

QString soundText(int soundKind, const QString& soundFile) {
    switch (soundKind) {
        case 0:
            return QStringLiteral("运行程序");
        case 1:
        case 2:
            return QStringLiteral("播放音乐");
        case 3:
            return QStringLiteral("显示图片");
        case SoundSpeaker:
            return soundFile == QLatin1String("-1") ? QStringLiteral("无声音") : QStringLiteral("有声音");
        default:
            return QStringLiteral("无提醒");
    }
}

void DueList::replaceFrom(TClientQuery& q) {
    QList<DueReminder> items;
    items.reserve(q.RecordCount());
    // The columns by position, found once: thousands of rows each read eight.
    const Dataset& rows = q.data();
    const auto column = [&rows](QStringView name) { return int(rows.columnIndex(name)); };
    const int id = column(u"RemindID"), date = column(u"RemindDate"), time = column(u"RemindTime"),
              type = column(u"RecycRemindType"), value = column(u"RecycRemind"),
              event = column(u"RemindEvent"), file = column(u"RemindFile"),
              content = column(u"RemindContent");
    while (!q.Eof()) {
        items << makeDueReminder(int(q.field(id).asInteger()), int(q.field(date).asInteger()),
                                 int(q.field(time).asInteger()), int(q.field(type).asInteger()),
                                 int(q.field(value).asInteger()), int(q.field(event).asInteger()),
                                 q.field(file).asString(), q.field(content).asString());
        q.Next();
    }
    replace(std::move(items));
}

void DueList::replace(QList<DueReminder> items) {
    QHash<int, int> fired;
    for (const DueReminder& r : std::as_const(m_items))
        if (r.lastFired != 0) fired.insert(r.id, r.lastFired);
    for (DueReminder& r : items) r.lastFired = fired.value(r.id, r.lastFired);
    m_items = std::move(items);
}

const DueReminder* DueList::fire(const QDateTime& now) {
    const int minute = MinuteNumber(now);
    const DueMoment moment(now);
    for (DueReminder& r : m_items) {
        if (qint64(minute) - r.lastFired <= 1) continue;
        if (!dueAt(r, moment)) continue;
        r.lastFired = minute;
        return &r;
    }
    return nullptr;
}

QString DueList::summary() const {
    QString text = QStringLiteral("今日提醒：%1项\n\n").arg(m_items.size());
    int number = 0;
    for (const DueReminder& r : m_items)
        text += QStringLiteral("    %1) 时间:%2 提醒内容:%3\n\n")
                    .arg(QString::number(++number),
                         minuteDate(r.firstDue()).toString(QStringLiteral("yyyy-MM-dd")) + u' ' +
                             minuteTime(r.firstDue()).toString(QStringLiteral("hh:mm:ss")),
                         r.content);
    return text;
}

void prepareDueQuery(TClientQuery& q, int userId, const QDateTime& now) {
    q.Close();
    q.SQL = QStringLiteral(
        "select * from Remind where UserID=:aUserID and ( (RemindDate+RemindTime>:aNow) or "
        "(RecycRemind<>0) )");
    q.param(u"aUserID") = userId;
    q.param(u"aNow") = MinuteNumber(now) - 1;
}

}  // namespace reminders
