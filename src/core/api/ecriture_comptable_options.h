#pragma once

// Request options of the accounting writes (an entry's reversal, a document filed into the vault).

#include "core/api/api_request.h"

#include <QByteArray>

#include <optional>

namespace tavik {

// The retry step counts its attempts in the "__retryAttempts" extra and repeats a request only
// while it is below 2: starting it at 1000 means an accounting write whose answer was lost is
// reported as failed, never posted a second time behind the user's back. `contentType` is set
// as the request's Content-Type when given ("multipart/form-data" for uploads); none keeps the
// client's JSON.
RequestOptions optionsEcritureComptable(const std::optional<QByteArray>& contentType = std::nullopt);

}  // namespace tavik
