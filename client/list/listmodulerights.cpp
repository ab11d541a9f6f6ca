#include "listmodulerights.h"

#include <algorithm>

#include "dm/tdm.h"
#include "registry/windowregistry.h"

namespace list {

bool stockMovementGranted(const TDM& dm, QWidget* parent) {
    const QList<int> codes = dm.windows().traits().listCodesWith(&ListTraitRow::stockMovementRight);
    return !codes.isEmpty() && std::all_of(codes.begin(), codes.end(),
                                           [&](int code) { return dm.HasModuleRight(code, 0, parent); });
}

}  // namespace list
