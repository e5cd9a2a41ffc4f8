#pragma once

#include "platform/routing/route.h"
#include "platform/routing/route_pattern.h"
#include "platform/routing/route_state.h"

#include <QString>

#include <functional>
#include <optional>
#include <typeindex>
#include <vector>

class QWidget;

namespace tavik {

// Given the navigation state, the location to go to instead, or nothing to let it through.
using Redirect = std::function<std::optional<QString>(const RouteState&)>;
// Builds the page of an entry. The router view owns what it returns.
using PageBuilder = std::function<QWidget*(const RouteState&)>;
// Builds the frame of a shell around its navigator (the stacked widget that shows the shell's own
// screens), which the frame places in its layout.
using ShellBuilder = std::function<QWidget*(const RouteState&, QWidget* navigator)>;

class RouteEntry;
// Makes a shell's entries the first time the table needs them.
using EntriesBuilder = std::function<std::vector<RouteEntry>()>;

// One entry of the route table: a page, a location that only redirects, or a shell that wraps its
// children's pages in a frame with its own stack of screens.
class RouteEntry {
  public:
    // A page at an absolute path pattern, reached by its unique name.
    static RouteEntry page(const QString& path, const QString& name, PageBuilder builder);
    // A location without a page: its redirect must send elsewhere.
    static RouteEntry redirect(const QString& path, const QString& name, Redirect redirect);
    // The same, for a route's path and name.
    static RouteEntry page(const Route& route, PageBuilder builder) {
        return page(route.path, route.name, std::move(builder));
    }
    static RouteEntry redirect(const Route& route, Redirect redirect) {
        return RouteEntry::redirect(route.path, route.name, std::move(redirect));
    }
    // A frame around its children. The key names its navigator (the navigator's object name).
    static RouteEntry shell(const QString& key, ShellBuilder frame, std::vector<RouteEntry> children);
    // The same, whose entries are made the first time the table needs them: when a location is
    // not matched by the entries before the shell, or a name is not among them. An area's pages
    // and guards are then not made at the start, which shows an earlier entry.
    static RouteEntry shellOnDemand(const QString& key, ShellBuilder frame, EntriesBuilder children);

    // The entry's own redirect (a guard), run after the global one.
    RouteEntry withRedirect(Redirect redirect) &&;
    // The entry accepts an extra object of kind T or none; another kind is the caller's error and
    // shows the error page.
    template <typename T>
    RouteEntry acceptingExtra() && {
        extraType_ = std::type_index(typeid(T));
        return std::move(*this);
    }

    bool isShell() const { return shell_; }
    const RoutePattern& pattern() const { return pattern_; }
    const QString& name() const { return name_; }  // a shell's key
    const PageBuilder& pageBuilder() const { return pageBuilder_; }
    const ShellBuilder& shellBuilder() const { return shellBuilder_; }
    const Redirect& ownRedirect() const { return redirect_; }
    const std::optional<std::type_index>& extraType() const { return extraType_; }
    // A shell's entries, made first if they are made on demand.
    const std::vector<RouteEntry>& children() const;
    // Whether the entries of a shell made on demand are still to be made.
    bool childrenPending() const { return bool(childrenBuilder_); }

  private:
    RouteEntry() = default;

    RoutePattern pattern_;
    QString name_;
    PageBuilder pageBuilder_;
    ShellBuilder shellBuilder_;
    Redirect redirect_;
    std::optional<std::type_index> extraType_;
    // Made on demand once, from a const table: the entries stay where they are from then on.
    mutable std::vector<RouteEntry> children_;
    mutable EntriesBuilder childrenBuilder_;
    bool shell_ = false;
};

}  // namespace tavik
