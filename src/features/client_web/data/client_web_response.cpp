/*
 * Rejects an answer without a body before any record reader sees it, with an empty error path.
 */
#include "features/client_web/data/client_web_response.h"

#include "core/utils/json.h"

namespace tavik::client_web {

JsonView requiredBody(const ApiResponse& answer) {
    if (answer.data.isNull()) {
        throw JsonReadError({}, "the answer has no body");
    }
    return answer.data;
}

}  // namespace tavik::client_web
