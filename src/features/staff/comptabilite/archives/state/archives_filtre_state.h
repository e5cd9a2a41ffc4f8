#pragma once

// The archives list's filter and position, kept for the application's life: leaving the page and
// coming back shows the same criteria and page; a change of establishment goes back to the first
// page and keeps the criteria.

#include "core/state/paged_filter_notifier.h"
#include "features/staff/comptabilite/archives/models/archive_comptable.h"
#include "platform/state/state.h"

#include <QString>

#include <optional>

namespace tavik::comptabilite {

struct ArchivesFiltre {
    std::optional<TypeArchive> type;
    std::optional<StatutArchive> statut;
    qint64 offset = 0;  // a multiple of 50
    bool operator==(const ArchivesFiltre&) const = default;
    QString toString() const;

    struct Changement {
        std::optional<TypeArchive> type{};
        std::optional<StatutArchive> statut{};
        std::optional<qint64> offset{};
        bool remettreType = false;    // clears the type, whatever `type` says
        bool remettreStatut = false;  // clears the status, whatever `statut` says
    };
    // A criterion neither given nor cleared keeps its value.
    ArchivesFiltre copyWith(const Changement& changement) const;
};

class ArchivesFiltreNotifier : public PagedFilterNotifier<ArchivesFiltre> {
  public:
    ArchivesFiltre build(Ref& ref) override;

    // Each criterion change goes back to the first page; none clears the criterion.
    void setType(std::optional<TypeArchive> type);
    void setStatut(std::optional<StatutArchive> statut);
    // 50 further when the page on screen says a further page exists.
    void pageSuivante(const PageArchives& page);
};

extern const NotifierProvider<ArchivesFiltreNotifier> archivesFiltreProvider;

}  // namespace tavik::comptabilite
