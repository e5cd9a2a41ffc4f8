/*
 * Gives the values of the three account enumerations their French screen labels and their
 * debugging names. Each function is a switch without a default branch, followed by a null QString
 * for a number that matches no enumerator. The wire codes come from the tables in the header
 * instead, so rewording a label here leaves the JSON unchanged.
 */
#include "features/staff/clients_pro/models/enums/client_pro_enums.h"

namespace tavik::clients_pro {

using namespace Qt::StringLiterals;

// Differs from statusScreenLabel only for inactif, which is "Désactivé" here and "Inactif (compte
// fermé)" there; a change to the other two labels has to be made in both functions to keep them
// alike.
QString cardLabel(StatutClientPro statut) {
    switch (statut) {
        case StatutClientPro::actif:
            return u"Actif"_s;
        case StatutClientPro::inactif:
            return u"Désactivé"_s;
        case StatutClientPro::bloque:
            return u"Bloqué"_s;
    }
    // Reached only by a value cast from outside the enumeration. With no default branch above, a
    // compiler that checks enum switches can point at an enumerator added without its label.
    return {};
}

QString statusScreenLabel(StatutClientPro statut) {
    switch (statut) {
        case StatutClientPro::actif:
            return u"Actif"_s;
        case StatutClientPro::inactif:
            return u"Inactif (compte fermé)"_s;
        case StatutClientPro::bloque:
            return u"Bloqué"_s;
    }
    return {};
}

QString label(FrequenceFacturation frequence) {
    switch (frequence) {
        case FrequenceFacturation::manuelle:
            return u"Manuelle"_s;
        case FrequenceFacturation::hebdomadaire:
            return u"Hebdomadaire"_s;
        case FrequenceFacturation::mensuelle:
            return u"Mensuelle"_s;
        // In French this means every two months, not twice a month; semestrielle is every six
        // months.
        case FrequenceFacturation::bimestrielle:
            return u"Bimestrielle"_s;
        case FrequenceFacturation::semestrielle:
            return u"Semestrielle"_s;
        case FrequenceFacturation::annuelle:
            return u"Annuelle"_s;
    }
    return {};
}

QString label(MoyenPaiementB2BPref moyen) {
    switch (moyen) {
        case MoyenPaiementB2BPref::virement:
            return u"Virement"_s;
        // This value has three spellings: "Lien Stripe" on screen, "STRIPE_LINK" on the wire and
        // "MoyenPaiementB2BPref.stripeLink" from toString.
        case MoyenPaiementB2BPref::stripeLink:
            return u"Lien Stripe"_s;
        case MoyenPaiementB2BPref::cheque:
            return u"Chèque"_s;
        case MoyenPaiementB2BPref::autre:
            return u"Autre"_s;
    }
    return {};
}

// The names are literals that copy the C++ enumerators, so renaming an enumerator means editing
// its text here by hand.
QString toString(StatutClientPro statut) {
    switch (statut) {
        case StatutClientPro::actif:
            return u"StatutClientPro.actif"_s;
        case StatutClientPro::inactif:
            return u"StatutClientPro.inactif"_s;
        case StatutClientPro::bloque:
            return u"StatutClientPro.bloque"_s;
    }
    return {};
}

QString toString(FrequenceFacturation frequence) {
    switch (frequence) {
        case FrequenceFacturation::manuelle:
            return u"FrequenceFacturation.manuelle"_s;
        case FrequenceFacturation::hebdomadaire:
            return u"FrequenceFacturation.hebdomadaire"_s;
        case FrequenceFacturation::mensuelle:
            return u"FrequenceFacturation.mensuelle"_s;
        case FrequenceFacturation::bimestrielle:
            return u"FrequenceFacturation.bimestrielle"_s;
        case FrequenceFacturation::semestrielle:
            return u"FrequenceFacturation.semestrielle"_s;
        case FrequenceFacturation::annuelle:
            return u"FrequenceFacturation.annuelle"_s;
    }
    return {};
}

QString toString(MoyenPaiementB2BPref moyen) {
    switch (moyen) {
        case MoyenPaiementB2BPref::virement:
            return u"MoyenPaiementB2BPref.virement"_s;
        case MoyenPaiementB2BPref::stripeLink:
            return u"MoyenPaiementB2BPref.stripeLink"_s;
        case MoyenPaiementB2BPref::cheque:
            return u"MoyenPaiementB2BPref.cheque"_s;
        case MoyenPaiementB2BPref::autre:
            return u"MoyenPaiementB2BPref.autre"_s;
    }
    return {};
}

}  // namespace tavik::clients_pro
