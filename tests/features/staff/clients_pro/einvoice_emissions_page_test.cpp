// The issued e-invoices page, the status badge, the emission wizard and the reminder history and
// dispute dialogs as real widgets over the stand-in back-end.

#include "features/staff/clients_pro/e_invoice_emission/pages/einvoice_emissions_page.h"
#include "core/api/app_exception.h"
#include "core/utils/json_reader.h"
#include "features/staff/clients_pro/e_invoice_emission/widgets/einvoice_emission_badge.h"
#include "features/staff/clients_pro/e_invoice_emission/widgets/einvoice_emission_wizard.h"
#include "features/staff/clients_pro/widgets/facture_litige_motif_sheet.h"
#include "features/staff/clients_pro/widgets/relances_historique_sheet.h"
#include "platform/async/launch.h"
#include "receivables_fixtures.h"
#include "shared/components/tavik_modal.h"
#include "shared/widgets/pagination_bar.h"
#include "support/async_test.h"
#include "support/staff_screen_test.h"
#include "support/widget_test.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>

namespace tavik::clients_pro {
namespace {

using namespace Qt::StringLiterals;
using test::StandInResponse;

// Shows the e-invoice screens and dialogs as live widgets and checks their texts, steps, toasts
// and recorded requests. The first two tests call plain functions and need no screen; the others
// share a fixture and call startScreen before placing or launching a widget. An answer is
// registered on the backend before the action that asks for it, and registering the same route
// again replaces the earlier answer. Dialogs run as tasks in the background while the test finds
// them through topModal, waits for their animations and then clicks.
EInvoiceEmission emissionFor(const QString& statut, const QJsonValue& lifecycle) {
    // The fixture object is written out as text and parsed again because fromJson takes the
    // application's own Json type, so the model reads it as it would read an answer.
    return EInvoiceEmission::fromJson(
        Json::parse(QJsonDocument(fixtures::emissionJson(u"e1"_s, statut, lifecycle)).toJson()));
}

TEST(EInvoiceEmissionBadgeResolve, AFailedSendingFirstThenTheLifecycleThenTheStatus) {
    QWidget context;
    // Each row gives a status, a lifecycle and the label that must win. ECHOUEE with APPROUVEE
    // still reads as a failed sending, SOUMISE with ENCAISSEE follows the lifecycle, and a null
    // lifecycle falls back to the status, so SOUMISE alone reads "Déposée".
    const std::tuple<QString, QJsonValue, QString> cases[] = {
        {u"ECHOUEE"_s, u"APPROUVEE"_s, u"Échec d'envoi"_s},
        {u"SOUMISE"_s, QJsonValue::Null, u"Déposée"_s},
        {u"SOUMISE"_s, u"ENCAISSEE"_s, u"Encaissée"_s},
        {u"EN_COURS"_s, QJsonValue::Null, u"Envoi en cours"_s},
        {u"ACCEPTEE"_s, u"PRISE_EN_CHARGE"_s, u"Prise en charge"_s},
        {u"REJETEE"_s, QJsonValue::Null, u"Rejetée"_s},
        {u"ACCEPTEE"_s, u"REFUSEE"_s, u"Refusée"_s},
    };
    // The status is added to the failure message because the loop would otherwise not say which
    // row broke.
    for (const auto& [statut, cycle, label] : cases) {
        EXPECT_EQ(einvoiceEmissionDisplay(&context, emissionFor(statut, cycle)).label, label)
            << statut.toStdString();
    }
    // A failed sending keeps the colour of a rejection even when its lifecycle says approved, so
    // the colour follows the same priority as the label.
    EXPECT_EQ(einvoiceEmissionDisplay(&context, emissionFor(u"ECHOUEE"_s, u"APPROUVEE"_s)).color,
              einvoiceEmissionDisplay(&context, emissionFor(u"REJETEE"_s, QJsonValue::Null)).color);
}

TEST(DescribeEmitError, NamesEachKind) {
    // A conflict shows the message it carries. The kinds built with "x" below must drop theirs for
    // a fixed sentence.
    EXPECT_EQ(describeEmitError(ConflictException(u"Déjà transmise"_s)), u"Déjà transmise"_s);
    EXPECT_EQ(describeEmitError(NotFoundException(u"x"_s)), u"Facture introuvable."_s);
    EXPECT_EQ(describeEmitError(UnauthorizedException(u"x"_s)), u"Session expirée, reconnectez-vous."_s);
    EXPECT_TRUE(describeEmitError(ForbiddenException(u"x"_s)).contains(u"(PDP)"_s));
    EXPECT_EQ(describeEmitError(NetworkException(u"x"_s)),
              u"Connexion impossible. Vérifiez votre réseau et réessayez."_s);
    // A server error also keeps its own message, here "Panne", rather than a general one.
    EXPECT_EQ(describeEmitError(ServerException(u"Panne"_s, 500)), u"Panne"_s);
}

// Starting the screen is left to each test instead of SetUp, since the window size varies and some
// answers must be registered first.
class EInvoiceEmissionsPageTest : public test::StaffScreenTest {
  protected:
    // Grants the rights to read and manage invoices and to read reminders, and passes a fixed date
    // so that the run does not depend on the current day. The default is a wide window; the
    // dispute test passes a narrow one.
    void startScreen(QSize size = {1280, 800}) {
        start({PermissionCode::facturesRead, PermissionCode::facturesManage, PermissionCode::relancesRead},
              size, QDateTime(QDate(2026, 3, 12), QTime(10, 0), Qt::UTC));
    }
    // The id is always f1, so the routes registered for f1 match whatever status is asked for. The
    // default, EMISE, is the one for which the emit button exists.
    static FactureB2B facture(const QString& statut = u"EMISE"_s) {
        return FactureB2B::fromJson(
            Json::parse(QJsonDocument(fixtures::factureB2BJson(u"f1"_s, statut)).toJson()));
    }
};

TEST_F(EInvoiceEmissionsPageTest, ListsTheTransmissionsWithTheirBadgeDepositAndError) {
    // This entry covers the missing values: the number's key is absent altogether, which gives the
    // plain title "Facture", and the deposit date is null, which gives "Pas encore déposée".
    QJsonObject sansNumero = fixtures::emissionJson(u"e2"_s, u"ECHOUEE"_s);
    sansNumero.remove(u"numero_facture"_s);
    sansNumero[u"submitted_at"_s] = QJsonValue::Null;
    sansNumero[u"last_error"_s] = u"Plateforme injoignable"_s;
    // An empty error text must count as no error. Two of the entries set last_error, yet just one
    // error widget is expected below.
    QJsonObject erreurVide = fixtures::emissionJson(u"e3"_s, u"ACCEPTEE"_s, u"APPROUVEE"_s);
    erreurVide[u"last_error"_s] = u""_s;
    backend.on("GET", "/einvoice-emission/by-resto/r1",
               StandInResponse::json(QJsonArray{fixtures::emissionJson(u"e1"_s), sansNumero, erreurVide}));
    startScreen();
    auto* page = place(new EInvoiceEmissionsPage(scope()));
    // The cards come with the answer, so they are waited for before any text is looked up.
    ASSERT_TRUE(test::waitUntil([&] { return page->findChildren<EInvoiceEmissionCard*>().size() == 3; }));
    ASSERT_TRUE(test::waitForText(page, u"Pas encore déposée"_s));
    EXPECT_TRUE(test::findByText(page, u"Facture"_s));
    EXPECT_TRUE(test::findByText(page, u"Plateforme injoignable"_s));
    EXPECT_TRUE(test::findByText(page, u"Échec d'envoi"_s));
    EXPECT_EQ(page->findChildren<QWidget*>(u"einvoiceEmissionErreur"_s).size(), 1);
    // The first load asks for a bounded page, 50 entries from offset 0.
    EXPECT_EQ(backend.lastRequest("GET", "/einvoice-emission/by-resto/r1")->query.toString(),
              u"offset=0&limit=50"_s);
    test::saveSnapshot(w(), u"einvoice_emissions_page"_s);
    test::expectNothingClipped(w());

    // A refresh of one card reconciles it and reloads the list.
    backend.on("POST", "/einvoice-emission/e1/refresh",
               StandInResponse::json(fixtures::emissionJson(u"e1"_s, u"ACCEPTEE"_s)));
    // The first card found has to be e1, because the refresh answer is registered for that id.
    test::click(test::findByName<QWidget>(page->findChildren<EInvoiceEmissionCard*>().first(),
                                          u"einvoiceEmissionRefresh"_s));
    // A toast is compared as title, bar, message; nothing follows the bar here because this one
    // has no message.
    ASSERT_TRUE(test::waitUntil([&] { return toasts().contains(u"Statut mis à jour | "_s); }));
    // Two requests in all: the first load and the reload after the card's refresh.
    ASSERT_TRUE(
        test::waitUntil([&] { return backend.count("GET", u"/einvoice-emission/by-resto/r1"_s) == 2; }));

    // From here the list route answers with an empty array, so the page's own refresh must replace
    // the cards with the empty text.
    backend.on("GET", "/einvoice-emission/by-resto/r1", StandInResponse::json(QJsonArray{}));
    test::click(test::findByName<QWidget>(w(), u"einvoiceEmissionsRafraichir"_s));
    ASSERT_TRUE(test::waitForText(page, u"Aucune facture émise"_s));
    test::expectNothingClipped(w());
}

TEST_F(EInvoiceEmissionsPageTest, ARefusedEmissionGoesBackToTheRecapAndASuccessConfirms) {
    startScreen();
    auto* host = place(new QWidget);
    // A partly paid invoice gets no button at all, not a disabled one.
    EXPECT_EQ(EInvoiceEmitButton(scope(), facture(u"PARTIELLEMENT_PAYEE"_s)).button(), nullptr);
    auto* button = new EInvoiceEmitButton(scope(), facture(), host);
    ASSERT_NE(button->button(), nullptr);
    EXPECT_EQ(button->width(), 44);

    // The refusal is held back so that the sending step can be examined; answered at once, the
    // wizard could be back at the recap before the checks ran.
    backend.on("POST", "/einvoice-emission/factures-b2b/f1/emit",
               StandInResponse::json(QJsonObject{{"detail", "Cette facture a déjà été transmise."}}, 409)
                   .heldUntilReleased());
    launch(host, showEmitEInvoiceWizard(host, scope(), facture()));
    ASSERT_TRUE(
        test::waitUntil([&] { return topModal() && topModal()->findChild<EInvoiceEmissionWizard*>(); }));
    ASSERT_TRUE(test::waitForAnimations(w()));
    // The wizard belongs to the dialog and can be destroyed while events run. A QPointer turns
    // null in that case, which is why the later waits test it before asking for the step.
    const QPointer wizard = topModal()->findChild<EInvoiceEmissionWizard*>();
    EXPECT_TRUE(test::findByText(wizard, u"120,00 €"_s));
    EXPECT_TRUE(test::findByText(wizard, u"Échéance"_s));
    test::saveSnapshot(w(), u"einvoice_wizard_recap"_s);
    test::expectNothingClipped(w());
    test::clickText(wizard, u"Émettre vers la PDP"_s);
    // Once the backend holds the request, the wizard is known to be waiting for its answer.
    ASSERT_TRUE(backend.waitForHeld(1));
    ASSERT_TRUE(wizard) << "wizard went while the events ran";
    EXPECT_EQ(wizard->step(), EInvoiceEmissionWizard::Step::sending);
    // The close control is hidden during sending and not merely disabled.
    EXPECT_FALSE(test::findByName<QWidget>(wizard, u"einvoiceWizardClose"_s)->isVisible());
    test::saveSnapshot(w(), u"einvoice_wizard_envoi"_s);
    backend.releaseHeld();
    ASSERT_TRUE(
        test::waitUntil([&] { return wizard && wizard->step() == EInvoiceEmissionWizard::Step::recap; }));
    EXPECT_TRUE(toasts().contains(u"Échec de l'émission | Cette facture a déjà été transmise."_s));
    // The button is waited for separately, as the step can change before the recap's widgets are
    // found again.
    ASSERT_TRUE(
        test::waitUntil([&] { return test::findByText<QPushButton>(wizard, u"Émettre vers la PDP"_s); }));
    // Both buttons must work again after a refusal, since the user may retry or give up.
    EXPECT_TRUE(test::findByText<QPushButton>(wizard, u"Émettre vers la PDP"_s)->isEnabled());
    EXPECT_TRUE(test::findByText<QPushButton>(wizard, u"Annuler"_s)->isEnabled());

    QJsonObject emitted = fixtures::emissionJson(u"e9"_s, u"SOUMISE"_s, u"DEPOSEE"_s);
    emitted[u"provider_flow_id"_s] = u"FLX-2026-0001"_s;
    backend.on("POST", "/einvoice-emission/factures-b2b/f1/emit", StandInResponse::json(emitted, 201));
    // The retry goes through the same wizard, without reopening it, and this time gets the 201
    // answer with the flow number.
    test::clickText(wizard, u"Émettre vers la PDP"_s);
    ASSERT_TRUE(test::waitUntil(
        [&] { return wizard && wizard->step() == EInvoiceEmissionWizard::Step::confirmation; }));
    ASSERT_TRUE(test::waitForText(wizard, u"N° de flux PDP : FLX-2026-0001"_s));
    EXPECT_TRUE(test::findByText(wizard, u"Facture transmise à la plateforme"_s));
    test::saveSnapshot(w(), u"einvoice_wizard_confirmation"_s);
    test::expectNothingClipped(w());
    test::clickText(wizard, u"Fermer"_s);
    ASSERT_TRUE(test::waitUntil([&] { return !topModal(); }));
}

TEST_F(EInvoiceEmissionsPageTest, TheHistoryShowsTenRemindersAPageAndAFailedSending) {
    // Eleven reminders make one full page of ten and a second page with one.
    QJsonArray relances;
    relances.append(fixtures::relanceFactureJson(u"r0"_s, u"RELANCE_FERME"_s, u"ECHEC"_s));
    for (int i = 1; i < 11; ++i) {
        relances.append(fixtures::relanceFactureJson(u"r%1"_s.arg(i)));
    }
    QJsonObject avecMessage =
        fixtures::relanceFactureJson(u"r11"_s, u"MISE_EN_DEMEURE"_s, u"ECHEC"_s, u"boîte pleine"_s);
    // Index 10 held r10 and now holds r11, so the total stays at eleven: r0 to r9 fill the first
    // page and r11 is alone on the second.
    relances[10] = avecMessage;
    backend.on("GET", "/relances-clients/factures/f1/history", StandInResponse::json(relances));
    startScreen();
    auto* host = place(new QWidget);
    launch(host, showRelancesHistoriqueSheet(host, scope(), u"f1"_s, u"FAC-2026-0042"_s));
    ASSERT_TRUE(test::waitUntil(
        [&] { return topModal() && test::findByName<QWidget>(topModal(), u"relancesHistoriqueListe"_s); }));
    ASSERT_TRUE(test::waitForAnimations(w()));
    const QPointer<QWidget> sheet = topModal();
    // Failed reminders use another object name, so both names are added to get the ten tiles of
    // the page.
    EXPECT_EQ(sheet->findChildren<QWidget*>(u"relanceTuile"_s).size() +
                  sheet->findChildren<QWidget*>(u"relanceTuileEchec"_s).size(),
              10);
    // r0 failed without a stated reason, so the sentence ends there; r11 on the next page adds its
    // reason after a colon.
    EXPECT_TRUE(test::findByText(sheet, u"Cette relance n'est pas partie."_s));
    EXPECT_TRUE(test::findByText(sheet, u"Facture FAC-2026-0042"_s));
    test::saveSnapshot(w(), u"relances_historique"_s);
    test::expectNothingClipped(w());
    ASSERT_TRUE(sheet) << "sheet went while the events ran";
    auto* bar = sheet->findChild<PaginationBar*>();
    ASSERT_TRUE(bar && bar->hasNext());
    // The signal is emitted directly, so this tests the sheet's reaction to the bar and not the
    // bar's button.
    Q_EMIT bar->nextRequested();
    ASSERT_TRUE(test::waitForText(sheet, u"Cette relance n'est pas partie : boîte pleine"_s));
    // One failed tile means that r0 from the first page is gone and r11 has taken its place.
    EXPECT_EQ(sheet->findChildren<QWidget*>(u"relanceTuileEchec"_s).size(), 1);
    test::clickText(sheet, u"Fermer"_s);
    // The first sheet must be gone before the next opens, or topModal could still return the old
    // one.
    ASSERT_TRUE(test::waitUntil([&] { return !topModal(); }));

    // A null answer: nothing sent yet.
    backend.on("GET", "/relances-clients/factures/f2/history", StandInResponse::jsonText("null"));
    launch(host, showRelancesHistoriqueSheet(host, scope(), u"f2"_s, u"FAC-2026-0043"_s));
    // Being found is not enough, the empty text must also be visible. The modal is tested first
    // because the lookups need it.
    ASSERT_TRUE(test::waitUntil([&] {
        return topModal() && test::findByName<QWidget>(topModal(), u"relancesHistoriqueVide"_s) &&
               test::findByName<QWidget>(topModal(), u"relancesHistoriqueVide"_s)->isVisible();
    }));
    EXPECT_EQ(test::shownText(test::findByName<QWidget>(topModal(), u"relancesHistoriqueVide"_s)),
              u"Aucune relance n’a encore été envoyée pour cette facture."_s);
}

TEST_F(EInvoiceEmissionsPageTest, TheDisputeReasonIsCheckedAndReturnedTrimmed) {
    // The reason is trimmed before it is measured: three spaces count as missing, "  ab  " has six
    // characters but only two that count, and "abc" just reaches the minimum. No value means the
    // reason is accepted.
    EXPECT_EQ(validerMotifLitige(u"   "_s),
              u"Indiquez pourquoi les relances sont suspendues (le motif est conservé dans le journal)."_s);
    EXPECT_EQ(validerMotifLitige(u"  ab  "_s), u"Motif trop court : au moins 3 caractères."_s);
    EXPECT_EQ(validerMotifLitige(u"abc"_s), std::nullopt);

    startScreen({390, 844});
    auto* host = place(new QWidget);
    // The sheet gives its result when it closes, so the result is collected on the side while the
    // test goes on using the sheet.
    auto outcome = std::make_shared<test::awaiting::TaskOutcome<std::optional<QString>>>();
    auto runner = test::awaiting::awaitInto(showFactureLitigeMotifSheet(host, u"FAC-2026-0042"_s), outcome);
    ASSERT_TRUE(
        test::waitUntil([&] { return topModal() && topModal()->findChild<FactureLitigeMotifSheet*>(); }));
    ASSERT_TRUE(test::waitForAnimations(w()));
    const QPointer sheet = topModal()->findChild<FactureLitigeMotifSheet*>();
    // Submitting the untouched field shows the message and leaves the sheet open for a correction.
    test::click(test::findByText<QPushButton>(sheet, u"Suspendre les relances"_s));
    ASSERT_TRUE(test::waitForText(
        sheet, u"Indiquez pourquoi les relances sont suspendues (le motif est conservé dans le journal)."_s));
    // The limit also holds for text set from code: 2100 characters are cut to 2000.
    sheet->field()->setPlainText(QString(2100, u'a'));
    EXPECT_EQ(sheet->field()->toPlainText().size(), 2000);
    sheet->field()->setPlainText(u"  conteste 2 couverts  "_s);
    test::saveSnapshot(w(), u"facture_litige_motif"_s);
    test::expectNothingClipped(w());
    test::click(test::findByText<QPushButton>(sheet, u"Suspendre les relances"_s));
    ASSERT_TRUE(test::waitUntil([&] { return outcome->done; }));
    // The sheet returns the reason without its outer spaces; the spaces between the words stay.
    EXPECT_EQ(outcome->value, std::optional<QString>(u"conteste 2 couverts"_s));
}

}  // namespace
}  // namespace tavik::clients_pro
