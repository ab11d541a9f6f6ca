#include "productsettings.h"

#include "dm/dmrunvalues.h"
#include "query/clientbatch.h"
#include "query/numbers.h"

namespace products {

namespace {

using LineSettings = TProlitTypeRecord;

}  // namespace

const std::array<IndustrySwitch, IndustrySwitchCount>& industrySwitches() {
    static const std::array<IndustrySwitch, IndustrySwitchCount> Switches = {{
        {"CHB_specif", "规格", "specif", &LineSettings::sizeTextShown, nullptr, true},
        {"ChB_smodel", "型号", "smodel", &LineSettings::modelShown, nullptr, true},
        {"CHB_sColor", "颜色", "sColor", &LineSettings::colourShown, &LineSettings::colourCaption, true},
        {"CHB_sSize", "尺码", "sSize", &LineSettings::sizeShown, &LineSettings::sizeCaption, true},
        {"CHB_sBatchNo", "批号", "sBatchNo", &LineSettings::batchShown, &LineSettings::batchCaption, true},
        {"CHB_svalidity", "有效期", "svalidity", &LineSettings::validityShown, &LineSettings::validityCaption,
         true},
        {"CHB_splace", "产地", "splace", &LineSettings::placeShown, &LineSettings::placeCaption, true},
        {"CHB_sfactory", "厂商品牌", "sfactory", &LineSettings::brandShown, &LineSettings::brandCaption,
         true},
        {"CHB_sReserve1", "产品分类", "sReserve1", &LineSettings::reserveShown, nullptr, false},
        {"Chb_smemo", "明细备注", "sMemo", &LineSettings::memoShown, nullptr, false},
        {"CHB_ProNo", "产品编号", "sNo", &LineSettings::numberShown, nullptr, true},
        {"ChB_fdisprice", "启用折扣价", "fdisPrice", &LineSettings::discountPriceShown, nullptr, true},
        {"CHB_swarehouse", "所属仓库", "ssortname", &LineSettings::categoryShown, nullptr, false},
        {"CHB_sBarcode", "启用条码", "sBarcode", &LineSettings::barcodeShown, nullptr, true},
    }};
    return Switches;
}

const std::array<const char*, 11>& mirroredFields() {
    static const std::array<const char*, 11> Fields = {"specif",   "smodel",    "sColor",  "sSize",
                                                       "sBatchNo", "svalidity", "splace",  "sfactory",
                                                       "sNo",      "fdisPrice", "sBarcode"};
    return Fields;
}

SwitchValues switchesOf(const TProlitTypeRecord& settings) {
    SwitchValues v{};
    for (size_t k = 0; k < v.size(); ++k) v[k] = settings.*industrySwitches()[k].setting;
    return v;
}

void applySwitches(TProlitTypeRecord& settings, const SwitchValues& values) {
    for (size_t k = 0; k < values.size(); ++k) settings.*industrySwitches()[k].setting = values[k];
}

void addIndustryStatements(ClientBatch& batch, const SwitchValues& values) {
    const auto where = [](int module, const char* field) {
        return QStringLiteral(" WHERE (iSerNo=%1) AND (sFieldName='%2')")
            .arg(module)
            .arg(QLatin1String(field));
    };
    for (size_t k = 0; k < values.size(); ++k)
        batch.add(QStringLiteral("UPDATE TllMyFiled_f SET iReserve1=") + (values[k] ? u'1' : u'0') +
                  where(ProductModule, industrySwitches()[k].field));
    const auto on = [&values](const char* field) {
        for (size_t k = 0; k < values.size(); ++k)
            if (qstrcmp(industrySwitches()[k].field, field) == 0) return values[k];
        return false;
    };
    for (int module : LineModules)
        for (const char* field : mirroredFields())
            batch.add(QStringLiteral("UPDATE TllMyFiled_f SET iFieldshow=") + (on(field) ? u'0' : u'1') +
                      where(module, field));
}

QStringList quantityPatterns() {
    return {QStringLiteral("0"), QStringLiteral("0.0"), QStringLiteral("0.00"), QStringLiteral("0.000"),
            QStringLiteral("0.0000")};
}

QStringList moneyPatterns() {
    return {QStringLiteral("0.00"), QStringLiteral("0.000"),   QStringLiteral("0.0000"),  QStringLiteral("0"),
            QStringLiteral("0.0"),  QStringLiteral("0.00000"), QStringLiteral("0.000000")};
}

std::optional<double> warningLimit(const QString& typed) {
    const QString text = typed.trimmed();
    // The shared parser reads a lone "-" as 0; here it would silently set every limit to 0.
    if (text.isEmpty() || text == u"-") return std::nullopt;
    const std::optional<double> value = numbers::parse(text);
    if (!value) return std::nullopt;
    return numbers::roundTo(*value, numbers::QuantityDecimals);
}

QString warningLimitStatement(bool upper) {
    return upper ? QStringLiteral("UPDATE qdhproductinfo SET  fwhmax=:afwhmax WHERE sSortNo LIKE :asSortNo")
                 : QStringLiteral("UPDATE qdhproductinfo SET  fwhmin=:afwhmin WHERE sSortNo LIKE :asSortNo");
}

}  // namespace products
