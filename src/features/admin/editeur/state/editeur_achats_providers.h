#pragma once

// The cached reads of the publisher's purchase pieces: the client, a list page per filter, the
// figures read (first 200 pieces of a filter, shared by all its pages), one piece, a duplicate
// check and the qualification referential. Each read is dropped when no view watches it; a
// failure is held for its key until invalidated. The reads take the client once, without
// watching it.

#include "features/admin/editeur/models/editeur_achat.h"
#include "features/admin/editeur/models/editeur_achats_requetes.h"
#include "features/admin/editeur/models/editeur_qualification.h"
#include "platform/state/family.h"
#include "platform/state/future_provider.h"
#include "platform/state/provider.h"

#include <QString>

#include <memory>

namespace tavik::editeur {

class EditeurAchatsApi;

extern const Provider<std::shared_ptr<EditeurAchatsApi>> editeurAchatsApiProvider;
extern const FutureProviderFamily<EditeurAchatListe, EditeurAchatsFiltre> editeurAchatsProvider;
// Callers pass EditeurAchatsFiltre::clePanorama(); the read asks for offset 0 and 200 rows whatever
// the key's offset and limit.
extern const FutureProviderFamily<EditeurAchatListe, EditeurAchatsFiltre> editeurAchatsPanoramaProvider;
extern const FutureProviderFamily<EditeurAchatDetail, QString> editeurAchatDetailProvider;
// A blank number answers "no duplicate" at once, without a request.
extern const FutureProviderFamily<EditeurAchatDoublon, EditeurDoublonCle> editeurDoublonProvider;
extern const FutureProvider<EditeurReferentielQualification> editeurReferentielQualificationProvider;

}  // namespace tavik::editeur
