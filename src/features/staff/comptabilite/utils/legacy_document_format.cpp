/*
 * Writes document sizes, upload instants, covered periods and fingerprints as short French display
 * text, with a dash or a zero size where there is nothing to show.
 */
#include "features/staff/comptabilite/utils/legacy_document_format.h"

#include <QStringList>

using namespace Qt::StringLiterals;

namespace tavik::comptabilite {

namespace {

// A positive quotient brought to the nearest whole number, halves up (away from zero): exact
// integer arithmetic, no binary floating point.
qint64 quotientArrondi(qint64 n, qint64 diviseur) {
    // Adding half the divisor before the truncating division rounds to nearest: 1500 over 1000
    // gives 2000 / 1000 = 2, and 1499 gives 1. It holds for positive values, which formatBytes
    // ensures by returning early on zero or less.
    return (n + diviseur / 2) / diviseur;
}

QString deuxChiffres(int n) {
    return QString::number(n).rightJustified(2, u'0');
}

QString moisAnnee(const QDateTime& d) {
    return deuxChiffres(d.date().month()) + u'/' + QString::number(d.date().year());
}

}  // namespace

QString formatBytes(qint64 bytes) {
    if (bytes <= 0) {
        return u"0 Mo"_s;
    }
    if (bytes < 1000) {
        return QString::number(bytes) + u" o"_s;
    }
    // The unit is picked from the unrounded size, so 999 600 bytes stays in this branch and reads
    // "1000 Ko".
    if (bytes < 1'000'000) {
        return QString::number(quotientArrondi(bytes, 1000)) + u" Ko"_s;
    }
    if (bytes < 1'000'000'000) {
        return QString::number(quotientArrondi(bytes, 1'000'000)) + u" Mo"_s;
    }
    // Counting in tenths of a Go keeps one decimal without floating point: 12 340 000 000 bytes
    // gives 123, split into 12 and 3 for "12,3 Go".
    const qint64 dixiemes = quotientArrondi(bytes, 100'000'000);
    return QString::number(dixiemes / 10) + u',' + QString::number(dixiemes % 10) + u" Go"_s;
}

QString formatUploadedAt(const QDateTime& instant) {
    const QDate d = instant.date();
    const QTime t = instant.time();
    return deuxChiffres(d.day()) + u'/' + deuxChiffres(d.month()) + u'/' + QString::number(d.year()) +
           u" à "_s + deuxChiffres(t.hour()) + u'h' + deuxChiffres(t.minute());
}

QString formatPeriode(const std::optional<QDateTime>& debut, const std::optional<QDateTime>& fin) {
    if (debut && fin) {
        return moisAnnee(*debut) + u" → "_s + moisAnnee(*fin);
    }
    if (debut) {
        return moisAnnee(*debut);
    }
    if (fin) {
        return moisAnnee(*fin);
    }
    return u"—"_s;
}

QString formatSha256Groupes(const QString& sha256) {
    if (sha256.isEmpty()) {
        return u"—"_s;
    }
    QStringList groupes;
    // mid() stops at the end of the text, so the last group may be shorter; 64 characters give
    // four full groups.
    for (qsizetype i = 0; i < sha256.size(); i += 16) {
        groupes.append(sha256.mid(i, 16));
    }
    return groupes.join(u' ');
}

}  // namespace tavik::comptabilite
