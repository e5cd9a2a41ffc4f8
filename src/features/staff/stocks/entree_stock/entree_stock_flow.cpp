/*
 * Drives the path from the choice of a stock movement to the sheet or check page that records it.
 * Each step is a coroutine that shows a chooser or sends a request, waits, and stops when the user
 * dismisses a required choice or the calling widget has gone. Entries from an e-invoice take the
 * longest route: an optional purchase order, an optional AI matching, the creation of a draft
 * reception, then its check page. An invoice that already has a reception skips to reading it.
 * Since the widget can be destroyed during any wait, the steps hold a QPointer to it and test that
 * before using the raw pointer again.
 */
#include "features/staff/stocks/entree_stock/entree_stock_flow.h"

#include "core/api/app_exception.h"
#include "core/observability/error_reporter.h"
#include "core/observability/log_names.h"
#include "core/permissions/current_permissions.h"
#include "features/staff/achats/e_invoices/data/e_invoice_ai_matching_api.h"
#include "features/staff/achats/e_invoices/state/e_invoices_providers.h"
#include "features/staff/stocks/entree_stock/data/entree_stock_api.h"
#include "features/staff/stocks/entree_stock/state/entree_stock_providers.h"
#include "features/staff/stocks/entree_stock/widgets/ai_matching_cost_sheet.h"
#include "features/staff/stocks/entree_stock/widgets/entree_stock_pickers.h"
#include "features/staff/stocks/entree_stock/widgets/mouvement_stock_choosers.h"
#include "features/staff/stocks/sheets/manual_movement_sheets.h"
#include "router/app_router.h"
#include "router/route_names.h"
#include "shared/components/toast/toast.h"

#include <QPointer>

