#include "features/staff/settings/widgets/settings_record_page.h"

#include "core/state/current_context_providers.h"
#include "features/staff/settings/state/resto_settings_controller.h"
#include "features/staff/settings/widgets/settings_page_states.h"
#include "shared/components/dirty_bar/dirty_bar.h"
#include "shared/components/spinner.h"
#include "shared/widgets/centered_scroll_column.h"
#include "shared/widgets/kit_page_states.h"
#include "theme/app_metrics.h"
#include "theme/context_extensions.h"

#include <QVBoxLayout>

namespace tavik::settings {

using namespace Qt::StringLiterals;

SettingsRecordPage::SettingsRecordPage(Scope scope, const QString& objectName, QWidget* parent)
    : QWidget(parent), scope_(scope) {
    setObjectName(objectName);
    fillWithPageBackground(this);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    stack_ = new KitPageStates(this);
    noResto_ = new SettingsNoRestoState(stack_);
    stack_->addState(noResto_);
    loading_ = new QWidget(stack_);
    auto* loadingColumn = new QVBoxLayout(loading_);
    loadingColumn->addWidget(new Spinner(32, 3.0, loading_), 0, Qt::AlignCenter);
    stack_->setLoading(loading_);
    error_ = new SettingsErrorState([this] { scope_.invalidate(restoSettingsControllerProvider); }, stack_);
    stack_->setError(error_);
    column->addWidget(stack_, 1);
    bar_ = new DirtyBar({.onDiscard = [this] { onCancel(); }, .onSave = [this] { onSave(); }}, this);
    bar_->setObjectName(objectName + u"DirtyBar"_s);
    bar_->hide();
    column->addWidget(bar_);
}

void SettingsRecordPage::start() {
    // Unsaved edits belong to the establishment they were made for.
    listenRestoScopeChange(scope_, this, [this](const std::optional<QString>&) { hydrated_ = false; });
    scope_.listen(currentRestoIdProvider, this, [this](const auto&) { showState(); });
    scope_.listen(
        restoSettingsControllerProvider, this, [this](const auto&) { showState(); }, FireImmediately);
}

void SettingsRecordPage::showState() {
    const std::optional<QString> restoId = scope_.read(currentRestoIdProvider);
    if (!restoId || restoId->isEmpty()) {
        stack_->showState(noResto_);
        bar_->hide();
        return;
    }
    const AsyncValue<Resto> value = scope_.read(restoSettingsControllerProvider);
    if (value.isLoading() && (!hydrated_ || !value.hasValue())) {
        stack_->showLoading();
        bar_->hide();
        return;
    }
    if (value.hasError() && !value.isLoading()) {
        stack_->showError();
        bar_->hide();
        return;
    }
    if (!value.hasValue()) {
        return;
    }
    if (!form_) {
        auto* scroll = new CenteredScrollColumn(QWIDGETSIZE_MAX, stack_);
        scroll->setObjectName(objectName() + u"Scroll"_s);
        scroll->widget()->layout()->setContentsMargins(space::s24, space::s24, space::s24, space::s24);
        stack_->setContent(scroll);
        form_ = scroll;
        buildForm(scroll->column(), scroll->column()->parentWidget());
        scroll->column()->addStretch();
    }
    if (!hydrated_) {
        hydrated_ = true;
        hydrate(value.value());
    }
    stack_->showContent();
    syncBar();
}

void SettingsRecordPage::syncBar() {
    const bool shown = form_ && stack_->currentWidget() == form_ && (isDirty() || saving_);
    bar_->setSaving(saving_);
    bar_->setVisible(shown);
}

void SettingsRecordPage::setSaving(bool saving) {
    saving_ = saving;
    syncBar();
}

std::optional<Resto> SettingsRecordPage::heldRecord() const {
    const AsyncValue<Resto> value = scope_.read(restoSettingsControllerProvider);
    return value.hasValue() ? std::optional<Resto>(value.value()) : std::nullopt;
}

void SettingsRecordPage::refillFromServer() {
    if (const std::optional<Resto> held = heldRecord()) {
        hydrate(*held);
        hydrated_ = true;
    }
}

}  // namespace tavik::settings
