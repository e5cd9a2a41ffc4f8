/*
 * Creates an invoice with a POST and fetches its PDF with a separate GET. Nothing is remembered
 * between the two calls, so the caller must supply the invoice id to getPdf. Both pass the answer
 * through requiredBody, so an empty body raises JsonReadError instead of giving a blank record.
 */
#include "features/client_web/data/customer_invoice_api.h"

#include "core/api/api_client.h"
#include "core/api/endpoints.h"
#include "features/client_web/data/client_web_response.h"

namespace tavik::client_web {

CustomerInvoiceApi::CustomerInvoiceApi(std::shared_ptr<ApiClient> client) : client_(std::move(client)) {}

QCoro::Task<FactureVenteCreated> CustomerInvoiceApi::create(QString restoId, QString clientId,
                                                            QString commandeId,
                                                            CustomerInvoiceDetails details) {
    auto client = client_;
    // All nine keys are present in the body; a field the guest left blank goes out as an empty
    // string.
    const Json body = Json::object({
        {"resto_id", restoId},
        {"client_id", clientId},
        {"commande_id", commandeId},
        {"client_nom", details.nom},
        {"client_adresse", details.adresse},
        {"client_cp", details.cp},
        {"client_ville", details.ville},
        {"client_tva_intra", details.tvaIntra},
        {"client_siret", details.siret},
    });
    QCoro::Task<ApiResponse> posting = client->post(QStringLiteral("/customer-payment/invoice"), body);
    const ApiResponse answer = co_await posting;
    co_return FactureVenteCreated::fromJson(requiredBody(answer));
}

QCoro::Task<FactureVentePdf> CustomerInvoiceApi::getPdf(QString factureId, QString clientId, bool sendByEmail,
                                                        std::optional<QString> emailReceiver) {
    auto client = client_;
    // The flag travels as the text "true" or "false".
    QueryParams query{
        {QStringLiteral("client_id"), clientId},
        {QStringLiteral("send_by_email"), sendByEmail ? QStringLiteral("true") : QStringLiteral("false")}};
    // Depends on the optional alone, not on sendByEmail: an address is sent even with the flag
    // "false", and an engaged but empty string still adds the parameter.
    if (emailReceiver) {
        query.append({QStringLiteral("email_receiver"), *emailReceiver});
    }
    QCoro::Task<ApiResponse> asking = client->get(Endpoints::customerInvoicePdf(factureId), query);
    const ApiResponse answer = co_await asking;
    co_return FactureVentePdf::fromJson(requiredBody(answer));
}

}  // namespace tavik::client_web
