#pragma once

// The publisher's reference catalogue: supplier sheets, the purchase VAT rates and purchase
// accounts a product sheet may suggest, and a whole catalogue as loaded (the product sheet itself
// is the stock articles' record). The tab and state filter of the catalogue's page.

#include "core/utils/json.h"
#include "features/staff/stocks/models/banque_produit_fiche.h"

#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>

namespace tavik::banque {

using stocks::BanqueCategorieFiscale;
using stocks::BanqueProduitFiche;
using stocks::BanqueTypeProduit;

// One supplier sheet. "id" and "nom" are required texts; an optional text of another JSON type
// fails with JsonReadError.
struct BanqueFournisseurFiche {
    QString id;
    QString nom;
    bool actif = true;
    std::optional<QString> enseigneGroupe;
    std::optional<QString> siretSiege;
    std::optional<QString> siren;
    std::optional<QString> tvaIntraCommunautaire;
    std::optional<QString> adresseSiege;
    std::optional<QString> telephoneStandard;
    std::optional<QString> emailContactGenerique;
    std::optional<QString> siteWeb;
    std::optional<QDateTime> createdAt;  // local time
    std::optional<QString> seed;         // the initial data set it came from; none: added by hand

    // A SIREN without VAT number: the server derives one by formula and offers it unchecked.
    bool tvaSeraDerivee() const;

    static BanqueFournisseurFiche fromJson(JsonView json);
    bool operator==(const BanqueFournisseurFiche&) const = default;
};

// A purchase VAT rate a product sheet may suggest; `taux` in percent (none reads 0).
struct BanqueTvaOption {
    QString id;
    double taux = 0;
    QString libelle;

    static BanqueTvaOption fromJson(JsonView json);
    bool operator==(const BanqueTvaOption&) const = default;
};

// A purchase account (class 6) a product sheet may suggest.
struct BanqueLigneCompteOption {
    QString id;
    QString numero;
    QString libelle;

    static BanqueLigneCompteOption fromJson(JsonView json);
    bool operator==(const BanqueLigneCompteOption&) const = default;
};

// A whole catalogue in the server's order; `tronque` when the loading stopped at its limit with
// the last page full (the server may hold more).
template <class Fiche>
struct BanqueCatalogue {
    QList<Fiche> items;
    bool tronque = false;
};

enum class BanqueOnglet { produits, fournisseurs };

enum class BanqueEtatFiltre { toutes, actives, retirees };

inline constexpr BanqueEtatFiltre kBanqueEtatsFiltre[] = {BanqueEtatFiltre::toutes, BanqueEtatFiltre::actives,
                                                          BanqueEtatFiltre::retirees};

// "Toutes", "Actives", "Retirées".
QString libelleOf(BanqueEtatFiltre etat);
// "BanqueEtatFiltre.toutes".
QString toString(BanqueEtatFiltre etat);
QString toString(BanqueOnglet onglet);

}  // namespace tavik::banque
