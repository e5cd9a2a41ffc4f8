// Equality, hash and text form of the payment, reception, document and e-invoice records.

#include "features/staff/achats/documents/models/document_stock.h"
#include "features/staff/achats/e_invoices/models/ai_matching_records.h"
#include "features/staff/achats/e_invoices/models/e_invoice_records.h"
#include "features/staff/achats/factures/models/paiement_fournisseur.h"
#include "features/staff/achats/factures/models/piece_electronique.h"
#include "features/staff/achats/receptions_core/models/reception.h"

#include <gtest/gtest.h>

#include <QSet>

#include <cmath>
#include <limits>

using namespace Qt::StringLiterals;

namespace tavik::achats {
namespace {

// Builds records from literal values and checks that equality, hashes and text forms agree: equal
// records hash alike, lists count their order, JSON objects do not, and an absent value differs
// from an empty or zero one. The small builders fix the dates and ids, so two calls with the same
// arguments give equal records and a test can vary one field at a time. The last two tables pin
// how doubles and date-times are written as text. The helper at dereferences the parse result
// directly, so it must be given a date that PreciseDateTime accepts.
PreciseDateTime at(const char16_t* iso) {
    return *PreciseDateTime::parse(QStringView(iso));
}

// Everything except the lines is fixed, so two receptions built here can differ by their lines
// alone.
Reception receptionWith(QList<LigneReception> lignes) {
    return Reception{.id = u"rc1"_s,
                     .numero = u"REC-1"_s,
                     .dateReception = at(u"2025-03-03"),
                     .statut = u"VALIDEE"_s,
                     .idResto = u"r1"_s,
                     .createdAt = at(u"2025-03-03T10:00:00Z"),
                     .updatedAt = at(u"2025-03-03T10:00:00Z"),
                     .lignes = std::move(lignes)};
}

// The order line's id is absent by default. Passing it gives two lines with the same id that
// differ by this single field.
LigneReception ligne(const QString& id, std::optional<QString> ligneBc = std::nullopt) {
    return LigneReception{.id = id,
                          .quantiteRecue = 2,
                          .receptionId = u"rc1"_s,
                          .createdAt = at(u"2025-03-03T10:00:00Z"),
                          .updatedAt = at(u"2025-03-03T10:00:00Z"),
                          .ligneBonCommandeId = std::move(ligneBc)};
}

TEST(ValueRecords, ListsCompareDeeplyAndInOrder) {
    const Reception a = receptionWith({ligne(u"l1"_s), ligne(u"l2"_s)});
    // Going through JSON builds the second reception afresh, so equality has to come from
    // comparing contents down to the lines.
    const Reception b = Reception::fromJson(a.toJson());
    EXPECT_EQ(a, b);
    EXPECT_EQ(qHash(a), qHash(b));
    // The same two lines swapped make another reception: order is part of the value.
    EXPECT_NE(a, receptionWith({ligne(u"l2"_s), ligne(u"l1"_s)}));
    EXPECT_NE(ligne(u"l1"_s), ligne(u"l1"_s, u"bcl1"_s));
    EXPECT_TRUE(receptionWith({}).toString().endsWith(u"lignes: [])"_s));
    // QSet relies on qHash and on equality together. If equal receptions hashed differently, both
    // could be kept and the size would be 2.
    QSet<Reception> set{a, b};
    EXPECT_EQ(set.size(), 1);
}

TEST(ValueRecords, AbsentIsNotEmptyAndZeroIsMinusZero) {
    const DoublonEinvoiceRef ref{u"e1"_s, u"IGNOREE"_s};
    EXPECT_EQ(ref.toString(), u"DoublonEinvoiceRef(id: e1, statut: IGNOREE)"_s);
    // An absent reason and an empty one are different values, and the text tells them apart too:
    // "null" for the first, nothing after the colon for the second.
    EinvoiceAckHistoryEntry absent;
    EinvoiceAckHistoryEntry empty;
    empty.reason = u""_s;
    EXPECT_NE(absent, empty);
    EXPECT_TRUE(absent.toString().contains(u"reason: null, "_s));
    EXPECT_TRUE(empty.toString().contains(u"reason: , "_s));

    // 0.0 and -0.0 compare equal but have different bits, so a hash taken over the raw bits would
    // break the rule that equal values hash alike.
    const VirementCapabilities zero{.plafond = 0.0};
    const VirementCapabilities minusZero{.plafond = -0.0};
    EXPECT_EQ(zero, minusZero);
    EXPECT_EQ(qHash(zero), qHash(minusZero));
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // NaN is not equal to itself under the language's own comparison. The record treats two NaN
    // values as equal; otherwise a record holding one would differ from its own copy.
    EXPECT_EQ(VirementCapabilities{.plafond = nan}, VirementCapabilities{.plafond = nan});
    EXPECT_NE(VirementCapabilities{.plafond = nan}, zero);
}

TEST(ValueRecords, DateTimesCompareInstantAndKind) {
    PaiementFournisseur utc{.id = u"p1"_s, .createdAt = at(u"2025-03-03T10:00:00Z")};
    PaiementFournisseur local = utc;
    // Same instant, but marked as local time instead of UTC. The kind counts in the comparison, so
    // the two payments differ although their microseconds since the epoch are equal.
    local.createdAt = PreciseDateTime(utc.createdAt.moment().toLocalTime());
    EXPECT_EQ(local.createdAt.microsecondsSinceEpoch(), utc.createdAt.microsecondsSinceEpoch());
    EXPECT_NE(local, utc);
    PaiementFournisseur warned = utc;
    // A warning with nothing filled in is still present, and differs from no warning at all.
    warned.doublonWarning = DoublonWarning{};
    EXPECT_NE(warned, utc);
    const PspInitiation first{u"https://b.example/c"_s, utc};
    PspInitiation second = first;
    // One microsecond later, inside the nested payment. QDateTime stops at milliseconds, so this
    // passes only if PreciseDateTime carries the finer part itself and the outer record compares
    // its payment deeply.
    second.paiement.updatedAt = at(u"2025-03-03T10:00:00.000001Z");
    EXPECT_NE(first, second);
    EXPECT_TRUE(second.toString().contains(u"updatedAt: 2025-03-03 10:00:00.000001Z"_s))
        << second.toString().toStdString();
    DocumentStock document{.id = u"d1"_s};
    EXPECT_TRUE(document.toString().contains(u"facturxPreview: null, "_s));
}

TEST(ValueRecords, MapsCompareWhateverTheirOrder) {
    const EinvoiceLifecycleEvent a{u"DEPOSEE"_s, std::nullopt, Json::parse(R"({"x":1,"y":[1,{"z":true}]})")};
    // Same keys in another order, and 1.0 in place of 1. Both must be ignored by equality and by
    // the hash alike.
    const EinvoiceLifecycleEvent b{u"DEPOSEE"_s, std::nullopt,
                                   Json::parse(R"({"y":[1,{"z":true}],"x":1.0})")};
    EXPECT_EQ(a, b);
    EXPECT_EQ(qHash(a), qHash(b));
    // Inside an array the order does count: swapping the two elements of y makes another event.
    EXPECT_NE(a, (EinvoiceLifecycleEvent{u"DEPOSEE"_s, std::nullopt,
                                         Json::parse(R"({"y":[{"z":true},1],"x":1})")}));
    // No data at all is not the same as an empty JSON object.
    EXPECT_NE((EinvoiceLifecycleEvent{}), (EinvoiceLifecycleEvent{.data = Json::object()}));
    // Keys and strings are written without quotes, and an integer from the JSON keeps its plain
    // form, 1 and not 1.0.
    EXPECT_EQ(
        a.toString(),
        u"EinvoiceLifecycleEvent(eventType: DEPOSEE, receivedAt: null, data: {x: 1, y: [1, {z: true}]})"_s);
}

TEST(ValueRecords, TypesNeverMeetAndFiltersKeyTheirSearches) {
    // One JSON object feeds two record types, so what still separates them is the type itself. The
    // adjacent raw strings are joined into a single text by the language.
    const Json detail =
        Json::parse(R"({"id":"e1","provider":"pa","source":"PDP","statut":"EN_ATTENTE",)"
                    R"("numero_facture":"F1","date_facture":"2025-03-03","devise":"EUR",)"
                    R"("fournisseur_nom":"M","fournisseur_matched":true,"montant_ht":1,)"
                    R"("montant_tva":0.2,"montant_ttc":1.2,"received_at":"x","ack_status":"SENT",)"
                    R"("has_pdf":false,"has_lines":false,"created_at":"c","updated_at":"u"})");
    const EInvoiceDetail asDetail = EInvoiceDetail::fromJson(detail);
    const PieceEinvoice asPiece = PieceEinvoice::fromJson(detail);
    // Record texts open with the type's name. "EInvoiceDetail" is 14 characters long, so this
    // prefix is enough to compare the names and skips the fields.
    EXPECT_NE(asDetail.toString().left(14), asPiece.toString().left(14));
    EXPECT_NE(asDetail.hashCode(), asPiece.hashCode());

    // The order of the statuses is part of the filter: the same two reversed give another search
    // key.
    const EInvoiceRecuesFilter ab{.statuts = {u"A"_s, u"B"_s}};
    const EInvoiceRecuesFilter ba{.statuts = {u"B"_s, u"A"_s}};
    EXPECT_NE(ab, ba);
    // Two pages of one search must not share a key, so the offset counts as well.
    EXPECT_NE(ab, (EInvoiceRecuesFilter{.statuts = {u"A"_s, u"B"_s}, .offset = 50}));
    EXPECT_EQ(ab, (EInvoiceRecuesFilter{.statuts = {u"A"_s, u"B"_s}}));
    // Two filters built separately and equal must hash alike, or a lookup in a standard hashed
    // container would miss the stored search.
    EXPECT_EQ(std::hash<EInvoiceRecuesFilter>{}(ab),
              std::hash<EInvoiceRecuesFilter>{}(EInvoiceRecuesFilter{.statuts = {u"A"_s, u"B"_s}}));
    EXPECT_EQ(ab.toString(),
              u"EInvoiceRecuesFilter(q: , statuts: [A, B], dateFrom: null, dateTo: null, "
              u"comptabilisee: null, sort: EInvoiceSort.receivedAtDesc, offset: 0, limit: 50)"_s);

    // 08:00 UTC and 09:00 at +01:00 are the same instant, but this record keeps receivedAt as
    // text, so the two spellings differ.
    EInvoiceSummary first{.receivedAt = u"2025-03-03T08:00:00Z"_s};
    EInvoiceSummary second{.receivedAt = u"2025-03-03T09:00:00+01:00"_s};
    EXPECT_NE(first, second);
}

TEST(ValueRecords, NestedListsDecideTheWholeRecord) {
    AiMatchingLine line{.libelle = u"Farine"_s};
    AiMatchingLine withZero = line;
    // A received quantity of zero is not the same as an unknown quantity.
    withZero.quantiteRecue = 0.0;
    EXPECT_NE(line, withZero);
    AiMatchingLine noted = line;
    noted.notes = u"vrac"_s;
    EXPECT_NE(line, noted);
    // The two runs differ by the note of a line nested inside them, so the comparison has to go
    // all the way down.
    AiMatchingRunResult runA{.incomingEinvoice = {{line}}};
    AiMatchingRunResult runB{.incomingEinvoice = {{noted}}};
    EXPECT_NE(runA, runB);
    EXPECT_EQ(runA, AiMatchingRunResult{.incomingEinvoice = {{line}}});

    PieceElectronique one{.achatId = u"a1"_s, .doublon = {DoublonMatch{.id = u"a0"_s}}};
    PieceElectronique two = one;
    // The copy agrees on every field but gains a second possible duplicate, and the list's length
    // is enough to separate the two.
    two.doublon.append(DoublonMatch{.id = u"a2"_s});
    EXPECT_NE(one, two);
    AiMatchingCostPreview withoutDate;
    AiMatchingCostPreview withDate;
    withDate.analyseExistanteAt = at(u"2025-03-01T12:00:00Z");
    EXPECT_NE(withoutDate, withDate);
}

TEST(ValueRecords, DoublesPrintInTheirShortestForm) {
    struct Case {
        double value;
        const char16_t* text;
    };
    // Whole numbers keep a ".0", and minus zero keeps its sign. Plain notation still serves at
    // 1e20 and at 0.000001, while 1e21 and 1.5e-7 are written with an exponent. NaN and the
    // infinities have fixed words.
    const Case cases[] = {{12.0, u"12.0"},
                          {12.5, u"12.5"},
                          {0.1, u"0.1"},
                          {-0.0, u"-0.0"},
                          {1e21, u"1e+21"},
                          {1.5e-7, u"1.5e-7"},
                          {123456789.0, u"123456789.0"},
                          {1e20, u"100000000000000000000.0"},
                          {0.000001, u"0.000001"},
                          {-2.25e22, u"-2.25e+22"},
                          {std::numeric_limits<double>::quiet_NaN(), u"NaN"},
                          {-std::numeric_limits<double>::infinity(), u"-Infinity"}};
    for (const Case& c : cases) {
        EXPECT_EQ(values::doubleText(c.value), QString::fromUtf16(c.text)) << c.value;
    }
}

TEST(PreciseDateTimeText, KeepsMicrosecondsAndKind) {
    struct Case {
        const char16_t* input;
        const char16_t* iso;
        const char16_t* text;
    };
    // An offset is converted to UTC: 12:00 at +02:00 becomes 10:00 with a Z. A text without a zone
    // stays local and gets no Z. Three decimals are written even when they are zero, six when
    // there are microseconds, and a seventh digit is cut rather than rounded: .1234567 gives
    // .123456, not .123457.
    const Case cases[] = {
        {u"2025-03-03T10:00:00Z", u"2025-03-03T10:00:00.000Z", u"2025-03-03 10:00:00.000Z"},
        {u"2025-03-03T10:00:00.123456Z", u"2025-03-03T10:00:00.123456Z", u"2025-03-03 10:00:00.123456Z"},
        {u"2025-03-03T12:00:00+02:00", u"2025-03-03T10:00:00.000Z", u"2025-03-03 10:00:00.000Z"},
        {u"2025-03-03", u"2025-03-03T00:00:00.000", u"2025-03-03 00:00:00.000"},
        {u"2025-03-03 08:30", u"2025-03-03T08:30:00.000", u"2025-03-03 08:30:00.000"},
        {u"2025-03-03T08:30:00.1234567", u"2025-03-03T08:30:00.123456", u"2025-03-03 08:30:00.123456"},
    };
    for (const Case& c : cases) {
        const auto value = PreciseDateTime::parse(QStringView(c.input));
        ASSERT_TRUE(value) << QString::fromUtf16(c.input).toStdString();
        EXPECT_EQ(value->toIso(), QString::fromUtf16(c.iso));
        EXPECT_EQ(value->toText(), QString::fromUtf16(c.text));
        // Reading the ISO form back must give the same instant and the same kind, so the Z, or its
        // absence, must survive the round trip.
        EXPECT_EQ(PreciseDateTime::parse(value->toIso()), value);
    }
    // Impossible dates, hours and offsets are refused instead of rolling over, for example 30
    // February into March.
    for (const char16_t* bad :
         {u"", u"hier", u"2025-02-30", u"2025-03-03T25:00:00Z", u"2025-03-03T10:00:00+24:00"}) {
        EXPECT_FALSE(PreciseDateTime::parse(QStringView(bad))) << QString::fromUtf16(bad).toStdString();
    }
}

}  // namespace
}  // namespace tavik::achats
