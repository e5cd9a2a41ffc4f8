#include "features/reservation_public/state/last_reservation_draft_notifier.h"

#include "core/observability/error_reporter.h"
#include "core/observability/log_names.h"
#include "core/utils/json_reader.h"
#include "platform/storage/preference_store.h"
#include "platform/storage/preference_store_provider.h"

#include <stdexcept>

namespace tavik::reservation_public {

namespace {

void requireDraftStore(const std::shared_ptr<PreferenceStore>& store) {
    if (!store) {
        throw std::runtime_error("preference store unavailable");
    }
}

}  // namespace

const AsyncNotifierProvider<LastReservationDraftNotifier> lastReservationDraftProvider{
    "lastReservationDraftProvider"};

QString LastReservationDraftNotifier::storedText(const ReservationDraft& draft) {
    return Json::object({{"reservation_id", draft.reservationId}, {"client_token", draft.clientToken}})
        .toText();
}

QCoro::Task<std::optional<ReservationDraft>> LastReservationDraftNotifier::build(Ref& ref) {
    store_ = ref.read(preferenceStoreProvider);
    std::optional<ReservationDraft> draft;
    try {
        requireDraftStore(store_);
        const QString text = store_->getString(kStoreKey).value_or(QString());
        if (!text.isEmpty()) {
            const Json stored = Json::parse(text);
            const JsonReader r(stored);
            const std::optional<QString> reservationId = r.optString("reservation_id");
            const std::optional<QString> clientToken = r.optString("client_token");
            if (reservationId && clientToken) {
                draft = ReservationDraft{.clientToken = *clientToken, .reservationId = *reservationId};
            }
        }
    } catch (...) {
        ErrorReporter::log(
            QStringLiteral("lastReservationDraftProvider: restauration depuis shared_preferences echouee"),
            log_names::kTavik, std::current_exception());
        draft.reset();
    }
    co_return draft;
}

QCoro::Task<> LastReservationDraftNotifier::set(QString clientToken, QString reservationId) {
    const ReservationDraft draft{.clientToken = clientToken, .reservationId = reservationId};
    setData(draft);
    try {
        requireDraftStore(store_);
        store_->setString(kStoreKey, storedText(draft));
    } catch (...) {
        ErrorReporter::log(
            QStringLiteral("lastReservationDraftProvider: ecriture shared_preferences echouee"),
            log_names::kTavik, std::current_exception());
    }
    co_return;
}

QCoro::Task<> LastReservationDraftNotifier::clear() {
    setData(std::nullopt);
    try {
        requireDraftStore(store_);
        store_->remove(kStoreKey);
    } catch (...) {
        ErrorReporter::log(
            QStringLiteral("lastReservationDraftProvider: suppression shared_preferences echouee"),
            log_names::kTavik, std::current_exception());
    }
    co_return;
}

}  // namespace tavik::reservation_public
