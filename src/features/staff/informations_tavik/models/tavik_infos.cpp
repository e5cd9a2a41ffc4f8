#include "features/staff/informations_tavik/models/tavik_infos.h"

#include "core/models/record_text.h"
#include "core/utils/json_reader.h"

namespace tavik::informations_tavik {

namespace {

QString textOrEmpty(const JsonReader& r, std::string_view key) {
    return r.optString(key).value_or(QString());
}

Json optionalDate(const std::optional<QDateTime>& date) {
    return date ? Json(date->toUTC().toString(Qt::ISODateWithMs)) : Json();
}

}  // namespace

EditeurInfos EditeurInfos::fromJson(JsonView json) {
    const JsonReader r(json);
    return {.raisonSociale = textOrEmpty(r, "raison_sociale"),
            .siren = textOrEmpty(r, "siren"),
            .adresse = textOrEmpty(r, "adresse"),
            .hebergeur = textOrEmpty(r, "hebergeur")};
}

Json EditeurInfos::toJson() const {
    return Json::object({{"raison_sociale", raisonSociale},
                         {"siren", siren},
                         {"adresse", adresse},
                         {"hebergeur", hebergeur}});
}

QString EditeurInfos::toString() const {
    return recordText(u"EditeurInfos", toJson());
}

ChangelogEntry ChangelogEntry::fromJson(JsonView json) {
    const JsonReader r(json);
    return {.date = r.dateTime("date"),
            .version = r.string("version"),
            .titre = r.string("titre"),
            .description = r.string("description")};
}

Json ChangelogEntry::toJson() const {
    return Json::object({{"date", date.toUTC().toString(Qt::ISODateWithMs)},
                         {"version", version},
                         {"titre", titre},
                         {"description", description}});
}

QString ChangelogEntry::toString() const {
    return recordText(u"ChangelogEntry", toJson());
}

TavikInfos TavikInfos::fromJson(JsonView json) {
    const JsonReader r(json);
    return {.editeur = r.record("editeur", &EditeurInfos::fromJson),
            .changelog = r.listOrEmpty("changelog", &ChangelogEntry::fromJson)};
}

Json TavikInfos::toJson() const {
    Json entries = Json::array();
    for (const ChangelogEntry& entry : changelog) {
        entries.append(entry.toJson());
    }
    return Json::object({{"editeur", editeur.toJson()}, {"changelog", std::move(entries)}});
}

QString TavikInfos::toString() const {
    return recordText(u"TavikInfos", toJson());
}

std::optional<QString> Attestation286Cgi::shownRevocationReason() const {
    if (!isRevoked()) {
        return std::nullopt;
    }
    const std::optional<QString> reason = motifRevocationLibre ? motifRevocationLibre : motifRevocation;
    if (!reason || reason->isEmpty()) {
        return std::nullopt;
    }
    return reason;
}

Attestation286Cgi Attestation286Cgi::fromJson(JsonView json) {
    const JsonReader r(json);
    return {
        .id = r.string("id"),
        .numeroAttestation = r.string("numero_attestation"),
        .emiseAt = r.dateTime("emise_at"),
        .emiseAVille = r.string("emise_a_ville"),
        .logicielVersion = r.string("logiciel_version"),
        .logicielNomCommercial = r.string("logiciel_nom_commercial"),
        .perimetreCouvert = r.string("perimetre_couvert"),
        .perimetreNonCouvert = r.string("perimetre_non_couvert"),
        .editeurRaisonSociale = r.string("editeur_raison_sociale"),
        .editeurFormeJuridique = r.string("editeur_forme_juridique"),
        .editeurSiret = r.string("editeur_siret"),
        .pdfSha256 = r.string("pdf_sha256"),
        .signatureShort = r.string("signature_short"),
        .revoqueeAt = r.optDateTime("revoquee_at"),
        .motifRevocation = r.optString("motif_revocation"),
        .motifRevocationLibre = r.optString("motif_revocation_libre"),
    };
}

Json Attestation286Cgi::toJson() const {
    return Json::object({
        {"id", id},
        {"numero_attestation", numeroAttestation},
        {"emise_at", emiseAt.toUTC().toString(Qt::ISODateWithMs)},
        {"emise_a_ville", emiseAVille},
        {"logiciel_version", logicielVersion},
        {"logiciel_nom_commercial", logicielNomCommercial},
        {"perimetre_couvert", perimetreCouvert},
        {"perimetre_non_couvert", perimetreNonCouvert},
        {"editeur_raison_sociale", editeurRaisonSociale},
        {"editeur_forme_juridique", editeurFormeJuridique},
        {"editeur_siret", editeurSiret},
        {"pdf_sha256", pdfSha256},
        {"signature_short", signatureShort},
        {"revoquee_at", optionalDate(revoqueeAt)},
        {"motif_revocation", motifRevocation},
        {"motif_revocation_libre", motifRevocationLibre},
    });
}

QString Attestation286Cgi::toString() const {
    return recordText(u"Attestation286Cgi", toJson());
}

}  // namespace tavik::informations_tavik
