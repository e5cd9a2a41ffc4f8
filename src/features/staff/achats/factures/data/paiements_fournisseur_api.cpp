/*
 * Turns each supplier-payment operation into one HTTP request on the shared client, then reads the
 * answer into its model or drops it where the task returns nothing. The two pain.001 exports go
 * through exportBytes, which asks for raw bytes and catches a refusal. avecCodeServeur then
 * rebuilds that exception with the code that codeServeurDesOctets finds in its body. The other
 * calls let the client's exceptions pass to the caller untouched.
 */
#include "features/staff/achats/factures/data/paiements_fournisseur_api.h"

#include "core/api/endpoints.h"
#include "core/api/error_body.h"
#include "core/api/services/answer_reading.h"

#include <QStringDecoder>

namespace tavik::achats {

using namespace Qt::StringLiterals;

std::optional<QString> codeServeurDesOctets(const QByteArray& body) {
    // Stateless makes a sequence cut off at the end of the body count as an error. Without it the
    // decoder would hold the partial bytes for a next call, and a body ending in a lone 0xC3 would
    // seem valid.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    // decode() converts lazily: storing the result in a QString runs the conversion, so hasError()
    // means something only after this line.
    const QString text = utf8.decode(body);
    if (utf8.hasError()) {
        return std::nullopt;
    }
    try {
        const Json parsed = Json::parse(text);
        // Valid JSON that is an array or a bare string has no keys to look up, so it yields no
        // code.
        if (!parsed.isObject()) {
            return std::nullopt;
        }
        const JsonView detail = parsed["detail"];
        // The choice depends on the type of "detail", not on whether it holds a code. {"detail":
        // {"code": "A"}, "code": "B"} gives A and {"detail": "refused", "code": "B"} gives B, but
        // {"detail": {}, "code": "B"} gives none.
        const JsonView code = detail.isObject() ? detail["code"] : parsed["code"];
        if (code.isAbsent()) {
            return std::nullopt;
        }
        return errorText(code);
    } catch (const JsonError&) {
        // A body that is not JSON, such as an HTML error page, counts as having no code, so the
        // parse failure never replaces the error being examined.
        return std::nullopt;
    }
}

std::unique_ptr<AppException> avecCodeServeur(const AppException& error) {
    // An existing code wins over the one in the body. The null test also guards the dereference of
    // cause() below.
    if (error.code() || error.cause() == nullptr) {
        return error.clone();
    }
    const std::optional<QString> code = codeServeurDesOctets(error.cause()->body);
    if (!code) {
        return error.clone();
    }
    AppErrorDetails details;
    details.code = code;
    // The failure is copied into shared ownership, so the rebuilt exception does not depend on the
    // lifetime of the one passed in.
    details.cause = error.cause() ? std::make_shared<const HttpFailure>(*error.cause()) : nullptr;
    // Each kind is rebuilt as its own class, so handlers that catch by type still match. Message
    // and cause are kept in each case, and the status code is passed on for the server and unknown
    // kinds.
    switch (error.kind()) {
        case AppErrorKind::validation:
            // The cast relies on the validation kind being carried only by ValidationException; it
            // keeps the per-field errors.
            return std::make_unique<ValidationException>(
                static_cast<const ValidationException&>(error).fieldErrors(), error.message(), details);
        case AppErrorKind::conflict:
            return std::make_unique<ConflictException>(error.message(), details);
        case AppErrorKind::notFound:
            return std::make_unique<NotFoundException>(error.message(), details);
        case AppErrorKind::forbidden:
            return std::make_unique<ForbiddenException>(error.message(), details);
        case AppErrorKind::server:
            return std::make_unique<ServerException>(error.message(), error.statusCode(), details);
        case AppErrorKind::unknown:
            return std::make_unique<UnknownException>(error.message(), error.statusCode(), details);
        // These two kinds leave the switch and are cloned as they were, even though a code was
        // found.
        case AppErrorKind::unauthorized:
        case AppErrorKind::network:
            break;
    }
    return error.clone();
}

QCoro::Task<QList<PaiementFournisseur>> PaiementsFournisseurApi::listByResto(QString restoId,
                                                                             QStringList statuts) {
    QueryParams query;
    // One entry per status under the same key: two statuses give two "statut" entries followed by
    // the limit, and an empty list gives the limit alone. No offset is sent, so payments beyond
    // the 200th are not reachable here.
    for (const QString& statut : statuts) {
        query.append({u"statut"_s, statut});
    }
    query.append({u"limit"_s, 200});
    auto request = client_->get(Endpoints::paiementsFournisseurByResto(restoId), query);
    const ApiResponse answer = co_await request;
    co_return answers::list<PaiementFournisseur>(answer);
}

QCoro::Task<PaiementFournisseur> PaiementsFournisseurApi::getById(QString id) {
    auto request = client_->get(Endpoints::paiementFournisseurById(id));
    const ApiResponse answer = co_await request;
    co_return PaiementFournisseur::fromJson(answer.data);
}

// The answer is dropped, so a caller that needs the stored payment has to fetch it afterwards.
QCoro::Task<> PaiementsFournisseurApi::create(NouveauPaiement p) {
    Json body = Json::object({{"achat_id", p.achatId},
                              {"montant", p.montant},
                              {"date_paiement", p.date.toIso()},
                              {"moyen_paiement", p.moyenPaiement},
                              {"id_resto", p.restoId}});
    // An absent reference or note leaves its key out of the body instead of sending null.
    if (p.reference) {
        body.set("reference", *p.reference);
    }
    if (p.notes) {
        body.set("notes", *p.notes);
    }
    // The key comes from the caller and none is generated here. A retry of the same payment must
    // reuse it, since a new key presents the request as a new payment.
    body.set("idempotency_key", p.idempotencyKey);
    const RequestBody sent(std::move(body));
    auto request = client_->post(u"/paiements-fournisseur/"_s, sent);
    co_await request;
}

// Differs from create in three ways: the day goes out as "date_prevue", the means is fixed to
// "VIREMENT" whatever p.moyenPaiement holds, and the answer is read back as the planned payment.
QCoro::Task<PaiementFournisseur> PaiementsFournisseurApi::planifier(NouveauPaiement p) {
    Json body = Json::object({{"achat_id", p.achatId},
                              {"id_resto", p.restoId},
                              {"montant", p.montant},
                              {"date_prevue", p.date.toIso()},
                              {"moyen_paiement", u"VIREMENT"_s}});
    if (p.reference) {
        body.set("reference", *p.reference);
    }
    if (p.notes) {
        body.set("notes", *p.notes);
    }
    body.set("idempotency_key", p.idempotencyKey);
    const RequestBody sent(std::move(body));
    auto request = client_->post(u"/paiements-fournisseur/planifier"_s, sent);
    const ApiResponse answer = co_await request;
    co_return PaiementFournisseur::fromJson(answer.data);
}

QCoro::Task<> PaiementsFournisseurApi::confirmer(QString id) {
    // The body is an empty JSON object, not an absent body as in the PSP calls below.
    const RequestBody body(Json::object());
    auto request = client_->post(Endpoints::paiementFournisseurConfirmer(id), body);
    co_await request;
}

QCoro::Task<> PaiementsFournisseurApi::annuler(QString id) {
    const RequestBody body(Json::object());
    auto request = client_->post(Endpoints::paiementFournisseurAnnuler(id), body);
    co_await request;
}

QCoro::Task<> PaiementsFournisseurApi::contrePasser(QString id, QString motif) {
    const RequestBody body(Json::object({{"motif", motif}}));
    auto request = client_->post(Endpoints::paiementFournisseurContrePasser(id), body);
    co_await request;
}

QCoro::Task<> PaiementsFournisseurApi::replanifier(QString id, PreciseDateTime datePrevue) {
    // The patch call is given an optional Json where the posts take a RequestBody. Only the date
    // is sent; the payment's other fields are not mentioned.
    const std::optional<Json> body(Json::object({{"date_prevue", datePrevue.toIso()}}));
    auto request = client_->patch(Endpoints::paiementFournisseurReplanifier(id), body);
    co_await request;
}

QCoro::Task<QByteArray> PaiementsFournisseurApi::exportBytes(QString path, RequestBody body) {
    RequestOptions options;
    options.responseType = ResponseType::bytes;
    // Holds the refusal beyond the catch block, so that it is raised from outside the handler.
    std::unique_ptr<AppException> refused;
    try {
        auto request = client_->post(path, body, options);
        const ApiResponse answer = co_await request;
        // An empty body under a successful answer is reported as an error, so the caller never
        // receives an empty export.
        if (answer.body.isEmpty()) {
            throw JsonReadError({}, "the export answered no bytes");
        }
        co_return answer.body;
    } catch (const AppException& error) {
        refused = avecCodeServeur(error);
    }
    // Reached only through the catch, because the success path has already returned. raise() is
    // called on the rebuilt object, which keeps its concrete kind.
    refused->raise();
}

QCoro::Task<QByteArray> PaiementsFournisseurApi::exportPain001Unitaire(QString id) {
    auto exporting = exportBytes(Endpoints::paiementFournisseurExportPain001(id), RequestBody());
    co_return co_await exporting;
}

QCoro::Task<QByteArray> PaiementsFournisseurApi::exportPain001Groupe(QString restoId,
                                                                     QStringList paiementIds) {
    // The ids are sent in the order given, with no check for duplicates or an empty list.
    RequestBody body(Json::object({{"id_resto", restoId}, {"paiement_ids", Json(paiementIds)}}));
    auto exporting = exportBytes(u"/paiements-fournisseur/export-pain001"_s, std::move(body));
    co_return co_await exporting;
}

QCoro::Task<PspInitiation> PaiementsFournisseurApi::payerMaintenant(QString id) {
    auto request = client_->post(Endpoints::paiementFournisseurPayerMaintenant(id));
    const ApiResponse answer = co_await request;
    co_return PspInitiation::fromJson(answer.data);
}

QCoro::Task<PspInitiation> PaiementsFournisseurApi::pspInitier(QString id) {
    auto request = client_->post(Endpoints::paiementFournisseurPspInitier(id));
    const ApiResponse answer = co_await request;
    co_return PspInitiation::fromJson(answer.data);
}

QCoro::Task<PspInitiation> PaiementsFournisseurApi::pspReouvrir(QString id) {
    auto request = client_->post(Endpoints::paiementFournisseurPspReouvrir(id));
    const ApiResponse answer = co_await request;
    co_return PspInitiation::fromJson(answer.data);
}

QCoro::Task<> PaiementsFournisseurApi::pspAbandonner(QString id) {
    auto request = client_->post(Endpoints::paiementFournisseurPspAbandonner(id));
    co_await request;
}

QCoro::Task<VirementCapabilities> PaiementsFournisseurApi::getCapabilities(QString restoId) {
    auto request = client_->get(Endpoints::paiementsFournisseurCapabilities(restoId));
    const ApiResponse answer = co_await request;
    co_return VirementCapabilities::fromJson(answer.data);
}

QCoro::Task<> PaiementsFournisseurApi::pspUpdateSettings(QString restoId, bool enabled, double plafond) {
    // Both settings go out on each call, so changing one means passing the current value of the
    // other as well.
    const std::optional<Json> body(
        Json::object({{"virement_fournisseur_enabled", enabled}, {"plafond_virement_psp", plafond}}));
    auto request = client_->patch(Endpoints::paiementsFournisseurPspSettings(restoId), body);
    co_await request;
}

const Provider<std::shared_ptr<PaiementsFournisseurApi>> paiementsFournisseurApiProvider{
    "paiementsFournisseurApiProvider",
    [](Ref& ref) { return std::make_shared<PaiementsFournisseurApi>(ref.watch(apiClientProvider)); }};

}  // namespace tavik::achats
