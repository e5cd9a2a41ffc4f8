#include "core/api/write_outcome.h"

#include "core/api/app_exception.h"
#include "core/utils/json.h"

namespace tavik {

namespace {

bool isSuccessStatus(const std::optional<int>& status) {
    return status && *status >= 200 && *status <= 299;
}

}  // namespace

bool isUnreadableSuccess(std::exception_ptr failure) {
    if (!failure) {
        return false;
    }
    try {
        std::rethrow_exception(failure);
    } catch (const AppException& e) {
        // The HTTP client maps an unreadable 2xx answer to an error bearing its success status.
        return isSuccessStatus(e.statusCode());
    } catch (const JsonError&) {
        // Records are read from answers only: a reader's refusal means the answer came.
        return true;
    } catch (...) {
        return false;
    }
}

bool writeOutcomeUnknown(std::exception_ptr failure) {
    if (!failure) {
        return false;
    }
    try {
        std::rethrow_exception(failure);
    } catch (const AppException& e) {
        return e.kind() == AppErrorKind::network || e.kind() == AppErrorKind::server ||
               isSuccessStatus(e.statusCode());
    } catch (...) {
        return true;
    }
}

}  // namespace tavik
