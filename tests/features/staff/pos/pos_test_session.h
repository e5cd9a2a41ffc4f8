#pragma once

// A provider container for the till's state over the stand-in back-end: the REST client at its
// address (time-outs of an hour), a staff token, a fake clock, preferences in memory, a fixed
// current restaurant, and an authentication notifier whose state the test sets.

#include "core/auth/auth_notifier.h"
#include "core/auth/auth_providers.h"
#include "core/offline/offline_providers.h"
#include "core/offline/offline_test_session.h"
#include "core/state/current_context_providers.h"
#include "features/staff/pos/models/till_catalog.h"
#include "platform/state/state.h"
#include "platform/storage/in_memory_preference_store.h"
#include "platform/storage/preference_store_provider.h"
#include "platform/time/clock_provider.h"
#include "platform/time/fake_clock.h"
#include "support/stand_in_backend.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <chrono>
#include <memory>
#include <optional>
#include <vector>

namespace tavik::pos::test {

using namespace Qt::StringLiterals;

class SettableAuthNotifier : public AuthNotifier {
  public:
    AuthState build(Ref&) override { return AuthStateUnauthenticated{}; }
    void set(AuthState state) { setState(std::move(state)); }
};

inline UserModel operatorNamed(const QString& id) {
    UserModel u;
    u.id = id;
    return u;
}

inline AuthState operatorSignedIn(const QString& id) {
    AuthStateAuthenticatedDeviceOperator s;
    s.user = operatorNamed(id);
    return s;
}

inline AuthState terminalLocked() {
    return AuthStateAuthenticatedDevicePending{};
}

inline AuthState personalAccount(const QString& id, const QString& token) {
    AuthStateAuthenticatedUser s;
    s.user = operatorNamed(id);
    s.accessToken = token;
    return s;
}

// The offline services' session, with an authentication notifier whose state the test sets.
struct PosTestSession : tavik::test::OfflineTestSession {
    std::vector<Override> overrides(const tavik::test::StandInBackend& backend,
                                    std::optional<QString> restoId, std::vector<Override> extra = {}) {
        extra.insert(extra.begin(), authNotifierProvider.overrideWith(
                                        [] { return std::make_shared<SettableAuthNotifier>(); }));
        return OfflineTestSession::overrides(backend, std::move(restoId), std::move(extra));
    }
};

inline Json jsonOf(const QJsonValue& value) {
    return Json::parse(QJsonDocument::fromVariant(value.toVariant()).toJson(QJsonDocument::Compact));
}

// A counter or table of restaurant r1.
inline QJsonObject tableJson(const QString& id, bool comptoir, std::optional<int> numero = std::nullopt) {
    QJsonObject o{{"id", id}, {"id_resto", "r1"}, {"is_comptoir", comptoir}};
    if (numero) {
        o["numero"] = *numero;
    }
    return o;
}

// A small till catalogue: a drink at 2.5, a customisable burger at 9 (sauce section, extra 0.5
// per unit) and a menu at 15 whose main section offers the burger for 2 more.
inline QJsonArray sampleCatalogJson() {
    const QJsonObject sauces{{"id", "sec-sauce"},
                             {"nom", "Sauces"},
                             {"quantite_min", 0},
                             {"quantite_max", 3},
                             {"componentsProduit", QJsonArray{QJsonObject{{"id", "c-bbq"},
                                                                          {"nom", "Barbecue"},
                                                                          {"inventory_item_id", "inv-bbq"},
                                                                          {"quantite", 1},
                                                                          {"prix_unitaire", 0.5}}}}};
    const QJsonObject burger{{"id", "p-burger"},
                             {"nom", "Burger"},
                             {"prix", 9.0},
                             {"est_personnalisable", true},
                             {"sectionsProduit", QJsonArray{sauces}}};
    const QJsonObject menu{
        {"id", "m-midi"},
        {"nom", "Menu midi"},
        {"prix", 15.0},
        {"is_menu", true},
        {"sectionsMenu",
         QJsonArray{QJsonObject{
             {"id", "ms-plat"},
             {"nom", "Plat"},
             {"min_choix", 1},
             {"max_choix", 1},
             {"ordre", 1},
             {"produitsMenu", QJsonArray{QJsonObject{{"id", "p-burger"},
                                                     {"nom", "Burger"},
                                                     {"prix", 9.0},
                                                     {"prix_extra", 2.0},
                                                     {"est_personnalisable", true},
                                                     {"sectionsProduit", QJsonArray{sauces}}}}}}}}};
    const QJsonObject drink{
        {"id", "p-soda"}, {"nom", "Soda"}, {"prix", 2.5}, {"is_happy_hour", true}, {"hh_prix", 1.0}};
    return QJsonArray{
        QJsonObject{{"id", "cat-1"}, {"libelle", "Carte"}, {"items", QJsonArray{drink, burger, menu}}}};
}

inline QList<CategoryWithProducts> sampleCatalog() {
    return json::readList(jsonOf(sampleCatalogJson()), &CategoryWithProducts::fromJson);
}

}  // namespace tavik::pos::test
