// The bookkeeping records, their enums and the pure rules of the journals (balance, reasons a
// reversal is refused, the chart's merge and search).

#include "features/staff/comptabilite/socle_compta/models/compte_comptable.h"
#include "features/staff/comptabilite/socle_compta/models/contre_passation_resultat.h"
#include "features/staff/comptabilite/socle_compta/models/ecriture_journal.h"
#include "features/staff/comptabilite/socle_compta/models/exercice_comptable.h"
#include "features/staff/comptabilite/socle_compta/models/journal_comptable.h"
#include "features/staff/comptabilite/socle_compta/models/plan_comptable_entree.h"
#include "features/staff/comptabilite/socle_compta/utils/contre_passation_regles.h"
#include "features/staff/comptabilite/socle_compta/utils/socle_compta_format.h"

#include "core/utils/json.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace tavik::comptabilite {
namespace {

// Takes any JSON value, so the tests can pass a bare number, text or null as well as a whole
// object.
Json parse(const char* text) {
    return Json::parse(QByteArray(text));
}

// Totals are given as text, the form in which the record keeps them. Noon local time keeps the
// calendar day unchanged after the conversion to UTC for zones up to eleven hours away, so the
// entry stays in the intended year.
EcritureJournal ecriture(const QString& debit, const QString& credit,
                         StatutEcriture statut = StatutEcriture::validee, QDate jour = QDate(2025, 3, 10)) {
    EcritureJournal e;
    e.id = u"e1"_s;
    e.totalDebit = debit;
    e.totalCredit = credit;
    e.statut = statut;
    e.dateEcriture = QDateTime(jour, QTime(12, 0)).toUTC();
    return e;
}

// Both bounds are midnights at the start of their day, so the last day's hours lie after the end
// bound. Whether that day counts is left to the record's own rule, which is checked with a year
// read from JSON below.
ExerciceComptable exercice(QDate debut, QDate fin, StatutExercice statut) {
    return {.id = u"x"_s,
            .dateDebut = QDateTime(debut, QTime(0, 0)).toUTC(),
            .dateFin = QDateTime(fin, QTime(0, 0)).toUTC(),
            .statut = statut,
            .libelle = std::nullopt};
}

TEST(SocleComptaEnums, CodesAreExactAndUnknownOnesReadAsInconnu) {
    EXPECT_EQ(statutEcritureDepuisJson(parse(R"("VALIDEE")")), StatutEcriture::validee);
    // Case matters for these codes: "validee" is not "VALIDEE". A null or a number such as 3 also
    // reads as inconnu instead of failing, so one unfamiliar code does not stop a whole list from
    // being read.
    EXPECT_EQ(statutEcritureDepuisJson(parse(R"("validee")")), StatutEcriture::inconnu);
    EXPECT_EQ(statutEcritureDepuisJson(parse("null")), StatutEcriture::inconnu);
    EXPECT_EQ(statutExerciceDepuisJson(parse(R"("EN_CLOTURE")")), StatutExercice::enCloture);
    EXPECT_EQ(typeJournalDepuisJson(parse(R"("A_NOUVEAU")")), TypeJournalComptable::aNouveau);
    EXPECT_EQ(typeJournalDepuisJson(parse("3")), TypeJournalComptable::inconnu);
    // The unknown type still has a label that can be shown.
    EXPECT_EQ(libelle(TypeJournalComptable::inconnu), u"Autre"_s);
    EXPECT_EQ(libelle(StatutEcriture::contrePassee), u"Contre-passée"_s);
}

TEST(SocleComptaEnums, ClassFromNumberTextOrName) {
    // Unlike the status codes, class names are read in either case. Decimals are cut and not
    // rounded: 6.9 gives class 6, where rounding would give 7, another valid class. Values outside
    // 1 to 7, unknown names, null and true give no class at all, so true is not taken for 1.
    const std::pair<const char*, std::optional<ClasseComptable>> cases[] = {
        {"6", ClasseComptable::charges},
        {"6.0", ClasseComptable::charges},
        {"6.9", ClasseComptable::charges},
        {R"("6")", ClasseComptable::charges},
        {R"("charges")", ClasseComptable::charges},
        {R"("CHARGES")", ClasseComptable::charges},
        {R"("1")", ClasseComptable::capitaux},
        {"7", ClasseComptable::produits},
        {"0", std::nullopt},
        {"8", std::nullopt},
        {R"("8")", std::nullopt},
        {R"("dépenses")", std::nullopt},
        {"null", std::nullopt},
        {"true", std::nullopt},
    };
    for (const auto& [json, expected] : cases) {
        // The JSON text is printed on failure, since the loop would otherwise not tell which case
        // went wrong.
        EXPECT_EQ(classeComptableDepuisJson(parse(json)), expected) << json;
    }
    EXPECT_EQ(libelleAvecNumero(ClasseComptable::charges), u"6 · Charges"_s);
}

TEST(EcritureJournalRecord, BalanceComparesTheServerTotalsInCents) {
    // Both texts come to 10000 cents, so the number of decimals written does not matter.
    EXPECT_TRUE(ecriture(u"100.00"_s, u"100"_s).estEquilibree());
    // A half cent is rounded up: 100.005 becomes 10001 cents, the same as 100.01.
    EXPECT_TRUE(ecriture(u"100.005"_s, u"100.01"_s).estEquilibree());
    // Just below the half, 100.004 rounds down to 10000 cents against 10001.
    const EcritureJournal off = ecriture(u"100.004"_s, u"100.01"_s);
    EXPECT_FALSE(off.estEquilibree());
    // The gap is debit less credit, 10000 - 10001 = -1. Its sign chooses the side named in the
    // message: negative means the debit lacks the amount, positive means the credit does.
    EXPECT_EQ(off.ecartCentimes(), -1);
    EXPECT_EQ(messageDesequilibre(off), u"Déséquilibrée : il manque 0,01 € au débit."_s);
    // A decimal comma is read like a point: 1250 - 1000 = 250 cents, so 2,50 € is lacking on the
    // credit side.
    EXPECT_EQ(messageDesequilibre(ecriture(u"12,50"_s, u"10"_s)),
              u"Déséquilibrée : il manque 2,50 € au crédit."_s);
    EXPECT_EQ(messageDesequilibre(ecriture(u"5"_s, u"5"_s)), u""_s);
}

TEST(EcritureJournalRecord, ReadsAnEntryPageWithRawAmountsAndDefaults) {
    // The two entries mix the forms an amount can take: number, text, text with blanks and a
    // comma, and null. Fields are also left out on purpose, such as the second entry's lines and
    // the page's own balance flag, to check what stands in for them.
    const Json page = parse(R"({
        "id_journal": "j1", "journal_code": "VT", "journal_libelle": "Ventes",
        "ecritures": [
          {"id": "e1", "date_ecriture": "2025-03-10", "libelle": "Ventes du jour", "statut": "VALIDEE",
           "source_type": 7, "journal_code": "VT", "journal_libelle": "Ventes",
           "lignes": [{"compte_num": "411", "debit": 12.5, "credit": null},
                      {"compte_num": "706", "debit": "0", "credit": " 12,50 ", "libelle_ligne": "CA"}],
           "total_debit": 12.5, "total_credit": "12.50", "numero_piece": "P-1", "numero_ecriture": "",
           "piece_date": "2025-03-09T10:00:00Z"},
          {"id": "e2", "date_ecriture": "2025-03-11T09:00:00+01:00", "libelle": "Erreur", "statut": "BROUILLON",
           "source_type": null, "journal_code": "VT", "journal_libelle": "Ventes",
           "total_debit": "10", "total_credit": "9.99"}
        ],
        "total_debit": "22.50", "total_credit": "22.49", "total_count": 60.7, "offset": 25, "limit": 25
    })");
    const JournalEcrituresPage read = JournalEcrituresPage::fromJson(page);
    ASSERT_EQ(read.ecritures.size(), 2);
    const EcritureJournal& first = read.ecritures[0];
    // Amounts are kept as the text received and not recomputed: the number 12.5 becomes "12.5",
    // null becomes "0", and " 12,50 " loses its blanks but keeps its comma.
    EXPECT_EQ(first.lignes[0].debit, u"12.5"_s);
    EXPECT_EQ(first.lignes[0].credit, u"0"_s);
    EXPECT_EQ(first.lignes[1].credit, u"12,50"_s);
    // A source type sent as a number is kept as text, and a null one becomes an empty text, so the
    // field can be used without testing for absence.
    EXPECT_EQ(first.sourceType, u"7"_s);
    // The number 12.5 and the text "12.50" are both 1250 cents, so the raw texts differ and the
    // entry still balances.
    EXPECT_TRUE(first.estEquilibree());
    // The entry number is present but empty, which counts as absent, so the document's number
    // identifies the entry. The second entry has neither and gets the fixed wording.
    EXPECT_EQ(libelleIdentiteEcriture(first), u"P-1"_s);
    EXPECT_TRUE(first.pieceDate.has_value());
    EXPECT_EQ(read.ecritures[1].sourceType, u""_s);
    EXPECT_TRUE(read.ecritures[1].lignes.isEmpty());
    EXPECT_EQ(libelleIdentiteEcriture(read.ecritures[1]), u"Sans numéro"_s);
    // A count with decimals is cut to its whole part, 60.7 to 60.
    EXPECT_EQ(read.totalCount, 60);
    EXPECT_EQ(read.offset, 25);
    // The answer does not say whether the page balances, and that stays unknown instead of turning
    // into false.
    EXPECT_FALSE(read.isEquilibre.has_value());
    // Counted from the entries' own totals: the first balances, and the second has 1000 cents
    // against 999.
    EXPECT_EQ(read.nbDesequilibrees(), 1);

