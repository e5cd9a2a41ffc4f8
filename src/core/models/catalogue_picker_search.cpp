/*
 * Narrows the picker's categories by building new ones, so the caller's list is untouched and the
 * order of categories and products is kept.
 */
#include "core/models/catalogue_picker_search.h"

namespace tavik {

QList<CategorieWithProducts> filterPickerCategories(const QList<CategorieWithProducts>& categories,
                                                    const QString& search) {
    const QString needle = search.trimmed().toLower();
    // An empty needle is contained in any name, so without this return a blank search would drop
    // the categories that have no product.
    if (needle.isEmpty()) {
        return categories;
    }
    QList<CategorieWithProducts> kept;
    for (const CategorieWithProducts& categorie : categories) {
        // The copy carries over the id, name and description; only the products are then rebuilt.
        CategorieWithProducts filtered = categorie;
        filtered.items.clear();
        for (const CatalogueProductForPicker& produit : categorie.items) {
            if (produit.nom.toLower().contains(needle)) {
                filtered.items.append(produit);
            }
        }
        if (!filtered.items.isEmpty()) {
            kept.append(std::move(filtered));
        }
    }
    return kept;
}

}  // namespace tavik
