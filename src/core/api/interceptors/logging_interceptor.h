#pragma once

#include "core/api/interceptor.h"

#include <QLoggingCategory>

namespace tavik {

// "tavik.api": the request log, silent unless enabled (QT_LOGGING_RULES="tavik.api.debug=true").
Q_DECLARE_LOGGING_CATEGORY(lcApi)

// Writes each request, answer and failure to "tavik.api" at debug level, with secrets masked
// (see log_redaction.h). It changes nothing.
class LoggingInterceptor final : public Interceptor {
  public:
    void onRequest(ApiRequest& request) override;
    void onResponse(const ApiRequest& request, const ApiResponse& response) override;
    QCoro::Task<ErrorOutcome> onError(const HttpError& error) override;
};

}  // namespace tavik
