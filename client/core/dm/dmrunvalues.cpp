#include "dm/dmrunvalues.h"

#include "dm/usersettings.h"

namespace {

struct FormatChoice {
    const char* stored;
    const char* pattern;
};

const FormatChoice quantityFormats[] = {
    {"0", "0"}, {"1", "0.0"}, {"2", "0.00"}, {"3", "0.000"}, {"4", "0.0000"}};

const FormatChoice moneyFormats[] = {{"0", "0.00"},     {"1", "0.000"},     {"2", "0.0000"},
                                     {"3", "0"},        {"4", "0.0"},       {"5", "0.00000"},
                                     {"6", "0.000000"}, {"7", "0.0000000"}, {"8", "0.00000000"}};

template <size_t N>
QString choose(const FormatChoice (&table)[N], const QString& stored, const char* fallback) {
    for (const FormatChoice& c : table)
        if (stored == QLatin1String(c.stored)) return QLatin1String(c.pattern);
    return QLatin1String(fallback);
}

const char* const customCaptions[] = {"自定义一", "自定义二", "自定义三", "自定义四", "自定义五",
                                      "自定义六", "自定义七", "自定义八", "自定义九", "自定义十"};

}  // namespace

TAllCustomByself TAllCustomByself::defaults() {
    TAllCustomByself d;
    for (size_t k = 0; k < d.fields.size(); ++k) d.fields[k] = {false, QString::fromUtf8(customCaptions[k])};
    return d;
}

QString DmRunValues::quantityFormatFor(const QString& stored) {
    return choose(quantityFormats, stored, "0");
}

QString DmRunValues::moneyFormatFor(const QString& stored) {
    return choose(moneyFormats, stored, "0.00");
}

void DmRunValues::reset(const UserSettings& settings) {
    OnlineUserCount = 0;
    ShowDiscounts = 1;
    PricesVisible = 1;
    QuantityFormat = quantityFormatFor(settings.readString(usersetting::QuantityDecimals));
    MoneyFormat = moneyFormatFor(settings.readString(usersetting::MoneyDecimals));
    StockOutRight = -1;
    OwnCustomersOnly = 0;
    ColumnLayoutMode = 1;
    ProductLineSettings = TProlitTypeRecord();
    CustomFieldSettings.fill(TAllCustomByself::defaults());
    ListFilterUserName.clear();
    SmsSignature = QString::fromUtf8("【Morvane软件】");
    bool ok = false;
    PrintSetting = settings.readString(usersetting::PrintLines).trimmed().toInt(&ok);
    if (!ok) PrintSetting = 0;
    PreviewFeaturesOn = 0;
}
