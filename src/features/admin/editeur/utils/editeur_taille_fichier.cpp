#include "features/admin/editeur/utils/editeur_taille_fichier.h"

namespace tavik::editeur {

namespace {

constexpr qint64 kKibi = 1024;
constexpr qint64 kMebi = 1024 * 1024;

// n / d to the nearest whole number, halves away from zero, on integers only.
qint64 arrondiEntier(qint64 n, qint64 d) {
    const qint64 signe = n < 0 ? -1 : 1;
    const qint64 a = n < 0 ? -n : n;
    return signe * ((a * 2 + d) / (d * 2));
}

}  // namespace

QString formaterTailleFichier(qint64 octets) {
    if (octets < kKibi) {
        return QString::number(octets) + QStringLiteral(" o");
    }
    if (octets < kMebi) {
        return QString::number(arrondiEntier(octets, kKibi)) + QStringLiteral(" Ko");
    }
    const qint64 centiemes = arrondiEntier(octets * 100, kMebi);
    return QString::number(centiemes / 100) + u',' + QString::number((centiemes % 100) / 10) +
           QStringLiteral(" Mo");
}

}  // namespace tavik::editeur
