#pragma once

// A stock-take of one restaurant: the server opens it with one line per article and its
// theoretical quantity; counted quantities are sent line by line, and validating it applies the
// differences to the stock. The counters are the server's; the client never recomputes them.

#include "core/utils/json.h"

#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>

namespace tavik::stocks {

enum class InventoryCountStatut { enCours, valide };

// "EN_COURS" or "VALIDE".
QString inventoryCountStatutWire(InventoryCountStatut statut);
// "InventoryCountStatut.enCours".
QString toString(InventoryCountStatut statut);

struct StockInventoryLine {
    QString id{};
    QString inventoryItemId{};
    std::optional<QString> inventoryItemLibelle{};
    std::optional<QString> inventoryItemUnite{};
    double quantiteTheorique = 0;
    std::optional<double> quantiteReelle{};  // absent until counted
    std::optional<double> ecart{};           // counted minus theoretical
    std::optional<QString> containerTypeId{};
    std::optional<double> nbConteneurs{};
    std::optional<QString> notes{};

    static StockInventoryLine fromJson(JsonView json);
    Json toJson() const;
    QString toString() const;
    bool operator==(const StockInventoryLine&) const = default;
};

struct StockInventoryCount {
    QString id{};
    InventoryCountStatut statut = InventoryCountStatut::enCours;
    QDateTime dateInventaire{};
    std::optional<QString> notes{};
    QString idResto{};
    std::optional<QString> idUser{};
    QList<StockInventoryLine> lignes{};  // empty when the answer carries none
    qint64 totalLignes = 0;
    qint64 lignesComptees = 0;
    qint64 lignesAvecEcart = 0;
    QDateTime createdAt{};
    QDateTime updatedAt{};

    // A "statut" other than the two wire texts fails, and with it a whole list.
    static StockInventoryCount fromJson(JsonView json);
    Json toJson() const;
    QString toString() const;
    bool operator==(const StockInventoryCount&) const = default;
};

size_t qHash(const StockInventoryLine& value, size_t seed = 0);
size_t qHash(const StockInventoryCount& value, size_t seed = 0);

}  // namespace tavik::stocks
