#include "features/staff/qr_codes/utils/qr_table_map.h"

#include "core/models/table_entity.h"

#include <algorithm>

namespace tavik::qr_codes {

QrMapFloor qrMapFloor(const QList<TableEntity>& places, qint64 floor, bool withoutQrOnly) {
    QrMapFloor out;
    for (const TableEntity& place : places) {
        if (place.etage != floor || (withoutQrOnly && place.qrCodeLinked)) {
            continue;
        }
        (place.isComptoir ? out.comptoirs : out.tables).append(&place);
    }
    const auto byNumber = [](const TableEntity* a, const TableEntity* b) {
        return a->numero.value_or(0) < b->numero.value_or(0);
    };
    std::stable_sort(out.comptoirs.begin(), out.comptoirs.end(), byNumber);
    std::stable_sort(out.tables.begin(), out.tables.end(), byNumber);
    return out;
}

}  // namespace tavik::qr_codes
