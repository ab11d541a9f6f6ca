-- The dispatch calendar reads a month of service orders by their booking day (the load of every
-- person, the unassigned orders) and one person's orders of one day; without an index on the
-- booking each read walks the whole table.
CREATE INDEX IF NOT EXISTS tlserforcust_dBook ON tlserforcust (dBook);
CREATE INDEX IF NOT EXISTS tlserforcust_sSerLM_dBook ON tlserforcust (sSerLM, dBook);
