#include "features/admin/models/admin_attestation_286.h"

#include "core/models/record_text.h"
#include "core/utils/json_reader.h"

namespace tavik::admin {

using namespace Qt::StringLiterals;

namespace {

constexpr WireName<MotifRevocationAttestation> kMotifRevocationWire[] = {
    {MotifRevocationAttestation::nouvelleVersionMajeure, "NOUVELLE_VERSION_MAJEURE"},
    {MotifRevocationAttestation::alterationDetectee, "ALTERATION_DETECTEE"},
    {MotifRevocationAttestation::demandeClient, "DEMANDE_CLIENT"},
    {MotifRevocationAttestation::autre, "AUTRE"},
    {MotifRevocationAttestation::unknown, "UNKNOWN"},
};

}  // namespace

QString wireValue(MotifRevocationAttestation value) {
    return enumWireText(kMotifRevocationWire, value);
}

QString enumText(MotifRevocationAttestation value) {
    switch (value) {
        case MotifRevocationAttestation::nouvelleVersionMajeure:
            return u"MotifRevocationAttestation.nouvelleVersionMajeure"_s;
        case MotifRevocationAttestation::alterationDetectee:
            return u"MotifRevocationAttestation.alterationDetectee"_s;
        case MotifRevocationAttestation::demandeClient:
            return u"MotifRevocationAttestation.demandeClient"_s;
        case MotifRevocationAttestation::autre:
            return u"MotifRevocationAttestation.autre"_s;
        case MotifRevocationAttestation::unknown:
            break;
    }
    return u"MotifRevocationAttestation.unknown"_s;
}

AdminAttestation286 AdminAttestation286::fromJson(JsonView json) {
    const JsonReader r(json);
    return {
        .id = r.string("id"),
        .numeroAttestation = r.string("numero_attestation"),
        .idResto = r.string("id_resto"),
        .clientRaisonSociale = r.string("client_raison_sociale"),
        .clientSiret = r.optString("client_siret"),
        .clientAdresse = r.optString("client_adresse"),
        .editeurRaisonSociale = r.string("editeur_raison_sociale"),
        .editeurFormeJuridique = r.string("editeur_forme_juridique"),
        .editeurSiret = r.string("editeur_siret"),
        .editeurRepresentantCivilite = r.string("editeur_representant_civilite"),
        .editeurRepresentantPrenom = r.string("editeur_representant_prenom"),
        .editeurRepresentantNom = r.string("editeur_representant_nom"),
        .editeurRepresentantQualite = r.string("editeur_representant_qualite"),
        .logicielNomCommercial = r.string("logiciel_nom_commercial"),
        .logicielNomComplet = r.string("logiciel_nom_complet"),
        .logicielVersion = r.string("logiciel_version"),
        .logicielVersionRacineMajeure = r.string("logiciel_version_racine_majeure"),
        .logicielFormatVersionsMineures = r.string("logiciel_format_versions_mineures"),
        .logicielDateMiseMarche = r.dateTime("logiciel_date_mise_marche"),
        .perimetreCouvert = r.string("perimetre_couvert"),
        .perimetreNonCouvert = r.string("perimetre_non_couvert"),
        .emiseAt = r.dateTime("emise_at"),
        .emiseAVille = r.string("emise_a_ville"),
        .emiseByUserId = r.optString("emise_by_user_id"),
        .pdfSha256 = r.string("pdf_sha256"),
        .pdfSizeBytes = r.integer("pdf_size_bytes"),
        .signatureShort = r.string("signature_short"),
        .chainVersion = r.integer("chain_version"),
        .revoqueeAt = r.optDateTime("revoquee_at"),
        .motifRevocation =
            r.optEnum("motif_revocation", kMotifRevocationWire, MotifRevocationAttestation::unknown),
        .motifRevocationLibre = r.optString("motif_revocation_libre"),
        .revoqueeByUserId = r.optString("revoquee_by_user_id"),
        .createdAt = r.dateTime("created_at"),
    };
}

Json AdminAttestation286::toJson() const {
    return Json::object({
        {"id", id},
        {"numero_attestation", numeroAttestation},
        {"id_resto", idResto},
        {"client_raison_sociale", clientRaisonSociale},
        {"client_siret", clientSiret},
        {"client_adresse", clientAdresse},
        {"editeur_raison_sociale", editeurRaisonSociale},
        {"editeur_forme_juridique", editeurFormeJuridique},
        {"editeur_siret", editeurSiret},
        {"editeur_representant_civilite", editeurRepresentantCivilite},
        {"editeur_representant_prenom", editeurRepresentantPrenom},
        {"editeur_representant_nom", editeurRepresentantNom},
        {"editeur_representant_qualite", editeurRepresentantQualite},
        {"logiciel_nom_commercial", logicielNomCommercial},
        {"logiciel_nom_complet", logicielNomComplet},
        {"logiciel_version", logicielVersion},
        {"logiciel_version_racine_majeure", logicielVersionRacineMajeure},
        {"logiciel_format_versions_mineures", logicielFormatVersionsMineures},
        {"logiciel_date_mise_marche", logicielDateMiseMarche},
        {"perimetre_couvert", perimetreCouvert},
        {"perimetre_non_couvert", perimetreNonCouvert},
        {"emise_at", emiseAt},
        {"emise_a_ville", emiseAVille},
        {"emise_by_user_id", emiseByUserId},
        {"pdf_sha256", pdfSha256},
        {"pdf_size_bytes", pdfSizeBytes},
        {"signature_short", signatureShort},
        {"chain_version", chainVersion},
        {"revoquee_at", revoqueeAt},
        {"motif_revocation", motifRevocation ? Json(wireValue(*motifRevocation)) : Json()},
        {"motif_revocation_libre", motifRevocationLibre},
        {"revoquee_by_user_id", revoqueeByUserId},
        {"created_at", createdAt},
    });
}

QString AdminAttestation286::toString() const {
    return recordText(u"AdminAttestation286", toJson(), {{"emise_a_ville", u"emiseAVille"}});
}

}  // namespace tavik::admin
