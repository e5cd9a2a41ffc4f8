#include "features/admin/editeur/data/editeur_fournisseurs_api.h"

#include "core/api/api_client.h"
#include "core/api/endpoints.h"
#include "core/api/services/answer_reading.h"
#include "features/admin/editeur/data/editeur_chemin.h"

using namespace Qt::StringLiterals;

namespace tavik::editeur {

namespace {

const QString kFournisseurs = u"/admin/editeur/fournisseurs"_s;

bool estRempli(const std::optional<QString>& texte) {
    return texte && !texte->trimmed().isEmpty();
}

QString cheminFournisseur(const QString& id) {
    return cheminEditeur([&] { return Endpoints::adminEditeurFournisseurById(id); });
}

void setClearable(Json& corps, std::string_view cle, bool effacer, const std::optional<QString>& valeur) {
    if (effacer) {
        corps.set(cle, Json());
    } else if (valeur) {
        corps.set(cle, *valeur);
    }
}

}  // namespace

Json EditeurFournisseurSaisie::corpsCreation() const {
    Json corps = Json::object(
        {{EditeurFournisseurSaisie::Cles::nom, nom}, {EditeurFournisseurSaisie::Cles::pays, pays}});
    if (zone) {
        corps.set("zone", editeurWire(*zone));
    }
    for (const auto& [cle, valeur] : {std::pair{EditeurFournisseurSaisie::Cles::tvaIntra, &tvaIntra},
                                      std::pair{EditeurFournisseurSaisie::Cles::siret, &siret},
                                      std::pair{EditeurFournisseurSaisie::Cles::adresse, &adresse}}) {
        if (estRempli(*valeur)) {
            corps.set(cle, **valeur);
        }
    }
    corps.set(EditeurFournisseurSaisie::Cles::deviseDefaut, deviseDefaut);
    corps.set("mention_option_debits", mentionOptionDebits);
    corps.set("nature_defaut", editeurWire(natureDefaut));
    if (estRempli(notes)) {
        corps.set(EditeurFournisseurSaisie::Cles::notes, *notes);
    }
    corps.set("actif", actif);
    return corps;
}

Json corpsModificationFournisseur(const EditeurFournisseurSaisie& saisie,
                                  const EditeurFournisseurEffacements& effacer) {
    Json corps = Json::object({{EditeurFournisseurSaisie::Cles::nom, saisie.nom},
                               {EditeurFournisseurSaisie::Cles::pays, saisie.pays}});
    if (saisie.zone) {
        corps.set("zone", editeurWire(*saisie.zone));
    }
    setClearable(corps, EditeurFournisseurSaisie::Cles::tvaIntra, effacer.tvaIntra, saisie.tvaIntra);
    setClearable(corps, EditeurFournisseurSaisie::Cles::siret, effacer.siret, saisie.siret);
    setClearable(corps, EditeurFournisseurSaisie::Cles::adresse, effacer.adresse, saisie.adresse);
    corps.set(EditeurFournisseurSaisie::Cles::deviseDefaut, saisie.deviseDefaut);
    corps.set("mention_option_debits", saisie.mentionOptionDebits);
    corps.set("nature_defaut", editeurWire(saisie.natureDefaut));
    setClearable(corps, EditeurFournisseurSaisie::Cles::notes, effacer.notes, saisie.notes);
    corps.set("actif", saisie.actif);
    return corps;
}

QCoro::Task<EditeurFournisseurListe> EditeurFournisseursApi::lister(EditeurFournisseursListeOptions options) {
    QueryParams query;
    if (estRempli(options.q)) {
        query.append({u"q"_s, options.q->trimmed()});
    }
    if (options.zone) {
        query.append({u"zone"_s, editeurWire(*options.zone)});
    }
    if (options.actif) {
        query.append({u"actif"_s, *options.actif ? u"true"_s : u"false"_s});
    }
    query.append({u"offset"_s, options.offset});
    query.append({u"limit"_s, options.limit});
    auto request = client_->get(kFournisseurs, query);
    const ApiResponse answer = co_await request;
    co_return answers::record<EditeurFournisseurListe>(answer);
}

QCoro::Task<EditeurFournisseur> EditeurFournisseursApi::lire(QString fournisseurId) {
    auto request = client_->get(cheminFournisseur(fournisseurId));
    const ApiResponse answer = co_await request;
    co_return answers::record<EditeurFournisseur>(answer);
}

QCoro::Task<EditeurFournisseurMutation> EditeurFournisseursApi::creer(EditeurFournisseurSaisie saisie) {
    auto request = client_->post(kFournisseurs, saisie.corpsCreation());
    const ApiResponse answer = co_await request;
    co_return answers::record<EditeurFournisseurMutation>(answer);
}

QCoro::Task<EditeurFournisseurMutation> EditeurFournisseursApi::modifier(
    QString fournisseurId, EditeurFournisseurSaisie saisie, EditeurFournisseurEffacements effacer) {
    const QString chemin = cheminFournisseur(fournisseurId);
    auto request = client_->patch(chemin, corpsModificationFournisseur(saisie, effacer));
    const ApiResponse answer = co_await request;
    co_return answers::record<EditeurFournisseurMutation>(answer);
}

QCoro::Task<> EditeurFournisseursApi::supprimer(QString fournisseurId) {
    const QString chemin = cheminFournisseur(fournisseurId);
    auto request = client_->del(chemin);
    co_await request;
}

QCoro::Task<EditeurRechercheEntreprises> EditeurFournisseursApi::rechercherEntreprises(QString requete) {
    auto request = client_->get(kFournisseurs + u"/recherche-entreprises"_s, QueryParams{{u"q"_s, requete}});
    const ApiResponse answer = co_await request;
    co_return answers::record<EditeurRechercheEntreprises>(answer);
}

}  // namespace tavik::editeur
