#pragma once

// The reference catalogue's client: each catalogue loaded whole (pages of 500, at most four), one
// sheet created at a time (never repeated by the retry step), a sheet deleted, and the VAT rates
// and class-6 accounts a product sheet may suggest. Failed requests pass as their AppException;
// an answer that does not read throws JsonReadError, a creation answer without its sheet a
// std::logic_error.
//
//   const BanqueCatalogue<BanqueProduitFiche> produits = co_await api->chargerProduits();

#include "core/api/api_request.h"
#include "features/admin/banque/models/banque_records.h"
#include "platform/state/state.h"

#include <QCoro/QCoroTask>

#include <memory>
#include <optional>

namespace tavik {
class ApiClient;
}

namespace tavik::banque {

// The fields of a supplier sheet to create; the name is already trimmed.
struct BanqueFournisseurCreation {
    QString nom;
    std::optional<QString> enseigneGroupe;
    std::optional<QString> siretSiege;
    std::optional<QString> siren;
    std::optional<QString> tvaIntraCommunautaire;
    std::optional<QString> adresseSiege;
    std::optional<QString> telephoneStandard;
    std::optional<QString> emailContactGenerique;
    std::optional<QString> siteWeb;
};

// The fields of a product sheet to create; the label is already trimmed.
struct BanqueProduitCreation {
    QString libelle;
    QString unite = QStringLiteral("u");
    BanqueTypeProduit type = BanqueTypeProduit::autre;
    BanqueCategorieFiscale categorieFiscale = BanqueCategorieFiscale::autre;
    std::optional<QString> marque;
    std::optional<QString> codeEan;
    std::optional<QString> description;
    std::optional<QString> idTvaAchatSuggere;
    std::optional<QString> idLigneCompteAchatSuggere;
};

// The options of a write that must never be sent twice.
RequestOptions optionsEcritureBanque();

// The JSON bodies of both creations: blank optional fields left out, the others trimmed, the VAT
// number upper-cased and the e-mail lower-cased.
Json corpsCreationFournisseur(const BanqueFournisseurCreation& fields);
Json corpsCreationProduit(const BanqueProduitCreation& fields);

class BanqueReferenceApi {
  public:
    static constexpr int kPageSize = 500;
    static constexpr int kMaxPages = 4;

    explicit BanqueReferenceApi(std::shared_ptr<ApiClient> client) : client_(std::move(client)) {}

    QCoro::Task<BanqueCatalogue<BanqueFournisseurFiche>> chargerFournisseurs();
    QCoro::Task<BanqueCatalogue<BanqueProduitFiche>> chargerProduits();
    QCoro::Task<BanqueFournisseurFiche> creerFournisseur(BanqueFournisseurCreation fields);
    QCoro::Task<BanqueProduitFiche> creerProduit(BanqueProduitCreation fields);
    QCoro::Task<> supprimerFournisseur(QString id);
    QCoro::Task<> supprimerProduit(QString id);
    // Ascending by rate; the first 200 only.
    QCoro::Task<QList<BanqueTvaOption>> listerTva();
    // Ascending by number, compared as text.
    QCoro::Task<QList<BanqueLigneCompteOption>> listerComptesAchat();

  private:
    // The JSON objects of every page of `path`, in order, and whether the last page was full.
    QCoro::Task<std::pair<QList<Json>, bool>> chargerTout(QString path);

    std::shared_ptr<ApiClient> client_;
};

extern const Provider<std::shared_ptr<BanqueReferenceApi>> banqueReferenceApiProvider;
extern const FutureProvider<BanqueCatalogue<BanqueFournisseurFiche>> banqueFournisseursCatalogueProvider;
extern const FutureProvider<BanqueCatalogue<BanqueProduitFiche>> banqueProduitsCatalogueProvider;
// Loaded once, then kept (value or failure) for the application's life.
extern const FutureProvider<QList<BanqueTvaOption>> banqueTvaOptionsProvider;
extern const FutureProvider<QList<BanqueLigneCompteOption>> banqueComptesAchatProvider;

}  // namespace tavik::banque
