// The two follow-up dates of a company, moved by its contact records: dReserve1, the next follow-up
// (day 0, 1899-12-30, for none), and dReserve2, the last contact (null or day 0: never contacted).
// Both are Jet day numbers in the company tables (tlcustomercom, tlsalecustom, tjsupplcust); they
// go into statements as bound dates.
//
// A contact record concerns one company: its customer link when above 0, else its dealer link,
// else its supplier link. The last-contact date only moves forward, in one statement that the
// record's save runs in its own batch, so two saves at once cannot move it back. The next
// follow-up date is what the user answers after an ended contact; the shortcuts of that answer
// ("本周1".."本周5", "下周一".."下周六") are days of this and next week.
//
// Widget-free: the contact-record form and the company form use it alike.
#pragma once

#include <QDate>
#include <QString>
#include <optional>

class ClientBatch;
class QWidget;
class TDM;

namespace followup {

struct Company {
    int code = 0;  // 6061 customer, 6066 dealer, 7002 supplier; 0 none
    qint64 id = -1;

    bool valid() const { return code != 0 && id > 0; }
    // "tlcustomercom", "tlsalecustom", "tjsupplcust"; empty for none.
    QString table() const;
    // "客户", "经销商", "供应商"; empty for none.
    QString kindWord() const;
};

// The company of a record's three links (-1 or 0 for none).
Company companyOf(qint64 customerId, qint64 dealerId, qint64 supplierId);

// Adds to a save's batch the move of the company's last-contact date to `start` (a contact on or
// before today). A later stored date stays; a null one counts as never contacted.
void addLastContact(ClientBatch& batch, const Company& company, const QDate& start);

// The stored next follow-up date; nullopt when the read failed or found no row (no message).
std::optional<QDate> readNextFollowUp(TDM& dm, const Company& company);
// Writes the next follow-up date; an invalid date writes day 0 (no follow-up). A failure says so
// ("更新业务单位下次回访日期出错") and gives false.
bool writeNextFollowUp(TDM& dm, const Company& company, const QDate& date, QWidget* parent = nullptr);

// This week's Monday: for Monday to Saturday the Monday of the week, for Sunday the next day.
QDate thisWeekMonday(const QDate& today);
// Next week's Monday: today + 8 on Sunday, + 7 on Monday ... + 2 on Saturday.
QDate nextWeekMonday(const QDate& today);
// Whether "本周n" (tag n - 1, 0 to 4) is offered today: never on Saturday or Sunday, and not for
// the days of the week already past.
bool thisWeekOffered(const QDate& today, int tag);
// "(n天后提醒)": the days from today to the date.
QString daysLabel(const QDate& today, const QDate& date);

}  // namespace followup
