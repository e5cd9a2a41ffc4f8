#include "shared/forms/reason_sheet.h"

#include "shared/components/tavik_modal.h"
#include "shared/forms/field_errors.h"
#include "shared/forms/kit_field.h"

#include <QPlainTextEdit>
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

ReasonSheet::ReasonSheet(Config config, QWidget* parent)
    : QWidget(parent), trimmed_(config.trimmed), focusOnShow_(config.focusOnShow) {
    field_ = makeKitField(config.reason, this, std::move(config.field));
    if (config.errorClearsOnEdit) {
        field_->onChanged([this](const QString&) { field_->setError(std::nullopt); });
    }
}

QString ReasonSheet::reason() const {
    return trimmed_ ? field_->text().trimmed() : field_->text();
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
    const QString given = reason();
    closeTavikModal(this, result_ ? result_(given) : std::any(given));
}

void ReasonSheet::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (focusOnShow_ && !focused_) {
        focused_ = true;
        // Once the sheet's opening has placed the focus, so that typing goes to the reason.
        QTimer::singleShot(0, field_->edit(),
                           [edit = field_->edit()] { edit->setFocus(Qt::OtherFocusReason); });
    }
}

}  // namespace tavik
