#pragma once

#include <QString>

namespace tavik::editeur {

// A file size the way the vault shows it: "1023 o", "2 Ko" (nearest whole kibibyte, a half
// going up), then mebibytes with one decimal, "1,9 Mo", whose second decimal is dropped rather
// than carried (199 hundredths stay "1,9 Mo").
QString formaterTailleFichier(qint64 octets);

}  // namespace tavik::editeur
