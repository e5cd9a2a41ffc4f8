#pragma once

// The names the purchase list shows in place of ids: a supplier's name and a VAT period's label,
// read once per id and shared by every row that shows them.

#include "platform/state/family.h"
#include "platform/state/future_provider.h"

#include <QString>

namespace tavik::editeur {

extern const FutureProviderFamily<QString, QString> editeurFournisseurNomProvider;
extern const FutureProviderFamily<QString, QString> editeurPeriodeLibelleProvider;

}  // namespace tavik::editeur
