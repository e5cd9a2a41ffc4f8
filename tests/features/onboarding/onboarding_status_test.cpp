// The onboarding status records, the rules of the flow, the API and the status provider.

#include "features/onboarding/data/onboarding_api.h"
#include "features/onboarding/state/onboarding_status_provider.h"
#include "features/onboarding/utils/onboarding_rules.h"
#include "support/async_test.h"
#include "support/auth/sign_in_session.h"

#include <gtest/gtest.h>

#include <QJsonDocument>

namespace tavik::onboarding {
namespace {

using test::StandInResponse;
using namespace Qt::StringLiterals;
using K = OnboardingStepKind;

// Both a parsing error and a record that fromJson() refuses leave here as exceptions, which the
// test on broken documents relies on.
OnboardingStatus read(const char* json) {
    return OnboardingStatus::fromJson(Json::parse(json));
}

// A null part and an absent one are read alike: "legal" is null, "resto_onboarding" is missing,
// and both end up as default records. An absent role becomes an empty string.
TEST(OnboardingStatusJson, MissingPartsReadWithTheirDefaults) {
    const OnboardingStatus status = read(R"({"needs_onboarding": true, "legal": null})");
    EXPECT_TRUE(status.needsOnboarding);
    EXPECT_EQ(status.role, QString());
    EXPECT_FALSE(status.isPatron);
    EXPECT_EQ(status.legal, LegalStatus{});
    EXPECT_EQ(status.restoOnboarding, RestoOnboardingStatus{});
    // Only the start of the text is compared, and the empty role shows as nothing between its
    // colon and the comma.
    EXPECT_TRUE(
        status.toString().startsWith(u"OnboardingStatus(needsOnboarding: true, role: , isPatron: false"_s));
}

// A document type the application does not know yet keeps the status readable, so the person is
// still asked to accept it, and it keeps its name.
TEST(OnboardingStatusJson, AnUnknownDocumentTypeIsKeptByItsName) {
    const OnboardingStatus status = read(R"({"needs_onboarding": true, "legal": {"pending": [
        {"document_type": "CGU", "document_version": "2025-01"},
        {"document_type": "CHARTE_IA", "document_version": "1"}], "accepted": [], "all_accepted": false}})");
    ASSERT_EQ(status.legal.pending.size(), 2);
    EXPECT_EQ(status.legal.pending[0].documentType, LegalDocumentType::cgu());
    EXPECT_EQ(status.legal.pending[1].documentType.wire(), u"CHARTE_IA"_s);
    EXPECT_FALSE(status.legal.pending[1].documentType.known());
    // No entry exists for this type, so its wire name serves as the title and there is no document
    // to open: the asset is empty.
    const LegalDocEntry entry = legalDocEntry(status.legal.pending[1].documentType);
    EXPECT_EQ(entry.title, u"CHARTE_IA"_s);
    EXPECT_TRUE(entry.asset.isEmpty());
    // Written back under its own name.
    EXPECT_EQ(OnboardingStatus::fromJson(status.toJson()), status);
}

// Leniency stops at missing parts: an entry that is present must be complete. The cases are a
// pending document without a version, an accepted one with only its type and version, an empty
// type, and a state holding nothing but its step.
TEST(OnboardingStatusJson, BrokenDocumentsMakeTheAnswerUnreadable) {
    for (const char* json : {
             R"({"legal": {"pending": [{"document_type": "CGU"}]}})",
             R"({"legal": {"accepted": [{"document_type": "CGU", "document_version": "1"}]}})",
             R"({"legal": {"pending": [{"document_type": "", "document_version": "1"}]}})",
             R"({"resto_onboarding": {"completed": true, "state": {"step": 3}}})",
         }) {
        SCOPED_TRACE(json);
        EXPECT_ANY_THROW(read(json));
    }
}

// Sets just the three facts that the rules below are tried on; everything else keeps its default.
// `accepted` false leaves the list of accepted documents empty.
OnboardingStatus status(bool patron, bool restoCompleted, bool accepted) {
    OnboardingStatus s;
    s.isPatron = patron;
    s.restoOnboarding.completed = restoCompleted;
    if (accepted) {
        s.legal.accepted << AcceptedLegalDocument{LegalDocumentType::cgu(), u"1"_s,
                                                  QDateTime::currentDateTimeUtc()};
    }
    return s;
}

