#include "shared/widgets/gated_page.h"

#include "core/permissions/current_permissions.h"
#include "core/state/current_context_providers.h"
#include "shared/widgets/empty_state_widget.h"

#include <QStackedLayout>
#include <QVBoxLayout>

namespace tavik {

const QString GatedPage::kDefaultDeniedMessage =
    QStringLiteral("Vous n'avez pas l'autorisation d'accéder à cette section.");

GatedPage::GatedPage(Scope scope, PermissionCode permission, QWidget* child,
                     std::optional<QString> deniedMessage, QWidget* parent)
    : QWidget(parent), scope_(scope), permission_(permission), child_(child) {
    setObjectName(QStringLiteral("gatedPage"));
    stack_ = new QStackedLayout(this);
    stack_->setContentsMargins(0, 0, 0, 0);
    denied_ = new EmptyStateWidget(KitIcon::lockOutline, QStringLiteral("Accès non autorisé"),
                                   deniedMessage.value_or(kDefaultDeniedMessage), this);
    denied_->setObjectName(QStringLiteral("accessDeniedView"));
    stack_->addWidget(child_);
    stack_->addWidget(denied_);
    const auto refresh = [this] {
        // Denied only once the set is loaded without the code.
        const PermissionView view = permissionViewOf(scope_);
        update(view.phase == PermissionPhase::loaded && !view.set.contains(permission_));
    };
    scope_.listen(currentPermissionsProvider, this,
                  [refresh](const AsyncValue<PermissionSet>&) { refresh(); });
    scope_.listen(currentUserProvider, this, [refresh](const std::optional<UserModel>&) { refresh(); });
    refresh();
}

bool GatedPage::isDenied() const {
    return stack_->currentWidget() == denied_;
}

void GatedPage::update(bool denied) {
    stack_->setCurrentWidget(denied ? denied_ : child_);
}

PermissionGuard::PermissionGuard(Scope scope, PermissionCode permission, QWidget* child, QWidget* fallback,
                                 QWidget* parent)
    : QWidget(parent), child_(child), fallback_(fallback) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(child_);
    if (fallback_) {
        layout->addWidget(fallback_);
    }
    scope.listen(
        hasPermissionProvider(permission), this, [this](bool granted) { update(granted); }, FireImmediately);
}

void PermissionGuard::update(bool granted) {
    granted_ = granted;
    child_->setVisible(granted);
    if (fallback_) {
        fallback_->setVisible(!granted);
    }
    // Refused without a fallback: takes no space.
    if (!granted && !fallback_) {
        hiddenByGuard_ = true;
        hide();
    } else if (hiddenByGuard_) {
        hiddenByGuard_ = false;
        show();
    }
}

}  // namespace tavik
