// The bistro's owner completes the customer terms on the demo: fills the missing passage, gives
// the mediator's web site, previews the document and publishes it; the new version heads the
// history.

#include "e2e/demo_app.h"
#include "features/staff/settings/widgets/conditions_apercu_sheet.h"
#include "platform/async/launch.h"
#include "router/app_router.h"
#include "router/route_names.h"
#include "support/async_test.h"
#include "support/widget_test.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QPushButton>
#include <QTextBrowser>

namespace tavik::e2e {
namespace {

using namespace std::chrono_literals;
using namespace Qt::StringLiterals;

class SettingsTermsE2e : public ::testing::Test {
  protected:
    DemoApp demo;

    // The shown widget of that name.
    template <class W = QWidget>
    W* termsNamed(const QString& name) {
        for (W* found : demo.app().findChildren<W*>(name)) {
            if (found->isVisibleTo(&demo.app())) {
                return found;
            }
        }
        return nullptr;
    }
    [[nodiscard]] bool termsShown(const QString& name) {
        return test::waitUntil([&] { return termsNamed(name) != nullptr; }, 10s);
    }
    [[nodiscard]] bool termsEnabled(const QString& name) {
        return test::waitUntil(
            [&] {
                auto* button = termsNamed<QPushButton>(name);
                return button && button->isEnabled();
            },
            10s);
    }
    QList<QJsonObject> termsVersions() {
        return demo.backend().store().where(u"conditions_versions"_s, u"resto_id"_s,
                                            u"resto-bistrot-halles"_s);
    }
};

TEST_F(SettingsTermsE2e, TheOwnerCompletesPreviewsAndPublishesTheTerms) {
    demo.signInWithEmail(u"camille@bistrot-halles.fr"_s, u"Halles2026!"_s);
    ASSERT_TRUE(demo.reach(RouteNames::staffDashboard)) << demo.location().toStdString();
    launch(&demo.app(), demo.app().appRouter().router().go(RouteNames::staffParametresConditionsClient));
    ASSERT_TRUE(demo.reach(RouteNames::staffParametresConditionsClient)) << demo.location().toStdString();
    ASSERT_TRUE(test::waitForText(&demo.app(), u"Il reste 2 éléments à compléter avant de publier"_s,
                                  test::TextMatch::Exact, 10s));
    ASSERT_TRUE(termsShown(u"conditions-version-2"_s));
    demo.snapshotAtBothWidths(u"e2e_settings_terms_missing"_s);

    // The mediator's web site.
    ASSERT_TRUE(termsShown(u"conditions-mediateur-site"_s));
    test::replaceText(termsNamed(u"conditions-mediateur-site"_s), u"https://www.cm2c.net"_s);
    ASSERT_TRUE(termsEnabled(u"conditions-mediateur-enregistrer"_s));
    test::click(termsNamed(u"conditions-mediateur-enregistrer"_s));
    ASSERT_TRUE(demo.waitForToast(u"Médiateur enregistré"_s));
    ASSERT_TRUE(test::waitForText(&demo.app(), u"Il reste 1 élément à compléter avant de publier"_s,
                                  test::TextMatch::Exact, 10s));

    // The missing passage, typed then previewed: the preview saves it first.
    test::replaceText(termsNamed(u"conditions-emplacement-politique_retard"_s),
                      u"Au-delà de 20 minutes de retard sans nouvelles, la table peut être rendue."_s);
    ASSERT_TRUE(test::waitUntil([&] { return termsNamed(u"conditions-manquants"_s) == nullptr; }, 10s));
    test::click(termsNamed(u"conditions-apercu"_s));
    ASSERT_TRUE(termsShown(u"conditionsApercuSheet"_s));
    auto* sheet = termsNamed<settings::ConditionsApercuSheet>(u"conditionsApercuSheet"_s);
    ASSERT_TRUE(sheet);
    EXPECT_TRUE(sheet->document()->toPlainText().contains(u"Au-delà de 20 minutes de retard"_s));
    EXPECT_EQ(sheet->marqueursRestants(), 1);  // the optional deposit passage is still empty
    demo.snapshotAtBothWidths(u"e2e_settings_terms_preview"_s);
    test::click(termsNamed(u"conditionsApercuFermer"_s));
    ASSERT_TRUE(test::waitUntil([&] { return DemoApp::topModal(&demo.app()) == nullptr; }, 10s));

    // Publishing: version 3 is in force and heads the history.
    ASSERT_TRUE(termsEnabled(u"conditions-publier"_s));
    test::click(termsNamed(u"conditions-publier"_s));
    ASSERT_TRUE(demo.waitForToast(u"Conditions publiées (version 3)"_s));
    ASSERT_TRUE(termsShown(u"conditions-version-3"_s));
    EXPECT_EQ(termsVersions().size(), 3);
    EXPECT_TRUE(test::waitForText(
        &demo.app(), u"Vos conditions publiées sont déjà à jour : il n'y a rien de nouveau à publier."_s,
        test::TextMatch::Exact, 10s));
    // The status card is built again for the new version: the former one may still be on screen
    // until its deferred deletion, so every shown line of that name is read.
    EXPECT_TRUE(test::waitUntil(
        [&] {
            for (QLabel* line : demo.app().findChildren<QLabel*>(u"conditions-statut-version"_s)) {
                if (line->isVisibleTo(&demo.app()) && line->text().contains(u"Version 3, publiée le "_s)) {
                    return true;
                }
            }
            return false;
        },
        10s));
    demo.snapshotAtBothWidths(u"e2e_settings_terms_published"_s);
}

}  // namespace
}  // namespace tavik::e2e
