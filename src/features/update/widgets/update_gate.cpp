#include "features/update/widgets/update_gate.h"

#include "features/update/state/update_controller.h"
#include "features/update/widgets/update_available_dialog.h"
#include "features/update/widgets/update_blocking_screen.h"
#include "platform/async/logging.h"
#include "platform/os/os_services_provider.h"

#include <QUrl>
#include <QVBoxLayout>

namespace tavik::update {

void launchDownloadUrl(Scope scope, const QString& address) {
    const QUrl url(address.trimmed(), QUrl::StrictMode);
    if (address.trimmed().isEmpty() || !url.isValid()) {
        return;
    }
    const OpenUrlResult result = scope.read(osServicesProvider)->openUrl(url, {QStringLiteral("https")});
    if (result == OpenUrlResult::Refused) {
        qCWarning(lcTavik) << "launchDownloadUrl refusée : adresse non https";
    } else if (result == OpenUrlResult::Failed) {
        qCWarning(lcTavik) << "launchDownloadUrl échec";
    }
}

UpdateGate::UpdateGate(Scope scope, QWidget* page, QWidget* parent)
    : QWidget(parent), scope_(scope), page_(page) {
    setObjectName(QStringLiteral("updateGate"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(page_);
    scope_.listen(
        updateControllerProvider, this, [this](const UpdateCheckState& state) { showState(state); },
        FireImmediately);
}

void UpdateGate::showState(const UpdateCheckState& state) {
    if (overlay_) {
        // It may be inside one of its own handlers ("Plus tard").
        overlay_->hide();
        overlay_->deleteLater();
        overlay_ = nullptr;
    }
    const auto download = [scope = scope_](const QString& url) { launchDownloadUrl(scope, url); };
    if (const auto* optional = std::get_if<UpdateCheckOptional>(&state)) {
        overlay_ = new UpdateAvailableDialog(
            optional->info, [scope = scope_] { scope.notifier(updateControllerProvider).dismissOptional(); },
            download, this);
    } else if (const auto* blocking = std::get_if<UpdateCheckBlocking>(&state)) {
        overlay_ = new UpdateBlockingScreen(blocking->info, download, this);
    }
    page_->setEnabled(overlay_ == nullptr);
    if (overlay_) {
        overlay_->setGeometry(rect());
        overlay_->show();
        overlay_->raise();
        overlay_->setFocus();
    }
}

void UpdateGate::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    if (overlay_) {
        overlay_->setGeometry(rect());
    }
}

}  // namespace tavik::update
