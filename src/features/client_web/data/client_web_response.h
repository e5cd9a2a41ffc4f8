#pragma once

#include "core/api/api_response.h"

namespace tavik::client_web {

// The decoded body of an answer that must hold one; an empty (null) body fails with JsonReadError.
JsonView requiredBody(const ApiResponse& answer);

}  // namespace tavik::client_web
