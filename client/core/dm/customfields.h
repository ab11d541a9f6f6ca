// CustomFields: the column catalogue's settings of optional columns - the captions and use of the
// custom fields sSelf1..sSelf10 of customers, dealers and suppliers, the product attributes that
// document lines show, and a module's field switches - read into the run-wide values and put on
// the labels of record forms.
//
// A record form's label of column C is named "Lbl_" + C; names match ignoring case, as the
// catalogue's column names are written in either. In the catalogue, a custom field is in use when
// its iFieldshow is not 1, and a field switch is on when its iReserve1 is 1.
#pragma once

#include <QString>

struct DmRunValues;
class QWidget;
class ConnectionPool;

class CustomFields {
public:
    CustomFields(ConnectionPool& pool, DmRunValues& values, QWidget* parent = nullptr)
        : m_pool(pool), m_values(values), m_parent(parent) {}

    // When enabled is above 0: each custom field of the module, in catalogue order, gives its
    // caption to the form's label of that column; fields without such a label are passed over.
    void ApplyCustomFieldCaptions(int moduleCode, QWidget& form, int enabled);
    // Whether the catalogue switches that column of the module on; false without a row.
    bool IsModuleFieldEnabled(const QString& columnName, int moduleCode);
    // Refreshes CustomFieldSettings of dealers (6066), suppliers (7002) or customers (any other
    // code); fields without a row keep their values.
    void LoadCustomFieldSettings(int moduleCode);
    // Refreshes the shown flags and captions of the six product attributes.
    void LoadProductAttributeSettings();

private:
    ConnectionPool& m_pool;
    DmRunValues& m_values;
    QWidget* m_parent;
};
