#pragma once

// Reads a "server_dispatch_and_eta" frame (or the same document replayed over REST) into a raw
// dispatch snapshot. Tolerant: a value that does not read gives the field's default, an element
// that is not an object is left out. Strict only where a list or an object must stand
// ("a_courir", "bientot_prets", "tournees", the lines, "clients", "component", "ingredients"):
// another kind there throws JsonReadError and the whole frame is refused.

#include "core/utils/json.h"
#include "core/ws/dispatch/ws_service_dispatch.h"

#include <QByteArray>
#include <QHash>

#include <optional>

namespace tavik {

class JsonCheckedText;

WsServiceDispatch readServiceDispatchSnapshot(JsonView frame);

// The values the runs fall back on, from the top level of the frame.
struct ServiceDispatchFallbacks {
    QString commandeId;
    QString numeroCommande;
    QString tableId;
    std::optional<qint64> numeroTable;
    std::optional<qint64> numeroTicket;
    std::optional<QString> tableLabel;
    QStringList tableIds;

    bool operator==(const ServiceDispatchFallbacks&) const = default;
};

// Reads snapshots from their text, remembering each run by its text: a run written as in the last
// snapshot read (in the same list, under the same top-level values) keeps its record, and only the
// others are read. Each snapshot reads as readServiceDispatchSnapshot reads the whole frame, with
// the same errors; a snapshot that throws leaves the memory as it was.
class ServiceDispatchSnapshotMemo {
  public:
    ServiceDispatchSnapshotMemo();
    ~ServiceDispatchSnapshotMemo();
    WsServiceDispatch read(const JsonCheckedText& frame);

  private:
    // Each run's text and what it read to (none: an element that is not an object).
    using Runs = QHash<QByteArray, std::optional<WsServiceDispatchTournee>>;
    std::optional<ServiceDispatchFallbacks> top_;
    Runs runs_[2];
};

}  // namespace tavik
