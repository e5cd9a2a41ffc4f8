#pragma once

// The units an article is counted in and the preset container formats, each list in its order.
// A value's name is the code stored and sent (an article's "unite", a container's "nom").

#include <QStringList>

namespace tavik::stocks {

const QStringList& volumeUnites();       // L, dL, cL, mL
const QStringList& poidsUnites();        // kg, g, mg
const QStringList& pieceUnites();        // u
const QStringList& longueurUnites();     // m, cm, mm
const QStringList& contenantsBoisson();  // liquid formats
const QStringList& contenantsCuisine();  // solid formats (Carton and Caisse are in both lists)

}  // namespace tavik::stocks
