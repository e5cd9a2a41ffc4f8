/*
 * Takes one order from the guest's first request to the paid ticket, over HTTP: the order, the
 * guest, the two lines, then the till's payment session and its payment. Each step needs the id
 * answered by the step before, so their order is fixed. The result holds what a refund names: the
 * ids of the lines and of the ticket.
 */
#pragma once

// A ticket of two lines paid at the demo's till: table 23's Coca (3,50 €, 10 %) and glass of wine
// (5,00 €, 20 %), ordered by a guest and paid with the means given, for the tests of its refunds.

#include "backend/demo_backend.h"
#include "e2e/demo_http.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStringList>

namespace tavik::e2e {

struct DemoPaidTicket {
    QStringList lines;  // the Coca, the wine
    QString ticketId;
};

inline DemoPaidTicket payCocaAndWine(demo::DemoBackend& backend, DemoHttp& guest, DemoHttp& till,
                                     const QString& means) {
    using namespace Qt::StringLiterals;
    // Statuses are not looked at here: a refused step reads as an empty id, which the next request
    // carries on.
    const auto objectOf = [](const QByteArray& body) { return QJsonDocument::fromJson(body).object(); };
    DemoPaidTicket paid;
    const QString orderId =
        objectOf(guest.post(u"/commandes/"_s, {{u"id_table"_s, u"table-halles-23"_s}}).second)
            .value("id_commande"_L1)
            .toString();
    const QString clientId =
        objectOf(guest.post(u"/clients/"_s, {{u"id_commande"_s, orderId}, {u"nom"_s, u"Léa"_s}}).second)
            .value("id"_L1)
            .toString();
    // The order of this list is the order of the ids in paid.lines: the Coca at 0, the wine at 1.
    for (const QString& product : {u"prod-coca"_s, u"prod-vin-rouge"_s}) {
        paid.lines.append(objectOf(guest
                                       .post(u"/contenir/"_s, {{u"id_client"_s, clientId},
                                                               {u"id_client_payeur"_s, clientId},
                                                               {u"id_produit"_s, product},
                                                               {u"is_menu"_s, false}})
                                       .second)
                              .value("id"_L1)
                              .toString());
    }
    // Both lines go into one session, so a single payment covers 3,50 + 5,00 = 8,50 €.
    const QString session =
        objectOf(till.post(u"/payment-sessions/"_s, {{u"id_commande"_s, orderId},
                                                     {u"line_ids"_s, QJsonArray::fromStringList(paid.lines)},
                                                     {u"payment_method"_s, means}})
                     .second)
            .value("id"_L1)
            .toString();
    till.post(u"/paiements/"_s, {{u"payment_session_id"_s, session},
                                 {u"type_paiement"_s, means},
                                 {u"idempotency_key"_s, QString(u"pay-"_s + session)}});
    // The payment is looked up by its session in the store itself, so `backend` must be the one
    // both clients talk to. The ticket's id is "ticket-" and the payment's id.
    const auto paiement = backend.store().firstWhere(u"paiements"_s, u"payment_session_id"_s, session);
    paid.ticketId = u"ticket-"_s + paiement.value_or(QJsonObject{}).value("id"_L1).toString();
    return paid;
}

}  // namespace tavik::e2e
