/*
 * Gives the fixed French texts of a reminder level, one full set for each.
 */
#include "features/staff/clients_pro/utils/relance_niveau_textes.h"

namespace tavik::clients_pro {

using namespace Qt::StringLiterals;

// The texts fill the result by position, so all three sets must keep the same order, that of the
// struct's members. Texts that repeat within a set fill separate members and may differ, as
// "Relance mise en demeure" and "Mise en demeure" do.
RelanceNiveauTextes relanceNiveauTextes(NiveauRelance niveau) {
    switch (niveau) {
        case NiveauRelance::relanceAmiable:
            return {u"Rappel amical"_s,         u"Relance amiable"_s,
                    u"Délai relance amiable"_s, u"jours après l'échéance."_s,
                    u"Relance amiable"_s,       u"Rappel courtois de la ou des factures à régler"_s,
                    u"Relance amiable"_s};
        case NiveauRelance::relanceFerme:
            return {u"Relance ferme"_s,       u"Relance ferme"_s,
                    u"Délai relance ferme"_s, u"jours après le rappel amical."_s,
                    u"Relance ferme"_s,       u"Ton plus ferme, avec mention des pénalités de retard"_s,
                    u"Relance ferme"_s};
        case NiveauRelance::miseEnDemeure:
            return {u"Mise en demeure"_s,
                    u"Mise en demeure"_s,
                    u"Délai relance mise en demeure"_s,
                    u"jours après la relance ferme."_s,
                    u"Relance mise en demeure"_s,
                    u"Dernière étape avant contentieux"_s,
                    u"Mise en demeure"_s};
    }
    // Reached only by a value that matches no case. Without a `default`, compilers can warn when a
    // new level is not handled.
    return {};
}

}  // namespace tavik::clients_pro
