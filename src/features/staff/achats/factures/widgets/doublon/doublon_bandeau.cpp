/*
 * Warns that a purchase may duplicate another and carries out what the user decides about it. The
 * banner and the warning after a payment both lead to ouvrirComparaisonDoublon(), which loads the
 * candidates, shows them in a modal and sends the chosen one to be dismissed, linked or opened.
 * The flows are coroutines that take their scope and models by value, so these survive each wait.
 * The context widget may not, which is why it is watched through a QPointer and tested before
 * being used again. Dismissing and linking invalidate the cached data once the server has
 * accepted.
 */
#include "features/staff/achats/factures/widgets/doublon/doublon_bandeau.h"

#include "core/api/app_exception.h"
#include "core/observability/log_names.h"
#include "core/permissions/current_permissions.h"
#include "features/staff/achats/e_invoices/data/e_invoices_api.h"
#include "features/staff/achats/factures/data/factures_api.h"
#include "features/staff/achats/factures/state/facture_detail_providers.h"
#include "features/staff/achats/factures/utils/einvoice_messages.h"
#include "features/staff/achats/factures/widgets/doublon/doublon_comparaison_sheet.h"
#include "features/staff/achats/factures/widgets/doublon/doublon_ui.h"
#include "platform/async/launch.h"
#include "router/app_router.h"
#include "router/route_names.h"
#include "shared/actions/run_action.h"
#include "shared/components/kit_icon.h"
#include "shared/components/tavik_button_styles.h"
#include "shared/components/tavik_modal.h"
#include "shared/components/toast/toast.h"
#include "theme/context_extensions.h"

#include <QLabel>
#include <QPointer>
#include <QPushButton>

