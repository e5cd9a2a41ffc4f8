#pragma once

// Every refusal of the publisher's books as one French sentence, never the server's own text:
// the server's code first (95 known codes), then the kind of failure, and for a refused form the
// refused fields by their French labels. Also the structured details some refusals carry (the
// refused fields, the VAT lines still to decide, the fields of a caught-up operation), the codes a
// caller handles apart, and the short titles of the warning codes shown in banners. Nothing here
// throws or logs.

#include "core/api/error_texts.h"

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

#include <exception>
#include <optional>

namespace tavik::editeur {

// What the user reads of a failure when nothing more precise is known.
inline const QString kEchecEditeurSansPrecision = QStringLiteral("Une erreur est survenue.");

// The text to show for a caught failure; `contexte` names the caller's action and is what the
// user reads when nothing more precise is known.
QString messageErreurEditeur(const std::exception& erreur,
                             const QString& contexte = kEchecEditeurSansPrecision);
QString messageErreurEditeur(const std::exception_ptr& erreur,
                             const QString& contexte = kEchecEditeurSansPrecision);

// What the runner (shared/actions) says of a failed action of the publisher's books: `titre` over
// the text above, a fault of ours as `contexte`.
FailureText echecEditeur(QString titre, QString contexte = kEchecEditeurSansPrecision);

// The French text of a server code, none for a code outside the table.
std::optional<QString> messageParCodeEditeur(const QString& code);
// The sentence of a refused form's field errors ("Champs refusés : Numéro, Notes.").
QString messageValidationEditeur(const QList<QPair<QString, QStringList>>& champs);
// A field path reduced to its field name: "body.lignes_tva.0.taux" gives "lignes_tva".
QString nomChampBackend(const QString& chemin);
// The French label of a backend field, or the name itself.
QString libelleChampEditeur(const QString& champ);

// Each refused field (reduced name) to its first message; empty unless a 422.
QMap<QString, QString> champsInvalidesEditeur(const std::exception& erreur);
// The VAT line numbers under "numeros_ligne" of the refusal's details.
QList<int> lignesAConfirmerEditeur(const std::exception& erreur);
// "champs_manquants", else "champs_refuses", of the refusal's details, as texts.
QStringList champsOperationRattrapee(const std::exception& erreur);

bool estPeriodeFigee(const std::exception& erreur);
bool estDoublonAchat(const std::exception& erreur);
bool estDepotHorsOrdre(const std::exception& erreur);
bool estDroitPerimeAuDepot(const std::exception& erreur);
bool estCa3Bloquante(const std::exception& erreur);
bool estTypeHorsVoies(const std::exception& erreur);

// The banner title of a warning code (else its critical title), or none.
std::optional<QString> titreBandeauAvertissementEditeur(const QString& code);
std::optional<QString> titreAvertissementCritiqueEditeur(const QString& code);

}  // namespace tavik::editeur
