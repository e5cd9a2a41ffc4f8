// The trial balance and the general ledger over the stand-in back-end: what each shows of the
// server's answer, the access rule, the errors kept on screen while retrying, the period shared by
// both pages, and the ledger's paging.

#include "features/staff/comptabilite/pages/balance_comptable_page.h"
#include "features/staff/comptabilite/pages/grand_livre_page.h"
#include "features/staff/comptabilite/state/balance_grand_livre_providers.h"
#include "features/staff/comptabilite/widgets/etat_table_row.h"

#include "core/state/current_context_providers.h"
#include "router/app_router.h"
#include "shared/widgets/list_header_bar.h"
#include "shared/widgets/pagination_bar.h"
#include "support/async_test.h"
#include "support/staff_screen_test.h"
#include "support/widget_test.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QPushButton>

using namespace Qt::StringLiterals;

namespace tavik::comptabilite {
namespace {

using test::StandInResponse;

const QDateTime kMars2024(QDate(2024, 3, 15), QTime(10, 0));

// Amounts are passed as QJsonValue so that a row can mix text such as "1500.00" with plain numbers
// such as 0, and the page has to read both. The class is the account's first digit: 512200 gives
// 5.
QJsonObject ligneBalance(const QString& num, const QString& libelle, const QJsonValue& debit,
                         const QJsonValue& credit, const QJsonValue& soldeD, const QJsonValue& soldeC) {
    return QJsonObject{
        {"compte_num", num},        {"compte_libelle", libelle}, {"classe", num.left(1).toInt()},
        {"total_debit", debit},     {"total_credit", credit},    {"solde_debiteur", soldeD},
        {"solde_crediteur", soldeC}};
}

// The verdict shapes the answer: true adds totals and a disclaimer, false sends the verdict
// without totals, and Undefined leaves the verdict out. An empty list is replaced by the sample
// accounts, so a caller that wants no lines must clear them in the result.
QJsonObject balanceJson(const QJsonValue& equilibre, QJsonArray lignes = {}) {
    if (lignes.isEmpty() && !equilibre.isString()) {
        // The four accounts cover a debit balance, a credit balance, a zero balance and negative
        // balances on both sides. Their columns add up to 1600 debit and 1400 credit, the totals
        // sent below.
        lignes = {ligneBalance(u"512200"_s, u"Banque des Halles"_s, "1500.00", "300.00", "1200.00", "0"),
                  ligneBalance(u"706100"_s,
                               u"Ventes de repas sur place avec un libellé long qui passe à la ligne"_s, "0",
                               "1000.00", 0, "1000.00"),
                  ligneBalance(u"445710"_s, u"TVA collectée"_s, "100", "100", 0, 0),
                  ligneBalance(u"471000"_s, u"Compte d'attente"_s, "0", "0", -5, -5)};
    }
    QJsonObject json{
        {"id_resto", "r1"}, {"date_debut", "2024-03-01"}, {"date_fin", "2024-03-31"}, {"lignes", lignes}};
    if (!equilibre.isUndefined()) {
        json["is_equilibre"] = equilibre;
    }
    // The totals differ although the verdict is true. A page that compared 1600.00 with 1400.00
    // itself, instead of trusting the flag, would fail the tests that expect "Débit = crédit".
    if (equilibre == QJsonValue(true)) {
        json["total_debit"] = "1600.00";
        json["total_credit"] = "1400.00";
        json["disclaimer"] = "Balance générale calculée sur les écritures validées.";
    }
    return json;
}

// The total is separate from the number of lines built, so an answer can announce 250 entries and
// still carry an empty page.
QJsonObject grandLivreJson(int offset, int total, int count) {
    QJsonArray lignes;
    for (int i = 0; i < count; ++i) {
        // Numbering runs across the whole ledger, not per page: offset 100 starts at n°101. The
        // tests recognise a page by its first label.
        const int n = offset + i + 1;
        lignes.append(QJsonObject{
            {"ecriture_id", u"e%1"_s.arg(n)},
            {"date_ecriture", "2024-03-05"},
            {"journal_code", "BQ"},
            {"libelle", u"Remise carte n°%1"_s.arg(n)},
            {"numero_piece", n % 2 ? QJsonValue(u"RC-%1"_s.arg(n)) : QJsonValue(QJsonValue::Null)},
            {"piece_reference", "REF"},
            {"debit", "10.00"},
            {"credit", 0},
            {"solde_apres", QString(QString::number(100 + n * 10) + u".00"_s)}});
    }
    // The header figures are fixed whatever page is asked for. They agree with 250 debits of 10.00
    // on an opening 100.00, which gives 2500.00 and 2600.00; the negative credit total is there to
    // be displayed with its sign.
    return QJsonObject{{"compte_num", "512200"},     {"compte_libelle", "Banque des Halles"},
                       {"date_debut", "2024-03-01"}, {"date_fin", "2024-03-31"},
                       {"solde_initial", "100.00"},  {"lignes", lignes},
                       {"total_debit", "2500.00"},   {"total_credit", "-12.50"},
                       {"solde_final", "2600.00"},   {"total_count", total},
                       {"offset", offset},           {"limit", 100}};
}

// Restaurant and user are kept in state providers so that a test can replace them through
// scope().update while a page is open. The starting values, a restaurant and a patron, are ones
// the pages accept.
inline const StateProvider<std::optional<QString>> etatsRestoProvider{
    "etatsRestoProvider", [](Ref&) -> std::optional<QString> { return u"r1"_s; }};
inline const StateProvider<std::optional<UserModel>> etatsUserProvider{
    "etatsUserProvider", [](Ref&) -> std::optional<UserModel> {
        return UserModel{.id = u"u1"_s, .firstName = u"Camille"_s, .role = UserRole::patron};
    }};

class EtatsComptablesPagesTest : public test::StaffScreenTest {
  protected:
    // Must run before a page is placed, since pages are built on the scope that start() prepares.
    // The overrides watch the two state providers instead of reading them once; with a plain read,
    // a later update would not reach an open page.
    void startAt(QSize size) {
        start({}, size, kMars2024,
              {currentRestoIdProvider.overrideWith([](Ref& ref) { return ref.watch(etatsRestoProvider); }),
               currentUserProvider.overrideWith([](Ref& ref) { return ref.watch(etatsUserProvider); })});
        scope().read(appRouterProvider)->attach(scope());
    }
    void serveLedger() {
        backend.on("GET", "/etats-comptables/grand-livre/512200", [](const test::RecordedRequest& request) {
            const int offset = request.queryItem(u"offset"_s).toInt();
            // Answers like a ledger of 250 lines: offsets 0 and 100 give 100 lines and offset 200
            // gives 50. The lower clamp keeps an offset past the end, such as 300, at zero lines
            // instead of a negative count.
            return StandInResponse::json(grandLivreJson(offset, 250, std::clamp(250 - offset, 0, 100)));
        });
    }
    // Reads the rows back as text, one string per row with its cells joined by " | ". Hidden rows
    // are skipped because a layout being replaced can still have its widgets in the tree, and they
    // would shift the positions the tests index.
    QStringList rowTexts() {
        QStringList out;
        for (EtatTableRow* row : w()->findChildren<EtatTableRow*>()) {
            if (row->isVisible()) {
                out += row->property("shownTexts").toStringList().join(u" | "_s);
            }
        }
        return out;
    }
};

TEST_F(EtatsComptablesPagesTest, TheBalanceShowsTheServersFiguresInBothLayouts) {
    backend.on("GET", "/etats-comptables/balance", StandInResponse::json(balanceJson(true)));
    startAt({1280, 900});
    auto* page = place(new BalanceComptablePage(scope()));
    ASSERT_TRUE(test::waitForText(w(), u"Débit = crédit"_s));
    // Nothing chosen yet: the whole current month.
    EXPECT_EQ(page->debut(), QDate(2024, 3, 1));
    EXPECT_EQ(page->fin(), QDate(2024, 3, 31));
    // The request carries ISO dates, while the label checked below writes the same period in
    // French order.
    const auto* sent = backend.lastRequest("GET", "/etats-comptables/balance");
    EXPECT_EQ(sent->queryItem(u"date_debut"_s), u"2024-03-01"_s);
    EXPECT_EQ(sent->queryItem(u"date_fin"_s), u"2024-03-31"_s);
    EXPECT_NE(test::findByText(w(), u"Période du 01/03/2024 → 31/03/2024"_s), nullptr);
    EXPECT_EQ(test::findByText(w(), u"Balance déséquilibrée"_s), nullptr);
    // The accounts' rows are built as they come into view.
    ASSERT_TRUE(test::waitUntil([&] { return rowTexts().size() == 6; }));
    const QStringList rows = rowTexts();
    // This has to be an ASSERT: the checks below index up to rows[5] and would read past the end
    // of a shorter list.
    ASSERT_EQ(rows.size(), 6) << rows.join(u"\n"_s).toStdString();
    EXPECT_EQ(rows[0], u"COMPTE | DÉBIT | CRÉDIT | SOLDE"_s);
    // Amounts use a narrow no-break space between thousands and a no-break space before the euro
    // sign. They are written as escapes because ordinary spaces look the same here but would not
    // match.
    EXPECT_EQ(
        rows[1],
        u"512200 | Banque des Halles | 1\u202f500,00\u00a0€ | 300,00\u00a0€ | 1\u202f200,00\u00a0€ | débiteur"_s);
    EXPECT_TRUE(rows[2].endsWith(u"1\u202f000,00\u00a0€ | créditeur"_s)) << rows[2].toStdString();
    EXPECT_TRUE(rows[3].endsWith(u"0,00\u00a0€ | soldé"_s));
    EXPECT_TRUE(rows[4].endsWith(u"0,00\u00a0€ | soldé"_s));  // balances below 0 read as settled
    EXPECT_EQ(rows[5], u"TOTAUX DE LA PÉRIODE | 1\u202f600,00\u00a0€ | 1\u202f400,00\u00a0€"_s);
    EXPECT_NE(test::findByText(w(), u"Balance générale calculée sur les écritures validées."_s), nullptr);
    test::saveSnapshot(w(), u"balance_equilibree"_s);
    EXPECT_TRUE(test::expectNothingClipped(w()));

    // Below a desktop width the debit and credit go under each account and under the totals.
    w()->resize(900, 900);
    test::flushEvents();
    // Heading and row count are awaited together, because the new heading may be there before the
    // accounts' rows have been built.
    ASSERT_TRUE(test::waitUntil(
        [&] { return rowTexts().value(0) == u"COMPTE | SOLDE"_s && rowTexts().size() == 6; }));
    EXPECT_EQ(
        rowTexts()[1],
        u"512200 | Banque des Halles | Débit 1\u202f500,00\u00a0€ · Crédit 300,00\u00a0€ | 1\u202f200,00\u00a0€ | débiteur"_s);
    EXPECT_EQ(rowTexts()[5],
              u"TOTAUX DE LA PÉRIODE | Débit 1\u202f600,00\u00a0€ · Crédit 1\u202f400,00\u00a0€"_s);
    test::saveSnapshot(w(), u"balance_equilibree_900"_s);
}

TEST_F(EtatsComptablesPagesTest, TheBalanceFollowsTheServersVerdictOnly) {
    // The banner needs both a false verdict and at least one account. Without a verdict neither
    // banner nor badge appears, and a false verdict over no accounts gives the empty message
    // instead.
    const struct {
        const char* name;
        QJsonObject answer;
        bool banner;
        bool badge;
        bool empty;
    } cases[] = {
        {"unbalanced without totals", balanceJson(false), true, false, false},
        {"no verdict", balanceJson(QJsonValue::Undefined), false, false, false},
        {"nothing moved", balanceJson(false, QJsonArray{}), false, false, true},
    };
    startAt({1280, 900});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QJsonObject answer = c.answer;
        // balanceJson puts the sample accounts in place of an empty list, so the lines are emptied
        // here, after the call.
        if (c.empty) {
            answer["lignes"] = QJsonArray{};
        }
        backend.on("GET", "/etats-comptables/balance", StandInResponse::json(answer));
        auto* page = place(new BalanceComptablePage(scope()));
        ASSERT_TRUE(
            test::waitUntil([&] { return !backend.requests("GET", "/etats-comptables/balance").isEmpty(); }));
        // The "COMPTE" heading shows that the table has been built; an empty balance has no table
        // to wait for, so its message is awaited instead.
        ASSERT_TRUE(test::waitForText(w(), c.empty ? u"Aucun compte mouvementé"_s : u"COMPTE"_s));
        EXPECT_EQ(test::findByText(w(), u"Balance déséquilibrée"_s) != nullptr, c.banner);
        EXPECT_EQ(test::findByText(w(), u"Débit = crédit"_s) != nullptr, c.badge);
        if (c.banner) {
            // balanceJson(false) sends no totals, and the sentence is expected to show a dash for
            // each of them, not a zero amount.
            EXPECT_NE(test::findByText(
                          w(),
                          u"Le total des débits et le total des crédits diffèrent sur cette période : — "
                          u"au débit contre — au crédit. Signalez-le à votre expert-comptable avant tout "
                          u"usage de cet état."_s),
                      nullptr);
            EXPECT_EQ(rowTexts().last(), u"TOTAUX DE LA PÉRIODE | — | —"_s);
            test::saveSnapshot(w(), u"balance_desequilibree"_s);
        }
        EXPECT_TRUE(test::expectNothingClipped(w()));
        delete page;
        test::flushEvents();  // the entry goes with its last watcher: the next page asks again
        // Without this, the wait for a request at the top of the loop would be met by the previous
        // case's request.
        backend.clearRequests();
    }
}

TEST_F(EtatsComptablesPagesTest, FailuresSayWhatWentWrongAndStayWhileRetrying) {
    startAt({390, 844});
    const struct {
        int status;
        const char* message;
    } cases[] = {
        {403, "La balance comptable est réservée au gérant de cet établissement."},
        {404, "Établissement introuvable."},
        {409, "La balance comptable n'a pas pu être chargée."},  // any other status
    };
    for (const auto& c : cases) {
        // The answer's own message, "non", is not the text expected on screen: the page picks its
        // sentence from the status, and 409 stands for those without a sentence of their own.
        backend.on("GET", "/etats-comptables/balance",
                   StandInResponse::json(
                       QJsonObject{{"detail", QJsonObject{{"code", "X"}, {"message", "non"}}}}, c.status));
        auto* page = place(new BalanceComptablePage(scope()));
        ASSERT_TRUE(test::waitForText(w(), QString::fromUtf8(c.message))) << c.status;
        EXPECT_NE(test::findByText(w(), u"Balance indisponible"_s), nullptr);
        delete page;
        test::flushEvents();
    }
    // "Réessayer" keeps the error on screen, without the spinner, until the answer.
    auto* page = place(new BalanceComptablePage(scope()));
    // The 409 registered last in the loop still answers, so this page opens on the error without a
    // new route.
    ASSERT_TRUE(test::waitForText(w(), u"Balance indisponible"_s));
    EXPECT_TRUE(test::expectNothingClipped(w()));
    // Holding the answer back keeps the retry in progress long enough to look at the screen in
    // between. With an immediate answer, the checks before releaseHeld() could already see the
    // loaded balance.
    backend.on("GET", "/etats-comptables/balance",
               StandInResponse::json(balanceJson(true)).heldUntilReleased());
    test::click(test::findByName<QPushButton>(w(), u"etatsRetry"_s));
    ASSERT_TRUE(backend.waitForHeld(1));
    test::flushEvents();
    EXPECT_NE(test::findByText(w(), u"Balance indisponible"_s), nullptr);
    EXPECT_EQ(test::findByName<QWidget>(w(), u"etatsChargement"_s), nullptr);
    backend.releaseHeld();
    ASSERT_TRUE(test::waitForText(w(), u"Débit = crédit"_s));
    EXPECT_EQ(page->debut(), QDate(2024, 3, 1));

    // The ledger's own words.
    backend.on("GET", "/etats-comptables/grand-livre/512200",
               StandInResponse::json(QJsonObject{{"detail", QJsonObject{{"code", "FORBIDDEN"}}}}, 403));
    delete page;
    // The refusal carries a code but no message, and the ledger must still find its own sentence
    // for a 403.
    place(new GrandLivrePage(scope(), u"512200"_s, std::nullopt, std::nullopt));
    ASSERT_TRUE(test::waitForText(w(), u"Le grand livre est réservé au gérant de cet établissement."_s));
    EXPECT_NE(test::findByText(w(), u"Grand livre indisponible"_s), nullptr);
    EXPECT_TRUE(test::expectNothingClipped(w()));
}

TEST_F(EtatsComptablesPagesTest, OnlyTheOwnerOrAnAdministratorWithARestaurantGetsIn) {
    startAt({1280, 900});
    backend.on("GET", "/etats-comptables/balance", StandInResponse::json(balanceJson(true)));
    // The role is changed before the page is placed, so the page opens already refused.
    scope().update(etatsUserProvider,
                   std::optional<UserModel>(UserModel{.id = u"u2"_s, .role = UserRole::manager}));
    place(new BalanceComptablePage(scope()));
    ASSERT_TRUE(test::waitForText(w(), u"Accès non autorisé"_s));
    EXPECT_NE(test::findByText(w(), u"Les états comptables sont réservés au gérant de l'établissement."_s),
              nullptr);
    EXPECT_EQ(test::findByText(w(), u"Voir les comptes"_s), nullptr);
    EXPECT_TRUE(test::expectNothingClipped(w()));
    // The page follows the signed-in user and the restaurant as they change.
    scope().update(etatsRestoProvider, std::optional<QString>());
    scope().update(etatsUserProvider,
                   std::optional<UserModel>(UserModel{.id = u"u3"_s, .role = UserRole::admin}));
    ASSERT_TRUE(test::waitForText(w(), u"Aucun établissement sélectionné"_s));
    EXPECT_TRUE(backend.requests("GET", "/etats-comptables/balance").isEmpty());
    // Giving the restaurant back is enough to load the balance: the same page asks for it without
    // being placed again.
    scope().update(etatsRestoProvider, std::optional<QString>(u"r1"_s));
    ASSERT_TRUE(test::waitForText(w(), u"Débit = crédit"_s));
    // With nobody signed in the page closes again, although the restaurant is still selected.
    scope().update(etatsUserProvider, std::optional<UserModel>());
    ASSERT_TRUE(test::waitForText(w(), u"Accès non autorisé"_s));
}

TEST_F(EtatsComptablesPagesTest, ThePeriodChosenOnTheBalanceIsTheLedgersAndComesBack) {
    backend.on("GET", "/etats-comptables/balance", StandInResponse::json(balanceJson(true)));
    serveLedger();
    startAt({1280, 900});
    auto* balance = place(new BalanceComptablePage(scope()));
    ASSERT_TRUE(test::waitForText(w(), u"Débit = crédit"_s));
    balance->changePeriode(QDate(2024, 1, 1), QDate(2024, 1, 31));
    // The request for March is already recorded, so the wait looks at the date sent, not just at
    // whether a request exists.
    ASSERT_TRUE(test::waitUntil([&] {
        const auto* sent = backend.lastRequest("GET", "/etats-comptables/balance");
        return sent && sent->queryItem(u"date_debut"_s) == u"2024-01-01"_s;
    }));
    EXPECT_EQ(scope().read(periodeEtatsChoisieProvider),
              (PeriodeEtats{QDate(2024, 1, 1), QDate(2024, 1, 31)}));
    // The page is destroyed before the ledger opens, which shows that the period is kept by the
    // scope and not by the balance.
    delete balance;

    // A ledger without bounds opens on that period; bounds of its own win, each on its own.
    auto* livre = place(new GrandLivrePage(scope(), u"512200"_s, std::nullopt, std::nullopt));
    EXPECT_EQ(livre->debut(), QDate(2024, 1, 1));
    EXPECT_EQ(livre->fin(), QDate(2024, 1, 31));
    delete livre;
    // The first bound is valid and is used. The second has month 13, is read as absent, and falls
    // back to the end of the shared period, 31 January.
    livre = place(new GrandLivrePage(scope(), u"512200"_s, u"2024-02-01"_s, u"2024-13-01"_s));
    EXPECT_EQ(livre->debut(), QDate(2024, 2, 1));
    EXPECT_EQ(livre->fin(), QDate(2024, 1, 31));
    ASSERT_TRUE(test::waitForText(w(), u"Banque des Halles"_s));
    // Opening a ledger with its own bounds leaves the shared period alone: it is still January
    // here and changes when retourBalance() is called.
    EXPECT_EQ(scope().read(periodeEtatsChoisieProvider),
              (PeriodeEtats{QDate(2024, 1, 1), QDate(2024, 1, 31)}));
    // Going back stores what the ledger shows, and the balance opens on it.
    livre->retourBalance();
    EXPECT_EQ(scope().read(periodeEtatsChoisieProvider),
              (PeriodeEtats{QDate(2024, 2, 1), QDate(2024, 1, 31)}));
    delete livre;
    balance = place(new BalanceComptablePage(scope()));
    EXPECT_EQ(balance->debut(), QDate(2024, 2, 1));
    EXPECT_EQ(balance->fin(), QDate(2024, 1, 31));
}

TEST_F(EtatsComptablesPagesTest, TheLedgerPagesThroughItsLinesByHundreds) {
    serveLedger();
    startAt({1280, 900});
    auto* livre = place(new GrandLivrePage(scope(), u"512200"_s, u"2024-03-01"_s, u"2024-03-31"_s));
    ASSERT_TRUE(test::waitForText(w(), u"Remise carte n°1"_s));
    auto* header = w()->findChild<ListHeaderBar*>();
    EXPECT_EQ(header->title()->text(), u"Grand livre · 512200"_s);
    // The subtitle may be null, so it is checked before its text is read.
    ASSERT_NE(header->subtitle(), nullptr);
    EXPECT_EQ(header->subtitle()->text(), u"Banque des Halles"_s);
    // The notes under the cards come from the period: the opening balance is dated before its
    // first day and the closing balance on its last.
    for (const QString& texte :
         {u"SOLDE INITIAL"_s, u"100,00\u00a0€"_s, u"avant le 01/03/2024"_s, u"DÉBIT DE LA PÉRIODE"_s,
          u"2\u202f500,00\u00a0€"_s, u"-12,50\u00a0€"_s, u"SOLDE FINAL"_s, u"au 31/03/2024"_s}) {
        EXPECT_NE(test::findByText(w(), texte), nullptr) << texte.toStdString();
    }
    QStringList rows = rowTexts();
    // One heading and 100 lines. Unlike the balance, the ledger has no totals row, since its
    // totals stand in the cards.
    ASSERT_EQ(rows.size(), 101);
    EXPECT_EQ(rows[0], u"ÉCRITURE | DÉBIT | CRÉDIT | SOLDE APRÈS"_s);
    EXPECT_EQ(
        rows[1],
        u"05/03/2024 | BQ | Remise carte n°1 | Pièce RC-1 | 10,00\u00a0€ | 0,00\u00a0€ | 110,00\u00a0€"_s);
    // No number: the reference stands for the piece.
    EXPECT_EQ(
        rows[2],
        u"05/03/2024 | BQ | Remise carte n°2 | Pièce REF | 10,00\u00a0€ | 0,00\u00a0€ | 120,00\u00a0€"_s);
    test::saveSnapshot(w(), u"grand_livre"_s);
    EXPECT_TRUE(test::expectNothingClipped(w()));
    // The four figure cards, with and without a note, stand as tall as each other on their row.
    for (const QSize taille : {QSize(1280, 900), QSize(390, 844)}) {
        w()->resize(taille);
        ASSERT_TRUE(test::waitForAnimations(w()));
        // Cards that share a vertical position are on the same row, so heights are grouped by y. A
        // set keeps distinct values, and a size of 1 therefore means equal heights. This works
        // whether the cards fit on one row or wrap onto several at 390 px.
        QMap<int, QSet<int>> hauteursParRang;
        for (QWidget* carte : w()->findChildren<QWidget*>(u"grandLivreCarte"_s)) {
            if (!carte->isVisible()) {
                continue;  // a page built for the former width, on its way out
            }
            hauteursParRang[carte->y()].insert(carte->height());
        }
        for (auto rang = hauteursParRang.cbegin(); rang != hauteursParRang.cend(); ++rang) {
            EXPECT_EQ(rang.value().size(), 1) << taille.width() << " px, row at " << rang.key();
        }
    }
    // Back to the desktop size, so that the paging steps below start from the layout checked
    // first.
    w()->resize(1280, 900);

    // Looks up the latest request at each call, so it can be polled. It dereferences the result
    // directly, which holds because the first page has already been received by now.
    const auto offsetAsked = [&] {
        return backend.lastRequest("GET", "/etats-comptables/grand-livre/512200")->queryItem(u"offset"_s);
    };
    auto* pager = w()->findChild<PaginationBar*>();
    ASSERT_NE(pager, nullptr);
    EXPECT_EQ(pager->text(), u"1–100 sur 250 · Page 1/3"_s);
    // Both ends are tried twice. From 200 the next page would start at 300, past the 250 lines, so
    // the offset stays at 200; going back from 0 stays at 0.
    const struct {
        bool next;
        int offset;
    } steps[] = {{true, 100}, {true, 200}, {true, 200}, {false, 100}, {false, 0}, {false, 0}};
    for (const auto& step : steps) {
        if (step.next) {
            livre->pageSuivante(250);
        } else {
            livre->pagePrecedente();
        }
        EXPECT_EQ(livre->offset(), step.offset);
        // Going back is expected to ask the server again: after the step from 200 to 100, the
        // latest request must carry offset 100. The first label then shows that the matching lines
        // are on screen.
        ASSERT_TRUE(test::waitUntil([&] { return offsetAsked() == QString::number(step.offset); }));
        ASSERT_TRUE(test::waitForText(w(), u"Remise carte n°%1"_s.arg(step.offset + 1)));
    }
    // A new period goes back to the first page.
    livre->pageSuivante(250);
    livre->pageSuivante(250);
    ASSERT_TRUE(test::waitForText(w(), u"Remise carte n°201"_s));
    livre->changePeriode(QDate(2024, 2, 1), QDate(2024, 2, 29));
    // Checked without waiting: the offset is reset within changePeriode() itself, before the new
    // answer arrives.
    EXPECT_EQ(livre->offset(), 0);
    ASSERT_TRUE(test::waitUntil([&] { return offsetAsked() == u"0"_s; }));
    EXPECT_EQ(backend.lastRequest("GET", "/etats-comptables/grand-livre/512200")->queryItem(u"date_debut"_s),
              u"2024-02-01"_s);
}

TEST_F(EtatsComptablesPagesTest, AnEmptyLedgerPageSaysWhyAndLeadsBack) {
    backend.on("GET", "/etats-comptables/grand-livre/512200", [](const test::RecordedRequest& request) {
        const int offset = request.queryItem(u"offset"_s).toInt();
        // Announces 250 entries but gives three lines at offset 0 and none further on, so the
        // second page is empty while the total is not.
        return StandInResponse::json(grandLivreJson(offset, 250, offset == 0 ? 3 : 0));
    });
    startAt({390, 844});
    auto* livre = place(new GrandLivrePage(scope(), u"512200"_s, u"2024-03-01"_s, u"2024-03-31"_s));
    ASSERT_TRUE(test::waitForText(w(), u"Remise carte n°1"_s));
    // At phone width the debit and credit columns fold into the line under each entry, leaving two
    // headings.
    EXPECT_EQ(rowTexts()[0], u"ÉCRITURE | SOLDE APRÈS"_s);
    EXPECT_EQ(
        rowTexts()[1],
        u"05/03/2024 | BQ | Remise carte n°1 | Pièce RC-1 | Débit 10,00\u00a0€ · Crédit 0,00\u00a0€ | 110,00\u00a0€"_s);
    EXPECT_TRUE(test::expectNothingClipped(w()));
    // The total passed in is what allows the move: 100 is below 250, so the page goes on to offset
    // 100 although no lines are there.
    livre->pageSuivante(250);
    ASSERT_TRUE(test::waitForText(w(), u"Cette page est vide"_s));
    EXPECT_NE(test::findByText(w(), u"Les 250 écritures de ce compte tiennent sur les pages précédentes."_s),
              nullptr);
    // An empty page replaces the lines alone; the figure cards stay.
    EXPECT_NE(test::findByText(w(), u"SOLDE FINAL"_s), nullptr);
    EXPECT_TRUE(test::expectNothingClipped(w()));
    test::click(test::findByText<QPushButton>(w(), u"Revenir à la première page"_s));
    ASSERT_TRUE(test::waitForText(w(), u"Remise carte n°1"_s));
    EXPECT_EQ(livre->offset(), 0);

    // A total of zero is a different case from an empty page: the message speaks of the period,
    // not of earlier pages, and the opening balance still shows.
    backend.on("GET", "/etats-comptables/grand-livre/512200", StandInResponse::json(grandLivreJson(0, 0, 0)));
    livre->changePeriode(QDate(2024, 2, 1), QDate(2024, 2, 29));
    ASSERT_TRUE(test::waitForText(w(), u"Aucune écriture"_s));
    EXPECT_NE(test::findByText(w(), u"Aucune écriture validée sur ce compte pour cette période."_s), nullptr);
    EXPECT_NE(test::findByText(w(), u"SOLDE INITIAL"_s), nullptr);
}

}  // namespace
}  // namespace tavik::comptabilite
