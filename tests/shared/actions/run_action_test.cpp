#include "shared/actions/run_action.h"

#include "l10n/app_localizations.h"
#include "shared/actions/failure_places.h"
#include "shared/components/kit_notice.h"
#include "shared/forms/kit_form.h"

#include "core/api/api_client.h"
#include "core/api/app_exception.h"
#include "core/api/in_memory_token_providers.h"
#include "core/toast/toast_notifier.h"
#include "platform/async/unhandled_exception.h"
#include "platform/state/state.h"
#include "platform/time/fake_clock.h"
#include "shared/components/toast/tavik_toast.h"
#include "shared/components/toast/toast_overlay.h"

#include <gtest/gtest.h>

#include <QCoro/QCoroTimer>
#include <QJsonObject>

#include <chrono>
#include <memory>
#include <stdexcept>

#include "../components/kit_test_window.h"
#include "support/async_test.h"
#include "support/stand_in_backend.h"

using namespace std::chrono_literals;

namespace tavik {
namespace {

using kit_test::KitWindow;
using namespace Qt::StringLiterals;
using test::StandInBackend;
using test::StandInResponse;

AppErrorDetails withCode(const QString& code) {
    return AppErrorDetails{.code = code};
}

TEST(FailureMessageTest, CodesFirstThenTheKindsOwnTextThenTheActionsReadingThenTheOneTable) {
    const FailureText own{.codes = {{u"COMMANDE_ENVOYEE"_s, u"La commande est déjà partie."_s},
                                    {u"STOCK_NEGATIF"_s, std::nullopt}},
                          .forbidden = u"Action non autorisée."_s,
                          .notFound = u"Article introuvable."_s};
    FailureText described = own;
    described.describe = [](const AppException& e) -> QString {
        return u"Serveur "_s + QString::number(e.statusCode().value_or(0));
    };
    described.other = u"Jamais lu."_s;
    const struct Case {
        std::shared_ptr<AppException> error;
        FailureText text;
        QString expected;
    } cases[] = {
        {std::make_shared<ConflictException>(u"Conflit serveur"_s, withCode(u"COMMANDE_ENVOYEE"_s)), own,
         u"La commande est déjà partie."_s},
        // A code known without a text shows the server's own words.
        {std::make_shared<ConflictException>(u"Le stock deviendrait négatif."_s,
                                             withCode(u"STOCK_NEGATIF"_s)),
         own, u"Le stock deviendrait négatif."_s},
        // A code wins over the kind's text; an unknown code goes on to the kind.
        {std::make_shared<ForbiddenException>(u"Refusé"_s, withCode(u"COMMANDE_ENVOYEE"_s)), own,
         u"La commande est déjà partie."_s},
        {std::make_shared<ForbiddenException>(u"Refusé"_s, withCode(u"AUTRE"_s)), own,
         u"Action non autorisée."_s},
        {std::make_shared<NotFoundException>(), own, u"Article introuvable."_s},
        // The one table: the server's message, each kind's French default without one.
        {std::make_shared<ForbiddenException>(u"Réservé au gérant."_s), {}, u"Réservé au gérant."_s},
        {std::make_shared<ForbiddenException>(), {}, QString::fromUtf16(app_error_messages::kForbidden)},
        {std::make_shared<ConflictException>(), {}, QString::fromUtf16(app_error_messages::kConflict)},
        {std::make_shared<NetworkException>(), {}, QString::fromUtf16(app_error_messages::kNetwork)},
        {std::make_shared<ServerException>(std::nullopt, 503),
         {},
         QString::fromUtf16(app_error_messages::kServer)},
        {std::make_shared<ValidationException>(
             FieldErrors{{u"nom"_s, {u"Le nom est requis."_s}}, {u"prix"_s, {u"  "_s, u"Prix invalide."_s}}}),
         {},
         u"Le nom est requis.\nPrix invalide."_s},
        {std::make_shared<ValidationException>(FieldErrors{}),
         {},
         QString::fromUtf16(app_error_messages::kValidation)},
        // "other" covers what the table does not name.
        {std::make_shared<ServerException>(u"Panne"_s, 500),
         {.other = u"Réessayez plus tard."_s},
         u"Réessayez plus tard."_s},
        // The action's own reading takes what its codes and its kinds' texts leave, before "other".
        {std::make_shared<ConflictException>(u"Conflit"_s, withCode(u"COMMANDE_ENVOYEE"_s)), described,
         u"La commande est déjà partie."_s},
        {std::make_shared<NotFoundException>(), described, u"Article introuvable."_s},
        {std::make_shared<ServerException>(u"Panne"_s, 503), described, u"Serveur 503"_s},
        // A server's failure has a text of its own; a 422 may say its fields before its own text.
        {std::make_shared<ServerException>(u"Panne"_s, 502),
         {.server = u"Serveur indisponible."_s},
         u"Serveur indisponible."_s},
        {std::make_shared<ValidationException>(FieldErrors{{u"nom"_s, {u" "_s, u"Nom déjà pris."_s}}}),
         {.validation = u"Valeurs invalides."_s, .fieldMessagesFirst = true},
         u"Nom déjà pris."_s},
        {std::make_shared<ValidationException>(FieldErrors{{u"nom"_s, {u" "_s}}}),
         {.validation = u"Valeurs invalides."_s, .fieldMessagesFirst = true},
         u"Valeurs invalides."_s},
        {std::make_shared<ValidationException>(FieldErrors{{u"nom"_s, {u"Nom déjà pris."_s}}}),
         {.validation = u"Valeurs invalides."_s},
         u"Valeurs invalides."_s},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(failureMessage(*c.error, c.text), c.expected) << c.error->toString().toStdString();
    }
    EXPECT_EQ(failureKindOf(UnauthorizedException()), FailureKind::other);
    EXPECT_EQ(failureKindOf(ServerException()), FailureKind::server);
    EXPECT_EQ(failureKindOf(ValidationException()), FailureKind::validation);
}

TEST(FailureMessageTest, AHeldFailureReadsTheSameWayAndAFaultTakesTheActionsFaultText) {
    const FailureText text{.notFound = u"Fournisseur introuvable"_s, .fault = u"Une erreur est survenue."_s};
    EXPECT_EQ(failureMessage(std::make_exception_ptr(NotFoundException()), text),
              u"Fournisseur introuvable"_s);
    EXPECT_EQ(failureMessage(std::make_exception_ptr(ConflictException(u"Déjà pris"_s)), text),
              u"Déjà pris"_s);
    EXPECT_EQ(failureMessage(std::make_exception_ptr(std::runtime_error("bug")), text),
              u"Une erreur est survenue."_s);
    EXPECT_EQ(failureMessage(std::make_exception_ptr(std::runtime_error("bug"))), unexpectedFailureMessage());
    EXPECT_EQ(failureMessage(std::exception_ptr(), text), u"Une erreur est survenue."_s);
}

TEST(FailureMessageTest, AGuestsWordsTakeThePlaceOfTheServersFrenchButNotOfTheActionsOwn) {
    const FailureWords guest{.title = u"Error"_s,
                             .network = u"Check your connection and try again."_s,
                             .generic = u"Something went wrong. Please try again."_s,
                             .fault = u"Something went wrong. Please try again."_s};
    const FailureText own{.codes = {{u"CART_EMPTY"_s, u"Your cart is empty."_s}},
                          .notFound = u"This dish is gone."_s};
    const struct Case {
        std::shared_ptr<AppException> error;
        QString expected;
    } cases[] = {
        {std::make_shared<ConflictException>(u"Panier vide"_s, withCode(u"CART_EMPTY"_s)),
         u"Your cart is empty."_s},
        {std::make_shared<NotFoundException>(u"Produit introuvable"_s), u"This dish is gone."_s},
        {std::make_shared<NetworkException>(u"Connexion impossible"_s),
         u"Check your connection and try again."_s},
        {std::make_shared<ServerException>(u"Erreur serveur"_s, 500),
         u"Something went wrong. Please try again."_s},
        {std::make_shared<ValidationException>(FieldErrors{{u"nom"_s, {u"Nom requis."_s}}}),
         u"Something went wrong. Please try again."_s},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(failureMessage(*c.error, own, guest), c.expected) << c.error->toString().toStdString();
    }
    EXPECT_EQ(failureMessage(std::make_exception_ptr(std::runtime_error("bug")), own, guest),
              u"Something went wrong. Please try again."_s);
}

// A window with the toast overlay over it, and the report of what escaped the launcher.
struct ActionHarness {
    ActionHarness()
        : clock(std::make_shared<FakeClock>()),
          container({clockProvider.overrideWithValue(std::static_pointer_cast<Clock>(clock))}),
          w(1280, 700),
          overlay(new ToastOverlay(container.scope(), &w.window)) {
        previous = setUnhandledExceptionHandler(
            [this](std::exception_ptr, const QString& context) { reported << context; });
    }
    ~ActionHarness() { setUnhandledExceptionHandler(std::move(previous)); }

