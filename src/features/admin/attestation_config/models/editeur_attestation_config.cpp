/*
 * Converts the configuration record between its JSON form and the struct, with helpers for the two
 * irregular fields, the share capital and the market-release date. Reading accepts several shapes
 * for these two. The page relies on the same conversions, filling its text fields from toJson and
 * writing its date through the date helper, so the JSON keys used here must match those of the
 * form.
 */
#include "features/admin/attestation_config/models/editeur_attestation_config.h"

#include "core/models/record_text.h"
#include "core/utils/json_reader.h"

namespace tavik::admin {

std::optional<QString> capitalFromJson(JsonView value) {
    if (value.isAbsent()) {
        return std::nullopt;
    }
    if (value.isString()) {
        const QString text = value.toString().trimmed();
        return text.isEmpty() ? std::nullopt : std::optional<QString>(text);
    }
    // A number becomes text here, so 50000 is later written back as "50000" in quotes, the kind of
    // value the page can show in a field.
    return QString::fromUtf8(value.toBytes());
}

std::optional<QDate> dateMiseMarcheFromJson(JsonView value) {
    if (value.isAbsent()) {
        return std::nullopt;
    }
    if (!value.isString()) {
        // A wrong type throws instead of reading as no date, so a malformed answer cannot pass for
        // a date left unset.
        throw JsonReadError("logiciel_date_mise_marche", "expected a date");
    }
    const QString text = value.toString().trimmed();
    if (text.isEmpty()) {
        return std::nullopt;
    }
    // The day as written: a time of day and its zone never move it.
    const QDate day = QDate::fromString(text.left(10), Qt::ISODate);
    // The two checks complete each other: for "2024-03-01T23:30:00Z" the first ten characters give
    // 1 March, and the whole text must still read as an instant, so a good day followed by an
    // unreadable rest is refused.
    if (!day.isValid() || !json::parseInstant(QStringView(text))) {
        throw JsonReadError("logiciel_date_mise_marche", "unreadable date");
    }
    return day;
}

Json dateMiseMarcheToJson(const std::optional<QDate>& date) {
    // An invalid QDate is written as null too.
    if (!date || !date->isValid()) {
        return Json();
    }
    // Each part is filled with zeros to a fixed width: year 2024, month 3, day 7 gives
    // "2024-03-07".
    return Json(QStringLiteral("%1-%2-%3")
                    .arg(date->year(), 4, 10, QLatin1Char('0'))
                    .arg(date->month(), 2, 10, QLatin1Char('0'))
                    .arg(date->day(), 2, 10, QLatin1Char('0')));
}

EditeurAttestationConfig EditeurAttestationConfig::fromJson(JsonView json) {
    const JsonReader r(json);
    // Designated initializers must keep the struct's declaration order, so a new field goes to the
    // same place in both. An unreadable date throws out of here and no partly filled record is
    // returned.
    return {
        .id = r.string("id"),
        .raisonSociale = r.string("raison_sociale"),
        .formeJuridique = r.string("forme_juridique"),
        .siret = r.string("siret"),
        .siren = r.string("siren"),
        .tvaIntra = r.optString("tva_intra"),
        .rcs = r.optString("rcs"),
        .capitalSocial = capitalFromJson(r["capital_social"]),
        .adresseLigne1 = r.string("adresse_ligne1"),
        .adresseLigne2 = r.optString("adresse_ligne2"),
        .codePostal = r.string("code_postal"),
        .ville = r.string("ville"),
        .pays = r.string("pays"),
        .representantLegalCivilite = r.string("representant_legal_civilite"),
        .representantLegalPrenom = r.string("representant_legal_prenom"),
        .representantLegalNom = r.string("representant_legal_nom"),
        .representantLegalQualite = r.string("representant_legal_qualite"),
        .logicielNomCommercial = r.string("logiciel_nom_commercial"),
        .logicielNomComplet = r.string("logiciel_nom_complet"),
        .racineVersionMajeure = r.string("racine_version_majeure"),
        .formatVersionsMineures = r.string("format_versions_mineures"),
        .logicielDateMiseMarche = dateMiseMarcheFromJson(r["logiciel_date_mise_marche"]),
        .hasSignatureImage = r.boolOr("has_signature_image", false),
        .signatureImageUploadedAt = r.optDateTime("signature_image_uploaded_at"),
        .createdAt = r.optDateTime("created_at"),
        .updatedAt = r.optDateTime("updated_at"),
    };
}

Json EditeurAttestationConfig::toJson() const {
    return Json::object({
        {"id", id},
        {"raison_sociale", raisonSociale},
        {"forme_juridique", formeJuridique},
        {"siret", siret},
        {"siren", siren},
        {"tva_intra", tvaIntra},
        {"rcs", rcs},
        {"capital_social", capitalSocial},
        {"adresse_ligne1", adresseLigne1},
        {"adresse_ligne2", adresseLigne2},
        {"code_postal", codePostal},
        {"ville", ville},
        {"pays", pays},
        {"representant_legal_civilite", representantLegalCivilite},
        {"representant_legal_prenom", representantLegalPrenom},
        {"representant_legal_nom", representantLegalNom},
        {"representant_legal_qualite", representantLegalQualite},
        {"logiciel_nom_commercial", logicielNomCommercial},
        {"logiciel_nom_complet", logicielNomComplet},
        {"racine_version_majeure", racineVersionMajeure},
        {"format_versions_mineures", formatVersionsMineures},
        {"logiciel_date_mise_marche", dateMiseMarcheToJson(logicielDateMiseMarche)},
        {"has_signature_image", hasSignatureImage},
        {"signature_image_uploaded_at", signatureImageUploadedAt},
        {"created_at", createdAt},
        {"updated_at", updatedAt},
    });
}

QString EditeurAttestationConfig::toString() const {
    // The printed text comes from toJson, so a field added there shows here too.
    return recordText(u"EditeurAttestationConfig", toJson(),
                      {{"adresse_ligne1", u"adresseLigne1"}, {"adresse_ligne2", u"adresseLigne2"}});
}

}  // namespace tavik::admin
