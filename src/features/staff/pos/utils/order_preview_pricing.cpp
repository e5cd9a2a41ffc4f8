#include "features/staff/pos/utils/order_preview_pricing.h"

#include "core/utils/money.h"
#include "features/staff/pos/utils/catalog_price_index.h"

#include <cmath>

namespace tavik::pos {

namespace {

// A component's units as the cart counts them: the stored quantity rounded, halves away from 0.
qint64 pricedUnits(double quantite) {
    return std::isfinite(quantite) ? static_cast<qint64>(std::round(quantite)) : 0;
}

OrderPreviewComponent pricedComponent(const CatalogPriceIndex& index, const QString& productId,
                                      const OrderDraftComponent& component) {
    OrderPreviewComponent out;
    const qint64 units = pricedUnits(component.quantite);
    const auto info = index.componentInfo(productId, component.sectionComponentId, component.inventoryItemId);
    out.sectionName = index.sectionNameForProduct(productId, component.sectionComponentId);
    out.componentId = component.inventoryItemId;
    out.componentName = info.name;
    out.qty = units;
    out.extraUnit = round2HalfAwayFromZero(info.unitPrice);
    out.extraSubtotal = round2HalfAwayFromZero(static_cast<double>(units) * out.extraUnit);
    return out;
}

qint64 atLeastOne(qint64 qty) {
    return qty < 1 ? 1 : qty;
}

OrderPreviewItem priceSimple(const CatalogPriceIndex& index, const OrderDraftItemSimple& line) {
    OrderPreviewItemSimple out;
    out.qty = atLeastOne(line.qty);
    out.productId = line.idProduit;
    out.productName = index.productName(line.idProduit);
    out.unitPrice = round2HalfAwayFromZero(index.productPrice(line.idProduit));
    out.subtotal = round2HalfAwayFromZero(static_cast<double>(out.qty) * out.unitPrice);
    out.remarks = line.remarques.value_or(QString());
    return out;
}

OrderPreviewItem priceCustom(const CatalogPriceIndex& index, const OrderDraftItemCustom& line) {
    OrderPreviewItemCustom out;
    out.qty = atLeastOne(line.qty);
    out.productId = line.idProduit;
    out.productName = index.productName(line.idProduit);
    out.unitPriceBase = round2HalfAwayFromZero(index.productPrice(line.idProduit));
    double extras = 0.0;
    for (const OrderDraftComponent& component : line.components) {
        out.components.append(pricedComponent(index, line.idProduit, component));
        extras += out.components.constLast().extraSubtotal;
    }
    out.unitPriceExtras = round2HalfAwayFromZero(extras);
    out.unitPriceTotal = round2HalfAwayFromZero(out.unitPriceBase + extras);
    out.subtotal = round2HalfAwayFromZero(static_cast<double>(out.qty) * out.unitPriceTotal);
    out.remarks = line.remarques.value_or(QString());
    return out;
}

OrderPreviewItem priceMenu(const CatalogPriceIndex& index, const OrderDraftItemMenu& line) {
    OrderPreviewItemMenu out;
    out.menuId = line.idMenu;
    out.menuName = index.productName(line.idMenu);
    out.unitPriceBase = round2HalfAwayFromZero(index.productPrice(line.idMenu));
    double extras = 0.0;
    for (const OrderDraftMenuSection& section : line.sections) {
        OrderPreviewMenuSection s;
        s.sectionId = section.idSection;
        s.sectionName = index.menuSectionName(line.idMenu, section.idSection);
        for (const OrderDraftMenuProduct& product : section.produits) {
            OrderPreviewMenuProduct p;
            p.productId = product.idProduit;
            p.productName = index.productName(product.idProduit);
            p.remarks = product.remarques.value_or(QString());
            const double extra = round2HalfAwayFromZero(
                index.menuProduitPrixExtra(line.idMenu, section.idSection, product.idProduit));
            double componentExtras = 0.0;
            for (const OrderDraftComponent& component :
                 product.components.value_or(QList<OrderDraftComponent>())) {
                // Priced against the chosen product, not the menu.
                p.components.append(pricedComponent(index, product.idProduit, component));
                componentExtras += p.components.constLast().extraSubtotal;
            }
            p.lineTotal = p.extraTotal = round2HalfAwayFromZero(extra + componentExtras);
            extras += p.lineTotal;
            s.products.append(std::move(p));
        }
        out.sections.append(std::move(s));
    }
    // A menu line has no quantity in the draft: it counts as one menu.
    out.qty = 1;
    out.unitPriceExtras = round2HalfAwayFromZero(extras);
    out.unitPriceTotal = round2HalfAwayFromZero(out.unitPriceBase + extras);
    out.subtotal = round2HalfAwayFromZero(static_cast<double>(out.qty) * out.unitPriceTotal);
    return out;
}

}  // namespace

OrderPreview priceOrderPreview(const OrderDraft& draft, const CatalogPriceIndex& index) {
    OrderPreview preview;
    preview.idTable = draft.idTable.value_or(QString());
    double total = 0.0;
    for (const OrderDraftItem& item : draft.items) {
        OrderPreviewItem line = std::visit(
            [&](const auto& draftLine) -> OrderPreviewItem {
                using T = std::decay_t<decltype(draftLine)>;
                if constexpr (std::is_same_v<T, OrderDraftItemSimple>) {
                    return priceSimple(index, draftLine);
                } else if constexpr (std::is_same_v<T, OrderDraftItemCustom>) {
                    return priceCustom(index, draftLine);
                } else {
                    return priceMenu(index, draftLine);
                }
            },
            item);
        total += std::visit(
            [](const auto& priced) -> double {
                if constexpr (requires { priced.subtotal; }) {
                    return priced.subtotal;
                } else {
                    return 0.0;
                }
            },
            line);
        preview.items.append(std::move(line));
    }
    preview.total = round2HalfAwayFromZero(total);
    return preview;
}

}  // namespace tavik::pos
