/*
 * Builds one form row entirely in its constructor: the label, the caller's field and, if given,
 * the help line, stacked in a column without outer margins.
 */
#include "features/admin/widgets/admin_labeled_field.h"

#include "shared/components/wrap_label.h"
#include "theme/app_metrics.h"
#include "theme/context_extensions.h"

#include <QVBoxLayout>

namespace tavik::admin {

AdminLabeledField::AdminLabeledField(const QString& label, QWidget* field, const std::optional<QString>& help,
                                     QWidget* parent)
    : QWidget(parent), field_(field) {
    setObjectName(QStringLiteral("adminLabeledField"));
    const AppColors& c = colors(this);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(space::s4);
    auto* labelText = new WrapLabel(label, this);
    labelText->setWordWrap(true);
    AppTextStyle labelStyle = textStyles(this).labelMedium.weight(500).withColor(c.textSecondary);
    // The style is a local copy, so this size applies to this label only and leaves the theme's
    // own style as it is.
    labelStyle.size = 12;
    labelStyle.applyTo(labelText);
    label_ = labelText;
    column->addWidget(label_);
    // Reparenting makes this widget the field's owner, which deletes it along with the row. The
    // pointer is used unchecked, so it must not be null.
    field_->setParent(this);
    column->addWidget(field_);
    if (help) {
        auto* helpText = new WrapLabel(*help, this);
        helpText->setObjectName(QStringLiteral("adminFieldHelp"));
        helpText->setWordWrap(true);
        AppTextStyle helpStyle = textStyles(this).bodySmall.weight(400).withColor(c.textPlaceholder);
        helpStyle.size = 13;
        helpStyle.applyTo(helpText);
        column->addWidget(helpText);
    }
}

}  // namespace tavik::admin
