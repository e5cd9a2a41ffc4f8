/*
 * Resolves what the display shows from the stored snapshots and derives new states by copying.
 * displayed() goes through lastOf() when one till is chosen, and a till that has not published
 * yields null.
 */
#include "features/staff/cfd/state/cfd_mirror_state.h"

namespace tavik::cfd {

CfdSnapshotPtr CfdMirrorState::displayed() const {
    return isAllSources() ? lastAny : lastOf(sourceFilter);
}

CfdSnapshotPtr CfdMirrorState::lastOf(const QString& sourceId) const {
    for (const auto& [id, snapshot] : lastBySource) {
        if (id == sourceId) {
            return snapshot;
        }
    }
    return nullptr;
}

QList<std::pair<QString, QString>> CfdMirrorState::seenSources() const {
    QList<std::pair<QString, QString>> seen;
    seen.reserve(lastBySource.size());
    for (const auto& [id, snapshot] : lastBySource) {
        // Reads through the pointer, so lastBySource must not hold a null snapshot.
        seen.append({id, snapshot->sourceLabel});
    }
    return seen;
}

// The outer optional decides: an absent argument keeps the field, while a given null pointer does
// overwrite lastAny.
CfdMirrorState CfdMirrorState::copyWith(
    std::optional<CfdSnapshotPtr> newLastAny,
    std::optional<QList<std::pair<QString, CfdSnapshotPtr>>> newLastBySource,
    std::optional<QString> newSourceFilter) const {
    CfdMirrorState next = *this;
    if (newLastAny) {
        next.lastAny = std::move(*newLastAny);
    }
    if (newLastBySource) {
        next.lastBySource = std::move(*newLastBySource);
    }
    if (newSourceFilter) {
        next.sourceFilter = std::move(*newSourceFilter);
    }
    return next;
}

}  // namespace tavik::cfd
