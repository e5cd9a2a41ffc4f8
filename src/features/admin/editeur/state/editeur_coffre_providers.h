#pragma once

// The cached reads of the fiscal documents vault: the client (rebuilt with a new shared client),
// the vault for one type filter and the checklist. Each read takes the client once, without
// watching it, and is dropped when no view watches it; invalidating both refreshes the vault.

#include "features/admin/editeur/models/editeur_document_fiscal.h"
#include "platform/state/family.h"
#include "platform/state/future_provider.h"
#include "platform/state/provider.h"

#include <memory>

namespace tavik::editeur {

class EditeurDocumentsFiscauxApi;

extern const Provider<std::shared_ptr<EditeurDocumentsFiscauxApi>> editeurDocumentsFiscauxApiProvider;
extern const FutureProviderFamily<EditeurDocumentFiscalListe, EditeurCoffreCle> editeurCoffreProvider;
extern const FutureProvider<EditeurChecklist> editeurChecklistCoffreProvider;

}  // namespace tavik::editeur
