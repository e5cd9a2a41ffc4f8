/*
 * Builds an offline widget test around one window: start() creates the provider container from the
 * session, the scripted back-end and the test's overrides, then the window that carries the
 * container's scope, and place() puts the page under test inside it. Most helpers read the
 * container or the window without a null check, so start() has to run before them. A test scripts
 * its routes on the back-end before the page asks for them. TearDown takes things apart the other
 * way round, window first and container last, and lets posted events run in between.
 */
#pragma once

// A window over the stand-in back-end for the employees and terminals screens: the current
// restaurant "r1", a fake clock, and a permission set chosen by the test.

#include "core/offline/offline_test_session.h"
#include "core/permissions/current_permissions.h"
#include "core/toast/toast_notifier.h"
#include "platform/os/os_services_provider.h"
#include "platform/os/recording_os_services.h"
#include "shared/components/tavik_modal.h"
#include "shared/utils/widget_scope.h"
#include "support/async_test.h"
#include "support/widget_test.h"
#include "theme/app_theme.h"
#include "theme/theme_switch.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QJsonArray>
#include <QJsonObject>
#include <QLabel>
#include <QLayout>
#include <QVBoxLayout>

namespace tavik::etablissement::test_support {

// Answers with the set given at construction and asks nothing of Ref, so the permissions do not
// depend on the back-end or on an account.
class FixedPermissions : public CurrentPermissionsNotifier {
  public:
    explicit FixedPermissions(PermissionSet set) : set_(std::move(set)) {}
    QCoro::Task<PermissionSet> build(Ref&) override { co_return set_; }

  private:
    PermissionSet set_;
};

// The email is derived from the lower-cased first name, so two employees with different first
// names also differ by email. The explicit QString makes a plain string of the concatenation even
// where operator+ yields a builder expression.
inline QJsonObject employeJson(const QString& id, const QString& first,
                               const QString& role = QStringLiteral("SERVEUR"), bool active = true) {
    return QJsonObject{{"id", id},
                       {"first_name", first},
                       {"last_name", "Martin"},
                       {"role", role},
                       {"is_active", active},
                       {"allowed_channels", QJsonArray{"SERVICE", "BAR"}},
                       {"email", QString(first.toLower() + QStringLiteral("@bistro.fr"))},
                       {"created_at", "2026-01-05T09:30:00Z"},
                       {"updated_at", "2026-02-10T17:05:00Z"}};
}

// The device belongs to "r1", the restaurant start() uses by default, and its name follows its
// code: "T1" gives "Tablette T1".
inline QJsonObject appareilJson(const QString& id, const QString& code, bool active = true) {
    return QJsonObject{{"id", id},
                       {"id_resto", "r1"},
                       {"code", code},
                       {"name", QString(QStringLiteral("Tablette ") + code)},
                       {"is_active", active},
                       {"requires_user_pin", true},
                       {"allowed_channels", QJsonArray{"BAR", "SERVICE"}},
                       {"has_caisse", true},
                       {"has_receipt_printer", false},
                       {"created_at", "2026-01-05T09:30:00Z"}};
}

class EtablissementScreenTest : public ::testing::Test {
  protected:
    void SetUp() override { applyAppTheme(AppTheme::light()); }
    void TearDown() override {
        // The window goes while the container still exists, since its widgets hold that
        // container's scope.
        window.reset();
        // A sheet still open answers its caller once it is gone (its deletion, then the answer, are
        // posted): the answer lands here, while the test it writes to still exists.
        test::flushEvents();
        test::flushEvents();
        container.reset();
    }

    // An empty set gives a user without permissions, and std::nullopt as restoId a session without
    // a restaurant.
    void start(PermissionSet permissions = {PermissionCode::usersManage, PermissionCode::devicesManage,
                                            PermissionCode::permissionsManage},
               std::optional<QString> restoId = QStringLiteral("r1"), std::vector<Override> extra = {}) {
        // Set before the container exists, so that whatever reads the clock while being built
        // already sees 08:12 UTC on that day.
        session.clock->setNow(QDateTime(QDate(2026, 3, 5), QTime(8, 12), Qt::UTC));
        std::vector<Override> overrides{
            currentPermissionsProvider.overrideWith(
                [permissions] { return std::make_shared<FixedPermissions>(permissions); }),
            osServicesProvider.overrideWithValue(std::static_pointer_cast<OsServices>(os))};
        for (Override& o : extra) {
            overrides.push_back(std::move(o));
        }
        container = std::make_unique<ProviderContainer>(
            session.overrides(backend, std::move(restoId), std::move(overrides)));
        window = std::make_unique<QWidget>();
        auto* layout = new QVBoxLayout(window.get());
        layout->setContentsMargins(0, 0, 0, 0);
        window->resize(1280, 900);
        // Given before place() adds a page, so that the page can find its providers through its
        // parents.
        provideScope(window.get(), container->scope());
        window->show();
        QApplication::setActiveWindow(window.get());
        // Waits for the permissions to resolve, so that a page placed next does not start with
        // them still loading.
        test::runTask(container->scope().future(currentPermissionsProvider));
    }
    // Puts `page` in the window, filling it.
    template <class P>
    P* place(P* page) {
        // The layout gives the page to the window, which deletes it in TearDown; the returned
        // pointer owns nothing.
        window->layout()->addWidget(page);
        page->show();
        return page;
    }
    TavikModalOverlay* modal() { return TavikModalOverlay::openIn(window.get()).value(0); }
    // The sheet opened last. With none open the index is -1, and QList::value() answers null for
    // it, as modal() does.
    TavikModalOverlay* topModal() {
        return TavikModalOverlay::openIn(window.get())
            .value(TavikModalOverlay::openIn(window.get()).size() - 1);
    }
    // The page header's leading inset and, with `titleSize`, its title's pixel size ("64 18"), at
    // the phone, the desktop and again the phone width: what the page computes from the width
    // follows each resize.
    QStringList headerAtSizes(bool titleSize = true) {
        return test::readAtSizes(window.get(), [this, titleSize] {
            auto* title = test::findByName<QLabel>(window.get(), QStringLiteral("pageTitle"));
            // A missing title comes back as text, so the comparison fails with a readable value
            // instead of a crash.
            if (!title) {
                return QStringLiteral("no title");
            }
            const QString inset = QString::number(title->parentWidget()->layout()->contentsMargins().left());
            return titleSize ? inset + u' ' + QString::number(title->font().pixelSize()) : inset;
        });
    }
    QList<ToastConfig> toasts() { return container->read(toastNotifierProvider); }
    std::optional<ToastConfig> lastToast() {
        const QList<ToastConfig> all = toasts();
        return all.isEmpty() ? std::nullopt : std::optional(all.last());
    }

    // The back-end and the session are declared before the container, so they outlive it on
    // destruction.
    test::StandInBackend backend;
    test::OfflineTestSession session;
    std::shared_ptr<RecordingOsServices> os = std::make_shared<RecordingOsServices>();
    std::unique_ptr<ProviderContainer> container;
    std::unique_ptr<QWidget> window;
};

}  // namespace tavik::etablissement::test_support
