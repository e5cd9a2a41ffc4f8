/*
 * Turns each booking operation into one request through the shared ApiClient and its JSON answer
 * into a record. The coroutines follow one pattern: copy the client, build the query or body,
 * await the answer, parse it. Optional members without content are left out of what is sent, not
 * sent as null or empty. The object holds no state but the client, so calls need no order among
 * themselves beyond the ids and tokens the caller must already have.
 */
#include "features/reservation_public/data/reservation_public_api.h"

#include "core/api/api_client.h"
#include "core/api/endpoints.h"
#include "core/utils/json_reader.h"

namespace tavik::reservation_public {

namespace {

const QString kRestosPath = QStringLiteral("/reservations/public/restaurants");

// "2026-03-05": the date as written on the value itself, time and zone left alone.
QString dayText(const QDateTime& date) {
    // For 2026-03-05 23:30 at UTC-5 this gives "2026-03-05"; a conversion to UTC first would give
    // the 6th and ask for the wrong day's slots.
    return date.date().toString(QStringLiteral("yyyy-MM-dd"));
}

// Absent and empty are treated alike. Nothing is trimmed, so a single blank still counts as text.
bool hasText(const std::optional<QString>& text) {
    return text && !text->isEmpty();
}

}  // namespace

ReservationPublicApi::ReservationPublicApi(std::shared_ptr<ApiClient> client) : client_(std::move(client)) {}

QCoro::Task<QList<RestoReservable>> ReservationPublicApi::listReservableRestos(
    std::optional<QString> search) {
    // The copy lives in the coroutine's frame and keeps the client alive until the answer arrives,
    // even if this object is destroyed meanwhile. The other calls do the same, and they take their
    // arguments by value for the same reason.
    auto client = client_;
    QueryParams query;
    // "  pizza " is sent as "pizza"; a missing search and one of blanks both become empty and send
    // no "q" at all.
    const QString trimmed = search.value_or(QString()).trimmed();
    if (!trimmed.isEmpty()) {
        query.append({QStringLiteral("q"), trimmed});
    }
    // The offset is fixed at 0, so restaurants beyond the first page are reached only by narrowing
    // the search.
    query.append({QStringLiteral("offset"), 0});
    query.append({QStringLiteral("limit"), kRestosPageSize});
    QCoro::Task<ApiResponse> asking = client->get(kRestosPath, query);
    const ApiResponse answer = co_await asking;
    co_return json::readList(answer.data, &RestoReservable::fromJson);
}

QCoro::Task<ReservableRestoDetail> ReservationPublicApi::getRestoDetail(QString restoId) {
    auto client = client_;
    QCoro::Task<ApiResponse> asking = client->get(Endpoints::reservationsPublicRestoDetail(restoId));
    const ApiResponse answer = co_await asking;
    co_return ReservableRestoDetail::fromJson(answer.data);
}

// Sends the calendar day and not an instant, in contrast to createBody, which sends the chosen
// slot as an exact instant.
QCoro::Task<ReservationSlots> ReservationPublicApi::getSlots(QDateTime date, int partySize, QString restoId) {
    auto client = client_;
    const QueryParams query{{QStringLiteral("date"), dayText(date)},
                            {QStringLiteral("party_size"), partySize}};
    QCoro::Task<ApiResponse> asking = client->get(Endpoints::reservationsPublicRestoSlots(restoId), query);
    const ApiResponse answer = co_await asking;
    co_return ReservationSlots::fromJson(answer.data);
}

// Has no side effects and needs no client, so the body can be built and examined without sending
// anything.
Json ReservationPublicApi::createBody(const ReservationCreateRequest& request) {
    Json body = Json::object({{"slot_at", json::formatInstant(request.slotAt)},
                              {"party_size", request.partySize},
                              {"customer_name", request.customerName},
                              {"customer_phone", request.customerPhone}});
    if (hasText(request.customerEmail)) {
        body.set("customer_email", *request.customerEmail);
    }
    if (hasText(request.customerNote)) {
        body.set("customer_note", *request.customerNote);
    }
    if (!request.returnUrl.isEmpty()) {
        body.set("return_url", request.returnUrl);
    }
    // The presence of the amount decides, not its value or the consent: an amount of 0 still sends
    // all three members, and an amount with holdConsent false sends "hold_consent" as false.
    // Without an amount, a consent set by the caller is not sent.
    if (request.holdAmountTtc) {
        body.set("hold_consent", request.holdConsent);
        body.set("hold_amount_ttc", *request.holdAmountTtc);
        body.set("hold_consent_text_version", request.holdConsentTextVersion);
    }
    if (hasText(request.conditionsVersionId)) {
        body.set("conditions_version_id", *request.conditionsVersionId);
    }
    return body;
}

// Posts to the same path that getRestoDetail reads, so a change to that endpoint affects both.
QCoro::Task<ReservationCreatePublicResponse> ReservationPublicApi::createReservation(
    ReservationCreateRequest request) {
    auto client = client_;
    const Json body = createBody(request);
    QCoro::Task<ApiResponse> posting =
        client->post(Endpoints::reservationsPublicRestoDetail(request.restoId), body);
    const ApiResponse answer = co_await posting;
    co_return ReservationCreatePublicResponse::fromJson(answer.data);
}

QCoro::Task<ReservationPublicStatus> ReservationPublicApi::getStatus(QString clientToken,
                                                                     QString reservationId) {
    auto client = client_;
    const QueryParams query{{QStringLiteral("token"), clientToken}};
    QCoro::Task<ApiResponse> asking = client->get(Endpoints::reservationsPublicStatus(reservationId), query);
    const ApiResponse answer = co_await asking;
    co_return ReservationPublicStatus::fromJson(answer.data);
}

// The token travels in the body here, whereas the status calls put it in the query. The answer is
// read as a full status, which gives the caller the booking's state without a second request.
QCoro::Task<ReservationPublicStatus> ReservationPublicApi::cancelReservation(QString clientToken,
                                                                             bool lateCancelAcknowledged,
                                                                             QString reservationId) {
    auto client = client_;
    Json body = Json::object({{"client_token", clientToken}});
    if (lateCancelAcknowledged) {
        body.set("late_cancel_acknowledged", true);
    }
    QCoro::Task<ApiResponse> posting = client->post(Endpoints::reservationsPublicCancel(reservationId), body);
    const ApiResponse answer = co_await posting;
    co_return ReservationPublicStatus::fromJson(answer.data);
}

QCoro::Task<QString> ReservationPublicApi::restartCardHold(QString clientToken, QString reservationId,
                                                           QString returnUrl) {
    auto client = client_;
    Json body = Json::object({{"client_token", clientToken}});
    // The return address is a plain string here, and empty stands for "none given".
    if (!returnUrl.isEmpty()) {
        body.set("return_url", returnUrl);
    }
    QCoro::Task<ApiResponse> posting =
        client->post(Endpoints::reservationsPublicCardHold(reservationId), body);
    const ApiResponse answer = co_await posting;
    co_return JsonReader(answer.data).string("checkout_url");
}

// Reads each member on its own: one that is missing or of another type keeps its default and does
// not spoil the others. An amount sent as the text "12.5" leaves amountTtc empty, while a valid
// deadline beside it is still read.
LateCancelWindow ReservationPublicApi::lateCancelWindowFrom(JsonView body) {
    if (!body.isObject()) {
        // Anything but an object gives no amount, no deadline and inWindow false.
        return {};
    }
    LateCancelWindow window;
    const JsonView amount = body["late_cancel_amount_ttc"];
    if (amount.isNumber()) {
        window.amountTtc = amount.toDouble();
    }
    const JsonView deadline = body["late_cancel_deadline_at"];
    if (deadline.isString() && !deadline.toString().isEmpty()) {
        window.deadlineAt = json::parseInstant(QStringView(deadline.toString()));
    }
    const JsonView inWindow = body["late_cancel_in_window"];
    // The type is tested first, so only a real JSON true counts; the text "true" or the number 1
    // reads as false.
    window.inWindow = inWindow.isBool() && inWindow.toBool();
    return window;
}

// Makes the same request as getStatus but parses only the late-cancellation members, so it does
// not depend on the rest of the body having the shape ReservationPublicStatus expects.
QCoro::Task<LateCancelWindow> ReservationPublicApi::getLateCancelWindow(QString clientToken,
                                                                        QString reservationId) {
    auto client = client_;
    const QueryParams query{{QStringLiteral("token"), clientToken}};
    QCoro::Task<ApiResponse> asking = client->get(Endpoints::reservationsPublicStatus(reservationId), query);
    const ApiResponse answer = co_await asking;
    co_return lateCancelWindowFrom(answer.data);
}

QCoro::Task<ReservationHoldLinkPublic> ReservationPublicApi::getHoldLink(QString token) {
    auto client = client_;
    QCoro::Task<ApiResponse> asking = client->get(Endpoints::reservationsPublicHoldLink(token));
    const ApiResponse answer = co_await asking;
    co_return ReservationHoldLinkPublic::fromJson(answer.data);
}

// The caller must have obtained the guest's agreement before calling, since "hold_consent" is a
// constant true. The amount and the version of the text go with it, so the request states what was
// agreed to.
QCoro::Task<ReservationHoldLinkConsentResult> ReservationPublicApi::consentHoldLink(
    std::optional<QString> conditionsVersionId, QString customerEmail, double holdAmountTtc,
    QString holdConsentTextVersion, QString token, std::optional<QString> returnUrl) {
    auto client = client_;
    Json body = Json::object({{"hold_consent", true},
                              {"customer_email", customerEmail},
                              {"hold_amount_ttc", holdAmountTtc},
                              {"hold_consent_text_version", holdConsentTextVersion}});
    if (hasText(conditionsVersionId)) {
        body.set("conditions_version_id", *conditionsVersionId);
    }
    if (hasText(returnUrl)) {
        body.set("return_url", *returnUrl);
    }
    QCoro::Task<ApiResponse> posting =
        client->post(Endpoints::reservationsPublicHoldLinkConsent(token), body);
    const ApiResponse answer = co_await posting;
    co_return ReservationHoldLinkConsentResult::fromJson(answer.data);
}

}  // namespace tavik::reservation_public
