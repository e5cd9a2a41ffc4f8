// The cash register's sheets: the session opening, the cash movements with the pending cash to
// deposit, and the closing with its gap, refusals and Z ticket; and the rules of their forms.

#include "core/offline/offline_outbox_store.h"
#include "core/offline/offline_providers.h"
#include "core/state/session_caisse_provider.h"
#include "core/toast/toast_notifier.h"
#include "features/staff/pos/checkout_test_support.h"
#include "features/staff/pos/sheets/cash_pending_sheet.h"
#include "features/staff/pos/sheets/cloture_caisse_sheet_content.h"
#include "features/staff/pos/sheets/guards/ouvrir_caisse_session_sheet.h"
#include "features/staff/pos/sheets/mouvement_caisse_sheet.h"
#include "features/staff/pos/state/cloture_caisse_providers.h"
#include "features/staff/pos/state/ouvrir_caisse_session_notifier.h"
#include "features/staff/pos/utils/caisse_form_rules.h"
#include "platform/async/launch.h"
#include "pos_screen_fixture.h"
#include "shared/components/kit_button.h"
#include "shared/components/tavik_sheet_footer.h"

#include <QJsonDocument>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTabBar>

namespace tavik::pos::test {
namespace {

using namespace std::chrono_literals;
using tavik::test::click;
using tavik::test::clickText;
using tavik::test::findByName;
using tavik::test::StandInResponse;
using tavik::test::waitUntil;

// ---- the rules ----

TEST(CaisseFormRulesTest, AmountsAndMotives) {
    // A missing value means the text is refused, which differs from a float of 0, a valid opening.
    // The comma and the point both mark decimals and outer spaces are dropped, so " 12,50 " gives
    // 12.5. A currency sign, a sign in front or a space inside the number refuses the whole text.
    const struct {
        const char* text;
        std::optional<double> fond;
    } fonds[] = {{"0", 0},
                 {"0,00", 0},
                 {"150,5", 150.5},
                 {" 12,50 ", 12.5},
                 {"12.50", 12.5},
                 {"", std::nullopt},
                 {"12,5 €", std::nullopt},
                 {"1 000", std::nullopt},
                 {"-3", std::nullopt}};
    for (const auto& c : fonds) {
        // The row's text is printed on failure, and EXPECT lets the remaining rows run.
        EXPECT_EQ(parseFondOuverture(QString::fromUtf8(c.text)), c.fond) << c.text;
    }
    // A null message marks an accepted text. Unlike the opening float, a movement of zero is
    // refused, and a separator needs digits on both sides: ",5" and "12," are both invalid. An
    // empty text has its own message, so a field not yet filled is told apart from a wrong one.
    const struct {
        const char* text;
        const char* message;
    } montants[] = {{"12,5", nullptr},
                    {"12.50", nullptr},
                    {"7", nullptr},
                    {"", "Le montant est requis"},
                    {",5", "Le montant est invalide"},
                    {"12,", "Le montant est invalide"},
                    {"1 000", "Le montant est invalide"},
                    {"-5", "Le montant est invalide"},
                    {"12 €", "Le montant est invalide"},
                    {"0", "Le montant est invalide"},
                    {"0,00", "Le montant est invalide"}};
    for (const auto& c : montants) {
        // The null pointer has to become an empty optional by hand: QString::fromUtf8(nullptr)
        // gives a null string, and an optional holding that string is not equal to std::nullopt.
        const std::optional<QString> expected =
            c.message ? std::optional<QString>(QString::fromUtf8(c.message)) : std::nullopt;
        EXPECT_EQ(validateMontantMouvement(QString::fromUtf8(c.text)), expected) << c.text;
    }
    // Four characters are refused and five pass, so the lower bound is inclusive. Five spaces are
    // long enough but count as blank, and get the "required" message instead of the length one.
    EXPECT_EQ(validateMotifMouvement(QStringLiteral("abcd")),
              QStringLiteral("« Motif » doit contenir entre 5 et 2000 caractères."));
    EXPECT_EQ(validateMotifMouvement(QStringLiteral("abcde")), std::nullopt);
    EXPECT_EQ(validateMotifMouvement(QStringLiteral("     ")),
              QStringLiteral("Le champ « Motif » est requis."));
    // A known server code has its own wording; an absent code falls back to the general message.
    EXPECT_EQ(frMessageForMouvementCode(QStringLiteral("CASH_SESSION_NOT_OPEN")),
              QStringLiteral("Aucune session de caisse ouverte. Ouvrez une session avant un mouvement."));
    EXPECT_EQ(frMessageForMouvementCode(std::nullopt), QStringLiteral("Une erreur est survenue, réessayez."));
}

TEST(CaisseFormRulesTest, TheCountedCashAndItsGap) {
    // Spaces alone read as a missing count, not as an invalid one.
    EXPECT_EQ(validateComptage(QStringLiteral("  ")), QStringLiteral("Veuillez saisir un montant compté"));
    // A negative count is refused, never sent as its opposite.
    EXPECT_EQ(validateComptage(QStringLiteral("-50")),
              QStringLiteral("Montant invalide (chiffres uniquement)"));
    EXPECT_EQ(parseComptage(QStringLiteral("-50")), std::nullopt);
    EXPECT_EQ(validateComptage(QStringLiteral("abc")),
              QStringLiteral("Montant invalide (chiffres uniquement)"));
    // The count takes a space between thousands, while the opening float and the movement amount
    // both refuse "1 000". The three parsers are not interchangeable.
    EXPECT_EQ(parseComptage(QStringLiteral("1 250,5")), 1250.5);
    // The gap is the counted cash minus the expected 120. A difference under a cent reads as
    // exact: 120,004 is 0.004 over. 120,01 is one cent too many, and 118,5 gives -1.5, worded as
    // missing 1,50 € without the minus sign.
    const struct {
        const char* counted;
        const char* reading;
    } gaps[] = {{"120", "Le compte est juste"},
                {"120,004", "Le compte est juste"},
                {"120,01", "Il y a en trop 0,01 €"},
                {"118,5", "Il manque 1,50 €"}};
    for (const auto& c : gaps) {
        const std::optional<EcartReading> ecart = readEcart(QString::fromUtf8(c.counted), 120.0);
        // The reading is dereferenced below, so an absent one must end the test here.
        ASSERT_TRUE(ecart) << c.counted;
        EXPECT_EQ(ecart->text, QString::fromUtf8(c.reading));
    }
    // There is no reading without an expected balance, nor for a count the parser refuses: the
    // caller gets nothing, not a gap of zero.
    EXPECT_EQ(readEcart(QStringLiteral("120"), std::nullopt), std::nullopt);
    EXPECT_EQ(readEcart(QStringLiteral("-50"), 120.0), std::nullopt);
    // The limit of 2000 characters is inclusive; a comment of 2001 gets a message.
    EXPECT_EQ(validateCommentaireCloture(QString(2000, u'x')), std::nullopt);
    EXPECT_TRUE(validateCommentaireCloture(QString(2001, u'x')).has_value());
    // The noun, its adjective and the verb all change with the number. Only the start of the
    // sentence is pinned here.
    EXPECT_TRUE(
        pendingCashWarning(1).startsWith(QStringLiteral("1 paiement espèce est en attente de dépôt")));
    EXPECT_TRUE(
        pendingCashWarning(3).startsWith(QStringLiteral("3 paiements espèces sont en attente de dépôt")));
}

// Merged tables are written with a plus sign, and "4+5" turns "Table" into "Tables". A missing
// number leaves its place empty while the label stays: no table gives "Table " with its trailing
// space, and no ticket number gives "Ticket #" followed directly by a space.
TEST(CaisseFormRulesTest, APendingPaymentsTicketLine) {
    CashPendingPayment p;
    p.numeroTicketAddition = QStringLiteral("12");
    p.tableNumero = QStringLiteral("4+5");
    EXPECT_EQ(cashPendingTicketLine(p), QStringLiteral("Ticket #12 • Tables 4+5"));
    p.tableNumero = std::nullopt;
    EXPECT_EQ(cashPendingTicketLine(p), QStringLiteral("Ticket #12 • Table "));
    p.numeroTicketAddition = std::nullopt;
    p.tableNumero = QStringLiteral("7");
    EXPECT_EQ(cashPendingTicketLine(p), QStringLiteral("Ticket # • Table 7"));
}

// ---- the sheets ----

QJsonObject caisseSessionJson(std::optional<double> solde) {
    // Several tests depend on these values: "sess-1" is part of the deposit, closing and Z ticket
    // routes, and the opener's two names are what the closing tab shows as "Léa Martin".
    QJsonObject o{{"id", "sess-1"},
                  {"id_resto", "r1"},
                  {"id_device", "dev-1"},
                  {"id_user_ouverture", "u-op"},
                  {"user_ouverture_prenom", "Léa"},
                  {"user_ouverture_nom", "Martin"},
                  {"statut", "OUVERTE"},
                  {"ouverte_at", "2025-01-06T08:00:00Z"},
                  {"fond_ouverture", 150}};
    // Without a balance the key is left out, not sent as null.
    if (solde) {
        o["solde_theorique"] = *solde;
    }
    return o;
}

// The payments differ by id and amount alone. They share ticket 12 and tables 4+5, so a card built
// from them reads "Ticket #12 • Tables 4+5".
QJsonObject pendingJson(const QString& id, double montant) {
    return QJsonObject{
        {"paiement_id", id},     {"montant", montant},   {"date_paiement", "2025-01-06T08:30:00Z"},
        {"user_prenom", "Léa"},  {"user_nom", "Martin"}, {"numero_ticket_addition", "12"},
        {"table_numero", "4+5"}, {"id_resto", "r1"}};
}

// Every test starts from a signed-in cashier, an open session expecting 120 and no cash waiting
// for deposit. A test that needs another answer registers the same route again, and the later
// registration is the one served.
class CashSheetsTest : public PosScreenTest {
  protected:
    void SetUp() override {
        startSession();
        // The cast is unchecked: it holds only while the container builds this provider as a
        // SettableAuthNotifier.
        static_cast<SettableAuthNotifier&>(container->notifier(authNotifierProvider))
            .set(terminalWithOperator({.hasCaisse = true, .hasCashDrawer = true}));
        // The expected balance of 120 is the reference for the closing tests: a count of 120
        // leaves no gap and 118,5 leaves 1,50 missing.
        backend.on("GET", "/caisse/sessions/open/by-device", StandInResponse::json(caisseSessionJson(120)));
        backend.on("GET", "/caisse/cash-pending/by-resto/r1", StandInResponse::json(QJsonArray{}));
        // The cashier's rights: everything but taking cash out.
        QJsonArray rights;
        // The right that is absent from this list is what hides the SORTIE card in the movement
        // test. Adding it here would make that test wait for a card that never goes.
        for (const char* code :
             {"cash.session.open", "cash.session.close", "ticket_z.close", "cash.movement.apport",
              "cash.movement.retrait_coffre", "cash.movement.depot_coffre"}) {
            rights.append(QJsonObject{{"permission_code", code},
                                      {"allowed", true},
                                      {"source", "ROLE_DEFAULT"},
                                      {"role_allowed", true}});
        }
        backend.on("GET", "/permissions/me",
                   StandInResponse::json(QJsonObject{{"user", QJsonObject{{"id", "u-op"},
                                                                          {"first_name", "Léa"},
                                                                          {"last_name", "Martin"},
                                                                          {"role", "CAISSIER"}}},
                                                     {"permissions", rights}}));
    }
    // Shows a host window of `size`, then the sheet `opener` opens over it.
    QWidget* open(QSize size, const std::function<QCoro::Task<>(QWidget*, Scope)>& opener,
                  const QString& objectName) {
        // The opener's task is started and not awaited, so that this method can go on to wait for
        // the modal. Callers get a plain QWidget, cast it to the sheet type that goes with the
        // object name, and check it for null before use.
        host = show(new QWidget, size);
        launch(host, opener(host, scope()));
        return waitForModal(objectName);
    }
    // Pictures of the window at 1280 and 390 pixels wide, back to its size after.
    void snapshotBothWidths(const QString& name) {
        const QSize before = window->size();
        for (const QSize size : {QSize(1280, 800), QSize(390, 844)}) {
            window->resize(size);
            // The layout has to react to the new size before the picture is taken. The width ends
            // the picture's name, as in "pos_cash_closing_1280" and "pos_cash_closing_390".
            tavik::test::flushEvents();
            snapshot(name + u'_' + QString::number(size.width()));
        }
        // The tests go on clicking and checking for clipped text afterwards, and do so at the size
        // they opened with, not at 390 pixels.
        window->resize(before);
        tavik::test::flushEvents();
    }
    // A label that is missing and one that is hidden both give an empty string. Matching a message
    // therefore also proves that the label is on screen, not merely that its text was set.
    QString errorOf(QWidget* root, const QString& name) {
        auto* label = findByName<QLabel>(root, name);
        return label && label->isVisible() ? label->text() : QString();
    }

