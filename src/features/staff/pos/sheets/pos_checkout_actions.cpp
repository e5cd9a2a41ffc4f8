/*
 * Carries out on a till page what the checkout state asks for in its pendingActions queue. A
 * listener notices a new queue and defers a drain to the event loop; the drain hands each action
 * to handlePosCheckoutAction, which shows a toast or starts a coroutine, then tells the notifier
 * to empty the queue. The coroutines outlive the drain, so they take their arguments by value and
 * hold the page in a QPointer, checked after each wait before the page is used again. Their
 * outcomes go back to the posCheckoutProvider notifier or to a toast.
 */
#include "features/staff/pos/sheets/pos_checkout_actions.h"

#include "core/api/app_exception.h"
#include "core/state/current_context_providers.h"
#include "features/staff/pos/sheets/guards/encaisser_espece_dans_caisse_sheet.h"
#include "features/staff/pos/sheets/guards/ouvrir_caisse_session_sheet.h"
#include "features/staff/pos/sheets/tables_map_sheet.h"
#include "features/staff/pos/state/pos_checkout_notifier.h"
#include "platform/async/launch.h"
#include "shared/components/confirm_dialog.h"
#include "shared/components/tap_to_pay_sheet.h"
#include "shared/components/tavik_modal.h"
#include "shared/components/toast/toast.h"
#include "shared/widgets/sheets/guard_sheets.h"

#include <QPointer>
#include <QTimer>
#include <QWidget>

