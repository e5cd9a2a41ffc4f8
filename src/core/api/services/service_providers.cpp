/*
 * Defines the providers through which the API classes are obtained. One template makes them all:
 * it pairs a name with a factory that receives the Ref and constructs the API object over the
 * watched client. The API headers are included here because make_shared needs the complete
 * classes, which the matching header merely declares.
 */
#include "core/api/services/service_providers.h"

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

namespace tavik {

namespace {

// A provider of one API class built over the shared client.
template <class Api>
Provider<std::shared_ptr<Api>> apiProvider(const char* name) {
    // The watch is what makes a rebuilt client rebuild the API object; an instance held from
    // before, such as a MediaApi, keeps the client it was given. apiClientProvider is named inside
    // the lambda, so it is looked up when the factory runs and not while these globals are being
    // defined.
    return Provider<std::shared_ptr<Api>>(
        name, [](Ref& ref) { return std::make_shared<Api>(ref.watch(apiClientProvider)); });
}

}  // namespace

// The header's extern declarations give these constants external linkage; a namespace-scope const
// without one would stay private to this source file.
const Provider<std::shared_ptr<AuthApi>> authApiProvider = apiProvider<AuthApi>("authApiProvider");
const Provider<std::shared_ptr<UsersApi>> usersApiProvider = apiProvider<UsersApi>("usersApiProvider");
const Provider<std::shared_ptr<PermissionsApi>> permissionsApiProvider =
    apiProvider<PermissionsApi>("permissionsApiProvider");
const Provider<std::shared_ptr<EtablissementsApi>> etablissementsApiProvider =
    apiProvider<EtablissementsApi>("etablissementsApiProvider");
const Provider<std::shared_ptr<RestoApi>> restoApiProvider = apiProvider<RestoApi>("restoApiProvider");
const Provider<std::shared_ptr<ParametresFiscauxApi>> parametresFiscauxApiProvider =
    apiProvider<ParametresFiscauxApi>("parametresFiscauxApiProvider");
const Provider<std::shared_ptr<CaisseApi>> caisseApiProvider = apiProvider<CaisseApi>("caisseApiProvider");
const Provider<std::shared_ptr<EncaissementApi>> encaissementApiProvider =
    apiProvider<EncaissementApi>("encaissementApiProvider");
const Provider<std::shared_ptr<OfflineEncaissementApi>> offlineEncaissementApiProvider =
    apiProvider<OfflineEncaissementApi>("offlineEncaissementApiProvider");
const Provider<std::shared_ptr<CfdApi>> cfdApiProvider = apiProvider<CfdApi>("cfdApiProvider");
const Provider<std::shared_ptr<TerminalApi>> terminalApiProvider =
    apiProvider<TerminalApi>("terminalApiProvider");
const Provider<std::shared_ptr<MediaApi>> mediaApiProvider = apiProvider<MediaApi>("mediaApiProvider");

}  // namespace tavik
