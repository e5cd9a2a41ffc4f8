/*
 * Holds back leaving an edited page until the user agrees to lose the changes. Each guard keeps
 * its own dirty flag and mirrors it into the controller read from the provider. Going back through
 * the router awaits canLeave(), while other code calls confirmLeaveIfDirty(), which knows only the
 * controller. An approval recorded there lets canLeave() pass without asking the same question
 * again.
 */
#include "shared/components/dirty_bar/unsaved_changes_guard.h"

#include <QLabel>
#include <QPainter>
#include <QTimer>
#include <QVBoxLayout>

#include "platform/routing/router.h"
#include "shared/components/dirty_bar/unsaved_changes_guard_controller.h"
#include "shared/components/tavik_modal.h"
#include "shared/components/tavik_sheet_footer.h"
#include "theme/app_metrics.h"
#include "theme/context_extensions.h"

namespace tavik {

UnsavedChangesGuard::UnsavedChangesGuard(Scope scope, const RouteState& route, QWidget* child, bool isDirty,
                                         QWidget* parent)
    : QWidget(parent),
      scope_(scope),
      controller_(scope.read(unsavedChangesGuardProvider)),
      child_(child),
      dirty_(isDirty) {
    setObjectName(QStringLiteral("unsavedChangesGuard"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    if (child_) {
        layout->addWidget(child_);
    }
    // The first write waits for the current turn of the event loop, so that a guarded page replacing
    // another one ends with its own flag even though the old guard clears it as it goes.
    QPointer<UnsavedChangesGuard> self(this);
    QTimer::singleShot(0, this, [self] {
        if (self) {
            // Reads the flag as it stands when the timer fires, so a setDirty() made in between is
            // not overwritten by the constructor's value.
            self->controller_->setDirty(self->dirty_);
        }
    });
    if (route.router) {
        // Only going back is refused: a link, a menu or a change of route made by code (a switch
        // of establishment from elsewhere) asks through confirmLeaveIfDirty() first, or not at all.
        route.router->setLeaveGuard(
            route, this,
            [self]() -> QCoro::Task<bool> {
                // Once the guard is destroyed there are no changes left to protect, so leaving is
                // allowed.
                if (!self) {
                    co_return true;
                }
                auto asking = self->canLeave();
                co_return co_await asking;
            },
            LeaveGuardScope::backOnly);
    }
}

UnsavedChangesGuard::~UnsavedChangesGuard() {
    // Without this, confirmLeaveIfDirty() would go on asking about a page that no longer exists.
    controller_->setDirty(false);
}

void UnsavedChangesGuard::setDirty(bool dirty) {
    if (dirty == dirty_) {
        return;
    }
    dirty_ = dirty;
    controller_->setDirty(dirty);
}

QCoro::Task<bool> UnsavedChangesGuard::canLeave() {
    if (!dirty_) {
        co_return true;
    }
    // This copy lives in the coroutine, so the controller stays usable after the wait even if the
    // guard is destroyed meanwhile.
    const std::shared_ptr<UnsavedChangesGuardController> controller = controller_;
    if (controller->takeLeaveApproval()) {
        // Both flags are cleared together, so another check during the same departure returns at
        // once.
        dirty_ = false;
        controller->setDirty(false);
        co_return true;
    }
    // The guard may go away while the question is open; after the wait its members are reached
    // only through this pointer.
    QPointer<UnsavedChangesGuard> self(this);
    auto asking = askLeaveWithoutSaving(this);
    const bool leave = co_await asking;
    // When the user stays, both flags remain set and the next attempt asks again.
    if (leave && self) {
        self->dirty_ = false;
        controller->setDirty(false);
    }
    co_return leave;
}

UnsavedChangesDialog::UnsavedChangesDialog(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("unsavedChangesDialog"));
    setAttribute(Qt::WA_TranslucentBackground);
    // The card is 480 wide, or the width there is when less, within a margin of 16.
    setMaximumWidth(480 + 32);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    const AppColors& c = colors(this);
    auto* column = new QVBoxLayout(this);
    // 16 for the margin outside the card plus 24 of padding inside it, so a 480-wide card leaves
    // 480 - 48 = 432 for the texts.
    column->setContentsMargins(16 + 24, 16 + 24, 16 + 24, 16 + 24);
    column->setSpacing(0);
    auto* title = new QLabel(QStringLiteral("Quitter sans sauvegarder ?"), this);
    textStyles(this).titleMedium.withColor(c.textPrimary).applyTo(title);
    column->addWidget(title);
    column->addSpacing(space::s8);
    auto* message = new QLabel(
        QStringLiteral("Les modifications en cours seront perdues si vous quittez maintenant."), this);
    message->setWordWrap(true);
    textStyles(this).bodyMedium.withColor(c.textSecondary).applyTo(message);
    column->addWidget(message);
    column->addSpacing(space::s24);
    column->addWidget(new TavikSheetFooter({.primaryLabel = QStringLiteral("Quitter sans sauvegarder"),
                                            .onPrimary = [this] { closeTavikModal(this, true); },
                                            .cancelLabel = QStringLiteral("Annuler"),
                                            .onCancel = [this] { closeTavikModal(this, false); }},
                                           this));
}

void UnsavedChangesDialog::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const AppColors& c = colors(this);
    painter.setPen(QPen(c.border, 1));
    painter.setBrush(c.surface);
    // The extra half pixel allows for the 1-px pen: in a 512-wide widget the path runs from 16.5
    // to 495.5, so the border's outer edges lie at 16 and 496, a card of 480.
    painter.drawRoundedRect(QRectF(rect()).adjusted(16.5, 16.5, -16.5, -16.5), 20, 20);
}

QCoro::Task<bool> askLeaveWithoutSaving(QWidget* context) {
    auto asking = showTavikModal<bool>(context, std::make_unique<UnsavedChangesDialog>());
    const std::optional<bool> answer = co_await asking;
    co_return answer.value_or(false);
}

QCoro::Task<bool> confirmLeaveIfDirty(QWidget* context, Scope scope) {
    const std::shared_ptr<UnsavedChangesGuardController> controller = scope.read(unsavedChangesGuardProvider);
    if (!controller->isDirty()) {
        co_return true;
    }
    auto asking = askLeaveWithoutSaving(context);
    const bool leave = co_await asking;
    if (leave) {
        // Recorded before returning, so that canLeave() finds the approval if the caller then goes
        // back through the router; the controller's dirty flag is still set at that point.
        controller->approveLeave();
    }
    co_return leave;
}

}  // namespace tavik
