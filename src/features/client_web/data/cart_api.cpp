/*
 * Turns cart and order operations into HTTP calls on one shared ApiClient, and the answers that
 * matter into typed values. The methods share one path: copy the client pointer, build a path,
 * query or body, start the call, await it, then decode or drop the answer. Where an empty answer
 * is a normal result, null is tested first; calls that create cart lines insist on a usable id.
 * The class remembers nothing between calls, so passing the ids from one answer to the next call
 * is the caller's job.
 */
#include "features/client_web/data/cart_api.h"

#include "core/api/api_client.h"
#include "core/api/endpoints.h"
#include "core/utils/json_reader.h"
#include "features/client_web/data/client_web_format_error.h"
#include "features/client_web/data/client_web_response.h"

namespace tavik::client_web {

namespace {

// The id of a created line: a non-empty text, or the format error `message`.
QString createdLineId(const Json& data, const QString& message) {
    // Null, a list or a bare value becomes an empty view, so it ends in the same error as an
    // object without an id. The type is strict: a numeric id such as 12 is refused, not converted
    // to text.
    const JsonView id = data.isObject() ? JsonView(data)["id"] : JsonView();
    if (!id.isString() || id.toString().isEmpty()) {
        throw ClientWebFormatError(message);
    }
    return id.toString();
}

}  // namespace

CartApi::CartApi(std::shared_ptr<ApiClient> client) : client_(std::move(client)) {}

QCoro::Task<QList<CartItemQty>> CartApi::getQuantitesPanier(QString clientId) {
    // The local copy keeps the client alive through the wait, and no member is touched after it,
    // so the CartApi may be destroyed while a call is running. The other methods start the same
    // way, and they take their arguments by value for the same reason.
    auto client = client_;
    const QueryParams query{{QStringLiteral("client_id"), clientId}};
    QCoro::Task<ApiResponse> asking = client->get(QStringLiteral("/contenir/quantites-panier/"), query);
    const ApiResponse answer = co_await asking;
    // A null answer stands for an empty cart and gives an empty list, not a parse error.
    if (answer.data.isNull()) {
        co_return QList<CartItemQty>{};
    }
    co_return json::readList(answer.data, &CartItemQty::fromJson);
}

QCoro::Task<SharedCartResp> CartApi::getSharedCartDetails(QString commandeId, QString restoId,
                                                          QString tableId) {
    auto client = client_;
    const QueryParams query{{QStringLiteral("commande_id"), commandeId},
                            {QStringLiteral("id_resto"), restoId},
                            {QStringLiteral("id_table"), tableId}};
    QCoro::Task<ApiResponse> asking = client->get(QStringLiteral("/contenir/shared-cart-details/"), query);
    const ApiResponse answer = co_await asking;
    co_return SharedCartResp::fromJson(requiredBody(answer));
}

QCoro::Task<SharedCartSection> CartApi::getPanierSecondaireDetails(QString clientId, QString restoId,
                                                                   QString tableId) {
    auto client = client_;
    // Selected by guest, where the shared cart is selected by order. The answer is one section and
    // not a whole cart.
    const QueryParams query{{QStringLiteral("client_id"), clientId},
                            {QStringLiteral("id_resto"), restoId},
                            {QStringLiteral("id_table"), tableId}};
    QCoro::Task<ApiResponse> asking =
        client->get(QStringLiteral("/contenir/panier-secondaire-details/"), query);
    const ApiResponse answer = co_await asking;
    co_return SharedCartSection::fromJson(requiredBody(answer));
}

QCoro::Task<QString> CartApi::postContenir(QString clientId, QString payeurId, QString produitId, bool isMenu,
                                           std::optional<QString> remarques) {
    auto client = client_;
    // The guest who gets the line and the one who pays are sent separately, so they may differ.
    // The id_contenir_menu key is always present, with an empty value, as no parent menu line is
    // passed to this method.
    const Json body = Json::object({
        {"remarques", remarques},
        {"is_menu", isMenu},
        {"id_client", clientId},
        {"id_client_payeur", payeurId},
        {"id_produit", produitId},
        {"id_contenir_menu", Json()},
    });
    QCoro::Task<ApiResponse> posting = client->post(QStringLiteral("/contenir/"), body);
    const ApiResponse answer = co_await posting;
    co_return createdLineId(answer.data,
                            QStringLiteral("POST /contenir/ : réponse sans champ \"id\" exploitable"));
}

QCoro::Task<QString> CartApi::postContenirWithComponents(QList<BodyListChoice> components, QString clientId,
                                                         QString payeurId, QString produitId,
                                                         std::optional<QString> remarques) {
    auto client = client_;
    // is_menu is fixed to false: this call is for a single product with its choices, and menus go
    // through addMenuWithComponents.
    const Json body = Json::object({
        {"remarques", remarques},
        {"is_menu", false},
        {"id_client", clientId},
        {"id_client_payeur", payeurId},
        {"id_produit", produitId},
        {"components", components},
    });
    QCoro::Task<ApiResponse> posting = client->post(QStringLiteral("/contenir/with-components/"), body);
    const ApiResponse answer = co_await posting;
    // Same id rule as postContenir, but the message names this path, so a log shows which call got
    // the bad answer.
    co_return createdLineId(
        answer.data,
        QStringLiteral("POST /contenir/with-components/ : réponse sans champ \"id\" exploitable"));
}

// Creates a whole menu in one call, so it returns several line ids where the two methods above
// return one. It also sends the table and takes no remark.
QCoro::Task<QStringList> CartApi::addMenuWithComponents(QString clientId, QString payeurId, QString menuId,
                                                        QString tableId,
                                                        QList<SectionChoixWithProducts> sections) {
    auto client = client_;
    const Json body = Json::object({
        {"id_menu", menuId},
        {"id_client", clientId},
        {"id_client_payeur", payeurId},
        {"id_table", tableId},
        {"sections", sections},
    });
    QCoro::Task<ApiResponse> posting =
        client->post(QStringLiteral("/contenir/add_menu_with_components/"), body);
    const ApiResponse answer = co_await posting;
    QStringList ids;
    // An answer that is not a list leaves ids empty and so ends in the same error as an empty
    // list.
    if (answer.data.isArray()) {
        const JsonView lines = answer.data;
        for (qsizetype i = 0; i < lines.size(); ++i) {
            const JsonView id = lines.at(i)["id"];
            // Entries without a usable id are skipped: ids "a", "", 7 and "b" give "a" and "b".
            // The result can therefore be shorter than the answer, and positions need not match.
            if (id.isString() && !id.toString().isEmpty()) {
                ids << id.toString();
            }
        }
    }
    // One usable id is enough to succeed; the error is raised only when there is none.
    if (ids.isEmpty()) {
        throw ClientWebFormatError(
            QStringLiteral("POST /contenir/add_menu_with_components/ : réponse sans id exploitable"));
    }
    co_return ids;
}

QCoro::Task<> CartApi::deleteContenirByLine(QString clientId, QString ligneId, QString tableId) {
    auto client = client_;
    const QueryParams query{{QStringLiteral("id_ligne"), ligneId},
                            {QStringLiteral("id_client"), clientId},
                            {QStringLiteral("id_table"), tableId}};
    // The deletion is described entirely by the query; nullopt means that no body is given.
    QCoro::Task<ApiResponse> deleting =
        client->del(QStringLiteral("/contenir/client-panier/"), std::nullopt, query);
    co_await deleting;
}

QCoro::Task<> CartApi::deleteContenirByProduct(QString clientId, QString produitId, QString tableId) {
    auto client = client_;
    // Names a product where deleteContenirByLine names a line, so the caller does not need to know
    // line ids. Which lines are removed is decided by the server.
    const QueryParams query{{QStringLiteral("id_produit"), produitId},
                            {QStringLiteral("id_client"), clientId},
                            {QStringLiteral("id_table"), tableId}};
    QCoro::Task<ApiResponse> deleting =
        client->del(QStringLiteral("/contenir/delete-by-product/"), std::nullopt, query);
    co_await deleting;
}

// Sends the same body as moveToPanier; only the path sets the direction, so the two must not be
// swapped.
QCoro::Task<> CartApi::markPanierSecondaire(QString contenirId, QString tableId) {
    auto client = client_;
    const Json body = Json::object({{"contenir_id", contenirId}, {"table_id", tableId}});
    QCoro::Task<ApiResponse> moving = client->patch(QStringLiteral("/contenir/panier_secondaire"), body);
    co_await moving;
}

QCoro::Task<> CartApi::moveToPanier(QString contenirId, QString tableId) {
    auto client = client_;
    const Json body = Json::object({{"contenir_id", contenirId}, {"table_id", tableId}});
    QCoro::Task<ApiResponse> moving = client->patch(QStringLiteral("/contenir/panier"), body);
    co_await moving;
}

QCoro::Task<> CartApi::sendContenirsToPreparation(QString clientId, QString commandeId,
                                                  std::optional<QString> conditionsVersionId, QString scope) {
    auto client = client_;
    Json body = Json::object({{"commande_id", commandeId}, {"scope", scope}});
    // An empty id is left out and not sent as an empty text, so the server sees no client_id key
    // at all.
    if (!clientId.isEmpty()) {
        body.set("client_id", clientId);
    }
    // A missing version and an empty one are treated alike. With no client and version "v3", the
    // body holds commande_id, scope and conditions_version_id.
    if (conditionsVersionId && !conditionsVersionId->isEmpty()) {
        body.set("conditions_version_id", *conditionsVersionId);
    }
    QCoro::Task<ApiResponse> sending = client->patch(QStringLiteral("/contenir/preparation"), body);
    co_await sending;
}

// The guest is created inside an order, so the order's id must be known first, from postCommande
// or getLastOpenCommandeByTable for instance.
QCoro::Task<ClientCreateResp> CartApi::postClient(QString commandeId, QString nom) {
    auto client = client_;
    const Json body = Json::object({{"id_commande", commandeId}, {"nom", nom}});
    QCoro::Task<ApiResponse> posting = client->post(QStringLiteral("/clients/"), body);
    const ApiResponse answer = co_await posting;
    co_return ClientCreateResp::fromJson(requiredBody(answer));
}

QCoro::Task<CommandeCreateResponse> CartApi::postCommande(QString tableId, bool isEmporter) {
    auto client = client_;
    Json body = Json::object({{"id_table", tableId}});
    // The key is sent only when true; for an order on the spot the body holds id_table alone.
    if (isEmporter) {
        body.set("is_emporter", true);
    }
    QCoro::Task<ApiResponse> posting = client->post(QStringLiteral("/commandes/"), body);
    const ApiResponse answer = co_await posting;
    co_return CommandeCreateResponse::fromJson(requiredBody(answer));
}

QCoro::Task<std::optional<OpenCommandeResp>> CartApi::getLastOpenCommandeByTable(QString tableId) {
    auto client = client_;
    const QString path = Endpoints::commandesTableLast(tableId);
    QCoro::Task<ApiResponse> asking = client->get(path);
    const ApiResponse answer = co_await asking;
    // Null means that the table has no open order, an expected result that must not reach the
    // parser. That is why this method skips requiredBody.
    if (answer.data.isNull()) {
        co_return std::nullopt;
    }
    co_return OpenCommandeResp::fromJson(answer.data);
}

QCoro::Task<CanAddToCartResp> CartApi::canAddToCart(std::optional<QString> clientId,
                                                    std::optional<QString> commandeId, QString tableId) {
    auto client = client_;
    // Only the table is required. A guest who has neither a record nor an order yet is checked
    // with table_id alone, and an empty id counts as none.
    QueryParams query{{QStringLiteral("table_id"), tableId}};
    if (clientId && !clientId->isEmpty()) {
        query.append({QStringLiteral("client_id"), *clientId});
    }
    if (commandeId && !commandeId->isEmpty()) {
        query.append({QStringLiteral("commande_id"), *commandeId});
    }
    QCoro::Task<ApiResponse> asking = client->get(QStringLiteral("/customer-session/can-add-to-cart"), query);
    const ApiResponse answer = co_await asking;
    co_return CanAddToCartResp::fromJson(requiredBody(answer));
}

QCoro::Task<CommandeOpenRequestResp> CartApi::createCommandeOpenRequest(QString restoId, QString tableId) {
    auto client = client_;
    const Json body = Json::object({{"id_resto", restoId}, {"id_table", tableId}});
    QCoro::Task<ApiResponse> posting = client->post(QStringLiteral("/commande-open-requests/"), body);
    const ApiResponse answer = co_await posting;
    co_return CommandeOpenRequestResp::fromJson(requiredBody(answer));
}

// Reads the status once for a request made earlier; waiting for the staff's decision by asking
// again is left to the caller.
QCoro::Task<CommandeOpenRequestStatusResp> CartApi::getCommandeOpenRequestStatus(QString requestId) {
    auto client = client_;
    const QString path = Endpoints::commandeOpenRequestStatus(requestId);
    QCoro::Task<ApiResponse> asking = client->get(path);
    const ApiResponse answer = co_await asking;
    co_return CommandeOpenRequestStatusResp::fromJson(requiredBody(answer));
}

}  // namespace tavik::client_web
