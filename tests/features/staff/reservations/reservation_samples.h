/*
 * Builds the JSON objects that the reservation tests feed to the record readers or script as
 * back-end answers. Each call returns a new object, so a test can remove or overwrite keys without
 * touching another test's data. The booking comes without hold, hold link, deposit or tables, and
 * a test that needs one of these builds it with its own function and inserts it under its key.
 */
#pragma once

// Booking answers as the server writes them, for the reservation tests.

#include <QJsonArray>
#include <QJsonObject>
#include <QString>

namespace tavik::reservations::test_samples {

inline QJsonObject tableRefJson(const QString& id, int numero, int places) {
    return QJsonObject{{"id", id}, {"numero", numero}, {"nb_places", places}};
}

// The two card fields belong to this sample and not to the booking that contains it.
inline QJsonObject holdJson(const QString& status = QStringLiteral("ACTIVE")) {
    return QJsonObject{{"id", "h1"},
                       {"status", status},
                       {"amount_ttc", 60.0},
                       {"vat_rate", 10.0},
                       {"consent_at", "2026-07-10T10:00:00Z"},
                       {"consent_text_version", "2026-09-v3"},
                       {"charge_attempts", 0},
                       {"created_at", "2026-07-10T10:00:00Z"},
                       {"updated_at", "2026-07-10T10:00:00Z"},
                       {"card_brand", "visa"},
                       {"card_last4", "4242"}};
}

// The parameter changes the SMS state alone; the link's own status stays PENDING. The token in the
// url and the phone are the values that the masking test searches for, so change them together
// with it.
inline QJsonObject holdLinkJson(const QString& smsStatus = QStringLiteral("SENT")) {
    return QJsonObject{{"id", "l1"},
                       {"status", "PENDING"},
                       {"amount_ttc", 60.0},
                       {"expires_at", "2026-07-14T17:45:00Z"},
                       {"send_index", 1},
                       {"sms_status", smsStatus},
                       {"phone_e164", "+33612345678"},
                       {"created_at", "2026-07-14T17:00:00Z"},
                       {"sent_at", "2026-07-14T17:00:00Z"},
                       {"url", "https://resa.tavik.fr/empreinte/tok_SECRET123"}};
}

inline QJsonObject depositJson() {
    return QJsonObject{{"id", "d1"},
                       {"status", "PAID"},
                       {"amount_ttc", 20.0},
                       {"currency", "EUR"},
                       {"credited_amount", 0},
                       {"to_refund", false},
                       {"created_at", "2026-07-10T10:00:00Z"},
                       {"updated_at", "2026-07-10T10:00:00Z"}};
}

// The reference follows the id, so r9 gives RES-r9. The booked time, 17:30 UTC, is 19:30 at UTC+2,
// the hour that the creation form uses.
inline QJsonObject reservationJson(const QString& id = QStringLiteral("r1"),
                                   const QString& status = QStringLiteral("CONFIRMED")) {
    // The QString around the reference makes the concatenation a plain string even where Qt's
    // string builder is switched on.
    return QJsonObject{{"id", id},
                       {"id_resto", "resto1"},
                       {"reference", QString(QStringLiteral("RES-") + id)},
                       {"status", status},
                       {"placement_status", "UNASSIGNED"},
                       {"source", "STAFF"},
                       {"reserved_at", "2026-07-14T17:30:00Z"},
                       {"party_size", 4},
                       {"seating_duration_minutes", 90},
                       {"customer_name", "Camille Durand"},
                       {"customer_phone", "0612345678"},
                       {"deposit_required", false},
                       {"created_at", "2026-07-10T10:00:00Z"},
                       {"updated_at", "2026-07-10T10:00:00Z"}};
}

}  // namespace tavik::reservations::test_samples
