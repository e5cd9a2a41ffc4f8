#include "platform/routing/route_entry.h"

namespace tavik {

RouteEntry RouteEntry::page(const QString& path, const QString& name, PageBuilder builder) {
    RouteEntry entry;
    entry.pattern_ = RoutePattern(path);
    entry.name_ = name;
    entry.pageBuilder_ = std::move(builder);
    return entry;
}

RouteEntry RouteEntry::redirect(const QString& path, const QString& name, Redirect redirect) {
    RouteEntry entry;
    entry.pattern_ = RoutePattern(path);
    entry.name_ = name;
    entry.redirect_ = std::move(redirect);
    return entry;
}

RouteEntry RouteEntry::shell(const QString& key, ShellBuilder frame, std::vector<RouteEntry> children) {
    RouteEntry entry;
    entry.name_ = key;
    entry.shellBuilder_ = std::move(frame);
    entry.shell_ = true;
    entry.children_ = std::move(children);
    return entry;
}

RouteEntry RouteEntry::shellOnDemand(const QString& key, ShellBuilder frame, EntriesBuilder children) {
    RouteEntry entry = shell(key, std::move(frame), std::vector<RouteEntry>());
    entry.childrenBuilder_ = std::move(children);
    return entry;
}

const std::vector<RouteEntry>& RouteEntry::children() const {
    if (childrenBuilder_) {
        // Cleared first: a builder that throws is not run again on a half-made table.
        const EntriesBuilder build = std::move(childrenBuilder_);
        childrenBuilder_ = nullptr;
        children_ = build();
    }
    return children_;
}

RouteEntry RouteEntry::withRedirect(Redirect redirect) && {
    redirect_ = std::move(redirect);
    return std::move(*this);
}

}  // namespace tavik
