#pragma once

// Texts of the journals and the chart of accounts. Amounts are read into cents and written by the
// money module (montantEnCentimes, formatCentimesEuros).

#include "core/utils/json.h"
#include "core/utils/money.h"

#include <QDate>
#include <QString>

#include <optional>

namespace tavik::comptabilite {

struct EcritureJournal;

// An amount as the server sent it: null gives "0", a text trimmed ("0" when blank), any other
// value its JSON text (12.5 gives "12.5").
QString montantBrut(JsonView value);

// "" when balanced, otherwise which side lacks how much ("Déséquilibrée : il manque 0,01 € au débit.").
QString messageDesequilibre(const EcritureJournal& ecriture);

// The entry's number, else its document number, else "Sans numéro".
QString libelleIdentiteEcriture(const EcritureJournal& ecriture);

// "dd/MM/yyyy", or "dd/MM/yy" when `court`.
QString dateFr(const QDate& date, bool court);
// "du 01/03/2025 au 31/03/2025".
QString libellePeriode(const QDate& debut, const QDate& fin, bool court);

// The French text of a failed reversal: the server's code first, then the status.
QString messageErreurContrePassation(const std::optional<QString>& codeErreur, std::optional<int> statut);

}  // namespace tavik::comptabilite
