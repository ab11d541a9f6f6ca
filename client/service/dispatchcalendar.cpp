#include "dispatchcalendar.h"

#include <QHash>

namespace service::dispatch {

QList<StaffRow> buildStaffRows(const QList<StaffLoad>& loads, const QStringList& users,
                               const QList<Booking>& bookings, int daysInMonth) {
    const int days = qMax(0, daysInMonth);
    QList<StaffRow> rows;
    rows.reserve(loads.size() + users.size() + 1);
    const auto emptyRow = [days] {
        StaffRow r;
        r.days = QStringList(days, QString());
        return r;
    };
    for (const StaffLoad& load : loads) {
        StaffRow r = emptyRow();
        r.number = QStringLiteral("%1").arg(rows.size() + 1, 3, 10, QLatin1Char('0'));
        r.staff = load.staff;
        r.count = QString::number(load.count);
        rows.append(r);
    }
    if (rows.isEmpty()) rows.append(emptyRow());

    // The first row of each staff text, as a booking finds it.
    QHash<QString, int> rowOfStaff;
    const auto remember = [&rowOfStaff](const QString& staff, int row) {
        if (!staff.trimmed().isEmpty() && !rowOfStaff.contains(staff)) rowOfStaff.insert(staff, row);
    };
    for (int i = 0; i < rows.size(); ++i) remember(rows.at(i).staff, i);

    for (const QString& user : users) {
        bool listed = false;
        for (const StaffRow& r : rows)
            if (r.staff == user) {
                listed = true;
                break;
            }
        if (listed) continue;
        if (!rows.last().staff.trimmed().isEmpty()) rows.append(emptyRow());
        rows.last().number = QString::number(rows.size());
        rows.last().staff = user;
        remember(user, int(rows.size() - 1));
    }

    for (const Booking& b : bookings) {
        if (b.day < 1 || b.day > days) continue;
        const auto it = rowOfStaff.constFind(b.staff);
        if (it == rowOfStaff.constEnd()) continue;
        rows[*it].days[b.day - 1] += QLatin1Char('*');
    }
    return rows;
}

int proposedRow(const QStringList& dayCells) {
    for (int marks = 0; marks <= 4; ++marks) {
        const QString wanted(marks, QLatin1Char('*'));
        for (int i = 0; i < dayCells.size(); ++i)
            if (dayCells.at(i).trimmed() == wanted) return i;
    }
    return 0;
}

QString distanceLabel(const QDate& booked, const QDate& today) {
    const qint64 days = today.daysTo(booked);
    if (days == 0) return QStringLiteral("今天");
    return days < 0 ? QString::number(-days) + QStringLiteral("天前")
                    : QString::number(days) + QStringLiteral("天后");
}

QDate shiftMonth(int year, int month, int step) {
    return QDate(year, month, 1).addMonths(step);
}

}  // namespace service::dispatch
