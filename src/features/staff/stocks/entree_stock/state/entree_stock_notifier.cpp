/*
 * Runs a goods-receipt check from loading to submission. charger fetches either a purchase-order
 * preview or a draft reception, depending on args_, and fills the state with check lines; the
 * update methods then replace the state with an edited copy. valider sends the lines and
 * translates the outcome into a status and a French message for the caller. The idempotency key is
 * made once in build and carried through each state copy, so reloads and repeated submissions
 * share it. Since an answer can arrive after release, loading tests mounted() again after each
 * wait before it touches the state.
 */
#include "features/staff/stocks/entree_stock/state/entree_stock_notifier.h"

#include "core/api/app_exception.h"
#include "core/api/error_texts.h"
#include "core/observability/error_reporter.h"
#include "core/observability/log_names.h"
#include "features/staff/stocks/entree_stock/data/entree_stock_api.h"
#include "features/staff/stocks/entree_stock/state/entree_stock_mapping.h"
#include "platform/time/clock_provider.h"

#include <QRandomGenerator>

namespace tavik::stocks {

namespace {

// Evaluated once at static initialisation, then used as the fallback text for both loading and
// submission.
const QString kErreurGenerique = unexpectedFailureMessage();
const QString kVerifiezConnexion = QStringLiteral("Vérifiez votre connexion et réessayez.");

// Chooses the text from the error's kind alone; the finer conflict codes are read only for a
// submission, in resultatRefus.
QString messageChargement(const AppException& e) {
    switch (e.kind()) {
        case AppErrorKind::conflict:
            return QStringLiteral(
                "Ce bon de commande n'est plus réceptionnable (déjà reçu, clôturé ou annulé).");
        case AppErrorKind::forbidden:
            return QStringLiteral("Vous n'avez pas les droits pour réceptionner cette commande.");
        case AppErrorKind::notFound:
            return QStringLiteral("Introuvable — ce bon de commande ou cette réception a été supprimé.");
        case AppErrorKind::network:
            return kVerifiezConnexion;
        default:
            return QStringLiteral("Impossible de charger les lignes à pointer.");
    }
}

EntreeStockSubmitResult refus(QString message) {
    return {.message = std::move(message), .statut = EntreeStockSubmitStatut::erreur};
}

// Maps a refusal to what the user can do next. confirmSurReception is the flag the refused request
// was sent with, and it changes the meaning of an over-receipt conflict.
EntreeStockSubmitResult resultatRefus(const AppException& e, bool confirmSurReception) {
    switch (e.kind()) {
        case AppErrorKind::validation:
            return refus(QStringLiteral(
                "Certaines lignes sont invalides. Vérifiez les quantités et les prix saisis."));
        case AppErrorKind::conflict: {
            // A conflict without a code matches none of the cases below and gets the general
            // "changed status" text.
            const QString code = e.code().value_or(QString());
            if (code == u"RECEPTION_SUR_RECEPTION") {
                // The first refusal is a question, not an error: the caller gets surReception
                // without a message and can call valider(true). If the confirmed request is
                // refused as well, an error is returned so the question is not asked again in a
                // loop.
                if (!confirmSurReception) {
                    return {.message = std::nullopt, .statut = EntreeStockSubmitStatut::surReception};
                }
                return refus(
                    QStringLiteral("Le serveur refuse toujours cette sur-réception. Rechargez la page : "
                                   "les quantités restantes ont changé."));
            }
            if (code == u"RECEPTION_STATUT_INVALIDE") {
                return refus(
                    QStringLiteral("Cette entrée de stock a déjà été validée (peut-être depuis un autre "
                                   "poste). Rechargez la page."));
            }
            if (code == u"RECEPTION_IDEMPOTENCY_CONFLICT") {
                return refus(
                    QStringLiteral("Une entrée a déjà été enregistrée avec cette saisie. Rechargez la page "
                                   "avant de recommencer."));
            }
            return refus(
                QStringLiteral("Cette entrée n'est plus possible : le bon de commande ou la réception a "
                               "changé de statut. Rechargez la page."));
        }
        case AppErrorKind::notFound:
            return refus(
                QStringLiteral("Bon de commande, article ou contenant introuvable. Rechargez la page."));
        case AppErrorKind::forbidden:
            return refus(QStringLiteral("Vous n'avez pas les droits pour enregistrer une entrée de stock."));
        case AppErrorKind::network:
            return refus(kVerifiezConnexion);
        default:
            // Reached only by kinds not handled above, so a 400 classed as a validation error has
            // already received the validation text.
            if (e.statusCode() == 400) {
                return refus(QStringLiteral("Un article pointé n'appartient pas au bon de commande lié."));
            }
            return refus(kErreurGenerique);
    }
}

// The answer of a refused or failed submission (an unexpected failure is logged).
EntreeStockSubmitResult resultatEchec(const std::exception_ptr& failure, bool confirmSurReception) {
    // Rethrowing is how the stored exception gets its type back. The pointer must not be null, as
    // std::rethrow_exception requires.
    try {
        std::rethrow_exception(failure);
    } catch (const AppException& e) {
        return resultatRefus(e, confirmSurReception);
    } catch (...) {
        ErrorReporter::log(QStringLiteral("entreeStock: valider"), log_names::kTavik,
                           std::current_exception());
        return refus(kErreurGenerique);
    }
}

// The check sent where it belongs: the purchase order's goods receipt, or the e-invoice's reception.
QCoro::Task<> envoyerPointage(std::shared_ptr<EntreeStockApi> api, EntreeStockArgs args,
                              bool confirmSurReception, EntreeStockState sent) {
    // The arguments are taken by value, so the coroutine owns its API handle and its snapshot of
    // the state while it waits. The endpoint and the body builder must match: order lines for a
    // purchase order, articles for an e-invoice.
    if (const auto* bc = std::get_if<EntreeStockArgsBonCommande>(&args)) {
        auto posting = api->entreesStock(
            bc->bonCommandeId, payloadEntreeStock(confirmSurReception, sent.idempotencyKey, sent.lignes));
        co_await posting;
    } else {
        auto posting =
            api->validerEntree(std::get<EntreeStockArgsEFacture>(args).receptionId,
                               payloadValiderEntree(confirmSurReception, sent.idempotencyKey, sent.lignes));
        co_await posting;
    }
}

}  // namespace

// The random suffix separates keys made at the same instant, with 16 to the power 12 possible
// values.
QString nouvelleCleEntreeStock(qint64 epochMicroseconds) {
    static const char kHex[] = "0123456789abcdef";
    QString suffix;
    suffix.reserve(12);
    for (int i = 0; i < 12; ++i) {
        suffix.append(QLatin1Char(kHex[QRandomGenerator::global()->bounded(16)]));
    }
    return QStringLiteral("es-%1-%2").arg(epochMicroseconds).arg(suffix);
}

EntreeStockState EntreeStockNotifier::build(Ref& ref) {
    // The clock is read in milliseconds, so the last three digits are zeros: 1500 ms becomes
    // 1500000 and the key starts with "es-1500000-".
    const qint64 micros = ref.read(clockProvider)->now().toMSecsSinceEpoch() * 1000;
    EntreeStockState fresh;
    fresh.idempotencyKey = nouvelleCleEntreeStock(micros);
    return fresh;
}

// Does not throw for a failed request: both handlers end the loading state and leave a message in
// erreurChargement. Lines already present survive a failure, whereas a success replaces them and
// any edits they held.
QCoro::Task<> EntreeStockNotifier::charger() {
    if (!mounted() || !state().isChargement) {
        co_return;
    }
    auto keep = retain();
    const std::shared_ptr<EntreeStockApi> api = ref().read(entreeStockApiProvider);
    const bool bonCommande = std::holds_alternative<EntreeStockArgsBonCommande>(args_);
    try {
        if (bonCommande) {
            auto loading = api->receptionPreview(std::get<EntreeStockArgsBonCommande>(args_).bonCommandeId);
            const ReceptionPreview preview = co_await loading;
            if (!mounted()) {
                co_return;
            }
            // The state is copied after the wait, not before, so changes made meanwhile to fields
            // not set below are kept, along with the idempotency key.
            EntreeStockState next = state();
            next.lignes = lignesDepuisPreview(preview);
            next.sourceNumero = preview.bonCommandeNumero;
            next.bonCommandeNumero = preview.bonCommandeNumero;
            next.fournisseurNom = preview.fournisseurNom;
            next.fournisseurId = preview.idFournisseur;
            next.bonCommandeId = preview.bonCommandeId;
            next.isChargement = false;
            setState(std::move(next));
        } else {
            auto loading = api->getReception(std::get<EntreeStockArgsEFacture>(args_).receptionId);
            const ReceptionBrouillon brouillon = co_await loading;
            if (!mounted()) {
                co_return;
            }
            EntreeStockState next = state();
            next.isChargement = false;
            // A reception that has left the draft status is reported as a load error, and its
            // lines are not taken over.
            if (brouillon.statut != u"BROUILLON") {
                next.erreurChargement = QStringLiteral("Cette entrée de stock a déjà été validée.");
            } else {
                next.lignes = lignesDepuisBrouillon(brouillon);
                // The purchase order's number is preferred as the displayed source; a draft
                // without a linked order shows its own number.
                next.sourceNumero =
                    brouillon.bonCommandeNumero ? brouillon.bonCommandeNumero : brouillon.numero;
                next.fournisseurNom = brouillon.fournisseurNom;
                next.fournisseurId = brouillon.idFournisseur;
                next.bonCommandeId = brouillon.bonCommandeId;
                next.bonCommandeNumero = brouillon.bonCommandeNumero;
                next.dateReception = brouillon.dateReception;
            }
            setState(std::move(next));
        }
    } catch (const AppException& e) {
        if (mounted()) {
            EntreeStockState next = state();
            next.isChargement = false;
            next.erreurChargement = messageChargement(e);
            setState(std::move(next));
        }
    } catch (...) {
        ErrorReporter::log(bonCommande ? QStringLiteral("entreeStock: preview BC")
                                       : QStringLiteral("entreeStock: brouillon e-facture"),
                           log_names::kTavik, std::current_exception());
        if (mounted()) {
            EntreeStockState next = state();
            next.isChargement = false;
            next.erreurChargement = kErreurGenerique;
            setState(std::move(next));
        }
    }
}

// The loading flag must be set before charger is called, because charger returns at once when it
// is false. The old error is cleared in the same state change.
QCoro::Task<> EntreeStockNotifier::recharger() {
    if (!mounted()) {
        co_return;
    }
    auto keep = retain();
    EntreeStockState next = state();
    next.isChargement = true;
    next.erreurChargement.reset();
    setState(std::move(next));
    auto loading = charger();
    co_await loading;
}

// Common path of the single-line edits: copy the state, apply the edit to one line, publish the
// copy. The index is checked against the current list, which a reload may have shortened.
template <class Edit>
void EntreeStockNotifier::remplacerLigne(int index, Edit edit) {
    if (!mounted() || index < 0 || index >= state().lignes.size()) {
        return;
    }
    EntreeStockState next = state();
    edit(next.lignes[index]);
    setState(std::move(next));
}

void EntreeStockNotifier::updateLigneQty(int index, double quantite) {
    remplacerLigne(index, [quantite](LignePointage& l) { l.quantiteRecue = quantite; });
}

void EntreeStockNotifier::updateLignePrix(int index, double prix) {
    remplacerLigne(index, [prix](LignePointage& l) { l.prixUnitaire = prix; });
}

// Quantity, price and order line are left as they were. With the capacity cleared,
// nbConteneursPointes gives none, so the body carries no container data of the former article.
void EntreeStockNotifier::updateLigneArticle(int index, QString id, QString libelle, QString unite) {
    remplacerLigne(index, [&](LignePointage& l) {
        l.inventoryItemId = id;
        l.inventoryItemLibelle = libelle;
        l.inventoryItemUnite = unite;
        l.nbConteneurs.reset();
        l.containerTypeId.reset();
        l.contenantLibelle.reset();
        l.contenantContenance.reset();
    });
}

// Stored as typed, spaces included; trimming waits until the body is built.
void EntreeStockNotifier::updateLigneNote(int index, std::optional<QString> note) {
    remplacerLigne(index, [&note](LignePointage& l) { l.notes = note; });
}

// Lines without an article are left alone, and all changes are published in one state update.
void EntreeStockNotifier::marquerToutConforme() {
    if (!mounted()) {
        return;
    }
    EntreeStockState next = state();
    for (LignePointage& l : next.lignes) {
        if (l.aArticle()) {
            l.quantiteRecue = ligneQuantiteAttendue(l);
        }
    }
    setState(std::move(next));
}

// The busy test comes first so that a second call during a submission sends nothing and gets the
// default result.
QCoro::Task<EntreeStockSubmitResult> EntreeStockNotifier::valider(bool confirmSurReception) {
    if (!mounted() || state().isSubmitting) {
        co_return EntreeStockSubmitResult{};
    }
    auto keep = retain();
    std::exception_ptr failure;
    // The first callback starts the request; the second keeps the exception for resultatEchec and
    // returns an empty form failure, because the message travels in the result instead of the
    // form's field errors.
    auto posting = submitReading(
        [this, api = ref().read(entreeStockApiProvider), confirmSurReception] {
            // The lines as they are once the form is busy: no edit is taken meanwhile.
            return envoyerPointage(api, args_, confirmSurReception, state());
        },
        [&failure](const std::exception_ptr& error) {
            failure = error;
            return FormFailure<FormFieldErrors>{};
        });
    if (co_await posting) {
        endSubmit({});
        co_return EntreeStockSubmitResult{.message = std::nullopt, .statut = EntreeStockSubmitStatut::succes};
    }
    co_return resultatEchec(failure, confirmSurReception);
}

// Keyed by the arguments: equal ones share a notifier, while a purchase order and a reception with
// the same identifier text stay distinct as different variant alternatives.
const NotifierProviderFamily<EntreeStockNotifier, EntreeStockArgs> entreeStockNotifierProvider{
    "entreeStockNotifierProvider", AutoDispose};

}  // namespace tavik::stocks
