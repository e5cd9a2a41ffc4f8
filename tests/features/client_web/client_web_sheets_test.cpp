#include "core/customer_auth/customer_session_notifier.h"
#include "core/state/theme_mode_provider.h"
#include "features/client_web/state/current_and_past_client_ids_notifier.h"
#include "features/client_web/state/current_client_state_notifier.h"
#include "features/client_web/widgets/client_web_glass_sheet_scaffold.h"
#include "features/client_web/widgets/client_web_header_buttons.h"
#include "features/client_web/widgets/client_web_menu_actions.h"
#include "features/client_web/widgets/info_fonctionnement_sheets.h"
#include "features/client_web/widgets/nom_client_sheet.h"
#include "features/client_web/widgets/session_message_sheets.h"
#include "l10n/app_localizations.h"
#include "l10n/unscoped_language.h"
#include "shared/components/lottie_view.h"
#include "shared/components/tavik_modal.h"
#include "support/async_test.h"
#include "support/staff_screen_test.h"
#include "support/widget_test.h"
#include "theme/app_theme.h"
#include "theme/theme_switch.h"

#include <QJsonObject>
#include <QLineEdit>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QVBoxLayout>

namespace tavik::client_web {
namespace {

using namespace Qt::StringLiterals;
using test::RecordedRequest;
using test::StandInBackend;
using test::StandInResponse;

// Adds two helpers to the shared screen fixture, which supplies the window, scope, backend, toasts
// and stored preferences used below.
class ClientWebSheetsTest : public test::StaffScreenTest {
  protected:
    // Starts at the same fixed UTC noon each time, so nothing drawn from the fixture's clock
    // varies between runs. The default size is a phone in portrait.
    void open(QSize size = {390, 844}) {
        start({}, size, QDateTime(QDate(2026, 12, 17), QTime(12, 0), Qt::UTC));
    }

