/*
 * Lays out an icon and a wrapping message in a row, with an optional retry button below, over a
 * background drawn in paintEvent(). The icon and message colours are read once, in the
 * constructor, while the background and border colours are read at each paint.
 */
#include "features/admin/widgets/admin_error_block.h"

#include "shared/components/kit_icon.h"
#include "shared/components/tavik_button_styles.h"
#include "shared/components/wrap_label.h"
#include "shared/utils/rounded_drawing.h"
#include "theme/app_metrics.h"
#include "theme/context_extensions.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QVBoxLayout>

namespace tavik::admin {

AdminErrorBlock::AdminErrorBlock(std::function<void()> onRetry, const QString& message, QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("adminErrorBlock"));
    const AppColors& c = colors(this);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(space::s20, space::s20, space::s20, space::s20);
    column->setSpacing(space::s8);
    auto* row = new QHBoxLayout;
    row->setSpacing(space::s10);
    auto* icon = new QLabel(this);
    icon->setPixmap(kitIconPixmap(KitIcon::errorCircle, 20, c.danger));
    icon->setFixedSize(20, 20);
    row->addWidget(icon, 0, Qt::AlignTop);
    auto* text = new WrapLabel(message, this);
    text->setObjectName(QStringLiteral("adminErrorMessage"));
    text->setWordWrap(true);
    AppTextStyle style = textStyles(this).bodyMedium.weight(600).withColor(c.textPrimary);
    style.size = 14;
    style.applyTo(text);
    message_ = text;
    row->addWidget(text, 1);
    column->addLayout(row);
    // An empty std::function tests false: no button is made and retry_ stays null, so callers of
    // retryButton() must check it. The test has to come before the move into the lambda, which
    // empties the parameter.
    if (onRetry) {
        retry_ = new QPushButton(QStringLiteral("Réessayer"), this);
        retry_->setObjectName(QStringLiteral("adminErrorRetry"));
        TavikButtonStyles::standard().applyTo(retry_, ButtonKind::text);
        connect(retry_, &QPushButton::clicked, this, [onRetry = std::move(onRetry)] { onRetry(); });
        column->addWidget(retry_, 0, Qt::AlignRight);
    }
}

void AdminErrorBlock::paintEvent(QPaintEvent*) {
    const AppColors& c = colors(this);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath path;
    // A 1 px pen is centred on its path, so the half-pixel inset keeps the whole border inside the
    // widget. At a width of 200 the path runs from 0.5 to 199.5 and the stroke covers 0 to 200.
    addRounded(path, QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), radius::tile);
    painter.fillPath(path, c.errorSurface);
    painter.setPen(QPen(c.errorBorder, 1));
    painter.drawPath(path);
}

}  // namespace tavik::admin
