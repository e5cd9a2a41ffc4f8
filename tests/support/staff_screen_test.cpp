#include "support/staff_screen_test.h"

#include "core/toast/toast_notifier.h"
#include "shared/components/tavik_modal.h"
#include "shared/utils/widget_scope.h"
#include "support/async_test.h"
#include "theme/app_theme.h"
#include "theme/theme_switch.h"

#include <QApplication>
#include <QVBoxLayout>

namespace tavik::test {

namespace {

class StaffScreenPermissions : public CurrentPermissionsNotifier {
  public:
    explicit StaffScreenPermissions(PermissionSet set) : set_(std::move(set)) {}
    // Gives the chosen set without any request to the back-end.
    QCoro::Task<PermissionSet> build(Ref&) override { co_return set_; }

  private:
    PermissionSet set_;
};

}  // namespace

void StaffScreenTest::SetUp() {
    applyAppTheme(AppTheme::light());
}

void StaffScreenTest::TearDown() {
    stop();
}

void StaffScreenTest::stop() {
    // The window goes first: its pages may still use the scope while they are destroyed, and that
    // scope comes from the container.
    window.reset();
    container.reset();
}

void StaffScreenTest::start(PermissionSet permissions, QSize size, const QDateTime& now,
                            std::vector<Override> extra) {
    session.clock->setNow(now);
    // The set is captured by value because the factory runs after this statement, when the
    // container asks for the notifier.
    extra.insert(extra.begin(), currentPermissionsProvider.overrideWith([permissions] {
        return std::make_shared<StaffScreenPermissions>(permissions);
    }));
    container = std::make_unique<ProviderContainer>(
        session.overrides(backend, QStringLiteral("r1"), std::move(extra)));
    window = std::make_unique<QWidget>();
    auto* layout = new QVBoxLayout(window.get());
    layout->setContentsMargins(0, 0, 0, 0);
    window->resize(size);
    // The scope is attached before any page is placed, so widgets added below the window can find
    // it.
    provideScope(window.get(), container->scope());
    window->show();
    QApplication::setActiveWindow(window.get());
    // Waits for the permissions, so a page placed next doesn't begin in their loading state.
    runTask(container->scope().future(currentPermissionsProvider));
}

Scope StaffScreenTest::scope() {
    return container->scope();
}

QWidget* StaffScreenTest::place(QWidget* page) {
    window->layout()->addWidget(page);
    page->show();
    return page;
}

TavikModalOverlay* StaffScreenTest::topModal() {
    const auto open = TavikModalOverlay::openIn(window.get());
    // The last overlay in the list is taken as the top one.
    return open.isEmpty() ? nullptr : open.last();
}

QStringList StaffScreenTest::toasts() {
    QStringList out;
    const QList<ToastConfig> shown =
        container->read(toastNotifierProvider) + scope().notifier(toastNotifierProvider).waiting();
    for (const ToastConfig& t : shown) {
        out << t.title + QStringLiteral(" | ") + t.description.value_or(QString());
    }
    return out;
}

}  // namespace tavik::test
