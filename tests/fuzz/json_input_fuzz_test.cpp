// Mutated inputs against the JSON facade, the real-time message parser and the records' readers:
// whatever the bytes, only the documented error kinds come out (JsonParseError from parsing,
// JsonReadError from strict readers, nothing at all from the tolerant ones), and the process goes
// on. The count is bounded so that the run takes seconds; TAVIK_FUZZ_ROUNDS raises it for a
// longer run (the sanitizer build, for instance).

#include <gtest/gtest.h>

#include "core/models/auth_records.h"
#include "core/models/bill_overview.h"
#include "core/models/component.h"
#include "core/models/device_model.h"
#include "core/models/device_operator_session.h"
#include "core/models/media_upload.h"
#include "core/models/order_preview.h"
#include "core/models/parametres_fiscaux.h"
#include "core/models/payment_responses.h"
#include "core/models/pre_ticket.h"
#include "core/models/record_samples.h"
#include "core/models/resto_model.h"
#include "core/models/resto_table.h"
#include "core/models/session_caisse.h"
#include "core/models/shared_cart.h"
#include "core/models/table_entity.h"
#include "core/models/terminal_records.h"
#include "core/models/user_model.h"
#include "core/printing/degraded_receipt_payload.h"
#include "core/printing/printer_service.h"
#include "core/printing/receipt_layout.h"
#include "core/utils/json_reader.h"
#include "core/utils/ws_date_text.h"
#include "core/ws/dispatch/service_dispatch_served_patch.h"
#include "core/ws/dispatch/service_dispatch_snapshot_reader.h"
#include "core/ws/inbox/service_inbox_normalizer.h"
#include "core/ws/inbox/ws_service_inbox_providers.h"
#include "core/ws/models/ws_chat_events.h"
#include "core/ws/reservations/ws_reservation_event.h"
#include "core/ws/tables/ws_table_event.h"
#include "core/ws/ws_message_parser.h"
#include "features/admin/editeur/editeur_samples.h"
#include "features/admin/editeur/models/editeur_achat.h"
#include "features/admin/editeur/models/editeur_correction.h"
#include "features/admin/editeur/models/editeur_periode_tva.h"
#include "features/admin/editeur/models/editeur_qualification.h"
#include "features/staff/achats/achats_samples.h"
#include "features/staff/achats/documents/models/document_stock.h"
#include "features/staff/achats/e_invoices/models/ai_matching_records.h"
#include "features/staff/achats/e_invoices/models/e_invoice_records.h"
#include "features/staff/achats/factures/models/achat_counts.h"
#include "features/staff/achats/factures/models/facture.h"
#include "features/staff/achats/factures/models/paiement_fournisseur.h"
#include "features/staff/achats/factures/models/piece_electronique.h"
#include "features/staff/achats/receptions_core/models/reception.h"
#include "features/staff/cfd/models/cfd_snapshot.h"
#include "features/staff/clients_pro/models/client_pro.h"
#include "features/staff/clients_pro/models/client_pro_consommateur.h"
#include "features/staff/clients_pro/models/client_pro_stats.h"
#include "features/staff/pos/models/add_items_result.h"
#include "features/staff/pos/models/order_draft.h"
#include "features/staff/pos/models/past_order.h"
#include "features/staff/pos/models/till_catalog.h"
#include "features/staff/stocks/dashboard_stock/models/stock_alert.h"
#include "features/staff/stocks/models/stock_inventory_count.h"
#include "features/staff/stocks/models/stock_movement.h"

#include <QFile>
#include <QLoggingCategory>

#include <functional>
#include <random>

