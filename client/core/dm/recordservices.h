// RecordServices: what the record engine (sessions, deletes, imports) needs of the client, and no
// more: the connection pool its statements and batches run on, the id counters, the document
// numbers, the clock of its "today" and "now", and the run values (login context, data version).
//
// TDM owns one and hands it out (TDM::recordServices()); a test makes one from a pool of its own,
// so an engine class is tested without the data modules. The references must outlive every user.
#pragma once

class ConnectionPool;
class DmHelpers;
class DocumentNumbers;
class RecordIds;
struct DmRunValues;

struct RecordServices {
    ConnectionPool& pool;
    const RecordIds& recordIds;
    const DocumentNumbers& documentNumbers;
    // now() and today() of new records and stamps.
    const DmHelpers& clock;
    DmRunValues& runValues;
};
