#include "features/admin/editeur/data/editeur_ventes_manuelles_api.h"

#include "core/api/api_client.h"
#include "core/api/endpoints.h"
#include "core/api/services/answer_reading.h"
#include "features/admin/editeur/data/editeur_chemin.h"
#include "features/admin/editeur/models/editeur_json.h"

using namespace Qt::StringLiterals;

namespace tavik::editeur {

namespace {

const QString kVentesManuelles = u"/admin/editeur/ventes-manuelles"_s;

QString cheminVente(const QString& id) {
    return cheminEditeur([&] { return Endpoints::adminEditeurVenteManuelleById(id); });
}

// Creation: the trimmed text only when something remains.
void texteCreation(Json& corps, std::string_view cle, const QString& texte) {
    const QString t = texte.trimmed();
    if (!t.isEmpty()) {
        corps.set(cle, t);
    }
}

// Modification: the trimmed text, or null to empty the field.
void texteModification(Json& corps, std::string_view cle, const QString& texte) {
    const QString t = texte.trimmed();
    corps.set(cle, t.isEmpty() ? Json() : Json(t));
}

}  // namespace

Json EditeurVenteManuelleSaisie::corpsCreation() const {
    Json c = Json::object({{"date_encaissement", editeurDateNullableToJson(dateEncaissement)}});
    if (dateFacture) {
        c.set("date_facture", editeurDateNullableToJson(dateFacture));
    }
    texteCreation(c, Cles::numeroFacture, numeroFacture);
    c.set(Cles::libelle, libelle);
    c.set("est_avoir", estAvoir);
    texteCreation(c, Cles::clientNom, clientNom);
    c.set(Cles::clientPays, clientPays);
    texteCreation(c, Cles::clientTvaIntra, clientTvaIntra);
    c.set(Cles::montantHt, montantHt);
    if (taux) {
        c.set(Cles::taux, *taux);
    }
    c.set(Cles::montantTva, montantTva);
    c.set(Cles::devise, devise);
    c.set(Cles::mecanisme, editeurWire(mecanisme));
    texteCreation(c, Cles::notes, notes);
    return c;
}

Json EditeurVenteManuelleSaisie::corpsModification() const {
    Json c = Json::object({{"date_encaissement", editeurDateNullableToJson(dateEncaissement)},
                           {"date_facture", editeurDateNullableToJson(dateFacture)}});
    texteModification(c, Cles::numeroFacture, numeroFacture);
    c.set(Cles::libelle, libelle);
    c.set("est_avoir", estAvoir);
    texteModification(c, Cles::clientNom, clientNom);
    c.set(Cles::clientPays, clientPays);
    texteModification(c, Cles::clientTvaIntra, clientTvaIntra);
    c.set(Cles::montantHt, montantHt);
    c.set(Cles::taux, taux ? Json(*taux) : Json());
    c.set(Cles::montantTva, montantTva);
    c.set(Cles::devise, devise);
    c.set(Cles::mecanisme, editeurWire(mecanisme));
    texteModification(c, Cles::notes, notes);
    return c;
}

QCoro::Task<EditeurVenteManuelleListe> EditeurVentesManuellesApi::lister(
    std::optional<QString> q, std::optional<EditeurMecanismeVente> mecanisme, std::optional<bool> estAvoir,
    qint64 offset) {
    QueryParams query;
    if (q && !q->trimmed().isEmpty()) {
        query.append({u"q"_s, q->trimmed()});
    }
    if (mecanisme) {
        query.append({u"mecanisme"_s, editeurWire(*mecanisme)});
    }
    if (estAvoir) {
        query.append({u"est_avoir"_s, *estAvoir ? u"true"_s : u"false"_s});
    }
    query.append({u"offset"_s, offset});
    query.append({u"limit"_s, 25});
    auto request = client_->get(kVentesManuelles, query);
    const ApiResponse answer = co_await request;
    co_return answers::record<EditeurVenteManuelleListe>(answer);
}

QCoro::Task<EditeurVenteManuelleDetail> EditeurVentesManuellesApi::lire(QString venteId) {
    auto request = client_->get(cheminVente(venteId));
    const ApiResponse answer = co_await request;
    co_return answers::record<EditeurVenteManuelleDetail>(answer);
}

QCoro::Task<EditeurVenteManuelleDetail> EditeurVentesManuellesApi::creer(EditeurVenteManuelleSaisie saisie) {
    auto request = client_->post(kVentesManuelles, saisie.corpsCreation());
    const ApiResponse answer = co_await request;
    co_return answers::record<EditeurVenteManuelleDetail>(answer);
}

QCoro::Task<EditeurVenteManuelleDetail> EditeurVentesManuellesApi::modifier(
    QString venteId, EditeurVenteManuelleSaisie saisie) {
    const QString chemin = cheminVente(venteId);
    auto request = client_->patch(chemin, saisie.corpsModification());
    const ApiResponse answer = co_await request;
    co_return answers::record<EditeurVenteManuelleDetail>(answer);
}

QCoro::Task<> EditeurVentesManuellesApi::supprimer(QString venteId) {
    const QString chemin = cheminVente(venteId);
    auto request = client_->del(chemin);
    co_await request;
}

}  // namespace tavik::editeur
