#include "features/admin/widgets/admin_key_value.h"

#include "shared/components/wrap_label.h"
#include "theme/app_breakpoints.h"
#include "theme/app_metrics.h"
#include "theme/context_extensions.h"

#include <QHBoxLayout>

namespace tavik::admin {

AdminKeyValue::AdminKeyValue(const QString& label, const QString& value, QWidget* child, QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("adminKeyValue"));
    const AppColors& c = colors(this);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, space::rowInset, 0, space::rowInset);
    row->setSpacing(kGap);
    auto* labelText = new WrapLabel(label, this);
    labelText->setObjectName(QStringLiteral("adminKeyValueLabel"));
    labelText->setWordWrap(true);
    AppTextStyle labelStyle = textStyles(this).bodySmall.weight(400).withColor(c.textSecondary);
    labelStyle.size = 12;
    labelStyle.applyTo(labelText);
    label_ = labelText;
    row->addWidget(label_, 0, Qt::AlignTop);
    // Beside its value in a column of its own, so that the values of a list line up; on a phone
    // that column would leave an e-mail address or a date no room, and the label stands above it.
    followWindowWidth(this, [this, row](int width) {
        if (isMobile(width)) {
            row->setDirection(QBoxLayout::TopToBottom);
            row->setSpacing(space::s2);
            label_->setMinimumWidth(0);
            label_->setMaximumWidth(QWIDGETSIZE_MAX);
        } else {
            row->setDirection(QBoxLayout::LeftToRight);
            row->setSpacing(kGap);
            label_->setFixedWidth(kLabelWidth);
        }
    });
    if (child) {
        child->setParent(this);
        // A text that wraps (a prospect's message) takes the value's column and the height of its
        // lines at that width, as the plain value does; held to its own size hint it would wrap
        // narrow and lose its last lines. A chip or a button keeps its own width.
        const bool wraps = child->sizePolicy().hasHeightForWidth();
        row->addWidget(child, 1, wraps ? Qt::AlignTop : Qt::AlignLeft | Qt::AlignVCenter);
        return;
    }
    auto* valueText = new WrapLabel(value, this);
    valueText->setObjectName(QStringLiteral("adminKeyValueValue"));
    valueText->setWordWrap(true);
    valueText->setTextInteractionFlags(Qt::TextSelectableByMouse);
    AppTextStyle valueStyle = textStyles(this).bodyMedium.weight(600).withColor(c.textPrimary);
    valueStyle.size = 14;
    valueStyle.applyTo(valueText);
    value_ = valueText;
    row->addWidget(value_, 1, Qt::AlignTop);
}

}  // namespace tavik::admin
