#pragma once

// What is kept of a pushed table or reservation event that does not read strictly: its name, its
// event id (or "fallback-<n>" from the handler's own counter) and its sequence id when that is an
// integer. The screens still learn that something happened and reload.

#include "core/utils/json.h"

#include <QString>

#include <optional>

namespace tavik {

struct WsFallbackEventIds {
    QString event;
    QString eventId;
    std::optional<qint64> sequenceId;
};

class WsFallbackCounter {
  public:
    // Reads the frame's "event", "event_id" and "sequence_id"; a frame without an event id takes
    // the counter's next value.
    WsFallbackEventIds idsOf(JsonView frame);

  private:
    qint64 next_ = 0;
};

}  // namespace tavik
