// The tips records' readers and the pure rules the screens compute with: months, the first
// payable day, zero amounts, typed amounts in cents and days shown from the server's texts.

#include "core/api/app_exception.h"
#include "core/utils/json_reader.h"
#include "features/staff/exploitation/pourboires/models/mois_pourboires.h"
#include "features/staff/exploitation/pourboires/models/pourboire_reversement.h"
#include "features/staff/exploitation/pourboires/utils/pourboires_libelles.h"
#include "features/staff/exploitation/pourboires/utils/pourboires_montants.h"

#include <gtest/gtest.h>

#include <limits>

namespace tavik::pourboires {
namespace {

using namespace Qt::StringLiterals;

// The smallest period body the reader accepts. The year is written as 2025.0 and must still read
// as the integer 2025. The text holds one closing brace, at its very end, so a test can add keys
// by replacing "}" with further members and a new brace.
const char* const kPeriodeMinimale = R"({"periode_annee": 2025.0, "periode_mois": 3,
    "periode_libelle": "mars 2025", "periode_echue": true, "montant_collecte": "120.00",
    "montant_a_reverser": "100.00", "dette_restante": "140.00"})";

// A template that is not valid JSON until etat() has filled its two bare words. DECOMP stands
// between two members, so its fragment must end with a comma. MENTIONS follows the last member, so
// its fragment must begin with one. An empty fragment fits both places.
const char* const kEtat = R"({"etablissement": {"nom": "Chez Tavik"}, "periode_annee": 2025,
    "periode_mois": 3, "periode_libelle": "mars 2025", "reference_piece": "PB-2025-03",
    "montant_total": "100.00", "mode_reversement": "VIREMENT", "cle_repartition": "MANUELLE",
    "date_reversement": "2025-04-02", "genere_le": "2025-04-02T10:00:00Z",
    "decomposition": {"montant_periode": "90.00", DECOMP "explication": "x"},
    "exoneration": {"en_vigueur": true, "annee_debut": 2022, "annee_fin": 2025,
      "applicable_a_la_periode": true, "condition": "c", "source": "s", "limite_tavik": "l"}
    MENTIONS})";

QByteArray etat(const char* decomposition, const char* mentions) {
    QByteArray text(kEtat);
    text.replace("DECOMP", decomposition);
    text.replace("MENTIONS", mentions);
    return text;
}

TEST(PourboiresRecords, PeriodsReadDefaultsAndRefuseWhatIsMissing) {
    const auto periode = json::decode<PeriodeReversement>(kPeriodeMinimale);
    EXPECT_EQ(periode.periodeAnnee, 2025);
    EXPECT_EQ(periode.reliquatAnterieur, u"0.00"_s);
    EXPECT_EQ(periode.reliquatReporte, u"0.00"_s);
    EXPECT_FALSE(periode.reversement.has_value());
    EXPECT_TRUE(periode.annulations.isEmpty());
    // An absent payment is written as an explicit null instead of the key being left out.
    EXPECT_TRUE(periode.toJson().contains("reversement"));
    EXPECT_TRUE(periode.toJson()["reversement"].isNull());

    // Adds the optional keys as explicit nulls. The result must equal the record read without
    // them, so null and missing mean the same to the reader.
    QByteArray withNulls(kPeriodeMinimale);
    withNulls.replace("}", R"(, "reliquat_anterieur": null, "reversement": null, "annulations": null})");
    EXPECT_EQ(json::decode<PeriodeReversement>(withNulls), periode);

    // The proposed beneficiary carries only its id and name. One incomplete element in the list is
    // enough to refuse the whole period.
    QByteArray badBeneficiary(kPeriodeMinimale);
    badBeneficiary.replace("}", R"(, "beneficiaires_proposes": [{"id_user": "u1", "nom": "Léa"}]})");
    EXPECT_THROW(json::decode<PeriodeReversement>(badBeneficiary), JsonReadError);
}

