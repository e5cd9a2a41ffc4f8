#pragma once

// What the VAT history reads: the returns filed, by period key (a later one of the same key
// replaces an earlier one), and the vault's VAT documents (recaps, acknowledgements, returns),
// newest upload first. Both are keyed by the establishment and dropped when no view watches them.

#include "features/staff/comptabilite/models/ca3_declaration.h"
#include "features/staff/comptabilite/models/legacy_document.h"
#include "platform/state/family.h"
#include "platform/state/future_provider.h"

#include <QList>
#include <QMap>
#include <QString>

namespace tavik::comptabilite {

using Ca3DeclarationsParPeriode = QMap<QString, Ca3DeclarationListItem>;

extern const FutureProviderFamily<Ca3DeclarationsParPeriode, QString> tvaHistoriqueDeclarationsProvider;
extern const FutureProviderFamily<QList<LegacyDocument>, QString> tvaHistoriqueDocumentsProvider;

}  // namespace tavik::comptabilite