// What makes a run a re-acceptance differs by role. For an owner it is the completed
// establishment, for an employee an earlier acceptance. Each case sets the other flag the opposite
// way: the first owner has accepted a document but has no completed establishment, so the full
// journey of 12 steps is due.
TEST(OnboardingRules, StepsByJourney) {
    const struct {
        const char* name;
        OnboardingStatus status;
        bool reacceptation;
        QList<K> steps;
    } cases[] = {
        {"owner, first run",
         status(true, false, true),
         false,
         {K::welcome, K::legal, K::etablissement, K::stripe, K::einvoice, K::comptoir, K::table, K::article,
          K::contenant, K::produit, K::qr, K::finish}},
        {"owner with a completed establishment and nothing accepted",
         status(true, true, false),
         true,
         {K::legal, K::finish}},
        {"employee, first run even with a completed establishment",
         status(false, true, false),
         false,
         {K::welcome, K::legal, K::finish}},
        {"employee who accepted before", status(false, false, true), true, {K::legal, K::finish}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A re-acceptance skips the welcome and goes straight to the legal step, for owners and
        // employees alike.
        EXPECT_EQ(estUneReacceptationLegale(c.status), c.reacceptation);
        EXPECT_EQ(computeOnboardingSteps(c.status), c.steps);
    }
    EXPECT_EQ(stepLabel(K::finish), u"C'est parti"_s);
}

// Among these values only "PATRON" gets the manager's label; the others, a lower-case one
// included, share the general label.
TEST(OnboardingRules, RoleLabels) {
    EXPECT_EQ(roleLabel(u"PATRON"_s), u"gérant"_s);
    EXPECT_EQ(roleLabel(u"ADMIN"_s), u"collaborateur"_s);
    EXPECT_EQ(roleLabel(u"serveur"_s), u"collaborateur"_s);
}

// An absent version and an empty one give the same subject, with no gap left where the version
// would stand.
TEST(OnboardingRules, RefusalMail) {
    EXPECT_EQ(buildRefusMailSubject(std::nullopt), u"Refus des CGV — demande de résiliation"_s);
    EXPECT_EQ(buildRefusMailSubject(u""_s), u"Refus des CGV — demande de résiliation"_s);
    EXPECT_EQ(buildRefusMailSubject(u"2025-03"_s), u"Refus des CGV 2025-03 — demande de résiliation"_s);
    // The fully encoded form is compared because the subject holds spaces and non-ASCII letters:
    // the dash becomes its three UTF-8 bytes %E2%80%94 and "é" becomes %C3%A9.
    const QString link = buildRefusMailtoUri(u"2025-03"_s).toString(QUrl::FullyEncoded);
    EXPECT_EQ(link,
              u"mailto:"_s + publisherContactEmail() +
                  u"?subject=Refus%20des%20CGV%202025-03%20%E2%80%94%20demande%20de%20r%C3%A9siliation"_s);
}

// The container is declared last and so destroyed first, while the back-end and the session that
// its overrides were built from still exist.
class OnboardingApiTest : public ::testing::Test {
  protected:
    test::StandInBackend backend;
    test::AuthTestSession session;
    std::unique_ptr<ProviderContainer> container;
    // Must be called before the container is used, which is null until then; each test chooses its
    // own sign-in state here.
    void build(AuthState auth) {
        container = std::make_unique<ProviderContainer>(session.overrides(backend, std::move(auth)));
    }
};

// Calls the API object directly, without the status provider, so being signed out does not keep
// the requests from leaving.
TEST_F(OnboardingApiTest, CallsAndBodies) {
    build(AuthStateUnauthenticated{});
    backend.on("POST", "/legal/consent", StandInResponse::json(QJsonObject{{"all_accepted", true}}));
    backend.on("PATCH", "/onboarding/resto", StandInResponse::json(QJsonObject{{"needs_onboarding", false}}));
    const auto api = container->read(onboardingApiProvider);
    const LegalStatus legal =
        test::runTask(api->acceptLegal({LegalDocumentType::cgv(), LegalDocumentType::dpa()}));
    EXPECT_TRUE(legal.allAccepted);
    // The documents travel under their wire names, in the order given to acceptLegal().
    EXPECT_EQ(backend.lastRequest("POST", "/legal/consent")->jsonObject(),
              (QJsonObject{{"document_types", QJsonArray{"CGV", "DPA"}}}));
    test::runTask(api->patchResto());
    // patchResto() takes no argument: its request always says that the establishment's part is
    // complete.
    EXPECT_EQ(backend.lastRequest("PATCH", "/onboarding/resto")->jsonObject(),
              (QJsonObject{{"complete", true}}));
    // A 204 has no body to read a status from. getStatus() must then throw and not hand back a
    // default status, which would look like "nothing to do".
    backend.on("GET", "/onboarding/status", StandInResponse::empty(204));
    EXPECT_ANY_THROW(test::runTask(api->getStatus()));
}

// The provider answers with the default status by itself: no route is scripted, and the list of
// requests must stay empty.
TEST_F(OnboardingApiTest, SignedOutAsksNothing) {
    build(AuthStateUnauthenticated{});
    EXPECT_EQ(test::runTask(container->scope().future(onboardingStatusProvider)), OnboardingStatus{});
    EXPECT_TRUE(backend.requests().isEmpty());
}

// The counterpart for a signed-in user: the same provider now asks the server, and a partial
// answer is enough for the status to be read.
TEST_F(OnboardingApiTest, SignedInReadsTheServer) {
    UserModel user;
    user.id = u"u1"_s;
    build(AuthStateAuthenticatedUser{user, u"a"_s, u"r"_s, {}});
    backend.on("GET", "/onboarding/status",
               StandInResponse::json(QJsonObject{{"needs_onboarding", true}, {"role", "SERVEUR"}}));
    const OnboardingStatus status = test::runTask(container->scope().future(onboardingStatusProvider));
    EXPECT_TRUE(status.needsOnboarding);
    EXPECT_EQ(status.role, u"SERVEUR"_s);
}

}  // namespace
}  // namespace tavik::onboarding
