/*
 * Finds a response header by scanning the list front to back and returns its value.
 */
#include "core/api/api_response.h"

namespace tavik {

QByteArray ApiResponse::header(QByteArrayView name) const {
    for (const auto& [key, value] : headers) {
        if (key.compare(name, Qt::CaseInsensitive) == 0) {
            return value;
        }
    }
    return {};
}

}  // namespace tavik
