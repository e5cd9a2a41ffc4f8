#include "e2e/demo_app.h"

#include "app/application_overrides.h"
#include "core/api/api_providers.h"
#include "core/auth/auth_providers.h"
#include "core/toast/toast_notifier.h"
#include "features/client_web/pages/catalogue_page.h"
#include "features/client_web/widgets/catalogue_product_row.h"
#include "features/staff/pos/pages/pos_page.h"
#include "features/staff/pos/widgets/pos_catalog_zone.h"
#include "features/staff/shell/pages/staff_shell_page.h"
#include "features/staff/shell/widgets/staff_sidebar_entry.h"
#include "features/staff/shell/widgets/staff_sidebar_section.h"
#include "features/update/state/update_controller.h"
#include "platform/routing/router.h"
#include "platform/storage/in_memory_preference_store.h"
#include "platform/storage/in_memory_secure_store.h"
#include "platform/storage/preference_store_provider.h"
#include "platform/storage/secure_store_provider.h"
#include "platform/time/clock_provider.h"
#include "platform/time/system_clock.h"
#include "router/app_router.h"
#include "router/route_names.h"
#include "shared/components/tavik_modal.h"
#include "shared/widgets/navigation/side_navigation_frame.h"
#include "support/async_test.h"
#include "support/live_paint_check.h"
#include "support/widget_test.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QJsonObject>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>

namespace tavik::e2e {

using namespace std::chrono_literals;

namespace {

// The demo as the end-to-end tests run it: an archive asked for is sealed within a second, and
// the restaurant seeded for a test serves the next ones of the program for half a minute (each
// test still has a database of its own), as if the demo had been restarted between them.
demo::DemoOptions e2eDemoOptions(std::optional<QDateTime> startAt) {
    demo::DemoOptions options;
    options.archiveSealDelay = 1s;
    options.reuseSeedFor = 30s;
    options.startAt = std::move(startAt);
    return options;
}

// The machine's clock moved by a fixed shift: its instants, with the machine's monotonic reading
// and timers.
class ShiftedClock final : public Clock {
  public:
    explicit ShiftedClock(qint64 shiftMs) : shiftMs_(shiftMs) {}
    QDateTime now() const override { return machine_.now().addMSecs(shiftMs_); }
    std::chrono::milliseconds monotonic() const override { return machine_.monotonic(); }

  protected:
    std::unique_ptr<Timer> makeTimer(TimerMode mode, std::chrono::milliseconds interval) override {
        return machine_.createTimer(mode, interval);
    }

