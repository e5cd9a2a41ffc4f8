#include "platform/routing/router_view.h"

#include "platform/routing/route_error_page.h"

#include <QApplication>
#include <QSet>
#include <QWidgetItem>

namespace tavik {

namespace {

RoutingError pageFailed(const RouteState& state) {
    return {RoutingError::Kind::PageFailed, state.location,
            QStringLiteral("La page « %1 » n'a pas pu être construite.").arg(state.location)};
}

// A shell's pages: the one shown sets how narrow the window may be. The pages kept beneath it (a
// list under its detail) stay laid out as they were last shown, a desk's table under a phone's
// detail: counted, they would hold the window wider than the page the user sees.
class ShellNavigator : public QStackedWidget {
  public:
    ShellNavigator() {
        connect(this, &QStackedWidget::currentChanged, this, [this] { updateGeometry(); });
    }

    QSize minimumSizeHint() const override {
        QWidget* page = currentWidget();
        return page ? QWidgetItem(page).minimumSize() : QStackedWidget::minimumSizeHint();
    }
};

}  // namespace

RouterView::RouterView(Router* router, QWidget* parent) : QStackedWidget(parent), router_(router) {
    connect(router, &Router::screensChanged, this, &RouterView::sync);
    sync();
}

RouterView::~RouterView() {
    for (const QPointer<QWidget>& widget : retired_) {
        delete widget.data();
    }
}

void RouterView::retire(QWidget* widget) {
    widget->hide();
    if (auto* stack = qobject_cast<QStackedWidget*>(widget->parentWidget())) {
        stack->removeWidget(widget);
    }
    widget->setParent(nullptr);
    widget->deleteLater();
    std::erase_if(retired_, [](const QPointer<QWidget>& gone) { return gone.isNull(); });
    retired_.emplace_back(widget);
}

void RouterView::rebuildPages() {
    for (auto it = built_.begin(); it != built_.end();) {
        if (it->second.navigator || !it->second.widget) {
            ++it;
            continue;
        }
        retire(it->second.widget);
        it = built_.erase(it);
    }
    sync();
}

void RouterView::setErrorPageBuilder(ErrorPageBuilder builder) {
    errorBuilder_ = std::move(builder);
}

QWidget* RouterView::currentPage() const {
    const RouteState* state = router_ ? router_->currentState() : nullptr;
    return state ? widgetFor(state->screenId) : nullptr;
}

QWidget* RouterView::widgetFor(quint64 screenId) const {
    const auto it = built_.find(screenId);
    return it == built_.end() ? nullptr : it->second.widget.data();
}

QStackedWidget* RouterView::navigatorFor(quint64 screenId) const {
    const auto it = built_.find(screenId);
    return it == built_.end() ? nullptr : it->second.navigator.data();
}

void RouterView::sync() {
    if (!router_) {
        return;
    }
    // The focus goes with the page left rather than to the next control of the window's Tab ring
    // (a shell's sidebar), which Qt gives it as the page hides: the window's owner puts it on the
    // page that comes.
    QWidget* coming = currentPage();
    if (QWidget* focus = QApplication::focusWidget();
        focus != nullptr && shown_ && shown_ != coming && shown_->isAncestorOf(focus)) {
        focus->clearFocus();
    }
    QSet<quint64> seen;
    syncStack(this, router_->screens(), seen);
    shown_ = currentPage();
    for (auto it = built_.begin(); it != built_.end();) {
        if (seen.contains(it->first)) {
            ++it;
            continue;
        }
        if (it->second.widget) {
            retire(it->second.widget);
        }
        it = built_.erase(it);
    }
}

void RouterView::syncStack(QStackedWidget* host, const std::vector<RouteScreen>& screens,
                           QSet<quint64>& seen) {
    QList<QWidget*> desired;
    for (const RouteScreen& screen : screens) {
        seen.insert(screen.id);
        desired.append(widgetOf(screen));
        if (screen.isShell()) {
            syncStack(built_[screen.id].navigator, screen.stack, seen);
        }
    }
    for (int i = host->count(); i-- > 0;) {
        if (!desired.contains(host->widget(i))) {
            host->removeWidget(host->widget(i));
        }
    }
    for (int i = 0; i < desired.size(); ++i) {
        const int at = host->indexOf(desired[i]);
        if (at == i) {
            continue;
        }
        if (at >= 0) {
            host->removeWidget(desired[i]);
        }
        host->insertWidget(i, desired[i]);
    }
    if (!desired.isEmpty()) {
        host->setCurrentWidget(desired.last());
    }
}

QWidget* RouterView::widgetOf(const RouteScreen& screen) {
    auto it = built_.find(screen.id);
    if (it != built_.end() && it->second.widget && (!screen.isShell() || it->second.navigator)) {
        return it->second.widget;
    }
    if (it != built_.end() && it->second.widget) {
        retire(it->second.widget);  // a frame whose navigator was deleted from outside
    }
    Built built = screen.isShell() ? buildShell(screen) : Built{buildPage(screen), nullptr};
    built_[screen.id] = built;
    return built.widget;
}

QWidget* RouterView::buildPage(const RouteScreen& screen) {
    if (screen.error) {
        return buildError(screen.state, *screen.error);
    }
    QWidget* page = nullptr;
    try {
        page = screen.entry->pageBuilder()(screen.state);
    } catch (const RoutingException& e) {
        qCWarning(lcRouting) << "page" << screen.state.location << "refused its state:" << e.what();
        return buildError(screen.state, e.error());
    } catch (const std::exception& e) {
        qCWarning(lcRouting) << "page" << screen.state.location << "failed:" << e.what();
    }
    return page ? page : buildError(screen.state, pageFailed(screen.state));
}

RouterView::Built RouterView::buildShell(const RouteScreen& screen) {
    auto* navigator = new ShellNavigator;
    navigator->setObjectName(screen.entry->name());
    QWidget* frame = nullptr;
    try {
        frame = screen.entry->shellBuilder()(screen.state, navigator);
    } catch (const std::exception& e) {
        qCWarning(lcRouting) << "frame" << screen.entry->name() << "failed:" << e.what();
    }
    if (frame == nullptr) {
        // The screens inside are still kept in order, out of sight, behind the error page.
        frame = buildError(screen.state, pageFailed(screen.state));
        navigator->setParent(frame);
        navigator->hide();
    } else if (navigator->parent() == nullptr) {
        qCWarning(lcRouting) << "frame" << screen.entry->name() << "did not place its navigator";
        navigator->setParent(frame);
    }
    return {frame, navigator};
}

QWidget* RouterView::buildError(const RouteState& state, const RoutingError& error) {
    if (errorBuilder_) {
        try {
            if (QWidget* page = errorBuilder_(state, error)) {
                return page;
            }
        } catch (const std::exception& e) {
            qCWarning(lcRouting) << "error page failed:" << e.what();
        }
    }
    return new RouteErrorPage(error);
}

}  // namespace tavik
