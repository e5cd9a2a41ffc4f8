// The owner of a new restaurant signs in to the demo and goes through the first run to its end:
// the legal documents, the establishment's e-mail, a table created from its step, then the
// dashboard; what the steps wrote is in the demo's store.

#include "e2e/demo_app.h"
#include "features/onboarding/pages/onboarding_flow_page.h"
#include "router/route_names.h"
#include "shared/components/tavik_modal.h"
#include "support/async_test.h"
#include "support/widget_test.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace tavik::e2e {
namespace {

using namespace std::chrono_literals;
using namespace Qt::StringLiterals;

const QString kMargaux = u"resto-table-margaux"_s;

class OnboardingE2e : public ::testing::Test {
  protected:
    DemoApp demo;

    onboarding::OnboardingFlowPage* page() {
        return qobject_cast<onboarding::OnboardingFlowPage*>(demo.app().currentPage());
    }
    QString title() {
        auto* body = page() ? test::findByName<QWidget>(page(), u"onboardingStepBody"_s) : nullptr;
        auto* label = body ? test::findByName<QLabel>(body, u"stepTitle"_s) : nullptr;
        return label ? label->text() : QString();
    }
    QPushButton* primary() { return test::findByName<QPushButton>(page(), u"onboardingPrimary"_s); }
    // Presses the step's main button and waits for the next step.
    void next() {
        const int before = page()->position();
        test::click(primary());
        ASSERT_TRUE(test::waitUntil([&] { return page() && page()->position() == before + 1; }, 10s))
            << "still on " << title().toStdString();
    }
    bool sheetOpen() { return !TavikModalOverlay::openIn(&demo.app()).isEmpty(); }
};

TEST_F(OnboardingE2e, TheNewRestaurantsOwnerGoesThroughTheFirstRunToTheDashboard) {
    demo.signInWithEmail(u"margaux@table-margaux.fr"_s, u"Margaux2026!"_s);
    ASSERT_TRUE(demo.reach(RouteNames::onboarding)) << demo.location().toStdString();
    ASSERT_TRUE(
        test::waitUntil([&] { return page() && page()->position() >= 0 && !title().isEmpty(); }, 10s));
    EXPECT_EQ(title(), u"Bienvenue sur Tavik"_s);
    next();

    // Every document is pending: the button waits for each box.
    const QList<QCheckBox*> boxes = page()->findChildren<QCheckBox*>(u"legalCheck"_s);
    ASSERT_GE(boxes.size(), 2);
    EXPECT_FALSE(primary()->isEnabled());
    for (QCheckBox* box : page()->findChildren<QCheckBox*>(u"legalCheck"_s)) {
        box->click();
    }
    ASSERT_TRUE(primary()->isEnabled());
    next();

    EXPECT_EQ(title(), u"Votre établissement"_s);
    ASSERT_TRUE(
        test::waitUntil([&] { return test::findByName<QLineEdit>(page(), u"etablissementEmail"_s); }, 10s));
    test::replaceText(test::findByName<QLineEdit>(page(), u"etablissementEmail"_s),
                      u"bonjour@table-margaux.fr"_s);
    demo.snapshotAtBothWidths(u"e2e_onboarding_etablissement"_s);
    next();  // the e-mail saved
    next();  // card payments, left for later
    next();  // e-invoicing
    EXPECT_EQ(title(), u"Créer un comptoir"_s);
    next();

    EXPECT_EQ(title(), u"Créer une table"_s);
    test::click(test::findByName<QAbstractButton>(page(), u"createTable"_s));
    ASSERT_TRUE(test::waitUntil([&] { return sheetOpen(); }));
    test::runEventsFor(350ms);  // the sheet's entry
    test::clickText(TavikModalOverlay::openIn(&demo.app()).value(0), u"Créer"_s);
    ASSERT_TRUE(test::waitUntil([&] { return !sheetOpen(); }, 10s));
    next();

    EXPECT_EQ(title(), u"Article d'inventaire"_s);
    next();
    // No article yet: the container step says so.
    EXPECT_EQ(title(), u"Contenants & stocks"_s);
    ASSERT_TRUE(test::waitUntil([&] {
        auto* note = test::findByName<QWidget>(page(), u"contenantNeedsArticle"_s);
        return note && note->isVisible();
    }));
    next();
    EXPECT_EQ(title(), u"Créer un produit"_s);
    next();
    EXPECT_EQ(title(), u"QR codes"_s);
    next();
    EXPECT_EQ(title(), u"Tout est prêt"_s);
    EXPECT_EQ(test::shownText(primary()), u"Terminer et accéder à mon espace"_s);
    test::click(primary());
    ASSERT_TRUE(demo.reach(RouteNames::staffDashboard)) << demo.location().toStdString();

    demo::DemoStore& store = demo.backend().store();
    const auto onboarding = store.find(u"resto_onboarding"_s, kMargaux);
    ASSERT_TRUE(onboarding.has_value());
    EXPECT_TRUE(onboarding->value("completed"_L1).toBool());
    EXPECT_EQ(store.find(u"restos"_s, kMargaux)->value("email"_L1).toString(), u"bonjour@table-margaux.fr"_s);
    const QList<QJsonObject> tables = store.where(u"tables"_s, u"id_resto"_s, kMargaux);
    ASSERT_EQ(tables.size(), 1);
    EXPECT_EQ(tables.first().value("numero"_L1).toInteger(), 1);
    EXPECT_EQ(store.where(u"legal_consents"_s, u"user_id"_s, u"user-margaux-lambert"_s).size(), boxes.size());
}

}  // namespace
}  // namespace tavik::e2e
