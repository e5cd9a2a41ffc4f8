#pragma once

// The menu of one restaurant at one table, in the guest's language: reloaded when the language
// changes, dropped when no screen watches it.
//
//   scope.listen(menuProvider(MenuKey{restoId, tableId}), this, [this](const auto& v) { show(v); });

#include "features/client_web/models/menu_records.h"
#include "platform/state/future_provider.h"

#include <QList>
#include <QString>

namespace tavik::client_web {

struct MenuKey {
    QString restoId;
    QString tableId;

    bool operator==(const MenuKey&) const = default;
};
size_t qHash(const MenuKey& key, size_t seed = 0);

extern const FutureProviderFamily<QList<MenuCategory>, MenuKey> menuProvider;

}  // namespace tavik::client_web
