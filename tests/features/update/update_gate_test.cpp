// The update controller and the gate shown above the pages: the optional dialog, the required
// screen and the download address.

#include "features/update/widgets/update_gate.h"
#include "features/update/state/update_controller.h"
#include "platform/os/os_services_provider.h"
#include "platform/os/recording_os_services.h"
#include "support/async_test.h"
#include "support/qt_printers.h"
#include "support/widget_test.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QTest>

namespace tavik::update {
namespace {

// The placeholders take version, minimum, address, notes, while the parameters put the notes
// before the address; keep the two orders in mind when editing. Passing the four values to a
// single `arg` call means a `%1` inside one of them is not replaced again. Nothing is escaped for
// JSON, so the values must not contain quotes or backslashes.
QString manifestJson(const char* latest, const char* minimum, const char* notes, const char* url) {
    return QStringLiteral(R"({"latest_version":"%1","minimum_supported_version":"%2","download_url":"%3",
                             "release_notes":"%4"})")
        .arg(QLatin1StringView(latest), QLatin1StringView(minimum), QLatin1StringView(url),
             QLatin1StringView(notes));
}

class UpdateGateTest : public ::testing::Test {
  protected:
    // Called by the tests themselves rather than from `SetUp`, because each needs its own manifest
    // before the gate is built.
    void start(QString manifest) {
        container = std::make_unique<ProviderContainer>(std::vector<Override>{
            updateServiceProvider.overrideWith([this, manifest](Ref&) {
                // The service gets a fetch function that ignores the address and answers with the
                // given manifest, so no network is used. The running version is fixed at 1.0.0,
                // and the versions in the tests are chosen around it.
                return std::make_shared<UpdateService>(
                    [this, manifest](QUrl) -> QCoro::Task<QString> {
                        // Counts the fetches, which lets `start` know when one has happened and
                        // lets tests check that no second one follows.
                        ++checks;
                        co_return manifest;
                    },
                    QUrl(QStringLiteral("https://dl.example/linux/version.json")), QStringLiteral("1.0.0"));
            }),
            osServicesProvider.overrideWithValue(os)});
        page = new QLabel(QStringLiteral("La page"));
        gate = std::make_unique<UpdateGate>(container->scope(), page);
        gate->resize(900, 700);
        gate->show();
        // The counter rises before the manifest is returned, so the wait alone is not enough:
        // flushing the events lets the answer reach the controller and the gate.
        ASSERT_TRUE(test::waitUntil([this] { return checks > 0; }));
        test::flushEvents();
    }
    UpdateCheckState state() { return container->read(updateControllerProvider); }

