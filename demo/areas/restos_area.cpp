// The restaurants: one by its id, the establishments of the signed-in person and the switch
// between them.

#include "areas/area_support.h"
#include "areas/demo_areas.h"

#include <QJsonArray>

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

local_http::HttpAnswer mesEtablissements(DemoBackend& backend, const DemoCall& call) {
    const QJsonObject user = *backend.store().find(QStringLiteral("users"), call.who.userId);
    QJsonArray etablissements;
    for (const QString& id : restoIdsOf(user)) {
        const std::optional<QJsonObject> resto = backend.store().find(kRestos, id);
        if (!resto) {
            continue;
        }
        etablissements.append(
            QJsonObject{{QStringLiteral("resto_id"), id},
                        {QStringLiteral("nom"), resto->value(QStringLiteral("nom"))},
                        {QStringLiteral("role"), user.value(QStringLiteral("role"))},
                        {QStringLiteral("is_active"), resto->value(QStringLiteral("is_active"))},
                        {QStringLiteral("ville"), resto->value(QStringLiteral("ville"))}});
    }
    return reply::json(QJsonObject{{QStringLiteral("etablissements"), etablissements},
                                   {QStringLiteral("groupe"), QJsonValue::Null}});
}

local_http::HttpAnswer switchEtablissement(DemoBackend& backend, const DemoCall& call) {
    const QString target = call.body().value(QStringLiteral("resto_id")).toString();
    if (target.isEmpty()) {
        return reply::invalid({{QStringLiteral("resto_id"), QStringLiteral("Ce champ est requis.")}});
    }
    QJsonObject user = *backend.store().find(QStringLiteral("users"), call.who.userId);
    if (!restoIdsOf(user).contains(target)) {
        return reply::error(403, QStringLiteral("Vous n'avez pas accès à cet établissement."),
                            QStringLiteral("FORBIDDEN"));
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
