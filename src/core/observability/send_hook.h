#pragma once

#include "platform/crash/crash_options.h"

#include <QString>
#include <QVariantMap>

#include <memory>

namespace tavik {

class EventBudget;

// The hint entries an explicit capture carries (ErrorReporter::reportCaughtError).
inline constexpr char kHintCapture[] = "tavik_capture";
inline constexpr char kHintBudgetKey[] = "tavik_budget_key";

// The hook every event passes before it is sent: the policy (expected errors never go), the
// budget of `budget` under the event's key, then the scrubbing. Never throws: any failure drops
// the event and writes one log line.
CrashOptions::BeforeSend buildBeforeSend(std::shared_ptr<EventBudget> budget);

// Whether the event may be considered at all.
bool passesPolicy(const CrashEvent& event, const QVariantMap& hint);

// The key of an event that did not come through ErrorReporter:
// "sdk|<kind>|<mechanism>|<innermost application frame>", or "message|sdk||" for a message.
QString budgetKeyForEvent(const CrashEvent& event);

}  // namespace tavik
