/*
 * Joins two ids with a hyphen: "s1" and "p2" give "s1-p2".
 */
#include "features/client_web/models/customization_state.h"

namespace tavik::client_web {

QString compositionKey(const QString& first, const QString& second) {
    return first + QLatin1Char('-') + second;
}

}  // namespace tavik::client_web
