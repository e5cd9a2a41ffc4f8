#include "core/api/interceptor.h"

namespace tavik {

// Out of line, so that the class's table and its default coroutine are compiled once rather than
// in every file that includes the header.
Interceptor::~Interceptor() = default;

void Interceptor::onRequest(ApiRequest& request) {
    (void)request;
}

void Interceptor::onResponse(const ApiRequest& request, const ApiResponse& response) {
    (void)request;
    (void)response;
}

QCoro::Task<ErrorOutcome> Interceptor::onError(const HttpError& error) {
    co_return ErrorOutcome::pass(error);
}

}  // namespace tavik
