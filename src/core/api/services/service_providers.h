#pragma once

// The API classes of the shared resources, one instance each, built over apiClientProvider (a
// rebuilt client gives rebuilt API objects).
//
//   const RestoModel resto = co_await ref.read(restoApiProvider)->getById(restoId);

#include "core/api/api_providers.h"
#include "core/api/services/auth_api.h"
#include "core/api/services/caisse_api.h"
#include "core/api/services/cfd_api.h"
#include "core/api/services/encaissement_api.h"
#include "core/api/services/etablissements_api.h"
#include "core/api/services/media_api.h"
#include "core/api/services/offline_encaissement_api.h"
#include "core/api/services/permissions_api.h"
#include "core/api/services/resto_api.h"
#include "core/api/services/terminal_api.h"
#include "core/api/services/users_api.h"
#include "platform/state/provider.h"

#include <memory>

namespace tavik {

namespace detail {

// A provider of one API class built over the shared client.
template <class Api>
Provider<std::shared_ptr<Api>> apiProvider(const char* name) {
    return Provider<std::shared_ptr<Api>>(
        name, [](Ref& ref) { return std::make_shared<Api>(ref.watch(apiClientProvider)); });
}

}  // namespace detail

inline const auto authApiProvider = detail::apiProvider<AuthApi>("authApiProvider");
inline const auto usersApiProvider = detail::apiProvider<UsersApi>("usersApiProvider");
inline const auto permissionsApiProvider = detail::apiProvider<PermissionsApi>("permissionsApiProvider");
inline const auto etablissementsApiProvider =
    detail::apiProvider<EtablissementsApi>("etablissementsApiProvider");
inline const auto restoApiProvider = detail::apiProvider<RestoApi>("restoApiProvider");
inline const auto parametresFiscauxApiProvider =
    detail::apiProvider<ParametresFiscauxApi>("parametresFiscauxApiProvider");
inline const auto caisseApiProvider = detail::apiProvider<CaisseApi>("caisseApiProvider");
inline const auto encaissementApiProvider = detail::apiProvider<EncaissementApi>("encaissementApiProvider");
inline const auto offlineEncaissementApiProvider =
    detail::apiProvider<OfflineEncaissementApi>("offlineEncaissementApiProvider");
inline const auto cfdApiProvider = detail::apiProvider<CfdApi>("cfdApiProvider");
inline const auto terminalApiProvider = detail::apiProvider<TerminalApi>("terminalApiProvider");
inline const auto mediaApiProvider = detail::apiProvider<MediaApi>("mediaApiProvider");

}  // namespace tavik
