#include "router/form_switch.h"

#include "platform/async/launch.h"
#include "router/app_router.h"
#include "shared/components/tavik_modal.h"
#include "theme/app_breakpoints.h"

#include <QTimer>
#include <QUrl>
#include <QWidget>

namespace tavik {

bool isFormHandover(const std::any& extra) {
    return extra.type() == typeid(FormHandover);
}

FormSwitch::FormSwitch(QWidget* page, Scope scope, int breakpoint, QString wideLocation,
                       QString narrowLocation, std::any extra)
    : QObject(page),
      page_(page),
      scope_(scope),
      breakpoint_(breakpoint),
      wideLocation_(std::move(wideLocation)),
      narrowLocation_(std::move(narrowLocation)),
      extra_(extra.has_value() ? std::move(extra) : std::any(FormHandover{})) {
    // The window's own resize handler (which keeps the width the route guards read) runs after the
    // watcher has seen the event: the switch waits for it.
    new BreakpointWatcher(page, breakpoint, [this](bool) { checkSoon(); });
}

void FormSwitch::checkSoon() {
    QTimer::singleShot(0, this, [this] { check(); });
}

void FormSwitch::check() {
    if (!scope_.exists(appRouterProvider) || !page_->isVisible()) {
        return;
    }
    const std::shared_ptr<AppRouter> app = scope_.read(appRouterProvider);
    if (!app) {
        return;
    }
    // Read once settled: a window dragged back and forth may have crossed again meanwhile.
    const bool wide = page_->window()->width() >= breakpoint_;
    const QString& shownHere = wide ? narrowLocation_ : wideLocation_;
    if (QUrl(app->router().location()).path() != shownHere || (hold_ && hold_())) {
        return;
    }
    // A sheet open over the page belongs to it (its answer goes to this page).
    const QList<TavikModalOverlay*> open = TavikModalOverlay::openIn(page_->window());
    if (!open.isEmpty()) {
        connect(open.last(), &QObject::destroyed, this, &FormSwitch::checkSoon, Qt::UniqueConnection);
        return;
    }
    launch(app.get(), app->router().replace(wide ? wideLocation_ : narrowLocation_, extra_));
}

}  // namespace tavik
