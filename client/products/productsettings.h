// The company's industry switches and the user's decimal places, without widgets.
//
// The switches live in the column catalogue TllMyFiled_f: for module 7003 a switch is iReserve1 of
// the row with its field name (1 on, anything else or no row off), and eleven of them are mirrored
// into iFieldshow of the same rows of the eight document-line modules with the opposite sense
// (0 the column is shown, 1 hidden). A save writes all of them in one batch, so the rows of 7003 and
// their mirrors never disagree; a row that is missing is simply not changed.
//
// The decimal places are indices into fixed lists of FormatFloat patterns, stored per user under
// usersetting::QuantityDecimals and usersetting::MoneyDecimals (DmRunValues turns them into the
// formats at start).
#pragma once

#include <QStringList>
#include <array>
#include <optional>

class ClientBatch;
struct TProlitTypeRecord;

namespace products {

// The product module, whose catalogue rows hold the switches and whose warehouses the tool lists.
inline constexpr int ProductModule = 7003;

// One switch of the industry tab, in the order a save writes them.
struct IndustrySwitch {
    const char* checkBox;
    // The check box's own caption; an attribute shows its configured caption instead.
    const char* caption;
    const char* field;
    bool TProlitTypeRecord::*setting;
    // The attribute's caption in the settings, for the six configurable attributes.
    QString TProlitTypeRecord::*attributeCaption;
    bool mirrored;
};

inline constexpr int IndustrySwitchCount = 14;
const std::array<IndustrySwitch, IndustrySwitchCount>& industrySwitches();

// The document-line modules that mirror the switches, in the order a save writes them.
inline constexpr std::array<int, 8> LineModules = {6018, 6026, 7010, 7016, 6024, 7012, 7011, 6101};
// The mirrored fields of each line module, in the order a save writes them.
const std::array<const char*, 11>& mirroredFields();

using SwitchValues = std::array<bool, IndustrySwitchCount>;

// The switches as the settings hold them, in industrySwitches() order.
SwitchValues switchesOf(const TProlitTypeRecord& settings);
// Puts the switches into the settings (captions and the other fields stay).
void applySwitches(TProlitTypeRecord& settings, const SwitchValues& values);

// Adds the writes of every switch to the batch: the fourteen rows of 7003, then the eleven mirrored
// rows of each line module. Only constants are spliced (field names, module codes, 0 or 1).
void addIndustryStatements(ClientBatch& batch, const SwitchValues& values);

// The items of the two decimal combos, in index order. The money list is the stored order, which
// puts "0" after "0.0000"; indices 7 and 8 are read at start but never offered.
QStringList quantityPatterns();
QStringList moneyPatterns();

// The value typed into the warning-limits tool: blanks ignored, digits with at most one point and
// an optional leading minus. "-" alone, "1-2" and the like are no number (nullopt). The quantity
// is rounded to the four decimals it is stored with.
std::optional<double> warningLimit(const QString& typed);
// The tool's statement for the lower (fwhmin) or upper (fwhmax) limit, with :afwhmin or :afwhmax
// and :asSortNo (the warehouse code followed by "%": the whole subtree).
QString warningLimitStatement(bool upper);

}  // namespace products
