#pragma once

#include "core/api/api_request.h"
#include "core/utils/json.h"

#include <QByteArray>
#include <QString>

namespace tavik {

// A successful answer (status 2xx).
struct ApiResponse {
    int statusCode = 0;
    HttpHeaders headers;
    // The raw body (after transfer decoding).
    QByteArray body;
    // The decoded body for ResponseType::json: null for an empty body; a JSON string holding the
    // text when the server sent something else than JSON without saying it was JSON.
    Json data;

    QString text() const { return QString::fromUtf8(body); }
    // First value of a header (case-insensitive), or an empty array.
    QByteArray header(QByteArrayView name) const;
    // Whether the body holds anything but blanks.
    bool hasBody() const { return !body.trimmed().isEmpty(); }
};

}  // namespace tavik
