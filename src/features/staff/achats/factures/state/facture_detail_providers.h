#pragma once

// One purchase by id, the electronic piece behind it, its duplicate candidates, a restaurant's
// transfer capabilities and the VAT rates reference; and the refreshes after a change.

#include "features/staff/achats/documents/models/document_stock.h"
#include "features/staff/achats/factures/models/facture.h"
#include "features/staff/achats/factures/models/paiement_fournisseur.h"
#include "features/staff/achats/factures/models/piece_electronique.h"
#include "features/staff/achats/factures/models/taux_tva_referentiel.h"
#include "platform/state/state.h"

#include <QList>
#include <QString>

#include <optional>

namespace tavik {
class Scope;
}

namespace tavik::achats {

extern const FutureProviderFamily<Facture, QString> factureDetailProvider;
// None when the purchase's piece is gone (the server answers 404).
extern const FutureProviderFamily<std::optional<PieceElectronique>, QString> pieceElectroniqueProvider;
// The pieces a suspect purchase may duplicate: its piece's candidates when it lists some, else the
// server's detection by supplier id, SIREN or SIRET (a failed detection gives none).
extern const FutureProviderFamily<QList<DoublonMatch>, QString> doublonMatchesProvider;
extern const FutureProviderFamily<VirementCapabilities, QString> virementCapabilitiesProvider;
// The documents attached to a purchase, in the server's order.
extern const FutureProviderFamily<QList<DocumentStock>, QString> factureDocumentsProvider;
// A stored document's download (its content or a temporary address), by document id.
extern const FutureProviderFamily<DocumentStockDownload, QString> documentApercuProvider;
// Fetched once, kept for the application's life, fetched again only when invalidated.
extern const FutureProvider<TauxTvaReferentiel> tauxTvaReferentielProvider;

// The purchase, its piece and its candidates, in this order.
void invaliderDetailAchat(Ref& ref, const QString& achatId);
void invaliderDetailAchat(const Scope& scope, const QString& achatId);
// The panorama, search and counters of the purchase lists of a kind ("AVOIR" or any other type).
void invaliderListesAchats(Ref& ref, const QString& type);
void invaliderListesAchats(const Scope& scope, const QString& type);
// After an action on a received e-invoice: the purchase's detail (unless `inclureDetail` is false,
// when the action deleted the purchase), every e-invoice list, and the three lists of the
// purchase's kind.
void invaliderApresActionEinvoice(Ref& ref, const QString& achatId, const QString& type,
                                  bool inclureDetail = true);
void invaliderApresActionEinvoice(const Scope& scope, const QString& achatId, const QString& type,
                                  bool inclureDetail = true);

}  // namespace tavik::achats
