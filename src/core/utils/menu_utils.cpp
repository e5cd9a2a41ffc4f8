#include "core/utils/menu_utils.h"

#include <algorithm>

namespace tavik {

bool isOrderItemSelected(const QStringList& lineIds, const QStringList& selectedLineIds) {
    return !lineIds.isEmpty() && std::all_of(lineIds.begin(), lineIds.end(),
                                             [&](const QString& id) { return selectedLineIds.contains(id); });
}

}  // namespace tavik
