/*
 * Holds the data shared by events and merges it into each one, filling gaps without replacing what
 * the event already has.
 */
#include "platform/crash/crash_scope.h"

namespace tavik {

void CrashScope::addBreadcrumb(Breadcrumb breadcrumb, int maxBreadcrumbs) {
    if (maxBreadcrumbs <= 0) {
        return;
    }
    breadcrumbs_.append(std::move(breadcrumb));
    if (breadcrumbs_.size() > maxBreadcrumbs) {
        // Trims from the front, where the oldest are.
        breadcrumbs_.remove(0, breadcrumbs_.size() - maxBreadcrumbs);
    }
}

void CrashScope::applyTo(CrashEvent& event) const {
    if (!tags_.isEmpty()) {
        QMap<QString, QString> merged = tags_;
        if (event.tags) {
            // Inserting the event's tags second lets them replace scope tags with the same key.
            merged.insert(*event.tags);
        }
        event.tags = std::move(merged);
    }
    for (auto it = contexts_.cbegin(); it != contexts_.cend(); ++it) {
        if (!event.contexts.contains(it.key())) {
            event.contexts.insert(it.key(), it.value());
        }
    }
    if (!event.user && user_) {
        event.user = user_;
    }
    // All or nothing: an event with breadcrumbs of its own gets none from the scope.
    if (event.breadcrumbs.isEmpty()) {
        event.breadcrumbs = breadcrumbs_;
    }
}

}  // namespace tavik
