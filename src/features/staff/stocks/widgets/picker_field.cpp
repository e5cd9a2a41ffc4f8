/*
 * Builds a push button whose face is a row of child widgets instead of its own text. The look is
 * split in two: the constructor sets sizes, fonts and text colours, while pickerFieldRules()
 * returns the background and border rules, which the holding dialog must put in its style sheet.
 */
#include "features/staff/stocks/widgets/picker_field.h"

#include "shared/components/kit_divider.h"
#include "shared/components/kit_icon.h"
#include "theme/app_colors.h"
#include "theme/app_metrics.h"
#include "theme/context_extensions.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>

namespace tavik::stocks {

using namespace Qt::StringLiterals;

// Qt style sheets write the namespace separator :: as two dashes, so the selector must follow any
// change of namespace or class name.
QString pickerFieldRules(const AppColors& c) {
    return u"tavik--stocks--PickerField { background: %1; border: 1px solid %2; border-radius: " TAVIK_SHEET_RADIUS(card) "; }\n"
           "tavik--stocks--PickerField:hover { border-color: %3; }\n"_s.arg(
               sheetColor(c.surfaceRaised), sheetColor(c.border), sheetColor(c.primary));
}

PickerField::PickerField(const QString& label, QWidget* parent) : QPushButton(parent) {
    setCursor(Qt::PointingHandCursor);
    // QPushButton takes its size hint from its own text and icon, not from this layout, so the
    // height is set here.
    setMinimumHeight(46);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    const AppColors& c = colors(this);
    const AppTextStyles& t = textStyles(this);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(space::s14, 0, space::s12, 0);
    row->setSpacing(space::s10);
    auto* caption = new QLabel(label);
    caption->setObjectName(u"pickerLabel"_s);
    t.labelLarge.weight(600).withColor(c.textPrimary).applyTo(caption);
    // Lets clicks on the label pass through to the button, as for the value and the arrow.
    caption->setAttribute(Qt::WA_TransparentForMouseEvents);
    row->addWidget(caption);
    auto* separator = new KitDivider(nullptr, &AppColors::border, 1, Qt::Vertical);
    separator->setFixedHeight(20);
    row->addWidget(separator);
    value_ = new QLabel;
    value_->setObjectName(u"pickerValue"_s);
    value_->setAttribute(Qt::WA_TransparentForMouseEvents);
    t.bodyMedium.withColor(c.textSecondary).applyTo(value_);
    row->addWidget(value_, 1);
    auto* arrow = new QLabel;
    arrow->setPixmap(kitIconPixmap(KitIcon::chevronDown, 18, c.textSecondary));
    arrow->setAttribute(Qt::WA_TransparentForMouseEvents);
    row->addWidget(arrow);
    setValue(std::nullopt);
}

void PickerField::setValue(const std::optional<QString>& value) {
    value_->setText(value && !value->isEmpty() ? *value : u"Sélectionnez"_s);
}

// Returns the displayed text, so "Sélectionnez" comes back when no value is set.
QString PickerField::shownValue() const {
    return value_->text();
}

}  // namespace tavik::stocks
