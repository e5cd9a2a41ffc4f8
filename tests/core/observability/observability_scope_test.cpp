#include "core/observability/observability_scope.h"

#include "core/api/app_exception.h"
#include "core/auth/auth_providers.h"
#include "core/models/enums/user_role.h"
#include "core/observability/error_reporter.h"
#include "core/observability/observability_scope_sync.h"
#include "core/observability/sentry_provider_observer.h"
#include "platform/crash/crash_service_fixture.h"
#include "platform/state/state.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace tavik {
namespace {

using Tags = QList<QPair<QString, std::optional<QString>>>;

const QString kResto = QStringLiteral("resto-1");

UserModel user(std::optional<QString> restoId) {
    UserModel u;
    u.id = QStringLiteral("user-1");
    u.role = UserRole::serveur;
    u.email = QStringLiteral("jean@example.com");
    u.idResto = std::move(restoId);
    return u;
}

DeviceModel device() {
    DeviceModel d;
    d.id = QStringLiteral("dev-9");
    d.idResto = QStringLiteral("resto-d");
    return d;
}

AuthState signedInUser() {
    return AuthStateAuthenticatedUser{user(kResto), QStringLiteral("access"), QStringLiteral("refresh"), {}};
}

AuthState terminalWaiting() {
    return AuthStateAuthenticatedDevicePending{device(), QStringLiteral("device-token"), user(kResto)};
}

AuthState terminalOperator(std::optional<QString> restoId = kResto) {
    return AuthStateAuthenticatedDeviceOperator{user(std::move(restoId)), device(), {}, QStringLiteral("a"),
                                                QStringLiteral("d"),      {}};
}

TEST(StaffIdentityTest, FollowsTheAuthenticationState) {
    EXPECT_FALSE(staffIdentityFrom(AuthStateBootstrapping{}).has_value());
    EXPECT_FALSE(staffIdentityFrom(AuthStateUnauthenticated{}).has_value());
    const QString role = wireCode(UserRole::serveur);
    EXPECT_EQ(staffIdentityFrom(signedInUser()),
              (StaffIdentity{QStringLiteral("user"), kResto, role, std::nullopt, QStringLiteral("user-1")}));
    EXPECT_EQ(staffIdentityFrom(terminalWaiting()),
              (StaffIdentity{QStringLiteral("device"), QStringLiteral("resto-d"), std::nullopt,
                             QStringLiteral("dev-9"), std::nullopt}));
    EXPECT_EQ(staffIdentityFrom(terminalOperator()),
              (StaffIdentity{QStringLiteral("device_operator"), kResto, role, QStringLiteral("dev-9"),
                             QStringLiteral("user-1")}));
    // An operator without restaurant is reported with the terminal's.
    EXPECT_EQ(staffIdentityFrom(terminalOperator(std::nullopt))->restoId, "resto-d");
    EXPECT_EQ(staffIdentityFrom(terminalOperator(QString()))->restoId, "resto-d");
}

class ObservabilityScopeTest : public ::testing::Test {
  protected:
    void SetUp() override {
        scope().reset();
        service_.initClient();
        scope().apply();
    }
    void TearDown() override { scope().reset(); }

    static ObservabilityScope& scope() { return ObservabilityScope::instance(); }
    const CrashScope& pushed() const { return CrashClient::current()->scope(); }

