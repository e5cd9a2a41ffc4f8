/*
 * Builds the JSON body that creates a restaurant with its owner, posts it through the API client
 * and turns the answer's data into a typed response; the provider at the end makes the instance
 * from the watched client.
 */
#include "features/admin/resto_creation/data/resto_creation_api.h"

#include "core/api/api_client.h"
#include "core/api/api_providers.h"

namespace tavik::admin {

Json restoCreationBody(const CreateRestoWizardRequest& request) {
    const Json full = request.resto.toJson();
    Json resto = Json::object();
    const JsonView fields = full;
    for (qsizetype i = 0; i < fields.size(); ++i) {
        const JsonView value = fields.valueAt(i);
        // The blank test trims, but the value itself goes out as given: "  " is dropped, while "
        // Paris " keeps its spaces.
        if (value.isString() && value.toString().trimmed().isEmpty()) {
            continue;
        }
        resto.set(fields.keyUtf8At(i), Json(value.toString()));
    }
    Json body = Json::object({{"resto", std::move(resto)}, {"patron", request.patron}});
    // An absent group and a blank one end the same way, without the key; unlike the texts above, a
    // real one is sent trimmed.
    const QString groupe = request.idGroupe.value_or(QString()).trimmed();
    if (!groupe.isEmpty()) {
        body.set("id_groupe", Json(groupe));
    }
    return body;
}

QCoro::Task<CreateRestoWizardResponse> RestoCreationApi::createRestoAtomic(CreateRestoWizardRequest request) {
    auto sending = client_->post(QStringLiteral("/admin/restos"), RequestBody(restoCreationBody(request)));
    const ApiResponse answer = co_await sending;
    co_return CreateRestoWizardResponse::fromJson(answer.data);
}

const Provider<std::shared_ptr<RestoCreationApi>> restoCreationApiProvider{
    "restoCreationApiProvider",
    [](Ref& ref) { return std::make_shared<RestoCreationApi>(ref.watch(apiClientProvider)); }};

}  // namespace tavik::admin
