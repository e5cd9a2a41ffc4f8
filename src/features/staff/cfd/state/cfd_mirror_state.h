#pragma once

// What the customer display mirrors: the last snapshot of any till and the last of each till, and
// the till chosen ("ALL" for whichever published last). Snapshots compare by identity.

#include "features/staff/cfd/models/cfd_snapshot.h"

#include <QList>
#include <QString>

#include <optional>
#include <utility>

namespace tavik::cfd {

inline const QString kCfdAllSources = QStringLiteral("ALL");

struct CfdMirrorState {
    // Null until a snapshot was applied; never null again afterwards.
    CfdSnapshotPtr lastAny{};
    // (source id, its last snapshot), in the order the tills first appeared.
    QList<std::pair<QString, CfdSnapshotPtr>> lastBySource{};
    QString sourceFilter = kCfdAllSources;

    bool isAllSources() const { return sourceFilter == kCfdAllSources; }
    // The snapshot to show: lastAny for "ALL", else the chosen till's last one (null before it
    // published).
    CfdSnapshotPtr displayed() const;
    // The last snapshot of a till, or null.
    CfdSnapshotPtr lastOf(const QString& sourceId) const;
    // (source id, source label) of every till seen, in lastBySource's order.
    QList<std::pair<QString, QString>> seenSources() const;

    // A copy where each argument given replaces its field.
    CfdMirrorState copyWith(
        std::optional<CfdSnapshotPtr> lastAny = std::nullopt,
        std::optional<QList<std::pair<QString, CfdSnapshotPtr>>> lastBySource = std::nullopt,
        std::optional<QString> sourceFilter = std::nullopt) const;

    bool operator==(const CfdMirrorState&) const = default;
};

}  // namespace tavik::cfd
