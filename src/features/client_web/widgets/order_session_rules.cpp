/*
 * Decides whether a guest may add to the cart, and carries out the additions. Every addition first
 * runs the same check, which asks the server, shows a sheet when the answer is a refusal, and
 * otherwise makes sure the session holds both an order and a customer. Missing ones are obtained
 * behind a gate that lets one addition through at a time, and are stored in the session notifier,
 * which later steps read again rather than relying on an older copy. The addition then posts its
 * line, moves it to the secondary cart if asked, and refreshes the cart. Since each wait can
 * outlast the page, widgets are held through guarded pointers and tested before use.
 */
#include "features/client_web/widgets/order_session_rules.h"

#include "core/api/app_exception.h"
#include "core/customer_auth/customer_session_notifier.h"
#include "core/observability/error_reporter.h"
#include "core/observability/log_names.h"
#include "features/client_web/data/cart_api.h"
#include "features/client_web/loyalty/data/loyalty_api.h"
#include "features/client_web/loyalty/state/loyalty_providers.h"
#include "features/client_web/state/cart_notifier.h"
#include "features/client_web/state/client_web_api_providers.h"
#include "features/client_web/state/current_and_past_client_ids_notifier.h"
#include "features/client_web/state/current_client_state_notifier.h"
#include "features/client_web/state/customization_notifier.h"
#include "features/client_web/state/order_opening_gate.h"
#include "features/client_web/state/order_session_errors.h"
#include "features/client_web/widgets/client_web_menu_actions.h"
#include "features/client_web/widgets/confirmer_ouverture_session_sheet.h"
#include "features/client_web/widgets/nom_client_sheet.h"
#include "features/client_web/widgets/session_message_sheets.h"
#include "features/client_web/widgets/table_notice_sheets.h"
#include "l10n/app_localizations.h"
#include "platform/async/launch.h"
#include "router/route_names.h"
#include "shared/components/tavik_modal.h"
#include "shared/components/toast/toast.h"
#include "shared/widgets/sheets/guard_sheets.h"

#include <QCoreApplication>
#include <QPointer>
#include <QWidget>

