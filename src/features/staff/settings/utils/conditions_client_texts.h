#pragma once

// The pure rules of the customer terms page: what still prevents publication as the user types,
// the labels of a refused publication, the markers left in a document, the values taken over from
// other settings, and the lines that describe a published version.

#include "features/staff/settings/models/conditions_client.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

#include <optional>

namespace tavik {
class Json;
}

namespace tavik::settings {

struct Resto;

// The state's missing items less every passage whose field holds a non-blank text now (the
// fields as passage key to text); other items always stay.
QList<ConditionsClientManquant> manquantsEffectifs(const QList<ConditionsClientManquant>& manquants,
                                                   const QList<QPair<QString, QString>>& champs);

// The labels listed under "manquants" in a refused publication's details: each JSON object's
// non-blank `libelle` text, as sent, in order.
QStringList libellesManquants(const std::optional<Json>& details);

// The description of "Publication refusée" for those labels.
QString publicationRefuseeTexte(const QStringList& libelles);

// The number of "[À COMPLÉTER :" markers in a document (non-overlapping).
int marqueursRestants(const QString& markdown);
// "3 passages encore à compléter : ..." for the preview's banner.
QString bandeauMarqueursTexte(int nombre);
// "Il reste 2 éléments à compléter avant de publier".
QString blocManquantsTitre(int nombre);

// "date inconnue", or the publication's local date and time ("05/03/2026 à 14h05").
QString dateVersion(const ConditionsClientVersionResume& version);
// "Version 3, publiée le ... par Camille." for the status card.
QString statutVersionTexte(const ConditionsClientVersionResume& version);
// "Publiée le ... par Camille" under a row of the history (no final full stop).
QString ligneVersionTexte(const ConditionsClientVersionResume& version);
// The subtitle of a published version read in the preview sheet.
QString sousTitreVersion(const ConditionsClientVersionResume& version);

// The value shown for a required field taken over from other settings, or nothing.
std::optional<QString> valeurAffichee(const QString& cle, const Resto* resto,
                                      const ConditionsClientMediateur& mediateur);

// Whether a mediator's web site may be saved: empty, or starting with "http://" or "https://".
bool siteMediateurAccepte(const QString& site);

}  // namespace tavik::settings
