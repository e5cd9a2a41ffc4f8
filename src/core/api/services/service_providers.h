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

extern const Provider<std::shared_ptr<AuthApi>> authApiProvider;
extern const Provider<std::shared_ptr<UsersApi>> usersApiProvider;
extern const Provider<std::shared_ptr<PermissionsApi>> permissionsApiProvider;
extern const Provider<std::shared_ptr<EtablissementsApi>> etablissementsApiProvider;
extern const Provider<std::shared_ptr<RestoApi>> restoApiProvider;
extern const Provider<std::shared_ptr<ParametresFiscauxApi>> parametresFiscauxApiProvider;
extern const Provider<std::shared_ptr<CaisseApi>> caisseApiProvider;
extern const Provider<std::shared_ptr<EncaissementApi>> encaissementApiProvider;
extern const Provider<std::shared_ptr<OfflineEncaissementApi>> offlineEncaissementApiProvider;
extern const Provider<std::shared_ptr<CfdApi>> cfdApiProvider;
extern const Provider<std::shared_ptr<TerminalApi>> terminalApiProvider;
extern const Provider<std::shared_ptr<MediaApi>> mediaApiProvider;

}  // namespace tavik