TEST(PourboiresRecords, StatementsHaveNoDefaultForTheEarlierRemainder) {
    const auto read = json::decode<EtatMensuelPourboires>(etat(R"("reliquat_anterieur": "10.00",)", ""));
    EXPECT_EQ(read.decomposition.reliquatAnterieur, u"10.00"_s);
    EXPECT_FALSE(read.ecritureComptable.has_value());
    // With both fragments empty the JSON is well formed and lacks only reliquat_anterieur. A
    // period reads that gap as "0.00", while a statement throws.
    EXPECT_THROW(json::decode<EtatMensuelPourboires>(etat("", "")), JsonReadError);
    // The remainder is supplied here, so the refusal comes from the number 3 in a list that
    // expects something else.
    EXPECT_THROW(
        json::decode<EtatMensuelPourboires>(etat(R"("reliquat_anterieur": "0.00",)", R"(, "mentions": [3])")),
        JsonReadError);
}

TEST(PourboiresRecords, LinesCompareInOrderAndWriteTheirTextForm) {
    const ReversementLigne a{u"l1"_s, u"u1"_s, u"Léa"_s, u"SERVEUR"_s, u"60.00"_s};
    const ReversementLigne b{u"l2"_s, std::nullopt, u"Tom"_s, std::nullopt, u"40.00"_s};
    PourboireReversement first{.id = u"r1"_s, .lignes = {a, b}};
    PourboireReversement same = first;
    EXPECT_EQ(first, same);
    EXPECT_EQ(qHash(first), qHash(same));
    // The same two lines, swapped: equality depends on their order, not just on their content.
    same.lignes = {b, a};
    EXPECT_NE(first, same);
    EXPECT_TRUE(a.toString().startsWith(u"ReversementLigne(id: l1, idUser: u1, nomBeneficiaire: Léa"_s));
}

TEST(PourboiresMonths, MovesAcrossYearsAndKnowsWhenAMonthIsOver) {
    struct Case {
        QDate today;
        MoisPourboires expected;
    };
    // January must step back into the year before. From 31 March the answer is February 2026,
    // although February has no 31st: only year and month count.
    for (const Case& c : {Case{QDate(2026, 1, 15), {2025, 12}}, Case{QDate(2026, 3, 31), {2026, 2}}}) {
        EXPECT_EQ(MoisPourboires::precedentDe(c.today), c.expected) << c.today.toString().toStdString();
    }
    EXPECT_EQ((MoisPourboires{2025, 12}.suivant()), (MoisPourboires{2026, 1}));
    EXPECT_EQ((MoisPourboires{2026, 1}.precedent()), (MoisPourboires{2025, 12}));
    EXPECT_EQ((MoisPourboires{2025, 3}.toString()), u"2025-03"_s);
    const QDate today(2026, 6, 10);
    // A month is over only once the next one has begun, so June is not over on 10 June. December
    // 2025 is, although 12 is greater than 6, because the year decides before the month.
    EXPECT_FALSE((MoisPourboires{2026, 6}.estEchu(today)));
    EXPECT_TRUE((MoisPourboires{2026, 5}.estEchu(today)));
    EXPECT_TRUE((MoisPourboires{2025, 12}.estEchu(today)));
    EXPECT_FALSE((MoisPourboires{2026, 7}.estEchu(today)));
    // The current month has begun, the next one not; nor has a month of a later year.
    EXPECT_TRUE((MoisPourboires{2026, 6}.estCommence(today)));
    EXPECT_TRUE((MoisPourboires{2025, 12}.estCommence(today)));
    EXPECT_FALSE((MoisPourboires{2026, 7}.estCommence(today)));
    EXPECT_FALSE((MoisPourboires{2027, 1}.estCommence(today)));
    EXPECT_EQ(qHash(MoisPourboires{2025, 3}), qHash(MoisPourboires{2025, 3}));
}