namespace tavik {
namespace {

namespace s = tavik::samples;

// ---- what may come out ----

enum class Allowed { nothing, parseError, readError };

// Runs `step`; an exception it may not throw fails the test with the input that caused it.
template <class Step>
void expectOnly(Allowed allowed, const char* what, const QByteArray& input, Step&& step) {
    try {
        step();
    } catch (const JsonParseError&) {
        if (allowed != Allowed::parseError && allowed != Allowed::readError) {
            ADD_FAILURE() << what << " threw JsonParseError on " << input.left(200).toHex().constData();
        }
    } catch (const JsonReadError&) {
        if (allowed != Allowed::readError) {
            ADD_FAILURE() << what << " threw JsonReadError on " << input.left(200).toHex().constData();
        }
    } catch (const std::exception& e) {
        ADD_FAILURE() << what << " threw " << typeid(e).name() << " (" << e.what() << ") on "
                      << input.left(200).toHex().constData();
    } catch (...) {
        ADD_FAILURE() << what << " threw a non-standard exception on " << input.left(200).toHex().constData();
    }
}

// ---- the inputs ----

// A record reader and a valid sample of what it reads.
struct Target {
    const char* name;
    QByteArray sample;
    std::function<void(JsonView)> read;  // may throw JsonReadError only
};

// The purchasing records also print themselves and compare with what their writer wrote.
template <typename T>
std::function<void(JsonView)> readWriteAndCompare() {
    return [](JsonView v) {
        const T record = T::fromJson(v);
        static_cast<void>(record.toString());
        if (!(T::fromJson(record.toJson()) == record)) {
            ADD_FAILURE() << "written and read again, the record changed: "
                          << v.toBytes().left(200).constData();
        }
    };
}

template <typename T>
std::function<void(JsonView)> readAndWrite() {
    return [](JsonView v) {
        const T record = T::fromJson(v);
        // What a reader accepted, its writer writes.
        const Json written = record.toJson();
        static_cast<void>(written.toBytes());
    };
}

QByteArray joined(std::initializer_list<QByteArrayView> parts) {
    QByteArray out;
    for (QByteArrayView p : parts) {
        out += p;
    }
    return out;
}

const QList<Target>& targets() {
    static const QList<Target> all = {
        {"UserModel", s::kUser, readAndWrite<UserModel>()},
        {"DeviceModel", s::kDevice, readAndWrite<DeviceModel>()},
        {"DeviceOperatorSession", s::kOperatorSession, readAndWrite<DeviceOperatorSession>()},
        {"CurrentDeviceOperator",
         joined({R"({"has_active_operator":true,"user":)", s::kUser, R"(,"session":)", s::kOperatorSession,
                 "}"}),
         readAndWrite<CurrentDeviceOperator>()},
        {"PinLoginResponse",
         joined({R"({"access_token":"a","token_type":"bearer","user":)", s::kUser, R"(,"session":)",
                 s::kOperatorSession, "}"}),
         readAndWrite<PinLoginResponse>()},
        {"DeviceTokenResponse",
         joined({R"({"access_token":"a","token_type":"bearer","device":)", s::kDevice, "}"}),
         readAndWrite<DeviceTokenResponse>()},
        {"TokenPair", R"({"access_token":"a","refresh_token":"r","token_type":"bearer"})",
         readAndWrite<TokenPair>()},
        {"RestoModel", s::kResto, readAndWrite<RestoModel>()},
        {"ParametresFiscaux", s::kParametresFiscaux, readAndWrite<ParametresFiscaux>()},
        {"MouvementCaisse", s::kMouvement, readAndWrite<MouvementCaisse>()},
        {"SessionCaisse", s::kSession, readAndWrite<SessionCaisse>()},
        {"CloseSessionCaisseResponse",
         joined({R"({"session":)", s::kSession, R"(,"ticket_z":{"id":"z1"},"ticket_z_error":null})"}),
         readAndWrite<CloseSessionCaisseResponse>()},
        {"SessionCaisseListResponse",
         joined({R"({"items":[)", s::kSession, R"(],"total_count":12,"offset":0,"limit":50})"}),
         readAndWrite<SessionCaisseListResponse>()},
        {"CashPendingPayment", s::kCashPending, readAndWrite<CashPendingPayment>()},
        {"BillOverviewResp", s::kBillOverview, readAndWrite<BillOverviewResp>()},
        {"PreTicket", s::kPreTicket, readAndWrite<PreTicket>()},
        {"RestoTable", s::kRestoTable, readAndWrite<RestoTable>()},
        {"SharedCartResp",
         joined({R"({"total":"21.00","sections":[{"client_id":"c1","client_nom":"Léa","items":[)",
                 s::kCartItem,
                 R"(],"total_by_client":"21.00","is_employee":true}],"deposit_credit_remaining":0.0})"}),
         readAndWrite<SharedCartResp>()},
        {"PosPrintTicketResp",
         R"({"status":"OK","request_id":"rq","agent_payload":{"printer":{"ip":"1.2.3.4"},"ticket":[1,2.5,null]}})",
         readAndWrite<PosPrintTicketResp>()},
        {"TerminalPaymentIntentResp",
         R"({"payment_session_id":"ps1","payment_intent_id":"pi_1","client_secret":"pi_1_secret","amount":1250,)"
         R"("currency":"eur"})",
         readAndWrite<TerminalPaymentIntentResp>()},
        {"Component", R"({"section":"Sauces","ingredients":[{"ingredient":"Mayo","quantite":1}]})",
         readAndWrite<Component>()},
        {"MediaUpload", R"({"url":"https://m/x.png","path":"x.png","filename":"x.png","size":2048})",
         readAndWrite<MediaUpload>()},
        {"WsTableEvent",
         R"({"event":"table_occupancy_changed","table_id":"t1","resto_id":"r1","kind":"OPENED","commande_id":"c1",)"
         R"("manual_status":null,"member_table_ids":["t1","t2"],"sequence_id":7.0,)"
         R"("emitted_at":"2025-01-06T09:00:00.123456Z"})",
         readAndWrite<WsTableEvent>()},
        {"WsReservationEvent",
         R"({"event":"reservation_hold_charged","reservation_id":"r1","party_size":4.0,"reserved_in_minutes":-2.5,)"
         R"("amount_ttc":25,"conflicting_table_numeros":[3,4.0],"charge_attempts":2,"reason":"RESTO_CLOSURE"})",
         readAndWrite<WsReservationEvent>()},
        {"WsServiceDispatch",
         R"({"event":"server_dispatch_and_eta","generated_at":"2025-01-06T09:00:00Z","a_courir":{"tournees":[)"
         R"({"items":[{"contenir_id":"k1","produit_nom":"Burger","table_numero":4,"eta_seconds":90.5}]}]},)"
         R"("bientot_prets":{"tournees":null}})",
         [](JsonView v) { static_cast<void>(readServiceDispatchSnapshot(v)); }},
        {"WsServiceInboxReplay",
         R"([{"kind":"COMMANDE_OPEN_REQUEST","id":"o1","event":"commande_open_request_created","status":"PENDING",)"
         R"("created_at":"2025-01-06T08:00:00.123456Z","sort_date":"2025-01-06T08:00:00.123456Z"}])",
         [](JsonView v) { static_cast<void>(readServiceInboxReplay(v)); }},
        {"CategoryWithProducts",
         R"({"id":"c","libelle":"Plats","items":[{"id":"m","nom":"Menu","prix":15,"is_menu":true,"hh_prix":null,)"
         R"("temps_preparation":90.5,"allergenes":[{"id":"a","name":"Gluten"},"x"],"sectionsMenu":[{"id":"s",)"
         R"("nom":"Plat","min_choix":1,"max_choix":1,"ordre":1,"produitsMenu":[{"id":"p","nom":"Burger","prix":9,)"
         R"("prix_extra":2.5,"sectionsProduit":[{"id":"ps","nom":"Sauces","quantite_min":"0","quantite_max":3.9,)"
         R"("componentsProduit":[{"id":"k","nom":"Mayo","inventory_item_id":"i","quantite":1,)"
         R"("prix_unitaire":0.5}]}]}]}]}]})",
         [](JsonView v) {
             const pos::CategoryWithProducts category = pos::CategoryWithProducts::fromJson(v);
             for (const pos::CatalogItem& item : category.items) {
                 static_cast<void>(pos::catalogItemAllergenes(item));
             }
             static_cast<void>(category.toJson().toBytes());
         }},
        {"TableEntity",
         R"({"id":"t","id_resto":"r","numero":4.0,"xx":1.5,"payment_mode":"PAY_BEFORE_ORDER","is_comptoir":false,)"
         R"("created_at":"2025-01-06T09:00:00Z","link_primary_table_id":"t1","link_label":"Terrasse"})",
         readAndWrite<TableEntity>()},
        {"PastOrder",
         R"({"id":"o","total":12.5,"date_heure":"2025-01-06T09:00:00Z","statut_commande":"OUVERTE",)"
         R"("numero_commande":42,"numero_commande_code":"C-42","id_table":"t","created_at":"2025-01-06T09:00:00Z",)"
         R"("updated_at":"2025-01-06T09:00:00Z","num_table":4,"is_comptoir":false})",
         readAndWrite<pos::PastOrder>()},
        {"AddItemsResult",
         R"({"commande_id":"c","created_contenir_ids":["l1"],"created_contenir_menu_ids":[],"id_client_payeur":null})",
         readAndWrite<pos::AddItemsResult>()},
        {"OrderDraft",
         R"({"id_table":"t","atomic":true,"intent":"ENCASH","items":[{"kind":"simple","id_produit":"p","qty":2},)"
         R"({"kind":"custom","id_produit":"b","remarques":"sans","components":[{"inventory_item_id":"i",)"
         R"("section_component_id":"s","quantite":2}]},{"kind":"menu","id_menu":"m","sections":[{"id_section":"s",)"
         R"("produits":[{"id_produit":"p","remarques":null}]}]}]})",
         readAndWrite<pos::OrderDraft>()},
        {"OrderPreview",
         R"({"id_table":"t","total":17.5,"items":[{"kind":"menu","menu_id":"m","sections":[{"section_id":"s",)"
         R"("products":[{"product_id":"p","components":[{"component_id":"i","qty":1,"extra_unit":0.5}]}]}]},)"
         R"({"kind":"promo","note":"Offert"},{"kind":"simple","qty":3,"unit_price":2.5}]})",
         readAndWrite<OrderPreview>()},
        {"ClientProConsommateur",
         R"({"id":"cons-1","id_client_pro":"cp-1","nom":"Durand","prenom":"Alice","email":null,)"
         R"("telephone":"0601020304","actif":true,"created_at":"2025-01-06T09:00:00Z","updated_at":"2025-01-06T09:00:00Z"})",
         readAndWrite<clients_pro::ClientProConsommateur>()},
        {"ClientPro",
         R"({"id":"cp-1","id_resto":"r1","code_court":"AT","raison_sociale":"Atelier","siret":null,"siren":null,)"
         R"("numero_tva_intracommunautaire":null,"code_naf":null,"adresse_ligne1":"1 rue","adresse_ligne2":null,)"
         R"("code_postal":"75002","ville":"Paris","pays":"FR","contact_nom":null,"contact_email":"a@b.fr",)"
         R"("contact_telephone":null,"facturation_adresse_ligne1":null,"facturation_adresse_ligne2":null,)"
         R"("facturation_code_postal":null,"facturation_ville":null,"facturation_pays":null,"facturation_email":null,)"
         R"("statut":"ACTIF","encours_max_eur":1500,"frequence_facturation":"HEBDOMADAIRE","jour_facturation":3,)"
         R"("delai_paiement_jours":30,"moyen_paiement_prefere":"VIREMENT","id_ligne_compte_411":"lc","notes_internes":null,)"
         R"("created_at":"2026-03-02T10:00:00Z","updated_at":"2026-03-02T10:00:00Z"})",
         readAndWrite<clients_pro::ClientPro>()},
        {"ClientProStats",
         R"({"encours_total_eur":12.5,"nb_clients_avec_encours":1,"encours_retard_eur":0,"nb_clients_en_retard":0,)"
         R"("aging":{"not_yet_due":12.5},"nb_factures_impayees":0,"nb_factures_en_retard":0,"nb_clients_pro_actifs":2,)"
         R"("delai_moyen_paiement_jours":null,"ca_emis_12_mois_eur":0,"top_5_clients_par_encours":[{"id":"cp-1",)"
         R"("raison_sociale":"Atelier","code_court":"AT","encours_eur":12.5,"encours_retard_eur":0}]})",
         readAndWrite<clients_pro::ClientProStats>()},
        {"CfdSnapshot",
         R"({"event":"cfd_snapshot","source_id":"dev-1","source_label":"Caisse","screen":"bill","table_label":"T4",)"
         R"("ts":17.5,"data":{"sections":[{"client_nom":"Paul","is_employee":true,"total_client":"12.00","items":[)"
         R"({"name":"Vin","price":"6","selected":true}]}],"selected_total":"6.00","items":[{"qty":2,"name":"Soda",)"
         R"("components":["Frites",null],"remarks":" x "}],"total":"5.00","amount":"3","method":"CB","change":null}})",
         [](JsonView v) {
             try {
                 const cfd::CfdSnapshotPtr snapshot = cfd::CfdSnapshot::fromJson(v);
                 static_cast<void>(cfd::CfdCartData::fromData(snapshot->data));
                 static_cast<void>(cfd::CfdBillData::fromData(snapshot->data));
                 static_cast<void>(cfd::CfdPayingData::fromData(snapshot->data));
                 static_cast<void>(cfd::CfdThanksData::fromData(snapshot->data));
             } catch (const cfd::CfdSnapshotError&) {
                 // Another event: refused as documented.
             }
         }},
        {"Facture", achats::samples::kAchatSample, readWriteAndCompare<achats::Facture>()},
        {"EditeurAchatDetail", editeur::samples::kDetail, readAndWrite<editeur::EditeurAchatDetail>()},
        {"EditeurAchatListe", joined({R"({"total":1,"items":[)", editeur::samples::kAchat, "]}"}),
         readAndWrite<editeur::EditeurAchatListe>()},
        {"EditeurPeriodeTva", editeur::samples::kPeriode, readAndWrite<editeur::EditeurPeriodeTva>()},
        {"EditeurCa3", editeur::samples::kCa3, readAndWrite<editeur::EditeurCa3>()},
        {"EditeurCorrectionResultat", editeur::samples::kCorrectionResultat,
         readAndWrite<editeur::EditeurCorrectionResultat>()},
        {"EditeurHistoriquePiece", editeur::samples::kHistorique,
         readAndWrite<editeur::EditeurHistoriquePiece>()},
        {"EditeurReferentielQualification", editeur::samples::kReferentiel,
         [](JsonView v) {
             // The normalisation takes any shape; only the reader after it may refuse.
             const Json normalise = editeur::normaliserPayloadReferentielQualification(v);
             static_cast<void>(
                 editeur::EditeurReferentielQualification::fromJson(normalise).toJson().toBytes());
         }},
        {"AchatCounts", achats::samples::kCounts, readWriteAndCompare<achats::AchatCounts>()},
        {"AchatSearchResult",
         joined({R"({"total":1,"offset":0,"limit":50,"items":[)", achats::samples::kAchatSample, "]}"}),
         readWriteAndCompare<achats::AchatSearchResult>()},
        {"PaiementFournisseur", achats::samples::kPaiement,
         readWriteAndCompare<achats::PaiementFournisseur>()},
        {"PspInitiation",
         joined({R"({"consent_url":"https://b.example/c","paiement":)", achats::samples::kPaiement, "}"}),
         readWriteAndCompare<achats::PspInitiation>()},
        {"VirementCapabilities",
         R"({"rail_actif":true,"provider":"P","virement_resto_actif":false,"plafond":"5000"})",
         readAndWrite<achats::VirementCapabilities>()},
        {"EInvoiceDetail", achats::samples::kEinvoiceDetail, readWriteAndCompare<achats::EInvoiceDetail>()},
        {"PieceElectronique", achats::samples::kPiece, readWriteAndCompare<achats::PieceElectronique>()},
        {"AiMatchingRunResult", achats::samples::kRunResult,
         readWriteAndCompare<achats::AiMatchingRunResult>()},
        {"AiMatchingCostPreview", achats::samples::kCostPreview,
         readWriteAndCompare<achats::AiMatchingCostPreview>()},
        {"DocumentStock", achats::samples::kDocument, readWriteAndCompare<achats::DocumentStock>()},
        {"DocumentStockDownload", achats::samples::kDownload,
         readWriteAndCompare<achats::DocumentStockDownload>()},
        {"Reception", achats::samples::kReception, readWriteAndCompare<achats::Reception>()},
        {"StockMovementListResponse",
         R"({"items":[{"id":"m1","type":"SORTIE_MANUELLE","quantite":-2.5,"quantite_avant":6,"quantite_apres":3.5,)"
         R"("prix_unitaire":0.9,"valeur_mouvement":null,"container_type_id":"c1","container_nom":"Caisse",)"
         R"("nb_conteneurs":1,"motif":"CASSE","motif_detail":null,"reference_id":null,"reference_type":"MANUEL",)"
         R"("inventory_item_id":"a1","inventory_item_libelle":"Salade","inventory_item_unite":"u","id_resto":"r1",)"
         R"("id_user":"u1","created_at":"2026-03-04T10:15:00.000Z"}],"total_count":61,"offset":50,"limit":50})",
         readWriteAndCompare<stocks::StockMovementListResponse>()},
        {"StockMovementStats",
         R"({"id_resto":"r1","date_from":"2026-03-03T06:00:00.000+01:00","date_to":null,)"
         R"("movement_type_filter":null,"nb_mouvements":12,"entrees_eur":"1500.00","sorties_eur":"820.40",)"
         R"("pertes_eur":"35.10","retours_fournisseur_eur":"0","ajustements_net_eur":"-8.25",)"
         R"("ajustements_manques_eur":"10.00","ajustements_surplus_eur":"1.75"})",
         readWriteAndCompare<stocks::StockMovementStats>()},
        {"StockWeeklyConsumption",
         R"({"labels":["01/03","02/03"],"series":[{"name":"Entrées","values":[1000.4,0.2]},)"
         R"({"name":"Sorties","values":[200,34.5]}]})",
         readWriteAndCompare<stocks::StockWeeklyConsumption>()},
        {"StockInventoryCount",
         R"({"id":"c1","statut":"EN_COURS","date_inventaire":"2026-12-15T07:00:00","notes":null,"id_resto":"r1",)"
         R"("id_user":null,"lignes":[{"id":"l1","inventory_item_id":"a1","inventory_item_libelle":"Lait",)"
         R"("inventory_item_unite":"L","quantite_theorique":8,"quantite_reelle":7.5,"ecart":-0.5,)"
         R"("container_type_id":null,"nb_conteneurs":null,"notes":null}],"total_lignes":1,"lignes_comptees":1,)"
         R"("lignes_avec_ecart":1,"created_at":"2026-12-15T06:00:00Z","updated_at":"2026-12-15T06:40:00Z"})",
         readWriteAndCompare<stocks::StockInventoryCount>()},
        {"StockAlertSummary",
         R"({"total_alertes":1,"items":[{"id":"a1","libelle":"Lait","unite":"L","quantite_stock":2,)"
         R"("seuil_reappro":5,"deficit":3,"quantite_reappro":null,"id_fournisseur_prefere":"f1",)"
         R"("fournisseur_nom":"Metro"}],"fournisseurs_concernes":1})",
         readWriteAndCompare<stocks::StockAlertSummary>()},
    };
    return all;
}

// Frames for the tolerant readers, which never throw.
const QList<QByteArray>& frames() {
    static const QList<QByteArray> all = {
        R"({"event":"commande_open_request_created","commande_open_request_id":"o1","id_commande":"c1",)"
        R"("id_table":"t1","numero_table":12.7,"numero_ticket":"33","table_label":"  ",)"
        R"("table_ids":"[\"t1\",\"t2\"]","created_at":"2025-01-06T08:00:00.123456Z"})",
        R"({"served_ids":["a",["b",["c"]]],"servedIds":"d","ids_servis":[7],"changes":[{"status":"servi","id":"f"},)"
        R"({"statut_nom":"SERVI_AU_COMPTOIR","contenir_ids":["g","h"]}]})",
        R"({"event":"chat_message_new","conversation_id":"c1","message":{"id":"m1","body":"Bonjour","sender":"client",)"
        R"("created_at":1736150400000},"payload":"{\"a\":[1,2,{\"b\":null}]}","flag":"yes","n":" 42 "})",
    };
    return all;
}

// ---- the mutations ----

class Mutator {
  public:
    explicit Mutator(std::uint32_t seed) : random_(seed) {}

