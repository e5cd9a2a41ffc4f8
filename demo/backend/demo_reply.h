#pragma once

#include "local_http/http_exchange.h"

#include <QJsonValue>
#include <QList>
#include <QString>

namespace tavik::demo {

// One field error of a 422 answer, its message in French.
struct FieldError {
    QString field;
    QString message;
};

// The answers of the demo back-end, shaped like the real server's: JSON bodies, errors as
// {"detail": "...", "code": "..."} and validation failures as a "detail" list of {"loc", "msg"}.
// Keys that start with "_" (passwords, PINs, secrets of the seed) never leave the server.
namespace reply {

local_http::HttpAnswer json(const QJsonValue& value, int status = 200);
local_http::HttpAnswer noContent();
local_http::HttpAnswer error(int status, const QString& detail, const QString& code = {});
local_http::HttpAnswer invalid(const QList<FieldError>& errors);
local_http::HttpAnswer notFound(const QString& what = QStringLiteral("Ressource introuvable."));
// Not this route's record: the next route matching the path answers (404 when none does), so
// that two areas can serve one path, each for its own rows.
local_http::HttpAnswer passOn();
bool isPassedOn(const local_http::HttpAnswer& answer);
// The answer comes later (DemoBackend::deriveThen): nothing is sent now.
local_http::HttpAnswer later();
bool isLater(const local_http::HttpAnswer& answer);
// The back-end is too busy deriving secrets to take one more: 503, to try again in a moment.
local_http::HttpAnswer busy();

// The value without its private keys, at every depth.
QJsonValue withoutPrivateKeys(const QJsonValue& value);

}  // namespace reply

}  // namespace tavik::demo