    // A missing required text, or a list element that is not an object, fails the whole page.
    EXPECT_THROW(JournalEcrituresPage::fromJson(parse(R"({"id_journal": "j1", "journal_code": "VT"})")),
                 JsonReadError);
    EXPECT_THROW(
        JournalEcrituresPage::fromJson(
            parse(R"({"id_journal": "j1", "journal_code": "VT", "journal_libelle": "V", "ecritures": [3]})")),
        JsonReadError);
}

TEST(SocleComptaRecords, JournalsYearsAccountsAndReversalAnswer) {
    const JournalComptable journal =
        JournalComptable::fromJson(parse(R"({"id": "j1", "code": "OD", "libelle": "Divers", "type": "OD"})"));
    // The answer has no "actif" field, and a journal is taken as active unless told otherwise.
    EXPECT_TRUE(journal.actif);
    EXPECT_EQ(journal.type, TypeJournalComptable::od);

    const ExerciceComptable annee = ExerciceComptable::fromJson(
        parse(R"({"id": "x1", "date_debut": "2024-01-01", "date_fin": "2024-12-31", "statut": "CLOTURE"})"));
    // The end date names a day, and that whole day belongs to the year: 23:59 on 31 December is
    // in, midnight on 1 January is out. At the other end the first midnight is in. Comparing with
    // the end date's own midnight would lose the last day.
    EXPECT_TRUE(annee.contient(QDateTime(QDate(2024, 12, 31), QTime(23, 59))));
    EXPECT_FALSE(annee.contient(QDateTime(QDate(2025, 1, 1), QTime(0, 0))));
    EXPECT_TRUE(annee.contient(QDateTime(QDate(2024, 1, 1), QTime(0, 0))));
    // A date that cannot be read fails the record, because a year without a bound could not tell
    // which entries it covers.
    EXPECT_THROW(
        ExerciceComptable::fromJson(parse(R"({"id": "x", "date_debut": "hier", "date_fin": "2024-12-31"})")),
        JsonReadError);

    const ContrePassationResultat resultat = ContrePassationResultat::fromJson(parse(
        R"({"new_ecriture_id": "e9", "new_numero_ecriture": 42, "original_ecriture_id": "e1", "motif": null})"));
    // The number may come as a JSON number and is kept as text, and a null reason becomes an empty
    // text.
    EXPECT_EQ(resultat.newNumeroEcriture, u"42"_s);
    EXPECT_EQ(resultat.motif, u""_s);

    const CompteComptableRacine racine = CompteComptableRacine::fromJson(
        parse(R"({"id": "r4", "numero": "411", "libelle": "Clients", "classe": "4"})"));
    EXPECT_EQ(racine.classe, ClasseComptable::tiers);
    // The root's id is required here: without it the account could not be joined to its root when
    // the chart is merged.
    EXPECT_THROW(LigneCompteComptable::fromJson(parse(R"({"id": "l1", "numero": "411A", "libelle": "A"})")),
                 JsonReadError);
}

