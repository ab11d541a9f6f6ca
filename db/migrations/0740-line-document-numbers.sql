-- Every product line carries its document's number (sSortInfo) and category (sSortNo, sSortName),
-- which the line lists show as "单据编号" and "单据类别". Lines written without them take them from
-- their document; a value a line already has is kept.
UPDATE tlsalchprolit SET
    sSortInfo = CASE WHEN coalesce(trim(tlsalchprolit.sSortInfo), '') = '' THEN h.sNo ELSE tlsalchprolit.sSortInfo END,
    sSortNo = CASE WHEN coalesce(trim(tlsalchprolit.sSortNo), '') = '' THEN h.sSortNo ELSE tlsalchprolit.sSortNo END,
    sSortName = CASE WHEN coalesce(trim(tlsalchprolit.sSortName), '') = '' THEN h.sSortName ELSE tlsalchprolit.sSortName END
FROM tlsalechance h
WHERE h.iID = tlsalchprolit.iFK6017 AND (coalesce(trim(tlsalchprolit.sSortInfo), '') = '' OR coalesce(trim(tlsalchprolit.sSortNo), '') = '' OR coalesce(trim(tlsalchprolit.sSortName), '') = '');
UPDATE tlbackprolit SET
    sSortInfo = CASE WHEN coalesce(trim(tlbackprolit.sSortInfo), '') = '' THEN h.sNo ELSE tlbackprolit.sSortInfo END,
    sSortNo = CASE WHEN coalesce(trim(tlbackprolit.sSortNo), '') = '' THEN h.sSortNo ELSE tlbackprolit.sSortNo END,
    sSortName = CASE WHEN coalesce(trim(tlbackprolit.sSortName), '') = '' THEN h.sSortName ELSE tlbackprolit.sSortName END
FROM tlproback h
WHERE h.iID = tlbackprolit.iFK6023 AND (coalesce(trim(tlbackprolit.sSortInfo), '') = '' OR coalesce(trim(tlbackprolit.sSortNo), '') = '' OR coalesce(trim(tlbackprolit.sSortName), '') = '');
UPDATE tlsaleprolit SET
    sSortInfo = CASE WHEN coalesce(trim(tlsaleprolit.sSortInfo), '') = '' THEN h.sNo ELSE tlsaleprolit.sSortInfo END,
    sSortNo = CASE WHEN coalesce(trim(tlsaleprolit.sSortNo), '') = '' THEN h.sSortNo ELSE tlsaleprolit.sSortNo END,
    sSortName = CASE WHEN coalesce(trim(tlsaleprolit.sSortName), '') = '' THEN h.sSortName ELSE tlsaleprolit.sSortName END
FROM tlsalebill h
WHERE h.iID = tlsaleprolit.iFK6025 AND (coalesce(trim(tlsaleprolit.sSortInfo), '') = '' OR coalesce(trim(tlsaleprolit.sSortNo), '') = '' OR coalesce(trim(tlsaleprolit.sSortName), '') = '');
UPDATE tjInpoProLit SET
    sSortInfo = CASE WHEN coalesce(trim(tjInpoProLit.sSortInfo), '') = '' THEN h.sNo ELSE tjInpoProLit.sSortInfo END,
    sSortNo = CASE WHEN coalesce(trim(tjInpoProLit.sSortNo), '') = '' THEN h.sSortNo ELSE tjInpoProLit.sSortNo END,
    sSortName = CASE WHEN coalesce(trim(tjInpoProLit.sSortName), '') = '' THEN h.sSortName ELSE tjInpoProLit.sSortName END
FROM tlInpoProMang h
WHERE h.iID = tjInpoProLit.iFK6071 AND (coalesce(trim(tjInpoProLit.sSortInfo), '') = '' OR coalesce(trim(tjInpoProLit.sSortNo), '') = '' OR coalesce(trim(tjInpoProLit.sSortName), '') = '');
UPDATE tjExpoProLit SET
    sSortInfo = CASE WHEN coalesce(trim(tjExpoProLit.sSortInfo), '') = '' THEN h.sNo ELSE tjExpoProLit.sSortInfo END,
    sSortNo = CASE WHEN coalesce(trim(tjExpoProLit.sSortNo), '') = '' THEN h.sSortNo ELSE tjExpoProLit.sSortNo END,
    sSortName = CASE WHEN coalesce(trim(tjExpoProLit.sSortName), '') = '' THEN h.sSortName ELSE tjExpoProLit.sSortName END
FROM tlExpoProMang h
WHERE h.iID = tjExpoProLit.iFK6072 AND (coalesce(trim(tjExpoProLit.sSortInfo), '') = '' OR coalesce(trim(tjExpoProLit.sSortNo), '') = '' OR coalesce(trim(tjExpoProLit.sSortName), '') = '');
UPDATE tlpriformprolit SET
    sSortInfo = CASE WHEN coalesce(trim(tlpriformprolit.sSortInfo), '') = '' THEN h.sNo ELSE tlpriformprolit.sSortInfo END,
    sSortNo = CASE WHEN coalesce(trim(tlpriformprolit.sSortNo), '') = '' THEN h.sSortNo ELSE tlpriformprolit.sSortNo END,
    sSortName = CASE WHEN coalesce(trim(tlpriformprolit.sSortName), '') = '' THEN h.sSortName ELSE tlpriformprolit.sSortName END
FROM tlpriceform h
WHERE h.iID = tlpriformprolit.iFK6100 AND (coalesce(trim(tlpriformprolit.sSortInfo), '') = '' OR coalesce(trim(tlpriformprolit.sSortNo), '') = '' OR coalesce(trim(tlpriformprolit.sSortName), '') = '');
UPDATE tjConProLit SET
    sSortInfo = CASE WHEN coalesce(trim(tjConProLit.sSortInfo), '') = '' THEN h.sNo ELSE tjConProLit.sSortInfo END,
    sSortNo = CASE WHEN coalesce(trim(tjConProLit.sSortNo), '') = '' THEN h.sSortNo ELSE tjConProLit.sSortNo END,
    sSortName = CASE WHEN coalesce(trim(tjConProLit.sSortName), '') = '' THEN h.sSortName ELSE tjConProLit.sSortName END
FROM tjConBaseInfo h
WHERE h.iID = tjConProLit.iFK7001 AND (coalesce(trim(tjConProLit.sSortInfo), '') = '' OR coalesce(trim(tjConProLit.sSortNo), '') = '' OR coalesce(trim(tjConProLit.sSortName), '') = '');
UPDATE tjBuyConProLit SET
    sSortInfo = CASE WHEN coalesce(trim(tjBuyConProLit.sSortInfo), '') = '' THEN h.sNo ELSE tjBuyConProLit.sSortInfo END,
    sSortNo = CASE WHEN coalesce(trim(tjBuyConProLit.sSortNo), '') = '' THEN h.sSortNo ELSE tjBuyConProLit.sSortNo END,
    sSortName = CASE WHEN coalesce(trim(tjBuyConProLit.sSortName), '') = '' THEN h.sSortName ELSE tjBuyConProLit.sSortName END
FROM tjBuyConBaseInfo h
WHERE h.iID = tjBuyConProLit.iFK7015 AND (coalesce(trim(tjBuyConProLit.sSortInfo), '') = '' OR coalesce(trim(tjBuyConProLit.sSortNo), '') = '' OR coalesce(trim(tjBuyConProLit.sSortName), '') = '');
