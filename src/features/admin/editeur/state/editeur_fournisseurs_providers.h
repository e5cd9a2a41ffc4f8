#pragma once

// The cached reads of the publisher's suppliers: the client, a page per filter, one supplier, and
// the company search of a typed query (fewer than 3 characters once trimmed: no request, no
// company). Each read takes the client once, without watching it, and is dropped when no view
// watches it; a failure is held for its key until invalidated.

#include "features/admin/editeur/models/editeur_fournisseur.h"
#include "platform/state/family.h"
#include "platform/state/future_provider.h"
#include "platform/state/provider.h"

#include <QList>
#include <QString>

#include <memory>

namespace tavik::editeur {

class EditeurFournisseursApi;

extern const Provider<std::shared_ptr<EditeurFournisseursApi>> editeurFournisseursApiProvider;
extern const FutureProviderFamily<EditeurFournisseurListe, EditeurFournisseursFiltre>
    editeurFournisseursProvider;
extern const FutureProviderFamily<EditeurFournisseur, QString> editeurFournisseurProvider;
extern const FutureProviderFamily<QList<EditeurEntrepriseSuggestion>, QString>
    editeurRechercheEntreprisesProvider;

}  // namespace tavik::editeur
