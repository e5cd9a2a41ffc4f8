// The terminal and location creation forms' submission over the stand-in back-end: busy while the
// request runs, idle afterwards with no message, the refusal raised for the sheet to word.

#include "core/api/app_exception.h"
#include "core/offline/offline_test_session.h"
#include "etablissement_screen_fixture.h"
#include "features/staff/etablissement/state/create_device_form_notifier.h"
#include "features/staff/etablissement/state/create_table_form_notifier.h"
#include "support/async_test.h"

#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonObject>

#include <functional>

using namespace Qt::StringLiterals;

namespace tavik::etablissement {
namespace {

using test::StandInResponse;

// One form's request: where it goes, what a success answers, and the submission itself, which
// gives the created id.
struct CreationForm {
    const char* name;
    // Used both to script the answer and to wait for the request, so it must be exactly the path
    // that submit posts to.
    const char* path;
    QJsonObject created;
    QString createdId;
    // The task starts running as soon as it is called, as QCoro tasks do: the busy test relies on
    // the request leaving before anything awaits it.
    std::function<QCoro::Task<QString>(ProviderContainer&)> submit;
    std::function<bool(ProviderContainer&)> isSubmitting;
    std::function<bool(ProviderContainer&)> hasMessages;
};

QList<CreationForm> creationForms() {
    return {
        {"terminal", "/devices/", QJsonObject{{"device", test_support::appareilJson(u"d9"_s, u"BAR1"_s)}},
         u"d9"_s,
         [](ProviderContainer& c) -> QCoro::Task<QString> {
             // This lambda is a coroutine that keeps only a reference to the container, so the
             // container must outlive the task. It captures nothing, hence nothing depends on the
             // lambda object once the coroutine is suspended.
             auto submitting = c.notifier(createDeviceFormNotifierProvider)
                                   .submit(u"r1"_s, u"Bar"_s, u"Secret-12"_s, QString());
             co_return (co_await submitting).id;
         },
         [](ProviderContainer& c) { return c.read(createDeviceFormNotifierProvider).isSubmitting; },
         [](ProviderContainer& c) { return c.read(createDeviceFormNotifierProvider).hasMessages(); }},
        {"location", "/tables/", QJsonObject{{"id", "t-42"}}, u"t-42"_s,
         [](ProviderContainer& c) -> QCoro::Task<QString> {
             // An absent id becomes an empty string, which then fails the comparison with "t-42"
             // in the test instead of throwing here.
             auto submitting = c.notifier(createTableFormNotifierProvider).submit(1, u"r1"_s, 4, 12);
             co_return (co_await submitting).value_or(QString());
         },
         [](ProviderContainer& c) { return c.read(createTableFormNotifierProvider).isSubmitting; },
         [](ProviderContainer& c) { return c.read(createTableFormNotifierProvider).hasMessages(); }},
    };
}

class CreationFormsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The empty listeners below give both forms a listener before the first submission, so
        // their state is observed throughout while the tests read it from outside.
        container = std::make_unique<ProviderContainer>(session.overrides(backend, u"r1"_s));
        container->listen(createDeviceFormNotifierProvider, &owner, [](const auto&) {});
        container->listen(createTableFormNotifierProvider, &owner, [](const auto&) {});
    }

    // Declaration order matters: members are destroyed in reverse, so the listeners' owner goes
    // first, then the container, while the session and back-end it was built from still exist.
    test::StandInBackend backend;
    test::OfflineTestSession session;
    std::unique_ptr<ProviderContainer> container;
    QObject owner;
};

TEST_F(CreationFormsTest, BusyWhileTheRequestRunsThenIdleWithTheCreatedId) {
    for (const CreationForm& form : creationForms()) {
        SCOPED_TRACE(form.name);
        // Holding the 201 back keeps the submission pending. Otherwise the answer could arrive
        // before the busy state is checked.
        backend.on("POST", form.path, StandInResponse::json(form.created, 201).heldUntilReleased());
        auto submitting = form.submit(*container);
        ASSERT_TRUE(backend.waitForRequests("POST", form.path, 1));
        EXPECT_TRUE(form.isSubmitting(*container));
        // The answer has to be released before the task is run to its end, because the task cannot
        // finish while the request is held.
        backend.releaseHeld();
        EXPECT_EQ(test::runTask(std::move(submitting)), form.createdId);
        EXPECT_FALSE(form.isSubmitting(*container));
        EXPECT_FALSE(form.hasMessages(*container));
    }
}

TEST_F(CreationFormsTest, ARefusalIsRaisedForTheSheetAndLeavesTheFormIdleWithoutMessage) {
    struct Refusal {
        const char* name;
        StandInResponse answer;
        AppErrorKind kind;
    };
    // Each row pairs an answer with the error kind expected from it. The 422 even names a field,
    // yet the form must still hold no message of its own.
    const Refusal refusals[] = {
        {"409", StandInResponse::json(QJsonObject{{"detail", "déjà pris"}}, 409), AppErrorKind::conflict},
        {"422",
         StandInResponse::json(
             QJsonObject{{"detail", QJsonArray{QJsonObject{{"loc", QJsonArray{"body", "name"}},
                                                           {"msg", "Field required"}}}}},
             422),
         AppErrorKind::validation},
        {"403", StandInResponse::json(QJsonObject{{"detail", "non"}}, 403), AppErrorKind::forbidden},
        {"no network", StandInResponse::drop(), AppErrorKind::network},
    };
    for (const CreationForm& form : creationForms()) {
        // One container serves all eight submissions, two forms times four refusals, so a form
        // left busy by one refusal would carry that state into the next.
        for (const Refusal& refusal : refusals) {
            SCOPED_TRACE(std::string(form.name) + " " + refusal.name);
            backend.on("POST", form.path, refusal.answer);
            // Stays empty when nothing is raised, so a submission that unexpectedly succeeds fails
            // the comparison below rather than passing unnoticed.
            std::optional<AppErrorKind> raised;
            try {
                test::runTask(form.submit(*container));
            } catch (const AppException& e) {
                raised = e.kind();
            }
            EXPECT_EQ(raised, refusal.kind);
            EXPECT_FALSE(form.isSubmitting(*container));
            EXPECT_FALSE(form.hasMessages(*container));
        }
    }
}

}  // namespace
}  // namespace tavik::etablissement
