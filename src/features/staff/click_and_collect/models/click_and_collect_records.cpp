/*
 * Turns server JSON into the click-and-collect records and back, and gives them text and hash
 * forms. Each fromJson reads through a JsonReader, and a list hands its elements to the fromJson
 * of their own record. toString builds on toJson, as do the hashes except that of CcServiceWindow,
 * so what toJson writes decides what these show and tell apart.
 */
#include "features/staff/click_and_collect/models/click_and_collect_records.h"

#include "core/models/record_text.h"
#include "core/utils/json_reader.h"

namespace tavik::click_and_collect {

// The opt readers fill the optional fields, so an order without a pickup code has nullopt there
// and not an empty text.
ClickAndCollectOrder ClickAndCollectOrder::fromJson(JsonView json) {
    const JsonReader r(json);
    ClickAndCollectOrder o;
    o.id = r.string("id");
    o.numeroCommande = r.optInteger("numero_commande");
    o.numeroCommandeCode = r.optString("numero_commande_code");
    o.dateHeure = r.dateTime("date_heure");
    o.total = r.number("total");
    o.statutCommande = r.string("statut_commande");
    o.statutCc = r.string("statut_cc");
    o.nbArticles = r.integer("nb_articles");
    o.pickupCode = r.optString("pickup_code");
    o.clientNom = r.optString("client_nom");
    o.clientTel = r.optString("client_tel");
    return o;
}

// The keys match those of fromJson one for one. A new field is compared by the defaulted
// operator== at once, but reaches the text and the hash once it is listed here.
Json ClickAndCollectOrder::toJson() const {
    return Json::object({{"id", id},
                         {"numero_commande", numeroCommande},
                         {"numero_commande_code", numeroCommandeCode},
                         {"date_heure", dateHeure},
                         {"total", total},
                         {"statut_commande", statutCommande},
                         {"statut_cc", statutCc},
                         {"nb_articles", nbArticles},
                         {"pickup_code", pickupCode},
                         {"client_nom", clientNom},
                         {"client_tel", clientTel}});
}

QString ClickAndCollectOrder::toString() const {
    return recordText(u"ClickAndCollectOrder", toJson());
}

// total may exceed the number of items: a day of 450 orders read by 200 gives 200 items and a
// total of 450. getOrders relies on that difference to go on reading.
ClickAndCollectOrders ClickAndCollectOrders::fromJson(JsonView json) {
    const JsonReader r(json);
    ClickAndCollectOrders page;
    page.items = r.list("items", &ClickAndCollectOrder::fromJson);
    page.total = r.integer("total");
    page.offset = r.integer("offset");
    page.limit = r.integer("limit");
    page.date = r.string("date");
    return page;
}

Json ClickAndCollectOrders::toJson() const {
    return Json::object(
        {{"items", items}, {"total", total}, {"offset", offset}, {"limit", limit}, {"date", date}});
}

QString ClickAndCollectOrders::toString() const {
    return recordText(u"ClickAndCollectOrders", toJson());
}

CcServiceWindow CcServiceWindow::fromJson(JsonView json) {
    const JsonReader r(json);
    // The explicit cast is needed because braced initialisation refuses an implicit narrowing to
    // int.
    return {.weekday = static_cast<int>(r.integer("weekday")),
            .start = r.string("start"),
            .end = r.string("end")};
}

Json CcServiceWindow::toJson() const {
    return Json::object({{"weekday", weekday}, {"start", start}, {"end", end}});
}

QString CcServiceWindow::toString() const {
    return recordText(u"CcServiceWindow", toJson());
}

// A field passed as nullopt keeps its value: {0, "11:30", "14:00"} with just newEnd "15:00" gives
// {0, "11:30", "15:00"}. An empty text counts as a value and replaces the old one.
CcServiceWindow CcServiceWindow::copyWith(std::optional<int> newWeekday, std::optional<QString> newStart,
                                          std::optional<QString> newEnd) const {
    return {.weekday = newWeekday.value_or(weekday),
            .start = newStart.value_or(start),
            .end = newEnd.value_or(end)};
}

// Used for the answers of both getConfig and updateConfig, so the answer to a change must carry
// the full settings too, not just the changed keys.
ClickAndCollectConfig ClickAndCollectConfig::fromJson(JsonView json) {
    const JsonReader r(json);
    ClickAndCollectConfig c;
    c.idResto = r.string("id_resto");
    c.enabled = r.boolean("enabled");
    c.serviceWindows = r.list("service_windows", &CcServiceWindow::fromJson);
    c.prepTimeMinutes = static_cast<int>(r.integer("prep_time_minutes"));
    c.idTableComptoir = r.optString("id_table_comptoir");
    c.comptoirNumero = r.optInteger("comptoir_numero");
    c.pickupMessage = r.optString("pickup_message");
    return c;
}

// Writes the full settings, whereas updateConfig expects just the keys to change.
Json ClickAndCollectConfig::toJson() const {
    return Json::object({{"id_resto", idResto},
                         {"enabled", enabled},
                         {"service_windows", serviceWindows},
                         {"prep_time_minutes", prepTimeMinutes},
                         {"id_table_comptoir", idTableComptoir},
                         {"comptoir_numero", comptoirNumero},
                         {"pickup_message", pickupMessage}});
}

QString ClickAndCollectConfig::toString() const {
    return recordText(u"ClickAndCollectConfig", toJson());
}

size_t qHash(const ClickAndCollectOrder& value, size_t seed) {
    return recordHash(u"ClickAndCollectOrder", value.toJson(), seed);
}

size_t qHash(const ClickAndCollectOrders& value, size_t seed) {
    return recordHash(u"ClickAndCollectOrders", value.toJson(), seed);
}

// Hashes the three fields that operator== compares, so equal windows hash alike, without building
// any JSON.
size_t qHash(const CcServiceWindow& value, size_t seed) {
    return qHashMulti(seed, value.weekday, value.start, value.end);
}

size_t qHash(const ClickAndCollectConfig& value, size_t seed) {
    return recordHash(u"ClickAndCollectConfig", value.toJson(), seed);
}

}  // namespace tavik::click_and_collect
