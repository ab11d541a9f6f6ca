#include "dataset.h"

int Dataset::columnIndex(QStringView name) const {
    for (int i = 0; i < columns.size(); ++i)
        if (columns.at(i).name.compare(name, Qt::CaseInsensitive) == 0) return i;
    return -1;
}

QVariant Dataset::value(qsizetype row, int column) const {
    if (row < 0 || row >= rows.size() || column < 0) return {};
    const QVariantList& r = rows.at(row);
    return column < r.size() ? r.at(column) : QVariant();
}
