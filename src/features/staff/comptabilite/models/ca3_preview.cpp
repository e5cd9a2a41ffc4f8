/*
 * Reads, writes, prints and hashes the preview of a VAT return. Ca3Preview::fromJson descends
 * through the metadata, the cadres, the result, the warnings and the audit data, down to
 * Ca3Montant, which holds each amount as a decimal text beside a whole number of euros. The totals
 * are read as they come and nothing is recomputed from the other lines. The toJson methods write
 * the same keys, so a field's key appears in both directions and must be changed in both. The hash
 * of a preview is taken from that JSON.
 */
#include "features/staff/comptabilite/models/ca3_preview.h"

#include "core/utils/json_reader.h"
#include "features/staff/comptabilite/models/compta_record_text.h"

#include <QHash>

#include <initializer_list>

using namespace Qt::StringLiterals;

namespace tavik::comptabilite {

namespace {

// Finds the value's row in the wire table and uses the row's index to pick the display name,
// giving "type.name". `noms` must therefore follow the table's order and have one entry per row:
// the compiler checks neither, and a shorter list would be read past its end. A match on the
// second row of kCa3PeriodiciteWire, index 1, gives "Ca3PeriodiciteType.trimestrielle".
template <typename E, std::size_t N>
QString ca3EnumTexte(const char* type, const WireName<E> (&table)[N], E value,
                     std::initializer_list<const char*> noms) {
    qsizetype index = 0;
    for (const WireName<E>& w : table) {
        if (w.value == value) {
            return QString::fromLatin1(type) + u'.' + QString::fromLatin1(*(noms.begin() + index));
        }
        ++index;
    }
    // A value with no row in the table gives the bare type name.
    return QString::fromLatin1(type);
}

// Builds the map by appending pairs in the object's own order, so that order is kept for display
// and for writing back.
Ca3MapTexte readTextMap(const JsonReader& r, std::string_view key) {
    const JsonView objet = r.object(key);
    Ca3MapTexte map;
    for (qsizetype i = 0; i < objet.size(); ++i) {
        try {
            map.append({objet.keyAt(i), objet.valueAt(i).toString()});
        } catch (JsonReadError& e) {
            // Keys are put in front of the error's path, so the inner key goes first and the outer
            // one second: a bad value under "512" in "soldes_par_compte" is reported with the
            // outer key leading.
            e.prependKey(objet.keyUtf8At(i));
            e.prependKey(key);
            throw;
        }
    }
    return map;
}

// Values go out as JSON texts, the form readTextMap expects when it reads them again.
Json writeTextMap(const Ca3MapTexte& map) {
    Json objet = Json::object();
    for (const auto& [cle, valeur] : map) {
        objet.set(QStringView(cle), Json(valeur));
    }
    return objet;
}

// Two entries give "{512: 10.00, 530: 5.00}" and an empty map gives "{}". Nothing is quoted or
// escaped, so the result is for reading and cannot be reliably parsed back.
QString mapTexte(const Ca3MapTexte& map) {
    QStringList parts;
    for (const auto& [cle, valeur] : map) {
        parts.append(cle + u": "_s + valeur);
    }
    return u'{' + parts.join(u", "_s) + u'}';
}

}  // namespace

QString toString(Ca3PeriodiciteType value) {
    // These names are matched to the wire table by position; reordering or extending the table
    // means doing the same here.
    return ca3EnumTexte("Ca3PeriodiciteType", kCa3PeriodiciteWire, value, {"mensuelle", "trimestrielle"});
}
QString toString(Ca3WarningSeverite value) {
    return ca3EnumTexte("Ca3WarningSeverite", kCa3WarningSeveriteWire, value,
                        {"info", "warning", "critique"});
}
QString toString(Ca3WarningCode value) {
    // With this many codes a shifted row is easy to miss: a code inserted in the middle of the
    // table but added at the end here would give every later code its neighbour's name.
    return ca3EnumTexte(
        "Ca3WarningCode", kCa3WarningCodeWire, value,
        {"exigibiliteEncaissements", "exerciceIntrouvable", "exerciceCloture", "compteVenteFallbackDetecte",
         "compteTvaNonVentileDetecte", "tvaBruteNegative", "tvaDeductibleNegative", "baseHtIncoherente",
         "intracomNonGere", "aucuneEcritureValidee", "reportNonContigu"});
}

// ---- Ca3Montant ----

Ca3Montant Ca3Montant::fromJson(JsonView json) {
    const JsonReader r(json);
    // The exact text and the rounded euros are two separate inputs. The rounded figure is taken
    // from the server and not derived here, so "1234.56" and 1235 are stored side by side as
    // received. The designated initializers, here and in the other fromJson methods, must keep the
    // order in which the struct declares its fields, or the code does not compile.
    return {.decimalPrecis = r.string("decimal_precis"), .arrondiEuro = r.integer("arrondi_euro")};
}
Json Ca3Montant::toJson() const {
    return Json::object({{"decimal_precis", decimalPrecis}, {"arrondi_euro", arrondiEuro}});
}
QString Ca3Montant::toString() const {
    // The text stands as it is, while the integer must first be turned into a QString, as the
    // record's field values are texts.
    return comptaRecordText(
        "Ca3Montant", {{"decimalPrecis", decimalPrecis}, {"arrondiEuro", QString::number(arrondiEuro)}});
}

// ---- Ca3LigneTaxe ----

Ca3LigneTaxe Ca3LigneTaxe::fromJson(JsonView json) {
    const JsonReader r(json);
    // The rate stays the server's text and is not used to check that the tax matches the base.
    return {.tauxPct = r.string("taux_pct"),
            .baseHt = r.record("base_ht", &Ca3Montant::fromJson),
            .taxe = r.record("taxe", &Ca3Montant::fromJson)};
}
Json Ca3LigneTaxe::toJson() const {
    return Json::object({{"taux_pct", tauxPct}, {"base_ht", baseHt}, {"taxe", taxe}});
}
QString Ca3LigneTaxe::toString() const {
    return comptaRecordText("Ca3LigneTaxe",
                            {{"tauxPct", tauxPct}, {"baseHt", baseHt.toString()}, {"taxe", taxe.toString()}});
}

// ---- Ca3CadreA ----

Ca3CadreA Ca3CadreA::fromJson(JsonView json) {
    const JsonReader r(json);
    // Both lines are amounts before tax, so they are plain Ca3Montant records, without the rate
    // and tax that Ca3LigneTaxe carries.
    return {.ligne01VentesPrestationsHt = r.record("ligne_01_ventes_prestations_ht", &Ca3Montant::fromJson),
            .ligne03AcquisitionsIntracomHt =
                r.record("ligne_03_acquisitions_intracom_ht", &Ca3Montant::fromJson)};
}
Json Ca3CadreA::toJson() const {
    return Json::object({{"ligne_01_ventes_prestations_ht", ligne01VentesPrestationsHt},
                         {"ligne_03_acquisitions_intracom_ht", ligne03AcquisitionsIntracomHt}});
}
QString Ca3CadreA::toString() const {
    return comptaRecordText("Ca3CadreA",
                            {{"ligne01VentesPrestationsHt", ligne01VentesPrestationsHt.toString()},
                             {"ligne03AcquisitionsIntracomHt", ligne03AcquisitionsIntracomHt.toString()}});
}

// ---- Ca3CadreBTvaBrute ----

Ca3CadreBTvaBrute Ca3CadreBTvaBrute::fromJson(JsonView json) {
    const JsonReader r(json);
    return {.ligne08TauxNormal20 = r.record("ligne_08_taux_normal_20", &Ca3LigneTaxe::fromJson),
            .ligne9bTauxIntermediaire10 = r.record("ligne_9B_taux_intermediaire_10", &Ca3LigneTaxe::fromJson),
            .ligne10TauxReduit55 = r.record("ligne_10_taux_reduit_5_5", &Ca3LigneTaxe::fromJson),
            .ligne11TauxParticulier21 = r.record("ligne_11_taux_particulier_2_1", &Ca3LigneTaxe::fromJson),
            .ligne16TotalTvaBrute = r.record("ligne_16_total_tva_brute", &Ca3Montant::fromJson)};
}
Json Ca3CadreBTvaBrute::toJson() const {
    return Json::object({{"ligne_08_taux_normal_20", ligne08TauxNormal20},
                         {"ligne_9B_taux_intermediaire_10", ligne9bTauxIntermediaire10},
                         {"ligne_10_taux_reduit_5_5", ligne10TauxReduit55},
                         {"ligne_11_taux_particulier_2_1", ligne11TauxParticulier21},
                         {"ligne_16_total_tva_brute", ligne16TotalTvaBrute}});
}
QString Ca3CadreBTvaBrute::toString() const {
    return comptaRecordText("Ca3CadreBTvaBrute",
                            {{"ligne08TauxNormal20", ligne08TauxNormal20.toString()},
                             {"ligne9bTauxIntermediaire10", ligne9bTauxIntermediaire10.toString()},
                             {"ligne10TauxReduit55", ligne10TauxReduit55.toString()},
                             {"ligne11TauxParticulier21", ligne11TauxParticulier21.toString()},
                             {"ligne16TotalTvaBrute", ligne16TotalTvaBrute.toString()}});
}

// ---- Ca3CadreBTvaDeductible ----

Ca3CadreBTvaDeductible Ca3CadreBTvaDeductible::fromJson(JsonView json) {
    const JsonReader r(json);
    return {
        .ligne19Immobilisations = r.record("ligne_19_immobilisations", &Ca3Montant::fromJson),
        .ligne20AutresBiensServices = r.record("ligne_20_autres_biens_services", &Ca3Montant::fromJson),
        .ligne21AutreTvaADeduire = r.record("ligne_21_autre_tva_a_deduire", &Ca3Montant::fromJson),
        .ligne22ReportCreditAnterieur = r.record("ligne_22_report_credit_anterieur", &Ca3Montant::fromJson),
        .ligne23TotalTvaDeductible = r.record("ligne_23_total_tva_deductible", &Ca3Montant::fromJson)};
}
Json Ca3CadreBTvaDeductible::toJson() const {
    return Json::object({{"ligne_19_immobilisations", ligne19Immobilisations},
                         {"ligne_20_autres_biens_services", ligne20AutresBiensServices},
                         {"ligne_21_autre_tva_a_deduire", ligne21AutreTvaADeduire},
                         {"ligne_22_report_credit_anterieur", ligne22ReportCreditAnterieur},
                         {"ligne_23_total_tva_deductible", ligne23TotalTvaDeductible}});
}
QString Ca3CadreBTvaDeductible::toString() const {
    return comptaRecordText("Ca3CadreBTvaDeductible",
                            {{"ligne19Immobilisations", ligne19Immobilisations.toString()},
                             {"ligne20AutresBiensServices", ligne20AutresBiensServices.toString()},
                             {"ligne21AutreTvaADeduire", ligne21AutreTvaADeduire.toString()},
                             {"ligne22ReportCreditAnterieur", ligne22ReportCreditAnterieur.toString()},
                             {"ligne23TotalTvaDeductible", ligne23TotalTvaDeductible.toString()}});
}

// ---- Ca3Resultat ----

Ca3Resultat Ca3Resultat::fromJson(JsonView json) {
    const JsonReader r(json);
    // The four outcomes are read independently: nothing here nets the tax due against the credit
    // or derives the total to pay.
    return {.case28TvaDue = r.record("case_28_tva_due", &Ca3Montant::fromJson),
            .case25CreditAReporter = r.record("case_25_credit_a_reporter", &Ca3Montant::fromJson),
            .case26RemboursementDemande = r.record("case_26_remboursement_demande", &Ca3Montant::fromJson),
            .case32TotalAPayer = r.record("case_32_total_a_payer", &Ca3Montant::fromJson)};
}
Json Ca3Resultat::toJson() const {
    return Json::object({{"case_28_tva_due", case28TvaDue},
                         {"case_25_credit_a_reporter", case25CreditAReporter},
                         {"case_26_remboursement_demande", case26RemboursementDemande},
                         {"case_32_total_a_payer", case32TotalAPayer}});
}
QString Ca3Resultat::toString() const {
    return comptaRecordText("Ca3Resultat",
                            {{"case28TvaDue", case28TvaDue.toString()},
                             {"case25CreditAReporter", case25CreditAReporter.toString()},
                             {"case26RemboursementDemande", case26RemboursementDemande.toString()},
                             {"case32TotalAPayer", case32TotalAPayer.toString()}});
}

// ---- Ca3Metadata ----

Ca3Metadata Ca3Metadata::fromJson(JsonView json) {
    const JsonReader r(json);
    // Only the regime and the periodicity are turned into enums, through their wire tables. The
    // period's bounds and the generation time stay texts, with no date parsing, and so are written
    // back just as they came. The four fields read with optString may be none, for instance the
    // exercise's id and status.
    return {
        .idResto = r.string("id_resto"),
        .raisonSocialeResto = r.string("raison_sociale_resto"),
        .siret = r.optString("siret"),
        .numeroTvaIntracommunautaire = r.optString("numero_tva_intracommunautaire"),
        .regimeTva = r.enumValue("regime_tva", kRegimeTvaWire),
        .periodicite = r.enumValue("periodicite", kCa3PeriodiciteWire),
        .exigibiliteTva = r.string("exigibilite_tva"),
        .periodeLibelle = r.string("periode_libelle"),
        .periodeDebut = r.string("periode_debut"),
        .periodeFinInclusive = r.string("periode_fin_inclusive"),
        .idExercice = r.optString("id_exercice"),
        .exerciceStatut = r.optString("exercice_statut"),
        .nbEcrituresValidees = r.integer("nb_ecritures_validees"),
        .genereLe = r.string("genere_le"),
        .genereParUserId = r.string("genere_par_user_id"),
    };
}
Json Ca3Metadata::toJson() const {
    // The enums go back to their wire codes, not to the names that toString shows, so that
    // fromJson can find them in its tables.
    return Json::object({{"id_resto", idResto},
                         {"raison_sociale_resto", raisonSocialeResto},
                         {"siret", siret},
                         {"numero_tva_intracommunautaire", numeroTvaIntracommunautaire},
                         {"regime_tva", wireCode(regimeTva)},
                         {"periodicite", enumWireText(kCa3PeriodiciteWire, periodicite)},
                         {"exigibilite_tva", exigibiliteTva},
                         {"periode_libelle", periodeLibelle},
                         {"periode_debut", periodeDebut},
                         {"periode_fin_inclusive", periodeFinInclusive},
                         {"id_exercice", idExercice},
                         {"exercice_statut", exerciceStatut},
                         {"nb_ecritures_validees", nbEcrituresValidees},
                         {"genere_le", genereLe},
                         {"genere_par_user_id", genereParUserId}});
}
QString Ca3Metadata::toString() const {
    // The regime is shown by its wire code but the periodicity by its "type.name" text. The
    // namespace qualifier on toString is required: inside a member function the unqualified name
    // finds the member toString(), which takes no argument, and the lookup stops there.
    return comptaRecordText("Ca3Metadata",
                            {{"idResto", idResto},
                             {"raisonSocialeResto", raisonSocialeResto},
                             {"siret", comptaOptText(siret)},
                             {"numeroTvaIntracommunautaire", comptaOptText(numeroTvaIntracommunautaire)},
                             {"regimeTva", wireCode(regimeTva)},
                             {"periodicite", comptabilite::toString(periodicite)},
                             {"exigibiliteTva", exigibiliteTva},
                             {"periodeLibelle", periodeLibelle},
                             {"periodeDebut", periodeDebut},
                             {"periodeFinInclusive", periodeFinInclusive},
                             {"idExercice", comptaOptText(idExercice)},
                             {"exerciceStatut", comptaOptText(exerciceStatut)},
                             {"nbEcrituresValidees", QString::number(nbEcrituresValidees)},
                             {"genereLe", genereLe},
                             {"genereParUserId", genereParUserId}});
}

// ---- Ca3Warning ----

Ca3Warning Ca3Warning::fromJson(JsonView json) {
    const JsonReader r(json);
    // The code and severity must be known to their tables, while the context is an optional
    // free-form object kept as raw JSON because its content is not interpreted here.
    return {.code = r.enumValue("code", kCa3WarningCodeWire),
            .severite = r.enumValue("severite", kCa3WarningSeveriteWire),
            .message = r.string("message"),
            .contexte = r.optJsonObject("contexte")};
}
Json Ca3Warning::toJson() const {
    // The "contexte" key is written even when there is no context, with a default Json as its
    // value.
    return Json::object({{"code", enumWireText(kCa3WarningCodeWire, code)},
                         {"severite", enumWireText(kCa3WarningSeveriteWire, severite)},
                         {"message", message},
                         {"contexte", contexte ? *contexte : Json()}});
}
QString Ca3Warning::toString() const {
    // A missing context is shown as the word null, a present one as its JSON text. The enum calls
    // are qualified for the same reason as in Ca3Metadata::toString.
    return comptaRecordText("Ca3Warning", {{"code", comptabilite::toString(code)},
                                           {"severite", comptabilite::toString(severite)},
                                           {"message", message},
                                           {"contexte", contexte ? contexte->toText() : u"null"_s}});
}

// ---- Ca3AuditBrut ----

Ca3AuditBrut Ca3AuditBrut::fromJson(JsonView json) {
    const JsonReader r(json);
    // The two maps have keys known only at run time, which is why they go through readTextMap
    // instead of a record with fixed fields. Their amounts remain texts, like the observed base.
    return {.soldesParCompte = readTextMap(r, "soldes_par_compte"),
            .basesHtReconstitueesParTaux = readTextMap(r, "bases_ht_reconstituees_par_taux"),
            .baseHt70Observee = r.string("base_ht_70_observee")};
}
Json Ca3AuditBrut::toJson() const {
    return Json::object({{"soldes_par_compte", writeTextMap(soldesParCompte)},
                         {"bases_ht_reconstituees_par_taux", writeTextMap(basesHtReconstitueesParTaux)},
                         {"base_ht_70_observee", baseHt70Observee}});
}
QString Ca3AuditBrut::toString() const {
    return comptaRecordText("Ca3AuditBrut",
                            {{"soldesParCompte", mapTexte(soldesParCompte)},
                             {"basesHtReconstitueesParTaux", mapTexte(basesHtReconstitueesParTaux)},
                             {"baseHt70Observee", baseHt70Observee}});
}

// ---- Ca3Preview ----

Ca3Preview Ca3Preview::fromJson(JsonView json) {
    const JsonReader r(json);
    // The warnings are the one part with a fallback: without them the list is empty, which reads
    // the same as a return that raised none. The other parts are read as records with no default
    // supplied.
    return {.metadata = r.record("metadata", &Ca3Metadata::fromJson),
            .cadreA = r.record("cadre_a", &Ca3CadreA::fromJson),
            .cadreBTvaBrute = r.record("cadre_b_tva_brute", &Ca3CadreBTvaBrute::fromJson),
            .cadreBTvaDeductible = r.record("cadre_b_tva_deductible", &Ca3CadreBTvaDeductible::fromJson),
            .resultat = r.record("resultat", &Ca3Resultat::fromJson),
            .warnings = r.listOrEmpty("warnings", &Ca3Warning::fromJson),
            .auditBrut = r.record("audit_brut", &Ca3AuditBrut::fromJson)};
}
Json Ca3Preview::toJson() const {
    return Json::object({{"metadata", metadata},
                         {"cadre_a", cadreA},
                         {"cadre_b_tva_brute", cadreBTvaBrute},
                         {"cadre_b_tva_deductible", cadreBTvaDeductible},
                         {"resultat", resultat},
                         {"warnings", warnings},
                         {"audit_brut", auditBrut}});
}
QString Ca3Preview::toString() const {
    QStringList avertissements;
    // The list has no text form of its own here, so each warning is rendered first and the results
    // are joined between brackets; no warnings gives "[]".
    for (const Ca3Warning& w : warnings) {
        avertissements.append(w.toString());
    }
    return comptaRecordText("Ca3Preview", {{"metadata", metadata.toString()},
                                           {"cadreA", cadreA.toString()},
                                           {"cadreBTvaBrute", cadreBTvaBrute.toString()},
                                           {"cadreBTvaDeductible", cadreBTvaDeductible.toString()},
                                           {"resultat", resultat.toString()},
                                           {"warnings", u'[' + avertissements.join(u", "_s) + u']'},
                                           {"auditBrut", auditBrut.toString()}});
}

// Builds a preview without any server data. The regime and periodicity are set explicitly to
// monthly values, and the remaining metadata fields take their defaults; the warnings and the
// audit data are empty.
Ca3Preview Ca3Preview::placeholder() {
    // Positional initialization: the text comes first and the rounded euros second, so this
    // depends on the field order of Ca3Montant. "0.00" is also the text ca3MontantBrut gives for a
    // missing amount.
    const Ca3Montant zero{u"0.00"_s, 0};
    // The same line serves all four rates, so tauxPct reads "0" on each of them rather than the
    // rate named by the field.
    const Ca3LigneTaxe ligne{u"0"_s, zero, zero};
    return {
        .metadata = {.regimeTva = RegimeTva::reelNormalMensuel, .periodicite = Ca3PeriodiciteType::mensuelle},
        .cadreA = {zero, zero},
        .cadreBTvaBrute = {ligne, ligne, ligne, ligne, zero},
        .cadreBTvaDeductible = {zero, zero, zero, zero},
        .resultat = {zero, zero, zero, zero},
        .warnings = {},
        .auditBrut = {}};
}

// Hashes the serialized bytes, so previews with identical JSON hash alike under the same seed, and
// a field left out of toJson has no effect on the hash. Each call serializes the whole preview,
// warnings and audit maps included, which costs far more than hashing a few fields.
size_t qHash(const Ca3Preview& preview, size_t seed) {
    return qHashMulti(seed, preview.toJson().toBytes());
}

}  // namespace tavik::comptabilite
