-- The work desk reads, for one day, a salesperson's customers by the day they are to be called back,
-- were last contacted or were entered, everybody's customers by their last contact, and a
-- salesperson's contact records by their start. With the salesperson alone the index names every
-- customer of a busy salesperson; these pairs find the day's rows directly and give the last
-- contacts in order, so a section's first rows need no sort.
CREATE INDEX IF NOT EXISTS tlcustomercom_sResponPeople_dReserve1 ON tlcustomercom (sResponPeople, dReserve1);
CREATE INDEX IF NOT EXISTS tlcustomercom_sResponPeople_dReserve2 ON tlcustomercom (sResponPeople, dReserve2);
CREATE INDEX IF NOT EXISTS tlcustomercom_sResponPeople_dDate ON tlcustomercom (sResponPeople, dDate);
CREATE INDEX IF NOT EXISTS tlcustomercom_dReserve2 ON tlcustomercom (dReserve2);
CREATE INDEX IF NOT EXISTS tlsalebusin_performer_dBegDate ON tlsalebusin (performer, dBegDate);