    QByteArray mutate(const QByteArray& sample) {
        switch (pick(8)) {
            case 0:
                return flipBytes(sample);
            case 1:
                return sample.left(pick(int(sample.size()) + 1));
            case 2:
                return replaceNode(sample, typeSwapText());
            case 3:
                return replaceNode(sample, numberText());
            case 4:
                return replaceNode(sample, nestingText());
            case 5:
                return replaceNode(sample, invalidUtf8Text());
            case 6:
                return insertBytes(sample);
            default:
                // Two mutations in a row.
                return mutate(mutate(sample));
        }
    }

  private:
    int pick(int bound) { return bound <= 1 ? 0 : std::uniform_int_distribution<int>(0, bound - 1)(random_); }

    QByteArray flipBytes(QByteArray text) {
        for (int n = 1 + pick(4); n > 0 && !text.isEmpty(); --n) {
            const int at = pick(int(text.size()));
            text[at] = char(text[at] ^ (1 << pick(8)));
        }
        return text;
    }

    QByteArray insertBytes(QByteArray text) {
        static const QByteArray pieces[] = {"{", "}", "[", "]", ",",    ":",    "\"",   "\\", "\\u", "null",
                                            "-", "e", ".", "0", "\x00", "\xff", "\xc3", " ",  "\n"};
        for (int n = 1 + pick(3); n > 0; --n) {
            text.insert(pick(int(text.size()) + 1), pieces[pick(int(std::size(pieces)))]);
        }
        return text;
    }

