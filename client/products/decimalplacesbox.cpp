#include "decimalplacesbox.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>

#include "dm/tdm.h"
#include "dm/usersettings.h"
#include "formwidgets.h"
#include "productsettings.h"

DecimalPlacesBox::DecimalPlacesBox(TDM& dm, QWidget* parent) : QWidget(parent), m_dm(dm) {
    setObjectName(QStringLiteral("Pnl_Decimals"));
    CBB_sMyiNoFoXSW_f = FormWidgets::comboBox("CBB_sMyiNoFoXSW_f", this);
    CBB_sMyiNoFoXSW_f->addItems(products::quantityPatterns());
    CBB_sMyMoneyXSW_f = FormWidgets::comboBox("CBB_sMyMoneyXSW_f", this);
    CBB_sMyMoneyXSW_f->addItems(products::moneyPatterns());

    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(FormWidgets::label("Lbl_QuantityDecimals", "数量小数位：", this));
    row->addWidget(CBB_sMyiNoFoXSW_f);
    row->addSpacing(16);
    row->addWidget(FormWidgets::label("Lbl_MoneyDecimals", "单价金额小数位：", this));
    row->addWidget(CBB_sMyMoneyXSW_f);
    row->addStretch();

    // Only a user's choice is stored; showStored() selects without storing.
    connect(CBB_sMyiNoFoXSW_f, &QComboBox::activated, this, [this](int index) {
        m_dm.WriteRegString(QLatin1String(usersetting::QuantityDecimals), QString::number(index));
        const QString text = CBB_sMyiNoFoXSW_f->itemText(index);
        m_dm.QuantityFormat = text.isEmpty() ? QStringLiteral("0") : text;
    });
    connect(CBB_sMyMoneyXSW_f, &QComboBox::activated, this, [this](int index) {
        m_dm.WriteRegString(QLatin1String(usersetting::MoneyDecimals), QString::number(index));
        const QString text = CBB_sMyMoneyXSW_f->itemText(index);
        m_dm.MoneyFormat = text.isEmpty() ? QStringLiteral("0") : text;
    });
}

void DecimalPlacesBox::showStored() {
    const auto stored = [this](const char* name) {
        bool ok = false;
        const int index = m_dm.ReadRegString(QLatin1String(name)).trimmed().toInt(&ok);
        return ok ? index : -1;
    };
    CBB_sMyiNoFoXSW_f->setCurrentIndex(0);
    const int quantity = stored(usersetting::QuantityDecimals);
    if (quantity >= 0 && quantity < CBB_sMyiNoFoXSW_f->count()) CBB_sMyiNoFoXSW_f->setCurrentIndex(quantity);
    const int money = stored(usersetting::MoneyDecimals);
    if (money >= 0 && money < CBB_sMyMoneyXSW_f->count()) CBB_sMyMoneyXSW_f->setCurrentIndex(money);
}
