#pragma once

// How the screens word each reminder level.

#include "features/staff/clients_pro/models/enums/facture_b2b_enums.h"

#include <QString>

namespace tavik::clients_pro {

struct RelanceNiveauTextes {
    QString titreCarte;     // the level's card on the settings page: "Rappel amical"
    QString libelleModele;  // the end of the template editor's title: "Relance amiable"
    QString titreDelai;     // the delay dialog: "Délai relance amiable"
    QString suiteDelai;     // after the number of days: "jours après l'échéance."
    QString titreChoix;     // the level picker: "Relance amiable"
    QString descriptionChoix;
    QString libelleHistorique;  // a reminder of the history: "Relance amiable"
};

RelanceNiveauTextes relanceNiveauTextes(NiveauRelance niveau);

}  // namespace tavik::clients_pro
