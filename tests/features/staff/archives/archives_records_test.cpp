// The sealed archives' records, period labels, verification sentences, period readers, paging
// and generation bodies.

#include "core/utils/business_day.h"
#include "features/staff/comptabilite/archives/data/archives_api.h"
#include "features/staff/comptabilite/archives/models/archive_comptable.h"
#include "features/staff/comptabilite/archives/state/archives_filtre_state.h"
#include "features/staff/comptabilite/archives/utils/archives_format.h"
#include "features/staff/comptabilite/archives/utils/archives_pagination.h"
#include "features/staff/comptabilite/archives/utils/archives_periode_options.h"
#include "support/comptabilite/archives_fixtures.h"

#include <gtest/gtest.h>

#include <QJsonDocument>
#include <QTimeZone>

#include <cstdlib>
#include <ctime>

using namespace Qt::StringLiterals;

namespace tavik::comptabilite {
namespace {

// The fixtures build a QJsonObject while the records read Json, so the object goes through compact
// text, and numbers and nested arrays are parsed from that text.
Json archivesJson(const QJsonObject& object) {
    return Json::parse(QJsonDocument(object).toJson(QJsonDocument::Compact));
}

// The default bounds are Paris midnights written in UTC: 2026-08-31T22:00Z is 1 September 00:00 at
// +02:00, and 2026-09-30T22:00Z is 1 October 00:00, so the end is exclusive. The id is a1 and the
// status GENEREE; a test that needs another value changes the record it gets back.
ArchiveComptable archiveDe(const QString& type, const QString& label,
                           const QString& debut = u"2026-08-31T22:00:00.000Z"_s,
                           const QString& fin = u"2026-09-30T22:00:00.000Z"_s) {
    QJsonObject json = test::archiveJson(u"a1"_s, u"GENEREE"_s, type, label);
    json.insert(u"periode_debut"_s, debut);
    json.insert(u"periode_fin"_s, fin);
    return ArchiveComptable::fromJson(archivesJson(json));
}

// Paris time for one test, the former zone back afterwards.
class ArchivesHeureDeParis {
  public:
    // Both members are read before the body overwrites TZ. The flag is needed because the saved
    // bytes are empty both for a variable that was not set and for one set to nothing.
    ArchivesHeureDeParis() : ancienne_(qgetenv("TZ")), avait_(qEnvironmentVariableIsSet("TZ")) {
        qputenv("TZ", "Europe/Paris");
        // The C library keeps the zone it last read, so a new TZ value counts for local time only
        // after this call. The zone belongs to the whole process, not to this object.
        tzset();
    }
    ~ArchivesHeureDeParis() {
        if (avait_) {
            qputenv("TZ", ancienne_);
        } else {
            // An empty TZ would mean UTC rather than the machine's own zone, so a variable that
            // was not there has to be removed, not blanked.
            qunsetenv("TZ");
        }
        tzset();
    }

