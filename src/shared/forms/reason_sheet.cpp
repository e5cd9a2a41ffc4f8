#include "shared/forms/reason_sheet.h"

#include "shared/components/tavik_modal.h"
#include "shared/forms/field_errors.h"
#include "shared/forms/kit_field.h"

#include <QBoxLayout>
#include <QTimer>

namespace tavik {

FieldValidator reasonAtLeast(int minimum, QString message) {
    return [minimum, message = std::move(message)](const QString& text) -> std::optional<QString> {
        if (text.trimmed().size() < minimum) {
            return message;
        }
        return std::nullopt;
    };
}

ReasonSheet::ReasonSheet(Config config, QWidget* parent) : QWidget(parent), config_(std::move(config)) {}

KitTextField* ReasonSheet::placeReasonField(QBoxLayout* layout, int stretch) {
    if (field_) {
        return field_;
    }
    field_ = makeKitField(config_.reason, this, config_.field);
    // As high as its edit, caption and messages: a dialog short of room squeezes its spacing, never
    // the reason being typed.
    field_->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    if (config_.errorClearsOnEdit) {
        field_->onChanged([this](const QString&) { field_->setError(std::nullopt); });
    }
    layout->addWidget(field_, stretch);
    return field_;
}

QString ReasonSheet::reason() const {
    return config_.trimmed ? field_->text().trimmed() : field_->text();
}

bool ReasonSheet::checkReason() {
    if (field_->validate()) {
        return true;
    }
    scrollIntoView(field_);
    return false;
}

void ReasonSheet::confirm() {
    if (!checkReason()) {
        return;
    }
    closeTavikModal(this, reason());
}

void ReasonSheet::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (config_.focusOnShow && field_ && !focused_) {
        focused_ = true;
        // Once the sheet's opening has placed the focus, so that typing goes to the reason.
        QTimer::singleShot(0, field_->edit(),
                           [edit = field_->edit()] { edit->setFocus(Qt::OtherFocusReason); });
    }
}

}  // namespace tavik
