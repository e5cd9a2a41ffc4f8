/*
 * Lists, creates, changes and removes an establishment's closures. Reading a list tolerates an
 * absent one but refuses a malformed one, while create and update both expect an envelope that
 * lireEnveloppeMutation unpacks. The JSON they send is taken by value and moved into the request;
 * buildRequestBody makes one from the form's values.
 */
#include "features/staff/settings/data/resto_closures_api.h"

#include "core/api/endpoints.h"

namespace tavik::settings {

QCoro::Task<QList<RestoClosure>> RestoClosuresApi::list(const QString& restoId) {
    auto request = client_->get(Endpoints::restoFermetures(restoId));
    const ApiResponse answer = co_await request;
    QList<RestoClosure> closures;
    if (!answer.data.isObject()) {
        // A null answer counts as no closures, as does an object without "items" below; any other
        // answer that is not an object is an error.
        if (answer.data.isNull()) {
            co_return closures;
        }
        throw JsonReadError("", "the list is not a JSON object");
    }
    const JsonView items = answer.data["items"];
    if (items.isAbsent()) {
        co_return closures;
    }
    if (!items.isArray()) {
        throw JsonReadError("items", "not a list");
    }
    for (qsizetype i = 0; i < items.size(); ++i) {
        const JsonView element = items.at(i);
        if (!element.isObject()) {
            // One bad element fails the whole list, so a caller never gets a shortened one that
            // looks complete.
            throw JsonReadError("items", "a closure is not a JSON object");
        }
        closures.append(RestoClosure::fromJson(element));
    }
    co_return closures;
}

QCoro::Task<RestoClosure> RestoClosuresApi::create(const QString& restoId, Json body) {
    const RequestBody data(std::move(body));
    auto request = client_->post(Endpoints::restoFermetures(restoId), data);
    const ApiResponse answer = co_await request;
    co_return lireEnveloppeMutation(answer.data);
}

QCoro::Task<RestoClosure> RestoClosuresApi::update(const QString& restoId, const QString& closureId,
                                                   Json body) {
    const RequestBody data(std::move(body));
    auto request = client_->put(Endpoints::restoFermetureById(restoId, closureId), data);
    const ApiResponse answer = co_await request;
    co_return lireEnveloppeMutation(answer.data);
}

QCoro::Task<> RestoClosuresApi::remove(const QString& restoId, const QString& closureId) {
    auto request = client_->del(Endpoints::restoFermetureById(restoId, closureId));
    // The answer's content is ignored; a failed request still reaches the caller as the exception
    // thrown by this await.
    co_await request;
}

Json RestoClosuresApi::buildRequestBody(const QDate& debut, const QDate& fin,
                                        const std::optional<QString>& message, bool blockReservations,
                                        bool blockOnlineOrdering) {
    // The dates are converted one by one, so nothing here checks that debut comes before fin.
    return Json::object({{"start_date", closureDateToJson(debut)},
                         {"end_date", closureDateToJson(fin)},
                         {"message", message},
                         {"block_reservations", blockReservations},
                         {"block_online_ordering", blockOnlineOrdering}});
}

// The count of affected reservations stands beside the closure in the envelope, but fromJson reads
// a single object, so the count is copied into the closure first. For example, {"closure": {...},
// "impacted_reservations_count": 3} is parsed as the closure with that count of 3 among its own
// keys.
RestoClosure RestoClosuresApi::lireEnveloppeMutation(JsonView reply) {
    if (!reply.isObject() || !reply["closure"].isObject()) {
        throw ClosureEnvelopeError();
    }
    Json closure = reply["closure"].toJson();
    const JsonView count = reply["impacted_reservations_count"];
    // A count that is absent or not a whole number is skipped without an error, and the closure is
    // then parsed just as it came.
    if (count.isNumber() && count.isInteger()) {
        closure.set("impacted_reservations_count", count.toJson());
    }
    return RestoClosure::fromJson(closure);
}

}  // namespace tavik::settings
