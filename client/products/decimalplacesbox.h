// DecimalPlacesBox: the user's decimal places on the product form's tab "警戒与小数位数" - the
// quantity combo CBB_sMyiNoFoXSW_f and the money combo CBB_sMyMoneyXSW_f (productsettings.h has
// their items). Choosing an item stores its index under the user's setting and changes the run's
// format at once, so everything formatted afterwards in this client uses it.
#pragma once

#include <QWidget>

class QComboBox;
class TDM;

class DecimalPlacesBox : public QWidget {
    Q_OBJECT
public:
    DecimalPlacesBox(TDM& dm, QWidget* parent);

    // The tab became the active page: the combos show the stored indices.
    void showStored();

    QComboBox *CBB_sMyiNoFoXSW_f, *CBB_sMyMoneyXSW_f;

private:
    TDM& m_dm;
};
