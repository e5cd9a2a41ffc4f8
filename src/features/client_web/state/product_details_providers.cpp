/*
 * Loads what the detail screens show: a product's sections with their choices, or one menu picked
 * out of the whole catalogue. The product's key carries the language, whereas the menu's provider
 * watches it, so a language change selects another member in the first case and reruns the same
 * one in the second.
 */
#include "features/client_web/state/product_details_providers.h"

#include "features/client_web/data/menu_api.h"
#include "features/client_web/state/client_locale_notifier.h"
#include "features/client_web/state/client_web_api_providers.h"

#include <QHashFunctions>

namespace tavik::client_web {

// Includes the language: the same product in two languages is two separate entries.
size_t qHash(const ProduitDetailsKey& key, size_t seed) {
    return qHashMulti(seed, key.lang, key.produitId, key.restoId, key.tableId);
}

size_t qHash(const MenuDetailsKey& key, size_t seed) {
    return qHashMulti(seed, key.menuId, key.restoId, key.tableId);
}

const FutureProviderFamily<ProduitDetails, ProduitDetailsKey> produitDetailsProvider{
    "produitDetailsProvider", AutoDispose,
    [](Ref& ref, const ProduitDetailsKey& key) -> QCoro::Task<ProduitDetails> {
        const ProduitDetailsKey asked = key;
        const std::shared_ptr<MenuApi> api = ref.watch(menuApiProvider);
        auto loading = api->getSectionsWithChoices(asked.lang, asked.produitId, asked.restoId, asked.tableId);
        co_return co_await loading;
    }};

const FutureProviderFamily<std::optional<MenuItem>, MenuDetailsKey> menuDetailsProvider{
    "menuDetailsProvider", AutoDispose,
    [](Ref& ref, const MenuDetailsKey& key) -> QCoro::Task<std::optional<MenuItem>> {
        // The loop after the suspension still needs the key, so it works on a copy.
        const MenuDetailsKey asked = key;
        const QString lang = ref.watch(localeProvider);
        // Read, not watched: a new API object does not rerun this provider, a new language does.
        const std::shared_ptr<MenuApi> api = ref.read(menuApiProvider);
        auto loading = api->getCatalogueDispo(lang, asked.restoId, asked.tableId, true);
        const QList<MenuCategory> categories = co_await loading;
        for (const MenuCategory& category : categories) {
            for (const MenuItem& item : category.items) {
                // The id alone is not enough: an item with the same id that is not a menu is
                // passed over. The first match in catalogue order wins.
                if (item.id == asked.menuId && item.isMenu) {
                    co_return item;
                }
            }
        }
        // Empty means the catalogue loaded without this menu; a failed load throws instead.
        co_return std::nullopt;
    }};

}  // namespace tavik::client_web
