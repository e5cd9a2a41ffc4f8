// The publisher's back office against the demo back-end: the super-administrator enters through
// "Tavik Admin", opens a restaurant, verifies its chains, sees emission refused, completes the
// attestation configuration, emits and downloads; a staff member sees six entries and is sent
// away from the team page.

#include "e2e/demo_app.h"
#include "features/admin/attestation_config/pages/attestation_config_page.h"
#include "features/admin/shell/widgets/admin_sidebar_entry.h"
#include "platform/async/launch.h"
#include "platform/os/os_services_provider.h"
#include "platform/os/recording_os_services.h"
#include "router/app_router.h"
#include "router/route_names.h"
#include "shared/components/kit_button.h"
#include "shared/components/kit_text_field.h"
#include "support/async_test.h"
#include "support/widget_test.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

namespace tavik::e2e {
namespace {

using namespace Qt::StringLiterals;

// Matches the exact label among visible entries only. A null result also serves as proof that an
// entry is not offered, as the staff member's test checks for the attestation configuration.
admin::AdminSidebarEntry* adminEntry(QWidget* root, const QString& label) {
    if (!root) {
        return {};
    }
    for (auto* e : root->findChildren<admin::AdminSidebarEntry*>()) {
        if (e->def().label == label && e->isVisible()) {
            return e;
        }
    }
    return nullptr;
}

// Counts visible entries only, so entries that exist but are hidden from a role do not count.
int adminEntryCount(QWidget* root) {
    if (!root) {
        return 0;
    }
    int n = 0;
    for (auto* e : root->findChildren<admin::AdminSidebarEntry*>()) {
        n += e->isVisible() ? 1 : 0;
    }
    return n;
}

// What the window shows, for a failure's message.
std::string shownTexts(QWidget* root) {
    if (!root) {
        return {};
    }
    QStringList texts;
    for (auto* label : root->findChildren<QLabel*>()) {
        // Only visible labels are kept, so the message shows what was on screen when the check
        // failed and not the pages kept hidden.
        if (label->isVisible()) {
            texts << label->text();
        }
    }
    return texts.join(u" | "_s).toStdString();
}

// Several pages may hold a button of the same object name, so the first visible one is returned,
// or null if none is shown.
KitButton* shownButton(QWidget* root, const QString& name) {
    if (!root) {
        return {};
    }
    for (auto* b : root->findChildren<KitButton*>(name)) {
        if (b->isVisible()) {
            return b;
        }
    }
    return nullptr;
}

// Waits until the button is both visible and enabled, because a click on a disabled button does
// nothing. It is looked up again for the click instead of keeping a pointer from the polls.
// Returns false on timeout, so the caller's ASSERT_TRUE stops the test at the step concerned.
bool clickWhenReady(QWidget* root, const QString& name) {
    if (!test::waitUntil([&] { return shownButton(root, name) && shownButton(root, name)->isEnabled(); })) {
        return false;
    }
    test::click(shownButton(root, name));
    return true;
}

TEST(AdminBackOfficeE2e, TheSuperAdministratorConfiguresThenEmitsAndDownloads) {
    // Declared before the app so that it outlives it: the downloaded PDF is written while the app
    // runs.
    QTemporaryDir folder;
    auto os = std::make_shared<RecordingOsServices>();
    os->setTemporaryFolder(folder.path());
    DemoApp demo({1280, 800}, {osServicesProvider.overrideWithValue(std::shared_ptr<OsServices>(os))});
    demo.signInWithEmail(u"sophie.garnier@tavik.fr"_s, u"TavikAdmin2026!"_s);
    ASSERT_TRUE(demo.reach(RouteNames::staffDashboard)) << demo.location().toStdString();
    ASSERT_TRUE(demo.openFromStaffSidebar(u"Tavik Admin"_s));
    ASSERT_TRUE(demo.reach(u"/admin/dashboard"_s));
    // The entries may appear after the address has changed, so the count is polled. The
    // super-administrator gets 16, against 6 for a staff member.
    ASSERT_TRUE(test::waitUntil([&] { return adminEntryCount(&demo.app()) == 16; }));

    test::click(adminEntry(&demo.app(), u"Restos clients"_s));
    ASSERT_TRUE(demo.reach(u"/admin/restos"_s));
    // First page of the list: 25 restaurants out of 30, with an en dash (U+2013) between the
    // bounds.
    ASSERT_TRUE(test::waitForText(&demo.app(), u"1\u201325 sur 30"_s));
    demo.snapshotAtBothWidths(u"e2e_admin_restos"_s);
    QWidget* row = nullptr;
    ASSERT_TRUE(test::waitUntil([&] {
        for (auto* w : demo.app().findChildren<QWidget*>()) {
            // The row is recognised by its accessible name, whatever its widget class, and must be
            // visible. The loop does not stop at a match, so the last one found is clicked.
            if (w->accessibleName() == u"Le Bistrot des Halles"_s && w->isVisible()) {
                row = w;
            }
        }
        return row != nullptr;
    }));
    test::click(row);
    ASSERT_TRUE(demo.reach(u"/admin/restos/resto-bistrot-halles"_s));
    ASSERT_TRUE(test::waitForText(&demo.app(), u"Maison Moreau"_s));
    EXPECT_TRUE(test::waitUntil([&] {
        return shownButton(&demo.app(), u"adminDownloadAttestation"_s) &&
               shownButton(&demo.app(), u"adminDownloadAttestation"_s)->isEnabled();
    }));

    ASSERT_TRUE(clickWhenReady(&demo.app(), u"adminVerifyIntegrity"_s));
    ASSERT_TRUE(test::waitForText(&demo.app(), u"Rapport d'intégrité"_s));
    EXPECT_NE(test::findByText(&demo.app(), u"13 chaîne(s) vérifiée(s) · 0 avec anomalie(s) · 0 en erreur"_s),
              nullptr);
    // The report is closed before emission is tried, so that the modal awaited next is the
    // emission dialog.
    test::click(test::findByName<QPushButton>(&demo.app(), u"adminIntegrityClose"_s));

    ASSERT_TRUE(clickWhenReady(&demo.app(), u"adminEmitAttestation"_s));
    ASSERT_TRUE(test::waitUntil([&] { return DemoApp::topModal(&demo.app()) != nullptr; }));
    test::click(test::findByText(DemoApp::topModal(&demo.app()), u"Émettre"_s));
    // First attempt, with the configuration still incomplete: the toast awaited is not the
    // "Attestation émise pour…" message that the second attempt expects.
    ASSERT_TRUE(demo.waitForToast(u"Attestation 286"_s));

    // The configuration: identity, date, then the signature.
    test::click(adminEntry(&demo.app(), u"Configuration attestation"_s));
    ASSERT_TRUE(demo.reach(u"/admin/attestation-config"_s));
    QPointer<admin::AttestationConfigPage> config;
    // The page can exist before its fields do, so the wait goes on until one of them, the country,
    // can be found.
    ASSERT_TRUE(test::waitUntil([&] {
        config = test::findByName<admin::AttestationConfigPage>(&demo.app(), u"AttestationConfigPage"_s);
        return config && config->field("pays") != nullptr;
    }));
    // The country comes already filled in, which is why it is absent from the values entered
    // below.
    EXPECT_EQ(config->field("pays")->text(), u"France"_s);
    for (const auto& [key, value] : std::initializer_list<std::pair<const char*, QString>>{
             {"raison_sociale", u"Tavik SAS"_s},
             {"forme_juridique", u"SAS"_s},
             {"siret", u"91284533600011"_s},
             {"siren", u"912845336"_s},
             {"adresse_ligne1", u"12 rue de la Paix"_s},
             {"code_postal", u"75002"_s},
             {"ville", u"Paris"_s},
             {"representant_legal_civilite", u"Mme"_s},
             {"representant_legal_prenom", u"Sophie"_s},
             {"representant_legal_nom", u"Garnier"_s},
             {"representant_legal_qualite", u"Présidente"_s},
             {"logiciel_nom_commercial", u"Tavik"_s},
             {"logiciel_nom_complet", u"Tavik — logiciel de caisse et de gestion"_s},
             {"racine_version_majeure", u"2"_s},
             {"format_versions_mineures", u"2.x.y"_s}}) {
        // setText replaces whatever the field held and emits textChanged but not textEdited, so
        // the form must listen to the former to see these values. The identifiers agree with each
        // other: the SIRET 91284533600011 is the SIREN 912845336 followed by 00011.
        config->field(key)->lineEdit()->setText(value);
    }
    // The date is handed straight to the page, without going through a calendar.
    config->pickDate(QDate(2024, 3, 1));
    ASSERT_TRUE(config) << "config went while the events ran";
    config->save();
    ASSERT_TRUE(demo.waitForToast(u"Configuration enregistrée"_s));
    // The signature can be sent only once the saved configuration shows its upload button; the
    // wait keeps that order.
    ASSERT_TRUE(test::waitForText(&demo.app(), u"Charger la signature (PNG)"_s));
    ASSERT_TRUE(config) << "config went while the events ran";
    // The bytes are the eight-byte PNG signature followed by plain text: enough to be recognised
    // by its header, but not an image that can be decoded. They are given directly to the page, so
    // no file picker is involved. The button turning from "Charger" to "Remplacer" shows that the
    // file was accepted.
    config->uploadPicked(QByteArray("\x89PNG\r\n\x1a\n-signature"), u"signature.png"_s, u"image/png"_s);
    ASSERT_TRUE(test::waitForText(&demo.app(), u"Remplacer la signature"_s)) << shownTexts(&demo.app());
    demo.snapshotAtBothWidths(u"e2e_admin_attestation_config"_s);

    // Back to the restaurant: emission passes, the PDF opens.
    launch(&demo.app(),
           demo.container().read(appRouterProvider)->router().go(u"/admin/restos/resto-bistrot-halles"_s));
    // The navigation is only started by launch, so the address is polled before the page's buttons
    // are looked for.
    ASSERT_TRUE(demo.reach(u"/admin/restos/resto-bistrot-halles"_s));
    ASSERT_TRUE(clickWhenReady(&demo.app(), u"adminEmitAttestation"_s));
    ASSERT_TRUE(test::waitUntil([&] { return DemoApp::topModal(&demo.app()) != nullptr; }));
    // This time the city is typed in the dialog, with real key events, before emission is
    // confirmed.
    QTest::keyClicks(test::findByName<QLineEdit>(DemoApp::topModal(&demo.app()), u"attestationEmitCity"_s),
                     u"Lyon"_s);
    test::click(test::findByText(DemoApp::topModal(&demo.app()), u"Émettre"_s));
    // Emission gets an explicit limit of ten seconds instead of the default wait.
    ASSERT_TRUE(test::waitUntil(
        [&] {
            return test::findByText(&demo.app(), u"Attestation émise pour Le Bistrot des Halles."_s) !=
                   nullptr;
        },
        std::chrono::seconds(10)));
    ASSERT_TRUE(clickWhenReady(&demo.app(), u"adminDownloadAttestation"_s));
    // The list of recorded calls is tested for emptiness before last() is used. The wait ends when
    // the latest call is openFile, meaning that the PDF has been handed to the system.
    ASSERT_TRUE(
        test::waitUntil([&] { return !os->calls().isEmpty() && os->calls().last().name == u"openFile"_s; }));
    // Only the end of the path is compared, since the temporary folder's name changes at each run.
    // value(0) gives an empty string if there is no argument, so the check fails without an
    // out-of-range access.
    EXPECT_TRUE(
        os->calls().last().arguments.value(0).endsWith(u"attestation-286-resto-bistrot-halles.pdf"_s));
}

TEST(AdminBackOfficeE2e, AStaffMemberSeesSixEntriesAndIsSentAwayFromTheTeamPage) {
    DemoApp demo;
    demo.signInWithEmail(u"karim.haddad@tavik.fr"_s, u"TavikEquipe2026!"_s);
    ASSERT_TRUE(demo.reach(RouteNames::staffDashboard)) << demo.location().toStdString();
    ASSERT_TRUE(demo.openFromStaffSidebar(u"Tavik Admin"_s));
    // The same sidebar entry leads a staff member to the restaurants, where the
    // super-administrator arrives on the dashboard.
    ASSERT_TRUE(demo.reach(u"/admin/restos"_s));
    ASSERT_TRUE(test::waitForText(&demo.app(), u"1\u201325 sur 30"_s)) << shownTexts(&demo.app());
    EXPECT_TRUE(test::waitUntil([&] { return adminEntryCount(&demo.app()) == 6; }));
    // Checked after the count has settled, so the entry is missing for this role and not merely
    // late to appear.
    EXPECT_EQ(adminEntry(&demo.app(), u"Configuration attestation"_s), nullptr);
    // The team page is asked for through the router, not the sidebar, so it is the route itself
    // that has to send the staff member back to the restaurants.
    launch(&demo.app(), demo.container().read(appRouterProvider)->router().go(u"/admin/equipe"_s));
    ASSERT_TRUE(test::waitUntil([&] { return demo.location() == u"/admin/restos"_s; }));
}

}  // namespace
}  // namespace tavik::e2e
