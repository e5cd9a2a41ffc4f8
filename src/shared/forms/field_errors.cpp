#include "shared/forms/field_errors.h"

#include "shared/components/kit_text_field.h"
#include "theme/keyboard_focus.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QTextEdit>

namespace tavik {

namespace {

// Fields held by key in a map.
template <class Fields, class Errors>
QList<std::pair<KitTextField*, std::optional<QString>>> pairedWith(const Fields& fields,
                                                                   const Errors& errors) {
    QList<std::pair<KitTextField*, std::optional<QString>>> shown;
    for (auto it = fields.cbegin(); it != fields.cend(); ++it) {
        shown.append({it.value(), formErrorFor(errors, it.key())});
    }
    return shown;
}

// Fields given as (key, field) pairs, in the form's order.
template <class Pairs, class Errors>
QList<std::pair<KitTextField*, std::optional<QString>>> pairsWith(const Pairs& fields, const Errors& errors) {
    QList<std::pair<KitTextField*, std::optional<QString>>> shown;
    for (const auto& [key, field] : fields) {
        shown.append({field, formErrorFor(errors, key)});
    }
    return shown;
}

}  // namespace

int topInWindow(const QWidget* widget) {
    return widget->mapTo(widget->window(), QPoint(0, 0)).y();
}

void scrollIntoView(QWidget* widget) {
    for (QWidget* up = widget->parentWidget(); up; up = up->parentWidget()) {
        auto* area = qobject_cast<QScrollArea*>(up);
        if (area && area->widget() && area->widget()->isAncestorOf(widget)) {
            area->ensureWidgetVisible(widget, 0, 24);
            return;
        }
    }
}

void focusFieldInError(QWidget* field) {
    if (field == nullptr || !lastInputWasKey()) {
        return;
    }
    const QWidget* focus = QApplication::focusWidget();
    if (qobject_cast<const QLineEdit*>(focus) != nullptr ||
        qobject_cast<const QPlainTextEdit*>(focus) != nullptr ||
        qobject_cast<const QTextEdit*>(focus) != nullptr ||
        qobject_cast<const QAbstractSpinBox*>(focus) != nullptr) {
        return;
    }
    auto* kitField = qobject_cast<KitTextField*>(field);
    QWidget* target = kitField != nullptr ? kitField->edit() : field;
    if ((target->focusPolicy() & Qt::TabFocus) != 0 && target->isVisible() && target->isEnabled()) {
        target->setFocus(Qt::OtherFocusReason);
    }
}

void showFieldErrors(const QList<std::pair<KitTextField*, std::optional<QString>>>& shown) {
    bool newlyInError = false;
    KitTextField* topmost = nullptr;
    for (const auto& [field, message] : shown) {
        if (!field) {
            continue;
        }
        if (message && !field->error()) {
            newlyInError = true;
        }
        field->setError(message);
        if (message && field->isVisibleTo(field->window()) &&
            (!topmost || topInWindow(field) < topInWindow(topmost))) {
            topmost = field;
        }
    }
    if (newlyInError && topmost) {
        scrollIntoView(topmost);
        focusFieldInError(topmost);
    }
}

void showFieldErrors(const QMap<QString, KitTextField*>& fields, const FormFieldErrors& errors) {
    showFieldErrors(pairedWith(fields, errors));
}

void showFieldErrors(const QMap<QString, KitTextField*>& fields, const OrderedFormFieldErrors& errors) {
    showFieldErrors(pairedWith(fields, errors));
}

void showFieldErrors(const QHash<QString, KitTextField*>& fields, const FormFieldErrors& errors) {
    showFieldErrors(pairedWith(fields, errors));
}

void showFieldErrors(const QList<std::pair<QString, KitTextField*>>& fields, const FormFieldErrors& errors) {
    showFieldErrors(pairsWith(fields, errors));
}

void showFieldErrors(const KeyedFields& fields, const FormFieldErrors& errors) {
    showFieldErrors(pairsWith(fields, errors));
}

void showFieldErrors(const KeyedFields& fields, const OrderedFormFieldErrors& errors) {
    showFieldErrors(pairsWith(fields, errors));
}

}  // namespace tavik