    QByteArray typeSwapText() {
        static const QByteArray values[] = {"null",
                                            "true",
                                            "false",
                                            "0",
                                            "-1",
                                            "1.5",
                                            "\"\"",
                                            "\"x\"",
                                            "[]",
                                            "{}",
                                            "[null]",
                                            "{\"a\":1}",
                                            "\"2025-01-06T08:00:00Z\"",
                                            "\"12.50\"",
                                            "\"[1,2]\"",
                                            "\"{\\\"a\\\":1}\"",
                                            "\"true\""};
        return values[pick(int(std::size(values)))];
    }

    QByteArray numberText() {
        static const QByteArray numbers[] = {"1e400",
                                             "-1e400",
                                             "1e-400",
                                             "-1e-400",
                                             "7" + QByteArray(399, '3'),
                                             "-" + QByteArray(400, '9'),
                                             "\"1e400\"",
                                             "\"" + QByteArray(400, '9') + "\"",
                                             "1.7976931348623157e308",
                                             "-1.7976931348623157e308",
                                             "4.9e-324",
                                             "9223372036854775807",
                                             "9223372036854775808",
                                             "-9223372036854775808",
                                             "-9223372036854775809",
                                             "18446744073709551615",
                                             "18446744073709551616",
                                             "-0",
                                             "-0.0",
                                             "1E+2",
                                             "0.1e-5",
                                             "1e308",
                                             "\"-1e400\"",
                                             "\"NaN\"",
                                             "\"Infinity\""};
        return numbers[pick(int(std::size(numbers)))];
    }

