#include "dm/customfields.h"

#include <QLabel>

#include "dm/dmmessages.h"
#include "dm/dmrunvalues.h"
#include "query/tclientquery.h"

namespace {

// The product attributes of the document lines: column, shown flag and caption.
struct Attribute {
    const char* column;
    bool TProlitTypeRecord::*shown;
    QString TProlitTypeRecord::*caption;
};

const Attribute attributes[] = {
    {"sColor", &TProlitTypeRecord::colourShown, &TProlitTypeRecord::colourCaption},
    {"sSize", &TProlitTypeRecord::sizeShown, &TProlitTypeRecord::sizeCaption},
    {"sBatchNo", &TProlitTypeRecord::batchShown, &TProlitTypeRecord::batchCaption},
    {"svalidity", &TProlitTypeRecord::validityShown, &TProlitTypeRecord::validityCaption},
    {"splace", &TProlitTypeRecord::placeShown, &TProlitTypeRecord::placeCaption},
    {"sfactory", &TProlitTypeRecord::brandShown, &TProlitTypeRecord::brandCaption},
};

// "(sFieldName=:asFieldName1)  OR (sFieldName=:asFieldName2) ..." for count names.
QString anyFieldName(int count) {
    QStringList alternatives;
    for (int k = 1; k <= count; ++k) alternatives << QStringLiteral("(sFieldName=:asFieldName%1)").arg(k);
    return alternatives.join(QStringLiteral("  OR "));
}

QLabel* labelOf(QWidget& form, const QString& column) {
    const QString name = QStringLiteral("Lbl_") + column;
    for (QLabel* l : form.findChildren<QLabel*>())
        if (l->objectName().compare(name, Qt::CaseInsensitive) == 0) return l;
    return nullptr;
}

}  // namespace

void CustomFields::ApplyCustomFieldCaptions(int moduleCode, QWidget& form, int enabled) {
    if (enabled <= 0) return;
    TClientQuery q(m_pool);
    q.SQL = QStringLiteral(
        "SELECT * FROM TllMyFiled_f WHERE (iSerNo=:aiSerNo) AND (iCustomField=1) ORDER by iNo");
    q.param(u"aiSerNo") = moduleCode;
    if (!q.tryOpen(client::msg::CaptionsFailed, m_parent)) return;
    for (; !q.Eof(); q.Next())
        if (QLabel* label = labelOf(form, q.field(u"sFieldName").asString()))
            label->setText(q.field(u"sFieldNameAli").asString());
}

bool CustomFields::IsModuleFieldEnabled(const QString& columnName, int moduleCode) {
    TClientQuery q(m_pool);
    q.SQL = QStringLiteral(
        "SELECT iReserve1 FROM TllMyFiled_f WHERE  (iSerNo=:aiSerNo) AND (sFieldName=:asFieldName)");
    q.param(u"aiSerNo") = moduleCode;
    q.param(u"asFieldName") = columnName;
    if (!q.tryOpen(client::msg::FieldSwitchFailed, m_parent)) return false;
    return !q.Eof() && q.field(u"iReserve1").asInteger() == 1;
}

void CustomFields::LoadCustomFieldSettings(int moduleCode) {
    const int entry = moduleCode == 6066   ? DmRunValues::Dealers
                      : moduleCode == 7002 ? DmRunValues::Suppliers
                                           : DmRunValues::Customers;
    TClientQuery q(m_pool);
    q.SQL = QString(QStringLiteral("SELECT sFieldName,iFieldshow,sFieldNameAli FROM TllMyFiled_f WHERE "
                                   "(iSerNo=:aiSerNo) AND (iCustomField=1)  AND (    ") +
                    anyFieldName(10) + QStringLiteral(" )"));
    q.param(u"aiSerNo") = moduleCode;
    for (int k = 1; k <= 10; ++k)
        q.param(QStringLiteral("asFieldName%1").arg(k)) =
            QString(QStringLiteral("sSelf") + QString::number(k));
    if (!q.tryOpen(client::msg::CustomFieldsFailed, m_parent)) return;
    TAllCustomByself& settings = m_values.CustomFieldSettings[size_t(entry)];
    for (; !q.Eof(); q.Next()) {
        const QString name = q.field(u"sFieldName").asString();
        bool ok = false;
        const int k = name.mid(5).toInt(&ok);
        if (!name.startsWith(QLatin1String("sSelf"), Qt::CaseInsensitive) || !ok || k < 1 || k > 10) continue;
        settings.fields[size_t(k - 1)] = {q.field(u"iFieldshow").asInteger() != 1,
                                          q.field(u"sFieldNameAli").asString()};
    }
}

void CustomFields::LoadProductAttributeSettings() {
    TClientQuery q(m_pool);
    q.SQL =
        QString(QStringLiteral("SELECT iReserve1,iFieldshow,sFieldName,sFieldNameAli FROM TllMyFiled_f WHERE "
                               "(iSerNo=7003)  AND  ( ") +
                anyFieldName(6) + QStringLiteral(" )"));
    for (int k = 1; k <= 6; ++k)
        q.param(QStringLiteral("asFieldName%1").arg(k)) = QLatin1String(attributes[k - 1].column);
    if (!q.tryOpen(client::msg::ProductAttributesFailed, m_parent)) return;
    TProlitTypeRecord& p = m_values.ProductLineSettings;
    for (; !q.Eof(); q.Next()) {
        const QString name = q.field(u"sFieldName").asString();
        for (const Attribute& a : attributes)
            if (name.compare(QLatin1String(a.column), Qt::CaseInsensitive) == 0) {
                p.*a.shown = q.field(u"iReserve1").asInteger() == 1;
                p.*a.caption = q.field(u"sFieldNameAli").asString();
            }
    }
}
