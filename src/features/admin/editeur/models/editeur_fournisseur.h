#pragma once

// The publisher's own suppliers: one supplier, a page of them, the answer to a save (the supplier
// as stored and the server's warnings), the companies the server suggests while one is typed, and
// the list filter, which is also the key of the cached list.

#include "features/admin/editeur/models/editeur_avertissement.h"
#include "features/admin/editeur/models/editeur_enums.h"

#include "core/utils/json.h"

#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>

namespace tavik::editeur {

struct EditeurFournisseur {
    QString id;
    QString nom;
    QString pays;
    EditeurZoneFournisseur zone = EditeurZoneFournisseur::france;
    QString deviseDefaut;
    bool mentionOptionDebits = false;
    EditeurNatureAchat natureDefaut = EditeurNatureAchat::services;
    bool actif = true;
    QDateTime createdAt;
    QDateTime updatedAt;
    std::optional<QString> tvaIntra;
    std::optional<QString> siret;
    // Filled by the server from the SIRET; never sent.
    std::optional<QString> siren;
    std::optional<QString> adresse;
    std::optional<QString> notes;

    static EditeurFournisseur fromJson(JsonView json);
    Json toJson() const;
    bool operator==(const EditeurFournisseur&) const = default;
};

struct EditeurFournisseurListe {
    QList<EditeurFournisseur> items;
    qint64 total = 0;
    qint64 offset = 0;
    qint64 limit = 0;

    static EditeurFournisseurListe fromJson(JsonView json);
    Json toJson() const;
    bool operator==(const EditeurFournisseurListe&) const = default;
};

struct EditeurFournisseurMutation {
    EditeurFournisseur fournisseur;
    QList<EditeurAvertissement> avertissements;

    static EditeurFournisseurMutation fromJson(JsonView json);
    Json toJson() const;
    bool operator==(const EditeurFournisseurMutation&) const = default;
};

struct EditeurEntrepriseSuggestion {
    QString source;
    QString nom;
    std::optional<QString> siret;
    std::optional<QString> tvaIntra;
    std::optional<QString> adresse;
    std::optional<QString> codePostal;
    std::optional<QString> ville;
    std::optional<QString> telephone;
    std::optional<QString> email;

    // "Banque Tavik" for the publisher's shared bank, "Annuaire officiel" for any other source.
    QString libelleSource() const;

    static EditeurEntrepriseSuggestion fromJson(JsonView json);
    Json toJson() const;
    bool operator==(const EditeurEntrepriseSuggestion&) const = default;
};

struct EditeurRechercheEntreprises {
    QList<EditeurEntrepriseSuggestion> items;

    static EditeurRechercheEntreprises fromJson(JsonView json);
    bool operator==(const EditeurRechercheEntreprises&) const = default;
};

// One page of the supplier list. Equal filters share one cached read.
struct EditeurFournisseursFiltre {
    std::optional<QString> q;
    std::optional<EditeurZoneFournisseur> zone;
    std::optional<bool> actif;
    qint64 offset = 0;
    qint64 limit = 25;

    // A change of search, zone or state; a field left out keeps its value, an explicit
    // std::nullopt clears it. The limit never changes.
    struct Copie {
        std::optional<std::optional<QString>> q;
        std::optional<std::optional<EditeurZoneFournisseur>> zone;
        std::optional<std::optional<bool>> actif;
    };
    EditeurFournisseursFiltre copyWith(qint64 nouvelOffset, const Copie& changement = {}) const;
    // A search that is not blank, a zone or a state; the offset and limit do not count.
    bool aUnFiltre() const;

    bool operator==(const EditeurFournisseursFiltre&) const = default;
};
size_t qHash(const EditeurFournisseursFiltre& filtre, size_t seed = 0);

}  // namespace tavik::editeur
