/*
 * Supplies the fixed lists of units and container formats for stock articles. Each list is built
 * on the first call and shared by reference afterwards, so callers that want to change one must
 * copy it.
 */
#include "features/staff/stocks/models/stock_presets.h"

namespace tavik::stocks {

using namespace Qt::StringLiterals;

const QStringList& volumeUnites() {
    static const QStringList values{u"L"_s, u"dL"_s, u"cL"_s, u"mL"_s};
    return values;
}

const QStringList& poidsUnites() {
    static const QStringList values{u"kg"_s, u"g"_s, u"mg"_s};
    return values;
}

const QStringList& pieceUnites() {
    static const QStringList values{u"u"_s};
    return values;
}

const QStringList& longueurUnites() {
    static const QStringList values{u"m"_s, u"cm"_s, u"mm"_s};
    return values;
}

// These texts are stored codes as well as names, hence "Fut" must keep this exact spelling:
// records already saved with it would no longer match a corrected one.
const QStringList& contenantsBoisson() {
    static const QStringList values{u"Fut"_s,    u"Bouteille"_s, u"Canette"_s, u"Pack"_s,
                                    u"Carton"_s, u"Caisse"_s,    u"Bidon"_s,   u"Flacon"_s};
    return values;
}

// Carton and Caisse are spelled as in the drinks list, so code that joins both lists has to drop
// duplicates.
const QStringList& contenantsCuisine() {
    static const QStringList values{u"Sachet"_s,    u"Pochon"_s, u"Sac"_s,     u"Paquet"_s,  u"Boite"_s,
                                    u"Conserve"_s,  u"Bocal"_s,  u"Pot"_s,     u"Carton"_s,  u"Caisse"_s,
                                    u"Barquette"_s, u"Bac"_s,    u"Plateau"_s, u"Cagette"_s, u"Filet"_s,
                                    u"Palette"_s,   u"Colis"_s};
    return values;
}

}  // namespace tavik::stocks
