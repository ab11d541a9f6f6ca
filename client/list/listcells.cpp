#include "listcells.h"

#include "record/fieldkind.h"
#include "registry/moduletraits.h"

namespace list {

QString listCellText(int base, const QString& field, const QVariant& value) {
    return FieldKinds::toDisplay(value, ModuleTraits::columnKind(base, field, ColumnViews::Lists),
                                 FieldKinds::ListOption);
}

QString gridCellText(int base, const QString& field, const QVariant& value) {
    return FieldKinds::toDisplay(value, ModuleTraits::columnKind(base, field, ColumnViews::Grid),
                                 FieldKinds::GridOption);
}

}  // namespace list
