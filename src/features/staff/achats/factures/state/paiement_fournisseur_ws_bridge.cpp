/*
 * Ties a WebSocket handler's life to a provider's: building the provider for a restaurant
 * registers the handler, and disposing of it lowers a shared flag, then clears the registration. A
 * frame must pass the flag and the restaurant check before anything is invalidated. The value is
 * always true, so the provider is watched for its side effect alone.
 */
#include "features/staff/achats/factures/state/paiement_fournisseur_ws_bridge.h"

#include "core/ws/ws_dispatcher.h"
#include "core/ws/ws_providers.h"
#include "features/staff/achats/factures/state/facture_detail_providers.h"
#include "features/staff/achats/factures/state/paiements_providers.h"

#include <memory>

namespace tavik::achats {

const ProviderFamily<bool, QString> paiementFournisseurWsSyncProvider{
    "paiementFournisseurWsSyncProvider", AutoDispose, [](Ref& ref, const QString& restoId) {
        auto registration = std::make_shared<WsHandlerRegistration>(ref.read(wsDispatcherProvider));
        auto alive = std::make_shared<bool>(true);
        Ref* bridge = &ref;
        registration->add({QStringLiteral("paiement_fournisseur_updated")},
                          makeWsHandler([alive, bridge, restoId](const Json& frame) -> QCoro::Task<> {
                              // The id may come as text or as a number: 42 becomes "42" to compare
                              // with restoId. Any other type leaves id empty.
                              const JsonView resto = frame.view()["id_resto"];
                              QString id;
                              if (resto.type() == JsonType::String) {
                                  id = resto.toString();
                              } else if (resto.type() == JsonType::Number) {
                                  id = resto.isInteger() ? QString::number(resto.toInt64())
                                                         : QString::number(resto.toDouble());
                              }
                              // The flag is tested before bridge is used, because that raw pointer
                              // does not keep the Ref alive.
                              if (!*alive || id != restoId) {
                                  co_return;
                              }
                              bridge->invalidate(paiementsByRestoProvider(restoId));
                              // The frame is read only for its restaurant, so every member is
                              // invalidated, whichever purchase the payment concerns.
                              factureDetailProvider.forEachMember(
                                  [bridge](const auto& member) { bridge->invalidate(member); });
                          }));
        ref.onDispose([alive, registration] {
            *alive = false;
            registration->clear();
        });
        return true;
    }};

}  // namespace tavik::achats
