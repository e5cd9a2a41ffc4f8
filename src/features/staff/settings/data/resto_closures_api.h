#pragma once

#include "core/api/api_client.h"
#include "features/staff/settings/models/resto_closure.h"

#include <QCoro/QCoroTask>

#include <memory>
#include <stdexcept>

namespace tavik::settings {

// A write was answered without the closure it saved.
class ClosureEnvelopeError : public std::runtime_error {
  public:
    ClosureEnvelopeError()
        : std::runtime_error("Réponse inattendue du serveur : aucune fermeture dans la réponse.") {}
};

// The exceptional closures of an establishment. Failures are the AppException kinds, unchanged.
class RestoClosuresApi {
  public:
    explicit RestoClosuresApi(std::shared_ptr<ApiClient> client) : client_(std::move(client)) {}

    // GET "/restos/{id}/fermetures": the closures in the server's order (one unreadable closure
    // fails the list; a missing "items" is an empty list).
    QCoro::Task<QList<RestoClosure>> list(const QString& restoId);
    // POST "/restos/{id}/fermetures": the saved closure, with the envelope's impact count.
    QCoro::Task<RestoClosure> create(const QString& restoId, Json body);
    // PUT "/restos/{id}/fermetures/{closureId}".
    QCoro::Task<RestoClosure> update(const QString& restoId, const QString& closureId, Json body);
    // DELETE "/restos/{id}/fermetures/{closureId}"; the answer is not read.
    QCoro::Task<> remove(const QString& restoId, const QString& closureId);

    // The five keys of a write, in order; "message" always present (null without one).
    static Json buildRequestBody(const QDate& debut, const QDate& fin, const std::optional<QString>& message,
                                 bool blockReservations, bool blockOnlineOrdering);
    // The closure of a write's answer, its count replaced by the envelope's own when that is an
    // integer. Throws ClosureEnvelopeError without a closure object.
    static RestoClosure lireEnveloppeMutation(JsonView reply);

  private:
    std::shared_ptr<ApiClient> client_;
};

}  // namespace tavik::settings
