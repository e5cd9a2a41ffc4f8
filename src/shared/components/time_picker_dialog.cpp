/*
 * Builds the time picker's content and runs it as a modal that a coroutine waits on. The footer's
 * buttons end the modal, "OK" with the field's time and cancel with no value, and
 * showTimePickerDialog() hands that result to its caller.
 */
#include "shared/components/time_picker_dialog.h"

#include "shared/components/confirm_dialog.h"
#include "shared/components/tavik_modal.h"
#include "shared/components/tavik_sheet_footer.h"
#include "shared/widgets/wheel_scroll_policy.h"
#include "theme/app_metrics.h"
#include "theme/context_extensions.h"

#include <QLabel>
#include <QTimeEdit>
#include <QVBoxLayout>

namespace tavik {

using namespace Qt::StringLiterals;

TimePickerDialog::TimePickerDialog(QTime initial, QWidget* parent, const QString& title) : QWidget(parent) {
    setObjectName(u"timePickerDialog"_s);
    const AppColors& c = colors(this);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(space::s24, space::s24, space::s24, space::s24);
    column->setSpacing(space::s16);
    auto* heading = new QLabel(title.isEmpty() ? u"Choisir l'heure"_s : title, this);
    heading->setObjectName(u"timePickerTitle"_s);
    textStyles(this).headlineSmall.withColor(c.textPrimary).applyTo(heading);
    column->addWidget(heading);
    field_ = new QTimeEdit(initial, this);
    field_->setObjectName(u"timePickerField"_s);
    field_->setDisplayFormat(u"HH:mm"_s);
    field_->setMinimumHeight(48);
    field_->setAlignment(Qt::AlignCenter);
    WheelScrollPolicy::apply(field_);
    textStyles(this).headlineSmall.withColor(c.textPrimary).applyTo(field_);
    column->addWidget(field_);
    // Designated initialisers must follow the order of Config's fields. The time is read from the
    // field when "OK" is pressed, so it includes the latest edit; the cancel label is Config's
    // default.
    auto* footer = new TavikSheetFooter({.primaryLabel = u"OK"_s,
                                         .onPrimary = [this] { closeTavikModal(this, field_->time()); },
                                         .onCancel = [this] { closeTavikModal(this); }},
                                        this);
    column->addWidget(footer);
}

QCoro::Task<std::optional<QTime>> showTimePickerDialog(QWidget* context, QTime initial, QString title) {
    // The picker starts without a parent because the card it is put in goes to the modal, not to
    // the context widget.
    auto* picker = new TimePickerDialog(initial, nullptr, title);
    picker->field()->setFocus();
    auto card = std::make_unique<ConfirmDialogCard>(picker);
    auto shown =
        showTavikModal<QTime>(context, std::move(card), {.variant = TavikModalVariant::centeredDialog});
    // The coroutine is suspended here until the modal answers. Neither context nor picker is used
    // afterwards, since the widgets may be gone by then; keep it so when adding code below.
    const std::optional<QTime> chosen = co_await shown;
    co_return chosen;
}

}  // namespace tavik