  private:
    SystemClock machine_;
    qint64 shiftMs_;
};

}  // namespace

DemoApp::DemoApp(QSize size, std::vector<Override> extra, std::optional<QDateTime> startAt)
    : ownBackend_(std::make_unique<demo::DemoBackend>(e2eDemoOptions(startAt))), backend_(ownBackend_.get()) {
    startApp(size, std::move(extra), startAt);
}

DemoApp::DemoApp(DemoApp& sharing, QSize size) : backend_(sharing.backend_) {
    startApp(size, {}, std::nullopt);
    // Beside the other device's window, not over it: each window's sheets are checked as shown on
    // the display, which one window above the other would hide.
    app_->move(sharing.app_->frameGeometry().right() + 1, sharing.app_->frameGeometry().top());
}

void DemoApp::startApp(QSize size, std::vector<Override> extra, std::optional<QDateTime> startAt) {
    std::vector<Override> overrides = applicationOverrides(RouteNames::bootstrap);
    if (startAt) {
        overrides.push_back(clockProvider.overrideWithValue(std::shared_ptr<Clock>(
            std::make_shared<ShiftedClock>(QDateTime::currentDateTimeUtc().msecsTo(*startAt)))));
    }
    ApiConfig config;
    config.baseUrl = backend_->baseUrl();
    overrides.push_back(apiConfigProvider.overrideWithValue(config));
    overrides.push_back(secureStoreProvider.overrideWithValue(
        std::shared_ptr<SecureStore>(std::make_shared<InMemorySecureStore>())));
    overrides.push_back(preferenceStoreProvider.overrideWithValue(
        std::shared_ptr<PreferenceStore>(std::make_shared<InMemoryPreferenceStore>())));
    overrides.push_back(update::updateServiceProvider.overrideWith([](Ref&) {
        return std::make_shared<UpdateService>([](QUrl) -> QCoro::Task<QString> { co_return QString(); },
                                               QUrl(QStringLiteral("https://downloads.example/version.json")),
                                               QStringLiteral("1.0.0"));
    }));
    for (Override& o : extra) {
        overrides.push_back(std::move(o));
    }
    container_ = std::make_unique<ProviderContainer>(std::move(overrides));
    app_ = std::make_unique<TavikApp>(container_->scope());
    app_->resize(size);
    app_->show();
    QApplication::setActiveWindow(app_.get());
    liveCheck_ = std::make_unique<test::LivePaintCheck>(app_.get());
}

DemoApp::~DemoApp() {
    liveCheck_.reset();
    app_.reset();
    container_.reset();
    test::flushEvents();
}

QString DemoApp::location() const {
    return app_->appRouter().router().location();
}

bool DemoApp::reach(const QString& path) {
    return test::waitUntil([&] { return location() == path; }, 10s);
}

void DemoApp::signInWithEmail(const QString& email, const QString& password) {
    ASSERT_TRUE(reach(RouteNames::auth));
    test::replaceText(test::findByName<QLineEdit>(app_.get(), QStringLiteral("email")), email);
    test::replaceText(test::findByName<QLineEdit>(app_.get(), QStringLiteral("password")), password);
    test::click(test::findByName<QPushButton>(app_.get(), QStringLiteral("submit")));
}

QWidget* DemoApp::pinSheet() {
    QPointer<QWidget> sheet;
    const bool shown = test::waitUntil([&] {
        sheet = test::findByName<QWidget>(app_.get(), QStringLiteral("pinUserLoginSheet"));
        return sheet != nullptr;
    });
    EXPECT_TRUE(shown) << "no PIN sheet";
    const QPointer<QWidget> entering(sheet);
    EXPECT_TRUE(test::waitForAnimations(app_.get()));  // the sheet's entry
    if (shown && !entering) {
        ADD_FAILURE() << "the PIN sheet closed during its entry";
        return nullptr;
    }
    return entering.data();
}

bool DemoApp::unlockTerminal(const QString& code, const QString& secret, const QString& pin) {
    signInTerminal(code, secret);
    if (!reach(RouteNames::pin)) {
        return false;
    }
    QWidget* sheet = pinSheet();
    if (!sheet) {
        return false;
    }
    QTest::keyClicks(sheet, pin);
    return test::waitUntil([&] {
        return std::holds_alternative<AuthStateAuthenticatedDeviceOperator>(
            container_->read(authNotifierProvider));
    });
}

void DemoApp::signInTerminal(const QString& code, const QString& secret) {
    ASSERT_TRUE(reach(RouteNames::auth));
    test::click(test::findByName<QPushButton>(app_.get(), QStringLiteral("modeSelectorButton")));
    ASSERT_TRUE(test::waitUntil(
        [&] { return test::findByName<QWidget>(app_.get(), QStringLiteral("modeCardShared")); }));
    ASSERT_TRUE(test::waitForAnimations(app_.get()));  // the selector's entry
    test::click(test::findByName<QWidget>(app_.get(), QStringLiteral("modeCardShared")));
    const QPointer<QLineEdit> codeField = test::findByName<QLineEdit>(app_.get(), QStringLiteral("code"));
    ASSERT_TRUE(test::waitUntil([&] { return codeField && codeField->isVisible(); }));
    test::replaceText(codeField, code);
    test::replaceText(test::findByName<QLineEdit>(app_.get(), QStringLiteral("device_secret")), secret);
    test::click(test::findByName<QPushButton>(app_.get(), QStringLiteral("submit")));
}

QWidget* DemoApp::topModal(QWidget* window) {
    const QList<TavikModalOverlay*> open = TavikModalOverlay::openIn(window);
    return open.isEmpty() ? nullptr : open.last()->content();
}

pos::PosPage* DemoApp::openCounterTill() {
    if (!unlockTerminal(QStringLiteral("CAISSE-HALLES"), QStringLiteral("comptoir-halles-2026"),
                        QStringLiteral("432100")) ||
        !reach(RouteNames::staffPos)) {
        ADD_FAILURE() << "the counter register did not reach the till";
        return nullptr;
    }
    // Held weakly: the waits below run the events.
    const QPointer<pos::PosPage> page = qobject_cast<pos::PosPage*>(app_->currentPage());
    if (page == nullptr) {
        ADD_FAILURE() << "the till page is not shown";
        return nullptr;
    }
    QWidget* window = page->window();
    // The till asks the operator's PIN again on a register that was locked: not here.
    if (QWidget* pin = topModal(window)) {
        EXPECT_TRUE(test::clickText(pin, QStringLiteral("Annuler")));
    }
    if (!test::waitUntil([&] { return topModal(window) == nullptr; }) ||
        !test::waitUntil(
            [&] { return page && page->catalogZone()->view() == pos::PosCatalogZone::View::products; },
            10s)) {
        ADD_FAILURE() << "the till did not show its products";
        return nullptr;
    }
    return page;
}

bool DemoApp::openFromStaffSidebar(const QString& label) {
    auto* shell = test::findByName<shell::StaffShellPage>(app_.get(), QStringLiteral("StaffShellPage"));
    if (shell == nullptr) {
        return false;
    }
    for (auto* entry : shell->frame()->sidePanel()->findChildren<shell::StaffSidebarEntry*>()) {
        if (entry->entry().label == label) {
            // An entry of a folded group shows once its group is unfolded, as a user would.
            for (QWidget* above = entry->parentWidget(); above && !entry->isVisible();
                 above = above->parentWidget()) {
                if (auto* group = qobject_cast<shell::SidebarExpandableGroup*>(above);
                    group && !group->isOpen()) {
                    // Held weakly: unfolding runs the events.
                    const QPointer<shell::StaffSidebarEntry> folded = entry;
                    test::click(group->header());
                    entry = folded;
                    break;
                }
            }
            test::click(entry);
            return true;
        }
    }
    return false;
}

void DemoApp::giveCounterRegisterAPrinter(quint16 printerPort) {
    backend_->store().merge(QStringLiteral("devices"), QStringLiteral("device-caisse-comptoir"),
                            QJsonObject{{"printer_config", QJsonObject{{"connection_mode", "NETWORK"},
                                                                       {"printer_ip", "127.0.0.1"},
                                                                       {"printer_port", printerPort},
                                                                       {"paper_width", 80}}}});
}

bool DemoApp::waitForToast(const QString& title) {
    return test::waitUntil(
        [&] {
            for (const ToastConfig& toast : container_->read(toastNotifierProvider)) {
                if (toast.title == title) {
                    return true;
                }
            }
            return false;
        },
        10s);
}

QString DemoApp::storedText(const QString& collection, const QString& id, const char* key) {
    const std::optional<QJsonObject> row = backend_->store().find(collection, id);
    return row ? row->value(QLatin1StringView(key)).toString() : QString();
}

void DemoApp::snapshotAtBothWidths(const QString& name) {
    const QSize size = app_->size();
    for (const int width : {1280, 390}) {
        resizeWindow({width, 800});
        // Sheets closing and pages entering have finished.
        EXPECT_TRUE(test::waitForAnimations(app_.get()));
        // What the picture shows passes the layout guard, as every page test's screens do.
        test::saveSnapshotAsShown(app_.get(), name + QStringLiteral("_%1").arg(width));
    }
    resizeWindow(size);
}

void DemoApp::resizeWindow(QSize size) {
    app_->resize(size);
    test::flushEvents();
    if (!test::LivePaintCheck::available()) {
        settleForm();
        return;
    }
    // On an X server the size is confirmed later, and a late confirmation of an earlier size takes
    // the window back to it: the size must hold for a while before the test goes on. On two busy
    // cores the server's confirmations come late enough to need more than the usual wait.
    // A request is asked again only once the server had time to answer the last one: asked at
    // every turn, each answer of the one before would undo it, and under load that never ends.
    QElapsedTimer held;
    QElapsedTimer asked;
    asked.start();
    EXPECT_TRUE(test::waitUntil(
        [&] {
            if (app_->size() != size) {
                if (asked.elapsed() >= 300) {
                    app_->resize(size);
                    asked.restart();
                }
                held.invalidate();
                return false;
            }
            if (!held.isValid()) {
                held.start();
            }
            return held.elapsed() >= 150;
        },
        15s));
    settleForm();
}

void DemoApp::settleForm() {
    // A page that has a phone form hands over to its other form on the turn after the resize;
    // wait until the router shows the same location two turns running.
    QString before;
    do {
        before = location();
        test::flushEvents();
        test::flushEvents();
    } while (location() != before);
}

void DemoApp::answerGuestOpeningSheets(bool& named, const QString& guestName) {
    // A sheet that is opening may still change its page: let it settle before looking for buttons.
    test::LivePaintCheck::settlePending();
    if (auto* next = test::findByText<QPushButton>(&app(), QStringLiteral("Suivant"))) {
        test::click(next);
        return;
    }
    if (auto* check = test::findByName<QWidget>(&app(), QStringLiteral("joinOrderSuccessCheck"));
        check && check->isVisible()) {
        if (auto* close = test::findByText<QPushButton>(&app(), QStringLiteral("Fermer"))) {
            test::click(close);
            return;
        }
    }
    if (auto* field = test::findByName<QLineEdit>(&app(), QStringLiteral("nomClientField"));
        field && !named) {
        named = true;
        test::typeText(field, guestName);
        test::click(test::findByName<QWidget>(&app(), QStringLiteral("nomClientValidate")));
    }
}

bool DemoApp::addOneFromTheCatalogue(const QString& productId, const QString& guestName) {
    using namespace std::chrono_literals;
    if (!test::waitForText(&app(), QStringLiteral("Voir la carte"), test::TextMatch::Exact, 10s)) {
        ADD_FAILURE() << "no \"Voir la carte\" on the table's page";
        return false;
    }
    test::click(test::findByText<QPushButton>(&app(), QStringLiteral("Voir la carte")));
    if (!reach(QStringLiteral("/client/catalogue"))) {
        ADD_FAILURE() << location().toStdString();
        return false;
    }
    QPointer<client_web::CataloguePage> catalogue;
    if (!test::waitUntil(
            [&] {
                catalogue = qobject_cast<client_web::CataloguePage*>(app().currentPage());
                return catalogue && catalogue->rowOf(productId) &&
                       catalogue->rowOf(productId)->isVisibleTo(catalogue);
            },
            10s)) {
        ADD_FAILURE() << "the catalogue does not show " << productId.toStdString();
        return false;
    }
    client_web::CatalogueProductRow* row = catalogue->rowOf(productId);
    QTest::mouseClick(row, Qt::LeftButton, {}, row->addButtonRect().center());
    bool named = false;
    if (!test::waitUntil(
            [&] {
                answerGuestOpeningSheets(named, guestName);
                return catalogue && catalogue->rowOf(productId) &&
                       catalogue->rowOf(productId)->quantity() == 1;
            },
            15s)) {
        ADD_FAILURE() << productId.toStdString() << " is not in the cart";
        return false;
    }
    return true;
}

}  // namespace tavik::e2e