    // The gate is declared after the container and therefore destroyed first, while the scope it
    // was built with still exists.
    std::shared_ptr<RecordingOsServices> os = std::make_shared<RecordingOsServices>();
    std::unique_ptr<ProviderContainer> container;
    std::unique_ptr<UpdateGate> gate;
    QLabel* page = nullptr;
    int checks = 0;
};

TEST_F(UpdateGateTest, NothingToDoShowsThePageAlone) {
    // An empty manifest means there is no update to offer, so no overlay is made and the page
    // stays usable.
    start(QString());
    EXPECT_EQ(gate->overlay(), nullptr);
    EXPECT_TRUE(page->isEnabled());
    EXPECT_EQ(checks, 1);
}

TEST_F(UpdateGateTest, TheOptionalDialogClosesWithLaterOrATapOnTheBackdrop) {
    // Version 1.0.0 is equal to the minimum, not below it, and 1.1.0 is newer: the update is
    // offered but not imposed.
    start(manifestJson("1.1.0", "1.0.0", "Corrections", "https://dl.example/tavik-1.1.0.deb"));
    ASSERT_TRUE(std::holds_alternative<UpdateCheckOptional>(state()));
    ASSERT_NE(gate->overlay(), nullptr);
    EXPECT_FALSE(page->isEnabled());
    EXPECT_TRUE(test::findByText(gate.get(), QStringLiteral("Version 1.1.0")));
    EXPECT_TRUE(test::findByText(gate.get(), QStringLiteral("Corrections")));
    test::saveSnapshot(gate.get(), QStringLiteral("update_available_dialog"));
    test::expectNothingClipped(gate.get());

    ASSERT_TRUE(test::clickText(gate.get(), QStringLiteral("Télécharger")));
    EXPECT_EQ(os->calls().size(), 1);
    EXPECT_EQ(os->calls().first().arguments.first(), QStringLiteral("https://dl.example/tavik-1.1.0.deb"));
    // The dialog stays open after a download.
    EXPECT_NE(gate->overlay(), nullptr);

    ASSERT_TRUE(test::clickText(gate.get(), QStringLiteral("Plus tard")));
    test::flushEvents();
    EXPECT_TRUE(std::holds_alternative<UpdateCheckNone>(state()));
    EXPECT_EQ(gate->overlay(), nullptr);
    EXPECT_TRUE(page->isEnabled());
    // Dismissing only changes the state; it must not start another check, which could bring the
    // dialog straight back.
    EXPECT_EQ(checks, 1);
}

TEST_F(UpdateGateTest, ATapOnTheBackdropDismissesButNotOnTheCard) {
    start(manifestJson("1.1.0", "1.0.0", "   ", "https://dl.example/x.deb"));
    QWidget* overlay = gate->overlay();
    ASSERT_NE(overlay, nullptr);
    // Notes made only of blanks show no notes area.
    EXPECT_EQ(test::findByName(overlay, QStringLiteral("updateReleaseNotes")), nullptr);
    QWidget* card = test::findByName(overlay, QStringLiteral("updateCard"));
    // Qt passes a mouse event that a widget does not accept on to its parent. A click on the card
    // must therefore not reach the overlay as a backdrop click and close the dialog.
    QTest::mouseClick(card, Qt::LeftButton, {}, QPoint(card->width() / 2, 4));
    EXPECT_TRUE(std::holds_alternative<UpdateCheckOptional>(state()));
    // A point in the corner of the overlay, away from the card.
    QTest::mouseClick(overlay, Qt::LeftButton, {}, QPoint(5, 5));
    test::flushEvents();
    EXPECT_TRUE(std::holds_alternative<UpdateCheckNone>(state()));
}

TEST_F(UpdateGateTest, TheRequiredScreenOffersNoWayOut) {
    // Version 1.0.0 is below the minimum of 1.5.0, so the update is required. The address is plain
    // `http` on purpose, for the last check of this test.
    start(manifestJson("2.0.0", "1.5.0", "Nouvelle caisse", "http://dl.example/tavik-2.0.0.deb"));
    ASSERT_TRUE(std::holds_alternative<UpdateCheckBlocking>(state()));
    ASSERT_TRUE(test::waitForText(gate.get(), QStringLiteral("Mise à jour requise")));
    EXPECT_TRUE(test::findByText(gate.get(), QStringLiteral("Nouvelle caisse")));
    EXPECT_FALSE(page->isEnabled());
    test::saveSnapshot(gate.get(), QStringLiteral("update_blocking_screen"));
    test::expectNothingClipped(gate.get());

    // Tries two ways out, the dismissal meant for the optional dialog and the Escape key. Neither
    // may change the state or remove the overlay.
    container->notifier(updateControllerProvider).dismissOptional();
    QTest::keyClick(gate->overlay(), Qt::Key_Escape);
    test::flushEvents();
    EXPECT_TRUE(std::holds_alternative<UpdateCheckBlocking>(state()));
    EXPECT_NE(gate->overlay(), nullptr);

    // An address that is not https is never opened.
    ASSERT_TRUE(test::clickText(gate.get(), QStringLiteral("Télécharger la mise à jour")));
    // The call does reach the OS services, with `https` next to the address as a second argument.
    // Dropping that argument would make this comparison fail.
    ASSERT_EQ(os->calls().size(), 1);
    EXPECT_EQ(os->calls().first().arguments,
              (QStringList{QStringLiteral("http://dl.example/tavik-2.0.0.deb"), QStringLiteral("https")}));
}

TEST(LaunchDownloadUrl, OpensHttpsAddressesOnly) {
    auto os = std::make_shared<RecordingOsServices>();
    ProviderContainer container({osServicesProvider.overrideWithValue(os)});
    // An empty or blank address stops before the OS services, so no call is recorded for these
    // two.
    launchDownloadUrl(container.scope(), QString());
    launchDownloadUrl(container.scope(), QStringLiteral("   "));
    EXPECT_TRUE(os->calls().isEmpty());
    launchDownloadUrl(container.scope(), QStringLiteral("https://dl.example/t.deb"));
    launchDownloadUrl(container.scope(), QStringLiteral("file:///etc/passwd"));
    // The `file:` address is recorded too, so there are two calls. What is checked is that both
    // carry `https` as their only argument after the address, which is what `mid(1)` leaves.
    ASSERT_EQ(os->calls().size(), 2);
    for (const RecordingOsServices::Call& call : os->calls()) {
        EXPECT_EQ(call.arguments.mid(1), QStringList{QStringLiteral("https")});
    }
}

}  // namespace
}  // namespace tavik::update
