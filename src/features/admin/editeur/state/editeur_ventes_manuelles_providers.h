#pragma once

// The cached reads of the publisher's manual sales: the client, a page per filter and one sale.
// Each read takes the client once, without watching it, and is dropped when no view watches it.

#include "features/admin/editeur/models/editeur_vente_manuelle.h"
#include "platform/state/family.h"
#include "platform/state/future_provider.h"
#include "platform/state/provider.h"

#include <QString>

#include <memory>

namespace tavik::editeur {

class EditeurVentesManuellesApi;

extern const Provider<std::shared_ptr<EditeurVentesManuellesApi>> editeurVentesManuellesApiProvider;
extern const FutureProviderFamily<EditeurVenteManuelleListe, EditeurVentesManuellesFiltre>
    editeurVentesManuellesProvider;
extern const FutureProviderFamily<EditeurVenteManuelleDetail, QString> editeurVenteManuelleProvider;

}  // namespace tavik::editeur
