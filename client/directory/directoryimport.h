// DirectoryImport: found companies into the customer table (tlcustomercom), one company at a time.
//
// A company whose name an existing customer has, compared whole (a blank more is another name), is
// not imported. The duplicate test and the insert are two statements: another user may insert the
// same name in between, as with every company form. Each insert goes as a batch of its own, so a
// failed one writes nothing; its id is spent all the same (ids come from the module's counter).
// A company's batch is that company's (its subject, query/clientbatch.h): one whose answer was lost
// is told as what became of it, never taken for the next company's.
#pragma once

#include <QDate>
#include <QString>
#include <optional>

#include "directoryservice.h"

class QWidget;
class TDM;

namespace directory {

struct ImportTarget {
    QString categoryItem;  // "code|name" of the chosen customer category
    bool pool = false;     // into the shared customer pool
    QString salesperson;   // when not into the pool; empty: the login user
    QString loginUser;
    QString province;  // of the search, trimmed
    QString city;      // of the search ("全部" for all cities), trimmed
    QDate today;
};

class DirectoryImport {
public:
    static constexpr int CustomerModule = 6061;
    static constexpr int EmailLength = 50;
    inline static const QString Pool = QStringLiteral("团队共享");

    explicit DirectoryImport(TDM& dm) : m_dm(dm) {}

    // True when a customer has the name, false when none has; std::nullopt when the test failed.
    std::optional<bool> CompanyExists(const QString& name);
    // What became of a company's insert: written by this press; stored by an earlier press whose
    // answer was lost (not by this one); not to be told (its answer lost); not written; not written
    // because no id was to be had, which no next company gets either.
    enum class Written { Stored, StoredEarlier, Unknown, Failed, NoId };
    // Inserts the company. A draw the server refused (or a counter missing) is told in a box over
    // parent, in the server's own words, which `why` takes for the memo.
    Written ImportCompany(const Company& company, const ImportTarget& target, QWidget* parent, QString& why);

    // The pieces of the mapping, each as the customer record stores it.
    static QString people(const ImportTarget& target);
    static int employees(const QString& text);
    static QString mainContact(const Company& company);
    static QString memo(const Company& company);

private:
    TDM& m_dm;
};

}  // namespace directory