namespace tavik::stocks {

using namespace Qt::StringLiterals;

namespace {

const QString kConnexion = u"Vérifiez votre connexion et réessayez."_s;
const QString kReliezALaMain = u"Les articles devront être reliés à la main sur les lignes de la facture."_s;

QString messageReprise(const AppException& e) {
    switch (e.kind()) {
        case AppErrorKind::forbidden:
            return u"Vous n'avez pas les droits pour ouvrir cette entrée de stock."_s;
        case AppErrorKind::notFound:
            return u"Cette entrée de stock est introuvable."_s;
        case AppErrorKind::network:
            return kConnexion;
        default:
            return u"Impossible d'ouvrir cette entrée de stock, réessayez."_s;
    }
}

// Unlike messageReprise, this one has a text for a conflict, which creation reports when the
// invoice already has its stock entry.
QString messageCreation(const AppException& e) {
    switch (e.kind()) {
        case AppErrorKind::conflict:
            return u"Cette facture a déjà donné lieu à une entrée de stock. Rafraîchissez la liste."_s;
        case AppErrorKind::forbidden:
            return u"Vous n'avez pas les droits pour créer cette entrée de stock."_s;
        case AppErrorKind::notFound:
            return u"Facture électronique introuvable."_s;
        case AppErrorKind::network:
            return kConnexion;
        default:
            return u"Impossible de préparer cette entrée de stock, réessayez."_s;
    }
}

// A request under the waiting card: its answer, or the French text of its AppException. Any other
// failure closes the card and goes on to the caller.
template <class T>
struct Attendu {
    // After sousChargement returns, exactly one of the two is set. Callers test erreur first and
    // may then read valeur without another check.
    std::optional<T> valeur;
    std::optional<QString> erreur;
};

template <class T>
QCoro::Task<Attendu<T>> sousChargement(QWidget* context, QString message,
                                       std::function<QCoro::Task<T>()> request,
                                       QString (*messageOf)(const AppException&)) {
    // The request is held by value in this coroutine, so what its lambda captured lives until the
    // answer arrives. The waiting card must be closed on each way out, including the rethrow
    // below. The context may be gone by the time this returns, so callers test their own pointer
    // before showing a toast.
    const std::function<void()> fermer = ouvrirOverlayChargement(context, message);
    Attendu<T> out;
    try {
        auto sending = request();
        out.valeur = co_await sending;
    } catch (const AppException& e) {
        out.erreur = messageOf(e);
    } catch (...) {
        fermer();
        throw;
    }
    fermer();
    co_return out;
}

// Opens the check page on top and waits until it is closed.
QCoro::Task<> pousser(Scope scope, QString location) {
    const std::shared_ptr<AppRouter> router = scope.read(appRouterProvider);
    // With no router there is nothing to wait for: the caller goes on as if the page had been
    // closed at once.
    if (!router) {
        co_return;
    }
    auto pushing = router->router().push(location);
    co_await pushing;
}

QCoro::Task<> reprendreBrouillon(QWidget* context, Scope scope, QString receptionId) {
    QPointer<QWidget> alive(context);
    auto reading = sousChargement<ReceptionBrouillon>(
        context, u"Ouverture du pointage…"_s,
        [scope, receptionId] { return scope.read(entreeStockApiProvider)->getReception(receptionId); },
        &messageReprise);
    const Attendu<ReceptionBrouillon> lu = co_await reading;
    if (!alive) {
        co_return;
    }
    if (lu.erreur) {
        Toast::error(context, u"Ouverture impossible"_s, *lu.erreur);
        co_return;
    }
    // The invoice came from a list that may be out of date, so the reception's current status
    // decides. Only a draft can still be checked; for example, one validated since the list was
    // loaded falls through to the refresh and the message below.
    const QString statut = lu.valeur->statut;
    if (statut == u"BROUILLON") {
        auto opening = pousser(scope, RouteNames::staffStocksEntreeStockEFactureFor(
                                          receptionId, queryText(EntreeStockOrigine::mouvements)));
        co_await opening;
        co_return;
    }
    // The picker's list and each loaded variant of the invoice list may still show the old status,
    // so they are invalidated together before the user is told.
    scope.invalidate(eFacturesEligiblesProvider);
    achats::eInvoicesListProvider.forEachMember(
        [&scope](const ProviderBase& member) { scope.invalidate(member); });
    Toast::info(
        context, u"Entrée déjà validée"_s,
        u"Cette facture a déjà alimenté le stock. Il reste à la vérifier puis à la Valider dans « Factures "
        u"d'achat »."_s);
}

// Returns true even when the run fails, because matching is a help and not a condition: the entry
// goes on and the lines are linked by hand. The failure is logged and, if the widget still exists,
// shown as a warning. A true result therefore says nothing about the widget, which the caller must
// test itself.
QCoro::Task<bool> lancerMatchingIa(QWidget* context, Scope scope, std::optional<QString> bonCommandeId,
                                   QString einvoiceId, bool relanceConfirmee, double coutAccepte) {
    QPointer<QWidget> alive(context);
    const std::function<void()> fermer =
        ouvrirOverlayChargement(context, u"Analyse en cours, cela peut prendre un moment…"_s);
    bool echec = false;
    try {
        auto running = scope.read(achats::eInvoiceAiMatchingApiProvider)
                           ->run(einvoiceId, bonCommandeId, relanceConfirmee, coutAccepte);
        co_await running;
    } catch (const AppException&) {
        ErrorReporter::log(u"entreeStock: run IA"_s, log_names::kTavik, std::current_exception());
        echec = true;
    } catch (...) {
        ErrorReporter::log(u"entreeStock: run IA"_s, log_names::kTavik, std::current_exception());
        echec = true;
    }
    // Closed before the toast and outside the try block, so success and both kinds of failure go
    // through this single call.
    fermer();
    if (echec && alive) {
        Toast::warning(context, u"Analyse automatique interrompue"_s, kReliezALaMain);
    }
    co_return true;
}

}  // namespace

// Decides whether the source chooser offers the electronic invoice; it needs the permission to
// manage purchases.
bool sourceEFactureDisponible(const Scope& scope) {
    return readPermissionOptimistic(scope, PermissionCode::achatsManage);
}

QCoro::Task<> ouvrirChooserMouvementStock(QWidget* context, Scope scope) {
    QPointer<QWidget> alive(context);
    auto asking = showMouvementSensChooser(context);
    const std::optional<MouvementStockSens> sens = co_await asking;
    // An empty answer means that the chooser was dismissed. The same double test follows each
    // chooser, because the widget may disappear while the user is deciding.
    if (!alive || !sens) {
        co_return;
    }
    if (*sens == MouvementStockSens::sortie) {
        auto opening = showSortieManuelleSheet(context, scope);
        co_await opening;
        co_return;
    }
    auto choosing = showEntreeStockSourceChooser(context, sourceEFactureDisponible(scope));
    const std::optional<EntreeStockSource> source = co_await choosing;
    if (!alive || !source) {
        co_return;
    }
    switch (*source) {
        case EntreeStockSource::manuelle: {
            auto opening = showEntreeManuelleSheet(context, scope);
            co_await opening;
            break;
        }
        case EntreeStockSource::bonCommande: {
            auto path = ouvrirEntreeStockDepuisBc(context, scope);
            co_await path;
            break;
        }
        case EntreeStockSource::factureElectronique: {
            auto path = ouvrirEntreeStockDepuisEFacture(context, scope);
            co_await path;
            break;
        }
    }
}

QCoro::Task<> ouvrirEntreeStockDepuisBc(QWidget* context, Scope scope) {
    QPointer<QWidget> alive(context);
    auto picking = showBcEligiblePicker(context, scope);
    const std::optional<achats::BonCommande> bon = co_await picking;
    if (!alive || !bon) {
        co_return;
    }
    auto opening = pousser(
        scope, RouteNames::staffStocksEntreeStockBcFor(bon->id, queryText(EntreeStockOrigine::mouvements)));
    co_await opening;
}

QCoro::Task<> ouvrirEntreeStockDepuisEFacture(QWidget* context, Scope scope) {
    QPointer<QWidget> alive(context);
    auto picking = showEFactureEligiblePicker(context, scope);
    const std::optional<achats::EInvoiceSummary> facture = co_await picking;
    if (!alive || !facture) {
        co_return;
    }
    // Resuming needs both the status and a usable id. An invoice marked RECEPTION_CREE whose id is
    // missing or empty goes on to the creation path instead.
    if (facture->statut == u"RECEPTION_CREE" && facture->receptionId && !facture->receptionId->isEmpty()) {
        auto path = reprendreBrouillon(context, scope, *facture->receptionId);
        co_await path;
        co_return;
    }
    auto path = openEntreeStockForEFacture(context, scope, facture->fournisseurId, facture->id,
                                           EntreeStockOrigine::mouvements);
    co_await path;
}

// The order of steps matters: the purchase order is settled first because both the matching and
// the creation receive its id, and the matching comes before the creation so that giving up there
// leaves no draft behind.
QCoro::Task<> openEntreeStockForEFacture(QWidget* context, Scope scope, std::optional<QString> fournisseurId,
                                         QString einvoiceId, EntreeStockOrigine origine) {
    QPointer<QWidget> alive(context);
    auto asking = showRattachementBcChooser(context);
    const std::optional<RattachementBonCommande> rattachement = co_await asking;
    if (!alive || !rattachement) {
        co_return;
    }
    std::optional<QString> bonCommandeId;
    if (*rattachement == RattachementBonCommande::choisir) {
        auto picking = showBcEligiblePicker(context, scope, fournisseurId);
        const std::optional<achats::BonCommande> bon = co_await picking;
        if (!alive) {
            co_return;
        }
        // Leaving this picker without a choice doesn't end the path, unlike dismissing the chooser
        // before it: the entry continues with no purchase order.
        if (bon) {
            bonCommandeId = bon->id;
        }
    }
    auto matching = etapeMatchingIa(context, scope, bonCommandeId, einvoiceId);
    const bool poursuivre = co_await matching;
    if (!alive || !poursuivre) {
        co_return;
    }
    auto creating = sousChargement<QString>(
        context, u"Préparation de l'entrée de stock…"_s,
        [scope, einvoiceId, bonCommandeId, fournisseurId] {
            return scope.read(entreeStockApiProvider)
                ->createReceptionFromEInvoice(einvoiceId, bonCommandeId, fournisseurId);
        },
        &messageCreation);
    const Attendu<QString> cree = co_await creating;
    if (!alive) {
        co_return;
    }
    if (cree.erreur) {
        Toast::error(context, u"Entrée impossible"_s, *cree.erreur);
        co_return;
    }
    const std::optional<QString> receptionId = cree.valeur;
    auto opening =
        pousser(scope, RouteNames::staffStocksEntreeStockEFactureFor(*receptionId, queryText(origine)));
    co_await opening;
}

// The result tells the caller whether to create the reception. It is false when the user gives up
// or the widget has gone, and true when the analysis was run, declined or unavailable.
QCoro::Task<bool> etapeMatchingIa(QWidget* context, Scope scope, std::optional<QString> bonCommandeId,
                                  QString einvoiceId) {
    QPointer<QWidget> alive(context);
    const std::function<void()> fermer = ouvrirOverlayChargement(context, u"Analyse de la facture…"_s);
    std::optional<achats::AiMatchingCostPreview> preview;
    try {
        auto asking =
            scope.read(achats::eInvoiceAiMatchingApiProvider)->previewCost(einvoiceId, bonCommandeId);
        preview = co_await asking;
    } catch (...) {
        ErrorReporter::log(u"entreeStock: preview IA"_s, log_names::kTavik, std::current_exception());
    }
    fermer();
    if (!alive) {
        co_return false;
    }
    if (!preview) {
        Toast::warning(context, u"Analyse automatique indisponible"_s, kReliezALaMain);
        co_return true;
    }
    auto asking = showAiMatchingCostSheet(context, preview->analyseExistante, *preview);
    const std::optional<AiMatchingChoix> choix = co_await asking;
    if (!alive) {
        co_return false;
    }
    // The answer is judged together with whether an analysis already exists, the same flag the
    // sheet was given. An empty choice is passed on as it is, so suiteApresChoixIa also decides
    // what a dismissed sheet means.
    switch (suiteApresChoixIa(choix, preview->analyseExistante)) {
        case SuiteMatchingIa::abandonner:
            co_return false;
        case SuiteMatchingIa::poursuivreSansLancer:
            co_return true;
        case SuiteMatchingIa::lancer: {
            auto running =
                lancerMatchingIa(context, scope, bonCommandeId, einvoiceId, false, preview->costEur);
            co_return co_await running;
        }
        case SuiteMatchingIa::demanderConfirmation: {
            auto running =
                lancerMatchingIa(context, scope, bonCommandeId, einvoiceId, true, preview->costEur);
            co_return co_await running;
        }
    }
    // Reached only if the value matches none of the cases; the entry is then abandoned and nothing
    // is created.
    co_return false;
}

}  // namespace tavik::stocks