TEST(PourboiresLabels, FirstPayableDayLabelsAndMessages) {
    // The first payable moment is midnight, local time, on the first day of the following month;
    // for December that is 1 January of the next year.
    EXPECT_EQ(premierJourReversable(2025, 12), QDateTime(QDate(2026, 1, 1), QTime(0, 0)));
    EXPECT_EQ(premierJourReversable(2025, 3), QDateTime(QDate(2025, 4, 1), QTime(0, 0)));
    // A known role gets its French label, an unlisted code comes back unchanged, and a missing
    // role gives an empty string.
    EXPECT_EQ(libelleRole(u"PATRON"_s), u"Responsable"_s);
    EXPECT_EQ(libelleRole(u"ADMIN"_s), u"ADMIN"_s);
    EXPECT_EQ(libelleRole(std::nullopt), QString());
    EXPECT_EQ(libelleMode(u"CHEQUE"_s), u"CHEQUE"_s);
    EXPECT_EQ(libelleCle(u"MANUELLE"_s), u"Je saisis chaque montant"_s);

    // The error code decides the wording. This one replaces the exception's own text "x" with a
    // fixed sentence, while the two cases below keep the message they were given.
    const ConflictException perime(u"x"_s, AppErrorDetails{.code = u"POURBOIRE_MONTANT_PERIME"_s});
    EXPECT_EQ(messageErreurReversement(perime),
              u"Le montant à reverser a changé depuis l'affichage. Rechargez l'écran avant de valider."_s);
    const ConflictException eligible(u"Léa a quitté l'équipe."_s,
                                     AppErrorDetails{.code = u"POURBOIRE_BENEFICIAIRE_NON_ELIGIBLE"_s});
    EXPECT_EQ(messageErreurReversement(eligible), u"Léa a quitté l'équipe."_s);
    EXPECT_EQ(messageErreurReversement(ConflictException(u"brut"_s)), u"brut"_s);
}

TEST(PourboiresAmounts, ZeroCentsAndSaturatedSums) {
    struct ZeroCase {
        const char* text;
        bool zero;
    };
    // Zero is judged after rounding to cents: 0.004 gives 0 cents, -0.01 gives -1. Text that is no
    // number counts as zero, and a decimal comma is accepted.
    for (const ZeroCase& c : {ZeroCase{"0.004", true}, ZeroCase{"-0.01", false}, ZeroCase{"abc", true},
                              ZeroCase{"0,00", true}, ZeroCase{"12.50", false}}) {
        EXPECT_EQ(estMontantZero(QString::fromUtf8(c.text)), c.zero) << c.text;
    }
    struct CentsCase {
        const char* text;
        qint64 cents;
    };
    const qint64 max = std::numeric_limits<qint64>::max();
    // Halves follow binary floating point: 0.125 is exact, so 12.5 cents round up to 13, while
    // 1.005 is stored slightly low and gives 100. Outer spaces are ignored, unreadable or empty
    // text gives 0, and an amount too large for qint64 stops at its maximum.
    for (const CentsCase& c :
         {CentsCase{"0,125", 13}, CentsCase{"1,005", 100}, CentsCase{"1.2.3", 0}, CentsCase{" 10,5 ", 1050},
          CentsCase{"", 0}, CentsCase{"99999999999999999999", max}}) {
        EXPECT_EQ(centimesDe(QString::fromUtf8(c.text)), c.cents) << c.text;
    }
    // The sum stays at the maximum, since a plain signed addition here would overflow, which is
    // undefined in C++.
    EXPECT_EQ(additionSaturee(max, 100), max);
    EXPECT_EQ(additionSaturee(6000, 5000), 11000);
    EXPECT_EQ(centimesEnTexte(1250), u"12.50"_s);
    // The sign is written once, in front. Dividing -150 directly would give -1 and a remainder of
    // -50, with a sign in both parts.
    EXPECT_EQ(centimesEnTexte(-150), u"-1.50"_s);
    EXPECT_EQ(eurosFr(1000), u"10,00 €"_s);
    EXPECT_EQ(libelleMoisFr(2026, 11), u"novembre 2026"_s);
}

TEST(PourboiresAmounts, DaysShowTheirUtcDayOrTheTextAsWritten) {
    struct Case {
        const char* text;
        const char* shown;
    };
    // An offset is converted to UTC before the day is taken: 23:30 at -02:00 is 01:30 the next
    // day, and 00:30 at +02:00 is 22:30 the day before. A time without an offset keeps its written
    // day, and unreadable text is shown as it stands.
    for (const Case& c : {Case{"2025-04-02", "02/04/2025"}, Case{"2025-04-01T23:30:00-02:00", "02/04/2025"},
                          Case{"2025-04-02T00:30:00+02:00", "01/04/2025"},
                          Case{"2025-04-02T23:30:00", "02/04/2025"}, Case{"bientôt", "bientôt"}}) {
        EXPECT_EQ(jourFr(QString::fromUtf8(c.text)), QString::fromUtf8(c.shown)) << c.text;
    }
}

}  // namespace
}  // namespace tavik::pourboires