    QByteArray nestingText() {
        const int depth = 1 + pick(700);
        const bool arrays = pick(2) == 0;
        QByteArray out;
        for (int i = 0; i < depth; ++i) {
            out += arrays ? "[" : "{\"k\":";
        }
        out += "1";
        for (int i = 0; i < depth; ++i) {
            out += arrays ? "]" : "}";
        }
        return out;
    }

    QByteArray invalidUtf8Text() {
        static const QByteArray texts[] = {
            "\"a\xff\"",    "\"\xc0\xaf\"",       "\"\xed\xa0\x80\"", "\"\xf4\x90\x80\x80\"", "\"\\ud800\"",
            "\"\\udc00x\"", "\"\\ud83d\\ude00\"", "\"\xe2\x82\"",     "\"\x01\x02\"",         "\"\\u0000\""};
        return texts[pick(int(std::size(texts)))];
    }

    // The sample with one of its values (picked among all, the root included) replaced by `raw`,
    // a JSON text or not. A sample that does not parse gets `raw` inserted anywhere.
    QByteArray replaceNode(const QByteArray& sample, const QByteArray& raw) {
        Json tree;
        try {
            tree = Json::parse(sample);
        } catch (const JsonParseError&) {
            QByteArray text = sample;
            text.insert(pick(int(sample.size()) + 1), raw);
            return text;
        }
        int count = 0;
        countNodes(tree.view(), count);
        int target = pick(count);
        const Json replaced = replaceAt(tree.view(), target);
        return replaced.toBytes().replace(kMarker, raw);
    }

