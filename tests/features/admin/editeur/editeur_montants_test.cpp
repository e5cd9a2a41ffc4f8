// The amounts, rates and dates of the publisher's books: the wire helpers, the exact decimal
// arithmetic (never a double) and the French date and countdown texts.

#include "features/admin/editeur/utils/editeur_montants.h"
#include "features/admin/editeur/models/editeur_json.h"
#include "features/admin/editeur/utils/editeur_ca3_format.h"
#include "features/admin/editeur/utils/editeur_dates.h"
#include "features/admin/editeur/utils/editeur_decimal.h"

#include <gtest/gtest.h>

#include <QTimeZone>

#include <optional>

namespace tavik::editeur {
namespace {

using namespace Qt::StringLiterals;

// Feeds decimal texts, dates and JSON values to the amount and date helpers and checks the exact
// text, sign or missing result that comes back. Two of the tests are tables: a short key picks the
// helper, the other fields hold its operands and the last one the expected outcome, so a new case
// is one more row. Amounts stay texts from the JSON to the display, and a text that does not read
// as a decimal comes back as typed or gives no result, depending on the helper. The countdown
// tests pass the current instant in as an argument, so their outcome does not hang on the day they
// run.
const std::optional<QString> kAucun = std::nullopt;

struct EditeurFormatCas {
    const char* fonction;
    // Null stands for an amount that is absent. It reaches "eur" and "norm" as null, while applyTo
    // turns it into an empty text for the other keys, whose helpers take a plain string.
    std::optional<QString> entree;
    QString attendu;
};

// Compares the key in turn and returns from the first match, so that helpers with different
// signatures can share one table.
QString applyTo(const EditeurFormatCas& c) {
    const QString f = QString::fromLatin1(c.fonction);
    if (f == u"eur") {
        return formaterMontantEur(c.entree);
    }
    if (f == u"eur-sans") {
        return formaterMontantEur(c.entree, false);
    }
    if (f == u"coef") {
        return formaterCoefficient(c.entree.value_or(QString()));
    }
    if (f == u"taux") {
        return formaterTaux(c.entree.value_or(QString()));
    }
    if (f == u"norm") {
        return decimalNormalise(c.entree);
    }
    return normaliserSaisieMontant(c.entree.value_or(QString())).value_or(u"<none>"_s);
}

// Display cuts extra decimals instead of rounding them: 12.349 and 12.345 both give 12,34. A text
// that does not read, such as 12,5 with its comma, is shown unchanged, and a blank or absent one
// as a dash. A coefficient is shown times one hundred, so 0.005 gives 0,5 %. The input cleaner
// drops blanks and the € or % sign and turns the comma into a dot without checking the outcome:
// 1.234,56 becomes 1.234.56.
TEST(EditeurWireMontants, FormatsAndNormalisesAsTheBooksShowThem) {
    // The narrow no-break space, written as an escape because it looks like a plain space in the
    // source. It separates the groups of three digits and stands before the € and % signs.
    const QString f = u"\u202F"_s;
    const EditeurFormatCas cas[] = {
        {"eur", u"1234567.891"_s, u"1"_s + f + u"234"_s + f + u"567,89"_s + f + u"€"_s},
        {"eur", u"-5"_s, u"-5,00"_s + f + u"€"_s},
        {"eur", u".5"_s, u"0,50"_s + f + u"€"_s},
        {"eur", u"+42.1"_s, u"42,10"_s + f + u"€"_s},
        {"eur", u"999"_s, u"999,00"_s + f + u"€"_s},
        {"eur", u"1000000"_s, u"1"_s + f + u"000"_s + f + u"000,00"_s + f + u"€"_s},
        {"eur", u"12.349"_s, u"12,34"_s + f + u"€"_s},
        {"eur", u"12.345"_s, u"12,34"_s + f + u"€"_s},
        {"eur", u"12,5"_s, u"12,5"_s},
        {"eur", u"--5"_s, u"--5"_s},
        {"eur", u"1.2.3"_s, u"1.2.3"_s},
        {"eur", kAucun, u"—"_s},
        {"eur", u"  "_s, u"—"_s},
        {"eur-sans", u"1500"_s, u"1"_s + f + u"500,00"_s},
        {"coef", u"1"_s, u"100"_s + f + u"%"_s},
        {"coef", u"0.8"_s, u"80"_s + f + u"%"_s},
        {"coef", u"0.333333"_s, u"33,3333"_s + f + u"%"_s},
        {"coef", u"0.005"_s, u"0,5"_s + f + u"%"_s},
        {"coef", u"1.5"_s, u"150"_s + f + u"%"_s},
        {"coef", u""_s, u"—"_s},
        {"taux", u"20.00"_s, u"20"_s + f + u"%"_s},
        {"taux", u"5.5"_s, u"5,5"_s + f + u"%"_s},
        {"taux", u"2.10"_s, u"2,1"_s + f + u"%"_s},
        {"norm", u"12.50"_s, u"12.5"_s},
        {"norm", u"0010.0100"_s, u"10.01"_s},
        {"norm", u"+3.10"_s, u"3.1"_s},
        {"norm", u"-0.250"_s, u"-0.25"_s},
        {"norm", u"-0.000"_s, u"0"_s},
        {"norm", u" 1,5 "_s, u"1,5"_s},
        {"norm", kAucun, u"0"_s},
        {"saisie", u"1 234,50 €"_s, u"1234.50"_s},
        {"saisie", u"1\u00A0234,50\u00A0€"_s, u"1234.50"_s},
        {"saisie", u"1\u202F234,50\u202F€"_s, u"1234.50"_s},
        {"saisie", u"12,5 %"_s, u"12.5"_s},
        {"saisie", u"   "_s, u"<none>"_s},
        {"saisie", u"€"_s, u"<none>"_s},
        {"saisie", u"1.234,56"_s, u"1.234.56"_s},
    };
    for (const EditeurFormatCas& c : cas) {
        // The rows share this one assertion, so the message carries the key and the input to tell
        // which row failed.
        EXPECT_EQ(applyTo(c), c.attendu) << c.fonction << " " << c.entree.value_or(u"<null>"_s).toStdString();
    }
}

TEST(EditeurWireMontants, ZeroAndNegativeTests) {
    // A lone dot counts as zero, although it has no digit on either side.
    for (const char16_t* nul : {u"0.00", u"-0", u"."}) {
        EXPECT_TRUE(montantEstNul(QString::fromUtf16(nul))) << QString::fromUtf16(nul).toStdString();
    }
    // An absent amount is zero, but the empty text in the next loop is not.
    EXPECT_TRUE(montantEstNul(kAucun));
    // The first five do not read as numbers, and a text that does not read is not taken for zero.
    for (const char16_t* pasNul : {u"", u"abc", u"1.2.3", u"-", u"+", u"0.01"}) {
        EXPECT_FALSE(montantEstNul(QString::fromUtf16(pasNul))) << QString::fromUtf16(pasNul).toStdString();
    }
    EXPECT_TRUE(montantEstNegatif(u"-0.01"_s));
    // The minus sign alone does not make an amount negative: its value has to differ from zero.
    EXPECT_FALSE(montantEstNegatif(u"-0.00"_s));
    EXPECT_FALSE(montantEstNegatif(u"--5"_s));
    EXPECT_FALSE(montantEstNegatif(kAucun));
}

TEST(EditeurWireMontants, ReadsAmountsAndDatesFromJson) {
    const Json j =
        Json::parse(R"({"n":12,"f":12.5,"s":"12.50","z":null,"d":"2025-03-31",)"
                    R"("utc":"2025-03-31T23:30:00Z","local":"2025-03-31T23:30:00","bad":"31/03/2025"})");
    // A JSON number takes its shortest text, while a JSON string is kept as sent: "12.50" does not
    // lose its last zero.
    EXPECT_EQ(editeurMontantFromJson(j["n"]), u"12"_s);
    EXPECT_EQ(editeurMontantFromJson(j["f"]), u"12.5"_s);
    EXPECT_EQ(editeurMontantFromJson(j["s"]), u"12.50"_s);
    EXPECT_EQ(editeurMontantFromJson(j["z"]), u"0"_s);
    EXPECT_EQ(editeurMontantFromJson(j["absent"]), u"0"_s);
    // The same missing key gives "0" with the plain reader and nothing with the nullable one, so
    // the choice of reader decides whether absence can still be told from zero.
    EXPECT_EQ(editeurMontantNullableFromJson(j["absent"]), std::nullopt);
    EXPECT_EQ(editeurDateNullableFromJson(j["d"]), QDate(2025, 3, 31));
    // The day is taken as written, with no change of time zone. In Paris this instant is already
    // 01:30 on 1 April, and a conversion would move the date by a day.
    EXPECT_EQ(editeurDateNullableFromJson(j["utc"]), QDate(2025, 3, 31));
    EXPECT_EQ(editeurDateNullableFromJson(j["local"]), QDate(2025, 3, 31));
    EXPECT_EQ(editeurDateNullableFromJson(j["z"]), std::nullopt);
    // A text in another format throws, unlike null just above, which reads as no date.
    EXPECT_THROW(editeurDateNullableFromJson(j["bad"]), JsonReadError);
    EXPECT_EQ(editeurDateNullableToJson(QDate(2025, 3, 5)).toText(), u"\"2025-03-05\""_s);
    EXPECT_TRUE(editeurDateNullableToJson(std::nullopt).isNull());
}

struct EditeurOperationCas {
    const char* operation;
    MontantTexte a;
    MontantTexte b;
    // Missing when the helper refuses an operand, which differs from a result of zero.
    std::optional<QString> attendu;
};

// A sum or difference keeps the larger number of decimals of its two operands: 1.50 plus 2.5 gives
// 4.00, and 1 minus 1.00 gives 0.00. The proposed VAT has two decimals, with halves rounded away
// from zero: 0.10 at 5 % is 0.005 and gives 0.01, and the negative gives -0.01. A result that
// rounds to zero loses its minus sign, as -0.002 does.
TEST(EditeurMontantsExacts, AddsSubtractsAndProposesVatExactly) {
    const EditeurOperationCas cas[] = {
        {"+", u"1.5"_s, u"2.25"_s, u"3.75"_s},
        {"+", u"1.50"_s, u"2.5"_s, u"4.00"_s},
        {"+", u"-3"_s, u"3"_s, u"0"_s},
        {"+", u"12,5"_s, u"1"_s, std::nullopt},
        {"+", kAucun, u"1"_s, std::nullopt},
        {"-", u"0.05"_s, u"0.10"_s, u"-0.05"_s},
        {"-", u"1"_s, u"1.00"_s, u"0.00"_s},
        {"-", u" 12.30 "_s, u"+.5"_s, u"11.80"_s},
        {"|", u"0.05"_s, u"0.10"_s, u"0.05"_s},
        {"tva", u"100"_s, u"20"_s, u"20.00"_s},
        {"tva", u"10.05"_s, u"5.5"_s, u"0.55"_s},
        {"tva", u"0.10"_s, u"5"_s, u"0.01"_s},
        {"tva", u"-0.10"_s, u"5"_s, u"-0.01"_s},
        {"tva", u"-0.04"_s, u"5"_s, u"0.00"_s},
        {"tva", u"10,05"_s, u"5.5"_s, std::nullopt},
        // 40 digits on each side stay exact, carries across every limb.
        {"+", u"9999999999999999999999999999999999999999.99"_s, u"0.01"_s,
         u"10000000000000000000000000000000000000000.00"_s},
        {"-", u"-1234567890123456789012345678901234567890.5"_s,
         u"1234567890123456789012345678901234567890.5"_s, u"-2469135780246913578024691357802469135781.0"_s},
        {"tva", u"1234567890123456789012345678901234567890"_s, u"20"_s,
         u"246913578024691357802469135780246913578.00"_s},
    };
    for (const EditeurOperationCas& c : cas) {
        const QString op = QString::fromLatin1(c.operation);
        std::optional<QString> r;
        if (op == u"+") {
            r = additionnerMontants(c.a, c.b);
        } else if (op == u"-") {
            r = soustraireMontants(c.a, c.b);
        } else if (op == u"|") {
            r = ecartAbsolu(c.a, c.b);
        } else {
            r = tvaProposee(c.a, c.b);
        }
        // Both sides are optional, so a missing result matches only a row that expects one.
        EXPECT_EQ(r, c.attendu) << c.operation << " " << c.a.value_or(u"null"_s).toStdString() << " "
                                << c.b.value_or(u"null"_s).toStdString();
    }
}

TEST(EditeurMontantsExacts, SumsSkipWhatDoesNotReadAndComparesBySign) {
    EXPECT_EQ(sommeMontants({}), u"0"_s);
    // The null and "1a" are passed over without spoiling the sum: 10 plus 2.5 is 12.5.
    EXPECT_EQ(sommeMontants({u"10"_s, kAucun, u"1a"_s, u"2.5"_s}), u"12.5"_s);
    EXPECT_EQ(sommeMontants({u"0.1"_s, u"0.2"_s}), u"0.3"_s);  // a double would say 0.30000000000000004
    EXPECT_EQ(comparerMontants(u"1.0"_s, u"1"_s), 0);
    // With one side that does not read there is no order at all, and the "greater than" test on
    // the next line then answers false.
    EXPECT_EQ(comparerMontants(u"abc"_s, u"1"_s), std::nullopt);
    EXPECT_FALSE(montantSuperieurA(u"abc"_s, u"1"_s));
    EXPECT_TRUE(montantSuperieurA(u"-0.01"_s, u"-0.02"_s));
    EXPECT_FALSE(montantSuperieurA(u"2"_s, u"2.00"_s));
    // The two differ by 0.00001 after twenty whole digits, more than a double can tell apart.
    EXPECT_LT(*comparerMontants(u"99999999999999999999.1"_s, u"99999999999999999999.10001"_s), 0);
}

// A text may have blanks around it, one sign and one dot with digits on at least one side of it.
// Inner blanks, exponents, a comma or a second sign make it unreadable.
TEST(EditeurMontantsExacts, ReadsOnlyPlainDecimalTexts) {
    for (const char16_t* illisible : {u"1 2", u"1e3", u"1.2.3", u"--1", u"+-1", u"-", u"- 1", u"", u"12,5"}) {
        EXPECT_FALSE(DecimalExact::lire(QStringView(illisible)))
            << QString::fromUtf16(illisible).toStdString();
    }
    const auto d = DecimalExact::lire(u" 12.30 "_s);
    ASSERT_TRUE(d);
    // The scale counts the decimals as written, trailing zeros included, which is why 12.30 is
    // written back with both.
    EXPECT_EQ(d->echelle, 2);
    EXPECT_EQ(d->toText(), u"12.30"_s);
    // Writing back puts a zero before a bare dot and drops a plus sign, a final dot and leading
    // zeros.
    EXPECT_EQ(DecimalExact::lire(u"+.5"_s)->toText(), u"0.5"_s);
    EXPECT_EQ(DecimalExact::lire(u"5."_s)->toText(), u"5"_s);
    EXPECT_EQ(DecimalExact::lire(u"007"_s)->toText(), u"7"_s);
    // The byte order mark and the narrow no-break space count as blanks around the number.
    EXPECT_EQ(DecimalExact::lire(u"\uFEFF3\u202F"_s)->toText(), u"3"_s);
}

TEST(EditeurDatesFr, WritesDatesTheFrenchWay) {
    EXPECT_EQ(formaterDateFr(QDate(2024, 3, 5)), u"05/03/2024"_s);
    EXPECT_EQ(formaterDateFr(std::nullopt), u"—"_s);
    EXPECT_EQ(formaterDateFr(std::nullopt, u"Non renseignée"_s), u"Non renseignée"_s);
    EXPECT_EQ(formaterDateLongueFr(QDate(2024, 3, 5)), u"5 mars 2024"_s);
    // 2024 is a leap year, so the month before March ends on the 29th.
    EXPECT_EQ(finDuMoisPrecedent(QDate(2024, 3, 15)), QDate(2024, 2, 29));
    EXPECT_EQ(finDuMoisPrecedent(QDate(2025, 1, 10)), QDate(2024, 12, 31));
    const QDateTime instant(QDate(2024, 3, 1), QTime(8, 7), Qt::UTC);
    // The expected text is built from the local time of the same instant, so the check holds in
    // whatever time zone the machine uses.
    EXPECT_EQ(formaterHorodatageFr(instant), formaterDateLongueFr(instant.toLocalTime().date()) + u" à "_s +
                                                 instant.toLocalTime().time().toString(u"HH:mm"_s));
    EXPECT_EQ(formaterHorodatageFr(std::nullopt), u"—"_s);
    EXPECT_EQ(formaterBornesPeriode(QDate(2026, 1, 1), QDate(2026, 3, 31)), u"01/01/2026 → 31/03/2026"_s);
}

TEST(EditeurDatesFr, CountsCalendarDaysWhateverTheClockChange) {
    // In Paris, 29 March 2026 has 23 hours: a count by hours would lose a day across it.
    const QDateTime veille(QDate(2026, 3, 28), QTime(23, 30), QTimeZone("Europe/Paris"));
    // The helper receives the instant in UTC and has to come back to the local day before
    // counting. The target dates below are taken from that local day too.
    const QDateTime maintenant = veille.toUTC();
    EXPECT_EQ(joursAvant(veille.toLocalTime().date(), maintenant), 0);
    // In Paris the next day starts half an hour later, and it already counts as one day.
    EXPECT_EQ(joursAvant(veille.toLocalTime().date().addDays(1), maintenant), 1);
    EXPECT_EQ(joursAvant(veille.toLocalTime().date().addDays(3), maintenant), 3);
    EXPECT_EQ(joursAvant(veille.toLocalTime().date().addDays(-2), maintenant), -2);
    const QDate aujourdhui = maintenant.toLocalTime().date();
    // The wording follows the count: one day left has its own singular phrase, zero is the last
    // day, and a negative count means the deadline has passed.
    EXPECT_EQ(libellePeremption(aujourdhui.addDays(1), maintenant),
              u"Récupérable jusqu’au "_s + formaterDateFr(aujourdhui.addDays(1)) + u" — plus qu’un jour"_s);
    EXPECT_EQ(libellePeremption(aujourdhui.addDays(4), maintenant),
              u"Récupérable jusqu’au "_s + formaterDateFr(aujourdhui.addDays(4)) + u" — 4 jours restants"_s);
    EXPECT_EQ(libellePeremption(aujourdhui, maintenant), u"Dernier jour : "_s + formaterDateFr(aujourdhui));
    EXPECT_EQ(libellePeremption(aujourdhui.addDays(-1), maintenant),
              u"Délai dépassé depuis le "_s + formaterDateFr(aujourdhui.addDays(-1)));
    EXPECT_EQ(libellePeremption(std::nullopt, maintenant), std::nullopt);
    EXPECT_EQ(libelleCompteARebours(5), u"Dans 5 jours"_s);
    EXPECT_EQ(libelleCompteARebours(1), u"Demain"_s);
    EXPECT_EQ(libelleCompteARebours(0), u"Aujourd’hui"_s);
    EXPECT_EQ(libelleCompteARebours(-1), u"En retard d’un jour"_s);
    EXPECT_EQ(libelleCompteARebours(-4), u"En retard de 4 jours"_s);
}

}  // namespace
}  // namespace tavik::editeur
