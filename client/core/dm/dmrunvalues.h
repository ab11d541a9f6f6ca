// The values the shared data module keeps for the whole run: the login context, the display
// formats, the product-line and custom-field settings and the switches that forms set for each
// other. TDM carries them; its creation gives them their start values (reset()), the login and
// the subsystems that own each value change them later.
//
// Formats are FormatFloat patterns ("0.00"). Integer switches keep the values the users' forms test
// (1/0, -1 = not yet set).
#pragma once

#include <QString>
#include <array>

class UserSettings;

// Who is logged in, as the user tables describe him.
struct TUserLoginRecord {
    int userId = 0;
    QString userName;
    int userGroupNo = 0;
    QString groupName;
    QString title;
};

// Which product columns the document lines show, and the captions of the attribute columns.
struct TProlitTypeRecord {
    QString reservedText;
    bool numberShown = true;
    bool productsExist = false;
    bool discountPriceShown = true;
    bool reserveShown = false;
    bool sizeTextShown = true;
    bool modelShown = false;
    bool colourShown = false;
    QString colourCaption = QString::fromUtf8("颜色");
    bool sizeShown = false;
    QString sizeCaption = QString::fromUtf8("尺码");
    bool placeShown = false;
    QString placeCaption = QString::fromUtf8("产地");
    bool brandShown = false;
    QString brandCaption = QString::fromUtf8("厂商品牌");
    bool batchShown = false;
    QString batchCaption = QString::fromUtf8("批号");
    bool validityShown = false;
    QString validityCaption = QString::fromUtf8("有效期");
    bool memoShown = false;
    // The discount-price switch of the document being edited.
    bool discountPriceInUse = true;
    bool categoryShown = false;
    bool barcodeShown = false;
};

// The ten custom fields sSelf1..sSelf10 of one company kind; field k is fields[k - 1].
struct TAllCustomByself {
    struct Field {
        bool inUse = false;
        QString caption;
    };
    std::array<Field, 10> fields;

    // Every field not in use, captioned "自定义一" .. "自定义十".
    static TAllCustomByself defaults();
};

struct DmRunValues {
    // Entries of CustomFieldSettings.
    enum CompanyKind { Customers = 0, Dealers = 1, Suppliers = 2 };

    DmRunValues() = default;
    // The login context kept elsewhere (the connection data module's), so both name one value.
    explicit DmRunValues(TUserLoginRecord& loginUser) : CurrentUser(loginUser) {}
    // The user fields below refer into CurrentUser, so a copy would share them.
    DmRunValues(const DmRunValues&) = delete;
    DmRunValues& operator=(const DmRunValues&) = delete;

private:
    TUserLoginRecord m_ownUser;

public:
    // Login context, filled by the login: one value; the id and name are names for its fields.
    TUserLoginRecord& CurrentUser = m_ownUser;
    int& CurrentUserId = CurrentUser.userId;
    QString& CurrentUserName = CurrentUser.userName;
    // iPara1 of the version row.
    int DataVersion = 0;

    QString ClientId;
    QString QuantityFormat = QStringLiteral("0");
    QString MoneyFormat = QStringLiteral("0.00");
    // Least number of lines a document's product list prints with.
    int PrintSetting = 0;
    // 1 = product-line views take their columns from the lines grid's header.
    int ColumnLayoutMode = 1;
    TProlitTypeRecord ProductLineSettings;
    std::array<TAllCustomByself, 3> CustomFieldSettings{
        TAllCustomByself::defaults(), TAllCustomByself::defaults(), TAllCustomByself::defaults()};
    // 1 = customer pickers of own-records views list only the user's customers.
    int OwnCustomersOnly = 0;
    int ShowDiscounts = 1;
    // 0 = the stock vouchers' lines hide their totals.
    int PricesVisible = 1;
    // Right 11 of the stock-out module: 1/0, -1 until the main window sets it.
    int StockOutRight = -1;
    int OnlineUserCount = 0;
    // The user (or users, joined by ",") whose records the last list window's owner filter showed;
    // the next list window opened applies the same filter.
    QString ListFilterUserName;
    QString SmsSignature = QString::fromUtf8("【Morvane软件】");
    int PreviewFeaturesOn = 0;
    // The login user's rights string of the notes module, read when the main window first shows.
    QString NoteModuleRights;

    // The values the data module starts with; the formats and the print setting from the user's
    // settings. The login context and ClientId are left as they are.
    void reset(const UserSettings& settings);

    // FormatFloat patterns by the stored choice ("qdsmyinofoxsw_f", "qdsmymoneyxsw_f"); anything
    // else gives the default pattern.
    static QString quantityFormatFor(const QString& stored);
    static QString moneyFormatFor(const QString& stored);
};
