#include "features/staff/qr_codes/models/qr_stats.h"

#include "core/models/record_text.h"
#include "core/utils/json_reader.h"

#include <QHash>

namespace tavik::qr_codes {

QrStats QrStats::fromJson(JsonView json) {
    const JsonReader r(json);
    return {
        .idResto = r.string("id_resto"),
        .total = r.integer("total"),
        .nbVirgin = r.integer("nb_virgin"),
        .nbAssigned = r.integer("nb_assigned"),
        .nbLost = r.integer("nb_lost"),
        .nbReplaced = r.integer("nb_replaced"),
        .nbArchived = r.integer("nb_archived"),
        .nbTempRedirect = r.integer("nb_temp_redirect"),
        .nbDistinctTablesWithQr = r.integer("nb_distinct_tables_with_qr"),
    };
}

Json QrStats::toJson() const {
    return Json::object({
        {"id_resto", idResto},
        {"total", total},
        {"nb_virgin", nbVirgin},
        {"nb_assigned", nbAssigned},
        {"nb_lost", nbLost},
        {"nb_replaced", nbReplaced},
        {"nb_archived", nbArchived},
        {"nb_temp_redirect", nbTempRedirect},
        {"nb_distinct_tables_with_qr", nbDistinctTablesWithQr},
    });
}

QString QrStats::toString() const {
    return recordText(u"QrStats", toJson());
}

size_t qHash(const QrStats& s, size_t seed) {
    return qHashMulti(seed, s.idResto, s.total, s.nbVirgin, s.nbAssigned, s.nbLost, s.nbReplaced,
                      s.nbArchived, s.nbTempRedirect, s.nbDistinctTablesWithQr);
}

}  // namespace tavik::qr_codes