TEST(ContrePassationRegles, ReasonsFirstMatchWins) {
    // The current moment is passed in as a value, so the results do not depend on the day the
    // tests run. Three of the years below cover it and differ in their status alone, while 2024
    // does not cover it.
    const QDateTime aujourdHui(QDate(2025, 6, 15), QTime(10, 0));
    const ExerciceComptable clos = exercice(QDate(2024, 1, 1), QDate(2024, 12, 31), StatutExercice::cloture);
    const ExerciceComptable ouvert = exercice(QDate(2025, 1, 1), QDate(2025, 12, 31), StatutExercice::ouvert);
    const ExerciceComptable enCloture =
        exercice(QDate(2025, 1, 1), QDate(2025, 12, 31), StatutExercice::enCloture);
    const ExerciceComptable courantClos =
        exercice(QDate(2025, 1, 1), QDate(2025, 12, 31), StatutExercice::cloture);
    const QString aucun =
        u"Aucun exercice comptable ne couvre la date du jour : une écriture inverse ne pourrait être "
        u"rattachée "
        u"nulle part. Les contre-passations sont indisponibles tant que l’exercice courant n'est pas ouvert."_s;
    const QString courantCloture =
        u"L'exercice en cours est clôturé : plus aucune écriture ne peut y être ajoutée. Les "
        u"contre-passations "
        u"sont indisponibles."_s;

    // An empty list of years blocks nothing: with no year known, there is no ground to say that
    // none covers today.
    EXPECT_EQ(blocageGlobal({}, aujourdHui), std::nullopt);
    EXPECT_EQ(blocageGlobal({clos, ouvert}, aujourdHui), std::nullopt);
    // A year being closed still accepts entries. Among the years covering today, the block comes
    // with the status cloture.
    EXPECT_EQ(blocageGlobal({clos, enCloture}, aujourdHui), std::nullopt);
    // The list is not empty but ends in 2024, so no year covers June 2025. Compare with the empty
    // list above, which gives no reason.
    EXPECT_EQ(blocageGlobal({clos}, aujourdHui), aucun);
    EXPECT_EQ(blocageGlobal({clos, courantClos}, aujourdHui), courantCloture);
    // The year is chosen by its dates and not by its place in the list, where the closed 2024
    // comes first.
    EXPECT_EQ(exercicePour({clos, ouvert}, aujourdHui)->statut, StatutExercice::ouvert);

    struct Case {
        EcritureJournal entry;
        QList<ExerciceComptable> years;
        std::optional<QString> expected;
    };
    const QDate in2024(2024, 5, 2);
    const QList<ExerciceComptable> open{clos, ouvert};
    // Several cases could give two reasons, and they fix the order. With 2024 alone, reversals are
    // blocked for everybody, yet an entry already reversed reports that, and an entry of May 2024
    // reports its own closed year. The general reason shows when the entry has none of its own, as
    // for the entry of March 2025.
    const Case cases[] = {
        {ecriture(u"1"_s, u"1"_s), open, std::nullopt},
        {ecriture(u"1"_s, u"1"_s, StatutEcriture::brouillon), open,
         u"Seule une écriture validée peut être contre-passée."_s},
        {ecriture(u"1"_s, u"1"_s, StatutEcriture::inconnu), open,
         u"Seule une écriture validée peut être contre-passée."_s},
        {ecriture(u"1"_s, u"1"_s, StatutEcriture::contrePassee), {clos}, u"Écriture déjà contre-passée."_s},
        {ecriture(u"1"_s, u"1"_s, StatutEcriture::validee, in2024), open,
         u"L'exercice de cette écriture est clôturé."_s},
        {ecriture(u"1"_s, u"1"_s, StatutEcriture::validee, in2024),
         {clos},
         u"L'exercice de cette écriture est clôturé."_s},
        {ecriture(u"1"_s, u"1"_s), {clos}, aucun},
        {ecriture(u"1"_s, u"1"_s), {}, std::nullopt},
    };
    for (const Case& c : cases) {
        // The general block is worked out from the same years as the case, as the rule takes it
        // ready-made and does not compute it.
        EXPECT_EQ(raisonNonContrePassable(c.entry, c.years, blocageGlobal(c.years, aujourdHui)), c.expected);
    }
}

