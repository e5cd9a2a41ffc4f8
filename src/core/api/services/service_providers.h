#pragma once

// The API classes of the shared resources, one instance each, built over apiClientProvider (a
// rebuilt client gives rebuilt API objects). The classes are only declared here, as this header
// is included far and wide: include the header of the API a file calls.
//
//   const RestoModel resto = co_await ref.read(restoApiProvider)->getById(restoId);

#include "platform/state/provider.h"

#include <memory>

namespace tavik {

class AuthApi;
class CaisseApi;
class CfdApi;
class EncaissementApi;
class EtablissementsApi;
class MediaApi;
class OfflineEncaissementApi;
class ParametresFiscauxApi;
class PermissionsApi;
class RestoApi;
class TerminalApi;
class UsersApi;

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
