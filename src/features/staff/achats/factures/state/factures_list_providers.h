#pragma once

// What each purchase list shows for the current restaurant, its period and its filter: the
// counters, the current page (50 rows) and the overview (up to 200 rows of the period), dropped
// when no page watches them; and the count of received e-invoices set aside or refused.

#include "features/staff/achats/factures/models/achat_counts.h"
#include "platform/state/state.h"

namespace tavik::achats {

extern const FutureProvider<AchatCounts> facturesCountsProvider;
extern const FutureProvider<AchatSearchResult> facturesRechercheProvider;
extern const FutureProvider<AchatSearchResult> facturesPanoramaProvider;
extern const FutureProvider<AchatCounts> avoirsCountsProvider;
extern const FutureProvider<AchatSearchResult> avoirsRechercheProvider;
extern const FutureProvider<AchatSearchResult> avoirsPanoramaProvider;
extern const FutureProvider<qint64> nbPiecesHorsCircuitProvider;

}  // namespace tavik::achats