    QStringList shown() const {
        QStringList out;
        for (TavikToast* card : overlay->cards()) {
            out << card->toast().title + u" | " + card->toast().description.value_or(QString());
        }
        return out;
    }

    std::shared_ptr<FakeClock> clock;
    ProviderContainer container;
    KitWindow w;
    ToastOverlay* overlay;
    UnhandledExceptionHandler previous;
    QStringList reported;
};

TEST(RunActionTest, AServersRefusalShowsItsTextOverTheOwnerAndIsNotReported) {
    ActionHarness h;
    StandInBackend backend;
    backend.on(
        "POST", "/orders/o1/cancel",
        StandInResponse::json(
            QJsonObject{{"detail", "Commande déjà envoyée en cuisine"}, {"code", "COMMANDE_ENVOYEE"}}, 409));
    ApiConfig config;
    config.baseUrl = backend.baseUrl();
    ApiClient client{config, std::make_shared<InMemoryCustomerTokenProvider>(),
                     std::make_shared<InMemoryAuthTokenProvider>(), h.clock};
    bool after = false;
    bool succeeded = false;
    runAction(&h.w.window,
              [&]() -> QCoro::Task<> {
                  co_await client.post(u"/orders/o1/cancel"_s);
                  succeeded = true;
              },
              {.title = u"Annulation impossible"_s,
               .codes = {{u"COMMANDE_ENVOYEE"_s, std::nullopt}},
               .afterFailure = [&] { after = true; }});
    ASSERT_TRUE(test::waitUntil([&] { return after; }));
    EXPECT_FALSE(succeeded);
    EXPECT_EQ(h.shown(), QStringList{u"Annulation impossible | Commande déjà envoyée en cuisine"_s});
    EXPECT_TRUE(h.reported.isEmpty());

    // One step of a longer coroutine; without a connection, the network's title and text.
    bool ok = true;
    launch(&h.w.window, [&]() -> QCoro::Task<> {
        auto offline = []() -> QCoro::Task<> {
            co_await QCoro::sleepFor(1ms);
            throw NetworkException();
        };
        auto attempt = attemptAction(
            &h.w.window, offline(),
            {.title = u"Chargement impossible"_s, .titles = {{FailureKind::network, u"Erreur réseau"_s}}});
        ok = co_await attempt;
        after = false;
    });
    ASSERT_TRUE(test::waitUntil([&] { return !after; }));
    EXPECT_FALSE(ok);
    ASSERT_EQ(h.shown().size(), 2);
    EXPECT_EQ(h.shown().last(), u"Erreur réseau | "_s + QString::fromUtf16(app_error_messages::kNetwork));
}

TEST(RunActionTest, AFaultShowsTheGenericTextAndGoesToTheLauncherUnderItsName) {
    ActionHarness h;
    runAction(&h.w.window,
              []() -> QCoro::Task<> {
                  throw std::logic_error("bug");
                  co_return;
              },
              {.title = u"Enregistrement impossible"_s, .where = u"_ProduitFormState._onSave"_s});
    ASSERT_TRUE(test::waitUntil([&] { return !h.reported.isEmpty(); }));
    EXPECT_EQ(h.reported, QStringList{u"_ProduitFormState._onSave"_s});
    EXPECT_EQ(h.shown(), QStringList{u"Erreur | Une erreur est survenue, réessayez."_s});

    // As one step of a longer coroutine, which goes on (to clear its busy flag).
    std::optional<bool> ok;
    launch(&h.w.window, [&]() -> QCoro::Task<> {
        auto faulty = []() -> QCoro::Task<> {
            co_await QCoro::sleepFor(1ms);
            throw std::logic_error("bug");
        };
        auto attempt = attemptAction(&h.w.window, faulty(), FailureText{.where = u"_MenuState._onSave"_s});
        ok = co_await attempt;
    });
    ASSERT_TRUE(test::waitUntil([&] { return ok.has_value(); }));
    EXPECT_FALSE(*ok);
    EXPECT_EQ(h.reported, (QStringList{u"_ProduitFormState._onSave"_s, u"_MenuState._onSave"_s}));
    EXPECT_EQ(h.shown().size(), 2);
}

QStringList& actionLogLines() {
    static QStringList lines;
    return lines;
}

void actionLogHandler(QtMsgType, const QMessageLogContext& context, const QString& message) {
    actionLogLines().append(QString::fromLatin1(context.category ? context.category : "") + u": "_s +
                            message);
}

TEST(RunActionTest, AFaultWithALineOfItsOwnIsLoggedWithItInsteadOfReported) {
    ActionHarness h;
    actionLogLines().clear();
    const QtMessageHandler previous = qInstallMessageHandler(&actionLogHandler);
    bool done = false;
    launch(&h.w.window, [&]() -> QCoro::Task<> {
        auto faulty = []() -> QCoro::Task<> {
            co_await QCoro::sleepFor(1ms);
            throw std::logic_error("bug");
        };
        auto attempt =
            attemptAction(&h.w.window, faulty(), FailureText{.faultLine = u"_QrActions._executer"_s});
        co_await attempt;
        // A flow that keeps its own title for a fault too.
        auto titled = attemptAction(&h.w.window, faulty(),
                                    FailureText{.title = u"Écartement impossible"_s,
                                                .fault = u"Une erreur est survenue, réessayez."_s,
                                                .faultTitle = u"Écartement impossible"_s,
                                                .faultLine = u"Unhandled exception in _ecarter"_s});
        co_await titled;
        done = true;
    });
    const bool finished = test::waitUntil([&] { return done; });
    qInstallMessageHandler(previous);
    ASSERT_TRUE(finished);
    EXPECT_TRUE(h.reported.isEmpty());
    ASSERT_EQ(actionLogLines().size(), 2) << actionLogLines().join(u'\n').toStdString();
    EXPECT_TRUE(actionLogLines().first().startsWith(u"tavik: _QrActions._executer : "_s))
        << actionLogLines().first().toStdString();
    EXPECT_TRUE(actionLogLines().last().startsWith(u"tavik: Unhandled exception in _ecarter : "_s))
        << actionLogLines().last().toStdString();
    const QStringList shown = h.shown();
    EXPECT_TRUE(shown.contains(u"Erreur | Une erreur est survenue, réessayez."_s))
        << shown.join(u'\n').toStdString();
    EXPECT_TRUE(shown.contains(u"Écartement impossible | Une erreur est survenue, réessayez."_s))
        << shown.join(u'\n').toStdString();
}

TEST(RunActionTest, AHeldFailureShowsAsTheRunnersDoAndAFaultIsReported) {
    ActionHarness h;
    const FailureText text{.title = u"Abandon impossible"_s, .conflict = u"Déjà émis."_s};
    showFailure(&h.w.window, std::make_exception_ptr(ConflictException()), text);
    showFailure(&h.w.window, std::exception_ptr(), text);
    EXPECT_EQ(h.shown(), QStringList{u"Abandon impossible | Déjà émis."_s});
    EXPECT_TRUE(h.reported.isEmpty());
    showFailure(&h.w.window, std::make_exception_ptr(std::logic_error("bug")),
                {.where = u"LigneAvoir.abandonner"_s});
    EXPECT_EQ(h.reported, QStringList{u"LigneAvoir.abandonner"_s});
    EXPECT_EQ(h.shown().size(), 2);
}

TEST(RunActionTest, AFailureAfterItsOwnerWentShowsNothing) {
    ActionHarness h;
    auto* owner = new QWidget(&h.w.window);
    bool afterFailure = false;
    bool failed = false;
    runAction(owner,
              [&failed]() -> QCoro::Task<> {
                  co_await QCoro::sleepFor(10ms);
                  failed = true;
                  throw ConflictException();
              },
              {.afterFailure = [&] { afterFailure = true; }});
    delete owner;
    ASSERT_TRUE(test::waitUntil([&] { return failed; }));
    test::flushEvents();
    EXPECT_FALSE(afterFailure);
    EXPECT_TRUE(h.shown().isEmpty());
    EXPECT_TRUE(h.reported.isEmpty());
}

TEST(RunActionTest, OnACustomerPageTheRunnersOwnWordsAreInTheGuestsLanguage) {
    const struct Case {
        bool customerPage;
        std::exception_ptr error;
        FailureText text;
        QString shown;
    } cases[] = {
        {true,
         std::make_exception_ptr(ServerException(u"Erreur interne du serveur"_s, 500)),
         {},
         u"Error | Something went wrong. Please try again."_s},
        {true,
         std::make_exception_ptr(NetworkException()),
         {},
         u"Error | Check your connection and try again."_s},
        {true,
         std::make_exception_ptr(std::logic_error("bug")),
         {.faultLine = u"GuestPage._send"_s},
         u"Error | Something went wrong. Please try again."_s},
        // The action's own words stay as it gives them.
        {true,
         std::make_exception_ptr(NotFoundException()),
         {.title = u"Gone"_s, .notFound = u"This dish is gone."_s},
         u"Gone | This dish is gone."_s},
        // The back office keeps its French.
        {false,
         std::make_exception_ptr(ServerException(u"Erreur interne du serveur"_s, 500)),
         {},
         u"Erreur | Erreur interne du serveur"_s},
    };
    for (const Case& c : cases) {
        ActionHarness h;
        auto* page = new QWidget(&h.w.window);
        if (c.customerPage) {
            AppLocalizations::setLanguageScope(page, u"en");
        }
        bool done = false;
        FailureText text = c.text;
        text.afterFailure = [&] { done = true; };
        runAction(
            page,
            [error = c.error]() -> QCoro::Task<> {
                co_await QCoro::sleepFor(1ms);
                std::rethrow_exception(error);
            },
            std::move(text));
        ASSERT_TRUE(test::waitUntil([&] { return done; }));
        EXPECT_EQ(h.shown(), QStringList{c.shown});
        EXPECT_TRUE(h.reported.isEmpty());
    }
}

TEST(RunActionTest, AFailureShownInPlaceShowsNoToastAndANoticeGoesAsTheActionRunsAgain) {
    ActionHarness h;
    auto* notice = new KitNotice({.kind = KitNotice::Kind::error, .text = u"-"_s}, &h.w.window);
    notice->hide();
    const FailurePlace place = inNotice(notice);
    bool fails = true;
    bool done = false;
    const auto save = [&] {
        done = false;
        runAction(&h.w.window,
                  [&]() -> QCoro::Task<> {
                      co_await QCoro::sleepFor(1ms);
                      done = true;
                      if (fails) {
                          throw ConflictException(u"Le document a changé entre-temps."_s);
                      }
                  },
                  {.title = u"Enregistrement impossible"_s, .place = place});
    };
    save();
    ASSERT_TRUE(test::waitUntil([&] { return done; }));
    test::flushEvents();
    EXPECT_FALSE(notice->isHidden());
    EXPECT_EQ(notice->text(), u"Le document a changé entre-temps."_s);
    EXPECT_TRUE(h.shown().isEmpty());
    fails = false;
    save();
    EXPECT_TRUE(notice->isHidden());
    ASSERT_TRUE(test::waitUntil([&] { return done; }));

    // A place gone: the toast, as anywhere else.
    delete notice;
    fails = true;
    save();
    ASSERT_TRUE(test::waitUntil([&] { return !h.shown().isEmpty(); }));
    EXPECT_EQ(h.shown(), QStringList{u"Enregistrement impossible | Le document a changé entre-temps."_s});
}

TEST(RunActionTest, UnderAFormsFieldA422SaysEachMessageUnderItsOwnFieldAndAnyOtherFailureUnderTheOneNamed) {
    ActionHarness h;
    const QList<FieldSpec<>> specs{{.key = u"nom"_s, .caption = u"Nom"_s},
                                   {.key = u"prix"_s, .caption = u"Prix"_s}};
    auto* form = new KitForm(specs, &h.w.window);
    form->make(u"nom"_s, &h.w.window);
    form->make(u"prix"_s, &h.w.window);
    const struct Case {
        std::exception_ptr error;
        std::optional<QString> nom;
        std::optional<QString> prix;
    } cases[] = {
        {std::make_exception_ptr(ValidationException(
             FieldErrors{{u"prix"_s, {u" "_s, u"Prix invalide."_s}}, {u"tva"_s, {u"Taux inconnu."_s}}})),
         std::nullopt, u"Prix invalide."_s},
        // A 422 naming no field of the form, and any other refusal: under the field named.
        {std::make_exception_ptr(ValidationException(FieldErrors{{u"tva"_s, {u"Taux inconnu."_s}}})),
         u"Taux inconnu."_s, std::nullopt},
        {std::make_exception_ptr(ConflictException(u"Ce nom est déjà pris."_s)), u"Ce nom est déjà pris."_s,
         std::nullopt},
    };
    for (const Case& c : cases) {
        bool done = false;
        runAction(&h.w.window,
                  [error = c.error]() -> QCoro::Task<> {
                      co_await QCoro::sleepFor(1ms);
                      std::rethrow_exception(error);
                  },
                  {.afterFailure = [&] { done = true; }, .place = underField(form, u"nom"_s)});
        ASSERT_TRUE(test::waitUntil([&] { return done; }));
        EXPECT_EQ(form->shownError(u"nom"_s), c.nom);
        EXPECT_EQ(form->shownError(u"prix"_s), c.prix);
    }
    EXPECT_TRUE(h.shown().isEmpty());
}

}  // namespace
}  // namespace tavik
