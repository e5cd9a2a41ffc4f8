/*
 * Checks the restaurant's public e-mail address and derives new states for the field that edits
 * it. The check returns the message to show, or nothing when the address passes, and copyWith
 * builds a changed copy, leaving the original state untouched.
 */
#include "core/utils/etablissement_email.h"

#include "core/utils/validators.h"

using namespace Qt::StringLiterals;

namespace tavik {

std::optional<QString> validerEmailEtablissement(const QString& email, bool requis) {
    const QString value = email.trimmed();
    if (value.isEmpty()) {
        if (requis) {
            return u"Indiquez l'adresse e-mail de votre établissement : vos clients doivent pouvoir vous écrire."_s;
        }
        return std::nullopt;
    }
    // Length comes before form, so an overlong text gets the length message even when its form is
    // wrong too. The count is in UTF-16 units, after trimming.
    if (value.size() > kEmailLongueurMax) {
        return u"L'adresse e-mail de l'établissement est trop longue (255 caractères maximum)."_s;
    }
    if (!aLaFormeEmail(value)) {
        return u"L'adresse e-mail de l'établissement n'est pas valide (exemple : contact@monrestaurant.fr)."_s;
    }
    return std::nullopt;
}

QString kEmailEtablissementRaccourci(const QString& emailConnexion) {
    return u"Utiliser mon adresse de connexion ("_s + emailConnexion + u")"_s;
}

EtablissementEmailEtat EtablissementEmailEtat::copyWith(const Changes& changes) const {
    EtablissementEmailEtat next = *this;
    next.saisie = changes.saisie.value_or(saisie);
    next.enregistree = changes.enregistree.value_or(enregistree);
    if (changes.erreur) {
        next.erreur = changes.erreur;
    }
    // Applied after `erreur`, so clearing wins when both are given; leaving `erreur` unset keeps
    // the old message.
    if (changes.effacerErreur) {
        next.erreur.reset();
    }
    next.enCours = changes.enCours.value_or(enCours);
    next.hydrate = changes.hydrate.value_or(hydrate);
    if (changes.hydrateePour) {
        next.hydrateePour = changes.hydrateePour;
    }
    next.toucheParLUtilisateur = changes.toucheParLUtilisateur.value_or(toucheParLUtilisateur);
    next.lectureImpossible = changes.lectureImpossible.value_or(lectureImpossible);
    return next;
}

}  // namespace tavik
