// The vault's records (strict reading) and its formatting functions.

#include "features/staff/comptabilite/models/legacy_disclaimer_status.h"
#include "features/staff/comptabilite/models/legacy_document.h"
#include "features/staff/comptabilite/models/legacy_document_stats.h"
#include "features/staff/comptabilite/utils/legacy_document_format.h"

#include "core/utils/json_reader.h"
#include "support/comptabilite/legacy_documents_fixtures.h"

#include <gtest/gtest.h>

#include <QJsonDocument>

using namespace Qt::StringLiterals;

namespace tavik::comptabilite {
namespace {

// Checks the vault's formatting functions and its JSON records without a back-end or widgets.
// Fixtures are built as QJsonObject, which legacyJson writes out as text and parses again into the
// Json type the records read. Valid records are read, compared and written back, while copies with
// a single fault must raise JsonReadError.
Json legacyJson(const QJsonObject& object) {
    return Json::parse(QJsonDocument(object).toJson(QJsonDocument::Compact));
}

// Fixing the instant in UTC keeps the comparisons with parsed records independent of the machine's
// time zone.
QDateTime legacyUtc(int y, int m, int d, int h = 0, int min = 0) {
    return QDateTime(QDate(y, m, d), QTime(h, min), Qt::UTC);
}

TEST(LegacyDocumentFormat, BytesInDecimalUnitsHalvesAwayFromZero) {
    // The unit is chosen from the raw count before rounding, so 999'500 is 999.5 Ko, rounds to
    // "1000 Ko" and does not move up to "1 Mo". Zero and negative counts both read "0 Mo". Only Go
    // keeps a decimal, with a comma: 1'049'999'999 gives 1,0 and 1'050'000'000 gives 1,1.
    const struct {
        qint64 bytes;
        const char16_t* text;
    } cases[] = {
        {0, u"0 Mo"},
        {-5, u"0 Mo"},
        {1, u"1 o"},
        {999, u"999 o"},
        {1000, u"1 Ko"},
        {1499, u"1 Ko"},
        {1500, u"2 Ko"},
        {999'500, u"1000 Ko"},
        {999'999, u"1000 Ko"},
        {1'000'000, u"1 Mo"},
        {2'500'000, u"3 Mo"},
        {999'999'999, u"1000 Mo"},
        {1'000'000'000, u"1,0 Go"},
        {1'049'999'999, u"1,0 Go"},
        {1'050'000'000, u"1,1 Go"},
        {12'345'678'901, u"12,3 Go"},
    };
    for (const auto& c : cases) {
        // The streamed count names the failing row, since every row shares this one line.
        EXPECT_EQ(formatBytes(c.bytes), QString::fromUtf16(c.text)) << c.bytes;
    }
}

TEST(LegacyDocumentFormat, PeriodsInstantsAndFingerprints) {
    EXPECT_EQ(formatPeriode(std::nullopt, std::nullopt), u"—"_s);
    // A single known bound is shown alone, without an arrow, whichever end it is. Days are dropped
    // in all cases.
    EXPECT_EQ(formatPeriode(legacyUtc(2024, 3, 1), std::nullopt), u"03/2024"_s);
    EXPECT_EQ(formatPeriode(std::nullopt, legacyUtc(2020, 12, 31)), u"12/2020"_s);
    EXPECT_EQ(formatPeriode(legacyUtc(2019, 1, 1), legacyUtc(2021, 12, 31)), u"01/2019 → 12/2021"_s);

    EXPECT_EQ(formatUploadedAt(legacyUtc(2024, 3, 5, 9, 7)), u"05/03/2024 à 09h07"_s);
    EXPECT_EQ(formatUploadedAt(legacyUtc(2025, 12, 31, 23, 59)), u"31/12/2025 à 23h59"_s);

    EXPECT_EQ(formatSha256Groupes(QString()), u"—"_s);
    EXPECT_EQ(formatSha256Groupes(u"0123456789"_s), u"0123456789"_s);
    // Groups are cut every 16 characters and the remainder forms a short last one: 17 characters
    // give 16 + 1. A text shorter than one group comes back unchanged, and no space trails a full
    // digest of 64.
    EXPECT_EQ(formatSha256Groupes(u"0123456789abcdefX"_s), u"0123456789abcdef X"_s);
    const QString digest = u"0123456789abcdef"_s.repeated(4);
    EXPECT_EQ(formatSha256Groupes(digest),
              u"0123456789abcdef 0123456789abcdef 0123456789abcdef 0123456789abcdef"_s);
}

TEST(LegacyDocumentRecords, TypesKeepTheirOrderCodesAndLabels) {
    const QList<LegacyDocumentType> types = legacyDocumentTypes();
    // The upload sheet's drop-down shows the same 17 entries and its test picks one by index, so
    // adding or moving a type affects that test too.
    ASSERT_EQ(types.size(), 17);
    EXPECT_EQ(jsonCode(types.first()), u"FEC"_s);
    EXPECT_EQ(jsonCode(types.last()), u"CA3_ACCUSE_RECEPTION"_s);
    EXPECT_EQ(libelle(LegacyDocumentType::archiveNf525), u"Archive fiscale (art. 286 CGI)"_s);
    EXPECT_EQ(libelle(LegacyDocumentType::attestation286Cgi), u"Attestation 286 CGI"_s);
    EXPECT_EQ(libelle(LegacyDocumentType::ca3Recapitulatif), u"Récapitulatif de TVA"_s);
    // toString gives the enumerator's name, for display in logs or failures, and is distinct from
    // both the server code and the French label.
    EXPECT_EQ(toString(LegacyDocumentType::ticketZ), u"LegacyDocumentType.ticketZ"_s);
}

TEST(LegacyDocumentRecords, ReadStrictlyAndWriteBack) {
    QJsonObject doc = test::legacyDocumentJson(u"d1"_s);
    doc.insert("size_bytes", 2500000.9);  // any number, its whole part
    doc.insert("notes", QJsonValue());
    const LegacyDocumentList list =
        LegacyDocumentList::fromJson(legacyJson(test::legacyListJson(QJsonArray{doc}, 120)));
    ASSERT_EQ(list.items.size(), 1);
    const LegacyDocument& d = list.items.first();
    // The total is the server's figure and is independent of the items received: here 1 item out
    // of 120.
    EXPECT_EQ(list.totalCount, 120);
    EXPECT_EQ(d.type, LegacyDocumentType::fec);
    EXPECT_EQ(d.sizeBytes, 2500000);
    EXPECT_FALSE(d.notes.has_value());
    EXPECT_EQ(d.periodeFin, legacyUtc(2019, 12, 31));
    // The round trip compares whole records, so toJson must write every compared field in a form
    // fromJson accepts, including the absent notes.
    EXPECT_EQ(LegacyDocument::fromJson(d.toJson()), d);
    EXPECT_TRUE(
        d.toString().startsWith(u"LegacyDocument(id: d1, idResto: r1, type: LegacyDocumentType.fec"_s));

    // One unknown type, one missing key, one wrong kind: the whole answer fails.
    QJsonObject inconnu = doc;
    inconnu.insert("type", "RELEVE_BANCAIRE");
    EXPECT_THROW(LegacyDocumentList::fromJson(legacyJson(test::legacyListJson(QJsonArray{doc, inconnu}))),
                 JsonReadError);
    QJsonObject sansTitre = doc;
    sansTitre.remove("titre");
    EXPECT_THROW(LegacyDocument::fromJson(legacyJson(sansTitre)), JsonReadError);
    QJsonObject tailleTexte = doc;
    // A size given as text is refused even though "12" looks numeric, whereas the number 2500000.9
    // above is accepted and cut to 2500000.
    tailleTexte.insert("size_bytes", "12");
    EXPECT_THROW(LegacyDocument::fromJson(legacyJson(tailleTexte)), JsonReadError);

    const LegacyDocumentStats stats = LegacyDocumentStats::fromJson(legacyJson(test::legacyStatsJson()));
    EXPECT_EQ(stats.totalCount, 120);
    EXPECT_EQ(stats.countsByType.size(), 2);
    EXPECT_EQ(stats.periodeCoverage.earliest, legacyUtc(2019, 1, 1));
    EXPECT_EQ(LegacyDocumentStats::fromJson(stats.toJson()), stats);

    const LegacyDisclaimerStatus refuse =
        LegacyDisclaimerStatus::fromJson(legacyJson(test::legacyDisclaimerJson(false)));
    EXPECT_FALSE(refuse.accepted);
    EXPECT_FALSE(refuse.acceptedAt.has_value());
    // Starting from an accepted status leaves the removed key as the only fault. A missing flag
    // must fail and not be read as a refusal.
    QJsonObject sansAccepted = test::legacyDisclaimerJson(true);
    sansAccepted.remove("accepted");
    EXPECT_THROW(LegacyDisclaimerStatus::fromJson(legacyJson(sansAccepted)), JsonReadError);
}

}  // namespace
}  // namespace tavik::comptabilite
