// SalesRemind: the reading and the rules of the salesperson warnings, without a window.
//
// Three measures, each the latest date of one kind of work by a person (or the whole team, the
// trimmed names "团队整体" and "整个团队"): 1 the last contact of a customer (tlcustomercom.dReserve2,
// by sResponPeople), 2 the last customer added (tlcustomercom.dDate, by sResponPeople), 3 the last
// sale bill (tlsalebill.dDate, by sEmSale). A person is a bound name compared with the whole
// people field. The days since are the latest date minus the reference day, truncated toward
// zero: below 0 the date lies that many days back, 0 today, above 0 after the reference day (a
// planned contact counts as activity). No date at all, the zero date or anything 3000 days or
// more back reads NoDate (-3000).
//
// A measure's view (text, bar, warning) follows from its days alone; the summary from the views of
// the measures the user may run: W (nothing for 30 days) holds while every measure that ran lies 30
// days or more back, G (good news) while none lies more than 5 days back; with none run both hold.
#pragma once

#include <QColor>
#include <QDate>
#include <QList>
#include <QString>
#include <optional>

class ConnectionPool;

namespace salesremind {

enum class Measure { Contact = 1, NewCustomer = 2, SaleBill = 3 };

inline constexpr int NoDate = -3000;
inline constexpr int BarPerDay = 15;
inline constexpr int FullBar = 450;
// The text of a measure the user holds neither module of.
inline constexpr const char* NoRightText = "没有管理此模块的授权,请授权后再分析";

// "团队整体" and "整个团队", trimmed.
bool isWholeTeam(const QString& person);

// The statement of a measure; a person's filter binds :aPerson.
QString daysStatement(Measure measure, bool wholeTeam);
// Whole days from the reference day to the latest day number (empty: none), as described above.
int daysFrom(std::optional<double> latest, QDate reference);

// Reads one measure for a person. Throws WireError.
int DaysSinceLast(ConnectionPool& pool, const QString& person, Measure measure, QDate reference);

// The bar and the text of one measure.
struct MeasureView {
    QString text;
    int barWidth = 1;
    QString barText;  // "警告！" or empty
    QColor barColour;
    bool active = false;  // less than 30 days back: clears W
    bool behind = false;  // more than 5 days back: clears G
};
MeasureView measureView(Measure measure, int days);

inline const QColor GreenBar{0x80, 0xFF, 0x00};    // stored $00FF80
inline const QColor WarningBar{0xFF, 0x80, 0x40};  // stored $004080FF

// The summary line and whether "如何开展销售工作？" shows, from the three text labels (in order,
// whatever they read) and the views of the measures that ran.
struct Summary {
    QString text;
    bool howTo = false;
};
Summary summarise(const QString& person, const QStringList& texts, const QList<MeasureView>& ran);

}  // namespace salesremind
