/*
 * Tells the two ways of opening a check apart and translates the origin screen to and from its
 * route text. depuisQuery compares against queryText, so the spellings exist in one place.
 */
#include "features/staff/stocks/entree_stock/state/entree_stock_args.h"

namespace tavik::stocks {

bool estEFacture(const EntreeStockArgs& args) {
    return std::holds_alternative<EntreeStockArgsEFacture>(args);
}

QString toString(const EntreeStockArgs& args) {
    if (const auto* bc = std::get_if<EntreeStockArgsBonCommande>(&args)) {
        return QStringLiteral("EntreeStockArgs.bonCommande(bonCommandeId: %1)").arg(bc->bonCommandeId);
    }
    // With two alternatives, a failed get_if leaves only the e-invoice; a third alternative would
    // make this std::get throw.
    return QStringLiteral("EntreeStockArgs.eFacture(receptionId: %1)")
        .arg(std::get<EntreeStockArgsEFacture>(args).receptionId);
}

QString queryText(EntreeStockOrigine origine) {
    switch (origine) {
        case EntreeStockOrigine::mouvements:
            break;
        case EntreeStockOrigine::bonCommande:
            return QStringLiteral("bon-commande");
        case EntreeStockOrigine::eFactures:
            return QStringLiteral("e-factures");
    }
    // Reached by `mouvements` and by a value outside the enumerators.
    return QStringLiteral("mouvements");
}

EntreeStockOrigine depuisQuery(const std::optional<QString>& text) {
    // A new enumerator must join this list, or its text reads back as `mouvements`.
    for (const EntreeStockOrigine origine :
         {EntreeStockOrigine::mouvements, EntreeStockOrigine::bonCommande, EntreeStockOrigine::eFactures}) {
        if (text && *text == queryText(origine)) {
            return origine;
        }
    }
    return EntreeStockOrigine::mouvements;
}

}  // namespace tavik::stocks
