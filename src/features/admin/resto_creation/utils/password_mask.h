#pragma once

#include <QString>

namespace tavik::admin {

// A hidden temporary password: "•" as many times as its length, clamped to 6…16, so that its
// length is barely told.
QString maskedTemporaryPassword(const QString& password);

}  // namespace tavik::admin
