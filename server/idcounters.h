// The server's id counters: the record ids of the module catalogue's counters and the ids of the
// tables that have no catalogue row. Handlers of rows of the function table.
//
//   nextrecordid(module[, count])   the first of count (default 1) new consecutive ids of the
//                                   module's catalogue counter TllMyTable_f.iValue (a Null counts as
//                                   0); -1, and nothing written, when the catalogue has no row for it
//   nextinisysid()                  a new inisys row id: above the last one given out and above
//                                   every row id present (the negative system rows aside), 1 at first
//
// Each id is given out by one UPDATE that adds to the counter and returns the sum, so two clients
// never get the same id; a client-side read and write-back could hand one id out twice.
#pragma once

#include "serverfunctions.h"

class IdCounters {
public:
    // The most ids one nextrecordid call reserves.
    static constexpr qint64 MaxBlock = 100000;

    static WireAnswer nextRecordId(FunctionContext& ctx, const QVariantList& args);
    static WireAnswer nextInisysId(FunctionContext& ctx, const QVariantList& args);
};
