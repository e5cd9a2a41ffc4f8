#pragma once

#include "backend/demo_backend.h"

#include <QJsonObject>

namespace tavik::demo::ticket_z_record {

// The whole record of a Z ticket the till issued (a "tickets_z" row): the day of its session,
// every figure computed from the payments, refunds and cash movements it covers, chained to the
// restaurant's Z issued before it.
QJsonObject ofTill(DemoBackend& backend, const QJsonObject& issued);

}  // namespace tavik::demo::ticket_z_record
