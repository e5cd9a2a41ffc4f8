#pragma once

#include "platform/routing/router.h"

#include <QPointer>
#include <QStackedWidget>

#include <functional>
#include <unordered_map>
#include <vector>

namespace tavik {

// Shows a router's screens: a stack of pages (the root navigator), each shell a frame around a
// stack of its own. Widgets follow the router's screens: a kept screen keeps its widget, a new
// one is built by its entry, one that went is hidden and deleted once control returns to the
// event loop (a page may still be inside one of its own handlers when it goes), or with the view
// when the view goes first: no page outlives the view and the container behind it.
class RouterView : public QStackedWidget {
    Q_OBJECT

  public:
    using ErrorPageBuilder = std::function<QWidget*(const RouteState&, const RoutingError&)>;

    explicit RouterView(Router* router, QWidget* parent = nullptr);
    ~RouterView() override;

    Router* router() const { return router_; }
    // Replaces the built-in error page (RouteErrorPage).
    void setErrorPageBuilder(ErrorPageBuilder builder);

    // The page on top; null before the first navigation.
    QWidget* currentPage() const;
    // The widget of a screen (a page, a frame or an error page), or null.
    QWidget* widgetFor(quint64 screenId) const;
    // The navigator of a shell's screen, or null.
    QStackedWidget* navigatorFor(quint64 screenId) const;
    // Builds every page shown again from its route (its state lives in the container), the shells
    // kept: after a change of theme, which pages read once when they are built.
    void rebuildPages();

  private:
    struct Built {
        QPointer<QWidget> widget;
        QPointer<QStackedWidget> navigator;
    };

    void sync();
    void syncStack(QStackedWidget* host, const std::vector<RouteScreen>& screens, QSet<quint64>& seen);
    QWidget* widgetOf(const RouteScreen& screen);
    QWidget* buildPage(const RouteScreen& screen);
    Built buildShell(const RouteScreen& screen);
    QWidget* buildError(const RouteState& state, const RoutingError& error);
    void retire(QWidget* widget);

    QPointer<Router> router_;
    ErrorPageBuilder errorBuilder_;
    std::unordered_map<quint64, Built> built_;
    // The page on top as last shown.
    QPointer<QWidget> shown_;
    // The widgets that went and wait for their deferred deletion.
    std::vector<QPointer<QWidget>> retired_;
};

}  // namespace tavik
