#include "lines/fixedcolumns.h"

namespace lines {

QList<LineColumn> makeFixedLineColumns() {
    const auto col = [](const char* caption, int width, const char* field, InputKind input) {
        return LineColumn{width >= 0, QString::fromUtf8(caption), width, QString::fromLatin1(field), input};
    };
    using enum InputKind;
    return {
        col("", -1, "", ReadOnly),
        col("", -1, "", ReadOnly),
        col("", -1, "", ReadOnly),
        col("序", 17, "", ReadOnly),
        col("产品编号", 108, "sNo", ReadOnly),
        col("产品名称", 110, "sName", ReadOnly),
        col("规格型号", 58, "specif", ReadOnly),
        col("单位", 30, "sUnit", ReadOnly),
        col("数量", 40, "iNumber", Number),
        col("单价", 46, "fEachPrice", Number),
        col("折扣价", 46, "fdisPrice", Number),
        col("总额", 68, "fTotalPrice", ReadOnly),
        col("折后总额", 68, "fRealTotalPrice", ReadOnly),
        col("未出库", 48, "funProCout", ReadOnly),
        col("", -1, "", ReadOnly),
        col("", -1, "fReserve1", HiddenNumber),
        col("", -1, "swarehouse", ReadOnly),
    };
}

bool fixedHidesUnshipped(int hostCode) {
    switch (hostCode) {
        case 6023:
        case 6071:
        case 6072:
        case 7001:
        case 7015:
            return true;
        default:
            return false;
    }
}

bool fixedMayShowCost(int hostCode) {
    return hostCode == 6025 || hostCode == 6072 || hostCode == 6102 || hostCode == 7001;
}

}  // namespace lines
