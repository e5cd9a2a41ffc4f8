#include "core/api/http_transport.h"

#include "platform/async/one_shot.h"
#include "platform/net/http_engine.h"
#include "platform/time/clock.h"

#include <QPointer>

#include <algorithm>

namespace tavik {

namespace {

using std::chrono::milliseconds;

bool safeHeaderText(QByteArrayView text) {
    return std::none_of(text.begin(), text.end(), [](char c) { return c == '\r' || c == '\n' || c == '\0'; });
}

QByteArray queryValueText(const QVariant& value) {
    switch (value.typeId()) {
        case QMetaType::Bool:
            return value.toBool() ? "true" : "false";
        default:
            return value.toString().toUtf8();
    }
}

bool isAbsolute(const QString& path) {
    return path.startsWith(QLatin1String("http://"), Qt::CaseInsensitive) ||
           path.startsWith(QLatin1String("https://"), Qt::CaseInsensitive);
}

// The path part of the failure record: never the query (it may hold secrets).
QString failurePath(const ApiRequest& request) {
    const qsizetype q = request.path.indexOf(u'?');
    return q < 0 ? request.path : request.path.left(q);
}

HttpFailure failureOf(const ApiRequest& request, HttpFailureKind kind, QString description) {
    HttpFailure failure;
    failure.kind = kind;
    failure.method = QString::fromLatin1(request.method);
    failure.path = failurePath(request);
    failure.description = std::move(description);
    return failure;
}

// An answer with a status came, even when Qt reports an error for it (4xx and 5xx).
bool isAnswerError(HttpReplyError error) {
    return error == HttpReplyError::none || error == HttpReplyError::answered;
}

HttpFailureKind networkFailureKind(HttpReplyError error) {
    switch (error) {
        case HttpReplyError::cancelled:
            return HttpFailureKind::cancelled;
        case HttpReplyError::timedOut:
            return HttpFailureKind::receiveTimeout;
        case HttpReplyError::badCertificate:
            return HttpFailureKind::badCertificate;
        case HttpReplyError::connection:
            return HttpFailureKind::connectionError;
        default:
            return HttpFailureKind::unknown;
    }
}

// Qt 6.4 at times finishes without error on a body cut short by a closed connection.
bool cutShort(const HttpReply& reply, const QByteArray& body, const QByteArray& method, int status) {
    if (method == "HEAD" || status == 204 || status == 304 || status < 200) {
        return false;
    }
    const QByteArray encoding = reply.rawHeader("Content-Encoding").trimmed().toLower();
    if (!encoding.isEmpty() && encoding != "identity") {
        return false;  // the length counts compressed bytes
    }
    bool ok = false;
    const qint64 declared = reply.rawHeader("Content-Length").trimmed().toLongLong(&ok);
    return ok && body.size() < declared;
}

enum class Phase { connecting, sending, receiving };

}  // namespace

// A request in flight: its time-out phase, and why it was aborted, if it was.
struct HttpTransport::Watch {
    QPointer<HttpReply> reply;
    std::unique_ptr<Timer> timer;
    Phase phase = Phase::connecting;
    // What the running timer reports when it expires.
    HttpFailureKind kind = HttpFailureKind::connectionTimeout;
    std::optional<HttpFailureKind> abortedAs;

    void enter(Phase next, HttpFailureKind expiry, milliseconds interval) {
        phase = next;
        kind = expiry;
        timer->start(interval);
    }
    void abortAs(HttpFailureKind kind) {
        if (abortedAs || reply == nullptr || reply->isFinished()) {
            return;
        }
        abortedAs = kind;
        reply->abort();
    }
};

namespace {

QString abortDescription(HttpFailureKind kind) {
    switch (kind) {
        case HttpFailureKind::cancelled:
            return QStringLiteral("cancelled");
        case HttpFailureKind::connectionError:
            return QStringLiteral("abandoned as the application closed");
        default:
            return QStringLiteral("timed out");
    }
}

std::optional<HttpFailure> decodeInto(ApiResponse& response, const ApiRequest& request) {
    if (request.options.responseType != ResponseType::json || !response.hasBody()) {
        return std::nullopt;
    }
    try {
        response.data = Json::parse(response.body);
    } catch (const JsonParseError& e) {
        if (response.header("Content-Type").toLower().contains("json")) {
            HttpFailure failure = failureOf(request, HttpFailureKind::unknown,
                                            QStringLiteral("answer is not valid JSON: ") + e.message());
            failure.statusCode = response.statusCode;
            failure.body = response.body;
            failure.headers = response.headers;
            return failure;
        }
        response.data = Json(QString::fromUtf8(response.body));
    }
    return std::nullopt;
}

}  // namespace

QByteArray encodeQuery(const QueryParams& query) {
    QByteArray out;
    for (const auto& [key, value] : query) {
        if (!out.isEmpty()) {
            out += '&';
        }
        out += QUrl::toPercentEncoding(key);
        if (value.isValid() && !value.isNull()) {
            out += '=' + QUrl::toPercentEncoding(QString::fromUtf8(queryValueText(value)));
        }
    }
    return out;
}

QUrl requestUrl(const QUrl& baseUrl, const QString& path, const QueryParams& query) {
    QByteArray encoded;
    if (isAbsolute(path)) {
        encoded = path.toUtf8();
    } else {
        if (!baseUrl.isValid()) {
            return {};
        }
        encoded = baseUrl.toEncoded(QUrl::RemoveQuery | QUrl::RemoveFragment);
        while (encoded.endsWith('/')) {
            encoded.chop(1);
        }
        if (!path.startsWith(u'/')) {
            encoded += '/';
        }
        encoded += path.toUtf8();
    }
    if (!query.isEmpty()) {
        encoded += (encoded.contains('?') ? '&' : '?') + encodeQuery(query);
    }
    // Parsing the encoded form keeps "%2F" inside a segment as it is.
    QUrl url = QUrl::fromEncoded(encoded, QUrl::TolerantMode);
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || url.host().isEmpty() ||
        (scheme != QLatin1String("http") && scheme != QLatin1String("https"))) {
        return {};
    }
    return url;
}

