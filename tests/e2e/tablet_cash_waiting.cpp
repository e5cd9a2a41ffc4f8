/*
 * Writes a cash sale straight into the demo store as two linked rows: the payment, and the pending
 * cash entry that points to it through paiement_id. Amount, time, user and order are repeated in
 * both rows, so a change to one has to be made in the other. The ids are fixed, which makes this a
 * helper to call once per backend.
 */
#include "e2e/tablet_cash_waiting.h"

#include "backend/demo_backend.h"

#include <QDateTime>
#include <QJsonObject>

namespace tavik::e2e {

using namespace Qt::StringLiterals;

// The time is built in local time, then stored in UTC: at UTC+1, 04:00 is written as 03:00Z and
// reads 04:00 again once converted back.
QString addTabletCashWaitingForDeposit(demo::DemoBackend& backend) {
    // At 4 a.m. of the demo's day: before any register of the day opened, so in no session.
    const QString early =
        QDateTime(backend.now().toLocalTime().date(), QTime(4, 0)).toUTC().toString(Qt::ISODateWithMs);
    // One id serves three times: as the payment's key, as the link from the pending row, and as
    // the return value.
    const QString payment = u"pay-halles-early"_s;
    backend.store().insert(u"paiements"_s, QJsonObject{{u"id"_s, payment},
                                                       {u"id_resto"_s, u"resto-bistrot-halles"_s},
                                                       {u"id_commande"_s, u"cmd-halles-1038"_s},
                                                       {u"type_paiement"_s, u"ESPECES"_s},
                                                       {u"montant"_s, 45.3},
                                                       {u"id_device"_s, u"device-tablette-salle"_s},
                                                       {u"id_user"_s, u"user-lea-roux"_s},
                                                       {u"created_at"_s, early}});
    // This row carries its own copy of the user's name, the table and the ticket number; the
    // payment row above has no ticket number.
    backend.store().insert(u"cash_pending"_s, QJsonObject{{u"id"_s, u"pending-halles-early"_s},
                                                          {u"paiement_id"_s, payment},
                                                          {u"montant"_s, 45.3},
                                                          {u"date_paiement"_s, early},
                                                          {u"id_user"_s, u"user-lea-roux"_s},
                                                          {u"user_prenom"_s, u"Léa"_s},
                                                          {u"user_nom"_s, u"Roux"_s},
                                                          {u"numero_ticket_addition"_s, u"TA-2026-00115"_s},
                                                          {u"table_numero"_s, u"5"_s},
                                                          {u"id_commande"_s, u"cmd-halles-1038"_s},
                                                          {u"id_resto"_s, u"resto-bistrot-halles"_s}});
    return payment;
}

}  // namespace tavik::e2e
