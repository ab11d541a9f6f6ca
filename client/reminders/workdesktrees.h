// The work desk's two reminder trees without widgets: for one day, the own work of the login user
// and the work of the whole team, gathered section by section from the customer, sales, contract,
// service, office, journal and stock tables into nodes with a text, an icon role and an integer.
//
// A node's integer tells what it stands for: a group -199 … -1, a section minus its module code
// (always below -199), a record its iID (above 0), a more link minus the section's code or one of
// the customer-resource codes (-3061, -3104, -3114, -3124, -3161, -3261, -3361). A group is a top
// node, a section its child, records and the more link the section's children.
//
// Each section counts its rows and reads its first three (the two journal sections read every
// row). Dates and the user's name are bound; the service-order condition quotes the name. A
// failing section ends the build: the nodes added so far stay, no group is expanded and the
// failure carries the section's error text. Blocking calls on the caller's thread.
#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <functional>

class TClientQuery;

namespace workdesk {

// What a node's picture shows; the trees turn a role into one of the shared pictures.
enum class Icon {
    Group,
    CustomerSection,
    BirthdaySection,
    BusinessSection,
    ServiceSection,
    ApprovalSection,
    AnnouncementSection,
    JournalSection,
    ContactSection,
    ReceivableSection,
    ShippingSection,
    StockSection,
    Record,
    Due,
    Overdue,
    MoreLink,
    NoRight,
    Announcement,
};

struct WorkNode {
    QString text;
    Icon icon = Icon::Record;
    int data = 0;
    bool expanded = false;
    QList<WorkNode> children = {};
};

enum class WorkTreeKind { Mine, Team };

// What a build reads besides the database.
struct WorkDeskDay {
    QString user;  // the login user's name
    QDate day;     // the day picked in the calendar
    QDate today;   // for the due and overdue pictures and the contact periods
    // Whether the user's module tree holds a module code.
    std::function<bool(int code)> holds;
    // The codes of the customers and contact-records entries (full module, else own view; 0 none).
    int customersEntry = 0;
    int contactsEntry = 0;
    // The stored warning (own customers) and protection (team) periods, as the registry holds them.
    QString warningPeriod;
    QString protectionPeriod;
};

struct WorkTree {
    QList<WorkNode> groups;
    // The failing section's error text; empty when every section was read.
    QString failure;
};

inline constexpr int FirstGroupData = -199;
inline constexpr int LastGroupData = -1;
inline bool isGroupData(int data) {
    return data >= FirstGroupData && data <= LastGroupData;
}

WorkTree buildWorkTree(WorkTreeKind kind, const WorkDeskDay& in, TClientQuery& query);

// The count of a section's text: right-aligned in three characters, longer counts whole.
QString FormatNodeCount(qint64 count);
// The start of an announcement's line for its priority and importance texts.
QString announcementPrefix(const QString& priority, const QString& importance);
// A stored period: trimmed, a whole number of 0 or more; anything else (empty too) is fallback.
int periodDays(const QString& stored, int fallback);

}  // namespace workdesk
