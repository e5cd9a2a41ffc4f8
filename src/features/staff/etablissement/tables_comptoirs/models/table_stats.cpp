/*
 * Converts the location counts between the server's JSON and plain records, and gives those
 * records text and hash forms. The restaurant record reads its floor entries through the floor
 * record's own reader, and its text is made from its JSON. Counts are kept as received: none is
 * recomputed or checked against another.
 */
#include "features/staff/etablissement/tables_comptoirs/models/table_stats.h"

#include "core/models/record_text.h"
#include "core/utils/json_reader.h"

#include <QHash>

namespace tavik::etablissement {

EtageCount EtageCount::fromJson(JsonView json) {
    const JsonReader r(json);
    return {.etage = r.integerOr("etage", 0), .nbTables = r.integerOr("nb_tables", 0)};
}

// Writes the same two keys that fromJson reads, so a record survives the round trip.
Json EtageCount::toJson() const {
    return Json::object({{"etage", etage}, {"nb_tables", nbTables}});
}

QString EtageCount::toString() const {
    return QStringLiteral("EtageCount(etage: %1, nbTables: %2)").arg(etage).arg(nbTables);
}

size_t qHash(const EtageCount& count, size_t seed) {
    return qHashMulti(seed, count.etage, count.nbTables);
}

// A total that disagrees with its parts is accepted: 10 locations with 6 tables and 3 counters
// stays 10, 6 and 3.
TableStats TableStats::fromJson(JsonView json) {
    const JsonReader r(json);
    return {
        .idResto = r.stringOr("id_resto"),
        .totalEmplacements = r.integerOr("total_emplacements", 0),
        .nbTables = r.integerOr("nb_tables", 0),
        .nbComptoirs = r.integerOr("nb_comptoirs", 0),
        .nbParEtage = r.listOrEmpty("nb_par_etage", &EtageCount::fromJson),
        .nbPayAtEnd = r.integerOr("nb_pay_at_end", 0),
        .nbPayBeforeOrder = r.integerOr("nb_pay_before_order", 0),
        .nbWithTableServiceTrue = r.integerOr("nb_with_table_service_true", 0),
        .nbWithTableServiceFalse = r.integerOr("nb_with_table_service_false", 0),
        .nbWithQrLinked = r.integerOr("nb_with_qr_linked", 0),
        .nbWithoutQr = r.integerOr("nb_without_qr", 0),
        .totalPlaces = r.integerOr("total_places", 0),
        .nbPlaced = r.integerOr("nb_placed", 0),
        .nbUnplaced = r.integerOr("nb_unplaced", 0),
    };
}

// Also feeds toString, so a field added here shows in the text too. A new field needs its key in
// fromJson and here; the defaulted equality picks it up unaided.
Json TableStats::toJson() const {
    return Json::object({
        {"id_resto", idResto},
        {"total_emplacements", totalEmplacements},
        {"nb_tables", nbTables},
        {"nb_comptoirs", nbComptoirs},
        {"nb_par_etage", nbParEtage},
        {"nb_pay_at_end", nbPayAtEnd},
        {"nb_pay_before_order", nbPayBeforeOrder},
        {"nb_with_table_service_true", nbWithTableServiceTrue},
        {"nb_with_table_service_false", nbWithTableServiceFalse},
        {"nb_with_qr_linked", nbWithQrLinked},
        {"nb_without_qr", nbWithoutQr},
        {"total_places", totalPlaces},
        {"nb_placed", nbPlaced},
        {"nb_unplaced", nbUnplaced},
    });
}

QString TableStats::toString() const {
    return recordText(u"TableStats", toJson());
}

size_t qHash(const TableStats& s, size_t seed) {
    // Each floor's hash seeds the next one, so the order of the floors counts, as it does when two
    // lists are compared. An empty list leaves 0.
    size_t floors = 0;
    for (const EtageCount& count : s.nbParEtage) {
        floors = qHash(count, floors);
    }
    return qHashMulti(seed, s.idResto, s.totalEmplacements, s.nbTables, s.nbComptoirs, floors, s.nbPayAtEnd,
                      s.nbPayBeforeOrder, s.nbWithTableServiceTrue, s.nbWithTableServiceFalse,
                      s.nbWithQrLinked, s.nbWithoutQr, s.totalPlaces, s.nbPlaced, s.nbUnplaced);
}

}  // namespace tavik::etablissement