namespace tavik::client_web {

namespace {

QString orEmpty(const std::optional<QString>& text) {
    return text.value_or(QString());
}

// Treats an empty string like a missing one, so an id stored as empty counts as not yet obtained
// and leads to the opening steps.
bool present(const std::optional<QString>& text) {
    return text && !text->isEmpty();
}

// Returns a copy: a change made through the notifier afterwards does not show in it, so callers
// read again after any step that may store an order or a customer.
ClientInfosState sessionOf(const Scope& scope) {
    return scope.notifier(currentClientStateProvider).current();
}

// Gives an empty id when the session has no table, and the requests below are then sent with that
// empty id.
QString tableIdOfSession(const ClientInfosState& session) {
    return session.table ? session.table->id : QString();
}

// Links the new table customer to the signed-in loyalty account, without waiting for it.
void attachLoyaltyClient(const Scope& scope, const QString& clientId) {
    // Two levels of absence: the outer optional is empty while no session value is available, the
    // inner one when there is a value but no signed-in customer. Both must be filled, and the
    // session valid, before the link is tried.
    const std::optional<std::optional<CustomerSession>> customer =
        scope.read(customerSessionProvider).valueOrNull();
    if (!customer || !*customer || !(*customer)->isValid()) {
        return;
    }
    const std::shared_ptr<LoyaltyApi> api = scope.read(loyaltyApiProvider);
    // The captures live in the closure and not in the coroutine's frame, so the closure itself is
    // moved into launch instead of a task obtained by calling a local one, which would leave the
    // captures dangling once this function returns.
    auto attach = [api, clientId]() -> QCoro::Task<> {
        try {
            auto attaching = api->attachClient(clientId);
            co_await attaching;
        } catch (...) {
            // The failure ends here, so a loyalty problem never cancels the addition that created
            // the customer.
            ErrorReporter::log(
                QStringLiteral("runHandleConditionsAddToCart: attach fidelite echoue (best-effort)"),
                log_names::kTavik, std::current_exception());
        }
    };
    // Tied to the application rather than to the page, so closing the page does not end the link.
    launch(QCoreApplication::instance(), std::move(attach));
}

// Join, open, create: run one addition at a time, each reading the session as stored.
QCoro::Task<bool> openOrderAndCustomer(QPointer<QWidget> where, Scope scope) {
    const std::shared_ptr<CartApi> api = scope.read(cartApiProvider);
    CurrentClientStateNotifier& state = scope.notifier(currentClientStateProvider);
    // The pass is a local held until this coroutine returns, on every path, so another addition
    // waits here through all the sheets and requests below.
    auto entering = scope.read(orderOpeningGateProvider)->enter();
    const OrderOpeningGate::Pass pass = co_await entering;
    if (!where) {
        co_return false;
    }
    // Read only after the gate. With two quick taps, the first stores an order and a customer; the
    // second, having waited, finds both here, skips the blocks below and returns true without
    // creating duplicates.
    ClientInfosState session = state.current();
    const QString tableId = tableIdOfSession(session);

    if (!present(session.idCommande)) {
        auto asking = api->getLastOpenCommandeByTable(tableId);
        const std::optional<OpenCommandeResp> open = co_await asking;
        if (!where) {
            co_return false;
        }
        // The table already has an open order, so the guest is told and then joins it. The sheet's
        // result is not read: once it closes and the page still exists, the order is stored.
        if (open && !open->idCommande.isEmpty()) {
            auto joining = showRejoindreCommandeSheet(where);
            co_await joining;
            if (!where) {
                co_return false;
            }
            state.applyCommande(open->idCommande, open->numeroCommande);
            session = state.current();
        }
    }

    // Tested again because joining may just have filled the id; a new order is requested only when
    // there was none to join.
    if (!present(session.idCommande)) {
        // For a table paid at the end no order is posted here: the confirmation sheet takes over
        // and this addition stops, whatever the guest does in it.
        if (session.table && session.table->paymentMode == PaymentMode::payAtEnd) {
            auto asking = showConfirmerOuvertureSessionSheet(where, scope, false);
            co_await asking;
            co_return false;
        }
        auto opening = api->postCommande(tableId, session.isClickAndCollect);
        const CommandeCreateResponse created = co_await opening;
        if (!where) {
            co_return false;
        }
        // The server answered with a request instead of an order, so nothing is stored; the sheet
        // receives the request's id and the addition ends with false.
        if (created.isRequest) {
            auto waiting = showConfirmerOuvertureSessionSheet(where, scope, true, created.idRequest);
            co_await waiting;
            co_return false;
        }
        // An order was opened between the lookup above and this post. The guest gets the same
        // joining sheet, then the id from this answer is stored as for a new order.
        if (created.alreadyOpen) {
            auto joining = showRejoindreCommandeSheet(where);
            co_await joining;
            if (!where) {
                co_return false;
            }
        }
        // The session keeps the number as text, so 12 becomes "12" and a missing number stays
        // absent rather than becoming "0".
        state.applyCommande(orEmpty(created.idCommande),
                            created.numeroCommande
                                ? std::optional<QString>(QString::number(*created.numeroCommande))
                                : std::nullopt);
        session = state.current();
    }

    // An order can exist without this guest being a customer of it, for example after joining, so
    // this step is tested separately. A name already in the session avoids the question.
    if (!present(session.idClient)) {
        QString name = orEmpty(session.clientName);
        if (name.isEmpty()) {
            auto asking = showNomClientSheet(where, QString(), QString(), false);
            // Closing the sheet without a name gives an empty string, and the customer is still
            // created with it.
            name = (co_await asking).value_or(QString());
            if (!where) {
                co_return false;
            }
        }
        auto creating = api->postClient(orEmpty(state.current().idCommande), name);
        const ClientCreateResp client = co_await creating;
        // Stored before the page is tested: the customer now exists on the server, so its id must
        // be kept even if the page has gone, or the next addition would create another. The
        // server's name wins over the typed one when it returns one.
        state.applyClient(client.nom ? client.nom : std::optional<QString>(name), client.id);
        scope.notifier(currentAndPastClientIdsProvider).addClientId(client.id);
        attachLoyaltyClient(scope, client.id);
        if (!where) {
            co_return false;
        }
    }
    co_return true;
}

// What every add routine does with a failure: nothing once the page is gone, else the toast.
void reportAddFailure(const QPointer<QWidget>& where, const Scope& scope, std::exception_ptr failure,
                      const QString& logLine) {
    try {
        // Rethrown so that the handlers below can sort it by type. The pointer must not be null,
        // which holds because callers get here only after catching something.
        std::rethrow_exception(failure);
    } catch (const AppException& error) {
        if (!where) {
            return;
        }
        rafraichirLaCarteSiRupture(scope, error);
        const AppLocalizations l10n = AppLocalizations::of(where);
        Toast::error(where, l10n.text("clientWebOrderFlowFailedTitle"), errorMessage(l10n, error));
    } catch (...) {
        // Logged before the page is tested, so an unexpected failure leaves a trace even when
        // nobody is there to see the toast. An AppException is only shown, not logged here.
        ErrorReporter::log(logLine, log_names::kTavik, std::current_exception());
        if (!where) {
            return;
        }
        const AppLocalizations l10n = AppLocalizations::of(where);
        Toast::error(where, l10n.text("clientWebOrderFlowFailedTitle"),
                     l10n.text("clientWebCatalogueGenericError"));
    }
}

// The composition breaks its rules: the wrong-choice sheet, then false.
QCoro::Task<bool> refuseComposition(QPointer<QWidget> where) {
    if (!where) {
        co_return false;
    }
    auto telling = showGuestChoiceMessage(where);
    co_await telling;
    co_return false;
}

// A menu (with its sections) or a customised product (with its components and remark).
struct ComposedItem {
    bool isMenu = false;
    QString id{};
    // Sent only for a product; the menu path leaves it empty and does not read it.
    QString remarques{};
};

// The steps both composed additions share: the checks, the composition's rules, the post, the
// wish-list move of the first created line, the cart's refresh; a product's sheet then closes.
QCoro::Task<bool> addComposed(QWidget* context, Scope scope, bool addPanierSecondaire, ComposedItem item) {
    // The raw context is used only for the first call; after any wait the page may be gone, and
    // this pointer then reads as null.
    QPointer<QWidget> where(context);
    std::exception_ptr failure;
    try {
        auto checking = runHandleConditionsAddToCart(context, scope);
        if (!co_await checking) {
            co_return false;
        }
        // Read after the check, which may have waited on sheets, so the rules are applied to the
        // choices as they stand now. It is a copy, so what was validated is exactly what is posted
        // below.
        const CustomizationState composition = scope.read(customizationStateProvider);
        if (!composition.isAddableToCart) {
            auto refusing = refuseComposition(where);
            co_return co_await refusing;
        }
        // Read again because the check may have just created the customer whose id the post needs.
        const ClientInfosState session = sessionOf(scope);
        const QString clientId = orEmpty(session.idClient);
        const std::shared_ptr<CartApi> api = scope.read(cartApiProvider);
        QString firstLine;
        if (item.isMenu) {
            QList<SectionChoixWithProducts> sections;
            for (const Json& section : composition.menuSectionsPayload) {
                sections.append(SectionChoixWithProducts::fromJson(section));
            }
            auto adding =
                api->addMenuWithComponents(clientId, clientId, item.id, tableIdOfSession(session), sections);
            // A menu creates several lines; the first one alone is kept, as the line to move to
            // the secondary cart.
            firstLine = (co_await adding).first();
        } else {
            auto adding = api->postContenirWithComponents(composition.bodyListChoices, clientId, clientId,
                                                          item.id, item.remarques);
            firstLine = co_await adding;
        }
        if (addPanierSecondaire) {
            auto moving = api->markPanierSecondaire(firstLine, tableIdOfSession(session));
            co_await moving;
        }
        // Comes after the move, so the reloaded cart already shows the line where it ended up.
        auto refreshing = scope.notifier(cartProvider).refresh();
        co_await refreshing;
        // A menu leaves its page open for the caller to handle, and succeeds even if that page has
        // gone.
        if (item.isMenu) {
            co_return true;
        }
        // The product has been posted by now; false here means that no sheet is left to close, not
        // that the line is missing.
        if (!where) {
            co_return false;
        }
        closeTavikModal(where);
        co_return true;
    } catch (...) {
        failure = std::current_exception();
    }
    // Reached only from the handler above, since every other path has already returned, so the
    // failure is always set.
    reportAddFailure(where, scope, failure,
                     item.isMenu ? QStringLiteral("runAddMenuToCart: exception inattendue")
                                 : QStringLiteral("runAddCustomizableItemToCart: exception inattendue"));
    co_return false;
}

}  // namespace

// Yields true only when the session holds both an order and a customer. False means that a sheet
// has already told the guest why, or that the page has gone, so callers stop without adding a
// message. Exceptions are not caught here and reach the calling addition, which reports them.
QCoro::Task<bool> runHandleConditionsAddToCart(QWidget* context, Scope scope) {
    QPointer<QWidget> where(context);
    const std::shared_ptr<CartApi> api = scope.read(cartApiProvider);
    CurrentClientStateNotifier& state = scope.notifier(currentClientStateProvider);
    ClientInfosState session = state.current();

    auto checking = api->canAddToCart(session.idClient, session.idCommande, tableIdOfSession(session));
    const CanAddToCartResp check = co_await checking;
    if (!where) {
        co_return false;
    }
    // The specific reasons are tested first; any other refusal falls through to the
    // closed-restaurant sheet.
    if (!check.isRestoValid) {
        if (isOnlineOrderingDisabled(check.reason)) {
            auto telling = showOnlineOrderingDisabledMsgSheet(where, check.disabledReasonMessage);
            co_await telling;
        } else if (isTableOrderingBlocked(check.reason)) {
            auto telling = showTableReserveeMsgSheet(where);
            co_await telling;
        } else {
            auto telling = showRestoFermeMsgSheet(where);
            co_await telling;
        }
        co_return false;
    }
    // The local copy must be replaced along with the stored session: otherwise the tests below
    // would still see the old order and could return true for it.
    if (check.shouldResetCache) {
        state.clearCommandeCache();
        session = state.current();
    }
    if (session.blockedCommande) {
        // A second quick tap leaves the guest the one sheet, and the one way to the bill, that the
        // first opened.
        if (mauvaiseTableInfoSheetShown(where)) {
            co_return false;
        }
        auto telling = showMauvaiseTableInfoSheet(where);
        co_await telling;
        if (where) {
            pushClientRoute(where, scope, RouteNames::clientAddition);
        }
        co_return false;
    }
    // The usual case after the first addition: with both ids known there is nothing to open, so
    // the gate is not entered.
    if (present(session.idCommande) && present(session.idClient)) {
        co_return true;
    }
    auto opening = openOrderAndCustomer(where, scope);
    co_return co_await opening;
}

QCoro::Task<bool> runAddNoCustomItemToCart(QWidget* context, Scope scope, QString produitId, bool isMenu,
                                           bool addPanierSecondaire, std::optional<QString> remarques) {
    QPointer<QWidget> where(context);
    std::exception_ptr failure;
    try {
        auto checking = runHandleConditionsAddToCart(context, scope);
        if (!co_await checking) {
            co_return false;
        }
        CartNotifier& cart = scope.notifier(cartProvider);
        // This call posts the line and reloads the cart, so the plain case needs nothing more.
        auto posting = cart.postItemAndRefresh(produitId, isMenu, remarques);
        const QString lineId = co_await posting;
        // The move happens after that reload, so a second refresh is needed for the cart to show
        // the line in its new place.
        if (addPanierSecondaire) {
            auto moving =
                scope.read(cartApiProvider)->markPanierSecondaire(lineId, tableIdOfSession(sessionOf(scope)));
            co_await moving;
            auto refreshing = cart.refresh();
            co_await refreshing;
        }
        co_return true;
    } catch (...) {
        failure = std::current_exception();
    }
    // Only the handler leads here. The toast is shown if the page still exists, and false tells
    // the caller that the addition did not complete.
    reportAddFailure(where, scope, failure, QStringLiteral("runAddNoCustomItemToCart: exception inattendue"));
    co_return false;
}

QCoro::Task<bool> runAddMenuToCart(QWidget* context, Scope scope, bool addPanierSecondaire, QString menuId) {
    // The menu's sections are not passed in: the shared steps take them from the current
    // customization state, which must therefore describe this menu.
    auto adding =
        addComposed(context, scope, addPanierSecondaire, ComposedItem{.isMenu = true, .id = menuId});
    co_return co_await adding;
}

QCoro::Task<bool> runAddCustomizableItemToCart(QWidget* context, Scope scope, bool addPanierSecondaire,
                                               QString produitId, QString remarques) {
    // The chosen components likewise come from the customization state; only the product's id and
    // the remark travel with the call. On success the modal holding the context is closed.
    auto adding = addComposed(context, scope, addPanierSecondaire,
                              ComposedItem{.isMenu = false, .id = produitId, .remarques = remarques});
    co_return co_await adding;
}

}  // namespace tavik::client_web
