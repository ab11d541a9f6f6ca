-- The stock in/out statistics sum each month's stock-in and stock-out lines by product number, name,
-- size and model. Through the date index alone every line of the month is fetched from the table
-- row by row; these indexes hold everything the two sums read, so the month's lines are read from
-- the index alone, in date order, and only the grouping's sort remains.
CREATE INDEX IF NOT EXISTS tjInpoProLit_stats ON tjInpoProLit (ddate, sNo, sName, specif, smodel, iNumber);
CREATE INDEX IF NOT EXISTS tjExpoProLit_stats ON tjExpoProLit (ddate, sNo, sName, specif, smodel, iNumber);
