/*
 * Sends the requests of the customer terms and turns each answer into a model. Every call follows
 * one path: build the request, await it, refuse an answer without a body, then parse. The
 * reference parameters are read only before the co_await, while the caller's arguments still
 * exist, because a QCoro::Task starts running at once; code added after the await must copy what
 * it needs first.
 */
#include "features/staff/settings/data/conditions_client_api.h"

#include "core/api/endpoints.h"

namespace tavik::settings {

using namespace Qt::StringLiterals;

namespace {

// The answer's body, which every request of the terms must carry.
JsonView conditionsExigerObjet(const ApiResponse& answer) {
    // Only a missing or null body is refused here. An array or a plain value passes and is left to
    // the fromJson of the calling method.
    if (!answer.hasBody() || answer.data.isNull()) {
        throw ConditionsReponseVideError();
    }
    return answer.data;
}

}  // namespace

QCoro::Task<ConditionsClientEtat> ConditionsClientApi::getEtat(const QString& restoId) {
    auto request = client_->get(Endpoints::restoConditions(restoId));
    const ApiResponse answer = co_await request;
    co_return ConditionsClientEtat::fromJson(conditionsExigerObjet(answer));
}

QCoro::Task<ConditionsClientEtat> ConditionsClientApi::saveBrouillon(const QString& restoId,
                                                                     const Completions& completions) {
    // The body is a named local, so it stays in the coroutine's frame until the answer has come.
    const RequestBody body(buildBrouillonBody(completions));
    auto request = client_->put(Endpoints::restoConditionsBrouillon(restoId), body);
    const ApiResponse answer = co_await request;
    co_return ConditionsClientEtat::fromJson(conditionsExigerObjet(answer));
}

QCoro::Task<ConditionsClientVersion> ConditionsClientApi::publier(const QString& restoId) {
    // The request carries no completions, so texts that the caller has not yet sent with
    // saveBrouillon are not part of it. The answer is read as a version, not as the state that the
    // save calls return.
    auto request = client_->post(Endpoints::restoConditionsPublier(restoId));
    const ApiResponse answer = co_await request;
    co_return ConditionsClientVersion::fromJson(conditionsExigerObjet(answer));
}

QCoro::Task<ConditionsClientEtat> ConditionsClientApi::saveMediateur(const QString& restoId,
                                                                     const Completions& champs) {
    Json changes = Json::object();
    for (const auto& [key, text] : champs) {
        // Unlike buildBrouillonBody, this neither trims the text nor turns an empty one into null,
        // and the keys are not wrapped in "completions".
        changes.set(QStringView(key), Json(text));
    }
    const std::optional<Json> body(std::move(changes));
    auto request = client_->patch(Endpoints::restoConditionsMediateur(restoId), body);
    const ApiResponse answer = co_await request;
    co_return ConditionsClientEtat::fromJson(conditionsExigerObjet(answer));
}

QCoro::Task<ConditionsClientVersionsPage> ConditionsClientApi::listVersions(const QString& restoId,
                                                                            int offset) {
    // The offset goes out as given, so stepping by full pages means asking for 0, 20, 40 and so
    // on.
    const QueryParams query{{u"offset"_s, offset}, {u"limit"_s, kVersionsParPage}};
    auto request = client_->get(Endpoints::restoConditionsVersions(restoId), query);
    const ApiResponse answer = co_await request;
    co_return ConditionsClientVersionsPage::fromJson(conditionsExigerObjet(answer));
}

QCoro::Task<ConditionsClientVersion> ConditionsClientApi::getVersion(const QString& restoId,
                                                                     const QString& versionId) {
    auto request = client_->get(Endpoints::restoConditionsVersionById(restoId, versionId));
    const ApiResponse answer = co_await request;
    co_return ConditionsClientVersion::fromJson(conditionsExigerObjet(answer));
}

Json ConditionsClientApi::buildBrouillonBody(const Completions& completions) {
    Json values = Json::object();
    for (const auto& [key, text] : completions) {
        const QString trimmed = text.trimmed();
        // A default Json is null. For example, "a" with "  Texte " and "b" with "  " give
        // {"completions": {"a": "Texte", "b": null}}.
        values.set(QStringView(key), trimmed.isEmpty() ? Json() : Json(trimmed));
    }
    return Json::object({{"completions", std::move(values)}});
}

}  // namespace tavik::settings