TEST(SocleComptaFormat, PeriodsAmountsAndReversalMessages) {
    EXPECT_EQ(libellePeriode(QDate(2024, 3, 15), QDate(2024, 4, 2), false), u"du 15/03/2024 au 02/04/2024"_s);
    // The last argument asks for the short form, with two digits for the year.
    EXPECT_EQ(libellePeriode(QDate(2024, 3, 15), QDate(2024, 4, 2), true), u"du 15/03/24 au 02/04/24"_s);
    // Null and blank text both give "0", so an amount is not left empty. Other texts lose their
    // outer blanks and nothing else: the comma of "3,20" stays, and turning it into cents is left
    // to the balance rules.
    EXPECT_EQ(montantBrut(parse("null")), u"0"_s);
    EXPECT_EQ(montantBrut(parse(R"("  ")")), u"0"_s);
    EXPECT_EQ(montantBrut(parse("12.5")), u"12.5"_s);
    EXPECT_EQ(montantBrut(parse(R"(" 3,20 ")")), u"3,20"_s);

    // The code is looked at before the status: 409 with EXERCICE_CLOTURE speaks of the closed
    // year, while 409 without a code speaks of an entry changed meanwhile. Codes are matched in
    // exact case, so the lower-case one counts as unknown and, with status 500, falls to the
    // general message. That message also covers an error with neither code nor status.
    const std::tuple<std::optional<QString>, std::optional<int>, QString> cases[] = {
        {u"ECRITURE_INTROUVABLE"_s, 404, u"Cette écriture n'existe plus. Rafraîchissez la liste."_s},
        {u"EXERCICE_CLOTURE"_s, 409,
         u"L'exercice concerné est clôturé : plus aucune écriture ne peut y être ajoutée. Passez par une "
         u"opération "
         u"diverse dans l'exercice en cours."_s},
        {std::nullopt, 409,
         u"L'écriture a changé entre-temps : elle a peut-être déjà été contre-passée depuis un autre "
         u"appareil. "
         u"Rafraîchissez la liste."_s},
        {u"CONTRE_PASSATION_MOTIF_INVALIDE"_s, 422, u"Le motif est obligatoire (3 caractères minimum)."_s},
        {std::nullopt, 403,
         u"Vous n'avez pas le droit de contre-passer une écriture de cet établissement."_s},
        {u"exercice_cloture"_s, 500, u"La contre-passation n'a pas abouti. Réessayez plus tard."_s},
        {std::nullopt, std::nullopt, u"La contre-passation n'a pas abouti. Réessayez plus tard."_s},
    };
    for (const auto& [code, status, expected] : cases) {
        EXPECT_EQ(messageErreurContrePassation(code, status), expected);
    }
}

