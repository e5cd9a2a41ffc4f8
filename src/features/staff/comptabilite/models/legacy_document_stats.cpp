/*
 * Reads one vault's figures from JSON, writes them back under the same keys, and renders them as
 * text. LegacyDocumentStats::fromJson is the entry point: it reads the plain figures itself, hands
 * the two count maps to readCounters and the covered dates to PeriodeCoverage::fromJson. The maps
 * are held as lists of pairs instead of a sorted map, which is how the received order survives
 * into toJson and toString.
 */
#include "features/staff/comptabilite/models/legacy_document_stats.h"

#include "core/utils/json_reader.h"
#include "features/staff/comptabilite/models/compta_record_text.h"

#include <QStringList>

using namespace Qt::StringLiterals;

namespace tavik::comptabilite {

namespace {

// Walks the object by index, so the pairs come out in the order of the answer. An empty object
// gives an empty list, and keys are kept as they are, including type codes this client does not
// know.
LegacyDocumentCounts readCounters(const JsonReader& r, std::string_view key) {
    const JsonView objet = r.object(key);
    LegacyDocumentCounts out;
    for (qsizetype i = 0; i < objet.size(); ++i) {
        try {
            out.append({objet.keyAt(i), objet.valueAt(i).toInt64()});
        } catch (JsonReadError& e) {
            // Prepending builds the path from the inside out, so the entry's key goes first and
            // the map's key second. A bad value for FEC in counts_by_type is thus reported under
            // counts_by_type, then FEC.
            e.prependKey(objet.keyUtf8At(i));
            e.prependKey(key);
            throw;
        }
    }
    return out;
}

Json writeCounters(const LegacyDocumentCounts& compteurs) {
    Json objet = Json::object();
    for (const auto& [cle, nombre] : compteurs) {
        objet.set(QStringView(cle), Json(nombre));
    }
    return objet;
}

// Two counters give {FEC: 3, AUTRE: 1}; an empty list gives {}.
QString texteCompteurs(const LegacyDocumentCounts& compteurs) {
    QStringList parts;
    for (const auto& [cle, nombre] : compteurs) {
        parts.append(cle + u": "_s + QString::number(nombre));
    }
    return u'{' + parts.join(u", "_s) + u'}';
}

}  // namespace

PeriodeCoverage PeriodeCoverage::fromJson(JsonView json) {
    const JsonReader r(json);
    return {.earliest = r.optDateTime("earliest"), .latest = r.optDateTime("latest")};
}

Json PeriodeCoverage::toJson() const {
    return Json::object({{"earliest", earliest}, {"latest", latest}});
}

QString PeriodeCoverage::toString() const {
    return comptaRecordText("PeriodeCoverage",
                            {{"earliest", comptaOptText(earliest)}, {"latest", comptaOptText(latest)}});
}

LegacyDocumentStats LegacyDocumentStats::fromJson(JsonView json) {
    const JsonReader r(json);
    // The initialisers run from top to bottom, so with several bad keys the first one listed here
    // is reported. The counts are not checked against total_count.
    return {.idResto = r.string("id_resto"),
            .totalCount = r.integer("total_count"),
            .totalSizeBytes = r.integer("total_size_bytes"),
            .countsByType = readCounters(r, "counts_by_type"),
            .countsByEditeur = readCounters(r, "counts_by_editeur"),
            .periodeCoverage = r.record("periode_coverage", &PeriodeCoverage::fromJson)};
}

Json LegacyDocumentStats::toJson() const {
    return Json::object({{"id_resto", idResto},
                         {"total_count", totalCount},
                         {"total_size_bytes", totalSizeBytes},
                         {"counts_by_type", writeCounters(countsByType)},
                         {"counts_by_editeur", writeCounters(countsByEditeur)},
                         {"periode_coverage", periodeCoverage}});
}

QString LegacyDocumentStats::toString() const {
    return comptaRecordText("LegacyDocumentStats", {{"idResto", idResto},
                                                    {"totalCount", QString::number(totalCount)},
                                                    {"totalSizeBytes", QString::number(totalSizeBytes)},
                                                    {"countsByType", texteCompteurs(countsByType)},
                                                    {"countsByEditeur", texteCompteurs(countsByEditeur)},
                                                    {"periodeCoverage", periodeCoverage.toString()}});
}

}  // namespace tavik::comptabilite
