#include "features/staff/ventes/models/paiement_sans_ticket_z.h"

#include "core/models/record_text.h"
#include "core/utils/date_format.h"
#include "core/utils/json_reader.h"
#include "core/utils/money.h"

using namespace Qt::StringLiterals;

namespace tavik::ventes {

QString PaiementSansTicketZ::ligne() const {
    QString texte =
        numeroTicketAddition && !numeroTicketAddition->isEmpty() ? *numeroTicketAddition : u"Vente"_s;
    texte += u" du "_s + formatFRDateHourMin(date) + u" ("_s + formatPriceDoubleToFrench(montant) + u')';
    if (deviceName && !deviceName->isEmpty()) {
        texte += u" — "_s + *deviceName;
    }
    return texte;
}

PaiementSansTicketZ PaiementSansTicketZ::fromJson(JsonView json) {
    const JsonReader r(json);
    return {
        .id = r.string("id"),
        .numeroTicketAddition = r.optString("numero_ticket_addition"),
        .date = r.string("date"),
        .montant = r.number("montant"),
        .moyenPaiement = r.string("moyen_paiement"),
        .deviceName = r.optString("device_name"),
    };
}

Json PaiementSansTicketZ::toJson() const {
    return Json::object({
        {"id", id},
        {"numero_ticket_addition", numeroTicketAddition},
        {"date", date},
        {"montant", montant},
        {"moyen_paiement", moyenPaiement},
        {"device_name", deviceName},
    });
}

QString PaiementSansTicketZ::toString() const {
    return recordText(u"PaiementSansTicketZ", toJson());
}

}  // namespace tavik::ventes
