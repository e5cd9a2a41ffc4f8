#pragma once

#include "core/api/api_client.h"
#include "features/staff/settings/models/conditions_client.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QPair>

#include <memory>
#include <stdexcept>

namespace tavik::settings {

// An answer that should hold a JSON body came without one.
class ConditionsReponseVideError : public std::runtime_error {
  public:
    ConditionsReponseVideError() : std::runtime_error("Réponse inattendue du serveur (corps vide).") {}
};

// The requests of the customer terms of an establishment. Failures are the AppException kinds,
// passed on unchanged; an answer without a body raises ConditionsReponseVideError.
class ConditionsClientApi {
  public:
    // Passage key to text, in the order of the page's fields.
    using Completions = QList<QPair<QString, QString>>;

    static constexpr int kVersionsParPage = 20;

    explicit ConditionsClientApi(std::shared_ptr<ApiClient> client) : client_(std::move(client)) {}

    // GET "/restos/{id}/conditions".
    QCoro::Task<ConditionsClientEtat> getEtat(const QString& restoId);
    // PUT "/restos/{id}/conditions/brouillon" with buildBrouillonBody(completions).
    QCoro::Task<ConditionsClientEtat> saveBrouillon(const QString& restoId, const Completions& completions);
    // POST "/restos/{id}/conditions/publier": the new version.
    QCoro::Task<ConditionsClientVersion> publier(const QString& restoId);
    // PATCH "/restos/{id}/conditions/mediateur" with the given keys as they are (a partial update).
    QCoro::Task<ConditionsClientEtat> saveMediateur(const QString& restoId, const Completions& champs);
    // GET "/restos/{id}/conditions/versions?offset=..&limit=20".
    QCoro::Task<ConditionsClientVersionsPage> listVersions(const QString& restoId, int offset = 0);
    // GET "/restos/{id}/conditions/versions/{versionId}".
    QCoro::Task<ConditionsClientVersion> getVersion(const QString& restoId, const QString& versionId);

    // {"completions": {key: trimmed text, or null when nothing remains}}, every key kept in order:
    // an emptied passage is sent as null, never left out.
    static Json buildBrouillonBody(const Completions& completions);

  private:
    std::shared_ptr<ApiClient> client_;
};

}  // namespace tavik::settings
