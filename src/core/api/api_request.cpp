#include "core/api/api_request.h"

#include <QUuid>

namespace tavik {

namespace {

// Quotes, CR and LF would end the Content-Disposition value early: encode them as browsers do.
QByteArray dispositionValue(const QString& text) {
    QByteArray out = text.toUtf8();
    out.replace('"', "%22");
    out.replace('\r', "%0D");
    out.replace('\n', "%0A");
    return out;
}

QByteArray headerSafe(QByteArray value) {
    value.replace('\r', "");
    value.replace('\n', "");
    return value;
}

}  // namespace

MultipartPart MultipartPart::file(const QString& name, QByteArray bytes, const QString& fileName,
                                  std::optional<QByteArray> contentType) {
    return MultipartPart{name, std::move(bytes), fileName, std::move(contentType)};
}

MultipartPart MultipartPart::field(const QString& name, const QString& value) {
    return MultipartPart{name, value.toUtf8(), std::nullopt, std::nullopt};
}

QByteArray MultipartForm::encode(const QByteArray& boundary) const {
    QByteArray out;
    for (const MultipartPart& part : parts) {
        out += "--" + boundary + "\r\n";
        out += "Content-Disposition: form-data; name=\"" + dispositionValue(part.name) + '"';
        if (part.fileName) {
            out += "; filename=\"" + dispositionValue(*part.fileName) + '"';
        }
        out += "\r\n";
        if (part.contentType) {
            out += "Content-Type: " + headerSafe(*part.contentType) + "\r\n";
        }
        out += "\r\n";
        out += part.body;
        out += "\r\n";
    }
    out += "--" + boundary + "--\r\n";
    return out;
}

QByteArray MultipartForm::newBoundary() {
    return "tavik-" + QUuid::createUuid().toByteArray(QUuid::Id128);
}

RequestOptions RequestOptions::longTransfer() {
    RequestOptions options;
    options.sendTimeout = kLongTransferTimeout;
    options.receiveTimeout = kLongTransferTimeout;
    return options;
}

QByteArray ApiRequest::header(QByteArrayView name) const {
    for (const auto& [key, value] : headers) {
        if (key.compare(name, Qt::CaseInsensitive) == 0) {
            return value;
        }
    }
    return {};
}

bool ApiRequest::hasHeader(QByteArrayView name) const {
    for (const auto& entry : headers) {
        if (entry.first.compare(name, Qt::CaseInsensitive) == 0) {
            return true;
        }
    }
    return false;
}

void ApiRequest::setHeader(const QByteArray& name, const QByteArray& value) {
    removeHeader(name);
    headers.append({name, value});
}

void ApiRequest::removeHeader(QByteArrayView name) {
    headers.removeIf(
        [name](const auto& entry) { return entry.first.compare(name, Qt::CaseInsensitive) == 0; });
}

bool ApiRequest::carriesIdempotencyKey() const {
    if (!header("Idempotency-Key").trimmed().isEmpty()) {
        return true;
    }
    const Json* json = std::get_if<Json>(&body);
    if (json == nullptr) {
        return false;
    }
    const JsonView key = (*json)["idempotency_key"];
    return key.isString() && !key.toString().trimmed().isEmpty();
}

bool ApiRequest::isSafeToRepeat() const {
    return options.retry == RetryPolicy::always || method == "GET" || method == "HEAD" ||
           method == "OPTIONS" || carriesIdempotencyKey();
}

bool ApiRequest::mayRetry() const {
    return options.retry != RetryPolicy::never && isSafeToRepeat();
}

}  // namespace tavik
