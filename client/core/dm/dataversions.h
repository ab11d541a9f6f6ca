// What each data version of a database holds: the client reads the version at login
// (DmRunValues::DataVersion) and asks this one table before it shows, reads or writes a feature that
// older databases lack. A column that only a feature brings says so in its form's field table
// (FieldSpec::since): the record session leaves it out on a database without the feature, so the
// form works on tables that never had it.
#pragma once

namespace dataversion {

enum class Feature {
    // What every database has: a field table's row without a version of its own.
    Base,
    // The purchase contract of a stock-in voucher (iFK7015) and the imports from purchase contracts.
    StockInPurchaseContract,
    // The payment agreement of a stock-in voucher (sAlPay, dmonylim).
    StockInPaymentAgreement,
    // The product class controls and list column (the column sReserve1 is always there).
    ProductClass,
    // The product's ten custom fields sSelf1 to sSelf10.
    ProductCustomFields,
    // The column layout of document lines and the extended product columns; below it the line
    // grid runs its fixed sixteen columns.
    ColumnLayout,
    // The follow-up tabs of the quote and the sale bill.
    FollowUpTabs,
    // The destination account's id of an internal transfer (tlledgerzz.iFkE6028).
    TransferDestination,
    // The voucher number and stock-in link of an other-money entry (sSortinfo, iFK6071).
    OtherMoneyVoucher,
    // An account's credit line and its partners (tlledgermnge.fcremoney, iFk6061, iFk6066).
    AccountPartners,
};

// The first data version that has the feature.
constexpr int since(Feature feature) {
    switch (feature) {
        case Feature::Base:
            return 0;
        case Feature::StockInPurchaseContract:
            return 1003;
        case Feature::StockInPaymentAgreement:
            return 1004;
        case Feature::ProductClass:
            return 1005;
        case Feature::ProductCustomFields:
            return 1009;
        case Feature::ColumnLayout:
            return 1011;
        case Feature::FollowUpTabs:
            return 1012;
        case Feature::TransferDestination:
        case Feature::OtherMoneyVoucher:
        case Feature::AccountPartners:
            return 1004;
    }
    return 0;
}

// Whether a client running the column layout has the feature whatever version it read: the product
// and voucher columns the login's switch to the column layout brings along. The money documents'
// columns follow the version alone.
constexpr bool comesWithColumnLayout(Feature feature) {
    return feature != Feature::TransferDestination && feature != Feature::OtherMoneyVoucher &&
           feature != Feature::AccountPartners;
}

constexpr bool has(int dataVersion, Feature feature) {
    return dataVersion >= since(feature);
}

// As the client runs: the login turns the column layout on (columnLayoutMode 1) from the same version,
// so a client in the column layout has every feature up to it.
constexpr bool has(int dataVersion, int columnLayoutMode, Feature feature) {
    return has(dataVersion, feature) || (columnLayoutMode != 0 && comesWithColumnLayout(feature) &&
                                         since(feature) <= since(Feature::ColumnLayout));
}

}  // namespace dataversion
