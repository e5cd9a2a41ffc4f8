#pragma once

#include <QString>

namespace tavik::cfd {

// The French label of a payment or refund means code (trimmed, read in upper case): "CB" gives
// "Carte bancaire", "ESPECES" "Espèces"...; an unknown code is written in lower case with its
// underscores as blanks and a capital first letter ("MOBILE_PAY" gives "Mobile pay").
QString cfdPaymentMethodLabel(const QString& code);

}  // namespace tavik::cfd
