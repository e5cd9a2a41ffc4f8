/*
 * Holds JSON objects as character arrays fixed at compile time, one per kind of answer, from a
 * payment and its VAT line to a goods reception. They are inline, so the sources that include them
 * share one definition. The compiler joins the adjacent raw literals with nothing between them, so
 * each piece has to bring its own commas and braces. sizeof also counts the closing null byte,
 * which is not part of the JSON. The values mix numbers with numeric texts, nulls with absent
 * keys, and several date forms, so that readers meet more than one spelling.
 */
#pragma once

// Valid answers of the purchasing clients, shared by the fuzz test and the benchmarks.

namespace tavik::achats::samples {

// The dates cover microseconds with Z, plain seconds with Z, a local time without an offset, and
// null. The amount is a text here, while the nested match gives its amount as a number.
inline constexpr char kPaiement[] =
    R"({"id":"p1","achat_id":"a1","montant":"120.50","moyen_paiement":"VIREMENT","id_resto":"r1",)"
    R"("created_at":"2025-03-03T10:00:00.123456Z","updated_at":"2025-03-03T10:00:00Z","date_paiement":null,)"
    R"("reference_paiement":"VIR-1","notes":null,"statut":"PLANIFIE","date_prevue":"2025-03-10T00:00:00",)"
    R"("psp_provider":"P","psp_statut":"PENDING","psp_status_reason":null,"achat_numero_facture":"F-1",)"
    R"("fournisseur_id":"f1","fournisseur_nom":"Métro","fournisseur_iban_valide":true,)"
    R"("doublon_warning":{"message":"Déjà payée ?","matches":[{"kind":"ACHAT","id":"a0","score":"PROBABLE",)"
    R"("motif":"Même montant","date_facture":"2025-02-01T00:00:00Z","montant_ttc":120.5}]}})";

// The base and the rate are texts and the VAT is a number; 20 percent of 100.00 gives the 20.
inline constexpr char kLigneTva[] =
    R"({"id":"t1","base_ht":"100.00","montant_tva":20,"regime":"STANDARD","nature":"BIENS_SERVICES","taux":"20",)"
    R"("tva_saisie_manuellement":false,"ordre":0})";

// Has no statut_workflow: PARTIELLEMENT_PAYEE with one EXECUTE payment is the pair that derives to
// soldeAPayer. The second VAT line leaves out taux, so both forms of that optional key occur.
inline constexpr char kAchatSample[] =
    R"({"id":"a1","montant_ht":"100.00","montant_ttc":120,"date_heure":"2025-03-03T10:00:00","moyen_achat":"VIREMENT",)"
    R"("type":"FACTURE","statut":"VALIDEE","statut_paiement":"PARTIELLEMENT_PAYEE","id_resto":"r1",)"
    R"("created_at":"2025-03-03T10:00:00Z","updated_at":"2025-03-04T10:00:00Z","numero_facture":"F-1",)"
    R"("lignes_tva":[{"id":"t1","base_ht":"100.00","montant_tva":20,"regime":"STANDARD","nature":"BIENS_SERVICES",)"
    R"("taux":"20"},{"id":"t2","base_ht":10,"montant_tva":0,"regime":"AUCUNE","nature":"IMMOBILISATION"}],)"
    R"("paiements":[{"id":"p1","achat_id":"a1","montant":50,"moyen_paiement":"VIREMENT","id_resto":"r1",)"
    R"("created_at":"2025-03-03T10:00:00Z","updated_at":"2025-03-03T10:00:00Z","statut":"EXECUTE"}],)"
    R"("doublon_suspect":{"score":"CERTAIN","nb_matches":1,"motif":"m","cible_kind":"ACHAT","cible_id":"a0"},)"
    R"("avoir_net_de_taxe":null,"periode_tva":"2025-03-01"})";

// Takes the lenient paths of the counts reader: 3.0 for an integer, a decimal comma in "12,5", and
// a text with a blank inside, which must not make the read fail.
inline constexpr char kCounts[] =
    R"({"a_verifier":2,"a_payer":3.0,"total":9,"montant_ht_a_payer":"1 234,5","montant_ht_payee":"12,5",)"
    R"("montant_ht_echeance_7j":40,"echeance_7j":null})";

inline constexpr char kEinvoiceDetail[] =
    R"({"id":"e1","provider":"pa","source":"PDP","provider_invoice_id":null,"statut":"EN_ATTENTE",)"
    R"("numero_facture":"F1","date_facture":"2025-03-03","devise":"EUR","profile":"BASIC WL",)"
    R"("fournisseur_nom":"Métro","fournisseur_matched":true,"payee_iban_differs":false,"montant_ht":100,)"
    R"("montant_tva":20.5,"montant_ttc":120.5,"received_at":"2025-03-03T08:00:00Z","ack_status":"SENT",)"
    R"("has_pdf":true,"has_lines":true,"lines_count":2.0,"warnings":["Ventilation TVA à vérifier"],)"
    R"("ai_matching_cost_eur":0.08,"lignes":[{"libelle":"Farine","quantite":4,"prix_unitaire_ht":18.9,)"
    R"("taux_tva":5.5,"montant_ht":75.6}],"created_at":"2025-03-03T08:00:00Z","updated_at":"2025-03-03T08:00:00Z"})";

// The most deeply nested sample. The lines under einvoice carry matching results such as
// confidence, while lignes_brutes repeats the line without them. The event's data is a free-form
// object holding an array, an object and a null.
inline constexpr char kPiece[] =
    R"({"achat_id":"a1","einvoice":{"id":"e1","provider":"pa","source":"PDP","statut":"ACHAT_CREE",)"
    R"("numero_facture":"F1","date_facture":"2025-03-03","devise":"EUR","fournisseur_nom":"Métro",)"
    R"("fournisseur_siren":"123456789","montant_ht":100,"montant_tva":20,"montant_ttc":120,)"
    R"("received_at":"2025-03-03T08:00:00Z","ack_status":"SENT","lines_count":3.0,)"
    R"("lignes":[{"libelle":"Farine","quantite":3,"prix_unitaire_ht":1.2,"taux_tva":5.5,"montant_ht":3.6,)"
    R"("confidence":91,"matched_inventory_item_id":"i1","quantite_recue":3,"notes":null}],)"
    R"("created_at":"2025-03-03T08:00:00Z","updated_at":"2025-03-03T08:00:00Z"},)"
    R"("lignes_brutes":[{"libelle":"Farine","quantite":3,"prix_unitaire_ht":1.2,"taux_tva":5.5,"montant_ht":3.6}],)"
    R"("ai_matching":{"matched_at":"2025-03-03T09:00:00Z","confidence_threshold":70,"lines_count":1,)"
    R"("cost_billed_eur":0.04},"ack_history":[{"target_status":"REFUSEE","success":true,"reason_code":"CMD_ERR"}],)"
    R"("provider_lifecycle_events":[{"event_type":"DEPOSEE","data":{"canal":"PDP","n":[1,{"x":null}]}}],)"
    R"("reception":{"id":"rc1","numero":"REC-1","statut":"VALIDEE"},)"
    R"("doublon":[{"kind":"EINVOICE","id":"e0","score":"POSSIBLE","motif":"m"}]})";

// The confidence is a fraction, 91.7, where kPiece has the whole number 91. The one invoice line
// is counted once, under high_confidence.
inline constexpr char kRunResult[] =
    R"({"incoming_einvoice":{"lignes":[{"libelle":"Farine","quantite":3,"prix_unitaire_ht":1.2,"taux_tva":5.5,)"
    R"("montant_ht":3.6,"confidence":91.7}]},"matches_summary":{"high_confidence":1,"medium_confidence":0,)"
    R"("low_confidence":0,"no_match":0,"container_type_matched":0,"total_invoice_lines":1},"cost_billed_eur":0.04,)"
    R"("pricing_mode":"PAR_LIGNE","duration_ms":812,"status":"OK","ai_usage_event_id":"u1"})";

// Its date has an offset instead of Z: 12:00 at +01:00 is 11:00 UTC.
inline constexpr char kCostPreview[] =
    R"({"cost_eur":0.12,"pricing_mode":"PAR_LIGNE","invoice_lines_count":4,"candidates_count":30,)"
    R"("candidates_source":"CATALOGUE","analyse_existante":true,"analyse_existante_at":"2025-03-01T12:00:00+01:00",)"
    R"("analyses_precedentes":1})";

// The preview holds an object of its own, doublon_einvoice, and the size is an integer written as
// 2048.0.
inline constexpr char kDocument[] =
    R"({"id":"d1","type":"FACTURE_FOURNISSEUR","nom_original":"f.pdf","nom_fichier":"x.pdf",)"
    R"("mime_type":"application/pdf","taille_octets":2048.0,"id_resto":"r1","created_at":"2025-03-03T10:00:00Z",)"
    R"("is_facturx":true,"facturx_preview":{"numero_facture":"F1","date_facture":"2025-03-03",)"
    R"("fournisseur_nom":"Métro","montant_ht":100,"montant_tva":20,"montant_ttc":120,"devise":"EUR",)"
    R"("profile":"EN16931","has_lines":true,"warnings":["w"],"doublon_einvoice":{"id":"e1","statut":"IGNOREE"}}})";

// The content travels in the answer, so download_url is null. Eight base64 characters with two of
// padding stand for 4 bytes, which agrees with taille_octets.
inline constexpr char kDownload[] =
    R"({"id":"d1","nom_original":"f.pdf","nom_fichier":"x.pdf","mime_type":"application/pdf","taille_octets":4,)"
    R"("file_base64":"JVBERg==","download_url":null,"download_url_expires_in":300})";

// The total follows from the single line, 2 × 112 = 224, and the line's reception_id names the
// enclosing record.
inline constexpr char kReception[] =
    R"({"id":"rc1","numero":"REC-1","date_reception":"2025-03-03","statut":"VALIDEE","id_resto":"r1",)"
    R"("created_at":"2025-03-03T10:00:00Z","updated_at":"2025-03-03T10:00:00Z","total_reel_ht":224,)"
    R"("lignes":[{"id":"l1","quantite_recue":2,"reception_id":"rc1","created_at":"2025-03-03T10:00:00Z",)"
    R"("updated_at":"2025-03-03T10:00:00Z","prix_unitaire":112,"ligne_bon_commande_id":"bcl1"}]})";

}  // namespace tavik::achats::samples
