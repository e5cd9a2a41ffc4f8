// The restaurants: one by its id, the establishments of the signed-in person (with the group they
// form) and the switch between them.

#include "areas/area_support.h"
#include "areas/demo_areas.h"

#include <QJsonArray>

#include <algorithm>

namespace tavik::demo {

namespace {

const QString kRestos = QStringLiteral("restos");

// The establishments a user works in: the one of the account plus the "links" of its row.
QStringList restoIdsOf(const QJsonObject& user) {
    QStringList ids{user.value(QStringLiteral("_home_resto"))
                        .toString(user.value(QStringLiteral("id_resto")).toString())};
    for (const QJsonValue& link : user.value(QStringLiteral("_linked_restos")).toArray()) {
        if (!ids.contains(link.toString())) {
            ids.append(link.toString());
        }
    }
    return ids;
}

// The group holding one of the user's establishments in which the user has a group role.
QJsonValue groupeOf(DemoBackend& backend, const QJsonObject& user, const QStringList& restoIds) {
    const QString userId = user.value(QStringLiteral("id")).toString();
    for (const QJsonObject& groupe : backend.store().rows(QStringLiteral("groupes"))) {
        const QJsonArray restos = groupe.value(QStringLiteral("restos")).toArray();
        const QJsonValue role = groupe.value(QStringLiteral("_roles")).toObject().value(userId);
        const bool holdsOne = std::any_of(restos.begin(), restos.end(), [&](const QJsonValue& id) {
            return restoIds.contains(id.toString());
        });
        if (holdsOne && role.isString()) {
            return QJsonObject{{QStringLiteral("id"), groupe.value(QStringLiteral("id"))},
                               {QStringLiteral("nom"), groupe.value(QStringLiteral("nom"))},
                               {QStringLiteral("mon_role_groupe"), role},
                               {QStringLiteral("nb_etablissements"), restos.size()}};
        }
    }
    return QJsonValue::Null;
}

local_http::HttpAnswer mesEtablissements(DemoBackend& backend, const DemoCall& call) {
    const QJsonObject user = *backend.store().find(QStringLiteral("users"), call.who.userId);
    const QString current = user.value(QStringLiteral("id_resto")).toString();
    const QStringList ids = restoIdsOf(user);
    QJsonArray etablissements;
    for (const QString& id : ids) {
        const std::optional<QJsonObject> resto = backend.store().find(kRestos, id);
        if (!resto) {
            continue;
        }
        etablissements.append(QJsonObject{{QStringLiteral("resto_id"), id},
                                          {QStringLiteral("nom"), resto->value(QStringLiteral("nom"))},
                                          {QStringLiteral("role"), user.value(QStringLiteral("role"))},
                                          {QStringLiteral("is_active"), id == current},
                                          {QStringLiteral("ville"), resto->value(QStringLiteral("ville"))}});
    }
    return reply::json(QJsonObject{{QStringLiteral("etablissements"), etablissements},
                                   {QStringLiteral("groupe"), groupeOf(backend, user, ids)}});
}

local_http::HttpAnswer switchEtablissement(DemoBackend& backend, const DemoCall& call) {
    const QString target = call.body().value(QStringLiteral("resto_id")).toString();
    if (target.isEmpty()) {
        return reply::invalid({{QStringLiteral("resto_id"), QStringLiteral("Ce champ est requis.")}});
    }
    QJsonObject user = *backend.store().find(QStringLiteral("users"), call.who.userId);
    if (user.value(QStringLiteral("is_tavik_staff")).toBool()) {
        return reply::error(403, QStringLiteral("Les comptes Tavik passent par l'espace d'administration."),
                            QStringLiteral("SWITCH_STAFF_INTERDIT"));
    }
    if (!restoIdsOf(user).contains(target) || !backend.store().find(kRestos, target)) {
        return reply::error(403, QStringLiteral("Vous n'êtes pas rattaché à cet établissement."),
                            QStringLiteral("SWITCH_SANS_LIEN"));
    }
    if (!user.contains(QStringLiteral("_home_resto"))) {
        user.insert(QStringLiteral("_home_resto"), user.value(QStringLiteral("id_resto")));
    }
    user.insert(QStringLiteral("id_resto"), target);
    backend.store().replace(QStringLiteral("users"), user);
    return reply::json(QJsonObject{{QStringLiteral("user"), user},
                                   {QStringLiteral("resto_id"), target},
                                   {QStringLiteral("role"), user.value(QStringLiteral("role"))}});
}

}  // namespace

void addRestosArea(DemoBackend& backend) {
    DemoBackend* b = &backend;
    backend.route("GET", QStringLiteral("/restos/{}"), Access::Signed, [b](const DemoCall& call) {
        if (auto refused = area::refuseOtherResto(call, call.arg(0))) {
            return *refused;
        }
        const std::optional<QJsonObject> resto = b->store().find(kRestos, call.arg(0));
        return resto ? reply::json(*resto) : reply::notFound(QStringLiteral("Établissement introuvable."));
    });
    backend.route("GET", QStringLiteral("/me/etablissements"), Access::Person,
                  [b](const DemoCall& call) { return mesEtablissements(*b, call); });
    backend.route("POST", QStringLiteral("/me/switch-etablissement"), Access::Person,
                  [b](const DemoCall& call) { return switchEtablissement(*b, call); });
}

}  // namespace tavik::demo