TEST(PlanComptable, MergesSortsByCharacterCodeAndSearches) {
    // The id r6 is listed twice, first without a class and then with one, to see which of the two
    // the accounts pointing to it receive.
    const QList<CompteComptableRacine> racines{
        {.id = u"r4"_s, .numero = u"411"_s, .libelle = u"Clients"_s, .classe = ClasseComptable::tiers},
        {.id = u"r6"_s, .numero = u"60"_s, .libelle = u"Achats"_s, .classe = std::nullopt},
        {.id = u"r6"_s, .numero = u"60"_s, .libelle = u"Achats"_s, .classe = ClasseComptable::charges},
    };
    // Given out of order, with one account whose root "zz" does not exist and one whose
    // description holds a number that is searched for below.
    const QList<LigneCompteComptable> details{
        {.id = u"a"_s,
         .numero = u"411CLI"_s,
         .libelle = u"Client Martin"_s,
         .idCompte = u"r4"_s,
         .description = {}},
        {.id = u"b"_s, .numero = u"2"_s, .libelle = u"Sans racine"_s, .idCompte = u"zz"_s, .description = {}},
        {.id = u"c"_s,
         .numero = u"4110"_s,
         .libelle = u"CLIENTS divers"_s,
         .idCompte = u"r4"_s,
         .description = {}},
        {.id = u"d"_s,
         .numero = u"10"_s,
         .libelle = u"Capital"_s,
         .idCompte = u"r6"_s,
         .description = u"411"_s},
    };
    const QList<PlanComptableEntree> rows = fusionnerPlanComptable(racines, details);
    QStringList numbers;
    for (const PlanComptableEntree& row : rows) {
        numbers << row.numero;
    }
    // Compared character by character and not as numbers: "10" comes before "2" because 1 is lower
    // than 2. "4110" comes before "411CLI" because the digit 0 is lower than the letter C.
    EXPECT_EQ(numbers, (QStringList{u"10"_s, u"2"_s, u"4110"_s, u"411CLI"_s}));
    EXPECT_EQ(rows[0].classe(), ClasseComptable::charges);  // the later root with the same id wins
    // An account whose root is not found stays in the chart without a class and is not dropped.
    EXPECT_EQ(rows[1].classe(), std::nullopt);
    EXPECT_TRUE(rows[2].correspondA(u"411"_s));
    // The label is written "CLIENTS divers", so the match ignores case. The text searched is given
    // in lower case already.
    EXPECT_TRUE(rows[2].correspondA(u"clients"_s));
    EXPECT_FALSE(rows[0].correspondA(u"411"_s));  // the description is not searched
    // An empty search matches every account, which lets the page use the same rule when nothing is
    // typed.
    EXPECT_TRUE(rows[0].correspondA(u""_s));
}

