// The publisher's information: its identity and change log, and the latest anti-fraud VAT
// attestation of an establishment with its PDF.

#include "areas/area_support.h"
#include "areas/attestation_pdf.h"
#include "areas/demo_areas.h"

#include <QJsonArray>

namespace tavik::demo {

namespace {

const QString kAttestations = QStringLiteral("attestations_286_cgi");

std::optional<QJsonObject> latestAttestationOf(DemoBackend& backend, const QString& restoId) {
    std::optional<QJsonObject> latest;
    for (const QJsonObject& row : backend.store().rows(kAttestations)) {
        if (row.value(QStringLiteral("id_resto")).toString() != restoId) {
            continue;
        }
        const QString issued = row.value(QStringLiteral("emise_at")).toString();
        if (!latest || issued > latest->value(QStringLiteral("emise_at")).toString()) {
            latest = row;
        }
    }
    return latest;
}

}  // namespace

void addInformationsArea(DemoBackend& backend) {
    DemoBackend* b = &backend;
    // Each attestation is issued with its PDF, sealed once: the seed's when it is loaded, an older
    // file's at its first start.
    for (const QJsonObject& row : backend.store().rows(kAttestations)) {
        if (!row.contains(QStringLiteral("_pdf"))) {
            backend.store().replace(kAttestations, attestation_pdf::sealed(row));
        }
    }
    backend.route("GET", QStringLiteral("/tavik-infos"), Access::Signed, [b](const DemoCall&) {
        QJsonObject infos =
            b->store().find(QStringLiteral("tavik_infos"), QStringLiteral("tavik")).value_or(QJsonObject{});
        infos.remove(QStringLiteral("id"));
        return reply::json(infos);
    });
    backend.route(
        "GET", QStringLiteral("/attestations-286-cgi/by-resto/{}/latest"), Access::Signed,
        [b](const DemoCall& call) {
            // The publisher's team sees every restaurant's attestations.
            if (auto refused = area::refuseOtherResto(call, call.arg(0));
                refused && !area::isPublisherStaff(*b, call)) {
                return *refused;
            }
            const std::optional<QJsonObject> latest = latestAttestationOf(*b, call.arg(0));
            return latest ? reply::json(*latest)
                          : reply::notFound(QStringLiteral("Aucune attestation pour cet établissement."));
        });
    backend.route(
        "GET", QStringLiteral("/attestations-286-cgi/{}/pdf"), Access::Signed, [b](const DemoCall& call) {
            const std::optional<QJsonObject> attestation = b->store().find(kAttestations, call.arg(0));
            if (!attestation) {
                return reply::notFound(QStringLiteral("Attestation introuvable."));
            }
            if (auto refused =
                    area::refuseOtherResto(call, attestation->value(QStringLiteral("id_resto")).toString());
                refused && !area::isPublisherStaff(*b, call)) {
                return *refused;
            }
            // The file sealed with the record, whose size and fingerprint the record gives.
            local_http::HttpAnswer answer;
            answer.body = attestation_pdf::pdfOf(*attestation);
            answer.headers = {{"Content-Type", "application/pdf"}};
            return answer;
        });
}

}  // namespace tavik::demo
