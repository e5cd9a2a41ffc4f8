#pragma once

// The one client of the publisher's suppliers ("/admin/editeur/fournisseurs"): a page of them,
// one supplier, a creation, a modification (with the flags that empty a stored optional text),
// a deletion and the company search behind the supplier sheet's suggestions. Failed requests
// raise the client's AppException unchanged; an answer that does not decode raises JsonReadError.

#include "features/admin/editeur/models/editeur_fournisseur.h"

#include <QCoro/QCoroTask>

#include <QString>

#include <memory>
#include <optional>
#include <string_view>

namespace tavik {
class ApiClient;
}

namespace tavik::editeur {

// The named arguments of `lister`.
struct EditeurFournisseursListeOptions {
    std::optional<QString> q;
    std::optional<EditeurZoneFournisseur> zone;
    std::optional<bool> actif;
    qint64 offset = 0;
    qint64 limit = 25;
};

// What a creation or a modification sends. `zone` only when the user forced it (otherwise the
// server derives it from the country).
struct EditeurFournisseurSaisie {
    // The keys its bodies write and the supplier sheet's fields and rows are named by.
    struct Cles {
        static constexpr std::string_view nom = "nom";
        static constexpr std::string_view pays = "pays";
        static constexpr std::string_view tvaIntra = "tva_intra";
        static constexpr std::string_view siret = "siret";
        static constexpr std::string_view adresse = "adresse";
        static constexpr std::string_view deviseDefaut = "devise_defaut";
        static constexpr std::string_view notes = "notes";
    };

    QString nom;
    QString pays;
    std::optional<EditeurZoneFournisseur> zone;
    std::optional<QString> tvaIntra;
    std::optional<QString> siret;
    std::optional<QString> adresse;
    QString deviseDefaut = QStringLiteral("EUR");
    bool mentionOptionDebits = false;
    EditeurNatureAchat natureDefaut = EditeurNatureAchat::services;
    std::optional<QString> notes;
    bool actif = true;

    // The body of a creation: the optional texts only when filled (not blank).
    Json corpsCreation() const;

    bool operator==(const EditeurFournisseurSaisie&) const = default;
};

// On a modification, a flag sends its text as null so that the server empties it.
struct EditeurFournisseurEffacements {
    bool tvaIntra = false;
    bool siret = false;
    bool adresse = false;
    bool notes = false;
};

// The body of a modification: a flagged text as null, else the value when given, else left out.
Json corpsModificationFournisseur(const EditeurFournisseurSaisie& saisie,
                                  const EditeurFournisseurEffacements& effacer);

class EditeurFournisseursApi {
  public:
    explicit EditeurFournisseursApi(std::shared_ptr<ApiClient> client) : client_(std::move(client)) {}

    QCoro::Task<EditeurFournisseurListe> lister(EditeurFournisseursListeOptions options);
    QCoro::Task<EditeurFournisseur> lire(QString fournisseurId);
    QCoro::Task<EditeurFournisseurMutation> creer(EditeurFournisseurSaisie saisie);
    QCoro::Task<EditeurFournisseurMutation> modifier(QString fournisseurId, EditeurFournisseurSaisie saisie,
                                                     EditeurFournisseurEffacements effacer = {});
    QCoro::Task<> supprimer(QString fournisseurId);
    // The query is sent as given.
    QCoro::Task<EditeurRechercheEntreprises> rechercherEntreprises(QString requete);

  private:
    std::shared_ptr<ApiClient> client_;
};

}  // namespace tavik::editeur
