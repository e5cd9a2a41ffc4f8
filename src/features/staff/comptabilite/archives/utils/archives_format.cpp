/*
 * Turns archive data into the French texts and file names shown to the user. A period's name is
 * read first from its label, by a parser chosen by archive type; a parser that does not recognise
 * the label returns nothing, and the name is then computed from the period's bounds. The other
 * functions format sizes, times and verification results, with a dash for a missing size or time.
 */
#include "features/staff/comptabilite/archives/utils/archives_format.h"

#include "core/utils/date_format.h"
#include "features/staff/comptabilite/utils/legacy_document_format.h"

#include <QStringList>

using namespace Qt::StringLiterals;

namespace tavik::comptabilite {

namespace {

const QString kSansValeurArchive = u"—"_s;

// mois must be from 1 to 12: it indexes the table unchecked, 1 giving "janvier".
QString nomMoisArchive(int mois) {
    static const char16_t* const noms[] = {u"janvier",   u"février", u"mars",     u"avril",
                                           u"mai",       u"juin",    u"juillet",  u"août",
                                           u"septembre", u"octobre", u"novembre", u"décembre"};
    return QString::fromUtf16(noms[mois - 1]);
}

std::optional<int> entierArchive(const QString& texte) {
    bool ok = false;
    const int valeur = texte.toInt(&ok);
    return ok ? std::optional<int>(valeur) : std::nullopt;
}

// "20260101": four digits of year, two of month, two of day, a real calendar day.
std::optional<QDate> dateHuitChiffres(const QString& texte) {
    if (texte.size() != 8) {
        return std::nullopt;
    }
    const std::optional<int> annee = entierArchive(texte.left(4));
    const std::optional<int> mois = entierArchive(texte.mid(4, 2));
    const std::optional<int> jour = entierArchive(texte.mid(6, 2));
    if (!annee || !mois || !jour) {
        return std::nullopt;
    }
    // QDate accepts impossible parts but is then invalid, so "20260230" passes the digit parsing
    // and is refused here.
    const QDate date(*annee, *mois, *jour);
    return date.isValid() ? std::optional<QDate>(date) : std::nullopt;
}

// A free period's label: two eight-digit dates joined by "-", the second exclusive.
std::optional<QString> bornesDuLabelLibre(const QString& label) {
    const QStringList parties = label.split(u'-');
    if (parties.size() != 2) {
        return std::nullopt;
    }
    const std::optional<QDate> debut = dateHuitChiffres(parties[0]);
    const std::optional<QDate> fin = dateHuitChiffres(parties[1]);
    if (!debut || !fin) {
        return std::nullopt;
    }
    // The end is exclusive, so the day before it is shown: "20260101-20260201" runs from 1 January
    // to 31 January 2026.
    return dateCourteArchive(*debut) + u" → "_s + dateCourteArchive(fin->addDays(-1));
}

std::optional<QString> libelleAnnuel(const QString& label) {
    const std::optional<int> annee = entierArchive(label);
    return annee ? std::optional<QString>(u"Année "_s + label) : std::nullopt;
}

std::optional<QString> libelleTrimestriel(const QString& label) {
    // "2026-Q1" splits into "2026" and "1" and becomes "T1 2026".
    const QStringList parties = label.split(u"-Q"_s);
    if (parties.size() != 2) {
        return std::nullopt;
    }
    const std::optional<int> annee = entierArchive(parties[0]);
    const std::optional<int> trimestre = entierArchive(parties[1]);
    if (!annee || !trimestre) {
        return std::nullopt;
    }
    return u"T"_s + QString::number(*trimestre) + u' ' + QString::number(*annee);
}

std::optional<QString> libelleMensuel(const QString& label) {
    // The year is what precedes the first dash and the month what follows the last. In "2026-03"
    // both are the dash at index 4, which gives "mars 2026".
    const qsizetype premier = label.indexOf(u'-');
    const qsizetype dernier = label.lastIndexOf(u'-');
    if (premier < 0) {
        return std::nullopt;
    }
    const std::optional<int> annee = entierArchive(label.left(premier));
    const std::optional<int> mois = entierArchive(label.mid(dernier + 1));
    // The range check protects the table lookup in nomMoisArchive; a month 13 falls back to the
    // bounds.
    if (!annee || !mois || *mois < 1 || *mois > 12) {
        return std::nullopt;
    }
    return nomMoisArchive(*mois) + u' ' + QString::number(*annee);
}

// The period told from its bounds, read in UTC.
QString libellePeriodeDepuisBornes(const ArchiveComptable& archive) {
    // Reading in UTC keeps the name independent of the machine's zone: midnight UTC on 1 January
    // 2026 would be 31 December 2025 in a zone west of it.
    const QDate debut = archive.periodeDebut.toUTC().date();
    switch (archive.type) {
        case TypeArchive::annuelle:
            return u"Année "_s + QString::number(debut.year());
        case TypeArchive::trimestrielle:
            // Integer division groups months by three: May gives (5 - 1) / 3 + 1 = 2, hence "T2".
            return u"T"_s + QString::number((debut.month() - 1) / 3 + 1) + u' ' +
                   QString::number(debut.year());
        case TypeArchive::mensuelle:
            return nomMoisArchive(debut.month()) + u' ' + QString::number(debut.year());
        case TypeArchive::adHoc:
        case TypeArchive::unknown:
            break;
    }
    // Free and unknown types show both days, the exclusive end again moved back by one.
    return dateCourteArchive(debut) + u" → "_s +
           dateCourteArchive(archive.periodeFin.toUTC().date().addDays(-1));
}

}  // namespace

QString nomFichierArchive(const ArchiveComptable& archive) {
    if (archive.fileName && !archive.fileName->isEmpty()) {
        return *archive.fileName;
    }
    return u"archive-"_s + archive.numeroArchive + u".tar.gz"_s;
}

QString formatTailleArchive(const std::optional<qint64>& octets) {
    // Presence is tested, not the value, so a size of 0 is still formatted as a size.
    return octets ? formatBytes(*octets) : kSansValeurArchive;
}

QString formatHorodatageArchive(const std::optional<QDateTime>& instant) {
    return instant ? formatUploadedAt(instant->toLocalTime()) : kSansValeurArchive;
}

QString dateCourteArchive(const QDate& jour) {
    return formatDateNumeriqueFr(jour);
}

QString libellePeriodeArchive(const ArchiveComptable& archive) {
    const QString label = archive.periodeLabel.trimmed();
    std::optional<QString> libelle;
    switch (archive.type) {
        case TypeArchive::adHoc:
        case TypeArchive::unknown:
            libelle = bornesDuLabelLibre(label);
            break;
        case TypeArchive::annuelle:
            libelle = libelleAnnuel(label);
            break;
        case TypeArchive::trimestrielle:
            libelle = libelleTrimestriel(label);
            break;
        case TypeArchive::mensuelle:
            libelle = libelleMensuel(label);
            break;
    }
    // An unreadable label is never shown raw; the bounds replace it.
    return libelle ? *libelle : libellePeriodeDepuisBornes(archive);
}

QString libelleVerification(const ArchiveVerification& verification) {
    if (verification.ok) {
        return u"Intégrité vérifiée : le fichier stocké est identique, à l'octet près, à celui qui a été scellé."_s;
    }
    // The reason is matched by lowercase keywords, so these words must stay in step with the texts
    // received in it. The order counts: a reason holding both "introuvable" and "lecture" is told
    // as a missing file.
    const QString raison = verification.reason.toLower();
    if (raison.contains(u"introuvable"_s)) {
        return u"Vérification en échec : le fichier de cette archive est introuvable dans le stockage. "
               "Signalez-le à Tavik."_s;
    }
    if (raison.contains(u"lecture"_s)) {
        return u"Vérification impossible : le fichier n'a pas pu être relu. Réessayez dans un instant, puis "
               "signalez-le à Tavik."_s;
    }
    if (raison.contains(u"statut"_s)) {
        return u"Vérification impossible : cette archive n'est pas scellée. Seule une archive scellée peut "
               "être vérifiée."_s;
    }
    // Reached by a failure whose reason holds none of the three keywords, an empty reason
    // included.
    return u"Vérification en échec : l'empreinte ou la taille du fichier ont changé depuis le scellement. "
           "Signalez-le à Tavik sans supprimer l'archive."_s;
}

std::optional<QString> isoAvecOffsetArchive(const std::optional<QDateTime>& instant) {
    if (!instant) {
        return std::nullopt;
    }
    return isoAvecOffset(*instant);
}

}  // namespace tavik::comptabilite
