#pragma once

// The staff side's one client of the reservation endpoints: the day list, one booking, the staff
// creation, every action on a booking, availability and table combinations. Failures are the
// REST client's, unchanged; an answer that does not read as the expected record fails too.
//
// A creation carries an idempotency key tied to its body: the same body sent again within 10
// minutes, before any success, carries the same key, so that the server never books twice.

#include "core/api/api_request.h"
#include "core/utils/reservation_enums.h"
#include "features/staff/reservations/models/availability_records.h"
#include "features/staff/reservations/models/reservation.h"
#include "features/staff/reservations/models/table_combination.h"

#include <QCoro/QCoroTask>
#include <QHash>
#include <QStringList>

#include <memory>
#include <optional>

namespace tavik {
class ApiClient;
class Clock;
}  // namespace tavik

namespace tavik::reservations {

struct CreateStaffReservationRequest {
    QDateTime slotAt;
    int partySize = 0;
    // Trimmed by the caller; sent as given.
    QString customerName;
    QString customerPhone;
    std::optional<QString> customerEmail;
    std::optional<QString> customerNote;
    std::optional<QStringList> tableIds;
    std::optional<int> durationMinutes;
    bool force = false;
    bool requestCardHold = false;
};

class ReservationsApi {
  public:
    ReservationsApi(std::shared_ptr<ApiClient> client, std::shared_ptr<Clock> clock);

    QCoro::Task<Reservation> getById(QString id);
    QCoro::Task<ReservationList> listForDay(QString dateKey,
                                            std::optional<ReservationStatus> status = std::nullopt);
    QCoro::Task<Reservation> createStaff(CreateStaffReservationRequest request);

    QCoro::Task<Reservation> assign(QString id, QStringList tableIds, bool force = false);
    QCoro::Task<Reservation> unassign(QString id);
    QCoro::Task<Reservation> arrived(QString id);
    QCoro::Task<Reservation> noShow(QString id, std::optional<QString> reason = std::nullopt,
                                    bool confirmTableServed = false);
    QCoro::Task<Reservation> reject(QString id, std::optional<QString> reason = std::nullopt);
    QCoro::Task<Reservation> cancel(QString id, std::optional<QString> reason = std::nullopt,
                                    bool keepHoldForLateCancel = false);
    QCoro::Task<Reservation> confirm(QString id);
    QCoro::Task<Reservation> honor(QString id);
    QCoro::Task<Reservation> chargeHold(QString id, double amountTtc,
                                        std::optional<QString> reason = std::nullopt,
                                        bool confirmTableServed = false);
    QCoro::Task<Reservation> releaseHold(QString id);
    QCoro::Task<Reservation> markHoldRefunded(QString id, QString refundNote);
    QCoro::Task<Reservation> resendHoldLink(QString id);
    QCoro::Task<Reservation> waiveHoldLink(QString id);
    QCoro::Task<Reservation> markDepositRefunded(QString id);

    QCoro::Task<DayAvailability> availabilityDay(QString dateKey, int partySize);
    QCoro::Task<SlotSuggestions> availabilitySlot(QDateTime slotAt, int partySize,
                                                  std::optional<QString> excludeReservationId = std::nullopt);

    QCoro::Task<QList<TableCombination>> listCombinations();
    QCoro::Task<TableCombination> createCombination(QStringList tableIds,
                                                    std::optional<int> capMin = std::nullopt,
                                                    std::optional<int> capMax = std::nullopt);
    QCoro::Task<TableCombination> updateCombination(QString id, bool isActive);
    QCoro::Task<> deleteCombination(QString id);
    QCoro::Task<QList<TableCombinationSuggestion>> combinationSuggestions();

    // The body of a creation, keys in the server's order, without the idempotency key.
    static Json createStaffBody(const CreateStaffReservationRequest& request);

  private:
    // The request, then the booking it answers with.
    QCoro::Task<Reservation> bookingAfterPatch(QString path, std::optional<Json> body = std::nullopt);
    QCoro::Task<Reservation> bookingAfterPost(QString path, RequestBody body = {});

    struct IdempotencyEntry {
        QString cle;
        QDateTime depuis;
    };
    // The key of that body: kept from an earlier attempt, or a fresh one.
    QString idempotencyKeyFor(const QString& fingerprint);

    std::shared_ptr<ApiClient> client_;
    std::shared_ptr<Clock> clock_;
    QHash<QString, IdempotencyEntry> idempotencyKeys_;
};

}  // namespace tavik::reservations
