/*
 * Holds JSON answers as compile-time strings, from a single VAT line up to a purchase with its
 * lines and payments, a period, a return and a correction's result. Each constant stands alone,
 * but they tell one story through shared ids such as a1, l1 and p-2026-01, and their amounts agree
 * with one another. The samples mix the forms a value can take, with numbers as text or bare and
 * optional keys present or left out, so a reader has to cope with each form. Tidying a value can
 * therefore remove a case.
 */
#pragma once

// Valid answers of the publisher's books, shared by the record tests, the fuzz test and the
// benchmarks.

namespace tavik::editeur::samples {

// The compiler joins the adjacent raw strings with nothing between them, so each piece must bring
// its own comma. The base is text and the VAT a bare number, 20 % of 100.00 being 20. The order is
// written 0.0 although it is a whole number, and the confirmation date is null, not left out.
inline constexpr char kLigne[] =
    R"({"id":"l1","achat_id":"a1","base_ht":"100.00","montant_tva":20,"regime":"STANDARD","nature":"SERVICES",)"
    R"("tva_saisie_manuellement":false,"ordre":0.0,"taux":"20","mecanisme_tva":"ACHAT_FRANCE",)"
    R"("categorie_service":"LOGICIEL_SAAS","exonere":false,"origine_decision":"AUTOMATIQUE",)"
    R"("statut_qualification":"QUALIFIEE","qualification_confirmee_le":null})";

// The totals add up: 100.00 plus 20.00 makes 120.00, and the one payment of 50 equals
// montant_paye, hence the partial status. The file size has a fraction, 2048.7, which a reader of
// whole bytes has to cope with. The nested line leaves out several keys that the line above
// carries, such as categorie_service.
inline constexpr char kAchat[] =
    R"({"id":"a1","type":"FACTURE","numero":"F-2026-001","numero_normalise":"F2026001",)"
    R"("date_facture":"2026-01-15","statut_paiement":"PARTIEL","montant_paye":"50","devise":"EUR",)"
    R"("montant_ht_eur":"100.00","montant_tva_eur":"20.00","montant_ttc_eur":"120.00","mecanisme":"ACHAT_FRANCE",)"
    R"("nature":"SERVICES","mention_option_debits":false,"coefficient_admission":"1","statut_saisie":"VALIDEE",)"
    R"("created_at":"2026-01-15T09:00:00Z","updated_at":"2026-01-16T09:00:00Z","fournisseur_id":"f1",)"
    R"("date_reception":"2026-01-15","date_exigibilite":"2026-01-20","periode_rattachement_id":"p-2026-01",)"
    R"("moyen_paiement":"VIREMENT","piece_taille_octets":2048.7,"piece_mime":"application/pdf",)"
    R"("lignes_tva":[{"id":"l1","achat_id":"a1","base_ht":"100.00","montant_tva":20,"regime":"STANDARD",)"
    R"("nature":"SERVICES","tva_saisie_manuellement":false,"ordre":0,"taux":"20","mecanisme_tva":"ACHAT_FRANCE",)"
    R"("statut_qualification":"QUALIFIEE"}],)"
    R"("paiements":[{"id":"pay1","achat_id":"a1","date_paiement":"2026-01-20","montant":"50",)"
    R"("moyen_paiement":"VIREMENT","reference":"VIR-1"}]})";

// An invoice in dollars under reverse charge: 100.00 / 1.0858 rounds to 92.10, and 20 % of that is
// 18.42. The supplier charges no VAT, so the total with tax equals the total without it. The
// second warning has no severity. The duplicate shows why numbers are normalised: "F-1" and "F 1"
// both become F1.
inline constexpr char kDetail[] =
    R"({"achat":{"id":"a1","type":"FACTURE","numero":"F-1","numero_normalise":"F1","date_facture":"2026-01-15",)"
    R"("statut_paiement":"NON_PAYE","devise":"USD","montant_ht_eur":"92.10","montant_ttc_eur":"92.10",)"
    R"("mecanisme":"AUTOLIQ_SERVICE_ETRANGER","nature":"SERVICES","mention_option_debits":false,)"
    R"("statut_saisie":"BROUILLON","created_at":"2026-01-15T09:00:00Z","updated_at":"2026-01-15T09:00:00Z",)"
    R"("montant_ht_devise":"100.00","taux_change":"1.0858","date_taux_change":"2026-01-14","source_taux":"BCE",)"
    R"("lignes_tva":[{"id":"l1","achat_id":"a1","base_ht":"92.10","montant_tva":"18.42","regime":"AUTOLIQUIDEE",)"
    R"("nature":"SERVICES","tva_saisie_manuellement":false,"ordre":0,"taux":"20"}]},)"
    R"("mecanisme_propose":"AUTOLIQ_SERVICE_ETRANGER","exigibilite":{"regle_appliquee":"PRESTATION_283_2",)"
    R"("explication_fr":"Exigible à la réalisation","reference_legale":"CGI art. 283-2","date_exigibilite":"2026-01-31",)"
    R"("fractions":[{"date":"2026-01-31","part_ht":"92.10","part_tva":"18.42"}]},"periode":{"id":"p-2026-01",)"
    R"("libelle":"Janvier 2026","date_debut":"2026-01-01","date_fin":"2026-01-31","statut":"BROUILLON",)"
    R"("est_figee":false},"avertissements":[{"code":"QUALIFICATION_A_VERIFIER","message":"Ligne à trancher",)"
    R"("severite":"CRITIQUE"},{"code":"X","message":"m"}],"doublon":{"existe":true,"numero_normalise":"F1",)"
    R"("achats":[{"id":"a0","type":"FACTURE","numero":"F 1","date_facture":"2025-12-15","montant_ttc_eur":92.1,)"
    R"("statut_saisie":"VALIDEE"}]}})";

// The stored deadline equals the proposed one, so the gap is 0 days, and the J-7 alert falls on 17
// February, seven days before the 24th. The period is prepared but not frozen, and it has one
// document while another is still missing.
inline constexpr char kPeriode[] =
    R"({"id":"p-2026-01","frequence":"MENSUELLE","date_debut":"2026-01-01","date_fin":"2026-01-31",)"
    R"("libelle":"Janvier 2026","est_partielle":false,"date_limite_depot":"2026-02-24","deadline_source":"CALCULEE",)"
    R"("statut":"PREPAREE","created_at":"2026-01-01T00:00:00Z","updated_at":"2026-02-02T10:00:00Z","annee":2026,)"
    R"("echeance_confirmee":false,"echeance_proposee":{"disponible":true,"date_proposee":"2026-02-24",)"
    R"("ecart_avec_valeur_stockee_jours":0},"est_figee":false,"alertes":[{"code":"J-7",)"
    R"("date_jalon":"2026-02-17","libelle":"J-7","message":"Plus qu’une semaine","atteint":false}],)"
    R"("transitions_possibles":["deposer","rouvrir"],"nb_documents":1,"documents_manquants":["ACCUSE_RECEPTION"],)"
    R"("nb_corrections_en_attente":0})";

// Deductible VAT exceeds the gross, so nothing is due and the credit is 38.42 - 18.42 = 20.00. The
// two lines differ in shape: the first has a base, no amount and plain ids of its pieces, the
// second an amount, no base and contributors as objects. The severity is in lower case here and in
// capitals in the other samples.
inline constexpr char kCa3[] =
    R"({"periode_id":"p-2026-01","libelle":"Janvier 2026","date_debut":"2026-01-01","date_fin":"2026-01-31",)"
    R"("statut":"BROUILLON","source":"LIVE","millesime_ca3":2026,"version_moteur":"3.2","total_brut":"18.42",)"
    R"("total_deductible":38.42,"net_du":"0","credit":"20.00","est_bloquante":false,"declaration_neant":false,)"
    R"("nb_pieces_achat":2,"nb_ventes":0,"nb_regularisations":0,"lignes":[{"code_dgfip":"A3",)"
    R"("numero_affiche":"A3","libelle":"Achats de services","base_ht":"92.10","contributeurs":[],)"
    R"("pieces_contributrices":["a1","a2"]},{"code_dgfip":"20","numero_affiche":"20","libelle":"Déductible",)"
    R"("montant":"38.42","contributeurs":[{"id":"a1","nature":"ACHAT"}]}],"avertissements":[{"code":"W",)"
    R"("severite":"critique","message":"m"}]})";

// The correction moves a line to reverse charge in a filed period, so a regularisation is required
// although the net effect is nil: 18.42 gross less 18.42 deductible gives 0.00. The first way
// leaves out hors_logiciel and the second sets it to true, so a reader must not count on the key.
// The list by period is empty, not absent.
inline constexpr char kCorrectionResultat[] =
    R"({"correction":{"id":"c1","achat_id":"a1","famille":"QUALIFICATION","version_avant":1,"version_apres":2,)"
    R"("avant":{"mecanisme_tva":"ACHAT_FRANCE"},"apres":{"mecanisme_tva":"AUTOLIQ_SERVICE_ETRANGER"},)"
    R"("motif":"Prestataire irlandais","corrige_le":"2026-03-02T10:00:00Z","periode_id":"p-2026-01",)"
    R"("statut_periode":"DEPOSEE","regularisation_requise":true,"contributions_figees":[{"periode_id":"p-2026-01",)"
    R"("libelle":"Janvier 2026","statut":"DEPOSEE","part_ht":"92.10","part_tva":"18.42","delta":{"piece_id":"a1",)"
    R"("periode_origine":{"id":"p-2026-01","libelle":"Janvier 2026"},"delta_tva_brute":"18.42",)"
    R"("delta_tva_deductible":"18.42","delta_tva_nette":"0.00","lignes":[{"code_dgfip":"A3","delta_base":"92.10",)"
    R"("delta_montant":"0"}]}}]},"message":"Correction enregistrée","classification":{"type_erreur":)"
    R"("AUTOLIQUIDATION_OMISE","statut":"VOIES_PRESENTEES","libelle":"Autoliquidation omise","message":"m",)"
    R"("voies":[{"code":"V1","libelle":"Rattrapage","type_regularisation":"AUTOLIQUIDATION_OMISE"},)"
    R"({"code":"V2","libelle":"Rectificative","hors_logiciel":true,"type_regularisation":"TYPE_FUTUR"}],)"
    R"("par_periode":[]},"avertissements":[{"code":"EDITEUR_CORRECTION_PERIODE_DEPOSEE","message":"m",)"
    R"("severite":"CRITIQUE"}]})";

// Transcription and qualification keep separate version counts, one on the purchase and one on
// each line, and both happen to stand at 2. One version of the line is active. The first version
// names no correction and no state, as nothing had changed yet, while the second has both.
inline constexpr char kHistorique[] =
    R"({"achat_id":"a1","transcription_version":2,"corrections":[{"id":"c1","achat_id":"a1",)"
    R"("famille":"TRANSCRIPTION","version_avant":1,"version_apres":2,"motif":"Date mal lue",)"
    R"("corrige_le":"2026-03-02T10:00:00Z"}],"lignes":[{"ligne_id":"l1","achat_id":"a1",)"
    R"("qualification_version":2,"versions":[{"numero_version":1,"active":false},{"numero_version":2,)"
    R"("active":true,"correction_id":"c2","etat":{"mecanisme_tva":"AUTOLIQ_SERVICE_ETRANGER"}}]}],"nb_en_attente":1})";

// A category gives its legal keys and texts as lists, a ground gives them as single strings, so
// the two can't share one reader unchanged. The category's value is the one that kLigne uses.
inline constexpr char kReferentiel[] =
    R"({"categories":[{"valeur":"LOGICIEL_SAAS","libelle":"Logiciel en ligne","taxable":true,)"
    R"("statut_qualification":"QUALIFIEE","cles_juridiques":["CGI_259"],"bases_juridiques":["CGI, art. 259"]}],)"
    R"("motifs":[{"valeur":"OPERATIONS_CHANGE_DEVISES","libelle":"Change","base_juridique":"CGI_261C",)"
    R"("libelle_juridique":"CGI, art. 261 C"}]})";

}  // namespace tavik::editeur::samples
