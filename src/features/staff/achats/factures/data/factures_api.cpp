/*
 * Translates between the purchase records of the app and the server's JSON and query parameters.
 * Free functions build the bodies and queries, and the FacturesApi methods send them through
 * client_ and decode the answer into a record. Nothing is caught or cached here, so an exception
 * raised by a request reaches whoever awaits the method. Parameters are taken by value because
 * they must survive the suspension, and no method uses a member after its co_await.
 */
#include "features/staff/achats/factures/data/factures_api.h"

#include "core/api/ecriture_comptable_options.h"
#include "core/api/endpoints.h"
#include "core/api/services/answer_reading.h"
#include "core/models/value_record.h"
#include "core/utils/date_format.h"

namespace tavik::achats {

using namespace Qt::StringLiterals;

namespace {

// Writes a calendar day with no time, padded with zeros: month 3, day 5 ends in "-03-05". The date
// must be valid, since QDate returns 0 for the parts of an invalid one and the text would be
// "0000-00-00".
QString dayText(const QDate& day) {
    return u"%1-%2-%3"_s.arg(day.year(), 4, 10, QLatin1Char('0'))
        .arg(day.month(), 2, 10, QLatin1Char('0'))
        .arg(day.day(), 2, 10, QLatin1Char('0'));
}

// An empty list gives an empty array, which is not the same as leaving the key out; the callers
// decide which of the two is sent.
Json lignesJson(const QList<AchatLigneTvaRequest>& lignes) {
    Json out = Json::array();
    for (const AchatLigneTvaRequest& ligne : lignes) {
        out.append(ligne.toJson());
    }
    return out;
}

// Writes a link that has three states in a correction: to be cleared (the key is sent with an
// empty Json value), to be changed (the key is sent with the new value), or untouched (the key is
// left out). Clearing wins if a value is present too.
void setLien(Json& body, std::string_view key, const LienCorrige& lien) {
    if (lien.effacer) {
        body.set(key, Json());
    } else if (lien.valeur) {
        body.set(key, *lien.valeur);
    }
}

}  // namespace

// Adds up the VAT of the lines under the standard regime and ignores the others. With standard
// lines of 20.0 and 5.5 and a line of 4.0 under another regime, the result is 25.5; an empty list
// gives 0.
double tvaDeductibleProclamee(const QList<AchatLigneTvaRequest>& lignes) {
    double total = 0.0;
    for (const AchatLigneTvaRequest& ligne : lignes) {
        if (ligne.regime == AchatRegimeTva::standard) {
            total += ligne.montantTva;
        }
    }
    return total;
}

// Builds the body for a new purchase whose totals are declared and not computed: the amounts
// before and after tax are sent as given, without being checked against the lines. Only the
// deductible VAT is derived, from those lines. An absent optional field leaves its key out.
Json corpsCreationProclamee(const CreationProclamee& c) {
    Json body = Json::object({{"saisie_mode", wire(AchatSaisieMode::montantsProclames)},
                              {"montant_ht", c.montantHt},
                              {"montant_tva_deductible", tvaDeductibleProclamee(c.lignesTva)},
                              {"montant_ttc", c.montantTtc},
                              {"date_heure", c.dateHeure.toIso()}});
    if (!c.lignesTva.isEmpty()) {
        body.set("lignes_tva", lignesJson(c.lignesTva));
    }
    body.set("document_id", Json(c.documentId));
    // The payment method and the unpaid status are constants here; a creation has no field to
    // change them.
    body.set("moyen_achat", u"VIREMENT"_s);
    body.set("type", c.type);
    body.set("statut", c.statut);
    body.set("statut_paiement", u"NON_PAYEE"_s);
    body.set("id_resto", c.restoId);
    if (c.fournisseurId) {
        body.set("fournisseur_id", *c.fournisseurId);
    }
    if (c.numeroFacture) {
        body.set("numero_facture", *c.numeroFacture);
    }
    if (c.dateEcheance) {
        body.set("date_echeance", c.dateEcheance->toIso());
    }
    // The VAT period is sent as a bare day, unlike the purchase and due dates, which go through
    // toIso.
    body.set("periode_tva", dayText(c.periodeTva));
    if (c.bonCommandeId) {
        body.set("bon_commande_id", *c.bonCommandeId);
    }
    if (c.idLigneCompte) {
        body.set("id_ligne_compte", *c.idLigneCompte);
    }
    if (c.tvaReversementMode) {
        body.set("tva_reversement_mode", *c.tvaReversementMode);
    }
    if (c.achatOrigineId) {
        body.set("achat_origine_id", *c.achatOrigineId);
    }
    if (c.avoirNetDeTaxe) {
        body.set("avoir_net_de_taxe", *c.avoirNetDeTaxe);
    }
    return body;
}

// Builds the body for a correction. The two totals and the date are sent each time. Plain
// optionals are sent when present, so this body can change them but not clear them, while the
// LienCorrige fields can also be cleared through setLien.
Json corpsCorrectionProclamee(const CorrectionProclamee& c) {
    Json body = Json::object(
        {{"montant_ht", c.montantHt}, {"montant_ttc", c.montantTtc}, {"date_heure", c.dateHeure.toIso()}});
    if (c.dateEcheance) {
        body.set("date_echeance", c.dateEcheance->toIso());
    }
    setLien(body, "numero_facture", c.numeroFacture);
    if (c.fournisseurId) {
        body.set("fournisseur_id", *c.fournisseurId);
    }
    if (c.periodeTva) {
        body.set("periode_tva", dayText(*c.periodeTva));
    }
    setLien(body, "bon_commande_id", c.bonCommandeId);
    setLien(body, "id_ligne_compte", c.idLigneCompte);
    // An absent list leaves the lines out of the body, whereas a present but empty one is sent as
    // an empty array.
    if (c.lignesTva) {
        body.set("lignes_tva", lignesJson(*c.lignesTva));
    }
    setLien(body, "tva_reversement_mode", c.tvaReversementMode);
    setLien(body, "achat_origine_id", c.achatOrigineId);
    if (c.avoirNetDeTaxe) {
        body.set("avoir_net_de_taxe", *c.avoirNetDeTaxe);
    }
    return body;
}

// Builds the filter part shared by the counts and the search, so both describe the same set of
// purchases.
QueryParams requeteCompteurs(const AchatsListeFiltres& f) {
    QueryParams query;
    // A search text made only of spaces counts as no filter; otherwise the trimmed text is sent.
    if (f.q && !f.q->trimmed().isEmpty()) {
        query.append({u"q"_s, f.q->trimmed()});
    }
    // The key is repeated once per type: two types give two achat_types pairs, and an empty list
    // gives none.
    for (const QString& type : f.types) {
        query.append({u"achat_types"_s, type});
    }
    // This filter has three states: absent means no restriction, and false is sent just as true
    // is.
    if (f.electroniques) {
        query.append({u"electroniques"_s, *f.electroniques});
    }
    if (f.debut) {
        query.append({u"start_date"_s, isoAvecOffset(*f.debut)});
    }
    if (f.fin) {
        query.append({u"end_date"_s, isoAvecOffset(*f.fin)});
    }
    return query;
}

// Extends the count filters with a workflow status, the sort order and the page.
QueryParams requeteRecherche(const AchatsListeFiltres& filtres, qint64 limit,
                             std::optional<AchatStatutWorkflow> statutWorkflow, AchatSearchSort sort,
                             qint64 offset) {
    QueryParams query = requeteCompteurs(filtres);
    // The unknown value has no place in a request, so it is handled like no status at all.
    if (statutWorkflow && *statutWorkflow != AchatStatutWorkflow::unknown) {
        query.append({u"statut_workflow"_s, wire(*statutWorkflow)});
    }
    query.append({u"sort"_s, wire(sort)});
    query.append({u"offset"_s, offset});
    query.append({u"limit"_s, limit});
    return query;
}

// Counts the purchases matching the filters. The query carries no workflow status, sort or page.
QCoro::Task<AchatCounts> FacturesApi::counts(QString restoId, AchatsListeFiltres filtres) {
    auto request = client_->get(Endpoints::achatsCountsByResto(restoId), requeteCompteurs(filtres));
    const ApiResponse answer = co_await request;
    co_return AchatCounts::fromJson(answer.data);
}

QCoro::Task<AchatSearchResult> FacturesApi::search(QString restoId, AchatsListeFiltres filtres, qint64 limit,
                                                   std::optional<AchatStatutWorkflow> statutWorkflow,
                                                   AchatSearchSort sort, qint64 offset) {
    auto request = client_->get(Endpoints::achatsSearchByResto(restoId),
                                requeteRecherche(filtres, limit, statutWorkflow, sort, offset));
    const ApiResponse answer = co_await request;
    co_return AchatSearchResult::fromJson(answer.data);
}

QCoro::Task<Facture> FacturesApi::getById(QString id) {
    auto request = client_->get(Endpoints::achatById(id));
    const ApiResponse answer = co_await request;
    co_return Facture::fromJson(answer.data);
}

// Completes without a result: the answer's content is not read.
QCoro::Task<> FacturesApi::del(QString id) {
    auto request = client_->del(Endpoints::achatById(id));
    co_await request;
}

QCoro::Task<Facture> FacturesApi::validate(QString id) {
    auto request = client_->post(Endpoints::achatValidate(id));
    const ApiResponse answer = co_await request;
    co_return Facture::fromJson(answer.data);
}

QCoro::Task<PieceElectronique> FacturesApi::pieceElectronique(QString id) {
    auto request = client_->get(Endpoints::achatEinvoice(id));
    const ApiResponse answer = co_await request;
    co_return PieceElectronique::fromJson(answer.data);
}

// Returns just the id of the new purchase; a caller that needs the full record has to load it, for
// example with getById.
QCoro::Task<QString> FacturesApi::createProclame(CreationProclamee creation) {
    const RequestBody body(corpsCreationProclamee(creation));
    auto request = client_->post(u"/achats/"_s, body);
    const ApiResponse answer = co_await request;
    co_return JsonReader(answer.data).string("id");
}

// Returns the purchase decoded from the answer, so the caller need not load it again.
QCoro::Task<Facture> FacturesApi::patch(QString id, CorrectionProclamee correction) {
    const std::optional<Json> body(corpsCorrectionProclamee(correction));
    auto request = client_->patch(Endpoints::achatById(id), body);
    const ApiResponse answer = co_await request;
    co_return Facture::fromJson(answer.data);
}

QCoro::Task<TauxTvaReferentiel> FacturesApi::tauxTva() {
    auto request = client_->get(u"/achats/taux-tva"_s);
    const ApiResponse answer = co_await request;
    co_return TauxTvaReferentiel::fromJson(answer.data);
}

// Sends all four criteria as they are, even when empty, unlike detectDoublon, which leaves out the
// optional texts that are missing.
QCoro::Task<AchatExists> FacturesApi::exists(QString fournisseurId, QString restoId, QString numeroFacture,
                                             QString type) {
    auto request = client_->get(u"/achats/exists"_s, {{u"id_resto"_s, restoId},
                                                      {u"fournisseur_id"_s, fournisseurId},
                                                      {u"numero_facture"_s, numeroFacture},
                                                      {u"type"_s, type}});
    const ApiResponse answer = co_await request;
    co_return AchatExists::fromJson(answer.data);
}

QCoro::Task<DetectDoublonResult> FacturesApi::detectDoublon(DetectionDoublon d) {
    QueryParams query{{u"id_resto"_s, d.restoId}, {u"type"_s, d.type}};
    // A missing text and an empty one are both left out, so no blank criterion is sent.
    const auto addIfGiven = [&query](const QString& key, const std::optional<QString>& value) {
        if (value && !value->isEmpty()) {
            query.append({key, *value});
        }
    };
    addIfGiven(u"fournisseur_id"_s, d.fournisseurId);
    addIfGiven(u"fournisseur_siren"_s, d.fournisseurSiren);
    addIfGiven(u"fournisseur_siret"_s, d.fournisseurSiret);
    addIfGiven(u"numero_facture"_s, d.numeroFacture);
    if (d.montantTtc) {
        query.append({u"montant_ttc"_s, values::doubleText(*d.montantTtc)});
    }
    query.append({u"date_facture"_s, d.dateFacture.toIso()});
    // This one is a plain string and not an optional: empty means that no purchase is to be
    // excluded from the comparison.
    if (!d.exclureAchatId.isEmpty()) {
        query.append({u"exclure_achat_id"_s, d.exclureAchatId});
    }
    auto request = client_->get(u"/achats/detect-doublon"_s, query);
    const ApiResponse answer = co_await request;
    co_return DetectDoublonResult::fromJson(answer.data);
}

QCoro::Task<DoublonDismissResult> FacturesApi::dismissDoublon(QString achatId, QString cibleId,
                                                              AchatDoublonCibleType cibleType) {
    const RequestBody body(Json::object({{"cible_type", wire(cibleType)}, {"cible_id", cibleId}}));
    auto request = client_->post(Endpoints::achatDoublonDismiss(achatId), body);
    const ApiResponse answer = co_await request;
    co_return DoublonDismissResult::fromJson(answer.data);
}

// Fetches a single page from offset 0: with a limit of 20, entries after the twentieth are not
// requested.
QCoro::Task<QList<Facture>> FacturesApi::listByRestoAndFournisseur(QString restoId, QString fournisseurId,
                                                                   qint64 limit) {
    auto request = client_->get(Endpoints::achatsByRestoAndFournisseur(restoId, fournisseurId),
                                {{u"limit"_s, limit}, {u"offset"_s, 0}});
    const ApiResponse answer = co_await request;
    co_return answers::list<Facture>(answer);
}

// Asks for the first 200 purchases of type FACTURE. The request carries no status criterion, and
// no further page is fetched.
QCoro::Task<QList<Facture>> FacturesApi::listByRestoNStatut(QString restoId) {
    auto request = client_->get(Endpoints::achatsByResto(restoId),
                                {{u"achat_types"_s, u"FACTURE"_s}, {u"offset"_s, 0}, {u"limit"_s, 200}});
    const ApiResponse answer = co_await request;
    co_return answers::list<Facture>(answer);
}

// Uploads the file as a multipart form, with the restaurant id as a second field beside it, and
// passes the options from optionsEcritureComptable with the request.
QCoro::Task<AchatFromFacturxResult> FacturesApi::createFromFacturx(QByteArray bytes, QString fileName,
                                                                   QString restoId) {
    const RequestBody body(MultipartForm{
        {MultipartPart::file(u"file"_s, bytes, fileName), MultipartPart::field(u"id_resto"_s, restoId)}});
    auto request = client_->post(u"/achats/from-facturx"_s, body, optionsEcritureComptable());
    const ApiResponse answer = co_await request;
    co_return AchatFromFacturxResult::fromJson(answer.data);
}

const Provider<std::shared_ptr<FacturesApi>> facturesApiProvider{
    "facturesApiProvider",
    [](Ref& ref) { return std::make_shared<FacturesApi>(ref.watch(apiClientProvider)); }};

}  // namespace tavik::achats
