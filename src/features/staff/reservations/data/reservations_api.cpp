/*
 * Turns each booking operation into one HTTP request and decodes the answer into a model. Methods
 * build a path with a query or body, wait for the client, then check the shape of the JSON before
 * reading it; a wrong shape throws JsonReadError to whoever awaits the task. Most changes to an
 * existing booking go through bookingAfterPatch or bookingAfterPost and return the booking as the
 * server answers it. The one state kept between calls is the map of idempotency keys, used by
 * createStaff.
 */
#include "features/staff/reservations/data/reservations_api.h"

#include "core/api/api_client.h"
#include "core/api/endpoints.h"
#include "platform/time/clock.h"

#include <QUuid>

namespace tavik::reservations {

using namespace Qt::StringLiterals;

namespace {

// How long a creation's key serves the same body.
constexpr qint64 kIdempotencyKeyLifetimeMs = 600 * 1000;
constexpr int kDayListLimit = 200;

// Returns a reference into the answer, not a copy, so callers keep the answer in a local until the
// model has been read from it. A missing body and a body of another type fail the same way.
const Json& reservationAnswerObject(const ApiResponse& answer) {
    if (!answer.hasBody() || !answer.data.isObject()) {
        throw JsonReadError({}, "expected an object in the answer");
    }
    return answer.data;
}

const Json& reservationAnswerList(const ApiResponse& answer) {
    if (!answer.hasBody() || !answer.data.isArray()) {
        throw JsonReadError({}, "expected a list in the answer");
    }
    return answer.data;
}

// Trimmed, or nothing when blank.
std::optional<QString> trimmedOrNone(const std::optional<QString>& text) {
    if (!text) {
        return std::nullopt;
    }
    // "  late  " becomes "late", while a text of spaces alone becomes nothing, so the field is
    // left out of the body instead of being sent blank.
    QString trimmed = text->trimmed();
    return trimmed.isEmpty() ? std::nullopt : std::optional<QString>(std::move(trimmed));
}

// {} or {"reason": the trimmed reason}.
Json bodyWithReason(const std::optional<QString>& reason) {
    // Without a usable reason the body is still an object, {}, not a missing body.
    Json body = Json::object();
    if (const auto trimmed = trimmedOrNone(reason)) {
        body.set("reason", Json(*trimmed));
    }
    return body;
}

QString uuidV4() {
    return QUuid::createUuid().toString(QUuid::WithoutBraces);
}

}  // namespace

ReservationsApi::ReservationsApi(std::shared_ptr<ApiClient> client, std::shared_ptr<Clock> clock)
    : client_(std::move(client)), clock_(std::move(clock)) {}

QCoro::Task<Reservation> ReservationsApi::getById(QString id) {
    auto request = client_->get(Endpoints::reservationById(id));
    const ApiResponse answer = co_await request;
    co_return Reservation::fromJson(reservationAnswerObject(answer));
}

QCoro::Task<ReservationList> ReservationsApi::listForDay(QString dateKey,
                                                         std::optional<ReservationStatus> status) {
    QueryParams query{{u"date"_s, dateKey}};
    // Without a status the parameter is left out, so the query does not filter on it.
    if (status) {
        query.append({u"status"_s, toWire(*status)});
    }
    // One request from the first entry, with no following page asked for: the list is bounded by
    // kDayListLimit.
    query.append({u"offset"_s, 0});
    query.append({u"limit"_s, kDayListLimit});
    auto request = client_->get(u"/reservations"_s, query);
    const ApiResponse answer = co_await request;
    co_return ReservationList::fromJson(reservationAnswerObject(answer));
}

// The text of this body is also the fingerprint by which createStaff recognises a repeated
// booking. It must therefore depend on the request alone; a current time or random value here
// would give each retry a new key. A blank note and a missing note both leave the field out, so
// they count as the same booking.
Json ReservationsApi::createStaffBody(const CreateStaffReservationRequest& request) {
    Json body = Json::object({
        {"slot_at", request.slotAt.toUTC()},
        {"party_size", request.partySize},
        {"customer_name", request.customerName},
        {"customer_phone", request.customerPhone},
    });
    if (const auto email = trimmedOrNone(request.customerEmail)) {
        body.set("customer_email", Json(*email));
    }
    if (const auto note = trimmedOrNone(request.customerNote)) {
        body.set("customer_note", Json(*note));
    }
    // An empty list is still sent as an empty array, which differs from no list at all, both for
    // the server and in the fingerprint.
    if (request.tableIds) {
        body.set("table_ids", Json(QList<QString>(*request.tableIds)));
    }
    if (request.durationMinutes) {
        body.set("duration_minutes", Json(*request.durationMinutes));
    }
    // Flags are sent only when true; false is expressed by leaving the field out.
    if (request.force) {
        body.set("force", Json(true));
    }
    if (request.requestCardHold) {
        body.set("request_card_hold", Json(true));
    }
    // A booking taken by staff never waits for a deposit.
    body.set("skip_deposit", Json(true));
    return body;
}

// Gives the same key for the same body while its entry lives, and a new one otherwise. Age counts
// from the creation of the key, and reuse does not extend it. A key made at 12:00:00 still serves
// at 12:10:00 exactly, since 600000 is not above the limit, and is dropped one millisecond later.
QString ReservationsApi::idempotencyKeyFor(const QString& fingerprint) {
    const QDateTime now = clock_->now();
    for (auto it = idempotencyKeys_.begin(); it != idempotencyKeys_.end();) {
        // Expired entries go before the lookup, so an old key cannot be found again, and bodies
        // never sent again do not pile up. erase already returns the next entry, hence the
        // increment in the other branch alone.
        if (it->depuis.msecsTo(now) > kIdempotencyKeyLifetimeMs) {
            it = idempotencyKeys_.erase(it);
        } else {
            ++it;
        }
    }
    auto found = idempotencyKeys_.find(fingerprint);
    if (found == idempotencyKeys_.end()) {
        found = idempotencyKeys_.insert(fingerprint, IdempotencyEntry{uuidV4(), now});
    }
    return found->cle;
}

QCoro::Task<Reservation> ReservationsApi::createStaff(CreateStaffReservationRequest request) {
    Json body = createStaffBody(request);
    // Taken before the key is added to the body: with the key inside, the text could never match
    // that of an earlier attempt.
    const QString fingerprint = body.toText();
    const QString key = idempotencyKeyFor(fingerprint);
    body.set("idempotency_key", Json(key));
    auto sending = client_->post(u"/reservations"_s, RequestBody(body));
    const ApiResponse answer = co_await sending;
    // Read before the key is dropped: an answer that cannot be read leaves the booking unknown,
    // and the same booking sent again must carry the same key.
    Reservation created = Reservation::fromJson(reservationAnswerObject(answer));
    // Reached only after a readable answer. If the request throws, the entry stays and a retry
    // within its lifetime carries the same key. Once it is removed, a second booking with
    // identical details gets a new key and is not mistaken for a retry.
    idempotencyKeys_.remove(fingerprint);
    co_return created;
}

// Path and body are taken by value because the callers are plain functions that return this task
// without waiting for it. Their locals are gone when it resumes, so the coroutine must own its
// copies.
QCoro::Task<Reservation> ReservationsApi::bookingAfterPatch(QString path, std::optional<Json> body) {
    auto request = client_->patch(path, body);
    const ApiResponse answer = co_await request;
    co_return Reservation::fromJson(reservationAnswerObject(answer));
}

QCoro::Task<Reservation> ReservationsApi::bookingAfterPost(QString path, RequestBody body) {
    auto request = client_->post(path, body);
    const ApiResponse answer = co_await request;
    co_return Reservation::fromJson(reservationAnswerObject(answer));
}

QCoro::Task<Reservation> ReservationsApi::assign(QString id, QStringList tableIds, bool force) {
    // The given list replaces nothing locally; it is sent whole, and force is added only when set.
    Json body = Json::object({{"table_ids", QList<QString>(tableIds)}});
    if (force) {
        body.set("force", Json(true));
    }
    return bookingAfterPatch(Endpoints::reservationAssign(id), body);
}

QCoro::Task<Reservation> ReservationsApi::unassign(QString id) {
    return bookingAfterPatch(Endpoints::reservationUnassign(id));
}

QCoro::Task<Reservation> ReservationsApi::arrived(QString id) {
    return bookingAfterPatch(Endpoints::reservationArrived(id));
}

QCoro::Task<Reservation> ReservationsApi::noShow(QString id, std::optional<QString> reason,
                                                 bool confirmTableServed) {
    Json body = bodyWithReason(reason);
    // The confirmation is sent only when given, so a first attempt without it can be told apart
    // from a confirmed one.
    if (confirmTableServed) {
        body.set("confirm_table_served", Json(true));
    }
    return bookingAfterPatch(Endpoints::reservationNoShow(id), body);
}

QCoro::Task<Reservation> ReservationsApi::reject(QString id, std::optional<QString> reason) {
    Json body = bodyWithReason(reason);
    return bookingAfterPatch(Endpoints::reservationReject(id), body);
}

QCoro::Task<Reservation> ReservationsApi::cancel(QString id, std::optional<QString> reason,
                                                 bool keepHoldForLateCancel) {
    Json body = bodyWithReason(reason);
    if (keepHoldForLateCancel) {
        body.set("keep_hold_for_late_cancel", Json(true));
    }
    return bookingAfterPatch(Endpoints::reservationCancel(id), body);
}

QCoro::Task<Reservation> ReservationsApi::confirm(QString id) {
    return bookingAfterPatch(Endpoints::reservationConfirm(id));
}

QCoro::Task<Reservation> ReservationsApi::honor(QString id) {
    return bookingAfterPatch(Endpoints::reservationHonor(id));
}

QCoro::Task<Reservation> ReservationsApi::chargeHold(QString id, double amountTtc,
                                                     std::optional<QString> reason, bool confirmTableServed) {
    // confirm_debit is always sent as true: calling this method is itself the confirmation, so the
    // caller must have asked the user before. The amount goes out as given, with no rounding or
    // range check here.
    Json body = Json::object({{"confirm_debit", true}, {"amount_ttc", amountTtc}});
    if (const auto trimmed = trimmedOrNone(reason)) {
        body.set("reason", Json(*trimmed));
    }
    if (confirmTableServed) {
        body.set("confirm_table_served", Json(true));
    }
    return bookingAfterPost(Endpoints::reservationHoldCharge(id), RequestBody(body));
}

QCoro::Task<Reservation> ReservationsApi::releaseHold(QString id) {
    return bookingAfterPost(Endpoints::reservationHoldRelease(id));
}

QCoro::Task<Reservation> ReservationsApi::markHoldRefunded(QString id, QString refundNote) {
    // The note is sent as given, not trimmed or dropped when blank as the reasons are.
    auto request =
        client_->patch(Endpoints::reservationHoldRefunded(id), Json::object({{"refund_note", refundNote}}));
    const ApiResponse answer = co_await request;
    co_return Reservation::fromJson(reservationAnswerObject(answer));
}

QCoro::Task<Reservation> ReservationsApi::resendHoldLink(QString id) {
    return bookingAfterPost(Endpoints::reservationHoldLinkResend(id));
}

QCoro::Task<Reservation> ReservationsApi::waiveHoldLink(QString id) {
    return bookingAfterPatch(Endpoints::reservationHoldLinkWaive(id));
}

QCoro::Task<Reservation> ReservationsApi::markDepositRefunded(QString id) {
    // Sends an empty object, where calls such as confirm send no body at all.
    return bookingAfterPatch(Endpoints::reservationDepositRefunded(id), Json::object());
}

QCoro::Task<DayAvailability> ReservationsApi::availabilityDay(QString dateKey, int partySize) {
    auto request = client_->get(u"/reservations/availability/day"_s,
                                QueryParams{{u"date"_s, dateKey}, {u"party_size"_s, partySize}});
    const ApiResponse answer = co_await request;
    co_return DayAvailability::fromJson(reservationAnswerObject(answer));
}

QCoro::Task<SlotSuggestions> ReservationsApi::availabilitySlot(QDateTime slotAt, int partySize,
                                                               std::optional<QString> excludeReservationId) {
    // The instant is formatted by the shared JSON helper and not by hand, so the query and the
    // bodies do not each need their own date format.
    QueryParams query{{u"slot_at"_s, json::formatInstant(slotAt)}, {u"party_size"_s, partySize}};
    if (excludeReservationId) {
        query.append({u"exclude_reservation_id"_s, *excludeReservationId});
    }
    auto request = client_->get(u"/reservations/availability/slot"_s, query);
    const ApiResponse answer = co_await request;
    co_return SlotSuggestions::fromJson(reservationAnswerObject(answer));
}

QCoro::Task<QList<TableCombination>> ReservationsApi::listCombinations() {
    auto request = client_->get(u"/reservations/combinations"_s);
    const ApiResponse answer = co_await request;
    // The answer must be a bare array here; an object wrapping the list is refused before any
    // entry is read.
    co_return json::readList(reservationAnswerList(answer), &TableCombination::fromJson);
}

QCoro::Task<TableCombination> ReservationsApi::createCombination(QStringList tableIds,
                                                                 std::optional<int> capMin,
                                                                 std::optional<int> capMax) {
    Json body = Json::object({{"table_ids", QList<QString>(tableIds)}});
    // Each bound is independent and left out when absent. They are not compared with each other
    // here.
    if (capMin) {
        body.set("cap_min", Json(*capMin));
    }
    if (capMax) {
        body.set("cap_max", Json(*capMax));
    }
    auto request = client_->post(u"/reservations/combinations"_s, RequestBody(body));
    const ApiResponse answer = co_await request;
    co_return TableCombination::fromJson(reservationAnswerObject(answer));
}

QCoro::Task<TableCombination> ReservationsApi::updateCombination(QString id, bool isActive) {
    // The patch carries is_active alone, so the tables and bounds are not resent.
    auto request =
        client_->patch(Endpoints::reservationsCombinationById(id), Json::object({{"is_active", isActive}}));
    const ApiResponse answer = co_await request;
    co_return TableCombination::fromJson(reservationAnswerObject(answer));
}

QCoro::Task<> ReservationsApi::deleteCombination(QString id) {
    auto request = client_->del(Endpoints::reservationsCombinationById(id));
    // The answer is not decoded, so an empty one is fine here, unlike in the calls that return a
    // model.
    co_await request;
}

QCoro::Task<QList<TableCombinationSuggestion>> ReservationsApi::combinationSuggestions() {
    auto request = client_->get(u"/reservations/combinations/suggestions"_s);
    const ApiResponse answer = co_await request;
    co_return json::readList(reservationAnswerList(answer), &TableCombinationSuggestion::fromJson);
}

}  // namespace tavik::reservations
