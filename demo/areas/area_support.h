#pragma once

#include "backend/demo_backend.h"
#include "backend/demo_reply.h"

#include <QJsonObject>
#include <QList>
#include <QString>

#include <optional>

namespace tavik::demo {

// What the areas share: the checks every write makes and the instants they stamp.
namespace area {

// "2026-12-17T06:04:03.000Z"
QString isoTime(const QDateTime& instant);

// 403 when the request works on another restaurant than its token's.
std::optional<local_http::HttpAnswer> refuseOtherResto(const DemoCall& call, const QString& restoId);
// 403 unless the caller holds the permission (a PATRON holds every one).
std::optional<local_http::HttpAnswer> refuseWithout(DemoBackend& backend, const DemoCall& call,
                                                    const QString& permissionCode);
// Whether the user's role and overrides grant the permission.
bool userMay(const DemoStore& store, const QJsonObject& user, const QString& permissionCode);

// Collects the errors of a body's required text fields ("Ce champ est requis.").
void requireText(const QJsonObject& body, const QString& field, QList<FieldError>& errors);

}  // namespace area

}  // namespace tavik::demo
