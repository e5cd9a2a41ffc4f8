/*
 * Regroups the characters of a decimal text into a French amount, and tests such a text for zero,
 * without converting it to a number.
 */
#include "features/staff/comptabilite/utils/montant_tva_format.h"

using namespace Qt::StringLiterals;

namespace tavik::comptabilite {

QString formatMontantTvaFr(const QString& decimal) {
    QString texte = decimal.trimmed();
    if (texte.isEmpty()) {
        return u"0,00 €"_s;
    }
    // The sign is set aside so that it isn't counted as a digit; otherwise "-123456" would get a
    // space right after the minus.
    const bool negatif = texte.startsWith(u'-');
    if (negatif) {
        texte.remove(0, 1);
    }
    const qsizetype point = texte.indexOf(u'.');
    const QString entiers = point < 0 ? texte : texte.left(point);
    QString decimales = point < 0 ? QString() : texte.mid(point + 1);
    if (decimales.isEmpty()) {
        decimales = u"00"_s;
    } else if (decimales.size() == 1) {
        decimales += u'0';
    } else {
        decimales.truncate(2);
    }
    QString groupes;
    for (qsizetype i = 0; i < entiers.size(); ++i) {
        // A space goes in when the digits left are a multiple of three: in "1234567", before the 2
        // (six left) and the 5 (three left).
        if (i > 0 && (entiers.size() - i) % 3 == 0) {
            groupes += u' ';
        }
        groupes += entiers[i];
    }
    return (negatif ? u"-"_s : QString()) + groupes + u',' + decimales + u" €"_s;
}

bool montantTvaEstNul(const QString& decimal) {
    for (const QChar c : decimal.trimmed()) {
        // A comma counts as non-zero here: "0,00" gives false.
        if (c != u'0' && c != u'-' && c != u'.') {
            return false;
        }
    }
    return true;
}

}  // namespace tavik::comptabilite