namespace tavik::achats {

using namespace Qt::StringLiterals;

namespace {

// A failed dismissal or link: the server's refusal in French, anything else the generic text
// under the same title, logged.
FailureText echecDoublon(const QString& titre, const QString& action) {
    // The action name ends up in the logged line: "_ecarter" gives "Unhandled exception in
    // _ecarter".
    return {.title = titre,
            .describe = [](const AppException& e) { return messageErreurEinvoiceFr(e); },
            .faultTitle = titre,
            .faultLine = u"Unhandled exception in "_s + action};
}

// Both arguments are references, so the caller has to keep them alive until the push completes;
// the callers here await it at once from a frame that owns them. The local shared_ptr holds the
// router for the same time.
QCoro::Task<> pousserDetail(const Scope& scope, const QString& achatId) {
    const std::shared_ptr<AppRouter> router = scope.read(appRouterProvider);
    auto pushing = router->router().push(RouteNames::staffAchatsFactureAchatDetailFor(achatId));
    co_await pushing;
}

}  // namespace

namespace {

KitNotice::Config configDoublon(const Facture& facture) {
    // With no suspicion the notice gets zero margins and no text or icon; the constructor then
    // hides the label and fixes the height at 0, so the layout gives it no height.
    if (!facture.doublonSuspect) {
        return {.margins = {0, 0, 0, 0}, .objectName = u"doublonBandeau"_s};
    }
    const DoublonSuspect& suspect = *facture.doublonSuspect;
    return {.kind = suspect.score == AchatDoublonScore::certain ? KitNotice::Kind::error
                                                                : KitNotice::Kind::warning,
            .icon = KitIcon::copy,
            .text = phraseBandeauDoublon(suspect.motif, suspect.nbMatches, suspect.score),
            .textSize = KitNotice::TextSize::medium,
            .iconSize = 20,
            .radius = 16,
            .margins = {16, 16, 16, 16},
            .spacing = 12,
            .objectName = u"doublonBandeau"_s};
}

}  // namespace

// Bases are initialised before members, so configDoublon() reads facture while it is still whole;
// the move into facture_ comes after. From there on the body must use facture_, not the parameter.
DoublonBandeau::DoublonBandeau(Scope scope, Facture facture, QWidget* parent)
    : KitNotice(configDoublon(facture), parent), scope_(scope), facture_(std::move(facture)) {
    // Returning here also skips the subscription below, so a purchase that is not suspected
    // requests no candidates from this banner.
    if (!facture_.doublonSuspect) {
        textLabel()->hide();
        setFixedHeight(0);
        return;
    }
    textLabel()->setObjectName(u"doublonPhrase"_s);
    // The candidates load while the user reads the banner.
    scope_.listen(doublonMatchesProvider(facture_.id), this, [](const auto&) {});
    auto* comparer = new QPushButton(u"Comparer"_s, this);
    comparer->setObjectName(u"doublonComparerBandeau"_s);
    TavikButtonStyle style = TavikButtonStyles::small();
    // The text button takes the notice's own text colour, so it follows the error or warning kind
    // chosen from the score.
    style.foreground = colorsOf(kind(), this).text;
    style.applyTo(comparer, ButtonKind::text);
    connect(comparer, &QPushButton::clicked, this,
            [this] { launch(this, ouvrirComparaisonDoublon(this, scope_, facture_)); });
    addControl(comparer);
}

// Runs the whole decision: load, compare, choose, act. It ends quietly when the context widget has
// gone or when the sheet closes without a choice, and with a message when there are no candidates.
QCoro::Task<> ouvrirComparaisonDoublon(QWidget* context, Scope scope, Facture facture) {
    QPointer<QWidget> mounted(context);
    QList<DoublonMatch> matches;
    {
        // The listener keeps the provider in use while its future is awaited, then ends with this
        // block. It matters when the call does not come from the banner, whose own subscription
        // would otherwise hold the provider.
        const auto keeping = scope.listen(doublonMatchesProvider(facture.id), [](const auto&) {});
        try {
            auto loading = scope.future(doublonMatchesProvider(facture.id));
            matches = co_await loading;
        } catch (const AppException&) {
            // Unread candidates read as none: the banner says there is nothing to compare.
            matches.clear();
        }
    }
    // The widget may have been destroyed during the load, and both the toast and the modal below
    // need it.
    if (!mounted) {
        co_return;
    }
    if (matches.isEmpty()) {
        Toast::info(
            context, u"Rien à comparer"_s,
            u"La suspicion de doublon a disparu : la pièce visée n'existe plus, ou elle a déjà été écartée."_s);
        co_return;
    }
    // Linking is offered when the user has the manage permission and the purchase's electronic
    // origin and statuses allow it. This covers the purchase's side; each card also checks the
    // kind of its candidate.
    const bool lier = readPermissionOptimistic(scope, PermissionCode::achatsManage) &&
                      rapprochementProposable(facture.estElectronique, facture.statut,
                                              facture.einvoiceStatut.value_or(QString()));
    TavikModalOptions options;
    options.variant = TavikModalVariant::centeredDialog;
    options.isScrollControlled = true;
    auto showing = showTavikModal<DoublonComparaisonChoix>(
        context, std::make_unique<DoublonComparaisonSheet>(facture, matches, lier), options);
    const std::optional<DoublonComparaisonChoix> choix = co_await showing;
    // An empty choice means that the sheet was closed without a decision, by "Fermer" for
    // instance, and nothing is changed.
    if (!choix || !mounted) {
        co_return;
    }
    switch (choix->issue) {
        case DoublonIssue::ecarter: {
            auto running = ecarterDoublon(context, scope, facture, choix->match);
            co_await running;
            break;
        }
        case DoublonIssue::lier: {
            auto running = matchDoublon(context, scope, facture, choix->match);
            co_await running;
            break;
        }
        case DoublonIssue::ouvrir: {
            auto running = openDoublonTarget(context, scope, choix->match);
            co_await running;
            break;
        }
    }
}

QCoro::Task<> avertirDoublonAuPaiement(QWidget* context, Scope scope, Facture facture) {
    // Callers may pass any purchase: one that is not suspected returns before a dialog is built.
    if (!facture.doublonSuspect) {
        co_return;
    }
    QPointer<QWidget> mounted(context);
    const DoublonSuspect& suspect = *facture.doublonSuspect;
    TavikModalOptions options;
    options.variant = TavikModalVariant::centeredDialog;
    auto asking = showTavikModal<bool>(context,
                                       std::make_unique<DoublonPaiementDialog>(phraseBandeauDoublon(
                                           suspect.motif, suspect.nbMatches, suspect.score)),
                                       options);
    const std::optional<bool> comparer = co_await asking;
    // Dismissing the dialog gives no value and counts as "J’ai vérifié": the comparison opens on
    // an explicit true alone.
    if (comparer.value_or(false) && mounted) {
        auto comparing = ouvrirComparaisonDoublon(context, scope, facture);
        co_await comparing;
    }
}

QCoro::Task<> ecarterDoublon(QWidget* context, Scope scope, Facture facture, DoublonMatch cible) {
    // The request must name the candidate's type, so an unrecognised one is turned away before
    // anything is sent.
    if (cible.kind == AchatDoublonCibleType::unknown) {
        Toast::info(
            context, u"Écartement impossible"_s,
            u"Cette pièce n'est pas d'un type que cette version sait écarter. Mettez Tavik à jour."_s);
        co_return;
    }
    QPointer<QWidget> mounted(context);
    const std::shared_ptr<FacturesApi> api = scope.read(facturesApiProvider);
    auto dismissing = attemptAction(context, api->dismissDoublon(facture.id, cible.id, cible.kind),
                                    echecDoublon(u"Écartement impossible"_s, u"_ecarter"_s));
    const std::optional<DoublonDismissResult> result = co_await dismissing;
    // A failed attempt gives no result, and attemptAction() was already handed the texts to report
    // it with, so no second message is shown here.
    if (!mounted || !result) {
        co_return;
    }
    invaliderApresActionEinvoice(scope, facture.id, facture.type);
    // A pair that was already dismissed counts as a success; just the title differs.
    Toast::success(context, result->dejaEcarte ? u"Déjà écarté"_s : u"Doublon écarté"_s,
                   u"Cette paire ne vous sera plus signalée."_s);
}

// Attaches the electronic invoice behind this purchase to the candidate, an existing purchase. The
// direction matters: facture supplies the e-invoice id, cible the purchase that is kept. With
// draft A and candidate B, A's e-invoice goes to B and the user ends on B's page.
QCoro::Task<> matchDoublon(QWidget* context, Scope scope, Facture facture, DoublonMatch cible) {
    // Without an e-invoice id there is nothing to link, and the dereference in the request below
    // relies on this check.
    if (!facture.incomingEinvoiceId || facture.incomingEinvoiceId->isEmpty()) {
        Toast::error(context, u"Rapprochement impossible"_s,
                     u"Cette pièce n'est plus reliée à une facture électronique."_s);
        co_return;
    }
    QPointer<QWidget> mounted(context);
    const std::shared_ptr<EInvoicesApi> api = scope.read(eInvoicesApiProvider);
    auto linking = attemptAction(context, api->rapprocher(*facture.incomingEinvoiceId, cible.id),
                                 echecDoublon(u"Rapprochement impossible"_s, u"_rapprocher"_s));
    const bool linked = (co_await linking).has_value();
    if (!mounted || !linked) {
        co_return;
    }
    invaliderApresActionEinvoice(scope, facture.id, facture.type, false);
    // The candidate changes as well, since it now carries the e-invoice, so its cached detail is
    // dropped before its page is shown.
    invaliderDetailAchat(scope, cible.id);
    Toast::success(
        context, u"Factures liées"_s,
        u"La facture électronique est désormais rattachée à la pièce que vous aviez saisie. Le brouillon "
        u"en double a été supprimé."_s);
    const std::shared_ptr<AppRouter> router = scope.read(appRouterProvider);
    // The route is replaced rather than pushed, so going back does not return to the draft that
    // the link removed. The task is tied to the router because the context widget may belong to
    // the page being replaced.
    launch(router.get(), router->router().replace(RouteNames::staffAchatsFactureAchatDetailFor(cible.id)));
}

// Opens the candidate's page. A purchase id leads there directly; an e-invoice has to be read
// first to learn which purchase it belongs to, if there is one.
QCoro::Task<> openDoublonTarget(QWidget* context, Scope scope, DoublonMatch cible) {
    switch (cible.kind) {
        case AchatDoublonCibleType::achat: {
            auto pushing = pousserDetail(scope, cible.id);
            co_await pushing;
            co_return;
        }
        case AchatDoublonCibleType::unknown:
            Toast::info(
                context, u"Pièce non reconnue"_s,
                u"Cette pièce n'est pas d'un type que cette version sait ouvrir. Mettez Tavik à jour."_s);
            co_return;
        case AchatDoublonCibleType::einvoice:
            break;
    }
    QPointer<QWidget> mounted(context);
    const std::shared_ptr<EInvoicesApi> api = scope.read(eInvoicesApiProvider);
    auto reading = attemptAction(context, api->getById(cible.id),
                                 {.title = u"Ouverture impossible"_s, .describe = [](const AppException& e) {
                                      return messageErreurEinvoiceFr(e);
                                  }});
    const std::optional<EInvoiceDetail> detail = co_await reading;
    if (!mounted || !detail) {
        co_return;
    }
    // This refers into detail, which stays in the coroutine's frame until the push below has
    // finished.
    const std::optional<QString>& achatId = detail->achatId;
    if (achatId && !achatId->isEmpty()) {
        auto pushing = pousserDetail(scope, *achatId);
        co_await pushing;
    } else {
        Toast::info(
            context, u"Aucune facture liée"_s,
            u"Cette facture électronique n'a pas de pièce d'achat : elle a été mise de côté ou refusée."_s);
    }
}

}  // namespace tavik::achats
