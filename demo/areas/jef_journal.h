#pragma once

// Writing to the fiscal event journal: the events the demo's own writes cause.

#include "backend/demo_backend.h"

#include <QJsonObject>
#include <QString>

namespace tavik::demo::jef_journal {

// Adds the event (its "type", "niveau", "message", "entity_type", "entity_id", "context") at
// the present instant, by the caller, signed; the journal lists it with the seeded ones.
void record(DemoBackend& backend, const QString& restoId, const QString& userId, QJsonObject event);

}  // namespace tavik::demo::jef_journal