HttpTransport::HttpTransport(std::shared_ptr<Clock> clock) : clock_(std::move(clock)) {}

HttpTransport::~HttpTransport() = default;

namespace {

// The replies of every transport, on the application's thread only; a reply whose frame was left
// (a page gone while it waited) no longer counts once it finished or went with its manager.
QList<QPointer<HttpReply>>& repliesSent() {
    static QList<QPointer<HttpReply>> sent;
    return sent;
}

}  // namespace

int HttpTransport::requestsUnderway() {
    QList<QPointer<HttpReply>>& sent = repliesSent();
    sent.removeIf([](const QPointer<HttpReply>& r) { return !r || r->isFinished(); });
    return int(sent.size());
}

QCoro::Task<TransportResult> HttpTransport::send(const ApiRequest& sentRequest,
                                                 const TransportSettings& sentSettings) {
    // Copied before the first suspension: the caller's objects may be gone when this resumes.
    const ApiRequest request = sentRequest;
    const TransportSettings settings = sentSettings;
    const RequestOptions& options = request.options;
    if (options.cancelToken && options.cancelToken->isCancelled()) {
        co_return failureOf(request, HttpFailureKind::cancelled, QStringLiteral("cancelled before sending"));
    }
    if (abandoned_) {
        co_return failureOf(request, HttpFailureKind::connectionError,
                            QStringLiteral("not sent: the application is closing"));
    }
    const QUrl url = requestUrl(settings.baseUrl, request.path, request.query);
    if (!url.isValid()) {
        throw InvalidRequest("no valid address for the path " + request.path.toStdString());
    }

    HttpCall call;
    call.url = url;
    call.method = request.method;
    call.customVerb = request.method != "HEAD";
    HttpHeaders& headers = call.headers;
    headers = settings.defaultHeaders;
    const auto putHeader = [&headers](const QByteArray& name, const QByteArray& value) {
        headers.removeIf([&](const auto& h) { return h.first.compare(name, Qt::CaseInsensitive) == 0; });
        headers.append({name, value});
    };
    for (const auto& [name, value] : request.headers) {
        putHeader(name, value);
    }

    QByteArray& body = call.body;
    if (const Json* json = std::get_if<Json>(&request.body)) {
        body = json->toBytes();
        if (!request.hasHeader("Content-Type")) {
            putHeader("Content-Type", "application/json; charset=utf-8");
        }
    } else if (const MultipartForm* form = std::get_if<MultipartForm>(&request.body)) {
        // Encoded anew for each sending, with its own boundary.
        const QByteArray boundary = MultipartForm::newBoundary();
        body = form->encode(boundary);
        putHeader("Content-Type", "multipart/form-data; boundary=" + boundary);
    }
    for (const auto& [name, value] : headers) {
        if (name.isEmpty() || !safeHeaderText(name) || !safeHeaderText(value)) {
            throw InvalidRequest("header with a line break refused: " + name.toStdString());
        }
    }
    const bool safeToRepeat = request.isSafeToRepeat();
    call.followRedirects = request.method == "GET" || request.method == "HEAD";
    // Requests that must not repeat go out on a device that refuses to rewind once it may have
    // reached the server, over HTTP/1.1 without pipelining: HTTP/2 and pipelining let Qt requeue a
    // request on its own when a connection goes away, on paths where that device is not asked.
    if (request.method != "HEAD" && !safeToRepeat) {
        call.bodyKind = HttpCall::Body::sendOnce;
    } else if (request.method != "HEAD" && request.hasBody()) {
        call.bodyKind = HttpCall::Body::bytes;
    }
    call.http1Only = !safeToRepeat;
    call.manualCookies = true;

    // Body-less requests that must not repeat carry an empty device, whose sending Qt does not
    // signal: from the start until the answer they get one limit, connecting and receiving.
    const bool silentSending = !safeToRepeat && body.isEmpty() && request.method != "HEAD";
    // Made at the first request: a screen that sends none shows without the network stack.
    if (!access_) {
        QString unavailable;
        access_ = createHttpAccess(&unavailable);
        if (!access_) {
            co_return failureOf(request, HttpFailureKind::connectionError,
                                QStringLiteral("network unavailable: ") + unavailable);
        }
    }

    const milliseconds connectTimeout = options.connectTimeout.value_or(settings.connectTimeout);
    const milliseconds sendTimeout = options.sendTimeout.value_or(settings.sendTimeout);
    const milliseconds receiveTimeout = options.receiveTimeout.value_or(settings.receiveTimeout);

    auto watch = std::make_shared<Watch>();
    Watch* w = watch.get();
    const auto receiving = [w, receiveTimeout] {
        // Restarted by each piece of the answer.
        w->enter(Phase::receiving, HttpFailureKind::receiveTimeout, receiveTimeout);
    };
    // Resumed inside the reply's finished(), as QCoro's own wait does; awaited through the
    // program's one-shot, so that the program needs no coroutine library of Qt Network's.
    OneShot<bool> finished;
    HttpReply::Handlers handlers;
    handlers.finished = [finished](HttpReply&) { finished.resolve(true); };
    handlers.encrypted = [w, silentSending, sendTimeout, receiving] {
        if (w->phase != Phase::connecting) {
            return;
        }
        if (silentSending) {
            receiving();
        } else {
            w->enter(Phase::sending, HttpFailureKind::sendTimeout, sendTimeout);
        }
    };
    handlers.uploadProgress = [w, sendTimeout](qint64 sent, qint64) {
        if (sent > 0 && w->phase != Phase::receiving) {
            // Restarted by each piece sent.
            w->enter(Phase::sending, HttpFailureKind::sendTimeout, sendTimeout);
        }
    };
    handlers.requestSent = receiving;
    handlers.metaDataChanged = receiving;
    handlers.downloadProgress = [receiving](qint64, qint64) { receiving(); };

    HttpReply* raw = access_->send(call, std::move(handlers));
    repliesSent().append(raw);
    std::erase_if(underway_, [](const std::weak_ptr<Watch>& w) { return w.expired(); });
    underway_.push_back(watch);
    // Resumed inside the reply's finished(): delete it later, never right away.
    const std::unique_ptr<HttpReply, void (*)(HttpReply*)> reply(raw, [](HttpReply* r) { r->release(); });

    w->reply = raw;
    w->timer = clock_->createTimer(TimerMode::SingleShot, connectTimeout, [w] { w->abortAs(w->kind); });
    if (silentSending) {
        w->enter(Phase::connecting, HttpFailureKind::receiveTimeout, connectTimeout + receiveTimeout);
    } else {
        w->enter(Phase::connecting, HttpFailureKind::connectionTimeout, connectTimeout);
    }

    int cancelSubscription = 0;
    if (options.cancelToken) {
        cancelSubscription = options.cancelToken->subscribe([w] { w->abortAs(HttpFailureKind::cancelled); });
    }

    if (!raw->isFinished()) {
        co_await finished;
    }

    watch->timer->stop();
    if (options.cancelToken) {
        options.cancelToken->unsubscribe(cancelSubscription);
    }

    const std::optional<int> status = raw->statusCode();
    const HttpReplyError error = raw->error();
    if (watch->abortedAs) {
        co_return failureOf(request, *watch->abortedAs, abortDescription(*watch->abortedAs));
    }
    if (!status || !isAnswerError(error)) {
        co_return failureOf(request, networkFailureKind(error), raw->errorString());
    }

    ApiResponse response;
    response.statusCode = *status;
    response.headers = raw->rawHeaderPairs();
    response.body = raw->readAll();
    const bool success = response.statusCode >= 200 && response.statusCode <= 299;
    if (success && cutShort(*raw, response.body, request.method, response.statusCode)) {
        co_return failureOf(request, HttpFailureKind::connectionError,
                            QStringLiteral("answer cut short: %1 of %2 bytes")
                                .arg(response.body.size())
                                .arg(QString::fromLatin1(raw->rawHeader("Content-Length"))));
    }
    if (!success) {
        HttpFailure failure = failureOf(request, HttpFailureKind::badResponse,
                                        QStringLiteral("status %1").arg(response.statusCode));
        failure.statusCode = response.statusCode;
        failure.body = std::move(response.body);
        failure.headers = std::move(response.headers);
        co_return failure;
    }
    if (std::optional<HttpFailure> unreadable = decodeInto(response, request)) {
        co_return std::move(*unreadable);
    }
    co_return response;
}

void HttpTransport::abandonRequests() {
    abandoned_ = true;
    // Each abort resumes its request's chain at once, which may send again (refused now).
    const std::vector<std::weak_ptr<Watch>> underway = std::exchange(underway_, {});
    for (const std::weak_ptr<Watch>& weak : underway) {
        if (const std::shared_ptr<Watch> watch = weak.lock()) {
            watch->abortAs(HttpFailureKind::connectionError);
        }
    }
}

}  // namespace tavik
