#include "lines/linecolumns.h"

#include <algorithm>

#include "dm/dmrunvalues.h"
#include "dm/texthelpers.h"

namespace lines {

namespace {

bool isPurchase(int hostCode) {
    return hostCode == 6071 || hostCode == 7015;
}

}  // namespace

bool LineColumn::isNumber() const {
    return field.startsWith(u'f', Qt::CaseInsensitive) || field.compare(u"iNumber", Qt::CaseInsensitive) == 0;
}

QList<LineColumn> makeLineColumns(const TProlitTypeRecord& s, int hostCode, bool pricesShown) {
    const auto col = [](bool shown, const QString& caption, int width, const char* field, InputKind input) {
        return LineColumn{shown, caption, width, QString::fromLatin1(field), input};
    };
    using enum InputKind;
    const bool purchase = isPurchase(hostCode);
    const bool discount = s.discountPriceShown && pricesShown;
    return {
        col(false, u8("iID"), -1, "", ReadOnly),
        col(false, u8("tp备用1"), -1, "", ReadOnly),
        col(false, u8("备用2"), -1, "", ReadOnly),
        col(false, u8("tpiNumber_3"), -1, "", ReadOnly),
        col(false, u8("成本单价"), -1, "fReserve1", HiddenNumber),
        col(false, u8("tp未出库数5"), -1, "funProCout", HiddenNumber),
        col(true, u8("No."), 23, "", ReadOnly),
        col(s.numberShown, u8("编号"), 108, "sNo", ReadOnly),
        col(s.barcodeShown, u8("条码"), 96, "sBarcode", ReadOnly),
        col(s.reserveShown, u8("产品分类"), 73, "sReserve1", ReadOnly),
        col(true, u8("名称"), 110, "sName", ReadOnly),
        col(s.placeShown, s.placeCaption, 68, "splace", Text),
        col(s.brandShown, s.brandCaption, 78, "sfactory", Text),
        col(false, u8("成份"), 68, "scomponent", ReadOnly),
        col(s.sizeTextShown, u8("规格"), s.modelShown ? 70 : 120, "specif", ReadOnly),
        col(s.modelShown, u8("型号"), s.sizeTextShown ? 80 : 120, "smodel", ReadOnly),
        col(s.colourShown, s.colourCaption, 58, "sColor", Text),
        col(s.sizeShown, s.sizeCaption, 58, "sSize", Text),
        col(true, u8("单位"), 38, "SUNIT", ReadOnly),
        col(true, u8("数量"), 50, "iNumber", Number),
        col(pricesShown, purchase ? u8("采购单价") : u8("单价"), 55, "fEachPrice", Number),
        col(discount, purchase ? u8("采购折扣价") : u8("折扣单价"), purchase ? 62 : 55, "fdisPrice", Number),
        col(pricesShown, u8("总额"), 68, "fTotalPrice", ReadOnly),
        col(discount, u8("折后总额"), 68, "fRealTotalPrice", ReadOnly),
        col(s.batchShown, s.batchCaption, 110, "sBatchNo", Text),
        col(s.validityShown, s.validityCaption, 76, "svalidity", Text),
        col(s.categoryShown, u8("所属仓库"), 86, "swarehouse", ReadOnly),
        col(s.memoShown, u8("备注"), 79, "sMemo", Text),
    };
}

bool pricesShownFor(int hostCode, const DmRunValues& run) {
    switch (hostCode) {
        case 6071:
        case 6072:
        case 7011:
        case 7012:
            return run.PricesVisible != 0;
        default:
            return true;
    }
}

int findLineColumn(const QList<LineColumn>& columns, QStringView key, int from) {
    for (int i = std::max(from, 0); i < columns.size(); ++i)
        if (columns.at(i).field.compare(key, Qt::CaseInsensitive) == 0) return i;
    return -1;
}

}  // namespace lines