    // A tap in the window's top left corner, beside any card.
    void tapBeside() {
        // QTest delivers the click straight to the widget it is given, without looking for a child
        // under the point. The widget really lying at (4, 4) is therefore looked up, and the point
        // is mapped into its own coordinates. When no child is there, the window takes the click.
        QWidget* target = w()->childAt(4, 4);
        QTest::mouseClick(target ? target : w(), Qt::LeftButton, {},
                          target ? target->mapFrom(w(), QPoint(4, 4)) : QPoint(4, 4));
        // Handles queued events before returning, so a close triggered by the tap would show in
        // the caller's next check.
        test::flushEvents();
    }
};

TEST_F(ClientWebSheetsTest, JoinSheetHasNoCloseBeforeNext) {
    open();
    // A QCoro task starts running when it is created, so the sheet opens here. The task is kept
    // and finished only after the last button has been clicked.
    QCoro::Task<> sheet = showRejoindreCommandeSheet(w());
    ASSERT_TRUE(test::waitForText(w(), u"Session en cours"_s));
    ASSERT_TRUE(test::waitForAnimations(w()));
    // The first step must offer no way out but its Next button, so the close label may not exist
    // yet.
    EXPECT_FALSE(test::findByText<QWidget>(w(), u"Fermer"_s));
    test::saveSnapshot(w(), u"client_join_order_info"_s);
    test::expectNothingClipped(w());

    tapBeside();
    test::pressKey(topModal(), Qt::Key_Escape);
    ASSERT_TRUE(topModal()) << "neither a tap beside the card nor Escape closes it";

    ASSERT_TRUE(test::clickText(w(), u"Suivant"_s));
    ASSERT_TRUE(test::waitForText(w(), u"Fermer"_s));
    // Held in a QPointer because the waits below run the event loop, during which the widget could
    // be deleted. The pointer would then turn null and the wait condition would stay false instead
    // of touching freed memory.
    const QPointer check = test::findByName<LottieView>(w(), u"joinOrderSuccessCheck"_s);
    ASSERT_TRUE(check);
    EXPECT_TRUE(check->isLoaded());
    EXPECT_FALSE(test::findByText<QWidget>(w(), u"Suivant"_s));
    ASSERT_TRUE(test::waitUntil([&] { return check && check->hasFinished(); }))
        << "the check plays once, then stays";
    EXPECT_FALSE(check->isRunning());
    test::saveSnapshot(w(), u"client_join_order_success"_s);
    test::expectNothingClipped(w());

    ASSERT_TRUE(test::clickText(w(), u"Fermer"_s));
    // Finishing the task shows that the button really ended the sheet's coroutine and did not
    // merely hide the card.
    test::runTask(std::move(sheet));
    EXPECT_FALSE(topModal());
}

// Both sheets are plain messages that must survive a tap beside the card and end through their
// button. The case name doubles as the snapshot name.
TEST_F(ClientWebSheetsTest, WrongTableAndClosedSheetsCloseOnlyByTheirButton) {
    struct Case {
        const char* name;
        std::function<QCoro::Task<>(QWidget*)> show;
        QString text;
    };
    const Case cases[] = {
        {"client_wrong_table", showMauvaiseTableInfoSheet,
         u"Veuillez payer vos articles avant de changer de table, ou re-scannez le QR code initial."_s},
        {"client_resto_closed", showRestoFermeMsgSheet, u"L'établissement est actuellement fermé"_s},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Opened inside the loop and matched by stop() at the end of the pass, so neither case
        // inherits a modal from the other.
        open();
        QCoro::Task<> sheet = c.show(w());
        ASSERT_TRUE(test::waitForText(w(), c.text));
        ASSERT_TRUE(test::waitForAnimations(w()));
        test::saveSnapshot(w(), QString::fromLatin1(c.name));
        test::expectNothingClipped(w());
        tapBeside();
        ASSERT_TRUE(topModal());
        ASSERT_TRUE(test::clickText(w(), u"Fermer"_s));
        test::runTask(std::move(sheet));
        EXPECT_FALSE(topModal());
        stop();
    }
}

// Covers the three ways through the create mode. An empty field is refused and the sheet stays,
// blanks are returned exactly as typed, and declining a name gives an empty optional. A caller can
// therefore tell "no name" from a name made of blanks.
TEST_F(ClientWebSheetsTest, NameSheetCreateMode) {
    open();
    // The arguments after the window are the customer id, the current name and the edit flag, as
    // the edit test further down shows with real values.
    QCoro::Task<std::optional<QString>> sheet = showNomClientSheet(w(), {}, {}, false);
    ASSERT_TRUE(test::waitForText(w(), u"Choisissez le nom ou pseudo à afficher sur vos commandes."_s));
    ASSERT_TRUE(test::clickText(w(), u"Valider"_s));
    ASSERT_TRUE(test::waitForText(w(), u"Le nom est requis"_s));
    EXPECT_TRUE(topModal());
    // The empty name was turned down without sending anything to the backend.
    EXPECT_TRUE(backend.requests().isEmpty());
    test::saveSnapshot(w(), u"client_name_create"_s);
    test::expectNothingClipped(w());

    test::typeText(test::findByName<QLineEdit>(w(), u"nomClientField"_s), u"   "_s);
    ASSERT_TRUE(test::clickText(w(), u"Valider"_s));
    EXPECT_EQ(test::runTask(std::move(sheet)), u"   "_s) << "blanks are a name, as typed";
    // The second sheet has the same texts as the first. Without this wait, the searches below
    // could find a button of the sheet that is still closing and click that one.
    ASSERT_TRUE(test::waitUntil([&] { return !test::findByText<QWidget>(w(), u"Nom d'affichage"_s); }))
        << "the first sheet has gone";

    QCoro::Task<std::optional<QString>> second = showNomClientSheet(w(), {}, {}, false);
    ASSERT_TRUE(test::waitForText(w(), u"Ne pas mettre de nom"_s));
    ASSERT_TRUE(test::clickText(w(), u"Ne pas mettre de nom"_s));
    // An empty optional means the guest chose to show no name.
    EXPECT_FALSE(test::runTask(std::move(second)).has_value());
}

TEST_F(ClientWebSheetsTest, NameSheetButtonsStackWhenTheirLanguageIsLongerThanThePhone) {
    open();
    // As the guest pages' frame sets it: the window and what is built before a parent takes it.
    AppLocalizations::setLanguageScope(w(), u"de");
    holdUnscopedLanguage(w(), u"de");
    QCoro::Task<std::optional<QString>> sheet = showNomClientSheet(w(), {}, {}, false);
    ASSERT_TRUE(test::waitForText(w(), u"Keinen Namen angeben"_s));
    ASSERT_TRUE(test::waitForAnimations(w()));
    test::saveSnapshot(w(), u"client_name_create_de"_s);
    // The same open sheet is checked at 360 by 780, the phone size and the desktop size. The
    // narrow one leaves the long German labels the least room.
    EXPECT_TRUE(test::expectNothingClipped(w(), {{360, 780}, test::kPhoneScreen, test::kDesktopScreen}));
    ASSERT_TRUE(test::clickText(w(), u"Keinen Namen angeben"_s));
    EXPECT_FALSE(test::runTask(std::move(sheet)).has_value());
    // The hold and the language scope are released in the reverse order of setting them, and only
    // after the sheet's task has ended, so German applies for the sheet's whole life.
    releaseUnscopedLanguage(w());
    AppLocalizations::clearLanguageScope(w());
}

TEST_F(ClientWebSheetsTest, NameSheetEditKeepsTheSheetOnARefusedName) {
    open();
    // Answers the first attempt with a 422, which the sheet must turn into its own message in a
    // toast while staying open with the typed text.
    backend.on("PATCH", u"/clients/cl-1/name"_s,
               StandInResponse::json(QJsonObject{{u"detail"_s, u"Nom invalide"_s}}, 422));
    QCoro::Task<std::optional<QString>> sheet = showNomClientSheet(w(), u"cl-1"_s, u"Léa"_s, true);
    ASSERT_TRUE(test::waitForText(w(), u"Modifiez le nom affiché pour vos commandes."_s));
    // The request and its answer run through the event loop, so the field is watched with a
    // QPointer and checked again before its text is read.
    const QPointer field = test::findByName<QLineEdit>(w(), u"nomClientField"_s);
    EXPECT_EQ(field->text(), u"Léa"_s);
    test::replaceText(field, u"Léa ✨"_s);
    ASSERT_TRUE(test::clickText(w(), u"Valider"_s));
    ASSERT_TRUE(test::waitUntil(
        [&] { return toasts().contains(u"Échec de la mise à jour | Le nom saisi est invalide."_s); }));
    ASSERT_TRUE(topModal());
    ASSERT_TRUE(field) << "field went while the events ran";
    EXPECT_EQ(field->text(), u"Léa ✨"_s);
    // The body must hold new_name and nothing else, since whole objects are compared. The customer
    // id travels in the path.
    EXPECT_EQ(backend.lastRequest("PATCH", u"/clients/cl-1/name"_s)->jsonObject(),
              (QJsonObject{{u"new_name"_s, u"Léa ✨"_s}}));
    ASSERT_TRUE(test::waitForAnimations(w()));
    test::saveSnapshot(w(), u"client_name_edit_error"_s);
    test::expectNothingClipped(w());

    // Registers a new answer for the same route, so the second click on the unchanged text
    // succeeds and the task returns the name.
    backend.on("PATCH", u"/clients/cl-1/name"_s, StandInResponse::empty());
    ASSERT_TRUE(test::clickText(w(), u"Valider"_s));
    EXPECT_EQ(test::runTask(std::move(sheet)), u"Léa ✨"_s);
    EXPECT_TRUE(toasts().contains(u"Enregistré | Nouveau nom mis à jour."_s));
}

TEST_F(ClientWebSheetsTest, HowItWorksSheets) {
    struct Case {
        const char* name;
        std::function<QCoro::Task<>(QWidget*)> show;
        QString title;
    };
    const Case cases[] = {
        {"client_how_bar", showInfoFonctionnementBarTavikSheet, u"Comment ça marche ?"_s},
        {"client_how_resto", showInfoFonctionnementRestoTavikSheet, u"Besoin d’aide ?"_s},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        open();
        QCoro::Task<> sheet = c.show(w());
        ASSERT_TRUE(test::waitForText(w(), c.title));
        // Contains accepts the phrase inside a longer text. Finding this closing line shows that
        // the content was built as well as the title.
        ASSERT_TRUE(test::waitForText(w(), u"Régalez-vous ! 😊"_s, test::TextMatch::Contains));
        ASSERT_TRUE(test::waitForAnimations(w()));
        test::saveSnapshot(w(), QString::fromLatin1(c.name));
        test::expectNothingClipped(w());
        ASSERT_TRUE(test::clickText(w(), u"Fermer"_s));
        test::runTask(std::move(sheet));
        stop();
    }
}

TEST_F(ClientWebSheetsTest, GlassFrameScrollsATallBodyUnderItsHeader) {
    // Runs once as a phone and once as a desktop window. The bottom placement and the width limit
    // must hold on both, since bottomSheetAtEveryWidth is set.
    for (const QSize size : {QSize(390, 844), QSize(1280, 800)}) {
        open(size);
        auto* body = new QWidget;
        auto* rows = new QVBoxLayout(body);
        // Forty rows are meant to exceed the allowed height, so the body has something to scroll.
        for (int i = 0; i < 40; ++i) {
            rows->addWidget(new QLabel(u"Ligne %1 du contenu"_s.arg(i + 1)));
        }
        auto scaffold = std::make_unique<ClientWebGlassSheetScaffold>(
            body,
            ClientWebGlassSheetHeader{
                .icon = KitIcon::receipt, .title = u"Mes tickets"_s, .subtitle = u"Vos paiements"_s},
            ClientWebGlassSheetScaffold::kMaxWidth, 0.82, ClientWebGlassSheetScaffold::kListBodyPadding);
        // Taken before the unique_ptr is moved into the modal, because scaffold is empty
        // afterwards. The QPointer also notices if the modal deletes the frame.
        const QPointer<ClientWebGlassSheetScaffold> frame = scaffold.get();
        TavikModalOptions options;
        options.isScrollControlled = true;
        options.transparentSheet = true;
        options.bottomSheetAtEveryWidth = true;
        QCoro::Task<std::any> sheet = showTavikModalAny(w(), std::move(scaffold), options);
        ASSERT_TRUE(test::waitForText(w(), u"Mes tickets"_s));
        ASSERT_TRUE(test::waitForAnimations(w()));
        ASSERT_TRUE(frame) << "frame went while the events ran";
        EXPECT_LE(frame->card()->width(), 460);
        // The limit is 0.82 of the window height, with one pixel allowed for rounding: 844 gives
        // 692 + 1 = 693, and 800 gives 656 + 1 = 657.
        EXPECT_LE(frame->card()->height(), int(size.height() * 0.82) + 1);
        EXPECT_GT(frame->bodyArea()->verticalScrollBar()->maximum(), 0) << "the body scrolls";
        const QRect card = frame->card()->geometry();
        // QRect::bottom() is the last row inside the rectangle, hence the extra 1. In a frame 844
        // high, a card whose last row is 827 leaves 844 - 827 - 1 = 16.
        EXPECT_EQ(frame->height() - card.bottom() - 1, 16) << "16 above the bottom edge";
        // Integer halves can differ by one. A 460 wide card starting at 410 in a 1280 wide frame
        // has its centre at 639, against 640 for the frame.
        EXPECT_LE(std::abs(card.center().x() - frame->width() / 2), 1) << "centred";
        test::saveSnapshot(w(), u"client_glass_frame_tall_%1"_s.arg(size.width()));
        test::expectNothingClipped(w());
        // Closes the modal from code through the frame, after which the sheet's task can finish
        // before the window is stopped.
        closeTavikModal(frame);
        test::runTask(std::move(sheet));
        stop();
    }
}

// The labels of the more menu for a session, in order.
QStringList menuLabels(QWidget* context, Scope scope) {
    QStringList labels;
    // Keeps the order in which the actions are built, so the comparisons check position as well as
    // presence.
    for (const ClientWebMenuAction& action : buildClientWebMenuActions(context, scope)) {
        labels << action.label;
    }
    return labels;
}

// Each case prepares a session and lists the exact labels expected, in order. Neighbouring cases
// differ in few inputs, which shows what makes an entry appear.
TEST_F(ClientWebSheetsTest, MoreMenuEntriesFollowTheSession) {
    const QString loyalty = u"Me connecter / Points fidélité"_s;
    // The entries found in every case. Lists with the review entry are written out in full,
    // because it comes between the first and second of these.
    const QStringList always{u"Traduire"_s, u"Informations et conditions"_s, u"Mode sombre"_s,
                             u"Concernant l'application"_s};
    // Has both a Wi-Fi name and a review link, so when either entry is missing from a case with
    // this restaurant, the session is the reason and not the data.
    RestoPublicResp resto{.id = u"r1"_s, .nom = u"Bistrot"_s, .adresse = u"12 rue"_s, .isOpen = true};
    resto.wifiName = u"Invites"_s;
    resto.googleReviewUrl = u"https://g.page/r/bistrot/review"_s;
    const auto scan = [](PaymentMode mode) {
        return QrCodePublicResp{
            .idResto = u"r1"_s, .idTable = u"t4"_s, .tableNumero = 4, .paymentMode = mode};
    };
    struct Case {
        const char* name;
        std::function<void(Scope)> arrange;
        QStringList expected;
    };
    const Case cases[] = {
        {"no session", [](Scope) {}, QStringList{loyalty} + always},
        {"click-and-collect with an order",
         [&](Scope s) {
             auto& n = s.notifier(currentClientStateProvider);
             // The first argument marks click-and-collect. With it set, neither the waiter nor the
             // Wi-Fi entry appears, although the scan names a table and the restaurant has a Wi-Fi
             // name.
             n.applyResolved(true, scan(PaymentMode::payBeforeOrder), resto);
             n.applyCommande(u"cmd"_s, u"7"_s);
         },
         QStringList{loyalty, u"Traduire"_s, u"Laisser un avis"_s, u"Informations et conditions"_s,
                     u"Mode sombre"_s, u"Concernant l'application"_s}},
        {"a table paying before ordering",
         [&](Scope s) {
             auto& n = s.notifier(currentClientStateProvider);
             // Same scan, restaurant and order as the case above, with only the click-and-collect
             // flag off. That alone adds the waiter and Wi-Fi entries at the top.
             n.applyResolved(false, scan(PaymentMode::payBeforeOrder), resto);
             n.applyCommande(u"cmd"_s, u"7"_s);
         },
         QStringList{u"Appeler un serveur"_s, u"Infos Wi-Fi"_s, loyalty, u"Traduire"_s, u"Laisser un avis"_s,
                     u"Informations et conditions"_s, u"Mode sombre"_s, u"Concernant l'application"_s}},
        {"a table paying at the end, with an order and a customer",
         [&](Scope s) {
             auto& n = s.notifier(currentClientStateProvider);
             // Payment at the end and a known customer id come together here, and the menu gains
             // tickets, order tracking and the wish list. The case does not separate which of the
             // two brings which entry.
             n.applyResolved(false, scan(PaymentMode::payAtEnd), resto);
             n.applyCommande(u"cmd"_s, u"7"_s);
             s.notifier(currentAndPastClientIdsProvider).addClientId(u"cl-1"_s);
         },
         QStringList{u"Appeler un serveur"_s, u"Infos Wi-Fi"_s, u"Mes tickets"_s, u"Suivi de commande"_s,
                     u"Liste d'envie"_s, loyalty, u"Traduire"_s, u"Laisser un avis"_s,
                     u"Informations et conditions"_s, u"Mode sombre"_s, u"Concernant l'application"_s}},
        {"only blank customer ids kept",
         [&](Scope) {
             // Written straight into the preferences because addClientId drops blanks. The menu
             // must equal the one without a session, so blank ids do not count as a known
             // customer.
             session.prefs->setStringList(u"ff_currentAndPastClientIds"_s, {u" "_s, u""_s});
         },
         QStringList{loyalty} + always},
        {"signed in to the loyalty account",
         [&](Scope) {
             // A stored loyalty session replaces the sign-in entry with the points entry, in the
             // same first place.
             session.prefs->setString(u"tavik.clientWeb.loyalty.session"_s,
                                      uR"({"accessToken":"a","refreshToken":"r","email":"l@x.fr"})"_s);
         },
         QStringList{u"Mes points"_s} + always},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The preferences are not renewed between passes, so whatever an earlier case stored is
        // removed before the window opens and its providers can read it.
        session.prefs->remove(u"ff_currentAndPastClientIds"_s);
        session.prefs->remove(u"ff_clientInfosState"_s);
        session.prefs->remove(u"tavik.clientWeb.loyalty.session"_s);
        open();
        c.arrange(scope());
        auto* button = new ClientWebMoreButton(scope());
        place(button);
        // Both stores are loaded asynchronously. Building the menu before they finish could show
        // the entries of an empty session.
        test::runTask(scope().future(currentClientStateProvider));
        test::runTask(scope().future(currentAndPastClientIdsProvider));
        // Waits for the loyalty session to load, and also accepts that its provider does not
        // exist.
        ASSERT_TRUE(test::waitUntil([&] {
            return scope().read(customerSessionProvider).isData() || !scope().exists(customerSessionProvider);
        }));
        EXPECT_EQ(menuLabels(button, scope()), c.expected);
        stop();
    }
}

TEST_F(ClientWebSheetsTest, DarkModeOffUnderADarkSystemThemeStoresLight) {
    open();
    // Changes the drawn theme without touching the stored preference, which stands in for a system
    // that is dark while the mode is still "system".
    applyAppTheme(AppTheme::dark());
    ASSERT_EQ(scope().read(themeModeProvider), ThemeMode::system);
    const QList<ClientWebMenuAction> actions = buildClientWebMenuActions(w(), scope());
    const auto dark = std::find_if(actions.cbegin(), actions.cend(),
                                   [](const ClientWebMenuAction& a) { return a.label == u"Mode sombre"_s; });
    // The iterator is dereferenced below, so a missing entry must end the test here.
    ASSERT_NE(dark, actions.cend());
    ASSERT_TRUE(dark->isSwitch());
    EXPECT_EQ(dark->toggleValue, true) << "a dark system theme shows the switch on";
    // Switching off must store an explicit light mode. Going back to "system" would leave the app
    // dark, since the system itself is dark in this test.
    dark->onToggle(false);
    EXPECT_EQ(scope().read(themeModeProvider), ThemeMode::light);
    EXPECT_EQ(session.prefs->getString(u"tavik.themeMode"_s), u"light"_s);
    // applyAppTheme takes no window or scope, so the light theme is put back by hand.
    applyAppTheme(AppTheme::light());
}

}  // namespace
}  // namespace tavik::client_web
