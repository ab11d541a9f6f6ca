// The related-records panel's statements and texts as plain functions, so they are tested without
// the window: the tab builds, the standard related statement and its format step, the product-line
// and product-movement statements, the kind of a tab, the captions, and the texts of the cards.
#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>

class ModuleTraits;

namespace list::related {

// The format step of a stored condition: "%%" becomes "%", "%s" the search text, and any other
// "%" stays as it is.
QString formatCondition(const QString& text, const QString& search);

// The tab build's statement: extraMol 1 lists every related module, anything else only the ones
// the group has a rights row for.
QString tabBuildStatement(int module, int extraMol, int groupNo);

// The standard related statement (mode 0) for table t of the records linked to `id` of the base
// module, the stored condition passed through the format step. `transfers` adds the receiving
// account of account transfers.
QString relatedStatement(const QString& table, int baseModuleCode, qint64 id, const QString& condition,
                         const QString& search, bool transfers);

// Whether the statement lists the records received by the base record too (the related module's
// bothWaysOf, as the account transfers).
bool listsTransfersBothWays(const ModuleTraits& traits, int dataVersion, int relatedCode, int moduleCode);

// The product lines of every document of the record (kind 1, sub-tab 1); empty for other pairs.
QString productLinesStatement(const ModuleTraits& traits, int baseModuleCode, int relatedCode, qint64 id);
// The line module a tab switches to on its sub-tab 1; the code itself when it has none.
int lineModuleOf(const ModuleTraits& traits, int relatedCode);

// The moves of a product (kind 2): its number and warehouse quoted; no warehouse condition when all
// warehouses are asked; ownUser, when not empty, limits the sale lines to that user's. Empty for a
// related code without moves.
QString productMovesStatement(const ModuleTraits& traits, int relatedCode, const QString& productNo,
                              const QString& warehouse, bool allWarehouses, const QString& ownUser);

// 0 plain list, 1 list with a product-line sub-tab, 2 product movements, 3 contact records or
// contacts with the card view.
int tabKind(const ModuleTraits& traits, int baseModuleCode, int relatedCode);

// The caption of the panel's "添加相关记录" button for a related code.
QString newButtonCaption(const ModuleTraits& traits, int relatedCode);
// The fixed caption of a related module in the table build; empty where the alias is used.
QString fixedTabCaption(const ModuleTraits& traits, int relatedCode);

// The own views' related modules (a condition on b.iSerNo) and the code each opens records with.
QString ownViewModules(const ModuleTraits& traits, int moduleCode);
int ownViewCode(const ModuleTraits& traits, int relatedCode);
// Whether a related tab offers the card view (contact records and contacts).
bool offersCards(const ModuleTraits& traits, int relatedCode);

// The day text of a contact-record card: "今天", n + "天前" or n + "天后" by calendar days.
QString cardDayText(const QDateTime& begin, const QDate& today);

struct ContactRecordCard {
    QDateTime begin;  // invalid for no date
    QString name, type, habitus, company, contact, memo;
};
// The card text of a contact record: day and name, date and state, company and contact, memo.
QString contactRecordCardText(const ContactRecordCard& card, const QDate& today);

struct ContactCard {
    QString name, sex, dept, duty, mobile, mail, memo;
    QDateTime date;
};
QString contactCardText(const ContactCard& card);

}  // namespace list::related
