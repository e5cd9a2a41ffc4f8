// The publisher's back office: the client restaurants (list and detail) and the verification of
// their fiscal chains. Only the publisher's team (is_tavik_staff) is served.

#include "areas/area_support.h"
#include "areas/demo_areas.h"

#include <QJsonArray>

namespace tavik::demo {

namespace {

const QString kAdminRestos = QStringLiteral("admin_restos");
const QString kChainBreaks = QStringLiteral("admin_chain_breaks");

// The chains every verification walks, in the server's order.
const QStringList& fiscalChains() {
    static const QStringList chains{QStringLiteral("ECRITURE_JOURNAL"),
                                    QStringLiteral("TICKET_ADDITION"),
                                    QStringLiteral("REMBOURSEMENT"),
                                    QStringLiteral("MOUVEMENT_CAISSE"),
                                    QStringLiteral("TICKET_Z"),
                                    QStringLiteral("JEF_EVENT"),
                                    QStringLiteral("FACTURE_B2B"),
                                    QStringLiteral("AVOIR_B2B"),
                                    QStringLiteral("PAIEMENT_FACTURE_B2B"),
                                    QStringLiteral("JET_EVENT"),
                                    QStringLiteral("ARCHIVE_COMPTABLE"),
                                    QStringLiteral("ATTESTATION_286_CGI"),
                                    QStringLiteral("CA3_DECLARATION")};
    return chains;
}

QJsonObject rowOf(const QJsonObject& resto) {
    const QJsonObject patron = resto.value(QStringLiteral("patron")).toObject();
    const QJsonObject activite = resto.value(QStringLiteral("activite")).toObject();
    return QJsonObject{
        {QStringLiteral("id"), resto.value(QStringLiteral("id"))},
        {QStringLiteral("nom"), resto.value(QStringLiteral("nom"))},
        {QStringLiteral("siret"), resto.value(QStringLiteral("siret"))},
        {QStringLiteral("ca_30j_eur"), activite.value(QStringLiteral("ca_30j_eur"))},
        {QStringLiteral("derniere_connexion_at"), activite.value(QStringLiteral("derniere_connexion_at"))},
        {QStringLiteral("patron_nom"), patron.isEmpty() ? QJsonValue() : patron.value(QStringLiteral("nom"))},
        {QStringLiteral("devices_count"), activite.value(QStringLiteral("devices")).toArray().size()},
        {QStringLiteral("created_at"), resto.value(QStringLiteral("created_at"))},
    };
}

local_http::HttpAnswer restosPage(DemoBackend& backend, const DemoCall& call) {
    const QString q = call.query(QStringLiteral("q")).trimmed();
    const int offset = std::max(0, call.query(QStringLiteral("offset")).toInt());
    const int limit = std::clamp(call.query(QStringLiteral("limit")).toInt(), 1, 100);
    QList<QJsonObject> matching;
    for (const QJsonObject& resto : backend.store().rows(kAdminRestos)) {
        const QString nom = resto.value(QStringLiteral("nom")).toString();
        const QString siret = resto.value(QStringLiteral("siret")).toString();
        if (q.isEmpty() || nom.contains(q, Qt::CaseInsensitive) || siret.contains(q)) {
            matching.append(resto);
        }
    }
    QJsonArray items;
    for (int i = offset; i < matching.size() && i < offset + limit; ++i) {
        items.append(rowOf(matching.at(i)));
    }
    return reply::json(
        QJsonObject{{QStringLiteral("items"), items}, {QStringLiteral("total_count"), int(matching.size())}});
}

// One verification run: every chain checked; the seeded breaks turn their chain into an anomaly.
local_http::HttpAnswer verify(DemoBackend& backend, const DemoCall& call) {
    const QString restoId = call.body().value(QStringLiteral("id_resto")).toString();
    if (restoId.isEmpty()) {
        return reply::error(400, QStringLiteral("id_resto requis."));
    }
    if (!backend.store().find(kAdminRestos, restoId)) {
        return reply::notFound(QStringLiteral("Resto introuvable."));
    }
    const QString now = area::isoTime(QDateTime::currentDateTimeUtc());
    QJsonArray chains;
    int withAnomalies = 0;
    int n = 0;
    for (const QString& name : fiscalChains()) {
        QJsonArray anomalies;
        for (const QJsonObject& brk :
             backend.store().where(kChainBreaks, QStringLiteral("id_resto"), restoId)) {
            if (brk.value(QStringLiteral("chain_name")).toString() == name) {
                for (const QJsonValue& a : brk.value(QStringLiteral("anomalies")).toArray()) {
                    anomalies.append(a);
                }
            }
        }
        withAnomalies += anomalies.isEmpty() ? 0 : 1;
        chains.append(QJsonObject{
            {QStringLiteral("id"), QStringLiteral("chain-%1-%2").arg(restoId).arg(++n)},
            {QStringLiteral("id_resto"), restoId},
            {QStringLiteral("chain_name"), name},
            {QStringLiteral("statut"),
             anomalies.isEmpty() ? QStringLiteral("OK") : QStringLiteral("ANOMALIE")},
            {QStringLiteral("nb_records_checked"), 40 + 17 * n},
            {QStringLiteral("nb_anomalies"), int(anomalies.size())},
            {QStringLiteral("anomalies"), anomalies},
            {QStringLiteral("started_at"), now},
            {QStringLiteral("finished_at"), now},
            {QStringLiteral("duration_ms"), 12 + n},
            {QStringLiteral("signature"), QStringLiteral("sig-%1").arg(n)},
            {QStringLiteral("created_at"), now},
        });
    }
    // The restaurant's conformity now shows this run.
    QJsonObject resto = *backend.store().find(kAdminRestos, restoId);
    QJsonObject conformite = resto.value(QStringLiteral("conformite")).toObject();
    conformite.insert(QStringLiteral("chaine_integre"), withAnomalies == 0);
    conformite.insert(QStringLiteral("derniere_verif_at"), now);
    resto.insert(QStringLiteral("conformite"), conformite);
    backend.store().replace(kAdminRestos, resto);
    return reply::json(QJsonObject{
        {QStringLiteral("id_resto"), restoId},
        {QStringLiteral("statut_global"),
         withAnomalies == 0 ? QStringLiteral("OK") : QStringLiteral("ANOMALIE")},
        {QStringLiteral("nb_chains_verified"), int(fiscalChains().size())},
        {QStringLiteral("nb_chains_with_anomalies"), withAnomalies},
        {QStringLiteral("nb_chains_with_errors"), 0},
        {QStringLiteral("started_at"), now},
        {QStringLiteral("finished_at"), now},
        {QStringLiteral("duration_ms_total"), 180},
        {QStringLiteral("triggered_by_user_id"), call.who.userId},
        {QStringLiteral("chains"), chains},
        {QStringLiteral("global_signature"), QStringLiteral("demo-global-signature")},
    });
}

}  // namespace

void addAdminArea(DemoBackend& backend) {
    DemoBackend* b = &backend;
    backend.route("GET", QStringLiteral("/admin/restos"), Access::Person, [b](const DemoCall& call) {
        if (auto refused = area::refuseUnlessPublisher(*b, call)) {
            return *refused;
        }
        return restosPage(*b, call);
    });
    backend.route("GET", QStringLiteral("/admin/restos/{}"), Access::Person, [b](const DemoCall& call) {
        if (auto refused = area::refuseUnlessPublisher(*b, call)) {
            return *refused;
        }
        const std::optional<QJsonObject> resto = b->store().find(kAdminRestos, call.arg(0));
        return resto ? reply::json(*resto) : reply::notFound(QStringLiteral("Resto introuvable."));
    });
    backend.route("POST", QStringLiteral("/integrity/verify"), Access::Person, [b](const DemoCall& call) {
        if (auto refused = area::refuseUnlessPublisher(*b, call)) {
            return *refused;
        }
        return verify(*b, call);
    });
    // Emission needs the publisher's attestation configuration complete (identity, market-release
    // date, signature): without it the server refuses with 400.
    backend.route("POST", QStringLiteral("/attestations-286-cgi/emit/{}"), Access::Person,
                  [b](const DemoCall& call) {
                      if (auto refused = area::refuseUnlessPublisher(*b, call)) {
                          return *refused;
                      }
                      if (!b->store().find(kAdminRestos, call.arg(0))) {
                          return reply::notFound(QStringLiteral("Resto introuvable."));
                      }
                      const std::optional<QJsonObject> config =
                          b->store().find(QStringLiteral("attestation_config"), QStringLiteral("editeur"));
                      if (!config || !config->value(QStringLiteral("has_signature_image")).toBool() ||
                          config->value(QStringLiteral("logiciel_date_mise_marche")).toString().isEmpty()) {
                          return reply::error(400, QStringLiteral("Configuration éditeur incomplète."),
                                              QStringLiteral("ATTESTATION_CONFIG_INCOMPLETE"));
                      }
                      return reply::error(400, QStringLiteral("Configuration éditeur incomplète."),
                                          QStringLiteral("ATTESTATION_CONFIG_INCOMPLETE"));
                  });
}

}  // namespace tavik::demo
