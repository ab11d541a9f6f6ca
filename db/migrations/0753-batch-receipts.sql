-- What a client's batch leaves behind to tell that it was stored: where the server no longer knows
-- what became of a batch whose answer was lost (it restarted since, or the client logged in again),
-- the client reads the batch's receipt. A batch writes its receipt into a slot of its own in the same
-- transaction as the rest, so the receipt is there exactly when the batch was stored. A client's
-- slots are 64 (its batch number modulo 64) in a block its batch sequence picks; a slot holds the
-- last batch written to it, so the table never holds more than 2^18 rows.
--
-- Column types follow the first letter of the name (i INTEGER, d DATE).

-- no module of its own
CREATE TABLE IF NOT EXISTS tllBatchReceipt (
    iSlot INTEGER PRIMARY KEY,                   -- (sequence & 0xFFF) * 64 + (number & 63)
    iBatch INTEGER NOT NULL,                     -- the batch's id (sequence * 2^32 + number)
    dDate DATE                                   -- when it was stored
);
