#include "shared/utils/widget_scope.h"

#include <QObject>
#include <QWidget>

namespace tavik {

namespace {

// Carries the scope as a child of the widget that provides it, and goes with that widget.
class ScopeHolder final : public QObject {
  public:
    ScopeHolder(const Scope& scope, QObject* parent) : QObject(parent), scope(scope) {
        setObjectName(QStringLiteral("tavikScopeHolder"));
    }
    Scope scope;
};

ScopeHolder* holderOf(const QWidget* widget) {
    for (QObject* child : widget->children()) {
        if (auto* holder = dynamic_cast<ScopeHolder*>(child)) {
            return holder;
        }
    }
    return nullptr;
}

}  // namespace

void provideScope(QWidget* host, const Scope& scope) {
    if (ScopeHolder* holder = holderOf(host)) {
        holder->scope = scope;
        return;
    }
    new ScopeHolder(scope, host);
}

std::optional<Scope> scopeOf(const QWidget* context) {
    for (const QWidget* widget = context; widget != nullptr; widget = widget->parentWidget()) {
        if (const ScopeHolder* holder = holderOf(widget)) {
            return holder->scope;
        }
    }
    return std::nullopt;
}

}  // namespace tavik