    QWidget* host = nullptr;
};

// The drawer and the opening are separate requests: the drawer's failure must leave the sheet
// usable, and the same sheet then opens the session.
TEST_F(CashSheetsTest, ASessionOpensWithAFloatOfZeroAndARefusedDrawerBlamesNoPrinter) {
    backend.on("POST", "/caisse/sessions/ouvrir", StandInResponse::json(caisseSessionJson(0), 201));
    backend.on("POST", "/pos/open-drawer", StandInResponse::json(QJsonObject{}, 500));
    QWidget* sheet =
        open({1280, 800}, showOuvrirCaisseSessionSheet, QStringLiteral("ouvrirCaisseSessionSheet"));
    ASSERT_TRUE(sheet);
    // Typing and clicking run the event loop, which may destroy the sheet. A QPointer then turns
    // null, so the checks between the steps end the test with a message instead of using a dead
    // widget.
    const QPointer opening = static_cast<OuvrirCaisseSessionSheet*>(sheet);
    const QPointer<QPushButton> start = opening->footer()->primaryButton();
    // The button follows the rule for the float: an empty field and "-5" keep it disabled, and "0"
    // enables it.
    EXPECT_FALSE(start->isEnabled());
    tavik::test::typeText(opening->amountField(), QStringLiteral("-5"));
    ASSERT_TRUE(start) << "start went while the events ran";
    EXPECT_FALSE(start->isEnabled());
    ASSERT_TRUE(opening) << "opening went while the events ran";
    tavik::test::replaceText(opening->amountField(), QStringLiteral("0"));
    ASSERT_TRUE(start) << "start went while the events ran";
    EXPECT_TRUE(start->isEnabled());
    snapshotBothWidths(QStringLiteral("pos_cash_session_opening"));
    EXPECT_TRUE(tavik::test::expectNothingClipped(window.get()));

    // The server refuses the drawer request: the printer is not blamed for it.
    ASSERT_TRUE(opening) << "opening went while the events ran";
    click(opening->drawerButton());
    // Three waits come before the check that a toast is absent: the request has left, the notifier
    // has finished with the refusal, and the remaining events have run. Checked any sooner, the
    // list could lack the toast simply because the failure had not been handled yet.
    ASSERT_TRUE(backend.waitForRequests("POST", "/pos/open-drawer", 1));
    ASSERT_TRUE(
        waitUntil([&] { return !container->read(ouvrirCaisseSessionNotifierProvider).isOpeningDrawer; }));
    tavik::test::flushEvents();
    EXPECT_FALSE(
        toastTitles().contains(QStringLiteral("Erreur | Veuillez vérifier la connexion à l'imprimante")));

    click(start);
    ASSERT_TRUE(waitUntil([&] {
        return toastTitles().contains(
            QStringLiteral("Session ouverte | La session caisse a bien été ouverte"));
    }));
    // The one amount typed in the sheet is sent twice, as the float and as the opening count.
    const QJsonObject body =
        QJsonDocument::fromJson(backend.lastRequest("POST", "/caisse/sessions/ouvrir")->body).object();
    EXPECT_EQ(body["fond_ouverture"].toDouble(), 0);
    EXPECT_EQ(body["comptage_ouverture"].toDouble(), 0);
    EXPECT_EQ(body["id_device"].toString(), QStringLiteral("dev-1"));
    // A successful opening also stores the session in the shared provider, and the sheet then
    // closes by itself.
    EXPECT_TRUE(container->read(sessionCaisseProvider).has_value());
    ASSERT_TRUE(waitUntil([&] { return topModal() == nullptr; }));
}

TEST_F(CashSheetsTest, AMovementRefusesABadAmountAndAShortMotiveThenIsRecorded) {
    backend.on("POST", "/caisse/mouvements/manuel",
               StandInResponse::json(QJsonObject{{"id", "mv-1"},
                                                 {"id_session_caisse", "sess-1"},
                                                 {"id_resto", "r1"},
                                                 {"id_device", "dev-1"},
                                                 {"id_user", "u-op"},
                                                 {"type", "APPORT"},
                                                 {"montant", 20},
                                                 {"sens", "IN"},
                                                 {"motif", "abcd monnaie"},
                                                 {"date_heure", "2025-01-06T09:00:00Z"},
                                                 {"signature", "sig"},
                                                 {"hash_prev_mouvement", ""},
                                                 {"created_at", "2025-01-06T09:00:00Z"}},
                                     201));
    // The drawer route answers too, so a drawer request made along with the movement cannot fail
    // the test.
    backend.on("POST", "/pos/open-drawer", StandInResponse::json(QJsonObject{{"status", "OK"}}));
    const QPointer sheet = static_cast<MouvementCaisseSheet*>(
        open({1280, 800}, showMouvementCaisseSheet, QStringLiteral("mouvementCaisseSheet")));
    ASSERT_TRUE(sheet);
    // The balance comes from the session request. Once it shows, the session has been loaded and
    // the header can be judged.
    ASSERT_TRUE(tavik::test::waitForText(sheet, QStringLiteral("120,00 €")));
    // Signed in without a terminal, the header has no device or operator to name: the date alone.
    ASSERT_TRUE(sheet) << "sheet went while the events ran";
    const auto* subtitle = sheet->findChild<QLabel*>(QStringLiteral("mouvementSubtitle"));
    ASSERT_TRUE(subtitle);
    // A part with no value must take its separator with it: neither a leading bullet nor two
    // bullets in a row may remain.
    EXPECT_FALSE(subtitle->text().trimmed().startsWith(u'•') ||
                 subtitle->text().contains(QStringLiteral("•  •")))
        << subtitle->text().toStdString();
    EXPECT_FALSE(sheet->footer()->primaryButton()->isEnabled()) << "no type chosen";
    // The rights arrive through a request, so the card may still be visible at first and its
    // hiding has to be waited for. The pointer is tested inside the condition because the sheet
    // could go between two polls.
    ASSERT_TRUE(waitUntil([&] { return sheet && !sheet->typeCard(QStringLiteral("SORTIE"))->isVisible(); }))
        << "no right to take cash out";
    ASSERT_TRUE(sheet) << "sheet went while the events ran";
    // Another card is still there, so the missing right hides its own card and not the whole
    // choice.
    EXPECT_TRUE(sheet->typeCard(QStringLiteral("VENTE_ESPECES"))->isVisible());
    ASSERT_TRUE(sheet) << "sheet went while the events ran";
    click(sheet->typeCard(QStringLiteral("APPORT")));
    ASSERT_TRUE(sheet) << "sheet went while the events ran";
    // Choosing a type is enough to enable the button, even with the fields still empty. The click
    // below can therefore reach the form with two bad values, and it is the form's check that
    // stops the request.
    ASSERT_TRUE(sheet->footer()->primaryButton()->isEnabled());
    tavik::test::typeText(sheet->montantField(), QStringLiteral("-5"));
    ASSERT_TRUE(sheet) << "sheet went while the events ran";
    tavik::test::typeText(sheet->motifField(), QStringLiteral("abcd"));
    // The form is checked at every change, as the closing form is: the messages show before any
    // attempt to record.
    EXPECT_EQ(errorOf(sheet, QStringLiteral("mouvementMontantFieldError")),
              QStringLiteral("Le montant est invalide"));
    ASSERT_TRUE(sheet) << "sheet went while the events ran";
    click(sheet->footer()->primaryButton());
    EXPECT_EQ(errorOf(sheet, QStringLiteral("mouvementMontantFieldError")),
              QStringLiteral("Le montant est invalide"));
    EXPECT_EQ(errorOf(sheet, QStringLiteral("mouvementMotifFieldError")),
              QStringLiteral("« Motif » doit contenir entre 5 et 2000 caractères."));
    EXPECT_EQ(backend.count("POST", "/caisse/mouvements/manuel"), 0);
    snapshotBothWidths(QStringLiteral("pos_cash_movements"));
    EXPECT_TRUE(tavik::test::expectNothingClipped(window.get()));

    ASSERT_TRUE(sheet) << "sheet went while the events ran";
    // The amount is replaced, since "-5" must go, but the motive is typed after what is already
    // there: "abcd" and " monnaie " make "abcd monnaie ", now long enough. The body checked below
    // holds "abcd monnaie", so the motive is trimmed before it is sent.
    tavik::test::replaceText(sheet->montantField(), QStringLiteral("20"));
    ASSERT_TRUE(sheet) << "sheet went while the events ran";
    tavik::test::typeText(sheet->motifField(), QStringLiteral(" monnaie "));
    ASSERT_TRUE(sheet) << "sheet went while the events ran";
    click(sheet->footer()->primaryButton());
    ASSERT_TRUE(waitUntil([&] {
        return toastTitles().contains(
            QStringLiteral("Mouvement enregistré | Le mouvement de caisse a bien été enregistré."));
    })) << toastTitles().join(u'\n').toStdString();
    const QJsonObject body =
        QJsonDocument::fromJson(backend.lastRequest("POST", "/caisse/mouvements/manuel")->body).object();
    EXPECT_EQ(body["type"].toString(), QStringLiteral("APPORT"));
    EXPECT_EQ(body["montant"].toDouble(), 20);
    EXPECT_EQ(body["motif"].toString(), QStringLiteral("abcd monnaie"));
}

TEST_F(CashSheetsTest, ThePendingSalesShowWholeWhileTheWindowHasRoom) {
    backend.on("GET", "/caisse/cash-pending/by-resto/r1",
               StandInResponse::json(QJsonArray{pendingJson("pay-7", 12.5), pendingJson("pay-8", 8),
                                                pendingJson("pay-9", 30)}));
    auto* sheet = static_cast<MouvementCaisseSheet*>(
        open({1280, 800}, showMouvementCaisseSheet, QStringLiteral("mouvementCaisseSheet")));
    ASSERT_TRUE(sheet);
    // In the opening test this provider is filled by the sheet that opens the session. No session
    // is opened that way here, so the test stores "sess-1" itself before choosing the cash sales.
    container->notifier(sessionCaisseProvider)
        .setSession(SessionCaisse::fromJson(jsonOf(caisseSessionJson(120))));
    click(sheet->typeCard(QStringLiteral("VENTE_ESPECES")));
    // The pending payments open as a second modal above the movement sheet, which stays open
    // underneath.
    const QPointer<QWidget> pending = waitForModal(QStringLiteral("cashPendingSheet"));
    ASSERT_TRUE(pending);
    ASSERT_TRUE(waitUntil([&] {
        return pending && pending->findChildren<QWidget*>(QStringLiteral("cashPendingCard")).size() == 3;
    }));
    // A sheet that is still moving would be measured in passing, with its cards partly out of
    // view.
    ASSERT_TRUE(tavik::test::waitForAnimations(pending));
    // The sheet grows to its list through a few posted layout passes: on a busy machine they can
    // outlast one turn of the event loop, so wait for them to settle.
    const auto cards = [&] { return pending->findChildren<QWidget*>(QStringLiteral("cashPendingCard")); };
    (void)waitUntil([&] {
        // The cards are looked up again at each poll, so none is kept from an earlier layout pass.
        // The result of this wait is dropped on purpose: the loop after it makes the real check
        // and fails on the very card that is cut.
        const QList<QWidget*> shown = cards();
        return std::all_of(shown.cbegin(), shown.cend(), [](QWidget* card) {
            // The visible region leaves out what the parents clip. A card cut by the edge of the
            // list has a region shorter than its own rectangle, and a hidden card has an empty
            // one.
            return card->visibleRegion().boundingRect() == card->rect();
        });
    });
    for (QWidget* card : cards()) {
        EXPECT_EQ(card->visibleRegion().boundingRect(), card->rect());
    }
}

TEST_F(CashSheetsTest, APendingSaleIsChosenThenDeposited) {
    backend.on("GET", "/caisse/cash-pending/by-resto/r1",
               StandInResponse::json(QJsonArray{pendingJson("pay-7", 12.5)}));
    backend.on("POST", "/caisse/sessions/sess-1/drop-cash", StandInResponse::json(QJsonObject{}));
    const QPointer sheet = static_cast<MouvementCaisseSheet*>(
        open({1280, 800}, showMouvementCaisseSheet, QStringLiteral("mouvementCaisseSheet")));
    ASSERT_TRUE(sheet);
    container->notifier(sessionCaisseProvider)
        .setSession(SessionCaisse::fromJson(jsonOf(caisseSessionJson(120))));
    click(sheet->typeCard(QStringLiteral("VENTE_ESPECES")));
    const QPointer<QWidget> pending = waitForModal(QStringLiteral("cashPendingSheet"));
    ASSERT_TRUE(pending);
    ASSERT_TRUE(tavik::test::waitForText(pending, QStringLiteral("Ticket #12 • Tables 4+5")));
    snapshot(QStringLiteral("pos_cash_pending_1280"));
    click(findByName(pending, QStringLiteral("cashPendingCard")));
    // Choosing a card closes the list and gives the front back to the movement sheet, which then
    // shows the chosen amount. Its footer button now records a deposit, not a manual movement.
    ASSERT_TRUE(waitUntil([&] { return topModal() == sheet; }));
    ASSERT_TRUE(tavik::test::waitForText(sheet, QStringLiteral("12,50 €")));
    ASSERT_TRUE(sheet) << "sheet went while the events ran";
    click(sheet->footer()->primaryButton());
    ASSERT_TRUE(waitUntil([&] {
        return toastTitles().contains(
            QStringLiteral("Dépôt enregistré | Le dépôt d'espèces a bien été enregistré."));
    })) << toastTitles().join(u'\n').toStdString();
    // The deposit names the payments by id: the chosen "pay-7" is the whole list.
    EXPECT_EQ(QJsonDocument::fromJson(backend.lastRequest("POST", "/caisse/sessions/sess-1/drop-cash")->body)
                  .object()["paiement_ids"]
                  .toArray(),
              QJsonArray{"pay-7"});
}

TEST_F(CashSheetsTest, ClosingShowsTheGapAndRefusesANegativeCount) {
    auto* sheet = static_cast<MouvementCaisseSheet*>(
        open({1280, 800}, showMouvementCaisseSheet, QStringLiteral("mouvementCaisseSheet")));
    ASSERT_TRUE(sheet);
    // The second tab holds the closing form. The opener's name, waited for below, shows that the
    // session has reached it.
    sheet->tabs()->setCurrentIndex(1);
    const QPointer<ClotureCaisseSheetContent> cloture = sheet->cloture();
    ASSERT_TRUE(tavik::test::waitForText(cloture, QStringLiteral("Léa Martin")));
    // The message is there before anything is typed: the closing form is checked from the start.
    EXPECT_EQ(errorOf(cloture, QStringLiteral("comptageError")),
              QStringLiteral("Veuillez saisir un montant compté"));
    ASSERT_TRUE(cloture) << "cloture went while the events ran";
    tavik::test::typeText(cloture->comptageField(), QStringLiteral("118,5"));
    ASSERT_TRUE(cloture) << "cloture went while the events ran";
    EXPECT_EQ(cloture->ecartLine()->text(), QStringLiteral("Il manque 1,50 €"));
    snapshotBothWidths(QStringLiteral("pos_cash_closing"));
    EXPECT_TRUE(tavik::test::expectNothingClipped(window.get()));

    ASSERT_TRUE(cloture) << "cloture went while the events ran";
    tavik::test::replaceText(cloture->comptageField(), QStringLiteral("-50"));
    EXPECT_EQ(errorOf(cloture, QStringLiteral("comptageError")),
              QStringLiteral("Montant invalide (chiffres uniquement)"));
    ASSERT_TRUE(cloture) << "cloture went while the events ran";
    // A refused count takes the gap line away; otherwise the gap of the previous count, 1,50 €,
    // would stay beside an invalid amount.
    EXPECT_FALSE(cloture->ecartLine()->isVisible());
    click(cloture->closeButton());
    // There is no event to wait for when nothing should happen, so the loop runs for a short while
    // to let a request leave if the click had started one.
    tavik::test::runEventsFor(50ms);
    EXPECT_EQ(backend.count("POST", "/caisse/sessions/sess-1/fermer"), 0) << "never sent as 50";
}

// The two obstacles act differently: cash waiting for deposit disables the button, while offline
// sales leave it enabled and stop the closing at the click, with a toast.
TEST_F(CashSheetsTest, ClosingWaitsForPendingCashAndOfflineSales) {
    backend.on(
        "GET", "/caisse/cash-pending/by-resto/r1",
        StandInResponse::json(QJsonArray{pendingJson("a", 1), pendingJson("b", 2), pendingJson("c", 3)}));
    auto* sheet = static_cast<MouvementCaisseSheet*>(
        open({1280, 800}, showMouvementCaisseSheet, QStringLiteral("mouvementCaisseSheet")));
    ASSERT_TRUE(sheet);
    sheet->tabs()->setCurrentIndex(1);
    const QPointer<ClotureCaisseSheetContent> cloture = sheet->cloture();
    ASSERT_TRUE(tavik::test::waitForText(cloture, pendingCashWarning(3)));
    ASSERT_TRUE(cloture) << "cloture went while the events ran";
    EXPECT_FALSE(cloture->closeButton()->isEnabled());

    // The new answer must be in place before the provider is invalidated, or the reload could
    // fetch the three payments again.
    backend.on("GET", "/caisse/cash-pending/by-resto/r1", StandInResponse::json(QJsonArray{}));
    scope().invalidate(clotureCashPendingProvider);
    ASSERT_TRUE(waitUntil([&] { return cloture && cloture->closeButton()->isEnabled(); }));
    OfflineOutboxEntry unsynced;
    unsynced.idempotencyKey = QStringLiteral("k-1");
    unsynced.idResto = QStringLiteral("r1");
    // The store tells entries apart by their idempotency key. The same object saved under "k-1"
    // and then "k-2" makes two entries, which is the 2 in the toast; saving it twice under one key
    // would update a single entry.
    container->read(offlineOutboxStoreProvider)->upsert(unsynced);
    unsynced.idempotencyKey = QStringLiteral("k-2");
    container->read(offlineOutboxStoreProvider)->upsert(unsynced);
    ASSERT_TRUE(cloture) << "cloture went while the events ran";
    tavik::test::typeText(cloture->comptageField(), QStringLiteral("120"));
    ASSERT_TRUE(cloture) << "cloture went while the events ran";
    click(cloture->closeButton());
    ASSERT_TRUE(waitUntil([&] {
        // The toasts themselves are read here, because the action button has to be checked along
        // with the title and the description.
        for (const ToastConfig& toast : container->read(toastNotifierProvider)) {
            if (toast.title == QStringLiteral("Encaissements hors-ligne à régler") && toast.action &&
                toast.action->label() == QStringLiteral("Voir") &&
                toast.description->startsWith(QStringLiteral("2 encaissement(s) hors-ligne non réglé(s)."))) {
                return true;
            }
        }
        return false;
    })) << toastTitles().join(u'\n').toStdString();
    EXPECT_EQ(backend.count("POST", "/caisse/sessions/sess-1/fermer"), 0);
}

TEST_F(CashSheetsTest, AZTicketReissueOutOfChronologyIsWorded) {
    // The closing itself succeeds: the reply carries the session, and the ticket's error beside
    // it. This is what leads to the dialog offering to generate the ticket, which goes through a
    // route of its own.
    backend.on(
        "POST", "/caisse/sessions/sess-1/fermer",
        StandInResponse::json(QJsonObject{{"session", caisseSessionJson(120)}, {"ticket_z_error", "boom"}}));
    backend.on(
        "POST", "/ticket-z/from-session/sess-1",
        StandInResponse::json(
            QJsonObject{{"detail", QJsonObject{{"code", "TICKET_Z_HORS_CHRONOLOGIE"}, {"message", "x"}}}},
            400));
    const QPointer sheet = static_cast<MouvementCaisseSheet*>(
        open({1280, 800}, showMouvementCaisseSheet, QStringLiteral("mouvementCaisseSheet")));
    ASSERT_TRUE(sheet);
    sheet->tabs()->setCurrentIndex(1);
    const QPointer<ClotureCaisseSheetContent> cloture = sheet->cloture();
    ASSERT_TRUE(tavik::test::waitForText(cloture, QStringLiteral("Léa Martin")));
    ASSERT_TRUE(cloture) << "cloture went while the events ran";
    tavik::test::typeText(cloture->comptageField(), QStringLiteral("120"));
    ASSERT_TRUE(cloture) << "cloture went while the events ran";
    // The comment field gets spaces alone to prove that a blank text is not sent as it stands.
    tavik::test::typeText(cloture->commentField(), QStringLiteral("   "));
    ASSERT_TRUE(cloture) << "cloture went while the events ran";
    click(cloture->closeButton());
    const QPointer<QWidget> dialog = waitForModal(QStringLiteral("confirmDialog"));
    ASSERT_TRUE(dialog);
    EXPECT_TRUE(tavik::test::waitForText(dialog, QStringLiteral("Ticket Z non généré")));
    // The dialog appears in answer to the closing reply, so the closing request has been recorded
    // by now and can be read.
    const QJsonObject closing =
        QJsonDocument::fromJson(backend.lastRequest("POST", "/caisse/sessions/sess-1/fermer")->body).object();
    EXPECT_EQ(closing["comptage_fermeture"].toDouble(), 120);
    // A key left out of a constant QJsonObject reads as undefined, for which isNull() is false.
    // The check therefore proves that the key is sent with a null value.
    EXPECT_TRUE(closing["commentaire"].isNull()) << "a blank comment is sent as null";
    ASSERT_TRUE(clickText(dialog, QStringLiteral("Générer le ticket Z")));
    // The wording is chosen from the code in the reply; the server's own message, "x", does not
    // appear in it.
    ASSERT_TRUE(waitUntil([&] {
        return toastTitles().contains(QStringLiteral(
            "Journée à régulariser par l’éditeur | Un ticket Z plus récent a déjà été enregistré : "
            "générer celui de cette journée romprait la suite des tickets Z. Vos ventes et votre caisse "
            "sont intactes. Contactez l’éditeur pour régulariser cette journée."));
    })) << toastTitles().join(u'\n').toStdString();
    // The session is closed on the server even though the ticket was refused, so the sheet goes as
    // well.
    ASSERT_TRUE(waitUntil([&] { return topModal() == nullptr; })) << "the cash sheet closes";
}

}  // namespace
}  // namespace tavik::pos::test
