#pragma once

#include <QStringList>

namespace tavik {

// True when the preparation screen's item groups at least one order line and every one of its
// lines is selected.
bool isOrderItemSelected(const QStringList& lineIds, const QStringList& selectedLineIds);

}  // namespace tavik
