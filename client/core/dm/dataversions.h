// What each data version of a database holds: the client reads the version at login
// (DmRunValues::DataVersion) and asks this one table before it shows, reads or writes a feature that
// older databases lack. A form that goes without a feature also leaves its columns out of the field
// table it hands its session, so it works on tables that never had them.
#pragma once

namespace dataversion {

enum class Feature {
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
};

// The first data version that has the feature.
constexpr int since(Feature feature) {
    switch (feature) {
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
    }
    return 0;
}

constexpr bool has(int dataVersion, Feature feature) {
    return dataVersion >= since(feature);
}

// As the client runs: the login turns the column layout on (columnLayoutMode 1) from the same version,
// so a client in the column layout has every feature up to it.
constexpr bool has(int dataVersion, int columnLayoutMode, Feature feature) {
    return has(dataVersion, feature) ||
           (columnLayoutMode != 0 && since(feature) <= since(Feature::ColumnLayout));
}

}  // namespace dataversion
