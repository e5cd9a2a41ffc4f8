#pragma once

// Turns the pushed request events of the waiters' inbox into inbox items, and tells which events
// close a request. Tolerant: every value is converted, nothing throws.

#include "core/utils/json.h"
#include "core/ws/inbox/ws_service_inbox_item.h"

#include <QDateTime>
#include <QString>

#include <optional>

namespace tavik {

// What an inbox event does: create (or replace) an item of `kind`, or close the item of `kind`
// whose id is under `idKey`.
struct ServiceInboxRoute {
    enum class Action { Upsert, Remove } action;
    const char* kind;
    const char* idKey;
};

// The ten inbox events, in the order they are registered.
const QStringList& serviceInboxEvents();
// None for any other event.
std::optional<ServiceInboxRoute> serviceInboxRoute(const QString& event);

// The item a creation event describes; none when it is not a creation event or carries no id.
// `now` (UTC) is the sort date of a request without a readable "created_at".
std::optional<WsServiceInboxItem> normalizeServiceInboxRequest(JsonView frame, const QDateTime& now);

}  // namespace tavik
