#pragma once

// The countries of the publisher's suppliers: the VAT zone a country code gives, and French names.

#include "features/admin/editeur/models/editeur_enums.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace tavik::editeur {

// France for "FR", the EU zone for the 27 codes of the Union (EL, the Greek VAT prefix, beside
// GR), outside the EU for anything else (Monaco included: the supplier sheet lets the user force
// it). The code is trimmed and upper-cased.
EditeurZoneFournisseur zoneDeriveePour(const QString& pays);

// "Allemagne" for "de"; "—" for a blank code; a code outside the table comes back upper-cased.
QString libellePays(const QString& pays);

// The 25 codes of the country table, in the order of the supplier sheet's selector.
QStringList codesPaysEditeur();

// The currencies the books propose, in order: code and label ("Euro (EUR)").
const QList<std::pair<QString, QString>>& devisesEditeur();

}  // namespace tavik::editeur
