/*
 * Holds the guest's session and keeps it, its stored copy and the crash-report tag in step.
 * `build` reads the session from JSON text. The change methods, `reset` apart, copy `current()`,
 * edit a few fields and pass the copy to `publish`, which tags, sets the state and persists, in
 * that order. Fields a method does not name therefore keep their value.
 */
#include "features/client_web/state/current_client_state_notifier.h"

#include "core/observability/error_reporter.h"
#include "core/observability/log_names.h"
#include "core/observability/observability_scope.h"
#include "platform/storage/preference_store.h"
#include "platform/storage/preference_store_provider.h"

#include <stdexcept>

namespace tavik::client_web {

namespace {

// An empty restaurant id is treated like no restaurant: both pass `nullopt` rather than an empty
// text.
void tagCrashReports(const ClientInfosState& state) {
    std::optional<QString> restoId;
    if (state.resto && !state.resto->id.isEmpty()) {
        restoId = state.resto->id;
    }
    ObservabilityScope::instance().setClientWebResto(restoId);
}

}  // namespace

const AsyncNotifierProvider<CurrentClientStateNotifier> currentClientStateProvider{
    "currentClientStateProvider"};

// The scan supplies ids, number, payment mode and table-service flag; the other fields get fixed
// values. A scan without a payment mode gives `unknown`, one without the flag gives false.
RestoTable restoTableFromScan(const QrCodePublicResp& scan) {
    // The dates do not come from the scan, so both use one fixed instant and converting the same
    // scan twice gives the same dates.
    const QDateTime epoch = QDateTime::fromMSecsSinceEpoch(0, Qt::LocalTime);
    RestoTable table;
    table.id = scan.idTable;
    table.idResto = scan.idResto;
    table.numero = scan.tableNumero;
    table.paymentMode = scan.paymentMode.value_or(PaymentMode::unknown);
    table.isTableService = scan.isTableService.value_or(false);
    table.etage = 0;
    table.isComptoir = false;
    table.happyHour = false;
    table.qrCodeLinked = true;
    table.createdAt = epoch;
    table.updatedAt = epoch;
    table.mapScale = 1.0;
    table.orderingEnabled = true;
    table.isClickCollectComptoir = false;
    return table;
}

QCoro::Task<ClientInfosState> CurrentClientStateNotifier::build(Ref& ref) {
    store_ = ref.read(preferenceStoreProvider);
    ClientInfosState loaded;
    try {
        // Throwing here sends a missing store down the same path as a failed read or unparsable
        // text: one log entry, then the empty session.
        if (!store_) {
            throw std::runtime_error("preference store unavailable");
        }
        const std::optional<QString> text = store_->getString(kStoreKey);
        // No stored text is not an error: the session stays empty and nothing is logged.
        if (text) {
            loaded = ClientInfosState::fromJson(Json::parse(*text));
        }
    } catch (...) {
        ErrorReporter::log(
            QStringLiteral("currentClientStateProvider: hydratation shared_preferences echouee"),
            log_names::kTavik, std::current_exception());
        loaded = ClientInfosState{};
    }
    tagCrashReports(loaded);
    co_return loaded;
}

ClientInfosState CurrentClientStateNotifier::current() const {
    if (!mounted()) {
        return {};
    }
    // The mounted test above comes before the first use of `state()`. A value accompanied by an
    // error counts as empty too.
    const AsyncValue<ClientInfosState>& value = state();
    return value.hasValue() && !value.hasError() ? value.value() : ClientInfosState{};
}

// `next` is not moved into `setData`, because `persist` still needs it afterwards.
void CurrentClientStateNotifier::publish(ClientInfosState next) {
    tagCrashReports(next);
    setData(next);
    persist(next);
}

// The whole session is rewritten as one JSON text under one key, the form `build` reads back.
void CurrentClientStateNotifier::persist(const ClientInfosState& value) {
    try {
        if (!store_) {
            throw std::runtime_error("preference store unavailable");
        }
        store_->setString(kStoreKey, value.toJson().toText());
    } catch (...) {
        ErrorReporter::log(
            QStringLiteral("currentClientStateProvider: persistance shared_preferences echouee"),
            log_names::kTavik, std::current_exception());
    }
}

// Starts from the current session, so a customer or order already known survives a new scan; the
// block on ordering is lifted.
void CurrentClientStateNotifier::applyResolved(bool isClickAndCollect, const QrCodePublicResp& scan,
                                               const RestoPublicResp& resto) {
    ClientInfosState next = current();
    next.table = restoTableFromScan(scan);
    next.resto = resto;
    next.qrCodeResolved = scan;
    next.blockedCommande = false;
    next.isClickAndCollect = isClickAndCollect;
    publish(std::move(next));
}

// The name is overwritten even by `nullopt`, so a caller that wants to keep it must pass it again.
void CurrentClientStateNotifier::applyClient(const std::optional<QString>& clientName,
                                             const QString& clientId) {
    ClientInfosState next = current();
    next.clientName = clientName;
    next.idClient = clientId;
    publish(std::move(next));
}

void CurrentClientStateNotifier::applyCommande(const QString& commandeId,
                                               const std::optional<QString>& numeroCommande) {
    ClientInfosState next = current();
    next.idCommande = commandeId;
    next.numeroCommande = numeroCommande;
    publish(std::move(next));
}

// Unlike `applyCommande`, which also overwrites the order number, this leaves `numeroCommande` as
// it was.
void CurrentClientStateNotifier::applyCommandeId(const QString& commandeId) {
    ClientInfosState next = current();
    next.idCommande = commandeId;
    publish(std::move(next));
}

// The flag stays up, also across a restart through the stored session, until `applyResolved`,
// `clearCommandeCache` or `reset` lowers it.
void CurrentClientStateNotifier::setBlockedCommande() {
    ClientInfosState next = current();
    next.blockedCommande = true;
    publish(std::move(next));
}

// Table and restaurant stay, so no new scan is needed. With both ids gone,
// `additionDetailsProvider` yields the empty bill.
void CurrentClientStateNotifier::clearCommandeCache() {
    ClientInfosState next = current();
    next.idCommande.reset();
    next.idClient.reset();
    next.numeroCommande.reset();
    next.blockedCommande = false;
    publish(std::move(next));
}

// Goes through `publish`, so the restaurant tag is dropped and the stored text is overwritten with
// an empty session, not removed.
void CurrentClientStateNotifier::reset() {
    publish(ClientInfosState{});
}

// Loading errors end here, so a caller cannot tell a failed load from a session that is really
// empty.
QCoro::Task<ClientInfosState> loadedClientSession(Ref& ref) {
    try {
        auto loading = ref.readFuture(currentClientStateProvider);
        co_return co_await loading;
    } catch (...) {
        co_return ClientInfosState{};
    }
}

}  // namespace tavik::client_web
