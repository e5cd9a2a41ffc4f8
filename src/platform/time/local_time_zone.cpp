/*
 * Sets TZ for this process unless it already exists, even as empty.
 */
#include "platform/time/local_time_zone.h"

#include <QtGlobal>

namespace tavik {

void readLocalTimeZoneOnce() {
    if (qEnvironmentVariableIsSet("TZ")) {
        return;
    }
    qputenv("TZ", QByteArrayLiteral(":/etc/localtime"));
}

}  // namespace tavik
