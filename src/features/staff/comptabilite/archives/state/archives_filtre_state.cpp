/*
 * Each filter change builds a new ArchivesFiltre from the current state through copyWith and
 * publishes it with setState. The archives list provider watches that value, so a published change
 * is what leads to a new request.
 */
#include "features/staff/comptabilite/archives/state/archives_filtre_state.h"

#include "core/utils/paged_offset.h"

using namespace Qt::StringLiterals;

namespace tavik::comptabilite {

QString ArchivesFiltre::toString() const {
    return u"ArchivesFiltre(type: "_s + (type ? comptabilite::toString(*type) : u"null"_s) + u", statut: "_s +
           (statut ? comptabilite::toString(*statut) : u"null"_s) + u", offset: "_s +
           QString::number(offset) + u")"_s;
}

ArchivesFiltre ArchivesFiltre::copyWith(const Changement& changement) const {
    ArchivesFiltre copie = *this;
    // The flags are needed because an empty optional means "not given"; a flag set together with a
    // value clears the criterion.
    if (changement.remettreType) {
        copie.type.reset();
    } else if (changement.type) {
        copie.type = changement.type;
    }
    if (changement.remettreStatut) {
        copie.statut.reset();
    } else if (changement.statut) {
        copie.statut = changement.statut;
    }
    if (changement.offset) {
        copie.offset = *changement.offset;
    }
    return copie;
}

ArchivesFiltre ArchivesFiltreNotifier::build(Ref& ref) {
    suivreLeRestaurant(ref);
    return {};
}

void ArchivesFiltreNotifier::setType(std::optional<TypeArchive> type) {
    // Offset returns to 0 because the old position may lie past the end of the newly filtered
    // list. An empty type raises remettreType, without which copyWith would keep the old one.
    setState(state().copyWith({.type = type, .offset = 0, .remettreType = !type}));
}

void ArchivesFiltreNotifier::setStatut(std::optional<StatutArchive> statut) {
    setState(state().copyWith({.statut = statut, .offset = 0, .remettreStatut = !statut}));
}

void ArchivesFiltreNotifier::pageSuivante(const PageArchives& page) {
    if (page.pageSuivante) {
        setOffset(state().offset + kTaillePageListe);
    }
}

const NotifierProvider<ArchivesFiltreNotifier> archivesFiltreProvider{"archivesFiltreProvider"};

}  // namespace tavik::comptabilite
