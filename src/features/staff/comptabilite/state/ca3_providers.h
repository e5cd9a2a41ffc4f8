#pragma once

// The VAT return's reads: the client, the preview of one period for one establishment, and the
// establishment's tax settings (whose regime decides whether a CA3 is filed, monthly or
// quarterly). Both reads are dropped when no view watches them; a failure is held for its key
// until that key is invalidated.

#include "core/models/parametres_fiscaux.h"
#include "features/staff/comptabilite/models/ca3_preview.h"
#include "platform/state/family.h"
#include "platform/state/future_provider.h"
#include "platform/state/provider.h"

#include <QString>

#include <memory>

namespace tavik::comptabilite {

class Ca3Api;

struct Ca3PreviewCle {
    QString periode;
    QString restoId;
    bool operator==(const Ca3PreviewCle&) const = default;
};
size_t qHash(const Ca3PreviewCle& cle, size_t seed = 0);

extern const Provider<std::shared_ptr<Ca3Api>> ca3ApiProvider;
extern const FutureProviderFamily<Ca3Preview, Ca3PreviewCle> ca3PreviewProvider;
extern const FutureProviderFamily<ParametresFiscaux, QString> ca3ParametresFiscauxProvider;

}  // namespace tavik::comptabilite
