#include "import/importrules.h"

namespace importrules {

int columnType(int tableCode, const QString& upperName) {
    static constexpr int lineTables[] = {6018, 6024, 6026, 6101, 7011, 7012};
    if (upperName == u"INUMBER")
        for (int code : lineTables)
            if (code == tableCode) return 3;
    if (upperName == u"PERFORMER" && (tableCode == 6019 || tableCode == 6108)) return 0;
    if (upperName.isEmpty()) return -1;
    switch (upperName.at(0).unicode()) {
        case 'F':
            return 3;
        case 'I':
            return 2;
        case 'D':
            return 1;
        case 'S':
            return 0;
        default:
            return -1;
    }
}

QList<DuplicateTest> duplicateTests(int tableCode) {
    QList<DuplicateTest> tests{{QStringLiteral("编号"), QStringLiteral("sNo")}};
    switch (tableCode) {
        case 6032:
        case 7001:
        case 7015:
            tests.append({QStringLiteral("名称"), QStringLiteral("sName")});
            break;
        case 6061:
        case 6066:
        case 7002:
            tests.append({{QStringLiteral("名称"), QStringLiteral("sName")},
                          {QStringLiteral("电话"), QStringLiteral("sPhone")},
                          {QStringLiteral("传真"), QStringLiteral("sFax")},
                          {QStringLiteral("邮件"), QStringLiteral("sEmail")},
                          {QStringLiteral("网址"), QStringLiteral("sWeb")}});
            break;
        case 6067:
        case 6068:
        case 6069:
            tests.append({{QStringLiteral("手机"), QStringLiteral("sMobel")},
                          {QStringLiteral("QQ号"), QStringLiteral("sICQ")},
                          {QStringLiteral("旺旺"), QStringLiteral("sReserve2")},
                          {QStringLiteral("电子邮件"), QStringLiteral("sMail")}});
            break;
        case 7003:
            break;
        default:
            tests.append({QStringLiteral("主题"), QStringLiteral("sName")});
    }
    return tests;
}

int defaultDuplicateTest(int tableCode) {
    return tableCode == 6061 || tableCode == 6066 || tableCode == 7002 ? 1 : 0;
}

QString numberPrefix(int tableCode) {
    switch (tableCode) {
        case 6012:
            return QStringLiteral("FW-");
        case 6013:
            return QStringLiteral("RY-");
        case 6019:
            return QStringLiteral("SW-");
        case 6032:
            return QStringLiteral("WP-");
        case 6040:
            return QStringLiteral("GZ-");
        case 6056:
            return QStringLiteral("HF-");
        case 6061:
            return QStringLiteral("KU-");
        case 6066:
            return QStringLiteral("JXS-");
        case 6067:
        case 6068:
        case 6069:
            return QStringLiteral("LM");
        case 7001:
            return QStringLiteral("HX-");
        case 7002:
            return QStringLiteral("GYS-");
        case 7003:
            return QStringLiteral("CP");
        case 7015:
            return QStringLiteral("HC-");
        default:
            return QString();
    }
}

QString autoNumber(const QString& prefix, const QDate& day, qint64 counter) {
    return prefix + day.toString(QStringLiteral("yyMMdd")) + u'-' +
           QStringLiteral("%1").arg(counter, 6, 10, QLatin1Char('0'));
}

std::optional<CompanyLink> companyLink(int tableCode, bool dealer) {
    const QString customers = QStringLiteral("tlcustomercom"), dealers = QStringLiteral("tlsalecustom"),
                  suppliers = QStringLiteral("tjsupplcust");
    switch (tableCode) {
        case 6012:
            return CompanyLink{QStringLiteral("sCompanyCus"), customers, QStringLiteral("iFk6061"), {}};
        case 6019:
            return dealer ? CompanyLink{QStringLiteral("sRelCustom"), dealers, QStringLiteral("iFk6066"),
                                        QStringLiteral("iFk6061")}
                          : CompanyLink{QStringLiteral("sRelCustom"), customers, QStringLiteral("iFk6061"),
                                        QStringLiteral("iFk6066")};
        case 6067:
            return CompanyLink{QStringLiteral("sCompany"), customers, QStringLiteral("iFk6061"), {}};
        case 6068:
            return CompanyLink{QStringLiteral("sCompany"), dealers, QStringLiteral("iFk6066"), {}};
        case 6069:
            return CompanyLink{QStringLiteral("sCompany"), suppliers, QStringLiteral("iFk7002"), {}};
        case 7001:
            return CompanyLink{QStringLiteral("sConCompany"), customers, QStringLiteral("iFk6061"), {}};
        case 7015:
            return CompanyLink{QStringLiteral("sServiceCompany"), suppliers, QStringLiteral("iFk7002"), {}};
        default:
            return std::nullopt;
    }
}

bool isPlainName(const QString& name) {
    if (name.isEmpty() || name.size() > 64 || name.at(0).isDigit()) return false;
    for (QChar c : name)
        if (!((c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') || c == u'_'))
            return false;
    return true;
}

QDate emptyDate() {
    return QDate(1899, 12, 30);
}

QString compareKey(const QString& text) {
    QString key = text;
    for (QChar& c : key)
        if (c >= u'A' && c <= u'Z') c = QChar(c.unicode() + 32);
    return key;
}

}  // namespace importrules