    static void countNodes(JsonView v, int& count) {
        ++count;
        for (qsizetype i = 0; i < v.size(); ++i) {
            countNodes(v.isArray() ? v.at(i) : v.valueAt(i), count);
        }
    }

    static Json replaceAt(JsonView v, int& target) {
        if (target-- == 0) {
            return Json("@@fuzz@@");
        }
        if (v.isArray()) {
            Json out = Json::array();
            for (qsizetype i = 0; i < v.size(); ++i) {
                out.append(replaceAt(v.at(i), target));
            }
            return out;
        }
        if (v.isObject()) {
            Json out = Json::object();
            for (qsizetype i = 0; i < v.size(); ++i) {
                out.set(v.keyUtf8At(i), replaceAt(v.valueAt(i), target));
            }
            return out;
        }
        return v.toJson();
    }

    static inline const QByteArray kMarker = "\"@@fuzz@@\"";
    std::mt19937 random_;
};

int rounds() {
    bool ok = false;
    const int fromEnvironment = qEnvironmentVariableIntValue("TAVIK_FUZZ_ROUNDS", &ok);
    return ok && fromEnvironment > 0 ? fromEnvironment : 150;
}

// Every tolerant reader of the real-time channel on every value of a frame: none throws.
void readTolerantly(JsonView frame, const QByteArray& input) {
    using P = WsMessageParser;
    expectOnly(Allowed::nothing, "tolerant readers", input, [&] {
        static_cast<void>(P::eventName(frame));
        static_cast<void>(extractServedIds(frame));
        static_cast<void>(
            normalizeServiceInboxRequest(frame, QDateTime(QDate(2025, 1, 6), QTime(9, 0), Qt::UTC)));
        for (qsizetype i = 0; i < frame.size(); ++i) {
            const JsonView value = frame.isObject() ? frame.valueAt(i) : frame.at(i);
            static_cast<void>(P::tryJson(value));
            static_cast<void>(P::asMapLoose(value));
            static_cast<void>(P::parseStringList(value));
            static_cast<void>(P::parseBool(value));
            static_cast<void>(P::asInt(value));
            static_cast<void>(P::parseInt(value, 0));
            static_cast<void>(P::parseWsDate(value));
            static_cast<void>(P::textForm(value));
            static_cast<void>(wsDateText(value));
            if (frame.isObject()) {
                const JsonReader reader(frame);
                const std::string key(frame.keyUtf8At(i));
                static_cast<void>(reader.lenientString(key));
                static_cast<void>(reader.lenientBool(key));
                static_cast<void>(reader.lenientInteger(key));
                static_cast<void>(reader.lenientNumber(key));
                static_cast<void>(reader.lenientDateTime(key));
            }
        }
    });
}

class JsonInputFuzz : public ::testing::Test {
  protected:
    // The parser and the printing report every unreadable input: thousands of lines.
    void SetUp() override {
        QLoggingCategory::setFilterRules(QStringLiteral("tavik.ws=false\ntavik.printing=false"));
    }
    void TearDown() override { QLoggingCategory::setFilterRules(QString()); }
};

TEST_F(JsonInputFuzz, RecordReadersThrowOnlyReadErrors) {
    Mutator mutator(20261217);
    for (const Target& target : targets()) {
        ASSERT_NO_THROW(target.read(Json::parse(target.sample))) << target.name << " refuses its own sample";
        for (int round = 0; round < rounds(); ++round) {
            const QByteArray input = mutator.mutate(target.sample);
            expectOnly(Allowed::readError, target.name, input, [&] {
                const Json parsed = Json::parse(input);
                // A document that reads writes back as text that reads the same.
                if (!(Json::parse(parsed.toBytes()) == parsed)) {
                    ADD_FAILURE() << "round trip changed " << input.left(200).toHex().constData();
                }
                target.read(parsed);
            });
        }
    }
}

TEST_F(JsonInputFuzz, RealTimeFramesNeverThrow) {
    Mutator mutator(7);
    QList<QByteArray> samples = frames();
    for (const Target& target : targets()) {
        samples.append(target.sample);
    }
    for (const QByteArray& sample : samples) {
        for (int round = 0; round < rounds(); ++round) {
            const QByteArray input = mutator.mutate(sample);
            std::optional<Json> frame;
            expectOnly(Allowed::nothing, "WsMessageParser::parseJson", input,
                       [&] { frame = WsMessageParser::parseJson(QString::fromUtf8(input)); });
            if (frame) {
                readTolerantly(frame->view(), input);
            }
            // The same bytes as a text value: the tolerant readers decode it themselves.
            readTolerantly(Json::object({{"payload", QString::fromUtf8(input)}}).view(), input);
        }
    }
}

// A receipt is laid out from whatever the server sent: laying it out never fails, and every line
// fits the paper (half of it at double size).
TEST_F(JsonInputFuzz, ReceiptsNeverFailAndAlwaysFitThePaper) {
    QFile file(qEnvironmentVariable("TAVIK_TEST_DATA") +
               QStringLiteral("/core/printing/golden/receipt_document.json"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const Json document = Json::parse(file.readAll());
    const Json payload = Json::object({{"printer_config", Json::object({{"paper_width", 58}})},
                                       {"options", Json::parse(R"({"title": "ADDITION", "print_count": 2,
                                           "do_print": true, "open_drawer": true, "provisional": false,
                                           "footer_message": "Merci !\n\nA bientot", "logo_bitmap": null})")},
                                       {"ticket", document["ticket"].toJson()},
                                       {"facture_view", document["facture_view"].toJson()}});
    const QByteArray sample = payload.toBytes();
    Mutator mutator(58);
    for (int round = 0; round < rounds() * 4; ++round) {
        const QByteArray input = mutator.mutate(sample);
        expectOnly(Allowed::parseError, "receipt", input, [&] {
            const Json parsed = Json::parse(input);
            static_cast<void>(preparePrintJob(parsed));
            for (const int columns : {32, 42}) {
                const TicketLines lines = buildStyledTicketLines(
                    {parsed["ticket"], parsed["options"], columns, parsed["facture_view"]});
                for (const TicketLine& line : lines) {
                    EXPECT_LE(line.text.size(), line.doubleSize ? columns / 2 : columns)
                        << line.text.toStdString() << " from " << input.left(200).toHex().constData();
                }
            }
            static_cast<void>(buildDegradedReceiptPayload(
                QDateTime(QDate(2026, 9, 9), QTime(12, 30)), false, parsed["facture_view"]["lines"],
                QStringLiteral("Especes"), std::nullopt, parsed["printer_config"].toJson(), 12.5));
        });
    }
}

}  // namespace
}  // namespace tavik
