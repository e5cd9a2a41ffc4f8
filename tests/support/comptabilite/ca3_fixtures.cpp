/*
 * Builds a VAT return preview and the establishment's tax settings. The preview is assembled from
 * two helpers, one for an amount and one for a taxed line, and its figures are literals that
 * nothing here computes or checks. They do add up from one section to the next, so changing one
 * amount means changing the totals that depend on it. Both records carry the same VAT number.
 */
#include "support/comptabilite/ca3_fixtures.h"

#include <QJsonArray>

using namespace Qt::StringLiterals;

namespace tavik::test {

namespace {

// Writes one amount in its two forms, exact decimal text and whole euros. The rounding is the
// caller's: "12345678.90" goes with 12345679, and "-134257.89" with -134258.
QJsonObject montantJson(const QString& decimal, int euros) {
    return QJsonObject{{"decimal_precis", decimal}, {"arrondi_euro", euros}};
}

// The tax is passed in, not derived from the rate and base, so the three have to agree: 5.5 % of
// 2000.00 is 110.00. The rate is text, unlike the numeric default rate in the tax settings.
QJsonObject ligneTaxeJson(const QString& taux, const QString& base, int baseEuros, const QString& taxe,
                          int taxeEuros) {
    return QJsonObject{{"taux_pct", taux},
                       {"base_ht", montantJson(base, baseEuros)},
                       {"taxe", montantJson(taxe, taxeEuros)}};
}

}  // namespace

// `periode` only reaches the label: the bounds stay February 2026 for any period, quarterly ones
// included. `periodicite` is copied as given and also picks the VAT regime, where any value but
// "TRIMESTRIELLE" gives the monthly one.
QJsonObject ca3PreviewJson(const QString& periode, const QString& periodicite, bool avecNulls) {
    // Stands in for the SIRET, the VAT number, the fiscal year's id and status, and the whole
    // warnings list when `avecNulls` is set. The keys remain, so a reader meets null rather than
    // an absent key, and for the warnings null rather than an empty array.
    const QJsonValue nul = QJsonValue::Null;
    return QJsonObject{
        {"metadata",
         QJsonObject{{"id_resto", "r1"},
                     {"raison_sociale_resto", "Bistrot des Halles SAS"},
                     {"siret", avecNulls ? nul : QJsonValue(u"81234567800019"_s)},
                     {"numero_tva_intracommunautaire", avecNulls ? nul : QJsonValue(u"FR12812345678"_s)},
                     {"regime_tva",
                      periodicite == u"TRIMESTRIELLE" ? "REEL_NORMAL_TRIMESTRIEL" : "REEL_NORMAL_MENSUEL"},
                     {"periodicite", periodicite},
                     {"exigibilite_tva", "DEBITS"},
                     {"periode_libelle", QString(u"Période "_s + periode)},
                     {"periode_debut", "2026-02-01"},
                     {"periode_fin_inclusive", "2026-02-28"},
                     {"id_exercice", avecNulls ? nul : QJsonValue(u"exo-2026"_s)},
                     {"exercice_statut", avecNulls ? nul : QJsonValue(u"OUVERT"_s)},
                     {"nb_ecritures_validees", 3.7},
                     {"genere_le", "2026-03-02T08:00:00Z"},
                     {"genere_par_user_id", "u1"}}},
        {"cadre_a", QJsonObject{{"ligne_01_ventes_prestations_ht", montantJson(u"12345678.90"_s, 12345679)},
                                {"ligne_03_acquisitions_intracom_ht", montantJson(u"0.00"_s, 0)}}},
        {"cadre_b_tva_brute",
         QJsonObject{
             {"ligne_08_taux_normal_20", ligneTaxeJson(u"20"_s, u"1000.00"_s, 1000, u"200.00"_s, 200)},
             {"ligne_9B_taux_intermediaire_10",
              ligneTaxeJson(u"10"_s, u"11000000.00"_s, 11000000, u"1100000.00"_s, 1100000)},
             {"ligne_10_taux_reduit_5_5", ligneTaxeJson(u"5.5"_s, u"2000.00"_s, 2000, u"110.00"_s, 110)},
             {"ligne_11_taux_particulier_2_1", ligneTaxeJson(u"2.1"_s, u"0.00"_s, 0, u"0.00"_s, 0)},
             {"ligne_16_total_tva_brute", montantJson(u"1100310.00"_s, 1100310)}}},
        {"cadre_b_tva_deductible",
         QJsonObject{{"ligne_19_immobilisations", montantJson(u"0.00"_s, 0)},
                     {"ligne_20_autres_biens_services", montantJson(u"-134257.89"_s, -134258)},
                     {"ligne_21_autre_tva_a_deduire", montantJson(u"0.00"_s, 0)},
                     {"ligne_22_report_credit_anterieur", montantJson(u"0.00"_s, 0)},
                     {"ligne_23_total_tva_deductible", montantJson(u"-134257.891"_s, -134258)}}},
        {"resultat", QJsonObject{{"case_28_tva_due", montantJson(u"1234567.891"_s, 1234568)},
                                 {"case_25_credit_a_reporter", montantJson(u"0.00"_s, 0)},
                                 {"case_26_remboursement_demande", montantJson(u"0.00"_s, 0)},
                                 {"case_32_total_a_payer", montantJson(u"1234567.891"_s, 1234568)}}},
        {"warnings", avecNulls ? nul
                               : QJsonValue(QJsonArray{QJsonObject{
                                     {"code", "EXIGIBILITE_ENCAISSEMENTS"},
                                     {"severite", "WARNING"},
                                     {"message", "La TVA des prestations est due à l'encaissement."},
                                     {"contexte", QJsonObject{{"comptes", QJsonArray{"706100"}}}}}})},
        {"audit_brut", QJsonObject{{"soldes_par_compte",
                                    QJsonObject{{"706100", "-11000000.00"}, {"445710", "-1100000.00"}}},
                                   {"bases_ht_reconstituees_par_taux", QJsonObject{{"10", "11000000.00"}}},
                                   {"base_ht_70_observee", "11000000.00"}}},
    };
}

// `regime` sets only the VAT regime and is not checked; the income tax regime stays "IS". The
// default rate is the number 10 while the permitted rates are strings, so matching one against the
// other needs a conversion.
QJsonObject parametresFiscauxJson(const QString& regime) {
    return QJsonObject{{"id", "pf1"},
                       {"id_resto", "r1"},
                       {"forme_juridique", "SAS"},
                       {"regime_imposition", "IS"},
                       {"regime_tva", regime},
                       {"exigibilite_tva", "DEBITS"},
                       {"numero_tva_intracommunautaire", "FR12812345678"},
                       {"code_naf", "5610A"},
                       {"date_cloture_exercice", "12-31"},
                       {"duree_amortissement_par_categorie", QJsonObject{{"MATERIEL", 5}}},
                       {"seuil_immobilisation_eur", 500},
                       {"taux_tva_par_defaut", 10},
                       {"prefixe_facture_b2b", "FA"},
                       {"created_at", "2025-01-01T00:00:00Z"},
                       {"updated_at", "2025-01-01T00:00:00Z"},
                       {"taux_tva_par_defaut_autorises", QJsonArray{"5.5", "10", "20"}}};
}

}  // namespace tavik::test
