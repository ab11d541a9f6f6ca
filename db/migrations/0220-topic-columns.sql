-- The topic columns of the card book's fees and visits: their tables have no sName, so they are
-- named by the fee's title and by what the visit was about. New databases get these from the seed;
-- the rows are still missing when this runs on one, so the updates change nothing there.
UPDATE TllMyTable_f SET sTopicName = 'sHint' WHERE iSerNo = 5003;
UPDATE TllMyTable_f SET sTopicName = 'sSubject' WHERE iSerNo = 5004;
