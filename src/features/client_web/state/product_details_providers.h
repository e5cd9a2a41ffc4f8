#pragma once

// What the customer's detail sheets load: one product with its component sections, and one menu
// with its sections, both in the guest's language, dropped when no sheet shows them.
//
//   scope.listen(produitDetailsProvider(ProduitDetailsKey{lang, id, restoId, tableId}), this, ...);
//   scope.listen(menuDetailsProvider(MenuDetailsKey{menuId, restoId, tableId}), this, ...);

#include "features/client_web/models/menu_records.h"
#include "platform/state/future_provider.h"

#include <QString>

#include <optional>

namespace tavik::client_web {

struct ProduitDetailsKey {
    QString lang;
    QString produitId;
    QString restoId;
    QString tableId;

    bool operator==(const ProduitDetailsKey&) const = default;
};
size_t qHash(const ProduitDetailsKey& key, size_t seed = 0);

struct MenuDetailsKey {
    QString menuId;
    QString restoId;
    QString tableId;

    bool operator==(const MenuDetailsKey&) const = default;
};
size_t qHash(const MenuDetailsKey& key, size_t seed = 0);

extern const FutureProviderFamily<ProduitDetails, ProduitDetailsKey> produitDetailsProvider;
// The menu of that id among the table's whole menu (nothing when it is not there); another
// language reloads it.
extern const FutureProviderFamily<std::optional<MenuItem>, MenuDetailsKey> menuDetailsProvider;

}  // namespace tavik::client_web
