-- The debt summary of the receivables dashboard sums the open sale bills by customer, salesperson,
-- contract and project, and beside it the approved but not yet invoiced amount by customer and
-- salesperson. The open bills are a small share of all bills and lie scattered through the table;
-- this index holds everything both sums read, in the order of their groups, so they are read from
-- the index alone and need no sort of their own.
CREATE INDEX IF NOT EXISTS tlsalebill_sHabitus_sums ON tlsalebill (sHabitus, sCustom, sEmSale, iFk6061, iFK6066, fRealTotalMoney, fgetmoney, fwritinvo, fungetmoney, sAlInvo);