    test::CrashServiceFixture service_;
};

TEST_F(ObservabilityScopeTest, StartsAnonymousWithoutUser) {
    EXPECT_EQ(pushed().tags(),
              (QMap<QString, QString>{{QStringLiteral("auth_type"), QStringLiteral("anonymous")}}));
    EXPECT_FALSE(pushed().user().has_value());
    EXPECT_FALSE(scope().effectiveUserId().has_value());
}

TEST_F(ObservabilityScopeTest, OperatorOnTerminalIsReportedAsTheTerminal) {
    scope().setStaffIdentity(staffIdentityFrom(terminalOperator()));
    EXPECT_EQ(pushed().tags(),
              (QMap<QString, QString>{{QStringLiteral("auth_type"), QStringLiteral("device_operator")},
                                      {QStringLiteral("resto_id"), kResto},
                                      {QStringLiteral("role"), wireCode(UserRole::serveur)},
                                      {QStringLiteral("device_id"), QStringLiteral("dev-9")},
                                      {QStringLiteral("parcours"), QStringLiteral("staff")}}));
    EXPECT_EQ(pushed().user()->id, "device:dev-9");

    // The operator leaves, the terminal stays signed in.
    scope().setStaffIdentity(staffIdentityFrom(terminalWaiting()));
    EXPECT_EQ(pushed().tags().value(QStringLiteral("auth_type")), "device");
    EXPECT_FALSE(pushed().tags().contains(QStringLiteral("role")));
    EXPECT_EQ(pushed().user()->id, "device:dev-9");

    // Signed out: tags of an anonymous visitor, no user.
    scope().setStaffIdentity(std::nullopt);
    EXPECT_EQ(pushed().tags(),
              (QMap<QString, QString>{{QStringLiteral("auth_type"), QStringLiteral("anonymous")}}));
    EXPECT_FALSE(pushed().user().has_value());
}

TEST_F(ObservabilityScopeTest, CustomerWebSessionAndStaffIdentity) {
    scope().setClientWebResto(QStringLiteral("resto-web"));
    EXPECT_EQ(scope().effectiveTags(), (Tags{{QStringLiteral("auth_type"), QStringLiteral("anonymous")},
                                             {QStringLiteral("resto_id"), QStringLiteral("resto-web")},
                                             {QStringLiteral("role"), std::nullopt},
                                             {QStringLiteral("device_id"), std::nullopt},
                                             {QStringLiteral("parcours"), QStringLiteral("client_web")}}));
    EXPECT_FALSE(pushed().user().has_value());

    scope().setStaffIdentity(staffIdentityFrom(signedInUser()));
    EXPECT_EQ(pushed().tags().value(QStringLiteral("resto_id")), kResto);
    EXPECT_EQ(pushed().tags().value(QStringLiteral("parcours")), "staff");
    EXPECT_EQ(pushed().user()->id, "user-1");

    scope().setClientWebResto(QString());  // an empty id counts as none
    EXPECT_FALSE(scope().clientWebRestoId().has_value());
}

TEST_F(ObservabilityScopeTest, SettingTheSameIdentityAgainPushesNothing) {
    scope().setStaffIdentity(staffIdentityFrom(signedInUser()));
    CrashClient::current()->configureScope([](CrashScope& s) { s.removeTag(QStringLiteral("role")); });
    scope().setStaffIdentity(staffIdentityFrom(signedInUser()));
    EXPECT_FALSE(pushed().tags().contains(QStringLiteral("role")));
    scope().setClientWebResto(std::nullopt);
    EXPECT_FALSE(pushed().tags().contains(QStringLiteral("role")));
}

// An authentication notifier whose state the test sets.
class TestAuthNotifier : public AuthNotifier {
  public:
    AuthState build(Ref&) override { return AuthStateBootstrapping{}; }
    void set(AuthState state) { setState(std::move(state)); }
};

TEST_F(ObservabilityScopeTest, SynchroniserFollowsTheAuthenticationState) {
    ProviderContainer container(
        {authNotifierProvider.overrideWith([] { return std::make_shared<TestAuthNotifier>(); })});
    const Scope handle = container.scope();
    (void)handle.read(observabilityScopeSyncProvider);  // the root view keeps it alive
    EXPECT_FALSE(scope().staffIdentity().has_value());
    auto& auth = static_cast<TestAuthNotifier&>(handle.notifier(authNotifierProvider));

    auth.set(signedInUser());
    EXPECT_EQ(scope().staffIdentity()->authType, "user");
    EXPECT_EQ(pushed().user()->id, "user-1");
    auth.set(terminalOperator());
    EXPECT_EQ(pushed().tags().value(QStringLiteral("auth_type")), "device_operator");
    EXPECT_EQ(pushed().user()->id, "device:dev-9");
    auth.set(AuthStateUnauthenticated{});
    EXPECT_FALSE(scope().staffIdentity().has_value());
    EXPECT_EQ(pushed().tags().value(QStringLiteral("auth_type")), "anonymous");
}

inline const Provider<int> failingProvider{"failingProvider",
                                           [](Ref&) -> int { throw std::logic_error("broken"); }};
inline const FutureProvider<int> failingFutureProvider{"failingFutureProvider", [](Ref&) -> QCoro::Task<int> {
                                                           throw std::out_of_range("late");
                                                           co_return 0;
                                                       }};
inline const FutureProvider<int> offlineProvider{"offlineProvider", [](Ref&) -> QCoro::Task<int> {
                                                     throw NetworkException();
                                                     co_return 0;
                                                 }};

TEST_F(ObservabilityScopeTest, ProviderObserverReportsFailingProviders) {
    ErrorReporter::forgetReportedErrors();
    ProviderContainer container({}, {std::make_shared<SentryProviderObserver>()});
    const Scope handle = container.scope();
    EXPECT_THROW((void)handle.read(failingProvider), std::logic_error);
    EXPECT_THROW((void)test::runTask(handle.future(failingFutureProvider)), std::out_of_range);
    EXPECT_THROW((void)test::runTask(handle.future(offlineProvider)), NetworkException);
    ASSERT_TRUE(service_.waitForEvents(2));
    test::runEventsFor(std::chrono::milliseconds(50));
    const QList<QJsonObject> events = service_.events();
    ASSERT_EQ(events.size(), 2);  // the network failure is expected
    QStringList logNames;
    for (const QJsonObject& event : events) {
        EXPECT_EQ(test::eventTags(event).value("capture").toString(), "provider");
        logNames.append(test::eventTags(event).value("log_name").toString());
    }
    logNames.sort();
    EXPECT_EQ(logNames,
              (QStringList{QStringLiteral("failingFutureProvider"), QStringLiteral("failingProvider")}));
}

}  // namespace
}  // namespace tavik
