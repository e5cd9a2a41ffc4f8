/*
 * Holds JSON texts as compile-time character arrays, with one definition shared by the sources
 * that include them. The compiler joins adjacent raw pieces with nothing between them, so a sample
 * is a single line of JSON and the commas between members must stand inside the pieces. The
 * characters )" end a raw piece, so a value containing them would need a custom delimiter.
 * Accented letters must be compiled as UTF-8 for the text to be valid JSON. Since the comparison
 * is on text, key order, explicit nulls and the spelling of numbers count as much as the values.
 */
#pragma once

// Complete JSON samples of the records, every key present in the order the records write them,
// values in the form the writers produce (instants in UTC with milliseconds, decimals with a
// fraction), so that reading then writing gives the same text.

namespace tavik::samples {

// Null is spelled out for phone, notes and updated_at, so a writer that dropped empty fields would
// give a shorter text. The order inside allowed_channels must survive as well.
inline constexpr char kUser[] =
    R"({"id":"u1","first_name":"Léa","last_name":"Martin","role":"RESP_SALLE","is_active":true,)"
    R"("is_tavik_staff":false,"is_super_admin":true,"must_change_password":true,"allowed_channels":["SERVICE","BAR"],)"
    R"("email":"lea@example.fr","id_resto":"r1","phone":null,"hire_date":"2023-09-01","notes":null,)"
    R"("created_at":"2024-01-02T03:04:05.006Z","updated_at":null})";

// printer_config nests a record with its own null and a further drawer object, so the text comes
// back whole only if the inner levels keep their keys and order too. The port is the integer 9100,
// not 9100.0.
inline constexpr char kDevice[] =
    R"({"id":"d1","id_resto":"r1","code":"CAISSE-1","name":"Caisse","is_active":true,"requires_user_pin":true,)"
    R"("allowed_channels":["CUISINE"],"has_caisse":true,"has_receipt_printer":true,"has_cash_drawer":false,)"
    R"("is_main_cash_register":true,"printer_config":{"printer_name":null,"paper_width":80,)"
    R"("drawer":{"m":1,"t1":50,"t2":500,"x":"kept"},"connection_mode":"NETWORK","printer_ip":"192.168.1.50",)"
    R"("printer_port":9100},"last_seen_at":"2024-05-01T08:00:00.000Z","created_by_user_id":null,)"
    R"("created_at":null,"updated_at":"2024-05-02T08:00:00.000Z"})";

// An open session: ended_at and end_reason are both null. expires_at lies one hour after
// last_activity_at (08:10 to 09:10), not one hour after started_at.
inline constexpr char kOperatorSession[] =
    R"({"id":"s1","device_id":"d1","user_id":"u1","id_resto":"r1","started_at":"2024-05-01T08:00:00.000Z",)"
    R"("last_activity_at":"2024-05-01T08:10:00.000Z","expires_at":"2024-05-01T09:10:00.000Z","ended_at":null,)"
    R"("end_reason":null})";

// siret is a quoted string of fourteen digits and must not turn into a number. The payouts flag
// differs from the charges flag, so mixing up the two shows in the text.
inline constexpr char kResto[] =
    R"({"id":"r1","nom":"Chez Léa","adresse":"1 rue X","is_open":true,"is_active":true,"telephone":null,)"
    R"("email":"a@b.fr","siret":"12345678900011","siren":null,"online_ordering_enabled":false,)"
    R"("online_ordering_disabled_reason":"Fermé","stripe_connected_account_id":"acct_1",)"
    R"("stripe_details_submitted":true,"stripe_charges_enabled":true,"stripe_payouts_enabled":false,)"
    R"("stripe_default_currency":"eur","stripe_onboarding_completed_at":"2024-02-03T04:05:06.000Z"})";

// created_at has neither milliseconds nor a zone and updated_at is the word "hier", so these two
// come back unchanged only if they are carried as text and not parsed into instants. The default
// rate is the number 5.5, while the list of allowed rates holds strings such as "5.5"; the quotes
// must stay on one side only.
inline constexpr char kParametresFiscaux[] =
    R"({"id":"p1","id_resto":"r1","forme_juridique":"SAS","regime_imposition":null,)"
    R"("regime_tva":"REEL_NORMAL_MENSUEL","exigibilite_tva":"DEBITS","numero_tva_intracommunautaire":null,)"
    R"("code_naf":"5610A","date_cloture_exercice":"12-31",)"
    R"("duree_amortissement_par_categorie":{"informatique":3,"mobilier":10},"seuil_immobilisation_eur":500.0,)"
    R"("taux_tva_par_defaut":5.5,"prefixe_facture_b2b":"FB","created_at":"2024-01-01T00:00:00",)"
    R"("updated_at":"hier","taux_tva_par_defaut_autorises":["20","10","5.5","2.1"]})";

// The same object is repeated word for word inside the mouvements list of kSession, so a change to
// its keys has to be made in both places.
inline constexpr char kMouvement[] =
    R"({"id":"m1","id_session_caisse":"s1","id_resto":"r1","id_device":"d1","id_user":null,"type":"APPORT",)"
    R"("montant":20.5,"sens":"IN","motif":"Monnaie","date_heure":"2024-05-01T08:00:00.000Z","source_type":null,)"
    R"("source_id":null,"signature":"sig","hash_prev_mouvement":"h0","created_at":"2024-05-01T08:00:01.000Z"})";

// solde_theorique agrees with the other figures: 150.0 at opening plus the 20.5 brought in by the
// one movement gives 170.5. ecart_fermeture is -0.5 although both closing amounts are null, so it
// must be read and written as it stands, not recomputed.
inline constexpr char kSession[] =
    R"({"id":"s1","id_resto":"r1","id_device":"d1","id_user_ouverture":"u1","id_user_fermeture":null,)"
    R"("user_ouverture_prenom":"Léa","user_ouverture_nom":null,"user_fermeture_prenom":null,)"
    R"("user_fermeture_nom":null,"statut":"OUVERTE","ouverte_at":"2024-05-01T06:00:00.000Z","fermee_at":null,)"
    R"("cloturee_at":null,"fond_ouverture":150.0,"comptage_ouverture":150.0,"comptage_fermeture":null,)"
    R"("theorique_fermeture":null,"ecart_fermeture":-0.5,"commentaire_fermeture":null,"id_ticket_z":null,)"
    R"("device_name":"Caisse","solde_theorique":170.5,"mouvements":[)"
    R"({"id":"m1","id_session_caisse":"s1","id_resto":"r1","id_device":"d1","id_user":null,"type":"APPORT",)"
    R"("montant":20.5,"sens":"IN","motif":"Monnaie","date_heure":"2024-05-01T08:00:00.000Z","source_type":null,)"
    R"("source_id":null,"signature":"sig","hash_prev_mouvement":"h0","created_at":"2024-05-01T08:00:01.000Z"}]})";

// table_numero is the string "4" here, whereas numero in kRestoTable is the integer 12.
inline constexpr char kCashPending[] =
    R"({"paiement_id":"p1","montant":12.3,"date_paiement":"2024-05-01T12:00:00.000Z","id_user":"u1",)"
    R"("user_prenom":null,"user_nom":null,"numero_ticket_addition":"A-12","table_numero":"4","id_commande":null,)"
    R"("id_resto":"r1"})";

// Prices are strings with two decimals ("12.50" less 20% is "10.00"), so their trailing zero must
// survive, while deposit_credit_remaining is a plain number. The section carries just nom and
// choix, unlike the fuller one in kCartItem, so keys that are absent must stay absent. An empty
// string, as in total_already_paid, must not become null.
inline constexpr char kBillOverview[] =
    R"({"sections_to_pay":[{"client_id":"c","client_nom":"Léa","items":[{"ligne_id":"l1","id_payeur":"c",)"
    R"("produit_id":"p","is_menu":true,"est_personnalisable":false,"produit_nom":"Menu","unit_price":"12.50",)"
    R"("unit_price_after_remise":"10.00","remise":"20%","photo_url":"produits/menu.png","description":"",)"
    R"("remarques":"sans sel","components":[],"sections":[{"nom":"Entrée","choix":[{"nom":"Soupe"}]}],)"
    R"("service_tps_estimation":600,"pickup_code":""}],"total_by_client":"10.00",)"
    R"("is_employee":false}],"total_to_pay":"10.00","sections_stripe_processing":[],)"
    R"("total_stripe_processing":"0.00","sections_already_paid":[],"total_already_paid":"","total_full":"10.00",)"
    R"("deposit_credit_remaining":5.0})";

// The amounts add up: 3.64 before tax plus 0.36 of tax is 4.0, and with no discount or deposit
// net_to_pay is also 4.0. The rate in tva_summary is the integer 10, without the fraction that the
// amounts carry.
inline constexpr char kPreTicket[] =
    R"({"numero_commande":"42","date_edition":"2024-05-01T12:00:00.000Z","resto_nom":"Chez Léa",)"
    R"("resto_adresse":"1 rue X","resto_siret":"123","resto_telephone":"01","table_numero":"4",)"
    R"("items":[{"nom":"Café","qte":2}],"tva_summary":[{"taux":10,"total_ht":3.64,"total_tva":0.36,)"
    R"("total_ttc":4.0}],"total_before_remise":4.0,"total_ttc":4.0,"total_ht":3.64,"total_tva":0.36,)"
    R"("remise_totale":0.0,"remise_ligne_totale":0.0,"remise_commande_totale":0.0,"remise_code":null,)"
    R"("deposit_credit":0.0,"net_to_pay":4.0})";

// happyHour and qrCodeLinked are in camel case among snake case keys and must be matched exactly.
// The two dates stand in the middle of the record, so the writer cannot leave them for the end.
inline constexpr char kRestoTable[] =
    R"({"id":"t1","etage":1,"payment_mode":"PAY_BEFORE_ORDER","is_comptoir":false,"is_table_service":true,)"
    R"("id_resto":"r1","happyHour":true,"qrCodeLinked":false,"created_at":"2024-01-01T00:00:00.000Z",)"
    R"("updated_at":"2024-01-02T00:00:00.000Z","numero":12,"nb_places":4,"xx":120.0,"yy":80.5,"rotation":null,)"
    R"("map_scale":1.5,"photo_url":"rond4.png","numero_comptoir":null,"ordering_enabled":false,)"
    R"("ordering_block_reason":"MANUAL","is_click_collect_comptoir":false,"link_primary_table_id":"t0",)"
    R"("link_label":"Groupe A"})";

// The nested totals are consistent: 2 x 0.5 gives 1.0 for the component, 1.5 + 0.5 gives 2.0 of
// extras, and 12.0 + 2.0 gives the choice its 14.0. That total starts from prix_menu_part_ttc, not
// from the catalogue price of 15.0.
inline constexpr char kCartItem[] =
    R"({"ligne_id":"l1","id_payeur":"c1","produit_id":"p1","is_menu":true,"est_personnalisable":false,)"
    R"("produit_nom":"Menu midi","unit_price":"21.00","unit_price_after_remise":"21.00","remise":"",)"
    R"("photo_url":"","description":"","remarques":"","components":[{"section_component_id":"sc",)"
    R"("inventory_item_id":"ii","nom":"Frites","quantite":2,"prix_unitaire":0.5,"total":1.0}],)"
    R"("sections":[{"section_id":"s","nom":"Plat","min_choix":1,"max_choix":1,"choix":[{"contenir_id":"k",)"
    R"("produit_id":"p2","nom":"Burger","description":"","remarques":"","taux_tva":10.0,"prix_catalogue_ttc":15.0,)"
    R"("prix_menu_part_ttc":12.0,"extras":{"menu_prix_extra":1.5,"components_extra":0.5,"total_extra":2.0},)"
    R"("total_ttc":14.0,"components":[]}]}],"service_tps_estimation":90,"pickup_code":"AB12"})";

}  // namespace tavik::samples
