#pragma once

// What opens a goods-receipt check (a purchase order, or the draft reception made from a received
// e-invoice), which is also the key of the check's state; and the screen the check was opened
// from, carried in the route query "origine".

#include <QString>

#include <functional>
#include <optional>
#include <variant>

namespace tavik::stocks {

struct EntreeStockArgsBonCommande {
    QString bonCommandeId;
    bool operator==(const EntreeStockArgsBonCommande&) const = default;
};

struct EntreeStockArgsEFacture {
    QString receptionId;
    bool operator==(const EntreeStockArgsEFacture&) const = default;
};

using EntreeStockArgs = std::variant<EntreeStockArgsBonCommande, EntreeStockArgsEFacture>;

bool estEFacture(const EntreeStockArgs& args);
// "EntreeStockArgs.bonCommande(bonCommandeId: bc1)" / "EntreeStockArgs.eFacture(receptionId: r1)".
QString toString(const EntreeStockArgs& args);

enum class EntreeStockOrigine { mouvements, bonCommande, eFactures };

// "mouvements", "bon-commande", "e-factures".
QString queryText(EntreeStockOrigine origine);
// The value whose query text equals `text` exactly; `mouvements` for none or any other text.
EntreeStockOrigine depuisQuery(const std::optional<QString>& text);

}  // namespace tavik::stocks

template <>
struct std::hash<tavik::stocks::EntreeStockArgsBonCommande> {
    std::size_t operator()(const tavik::stocks::EntreeStockArgsBonCommande& args) const {
        return qHash(args.bonCommandeId, 1);
    }
};

template <>
struct std::hash<tavik::stocks::EntreeStockArgsEFacture> {
    std::size_t operator()(const tavik::stocks::EntreeStockArgsEFacture& args) const {
        return qHash(args.receptionId, 2);
    }
};
