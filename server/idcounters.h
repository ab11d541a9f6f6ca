// The server's id counters: the record ids of the module catalogue's counters and the ids of the
// tables that have no catalogue row. Handlers of rows of the function table.
//
//   nextrecordid(module[, count])   the first of count (default 1) new consecutive ids of the
//                                   module's catalogue counter TllMyTable_f.iValue (a Null counts as
//                                   0); -1, and nothing written, when the catalogue has no row for it
//   nextinisysid()                  a new inisys row id: the first id above the last one given out
//                                   that no row holds (the negative system rows aside), 1 at first
//
// Each id is given out by one UPDATE that adds to the counter and returns the sum, so two clients
// never get the same id; a client-side read and write-back could hand one id out twice.
//
// The client keeps ids in 32 bits: no draw may take a counter past MaxId, whatever the requests.
// A draw that would is refused with nothing written. A user draws only the counters of modules his
// group may write rows into (idcounters.cpp lists which modules write into which counters), those
// every user keeps his own records with, and no other; the counters of the users and groups (-1004)
// and of the rights rows (-1005) serve only the user administration, whose rows they number, and
// the administration draws every counter.
// What one user draws (all his sessions together) comes out of his budget (idbudget.h), which
// refills at a rate far more than a person saves or an import inserts (one id per record
// and round trip), yet so few that a user drawing nothing but ids needs weeks to use up a counter.
// Under that bound, a counter can still near its top only over a long time; the log warns from
// WarnAbove on, and the administrator sets the counter back to the largest id the module's table
// holds (the ids above it were drawn and never stored), as the data initialisation sets it to 0
// after emptying the table: only a session that may run the data initialisation (or the user
// administration) sets a counter back, since one set below the ids in use fails every user's next
// saves with a taken id.
#pragma once

#include "serverfunctions.h"

class IdCounters {
public:
    // The largest id the client stores.
    static constexpr qint64 MaxId = 2147483647;
    // The most ids one nextrecordid call reserves: more lines than any document holds.
    static constexpr qint64 MaxBlock = 100000;
    // From here on each draw logs that the counter nears the top.
    static constexpr qint64 WarnAbove = MaxId - 50000000;

    static WireAnswer nextRecordId(FunctionContext& ctx, const QVariantList& args);
    static WireAnswer nextInisysId(FunctionContext& ctx, const QVariantList& args);
};
