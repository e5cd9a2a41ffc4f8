/*
 * Stacks a caption row, a line edit and an error label in one widget. The three labels and edit
 * are kept as pointers, and the methods read and write them directly, so the widgets themselves
 * hold the field's state.
 */
#include "features/staff/stocks/widgets/labelled_field.h"

#include "features/staff/stocks/widgets/info_tip.h"
#include "theme/context_extensions.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace tavik::stocks {

using namespace Qt::StringLiterals;

// Children are made without a parent and get one when their layout joins this widget's. The edit
// takes the object name as given and the error label adds a suffix: "qty" gives "qty" and
// "qtyError".
LabelledField::LabelledField(const QString& caption, const QString& objectName,
                             const std::optional<QString>& info, QWidget* parent)
    : QWidget(parent) {
    const AppColors& c = colors(this);
    const AppTextStyles& t = textStyles(this);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(6);
    auto* header = new QHBoxLayout;
    header->setSpacing(6);
    caption_ = new QLabel(caption);
    t.labelLarge.weight(600).withColor(c.textPrimary).applyTo(caption_);
    header->addWidget(caption_);
    if (info) {
        header->addWidget(new InfoTip(*info));
    }
    header->addStretch();
    column->addLayout(header);
    edit_ = new QLineEdit;
    edit_->setObjectName(objectName);
    edit_->setMinimumHeight(40);
    column->addWidget(edit_);
    error_ = new QLabel;
    error_->setObjectName(objectName + u"Error"_s);
    error_->setWordWrap(true);
    t.bodySmall.withColor(c.error).applyTo(error_);
    // Hidden, the label takes no room in the column until setError() shows it.
    error_->hide();
    column->addWidget(error_);
}

void LabelledField::setCaption(const QString& caption) {
    caption_->setText(caption);
}

QString LabelledField::caption() const {
    return caption_->text();
}

QString LabelledField::text() const {
    return edit_->text();
}

void LabelledField::setError(const std::optional<QString>& message) {
    error_->setText(message.value_or(QString()));
    error_->setVisible(message.has_value());
}

// isVisible() is false while a parent is hidden, so the text is tested too: a message set before
// the form is on screen is still reported.
std::optional<QString> LabelledField::error() const {
    return error_->isVisible() || !error_->text().isEmpty() ? std::optional<QString>(error_->text())
                                                            : std::nullopt;
}

}  // namespace tavik::stocks
