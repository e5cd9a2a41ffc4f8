/*
 * Converts a table record to and from JSON, and bases its text and its hash on that same JSON. A
 * field missing from toJson() is therefore missing from toString() and qHash() too.
 */
#include "features/staff/service/models/service_table.h"

#include "core/models/record_text.h"
#include "core/utils/json_reader.h"

namespace tavik::service {
namespace {

template <typename T>
Json serviceTableNullable(const std::optional<T>& value) {
    // Tests presence, not value: a rotation of 0 is written as 0, and only an unset one as null.
    return value ? Json(*value) : Json();
}

Json serviceTableInstant(const std::optional<QDateTime>& value) {
    // A date has to become text first, so it cannot go through the template above.
    return value ? Json(json::formatInstant(*value)) : Json();
}

}  // namespace

Table Table::fromJson(JsonView json) {
    // The keys mix two spellings, "happyHour" and "qrCodeLinked" beside "is_comptoir", and must
    // match toJson() exactly for a table to survive the round trip. The opt readers are for the
    // fields held as optionals.
    const JsonReader r(json);
    Table t;
    t.id = r.string("id");
    t.etage = r.integer("etage");
    t.paymentMode = r.string("payment_mode");
    t.isComptoir = r.boolean("is_comptoir");
    t.isTableService = r.boolean("is_table_service");
    t.idResto = r.string("id_resto");
    t.happyHour = r.boolean("happyHour");
    t.qrCodeLinked = r.boolean("qrCodeLinked");
    t.numero = r.optInteger("numero");
    t.nbPlaces = r.optInteger("nb_places");
    t.xx = r.optNumber("xx");
    t.yy = r.optNumber("yy");
    t.rotation = r.optNumber("rotation");
    t.photoUrl = r.optString("photo_url");
    t.numeroComptoir = r.optInteger("numero_comptoir");
    t.createdAt = r.optDateTime("created_at");
    t.updatedAt = r.optDateTime("updated_at");
    return t;
}

Json Table::toJson() const {
    // Unset fields are written as null and not left out, so the object has the same 17 keys for
    // every table.
    return Json::object({
        {"id", id},
        {"etage", etage},
        {"payment_mode", paymentMode},
        {"is_comptoir", isComptoir},
        {"is_table_service", isTableService},
        {"id_resto", idResto},
        {"happyHour", happyHour},
        {"qrCodeLinked", qrCodeLinked},
        {"numero", serviceTableNullable(numero)},
        {"nb_places", serviceTableNullable(nbPlaces)},
        {"xx", serviceTableNullable(xx)},
        {"yy", serviceTableNullable(yy)},
        {"rotation", serviceTableNullable(rotation)},
        {"photo_url", serviceTableNullable(photoUrl)},
        {"numero_comptoir", serviceTableNullable(numeroComptoir)},
        {"created_at", serviceTableInstant(createdAt)},
        {"updated_at", serviceTableInstant(updatedAt)},
    });
}

QString Table::toString() const {
    return recordText(u"Table", toJson());
}

size_t qHash(const Table& table, size_t seed) {
    // Builds the whole JSON object on each call, which costs more than hashing the id alone.
    return recordHash(u"Table", table.toJson(), seed);
}

}  // namespace tavik::service
