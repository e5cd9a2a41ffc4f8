#pragma once

// The one client of the publisher's purchase pieces ("/admin/editeur/achats"): lists, reads,
// saves, validates and deletes pieces, their payments, the qualification of their lines, their
// justificatif, currency conversions and the qualification referential. Failed requests raise
// the client's AppException unchanged; an answer that does not decode raises JsonReadError; a
// call that returns a record fails on an answer without a body. Nothing is retried here: a write
// is sent once.

#include "features/admin/editeur/models/editeur_achat.h"
#include "features/admin/editeur/models/editeur_achats_requetes.h"
#include "features/admin/editeur/models/editeur_qualification.h"

#include <QCoro/QCoroTask>

#include <QByteArray>
#include <QList>
#include <QString>

#include <memory>
#include <optional>

namespace tavik {
class ApiClient;
}

namespace tavik::editeur {

// The named arguments of a list read.
struct EditeurAchatsListeOptions {
    std::optional<QString> fournisseurId;
    std::optional<EditeurStatutSaisie> statutSaisie;
    std::optional<EditeurStatutPaiement> statutPaiement;
    QList<EditeurMecanismeTva> mecanismes;
    std::optional<QString> q;
    std::optional<QDate> dateDebut;
    std::optional<QDate> dateFin;
    qint64 offset = 0;
};

// The draft piece created from an imported file, with the file that was sent.
struct EditeurPieceImportee {
    EditeurAchatDetail detail;
    QByteArray fichier;
    QString nomFichier;
};

class EditeurAchatsApi {
  public:
    explicit EditeurAchatsApi(std::shared_ptr<ApiClient> client) : client_(std::move(client)) {}

    QCoro::Task<EditeurAchatListe> lister(QList<EditeurAchatType> types, std::optional<QString> periodeId,
                                          qint64 limit, EditeurAchatsListeOptions options = {});
    QCoro::Task<EditeurAchatDetail> lire(QString achatId);
    QCoro::Task<EditeurPieceJointe> lirePiece(QString achatId);
    QCoro::Task<EditeurAchatDoublon> detecterDoublon(QString exclureId, std::optional<QString> fournisseurId,
                                                     QString numero, EditeurAchatType type);
    QCoro::Task<EditeurAchatDetail> modifier(QString achatId, EditeurAchatModification modification);
    // `forcer`: validate past a duplicate number ("ignorer_doublon" = true); no body either way.
    QCoro::Task<EditeurAchatDetail> valider(QString achatId, bool forcer);
    QCoro::Task<> supprimer(QString achatId);
    QCoro::Task<EditeurAchatDetail> recalculerExigibilite(QString achatId);
    QCoro::Task<EditeurAchatDetail> ajouterPaiement(QString achatId, EditeurPaiementInput paiement);
    QCoro::Task<EditeurAchatDetail> supprimerPaiement(QString achatId, QString paiementId);
    QCoro::Task<EditeurAchatDetail> qualifierLigne(QString achatId, QString ligneId,
                                                   EditeurLigneQualificationInput qualification);
    QCoro::Task<EditeurConversionDevise> convertirDevise(QDate dateExigibilite, QString devise,
                                                         QString montant);
    QCoro::Task<EditeurAchatDetail> attacherPiece(QString achatId, QByteArray fichier, QString nomFichier);
    QCoro::Task<EditeurPieceImportee> importerPiece(QByteArray fichier, QString nomFichier,
                                                    EditeurAchatType type);
    // Both reads at once, merged (the second's keys win), normalised, then decoded.
    QCoro::Task<EditeurReferentielQualification> referentielQualification();

  private:
    std::shared_ptr<ApiClient> client_;
};

}  // namespace tavik::editeur
