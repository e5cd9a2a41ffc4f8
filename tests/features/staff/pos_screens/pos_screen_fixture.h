#pragma once

// The till's screens over the stand-in back-end: restaurant r1 with two counters on floor 0,
// tables on floors 0 and 1, and a catalogue of drinks, a customisable burger with a required
// cooking section and a lunch menu. A window of the chosen size holds the screen under test.

#include "features/staff/pos/pos_test_session.h"
#include "features/staff/pos/state/pos_cart_notifier.h"
#include "features/staff/pos/state/pos_menu_composition_notifier.h"
#include "features/staff/pos/state/pos_tables_providers.h"
#include "platform/os/os_services_provider.h"
#include "platform/os/recording_os_services.h"
#include "shared/components/tavik_modal.h"
#include "support/async_test.h"
#include "support/widget_test.h"

#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonObject>
#include <QWidget>

#include <memory>

namespace tavik::pos::test {

// The catalogue of the screens' tests: "Boissons" (Eau 2,50, Café 2,00, Jus 4,00, the last with
// allergens) then "Plats" (a burger to customise: "Cuisson" one choice required, "Sauces" 0..2 at
// 0,50 each; a salad whose sections are all optional) then "Menus" (a lunch menu: "Plat" exactly
// one of burger or salad, "Boisson" 0..2 of the drinks).
QJsonArray screensCatalogJson();

class PosScreenTest : public ::testing::Test {
  protected:
    PosScreenTest();
    ~PosScreenTest() override;

    // Builds the container (restaurant r1, or none), with `extra` overrides.
    void startSession(std::optional<QString> restoId = QStringLiteral("r1"),
                      std::vector<Override> extra = {});
    // A window of that size holding `screen` (the window takes it).
    QWidget* show(QWidget* screen, QSize size = {1440, 900});
    // The place served, without the loading (c1: counter 1).
    void serve(const QString& placeId);
    TableEntity place(const QString& id) const;

    Scope scope() const { return container->scope(); }
    PosCartNotifier& cart() { return container->notifier(posCartProvider); }
    PosMenuCompositionNotifier& composition() { return container->notifier(posMenuCompositionProvider); }
    // The topmost open modal's content, or null.
    QWidget* topModal() const;
    QWidget* waitForModal(const QString& objectName);
    QStringList toastTitles() const;
    // The cart preview's lines as "qty name" texts.
    QStringList cartLines();
    void snapshot(const QString& name);

    tavik::test::StandInBackend backend;
    PosTestSession session;
    std::shared_ptr<RecordingOsServices> os = std::make_shared<RecordingOsServices>();
    std::unique_ptr<ProviderContainer> container;
    std::unique_ptr<QWidget> window;
    QList<QJsonObject> places;
};

}  // namespace tavik::pos::test
