#pragma once

// The client of the publisher's manual sales ("/admin/editeur/ventes-manuelles"): a page of them,
// one sale, a creation (blank optional values left out), a modification (every optional key sent,
// null to empty it) and a deletion. Failed requests raise the client's AppException unchanged.

#include "features/admin/editeur/models/editeur_vente_manuelle.h"

#include <QCoro/QCoroTask>

#include <memory>
#include <optional>
#include <string_view>

namespace tavik {
class ApiClient;
}

namespace tavik::editeur {

// What the sale sheet sends.
struct EditeurVenteManuelleSaisie {
    // The keys its bodies write and the sale sheet's fields and rows are named by.
    struct Cles {
        static constexpr std::string_view libelle = "libelle";
        static constexpr std::string_view numeroFacture = "numero_facture";
        static constexpr std::string_view clientNom = "client_nom";
        static constexpr std::string_view clientPays = "client_pays";
        static constexpr std::string_view clientTvaIntra = "client_tva_intra";
        static constexpr std::string_view montantHt = "montant_ht";
        static constexpr std::string_view taux = "taux";
        static constexpr std::string_view montantTva = "montant_tva";
        static constexpr std::string_view devise = "devise";
        static constexpr std::string_view mecanisme = "mecanisme";
        static constexpr std::string_view notes = "notes";
    };

    QDate dateEncaissement;
    std::optional<QDate> dateFacture;
    QString numeroFacture;
    QString libelle;
    bool estAvoir = false;
    QString clientNom;
    QString clientPays = QStringLiteral("FR");
    QString clientTvaIntra;
    QString montantHt;
    std::optional<QString> taux;
    QString montantTva = QStringLiteral("0");
    QString devise = QStringLiteral("EUR");
    EditeurMecanismeVente mecanisme = EditeurMecanismeVente::venteFrance;
    QString notes;

    // Creation: blank optional values left out.
    Json corpsCreation() const;
    // Modification: every optional key, null when blank or absent.
    Json corpsModification() const;
};

class EditeurVentesManuellesApi {
  public:
    explicit EditeurVentesManuellesApi(std::shared_ptr<ApiClient> client) : client_(std::move(client)) {}

    QCoro::Task<EditeurVenteManuelleListe> lister(std::optional<QString> q,
                                                  std::optional<EditeurMecanismeVente> mecanisme,
                                                  std::optional<bool> estAvoir, qint64 offset);
    QCoro::Task<EditeurVenteManuelleDetail> lire(QString venteId);
    QCoro::Task<EditeurVenteManuelleDetail> creer(EditeurVenteManuelleSaisie saisie);
    QCoro::Task<EditeurVenteManuelleDetail> modifier(QString venteId, EditeurVenteManuelleSaisie saisie);
    QCoro::Task<> supprimer(QString venteId);

  private:
    std::shared_ptr<ApiClient> client_;
};

}  // namespace tavik::editeur