// The chart's search answers every search, typed a character at a time, taken back, or with a
// class, as each account's own comparison does, whatever searches came before it.
TEST(PlanComptable, TheChartsSearchFindsWhatEachAccountsComparisonFinds) {
    QList<LigneCompteComptable> details;
    // These labels test lower-casing where it is least simple. İ becomes two characters, so the
    // text grows, and 𐐀 takes two UTF-16 units. ß stays as it is while STRASSE becomes strasse, so
    // the two spellings remain different texts. Accents are kept too, and the suite searches
    // "électricité" both with and without them.
    const QStringList libelles{u"Client pro Martin"_s,
                               u"CLIENTS DIVERS"_s,
                               u"Électricité"_s,
                               u"électricité et gaz"_s,
                               u"Straße"_s,
                               u"STRASSE"_s,
                               u"ΣΟΦΙΑ"_s,
                               u"σοφια"_s,
                               u"Cafés & thés"_s,
                               u"𐐀 deseret"_s,
                               u"İzmir"_s};
    // Of the 200 accounts, the 67 multiples of 3 go under r4, and 19 other multiples of 7 point to
    // a root that does not exist, which leaves 114 under r6. The eleven labels turn at another
    // pace than the step of 3, so each label falls on both kinds of account.
    for (int i = 0; i < 200; ++i) {
        details.append({.id = u"d%1"_s.arg(i),
                        .numero = (i % 3 == 0 ? u"411C%1"_s : u"60%1"_s).arg(i),
                        .libelle = libelles.at(i % libelles.size()),
                        .idCompte = i % 3 == 0 ? u"r4"_s : (i % 7 == 0 ? u"perdu"_s : u"r6"_s),
                        .description = {}});
    }
    const QList<CompteComptableRacine> racines{
        {.id = u"r4"_s, .numero = u"411"_s, .libelle = u"Clients"_s, .classe = ClasseComptable::tiers},
        {.id = u"r6"_s, .numero = u"60"_s, .libelle = u"Achats"_s, .classe = ClasseComptable::charges}};
    const QList<PlanComptableEntree> plan = fusionnerPlanComptable(racines, details);
    // One object serves the whole suite, so whatever it keeps from a search is still there for the
    // next. That is the point of the test: a result narrowed from an earlier one must not lose
    // accounts.
    PlanComptableRecherche recherche(plan);
    struct Cas {
        QString texte;
        std::optional<ClasseComptable> classe;
    };
    // As typed: narrowed one character at a time, taken back, changed, with and without a class.
    const std::vector<Cas> suite{{u""_s, {}},
                                 {u"4"_s, {}},
                                 {u"41"_s, {}},
                                 {u"411c1"_s, {}},
                                 {u"411c"_s, {}},
                                 {u"1"_s, {}},
                                 {u"12"_s, ClasseComptable::tiers},
                                 {u"1"_s, ClasseComptable::tiers},
                                 {u"1"_s, {}},
                                 {u"12"_s, {}},
                                 {u"élec"_s, {}},
                                 {u"électricité"_s, {}},
                                 {u"electricite"_s, {}},
                                 {u"straße"_s, {}},
                                 {u"strasse"_s, {}},
                                 {u"σοφ"_s, {}},
                                 {u"σοφια"_s, ClasseComptable::charges},
                                 {u"𐐨"_s, {}},
                                 {u"i̇zmir"_s, {}},
                                 {u"izmir"_s, {}},
                                 {u"cafés & t"_s, {}},
                                 {u"zzz"_s, {}},
                                 {u"zzzz"_s, {}},
                                 {u""_s, ClasseComptable::charges},
                                 {u"6"_s, ClasseComptable::charges},
                                 {u"60"_s, {}},
                                 {u""_s, {}}};
    // The order of the cases matters. "1" after "411c" is not a longer form of it, so the result
    // has to widen. Leaving out the class after "1" within tiers must bring the other classes
    // back. After "zzzz" has found nothing, an empty text with charges must give its 114 accounts
    // again.
    for (const Cas& cas : suite) {
        SCOPED_TRACE(cas.texte.toStdString());
        // The expected answer is worked out the slow way, account by account, as positions in the
        // merged chart in rising order. The search must return the same positions in the same
        // order.
        QList<qsizetype> attendus;
        for (qsizetype i = 0; i < plan.size(); ++i) {
            // Without a class every account passes the first test. With one, an account without
            // root has no class to compare as equal and is left out, even when the text is empty.
            if ((!cas.classe || plan[i].classe() == cas.classe) && plan[i].correspondA(cas.texte)) {
                attendus.append(i);
            }
        }
        EXPECT_EQ(recherche.filter(cas.texte, cas.classe), attendus);
        // And a search that starts there finds the same.
        EXPECT_EQ(PlanComptableRecherche(plan).filter(cas.texte, cas.classe), attendus);
    }
}

}  // namespace
}  // namespace tavik::comptabilite
