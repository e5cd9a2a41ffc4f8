/*
 * Builds bullets from the length alone: empty gives 6, 12 gives 12, 40 gives 16.
 */
#include "features/admin/resto_creation/utils/password_mask.h"

#include <algorithm>

namespace tavik::admin {

QString maskedTemporaryPassword(const QString& password) {
    return QString(std::clamp<qsizetype>(password.size(), 6, 16), QChar(0x2022));
}

}  // namespace tavik::admin