  private:
    QByteArray ancienne_;
    bool avait_;
};

TEST(ArchivesRecordsTest, ReadsUnknownCodesAndTruncatesSizesAndRefusesMissingKeys) {
    // Neither the status SCELLEMENT nor the type SEMESTRIELLE has a value of its own: both must
    // read as unknown, with a label to show, and not throw.
    QJsonObject json = test::archiveJson(u"a1"_s, u"SCELLEMENT"_s, u"SEMESTRIELLE"_s, u"20260101-20260701"_s);
    // A fractional size is cut, not rounded: 1234.9 gives 1234 where rounding would give 1235.
    json.insert(u"file_size_bytes"_s, 1234.9);
    json.insert(u"manifeste"_s, QJsonObject{{"tickets", 12}, {"z", QJsonArray{1, 2}}});
    const ArchiveComptable archive = ArchiveComptable::fromJson(archivesJson(json));
    EXPECT_EQ(archive.type, TypeArchive::unknown);
    EXPECT_EQ(archive.statut, StatutArchive::unknown);
    EXPECT_EQ(libelleTypeArchive(archive.type), u"Type inconnu"_s);
    EXPECT_EQ(libelleStatutArchive(archive.statut), u"Statut inconnu"_s);
    EXPECT_EQ(archive.fileSizeBytes, 1234);
    // Unknown types read their label as two dates first.
    EXPECT_EQ(libellePeriodeArchive(archive), u"01/01/2026 → 30/06/2026"_s);
    EXPECT_TRUE(archive.toString().startsWith(u"ArchiveComptable(id: a1, idResto: r1"_s))
        << archive.toString().toStdString();
    // The round trip passes the Json straight back without going through text. The size compared
    // is the one already cut to 1234.
    const ArchiveComptable relu = ArchiveComptable::fromJson(archive.toJson());
    EXPECT_EQ(relu.manifeste, archive.manifeste);
    EXPECT_EQ(relu.periodeDebut, archive.periodeDebut);
    EXPECT_EQ(relu.fileSizeBytes, archive.fileSizeBytes);

    // Each pass starts from a complete record, so exactly one key is absent when the reader
    // throws, and the key is printed if it does not.
    for (const char* key : {"id", "numero_archive", "periode_debut", "statut", "started_at"}) {
        QJsonObject incomplet = test::archiveJson(u"a1"_s);
        incomplet.remove(QLatin1StringView(key));
        EXPECT_THROW(ArchiveComptable::fromJson(archivesJson(incomplet)), JsonReadError) << key;
    }
    // A date that is present but unreadable is refused with the same error as an absent one.
    QJsonObject dateFausse = test::archiveJson(u"a1"_s);
    dateFausse.insert(u"periode_fin"_s, u"fin septembre"_s);
    EXPECT_THROW(ArchiveComptable::fromJson(archivesJson(dateFausse)), JsonReadError);

    const ArchiveVerification verification =
        ArchiveVerification::fromJson(archivesJson(test::archiveVerificationJson(u"a1"_s, false, u"x"_s)));
    EXPECT_EQ(ArchiveVerification::fromJson(verification.toJson()), verification);
    EXPECT_TRUE(verification.toString().startsWith(u"ArchiveVerification(archiveId: a1"_s));
}

TEST(ArchivesRecordsTest, PeriodLabelsReadEachFormAndFallBackOnTheBounds) {
    struct LibelleCase {
        const char* nom;
        QString type;
        QString label;
        QString debut;
        QString fin;
        QString attendu;
    };
    // In UTC these two fall on 31 August and 30 September. The rows whose label is readable keep
    // them, which shows that the label wins over the bounds: "2025" gives Année 2025 although both
    // bounds are in 2026.
    const QString sept = u"2026-08-31T22:00:00.000Z"_s;
    const QString oct = u"2026-09-30T22:00:00.000Z"_s;
    // A readable label is used first, spaces around it ignored; otherwise the period comes from
    // the bounds. Month 13 is refused and the start, 1 February, gives février 2026, whereas
    // quarter 7 is shown as T7 without a range check. Free periods end on an exclusive date, so
    // 20260301 is displayed as 28/02/2026. One malformed half is enough to drop the whole label:
    // 2026011 has seven digits, so both dates are taken from the bounds.
    const QList<LibelleCase> cases{
        {"month", u"MENSUELLE"_s, u" 2026-09 "_s, sept, oct, u"septembre 2026"_s},
        {"month 13, from its bounds (UTC)", u"MENSUELLE"_s, u"2026-13"_s, u"2026-02-01T00:00:00.000Z"_s,
         u"2026-03-01T00:00:00.000Z"_s, u"février 2026"_s},
        {"quarter", u"TRIMESTRIELLE"_s, u"2026-Q3"_s, sept, oct, u"T3 2026"_s},
        {"quarter 7 as it is", u"TRIMESTRIELLE"_s, u"2026-Q7"_s, sept, oct, u"T7 2026"_s},
        {"quarter unreadable", u"TRIMESTRIELLE"_s, u"T3"_s, u"2026-07-01T00:00:00.000Z"_s, oct, u"T3 2026"_s},
        {"year", u"ANNUELLE"_s, u"2025"_s, sept, oct, u"Année 2025"_s},
        {"year unreadable", u"ANNUELLE"_s, u"exercice"_s, u"2025-01-01T00:00:00.000Z"_s, oct,
         u"Année 2025"_s},
        {"free period", u"AD_HOC"_s, u"20260101-20260301"_s, sept, oct, u"01/01/2026 → 28/02/2026"_s},
        {"free period from bounds", u"AD_HOC"_s, u"libre"_s, u"2026-01-01T00:00:00.000Z"_s,
         u"2026-04-01T00:00:00.000Z"_s, u"01/01/2026 → 31/03/2026"_s},
        {"free period, a date of seven digits", u"AD_HOC"_s, u"2026011-20260301"_s,
         u"2026-01-01T00:00:00.000Z"_s, u"2026-03-01T00:00:00.000Z"_s, u"01/01/2026 → 28/02/2026"_s},
    };
    for (const LibelleCase& c : cases) {
        EXPECT_EQ(libellePeriodeArchive(archiveDe(c.type, c.label, c.debut, c.fin)), c.attendu) << c.nom;
    }
}

TEST(ArchivesRecordsTest, NamesSizesInstantsAndVerificationSentences) {
    ArchiveComptable archive = archiveDe(u"MENSUELLE"_s, u"2026-09"_s);
    // An empty file name and an absent one are treated alike: both lead to the name built from the
    // year and the id. Only a name with text in it is shown as stored.
    archive.fileName = u""_s;
    EXPECT_EQ(nomFichierArchive(archive), u"archive-2026-a1.tar.gz"_s);
    archive.fileName.reset();
    EXPECT_EQ(nomFichierArchive(archive), u"archive-2026-a1.tar.gz"_s);
    archive.fileName = u"scellee-09.tar.gz"_s;
    EXPECT_EQ(nomFichierArchive(archive), u"scellee-09.tar.gz"_s);
    EXPECT_EQ(formatTailleArchive(std::nullopt), u"—"_s);
    // Megabytes are shown as a whole number, without decimals.
    EXPECT_EQ(formatTailleArchive(12'400'000), u"12 Mo"_s);
    EXPECT_EQ(formatHorodatageArchive(std::nullopt), u"—"_s);
    {
        // The guard lives only in this block, so the former zone is back before the sentences
        // below are checked. On 5 March Paris is still on winter time, one hour ahead of UTC:
        // 13:07 becomes 14h07.
        const ArchivesHeureDeParis paris;
        EXPECT_EQ(formatHorodatageArchive(QDateTime(QDate(2026, 3, 5), QTime(13, 7), Qt::UTC)),
                  u"05/03/2026 à 14h07"_s);
    }

    struct VerificationCase {
        bool ok;
        QString raison;
        QString debut;
    };
    // The first row shows that ok decides before the reason is looked at: INTROUVABLE in the text
    // changes nothing when the check succeeded. For failures the reason selects the sentence, and
    // the marker may sit inside a longer text. A reason that matches none of the markers, such as
    // "sha mismatch", gets the sentence about the fingerprint or the size.
    const QList<VerificationCase> cases{
        {true, u"Fichier INTROUVABLE"_s, u"Intégrité vérifiée"_s},
        {false, u"Fichier INTROUVABLE dans le stockage"_s,
         u"Vérification en échec : le fichier de cette archive est introuvable"_s},
        {false, u"Erreur de lecture"_s, u"Vérification impossible : le fichier n'a pas pu être relu"_s},
        {false, u"Statut EN_GENERATION"_s, u"Vérification impossible : cette archive n'est pas scellée"_s},
        {false, u"sha mismatch"_s, u"Vérification en échec : l'empreinte ou la taille"_s},
    };
    for (const VerificationCase& c : cases) {
        const QString texte = libelleVerification({.archiveId = u"a1"_s, .ok = c.ok, .reason = c.raison});
        // Only the beginning is compared, so the rest of a sentence can be reworded without
        // touching these cases.
        EXPECT_TRUE(texte.startsWith(c.debut)) << texte.toStdString();
    }
}

TEST(ArchivesRecordsTest, YearsOffersAndTheReadersOfOptionValues) {
    // Returns the option values in the order offered, so the comparisons below also check that the
    // newest year comes first.
    const auto annees = [](int annee) {
        QStringList valeurs;
        for (const Ca3PeriodeOption& o : archiveAnneeOptions(QDateTime(QDate(annee, 6, 1), QTime(12, 0)))) {
            valeurs << o.value;
        }
        return valeurs;
    };
    // The list starts at the year before the current one, holds at most five years and stops at
    // 2020. From 2026 it runs 2025 to 2021; from 2022 only 2021 and 2020 are left; in 2020 the
    // previous year is already below the floor and nothing is offered.
    EXPECT_EQ(annees(2026), (QStringList{u"2025"_s, u"2024"_s, u"2023"_s, u"2022"_s, u"2021"_s}));
    EXPECT_EQ(annees(2022), (QStringList{u"2021"_s, u"2020"_s}));
    EXPECT_TRUE(annees(2020).isEmpty());
    // As early as 10 January the year that has just ended is on offer.
    EXPECT_EQ(archiveAnneeOptions(QDateTime(QDate(2026, 1, 10), QTime(9, 0))).first().label, u"Année 2025"_s);

    EXPECT_EQ(parseArchiveAnnee(u"2025"_s), 2025);
    // 2019 is a valid number but lies below the same 2020 floor as the list. The next line shows
    // that the whole text must be the year, with nothing before it.
    EXPECT_EQ(parseArchiveAnnee(u"2019"_s), std::nullopt);
    EXPECT_EQ(parseArchiveAnnee(u"an 2025"_s), std::nullopt);
    // Option values write the quarter with a T, whereas the archive labels above use a Q. This
    // reader checks the range, so T5 is refused although a label with Q7 is still displayed, and a
    // trailing part such as "-1" is refused too.
    EXPECT_EQ(parseArchiveTrimestre(u"2026-T3"_s), (ArchiveTrimestre{.trimestre = 3, .annee = 2026}));
    EXPECT_EQ(parseArchiveTrimestre(u"2026-T5"_s), std::nullopt);
    EXPECT_EQ(parseArchiveTrimestre(u"2026-T3-1"_s), std::nullopt);
    EXPECT_EQ(parseArchiveMois(u"2026-09"_s), (ArchiveMois{.mois = 9, .annee = 2026}));
    EXPECT_EQ(parseArchiveMois(u"2026"_s), std::nullopt);
    EXPECT_EQ(parseArchiveMois(u"2026-13"_s), std::nullopt);
    EXPECT_EQ(parseArchiveMois(u"2026-09-01"_s), std::nullopt);
}

TEST(ArchivesRecordsTest, PagesFiltersAndGenerationBodies) {
    QList<ArchiveComptable> cinquanteEtUne;
    for (int i = 0; i < 51; ++i) {
        cinquanteEtUne << archiveDe(u"MENSUELLE"_s, u"2026-09"_s);
    }
    // The fifty-first record is cut from the display, while a list of exactly fifty is left whole.
    EXPECT_EQ(pageAffichableArchives(cinquanteEtUne).size(), 50);
    EXPECT_EQ(pageAffichableArchives(cinquanteEtUne.first(50)).size(), 50);
    EXPECT_EQ(libellePlageArchives(0, 50), std::nullopt);
    // The arguments are the number of rows shown and the offset: 3 rows after 50 are rows 50 + 1
    // to 50 + 3. With no rows there is no range at all, whatever the offset.
    EXPECT_EQ(libellePlageArchives(3, 50), u"51–53"_s);

    const ArchivesFiltre filtre{.type = TypeArchive::annuelle, .statut = StatutArchive::echec, .offset = 100};
    // An unset field in the change means "keep", so it cannot clear a filter; the remettre flags
    // exist for that.
    EXPECT_EQ(filtre.copyWith({}), filtre);
    // The flag wins over a value given in the same call: mensuelle is ignored and the type ends up
    // empty.
    EXPECT_EQ(filtre.copyWith({.type = TypeArchive::mensuelle, .remettreType = true}).type, std::nullopt);
    // Clearing a filter does not rewind the page, and the offset stays at 100. A caller that wants
    // the first page passes offset 0 itself, as in the next case.
    EXPECT_EQ(filtre.copyWith({.remettreStatut = true}),
              (ArchivesFiltre{.type = TypeArchive::annuelle, .offset = 100}));
    EXPECT_EQ(filtre.copyWith({.statut = StatutArchive::generee, .offset = 0}),
              (ArchivesFiltre{.type = TypeArchive::annuelle, .statut = StatutArchive::generee}));

    // The bytes are compared, so key order counts, and so does the absence of month and quarter
    // for a yearly archive.
    EXPECT_EQ(
        corpsGenerationArchive({.restoId = u"r1"_s, .type = TypeArchive::annuelle, .annee = 2025}).toBytes(),
        QByteArray(R"({"id_resto":"r1","type":"ANNUELLE","year":2025})"));
    EXPECT_EQ(
        corpsGenerationArchive({.restoId = u"r1"_s, .type = TypeArchive::mensuelle, .annee = 2026, .mois = 9})
            .toBytes(),
        QByteArray(R"({"id_resto":"r1","type":"MENSUELLE","year":2026,"month":9})"));
    // A quarterly request without its quarter still sends the key, as null, instead of leaving it
    // out.
    EXPECT_EQ(corpsGenerationArchive({.restoId = u"r1"_s, .type = TypeArchive::trimestrielle, .annee = 2026})
                  .toBytes(),
              QByteArray(R"({"id_resto":"r1","type":"TRIMESTRIELLE","year":2026,"quarter":null})"));
    {
        const ArchivesHeureDeParis paris;
        // The last day asked for is 31 March, and the end sent is midnight on 1 April. Summer time
        // starts on 29 March 2026, so the two bounds carry different offsets, +01:00 and +02:00;
        // one fixed offset for both would shift the end by an hour.
        const PlageHoraire mars =
            bornesHoraires(QDate(2026, 3, 1), QDate(2026, 3, 31), ConventionJournee::civileMinuit);
        EXPECT_EQ(
            corpsGenerationArchive(
                {.restoId = u"r1"_s, .type = TypeArchive::adHoc, .debut = mars.debut, .fin = mars.fin})
                .toBytes(),
            QByteArray(R"({"id_resto":"r1","type":"AD_HOC","periode_debut":"2026-03-01T00:00:00.000+01:00",)"
                       R"("periode_fin":"2026-04-01T00:00:00.000+02:00"})"));
    }
    const RequestOptions options = optionsGenerationArchive();
    // All three phases get the same long limit, connecting included.
    EXPECT_EQ(options.receiveTimeout, kLongTransferTimeout);
    EXPECT_EQ(options.sendTimeout, kLongTransferTimeout);
    EXPECT_EQ(options.connectTimeout, kLongTransferTimeout);
    EXPECT_EQ(options.extra.value(QString::fromLatin1(request_extra::kRetryAttempts)).toInt(), 1000);
}

}  // namespace
}  // namespace tavik::comptabilite
