// The back office's records as the server sends them: the integrity report's tolerant enums and
// strict required keys, and the page range of the offset-paged lists.

#include "core/utils/json_reader.h"
#include "features/admin/models/admin_integrity_report.h"
#include "features/admin/models/admin_resto_row.h"
#include "features/admin/utils/admin_formats.h"

#include <gtest/gtest.h>

namespace tavik::admin {
namespace {

using namespace Qt::StringLiterals;

// Decodes one complete report, shared by two tests, then checks paging texts and filters on their
// own. The literal mixes values outside the known enums with fractional numbers, so a single
// decode exercises both tolerances. It is read-only: the test that needs a damaged report edits
// its own copy.
const char* kAdminReport = R"({"id_resto":"r1","statut_global":"NOUVEAU","nb_chains_verified":13,
 "nb_chains_with_anomalies":1,"nb_chains_with_errors":0,"started_at":"2026-12-17T06:00:00Z",
 "finished_at":"2026-12-17T06:00:01Z","duration_ms_total":180.7,"global_signature":"g",
 "chains":[{"id":"c1","id_resto":"r1","chain_name":"INCONNUE","statut":"ANOMALIE","nb_records_checked":12,
 "nb_anomalies":1,"anomalies":[{"type":"AUTRE","message":"m","sequence_position":4.9}],
 "started_at":"2026-12-17T06:00:00Z","finished_at":"2026-12-17T06:00:01Z","duration_ms":3,
 "signature":"s","created_at":"2026-12-17T06:00:01Z"}]})";

// An unknown text must not fail the whole report; it maps to a fallback with its own label.
// Numbers lose their fraction without rounding: 4.9 gives 4 and 180.7 gives 180.
TEST(AdminRecords, UnknownEnumTextsReadAsUnknownAndNumbersAreTruncated) {
    const AdminIntegrityReport report = json::decode<AdminIntegrityReport>(QByteArray(kAdminReport));
    EXPECT_EQ(report.statutGlobal, IntegrityStatut::unknown);
    EXPECT_EQ(displayText(report.statutGlobal), u"Inconnu"_s);
    ASSERT_EQ(report.chains.size(), 1);
    EXPECT_EQ(displayText(report.chains.at(0).chainName), u"Chaîne inconnue"_s);
    EXPECT_EQ(displayText(report.chains.at(0).anomalies.at(0).type), u"Anomalie"_s);
    EXPECT_EQ(report.chains.at(0).anomalies.at(0).sequencePosition, 4);
    EXPECT_EQ(report.durationMsTotal, 180);
    EXPECT_EQ(enumText(IntegrityStatut::erreurSysteme), u"IntegrityStatut.erreurSysteme"_s);
    EXPECT_TRUE(report.toString().startsWith(u"AdminIntegrityReport(idResto: r1"_s));
}

TEST(AdminRecords, AReportWithoutItsGlobalSignatureDoesNotRead) {
    QByteArray text(kAdminReport);
    // The trailing comma goes too, so the JSON stays well formed and the throw comes from the
    // missing key, not from a syntax error.
    text.replace(R"("global_signature":"g",)", "");
    EXPECT_ANY_THROW(json::decode<AdminIntegrityReport>(text));
}

// The range runs from offset + 1 to the smaller of offset + limit and total: offset 50 with limit
// 25 would reach 75 but stops at 60. An empty list shows 0 at both ends instead of starting at 1.
TEST(AdminRecords, ThePageRangeFollowsOffsetLimitAndTotal) {
    EXPECT_EQ(adminPageRange(0, 25, 60), u"1\u201325 sur 60"_s);
    EXPECT_EQ(adminPageRange(50, 25, 60), u"51\u201360 sur 60"_s);
    EXPECT_EQ(adminPageRange(0, 25, 25), u"1\u201325 sur 25"_s);
    EXPECT_EQ(adminPageRange(0, 25, 0), u"0\u20130 sur 0"_s);
    AdminRestosFilter filter;
    // A new search sends the list back to its first page, dropping the offset of 50.
    filter = filter.withOffset(50).withSearch(u"abc"_s);
    EXPECT_EQ(filter.offset, 0);
    EXPECT_EQ(filter.q, u"abc"_s);
    // An empty search is stored as no search at all.
    EXPECT_FALSE(filter.withSearch(QString()).q.has_value());
}

}  // namespace
}  // namespace tavik::admin
