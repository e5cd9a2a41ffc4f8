/*
 * Loads one purchase and the data tied to it through providers keyed by id, and marks those
 * results stale after a change. The duplicate candidates build on two of the others: they watch
 * the purchase and, for an electronic one, its piece, so a refresh of either runs them again. The
 * refresh helpers are templates, so that one body serves both a provider's Ref and a Scope, and
 * the public overloads at the end only choose between the two. An action on an e-invoice refreshes
 * in widening circles: the purchase's detail, the e-invoice lists, then the lists of its kind.
 */
#include "features/staff/achats/factures/state/facture_detail_providers.h"

#include "core/api/app_exception.h"
#include "features/staff/achats/documents/data/document_stock_api.h"
#include "features/staff/achats/e_invoices/state/e_invoices_providers.h"
#include "features/staff/achats/factures/data/factures_api.h"
#include "features/staff/achats/factures/data/paiements_fournisseur_api.h"
#include "features/staff/achats/factures/state/factures_list_providers.h"
#include "platform/state/scope.h"

namespace tavik::achats {

namespace {

// An empty string counts as absent, so that a blank id is not taken for something to search by.
bool renseigne(const std::optional<QString>& text) {
    return text && !text->isEmpty();
}

// R deduces to Ref or to const Scope, so whatever is called on target here must also be callable
// on a const Scope. The documents, their previews and the transfer capabilities are not covered: a
// change to one of those needs its own invalidation.
template <class R>
void invaliderDetail(R& target, const QString& achatId) {
    target.invalidate(factureDetailProvider(achatId));
    target.invalidate(pieceElectroniqueProvider(achatId));
    target.invalidate(doublonMatchesProvider(achatId));
}

// The match is exact and case-sensitive: "AVOIR" refreshes the credit note lists, while "FACTURE",
// an empty string or even "avoir" refreshes the invoice lists. The other kind's lists keep their
// data.
template <class R>
void invaliderListes(R& target, const QString& type) {
    if (type == QLatin1String("AVOIR")) {
        target.invalidate(avoirsPanoramaProvider);
        target.invalidate(avoirsRechercheProvider);
        target.invalidate(avoirsCountsProvider);
    } else {
        target.invalidate(facturesPanoramaProvider);
        target.invalidate(facturesRechercheProvider);
        target.invalidate(facturesCountsProvider);
    }
}

template <class R>
void invaliderApresAction(R& target, const QString& achatId, const QString& type, bool inclureDetail) {
    // Once the purchase is deleted its detail must be left alone: invalidating it could make a
    // screen that still watches it ask the server for a purchase that is gone.
    if (inclureDetail) {
        invaliderDetail(target, achatId);
    }
    // The lists form a family and nothing here tells which member shows the piece, so each one is
    // invalidated.
    eInvoicesListProvider.forEachMember([&target](const auto& member) { target.invalidate(member); });
    invaliderListes(target, type);
}

}  // namespace

const FutureProviderFamily<Facture, QString> factureDetailProvider{
    "factureDetailProvider", AutoDispose, [](Ref& ref, const QString& achatId) -> QCoro::Task<Facture> {
        const std::shared_ptr<FacturesApi> api = ref.read(facturesApiProvider);
        auto loading = api->getById(achatId);
        co_return co_await loading;
    }};

const FutureProviderFamily<std::optional<PieceElectronique>, QString> pieceElectroniqueProvider{
    "pieceElectroniqueProvider", AutoDispose,
    [](Ref& ref, const QString& achatId) -> QCoro::Task<std::optional<PieceElectronique>> {
        const std::shared_ptr<FacturesApi> api = ref.read(facturesApiProvider);
        auto loading = api->pieceElectronique(achatId);
        // Only "not found" becomes an empty result. Any other failure leaves the task as an error,
        // so that a network fault is not shown as a purchase without a piece.
        try {
            co_return co_await loading;
        } catch (const NotFoundException&) {
        }
        co_return std::nullopt;
    }};

// Goes from the cheapest answer to the dearest: nothing for a purchase that is not suspect, then
// the candidates its piece already lists, then a detection request. Loading the purchase or its
// piece stays outside the try below, so a failure there fails this provider, whereas a refused
// detection gives an empty list.
const FutureProviderFamily<QList<DoublonMatch>, QString> doublonMatchesProvider{
    "doublonMatchesProvider", AutoDispose,
    [](Ref& ref, const QString& achatId) -> QCoro::Task<QList<DoublonMatch>> {
        // Watched rather than read: invalidating the purchase also recomputes its candidates,
        // which depend on its flag, supplier, amount and number.
        auto loadingFacture = ref.watchFuture(factureDetailProvider(achatId));
        const Facture facture = co_await loadingFacture;
        if (!facture.doublonSuspect) {
            co_return QList<DoublonMatch>();
        }
        std::optional<PieceElectronique> piece;
        // For a purchase that is not electronic, piece stays empty and so do the SIREN and SIRET
        // below, which leaves the supplier id as the only way to identify the supplier.
        if (facture.estElectronique) {
            auto loadingPiece = ref.watchFuture(pieceElectroniqueProvider(achatId));
            piece = co_await loadingPiece;
        }
        // An empty list on the piece does not settle the matter: it falls through to the
        // detection, as does a piece that was not found.
        if (piece && !piece->doublon.isEmpty()) {
            co_return piece->doublon;
        }
        const std::optional<QString> siren = piece ? piece->einvoice.fournisseurSiren : std::nullopt;
        const std::optional<QString> siret = piece ? piece->einvoice.fournisseurSiret : std::nullopt;
        // One usable identifier is enough. With no supplier id, an empty SIREN and a filled SIRET,
        // the detection runs; with all three absent or empty, the result is an empty list and no
        // request is sent.
        if (!renseigne(facture.fournisseurId) && !renseigne(siren) && !renseigne(siret)) {
            co_return QList<DoublonMatch>();
        }
        // The purchase carries its amount as text, so "120.50" becomes 120.5 for the request. Text
        // that is not a number throws before the try below: the provider then fails instead of
        // reporting that there is no duplicate.
        const std::optional<double> montant = json::parseDecimal(facture.montantTtc.toStdString());
        if (!montant) {
            throw JsonReadError("montant_ttc", "not a decimal number: " + facture.montantTtc.toStdString());
        }
        // The purchase is already stored, so its own id is excluded; otherwise it could come back
        // as its own duplicate.
        const DetectionDoublon detection{.dateFacture = facture.dateHeure,
                                         .exclureAchatId = facture.id,
                                         .fournisseurId = facture.fournisseurId,
                                         .fournisseurSiren = siren,
                                         .fournisseurSiret = siret,
                                         .restoId = facture.idResto,
                                         .montantTtc = montant,
                                         .numeroFacture = facture.numeroFacture,
                                         .type = facture.type};
        const std::shared_ptr<FacturesApi> api = ref.read(facturesApiProvider);
        auto detecting = api->detectDoublon(detection);
        try {
            const DetectDoublonResult result = co_await detecting;
            co_return result.matches;
        } catch (const AppException&) {
            // The duplicate check only warns: when it cannot be made, the invoice shows none.
        }
        co_return QList<DoublonMatch>();
    }};

// Keyed by restaurant id, unlike its neighbours, so one result serves the restaurant's purchases
// and the refresh of a purchase leaves it in place.
const FutureProviderFamily<VirementCapabilities, QString> virementCapabilitiesProvider{
    "virementCapabilitiesProvider", AutoDispose,
    [](Ref& ref, const QString& restoId) -> QCoro::Task<VirementCapabilities> {
        const std::shared_ptr<PaiementsFournisseurApi> api = ref.watch(paiementsFournisseurApiProvider);
        auto loading = api->getCapabilities(restoId);
        co_return co_await loading;
    }};

const FutureProviderFamily<QList<DocumentStock>, QString> factureDocumentsProvider{
    "factureDocumentsProvider", AutoDispose,
    [](Ref& ref, const QString& achatId) -> QCoro::Task<QList<DocumentStock>> {
        const std::shared_ptr<DocumentStockApi> api = ref.watch(documentStockApiProvider);
        auto loading = api->listByAchat(achatId);
        co_return co_await loading;
    }};

// Keyed by the document's id, not the purchase's: passing a purchase id to invalidate it would
// miss the entry.
const FutureProviderFamily<DocumentStockDownload, QString> documentApercuProvider{
    "documentApercuProvider", AutoDispose,
    [](Ref& ref, const QString& documentId) -> QCoro::Task<DocumentStockDownload> {
        const std::shared_ptr<DocumentStockApi> api = ref.watch(documentStockApiProvider);
        auto loading = api->download(documentId);
        co_return co_await loading;
    }};

const FutureProvider<TauxTvaReferentiel> tauxTvaReferentielProvider{
    "tauxTvaReferentielProvider", [](Ref& ref) -> QCoro::Task<TauxTvaReferentiel> {
        const std::shared_ptr<FacturesApi> api = ref.read(facturesApiProvider);
        auto loading = api->tauxTva();
        co_return co_await loading;
    }};

// The Ref overload is for code running inside a provider or notifier, the Scope one for code that
// holds a scope, such as a page. The template stays private to this file, so the header needs no
// template body.
void invaliderDetailAchat(Ref& ref, const QString& achatId) {
    invaliderDetail(ref, achatId);
}

void invaliderDetailAchat(const Scope& scope, const QString& achatId) {
    invaliderDetail(scope, achatId);
}

void invaliderListesAchats(Ref& ref, const QString& type) {
    invaliderListes(ref, type);
}

void invaliderListesAchats(const Scope& scope, const QString& type) {
    invaliderListes(scope, type);
}

void invaliderApresActionEinvoice(Ref& ref, const QString& achatId, const QString& type, bool inclureDetail) {
    invaliderApresAction(ref, achatId, type, inclureDetail);
}

void invaliderApresActionEinvoice(const Scope& scope, const QString& achatId, const QString& type,
                                  bool inclureDetail) {
    invaliderApresAction(scope, achatId, type, inclureDetail);
}

}  // namespace tavik::achats
