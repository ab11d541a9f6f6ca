// What the product quick search of the document lines decides without widgets: its statements by
// mode, the mnemonic trigger, the search grid's layout and the run of one search into a dataset.
//
// Modes: 20 the newest products not below zero stock (first showing, "查询" with an empty box,
// after a new product), 25 the newest 500 in stock ("更多..."), 1 a text in any of seven columns
// ("查询", Enter), 2 a mnemonic or number (typing). Every search is limited to the group's granted
// warehouse category: its code is a bound LIKE prefix, and a grant that cannot be used is a code no
// category begins with, so such a group finds nothing. The typed text is bound as "%text%" with its
// own %, _ and \ escaped, so they match only themselves.
#pragma once

#include <QList>
#include <QString>

#include "lines/linecolumns.h"

class TClientQuery;

namespace quicksearch {

enum Mode { Text = 1, Mnemonic = 2, Recent = 20, InStock = 25 };

// The statement of a mode; limited adds the bound category prefix :asSortNo. Empty for another mode.
QString statement(int mode, bool limited);
// How many products a mode shows at most.
int rowLimit(int mode);
// Whether typing this (trimmed) text starts a mnemonic search: letters A-Z, a-z and digits only, at
// least minLength of them.
bool startsMnemonicSearch(const QString& text, int minLength);
// The owner's definitions as the search grid shows them: totals, quantity, cost and memo hidden, the
// warehouse shown, and the prices hidden for the stock-in voucher and the purchase contract, which
// take the cost instead.
QList<lines::LineColumn> searchColumns(QList<lines::LineColumn> columns, int hostCode);

// Sets the query's statement and parameters for one search; the caller opens it. grantedCode:
// empty for all categories.
void prepare(TClientQuery& query, int mode, const QString& text, const QString& grantedCode);

}  // namespace quicksearch
