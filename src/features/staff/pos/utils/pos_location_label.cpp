#include "features/staff/pos/utils/pos_location_label.h"

namespace tavik::pos {

bool hasPosLocation(const std::optional<TableEntity>& table) {
    return table && !table->id.isEmpty();
}

QString posLocationChipLabel(const std::optional<TableEntity>& table, const QString& none) {
    if (!hasPosLocation(table)) {
        return none;
    }
    std::optional<qint64> numero = table->numero;
    if (table->isComptoir) {
        if (!numero) {
            numero = table->numeroComptoir;
        }
        return QStringLiteral("Comptoir n°") + (numero ? QString::number(*numero) : QString());
    }
    return QStringLiteral("Table n°") + (numero ? QString::number(*numero) : QString());
}

}  // namespace tavik::pos