namespace tavik::pos {
namespace {

// Asks first, cancels only on a yes, then reports. The session ids are a copy, since the queued
// action they came from is consumed while the question is still open.
QCoro::Task<> proposerAnnulationEncaissementEnCours(QPointer<QWidget> page, Scope scope,
                                                    QStringList sessionIds) {
    const bool cancel = co_await confirmerAnnulationEncaissementEnCours(page);
    // A page destroyed while the question was open stops everything here, so no cancellation is
    // sent even if the answer was yes.
    if (!cancel || !page) {
        co_return;
    }
    // A null result means the cancellation went through; otherwise it holds the refusal, which
    // messageAnnulationRefusee puts into words.
    const std::shared_ptr<const AppException> refusal =
        co_await scope.notifier(posCheckoutProvider).annulerEncaissementsEnCours(sessionIds);
    if (!page) {
        co_return;
    }
    if (!refusal) {
        Toast::success(page, QStringLiteral("Encaissement annulé"),
                       QStringLiteral("Les articles sont libérés : vous pouvez encaisser."));
        co_return;
    }
    Toast::error(page, QStringLiteral("Annulation impossible"),
                 messageAnnulationRefusee(refusal->exceptionPtr()));
}

// The action is taken by value: the queue it belongs to is emptied long before the payment sheet
// gives its result.
QCoro::Task<> runTapToPayFlow(QPointer<QWidget> page, Scope scope, PosCheckoutTapToPay action) {
    TapToPayRequest request;
    request.amountCents = action.amountCents;
    request.clientSecret = action.clientSecret;
    request.deviceId = action.deviceId;
    request.paymentSessionId = action.paymentSessionId;
    request.sendToKds = action.sendToKds;
    const std::optional<TapToPayFlowResult> result = co_await showTapToPaySheet(page, scope, request);
    if (!page) {
        co_return;
    }
    // Three outcomes: success completes the checkout with the payment's id, failure shows its own
    // message, and anything else, an empty result included, falls through to the "Paiement annulé"
    // notice.
    if (result) {
        if (const auto* success = std::get_if<TapToPayFlowSuccess>(&*result)) {
            // No toast here: the sale is finished by the notifier.
            co_await scope.notifier(posCheckoutProvider).completeTapToPay(success->idPaiement);
            co_return;
        }
        if (const auto* failure = std::get_if<TapToPayFlowFailure>(&*result)) {
            Toast::error(page, QStringLiteral("Tap to Pay"), failure->message);
            co_return;
        }
    }
    Toast::info(page, QStringLiteral("Paiement annulé"), QStringLiteral("Aucun débit effectué."));
}

// Cash at a register with no session: the float first, then the sale the cashier validated, as
// long as the drawer still waits with cash chosen (the sheet closed without opening leaves it).
QCoro::Task<> openSessionThenValidate(QPointer<QWidget> page, Scope scope, bool sendToKds) {
    co_await showOuvrirCaisseSessionSheet(page, scope);
    // Whether a session was opened is read from the device context rather than from the sheet, so
    // closing the sheet without opening one ends the flow here.
    if (!page || !scope.read(encaissementDeviceContextProvider).hasSessionCaisseActive) {
        co_return;
    }
    // Read after the wait on purpose: the cashier may have closed the drawer or chosen another
    // payment type meanwhile, and the sale must then not be validated.
    const PosCheckoutState checkout = scope.read(posCheckoutProvider);
    if (checkout.isDrawerOpen && checkout.paiementType == QStringLiteral("ESPECES")) {
        co_await scope.notifier(posCheckoutProvider).valider(sendToKds);
    }
}

}  // namespace

// Actions that open a dialog are only started, so several in one queue are all launched in the
// same pass, without waiting for one another.
void drainPosCheckoutActions(QWidget* page, Scope scope, const QList<PosCheckoutAction>& actions) {
    if (actions.isEmpty()) {
        return;
    }
    // Handling an action may bring the page down, so the page is checked before each one and again
    // before the queue is emptied.
    QPointer<QWidget> self(page);
    for (const PosCheckoutAction& action : actions) {
        if (!self) {
            return;
        }
        handlePosCheckoutAction(self, scope, action);
    }
    if (self) {
        scope.notifier(posCheckoutProvider).consumePendingActions();
    }
}

// The state is shared by the listener and the timer's lambda through a shared_ptr, since both
// outlive this call. `last` is the queue seen most recently, and `queued` tells that a drain is
// already waiting.
void drainPosCheckoutActionsWhileShown(QWidget* page, Scope scope) {
    struct DrainState {
        QList<PosCheckoutAction> last;
        bool queued = false;
    };
    auto drain = std::make_shared<DrainState>();
    scope.listen(
        posCheckoutProvider, page,
        [page, scope, drain](const PosCheckoutState& state) {
            // The listener hears every change of the checkout, not just of its queue; this test
            // lets the others pass without a drain.
            if (state.pendingActions == drain->last) {
                return;
            }
            // Recorded even when a drain is already waiting, because that drain reads the live
            // queue: if [A] becomes [A, B] before it runs, one pass performs both. Emptying the
            // queue is recorded too, so the same action queued again later counts as new.
            drain->last = state.pendingActions;
            if (drain->queued) {
                return;
            }
            drain->queued = true;
            // A zero timer runs once control is back in the event loop, outside the notification.
            // With `page` as its context it is dropped if the page is destroyed first, which is
            // what makes the raw pointer usable inside.
            QTimer::singleShot(0, page, [page, scope, drain] {
                // Cleared before draining, so that a change arriving during the drain can queue
                // another pass. Emptying the queue queues one itself, which finds an empty list
                // and returns.
                drain->queued = false;
                drainPosCheckoutActions(page, scope, scope.read(posCheckoutProvider).pendingActions);
            });
        },
        FireImmediately);
}

void handlePosCheckoutAction(QWidget* page, Scope scope, const PosCheckoutAction& action) {
    QPointer<QWidget> self(page);
    // The branch is picked at compile time for each action type. launch ties a flow to the page
    // and returns without waiting for its end.
    std::visit(
        [&](const auto& a) {
            using A = std::decay_t<decltype(a)>;
            if constexpr (std::is_same_v<A, PosCheckoutSuccess>) {
                Toast::success(page, QStringLiteral("Paiement validé"),
                               QStringLiteral("La commande a été encaissée."));
            } else if constexpr (std::is_same_v<A, PosCheckoutOfflineSaved>) {
                Toast::success(page, QStringLiteral("Encaissé (hors-ligne)"),
                               QStringLiteral("Synchronisé à la reconnexion."));
            } else if constexpr (std::is_same_v<A, PosCheckoutErrorToast>) {
                Toast::error(page, QStringLiteral("Erreur"), a.message);
            } else if constexpr (std::is_same_v<A, PosCheckoutPrintError>) {
                Toast::error(
                    page, QStringLiteral("Erreur de connexion"),
                    QStringLiteral("Une erreur est survenue à la connexion avec l'imprimante/caisse"));
            } else if constexpr (std::is_same_v<A, PosCheckoutEncaisserEspece>) {
                launch(page, showEncaisserEspeceDansCaisseSheet(page));
            } else if constexpr (std::is_same_v<A, PosCheckoutOuvrirCaisseSession>) {
                launch(page, openSessionThenValidate(self, scope, a.sendToKds));
            } else if constexpr (std::is_same_v<A, PosCheckoutSelectionnezPaiement>) {
                launch(page, showSelectionnezPaiementSheet(page));
            } else if constexpr (std::is_same_v<A, PosCheckoutSelectionnezTable>) {
                launch(page, showSelectionnezTableSheet(page, scope));
            } else if constexpr (std::is_same_v<A, PosCheckoutEncaissementEnCours>) {
                launch(page, proposerAnnulationEncaissementEnCours(self, scope, a.paymentSessionIds));
            } else if constexpr (std::is_same_v<A, PosCheckoutTapToPay>) {
                launch(page, runTapToPayFlow(self, scope, a));
            } else {
                // PosCheckoutPinOperator is deliberately without effect here. The assertion makes
                // a new action type fail to compile until it has a branch of its own.
                static_assert(std::is_same_v<A, PosCheckoutPinOperator>);
            }
        },
        action);
}

// The question is a local of the coroutine, so it lives until the dialog is answered.
QCoro::Task<bool> confirmerAnnulationEncaissementEnCours(QWidget* context) {
    ConfirmQuestion question;
    question.title = QStringLiteral("Encaissement déjà en cours");
    question.message = QStringLiteral(
        "Ces articles sont déjà en cours d'encaissement (sur un autre appareil, avec un autre moyen de "
        "paiement, ou "
        "par le client depuis son téléphone).\n\nSi personne n'est en train de les encaisser, annulez cet "
        "encaissement pour libérer l'addition. Un paiement par carte déjà débité ne sera jamais annulé.");
    question.confirmLabel = QStringLiteral("Annuler l'encaissement");
    question.cancelLabel = QStringLiteral("Fermer");
    question.isDestructive = true;
    auto asked = showConfirmDialog(context, question);
    co_return co_await asked;
}

// Rethrows the error to sort it by type. `error` must not be null, as std::rethrow_exception
// requires an exception to throw.
QString messageAnnulationRefusee(std::exception_ptr error) {
    try {
        std::rethrow_exception(error);
    } catch (const ConflictException& e) {
        // The two codes need opposite advice: a card already debited must not be charged again,
        // while an uncertain cancellation may be retried. A conflict with any other code leaves
        // the try block and gets the general message at the end.
        if (e.code() == QStringLiteral("PAIEMENT_CARTE_DEJA_DEBITE")) {
            return QStringLiteral(
                "Annulation impossible : la carte du client a déjà été débitée pour ces articles. Ne les "
                "encaissez "
                "pas une seconde fois : le ticket sera émis dès que Stripe confirmera le paiement.");
        }
        if (e.code() == QStringLiteral("PAIEMENT_CARTE_ANNULATION_INCERTAINE")) {
            return QStringLiteral(
                "Stripe ne répond pas : impossible de vérifier que le paiement par carte en cours est bien "
                "annulé. "
                "Réessayez dans un instant.");
        }
    } catch (const NotFoundException&) {
        return QStringLiteral("Cet encaissement est déjà terminé : rechargez l'addition avant d'encaisser.");
    } catch (const ForbiddenException&) {
        return QStringLiteral(
            "Seule la personne qui a lancé cet encaissement, ou un responsable, peut l'annuler.");
    } catch (const NetworkException&) {
        return QStringLiteral("Pas de connexion réseau : l'encaissement en cours n'a pas été annulé.");
    } catch (...) {
    }
    // Reached by conflicts with another code and by every exception type not named above, so the
    // cashier is given a text in each case.
    return QStringLiteral("L'annulation n'a pas abouti, réessayez.");
}

}  // namespace tavik::pos
