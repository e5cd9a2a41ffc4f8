// The loyalty programme on the staff side: its switch, its rewards (a product or a menu of the
// card for a number of points, the target's name and price read from the catalogue) and its
// activity figures. A reward that points are linked to is only deactivated when deleted.

#include "areas/area_support.h"
#include "areas/demo_areas.h"

#include <QJsonArray>

namespace tavik::demo {

using namespace Qt::StringLiterals;

namespace {

// The first three names are collections of the store, the last two the rights handed to
// area::refuseWithout: the read right for the GET handlers, the manage right for those that write.
const QString kLoyaltyConfigs = u"loyalty_configs"_s;
const QString kLoyaltyRewards = u"loyalty_rewards"_s;
const QString kLoyaltyStats = u"loyalty_stats"_s;
const QString kLoyaltyRead = u"loyalty.read"_s;
const QString kLoyaltyManage = u"loyalty.manage"_s;

// A row of another restaurant gives the same nullopt as a missing one, so callers answer both
// cases alike and an id alone never opens someone else's catalogue.
std::optional<QJsonObject> catalogueTarget(DemoBackend& backend, const QString& restoId,
                                           const QString& collection, const QString& id) {
    const std::optional<QJsonObject> row = backend.store().find(collection, id);
    if (!row || row->value("id_resto"_L1).toString() != restoId) {
        return std::nullopt;
    }
    return row;
}

// Builds what a page sees of a stored reward. Only the listed keys are copied, which keeps
// _points_lies inside the store, and the target is looked up at each call, so a new name or price
// in the catalogue shows in the next answer without touching the reward.
QJsonObject rewardAnswer(DemoBackend& backend, const QJsonObject& reward) {
    QJsonObject answer;
    for (const QString& key : {u"id"_s, u"id_resto"_s, u"libelle"_s, u"points_requis"_s, u"is_active"_s,
                               u"target_type"_s, u"id_produit"_s, u"id_menu"_s}) {
        answer.insert(key, reward.value(key));
    }
    // target_type picks both the collection and the key holding the id: "menu" reads id_menu and
    // searches menus, while any other value reads id_produit and searches produits.
    const bool menu = reward.value("target_type"_L1).toString() == u"menu"_s;
    const std::optional<QJsonObject> target =
        catalogueTarget(backend, reward.value("id_resto"_L1).toString(), menu ? u"menus"_s : u"produits"_s,
                        reward.value(menu ? "id_menu"_L1 : "id_produit"_L1).toString());
    // A target that has left the catalogue gives null for name and price, and the reward itself is
    // still answered.
    answer.insert(u"target_nom"_s, target ? target->value("nom"_L1) : QJsonValue::Null);
    answer.insert(u"target_prix"_s, target ? target->value("prix"_L1) : QJsonValue::Null);
    answer.insert(u"created_at"_s, reward.value("created_at"_L1));
    return answer;
}

// Without a stored row this returns a switched-off default that is not saved; putLoyaltyConfig is
// what inserts it. The argument of value_or is built even when a row is found, so newId runs on
// each call.
QJsonObject loyaltyConfigOf(DemoBackend& backend, const QString& restoId) {
    return backend.store()
        .firstWhere(kLoyaltyConfigs, u"id_resto"_s, restoId)
        .value_or(QJsonObject{{u"id"_s, DemoStore::newId(u"loyalty-config"_s)},
                              {u"id_resto"_s, restoId},
                              {u"enabled"_s, false}});
}

local_http::HttpAnswer getLoyaltyConfig(DemoBackend& backend, const DemoCall& call) {
    if (auto refused = area::refuseWithout(backend, call, kLoyaltyRead)) {
        return *refused;
    }
    // Reading writes nothing: a restaurant that has never set its switch is answered false, and
    // the row's own id is left out of the answer.
    const QJsonObject config = loyaltyConfigOf(backend, call.who.restoId);
    return reply::json(QJsonObject{{u"id_resto"_s, config.value("id_resto"_L1)},
                                   {u"enabled"_s, config.value("enabled"_L1)}});
}

local_http::HttpAnswer putLoyaltyConfig(DemoBackend& backend, const DemoCall& call) {
    if (auto refused = area::refuseWithout(backend, call, kLoyaltyManage)) {
        return *refused;
    }
    const QJsonValue enabled = call.body().value("enabled"_L1);
    // A missing key, null, 0 or the string "true" is refused here, so the value stored below is a
    // real boolean.
    if (!enabled.isBool()) {
        return reply::invalid({{u"enabled"_s, u"Valeur attendue : vrai ou faux."_s}});
    }
    QJsonObject config = loyaltyConfigOf(backend, call.who.restoId);
    // A default from loyaltyConfigOf carries a new id that no row has yet, so looking the id up
    // tells a first write, which inserts, from a later one, which replaces.
    const bool known = backend.store().find(kLoyaltyConfigs, config.value("id"_L1).toString()).has_value();
    config.insert(u"enabled"_s, enabled);
    if (known) {
        backend.store().replace(kLoyaltyConfigs, config);
    } else {
        backend.store().insert(kLoyaltyConfigs, config);
    }
    return reply::json(QJsonObject{{u"id_resto"_s, call.who.restoId}, {u"enabled"_s, enabled}});
}

local_http::HttpAnswer getLoyaltyStats(DemoBackend& backend, const DemoCall& call) {
    if (auto refused = area::refuseWithout(backend, call, kLoyaltyRead)) {
        return *refused;
    }
    // Stands in for both periods when the restaurant has no row of figures, so the page gets the
    // same shape with zeros.
    const QJsonObject zero{
        {u"points_distribues"_s, 0}, {u"points_utilises"_s, 0}, {u"recompenses_servies"_s, 0}};
    const QJsonObject stats = backend.store()
                                  .firstWhere(kLoyaltyStats, u"id_resto"_s, call.who.restoId)
                                  .value_or(QJsonObject{{u"all_time"_s, zero}, {u"last_30_days"_s, zero}});
    return reply::json(QJsonObject{{u"all_time"_s, stats.value("all_time"_L1)},
                                   {u"last_30_days"_s, stats.value("last_30_days"_L1)}});
}

local_http::HttpAnswer listLoyaltyRewards(DemoBackend& backend, const DemoCall& call) {
    if (auto refused = area::refuseWithout(backend, call, kLoyaltyRead)) {
        return *refused;
    }
    QJsonArray rewards;
    // There is no filter on is_active: deactivated rewards are listed too, and a restaurant
    // without rewards gets an empty array.
    for (const QJsonObject& reward :
         backend.store().where(kLoyaltyRewards, u"id_resto"_s, call.who.restoId)) {
        rewards.append(rewardAnswer(backend, reward));
    }
    return reply::json(rewards);
}

// The label and the points of a write, checked as the server does.
void checkRewardFields(const QJsonObject& body, QList<FieldError>& errors) {
    // toString gives an empty string for a missing or non-text value, so those fail here together
    // with a label made of blanks. Errors are appended without returning, which lets one answer
    // report label and points at once.
    if (body.value("libelle"_L1).toString().trimmed().isEmpty()) {
        errors.append({u"libelle"_s, u"Le libellé est requis."_s});
    } else if (body.value("libelle"_L1).toString().size() > 120) {
        errors.append({u"libelle"_s, u"Le libellé fait au plus 120 caractères."_s});
    }
    const QJsonValue points = body.value("points_requis"_L1);
    // JSON numbers are doubles, hence the comparison with floor: 12.5 floors to 12 and is refused,
    // as is the string "50", while 1 and 1000000 pass. The toInt of the callers relies on this,
    // since it falls back to 0 for a value that is not whole.
    if (!points.isDouble() || points.toDouble() < 1 || points.toDouble() > 1000000 ||
        points.toDouble() != std::floor(points.toDouble())) {
        errors.append({u"points_requis"_s, u"Les points requis vont de 1 à 1 000 000."_s});
    }
}

local_http::HttpAnswer createLoyaltyReward(DemoBackend& backend, const DemoCall& call) {
    if (auto refused = area::refuseWithout(backend, call, kLoyaltyManage)) {
        return *refused;
    }
    const QJsonObject body = call.body();
    QList<FieldError> errors;
    checkRewardFields(body, errors);
    const bool product = body.value("id_produit"_L1).isString();
    const bool menu = body.value("id_menu"_L1).isString();
    // Equal flags mean both ids or neither were sent. An id sent as null is not a string and
    // counts as absent, so a page may send both keys with one of them null.
    if (product == menu) {
        errors.append({u"id_produit"_s, u"Indiquez un produit ou un menu, pas les deux."_s});
    }
    if (!errors.isEmpty()) {
        return reply::invalid(errors);
    }
    // Exactly one flag is true from here on, so product alone decides the key and the collection.
    const QString targetId = body.value(product ? "id_produit"_L1 : "id_menu"_L1).toString();
    if (!catalogueTarget(backend, call.who.restoId, product ? u"produits"_s : u"menus"_s, targetId)) {
        return reply::error(404, u"Cible introuvable dans le catalogue."_s,
                            u"LOYALTY_REWARD_TARGET_NOT_FOUND"_s);
    }
    // The id that does not apply is stored as null, and _points_lies starts at 0, which lets
    // deleteLoyaltyReward really remove a reward nobody has used.
    const QJsonObject stored = backend.store().insert(
        kLoyaltyRewards, QJsonObject{{u"id"_s, DemoStore::newId(u"reward"_s)},
                                     {u"id_resto"_s, call.who.restoId},
                                     {u"libelle"_s, body.value("libelle"_L1).toString().trimmed()},
                                     {u"points_requis"_s, body.value("points_requis"_L1).toInt()},
                                     {u"is_active"_s, true},
                                     {u"target_type"_s, product ? u"produit"_s : u"menu"_s},
                                     {u"id_produit"_s, product ? QJsonValue(targetId) : QJsonValue()},
                                     {u"id_menu"_s, menu ? QJsonValue(targetId) : QJsonValue()},
                                     {u"created_at"_s, area::isoTime(backend.now())},
                                     {u"_points_lies"_s, 0}});
    return reply::json(rewardAnswer(backend, stored), 201);
}

// The id comes from the {} of the route. Update and delete both go through here, so a reward of
// another restaurant is answered as not found.
std::optional<QJsonObject> rewardOf(DemoBackend& backend, const DemoCall& call) {
    const std::optional<QJsonObject> reward = backend.store().find(kLoyaltyRewards, call.arg(0));
    if (!reward || reward->value("id_resto"_L1).toString() != call.who.restoId) {
        return std::nullopt;
    }
    return reward;
}

local_http::HttpAnswer updateLoyaltyReward(DemoBackend& backend, const DemoCall& call) {
    if (auto refused = area::refuseWithout(backend, call, kLoyaltyManage)) {
        return *refused;
    }
    std::optional<QJsonObject> reward = rewardOf(backend, call);
    if (!reward) {
        return reply::error(404, u"Récompense introuvable."_s, u"LOYALTY_REWARD_NOT_FOUND"_s);
    }
    // Label and points are required at each update, whereas is_active may be left out and then
    // keeps its value. The target is not read from the body: a reward keeps the product or menu it
    // was created with.
    const QJsonObject body = call.body();
    QList<FieldError> errors;
    checkRewardFields(body, errors);
    if (body.contains("is_active"_L1) && !body.value("is_active"_L1).isBool()) {
        errors.append({u"is_active"_s, u"Valeur attendue : vrai ou faux."_s});
    }
    if (!errors.isEmpty()) {
        return reply::invalid(errors);
    }
    // These inserts change the local object only; the store sees them at the replace below, after
    // all checks have passed.
    reward->insert(u"libelle"_s, body.value("libelle"_L1).toString().trimmed());
    reward->insert(u"points_requis"_s, body.value("points_requis"_L1).toInt());
    if (body.contains("is_active"_L1)) {
        reward->insert(u"is_active"_s, body.value("is_active"_L1));
    }
    backend.store().replace(kLoyaltyRewards, *reward);
    return reply::json(rewardAnswer(backend, *reward));
}

local_http::HttpAnswer deleteLoyaltyReward(DemoBackend& backend, const DemoCall& call) {
    if (auto refused = area::refuseWithout(backend, call, kLoyaltyManage)) {
        return *refused;
    }
    std::optional<QJsonObject> reward = rewardOf(backend, call);
    if (!reward) {
        return reply::error(404, u"Récompense introuvable."_s, u"LOYALTY_REWARD_NOT_FOUND"_s);
    }
    const QString id = reward->value("id"_L1).toString();
    // With 3 linked points the row stays, switched off, and hard_deleted is false; with 0, or
    // without the key, it is removed. A deactivated reward can be switched on again by an update
    // sending is_active true.
    if (reward->value("_points_lies"_L1).toInt() > 0) {
        reward->insert(u"is_active"_s, false);
        backend.store().replace(kLoyaltyRewards, *reward);
        return reply::json(QJsonObject{{u"id"_s, id},
                                       {u"hard_deleted"_s, false},
                                       {u"message"_s, u"Des points sont liés : récompense désactivée."_s}});
    }
    backend.store().remove(kLoyaltyRewards, id);
    return reply::json(
        QJsonObject{{u"id"_s, id}, {u"hard_deleted"_s, true}, {u"message"_s, QJsonValue::Null}});
}

}  // namespace

// The handlers keep a pointer to the backend, which must therefore outlive its routes.
// Access::Person is the same for all of them; the finer right is checked first thing in each
// handler.
void addLoyaltyArea(DemoBackend& backend) {
    DemoBackend* b = &backend;
    backend.route("GET", u"/loyalty/config"_s, Access::Person,
                  [b](const DemoCall& call) { return getLoyaltyConfig(*b, call); });
    backend.route("PUT", u"/loyalty/config"_s, Access::Person,
                  [b](const DemoCall& call) { return putLoyaltyConfig(*b, call); });
    backend.route("GET", u"/loyalty/stats"_s, Access::Person,
                  [b](const DemoCall& call) { return getLoyaltyStats(*b, call); });
    backend.route("GET", u"/loyalty/rewards"_s, Access::Person,
                  [b](const DemoCall& call) { return listLoyaltyRewards(*b, call); });
    backend.route("POST", u"/loyalty/rewards"_s, Access::Person,
                  [b](const DemoCall& call) { return createLoyaltyReward(*b, call); });
    backend.route("PUT", u"/loyalty/rewards/{}"_s, Access::Person,
                  [b](const DemoCall& call) { return updateLoyaltyReward(*b, call); });
    backend.route("DELETE", u"/loyalty/rewards/{}"_s, Access::Person,
                  [b](const DemoCall& call) { return deleteLoyaltyReward(*b, call); });
}

}  // namespace tavik::demo
