#pragma once

#include <QString>

#include <optional>

namespace tavik {

// The restaurant's public e-mail address: its check and the state of the onboarding field that
// saves it.

// The trimmed text checked: empty gives the "Indiquez..." message when `requis` (onboarding),
// nothing otherwise (settings page); then at most 255 characters and the e-mail shape.
std::optional<QString> validerEmailEtablissement(const QString& email, bool requis);

// The label of the button that copies the user's login e-mail into the field.
QString kEmailEtablissementRaccourci(const QString& emailConnexion);

// The state of the establishment e-mail field.
struct EtablissementEmailEtat {
    QString saisie;                       // what the field holds
    QString enregistree;                  // the address known to be saved on the restaurant
    std::optional<QString> erreur;        // the message to show
    bool enCours = false;                 // a save is running
    bool hydrate = false;                 // the fields were filled from the restaurant record
    std::optional<QString> hydrateePour;  // the restaurant id they were filled for
    bool toucheParLUtilisateur = false;   // the user has typed in the field
    bool lectureImpossible = false;       // reading the restaurant record failed

    // The fields to change in copyWith; an unset field keeps its value. `effacerErreur` clears
    // `erreur` whatever else is given.
    struct Changes {
        std::optional<QString> saisie = std::nullopt;
        std::optional<QString> enregistree = std::nullopt;
        std::optional<QString> erreur = std::nullopt;
        std::optional<bool> enCours = std::nullopt;
        std::optional<bool> hydrate = std::nullopt;
        std::optional<QString> hydrateePour = std::nullopt;
        std::optional<bool> toucheParLUtilisateur = std::nullopt;
        std::optional<bool> lectureImpossible = std::nullopt;
        bool effacerErreur = false;
    };

    // etat.copyWith({.saisie = texte, .toucheParLUtilisateur = true, .effacerErreur = true})
    EtablissementEmailEtat copyWith(const Changes& changes) const;

    bool operator==(const EtablissementEmailEtat&) const = default;
};

}  // namespace tavik
