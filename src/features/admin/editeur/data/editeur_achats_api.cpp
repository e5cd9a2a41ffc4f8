#include "features/admin/editeur/data/editeur_achats_api.h"

#include "core/api/api_client.h"
#include "core/api/endpoints.h"
#include "core/api/services/answer_reading.h"
#include "features/admin/editeur/data/editeur_chemin.h"
#include "features/admin/editeur/models/editeur_json.h"

using namespace Qt::StringLiterals;

namespace tavik::editeur {

namespace {

const QString kAchats = u"/admin/editeur/achats"_s;

QString jour(const QDate& date) {
    return editeurDateNullableToJson(date).view().toString();
}

}  // namespace

QCoro::Task<EditeurAchatListe> EditeurAchatsApi::lister(QList<EditeurAchatType> types,
                                                        std::optional<QString> periodeId, qint64 limit,
                                                        EditeurAchatsListeOptions options) {
    QueryParams query;
    for (EditeurAchatType t : types) {
        query.append({u"types"_s, editeurWire(t)});
    }
    if (options.fournisseurId) {
        query.append({u"fournisseur_id"_s, *options.fournisseurId});
    }
    if (options.statutSaisie) {
        query.append({u"statut_saisie"_s, editeurWire(*options.statutSaisie)});
    }
    if (options.statutPaiement) {
        query.append({u"statut_paiement"_s, editeurWire(*options.statutPaiement)});
    }
    for (EditeurMecanismeTva m : options.mecanismes) {
        query.append({u"mecanismes"_s, editeurWire(m)});
    }
    if (periodeId) {
        query.append({u"periode_id"_s, *periodeId});
    }
    if (options.q && !options.q->trimmed().isEmpty()) {
        query.append({u"q"_s, options.q->trimmed()});
    }
    if (options.dateDebut) {
        query.append({u"date_debut"_s, jour(*options.dateDebut)});
    }
    if (options.dateFin) {
        query.append({u"date_fin"_s, jour(*options.dateFin)});
    }
    query.append({u"offset"_s, options.offset});
    query.append({u"limit"_s, limit});
    auto request = client_->get(kAchats, query);
    const ApiResponse answer = co_await request;
    co_return answers::record<EditeurAchatListe>(answer);
}

QCoro::Task<EditeurAchatDetail> EditeurAchatsApi::lire(QString achatId) {
    const QString path = cheminEditeur([&] { return Endpoints::adminEditeurAchatById(achatId); });
    auto request = client_->get(path);
    const ApiResponse answer = co_await request;
    co_return answers::record<EditeurAchatDetail>(answer);
}

QCoro::Task<EditeurPieceJointe> EditeurAchatsApi::lirePiece(QString achatId) {
    const QString path = cheminEditeur([&] { return Endpoints::adminEditeurAchatPiece(achatId); });
    auto request = client_->get(path);
    const ApiResponse answer = co_await request;
    co_return answers::record<EditeurPieceJointe>(answer);
}

QCoro::Task<EditeurAchatDoublon> EditeurAchatsApi::detecterDoublon(QString exclureId,
                                                                   std::optional<QString> fournisseurId,
                                                                   QString numero, EditeurAchatType type) {
    QueryParams query{{u"numero"_s, numero}, {u"type"_s, editeurWire(type)}};
    if (fournisseurId) {
        query.append({u"fournisseur_id"_s, *fournisseurId});
    }
    query.append({u"exclure_id"_s, exclureId});
    auto request = client_->get(kAchats + u"/exists"_s, query);
    const ApiResponse answer = co_await request;
    co_return answers::record<EditeurAchatDoublon>(answer);
}

QCoro::Task<EditeurAchatDetail> EditeurAchatsApi::modifier(QString achatId,
                                                           EditeurAchatModification modification) {
    const QString path = cheminEditeur([&] { return Endpoints::adminEditeurAchatById(achatId); });
    auto request = client_->patch(path, modification.toJson());
    const ApiResponse answer = co_await request;
    co_return answers::record<EditeurAchatDetail>(answer);
}

QCoro::Task<EditeurAchatDetail> EditeurAchatsApi::valider(QString achatId, bool forcer) {
    const QString path = cheminEditeur([&] { return Endpoints::adminEditeurAchatValider(achatId); });
    QueryParams query;
    if (forcer) {
        query.append({u"ignorer_doublon"_s, true});
    }
    auto request = client_->post(path, RequestBody{}, RequestOptions{}, query);
    const ApiResponse answer = co_await request;
    co_return answers::record<EditeurAchatDetail>(answer);
}

QCoro::Task<> EditeurAchatsApi::supprimer(QString achatId) {
    const QString path = cheminEditeur([&] { return Endpoints::adminEditeurAchatById(achatId); });
    auto request = client_->del(path);
    co_await request;
}

QCoro::Task<EditeurAchatDetail> EditeurAchatsApi::recalculerExigibilite(QString achatId) {
    const QString path =
        cheminEditeur([&] { return Endpoints::adminEditeurAchatRecalculerExigibilite(achatId); });
    auto request = client_->post(path);
    const ApiResponse answer = co_await request;
    co_return answers::record<EditeurAchatDetail>(answer);
}

QCoro::Task<EditeurAchatDetail> EditeurAchatsApi::ajouterPaiement(QString achatId,
                                                                  EditeurPaiementInput paiement) {
    const QString path = cheminEditeur([&] { return Endpoints::adminEditeurAchatPaiements(achatId); });
    auto request = client_->post(path, paiement.toJson());
    const ApiResponse answer = co_await request;
    co_return answers::record<EditeurAchatDetail>(answer);
}

QCoro::Task<EditeurAchatDetail> EditeurAchatsApi::supprimerPaiement(QString achatId, QString paiementId) {
    const QString path =
        cheminEditeur([&] { return Endpoints::adminEditeurAchatPaiementById(achatId, paiementId); });
    auto request = client_->del(path);
    const ApiResponse answer = co_await request;
    co_return answers::record<EditeurAchatDetail>(answer);
}

QCoro::Task<EditeurAchatDetail> EditeurAchatsApi::qualifierLigne(
    QString achatId, QString ligneId, EditeurLigneQualificationInput qualification) {
    const QString path =
        cheminEditeur([&] { return Endpoints::adminEditeurAchatLigneQualification(achatId, ligneId); });
    auto request = client_->patch(path, qualification.toJson());
    const ApiResponse answer = co_await request;
    co_return answers::record<EditeurAchatDetail>(answer);
}

QCoro::Task<EditeurConversionDevise> EditeurAchatsApi::convertirDevise(QDate dateExigibilite, QString devise,
                                                                       QString montant) {
    const Json body =
        Json::object({{"montant", montant}, {"devise", devise}, {"date_exigibilite", jour(dateExigibilite)}});
    auto request = client_->post(kAchats + u"/convertir-devise"_s, body);
    const ApiResponse answer = co_await request;
    co_return answers::record<EditeurConversionDevise>(answer);
}

QCoro::Task<EditeurAchatDetail> EditeurAchatsApi::attacherPiece(QString achatId, QByteArray fichier,
                                                                QString nomFichier) {
    const QString path = cheminEditeur([&] { return Endpoints::adminEditeurAchatPiece(achatId); });
    const MultipartForm form{{MultipartPart::file(u"fichier"_s, fichier, nomFichier)}};
    auto request = client_->post(path, form);
    const ApiResponse answer = co_await request;
    co_return answers::record<EditeurAchatDetail>(answer);
}

QCoro::Task<EditeurPieceImportee> EditeurAchatsApi::importerPiece(QByteArray fichier, QString nomFichier,
                                                                  EditeurAchatType type) {
    const MultipartForm form{{MultipartPart::file(u"fichier"_s, fichier, nomFichier),
                              MultipartPart::field(u"type"_s, editeurWire(type))}};
    auto request = client_->post(kAchats + u"/import-piece"_s, form);
    const ApiResponse answer = co_await request;
    co_return EditeurPieceImportee{answers::record<EditeurAchatDetail>(answer), fichier, nomFichier};
}

QCoro::Task<EditeurReferentielQualification> EditeurAchatsApi::referentielQualification() {
    // Both reads start before either is awaited; either failing fails the whole.
    auto categories = client_->get(kAchats + u"/categories-service"_s);
    auto motifs = client_->get(kAchats + u"/motifs-exoneration"_s);
    // Both are awaited even when the first fails, so that no request outlives this call.
    std::optional<ApiResponse> premiere;
    std::optional<ApiResponse> seconde;
    std::exception_ptr echec;
    try {
        premiere = co_await categories;
    } catch (...) {
        echec = std::current_exception();
    }
    try {
        seconde = co_await motifs;
    } catch (...) {
        if (!echec) {
            echec = std::current_exception();
        }
    }
    if (echec) {
        std::rethrow_exception(echec);
    }
    Json fusion = Json::object();
    for (const ApiResponse* answer : {&*premiere, &*seconde}) {
        const JsonView objet = answer->data;
        if (!objet.isObject()) {
            continue;
        }
        for (qsizetype i = 0; i < objet.size(); ++i) {
            fusion.set(objet.keyUtf8At(i), objet.valueAt(i).toJson());
        }
    }
    co_return EditeurReferentielQualification::fromJson(normaliserPayloadReferentielQualification(fusion));
}

}  // namespace tavik::editeur
