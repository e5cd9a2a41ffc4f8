#include "core/api/interceptors/logging_interceptor.h"

#include "core/api/http_transport.h"
#include "core/api/interceptors/log_redaction.h"

namespace tavik {

Q_LOGGING_CATEGORY(lcApi, "tavik.api", QtInfoMsg)

namespace {

QString target(const ApiRequest& request) {
    QString out = QString::fromLatin1(request.method) + u' ' + log_redaction::redactedPath(request.path);
    if (!request.query.isEmpty()) {
        out += u'?' + QString::fromUtf8(encodeQuery(log_redaction::redactedQuery(request.query)));
    }
    return out;
}

QString answerBody(const ApiRequest& request, const QByteArray& body, const QByteArray& contentType) {
    if (log_redaction::isCredentialPath(request.path)) {
        return body.isEmpty() ? QString() : QStringLiteral("<credentials not logged>");
    }
    if (request.options.responseType == ResponseType::bytes) {
        return QStringLiteral("<%1 bytes>").arg(body.size());
    }
    return log_redaction::describeBody(body, contentType);
}

}  // namespace

void LoggingInterceptor::onRequest(ApiRequest& request) {
    if (!lcApi().isDebugEnabled()) {
        return;
    }
    QStringList headers;
    for (const auto& [name, value] : log_redaction::redactedHeaders(request.headers)) {
        headers.append(QString::fromLatin1(name) + QStringLiteral(": ") + QString::fromUtf8(value));
    }
    qCDebug(lcApi).noquote() << "-->" << target(request) << headers.join(QStringLiteral("; "))
                             << log_redaction::describeBody(request.body);
}

void LoggingInterceptor::onResponse(const ApiRequest& request, const ApiResponse& response) {
    if (!lcApi().isDebugEnabled()) {
        return;
    }
    qCDebug(lcApi).noquote() << "<--" << response.statusCode << target(request)
                             << answerBody(request, response.body, response.header("Content-Type"));
}

QCoro::Task<ErrorOutcome> LoggingInterceptor::onError(const HttpError& error) {
    if (lcApi().isDebugEnabled()) {
        const HttpFailure& failure = error.failure();
        if (failure.hasResponse()) {
            qCDebug(lcApi).noquote() << "<--" << *failure.statusCode << target(error.request())
                                     << answerBody(error.request(), failure.body,
                                                   failure.header("Content-Type"));
        } else {
            qCDebug(lcApi).noquote() << "<-x" << target(error.request()) << httpFailureKindName(failure.kind)
                                     << failure.description;
        }
    }
    co_return ErrorOutcome::pass(error);
}

}  // namespace tavik
