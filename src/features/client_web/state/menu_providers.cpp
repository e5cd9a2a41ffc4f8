/*
 * Loads the available menu for a restaurant and table through the menu API, with one family member
 * per key. Watching the language and the API makes either change load again.
 */
#include "features/client_web/state/menu_providers.h"

#include "features/client_web/data/menu_api.h"
#include "features/client_web/state/client_locale_notifier.h"
#include "features/client_web/state/client_web_api_providers.h"

#include <QHashFunctions>

namespace tavik::client_web {

// Must cover the fields operator== compares, so that equal keys find the same family member.
size_t qHash(const MenuKey& key, size_t seed) {
    return qHashMulti(seed, key.restoId, key.tableId);
}

const FutureProviderFamily<QList<MenuCategory>, MenuKey> menuProvider{
    "menuProvider", AutoDispose, [](Ref& ref, const MenuKey& key) -> QCoro::Task<QList<MenuCategory>> {
        // Copied before the first suspension, because the coroutine may outlive the key it was
        // handed by reference.
        const MenuKey asked = key;
        const QString lang = ref.watch(localeProvider);
        const std::shared_ptr<MenuApi> api = ref.watch(menuApiProvider);
        auto loading = api->getCatalogueDispo(lang, asked.restoId, asked.tableId);
        co_return co_await loading;
    }};

}  // namespace tavik::client_web
