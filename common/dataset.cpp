#include "dataset.h"

int Dataset::columnIndex(QStringView name) const {
    // A list reads every cell of a page by its column's name: names of another length are passed
    // over without folding their letters (folding keeps a name's length).
    for (int i = 0; i < columns.size(); ++i) {
        const QString& n = columns.at(i).name;
        if (n.size() == name.size() && n.compare(name, Qt::CaseInsensitive) == 0) return i;
    }
    return -1;
}

QVariant Dataset::value(qsizetype row, int column) const {
    if (row < 0 || row >= rows.size() || column < 0) return {};
    const QVariantList& r = rows.at(row);
    return column < r.size() ? r.at(column) : QVariant();
}
