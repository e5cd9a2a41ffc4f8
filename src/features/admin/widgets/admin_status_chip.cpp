#include "features/admin/widgets/admin_status_chip.h"

#include "shared/utils/rounded_drawing.h"
#include "theme/app_metrics.h"
#include "theme/context_extensions.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPainterPath>

namespace tavik::admin {

namespace {

constexpr int kChipPadX = 12;
constexpr int kChipPadY = 6;

}  // namespace

AdminStatusChip::AdminStatusChip(const QString& label, std::optional<QColor> color, QWidget* parent)
    : QWidget(parent), label_(label), color_(color) {
    setObjectName(QStringLiteral("adminStatusChip"));
    setAccessibleName(label_);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

QFont AdminStatusChip::pillFont(const QWidget* context) {
    AppTextStyle style = textStyles(context).labelMedium.weight(600);
    style.size = 12;
    return style.font();
}

QSize AdminStatusChip::pillSize(const QString& label, const QFont& font) {
    const QFontMetrics metrics(font);
    return {metrics.horizontalAdvance(label) + 2 * kChipPadX + 2, metrics.height() + 2 * kChipPadY};
}

void AdminStatusChip::paintPill(QPainter& painter, const QRect& box, const QString& label, const QFont& font,
                                const QColor& background, const QColor& border, const QColor& text) {
    painter.save();
    painter.translate(box.topLeft());
    painter.setRenderHint(QPainter::Antialiasing);
    const QRect rect(QPoint(0, 0), box.size());
    QPainterPath path;
    addRounded(path, QRectF(rect).adjusted(0.5, 0.5, -0.5, -0.5), radius::chip);
    painter.fillPath(path, background);
    painter.setPen(QPen(border, 1));
    painter.drawPath(path);
    painter.setFont(font);
    painter.setPen(text);
    // A chip given less than its width (a layout that lets it shrink) cuts its label with an ellipsis.
    const QRect texte = rect.adjusted(kChipPadX, 0, -kChipPadX, 0);
    painter.drawText(texte, Qt::AlignCenter,
                     QFontMetrics(font).elidedText(label, Qt::ElideRight, texte.width()));
    painter.restore();
}

QFont AdminStatusChip::chipFont() const {
    return pillFont(this);
}

QColor AdminStatusChip::backgroundColor() const {
    return color_ ? withOpacity(*color_, 0.12) : colors(this).neutralFill;
}

QColor AdminStatusChip::borderColor() const {
    return color_ ? withOpacity(*color_, 0.30) : colors(this).border;
}

QColor AdminStatusChip::textColor() const {
    return color_ ? *color_ : colors(this).textSecondary;
}

const AdminStatusChip::Measures& AdminStatusChip::measures() const {
    const QFont font = chipFont();
    if (!measures_ || measures_->font != font) {
        measures_ =
            Measures{font, pillSize(label_, font), QFontMetrics(font).horizontalAdvance(QStringLiteral("…"))};
    }
    return *measures_;
}

QSize AdminStatusChip::minimumSizeHint() const {
    // Only a layout that lets the chip shrink (its policy is fixed unless the owner says so) uses it.
    const Measures& m = measures();
    return {m.ellipsisWidth + 2 * kChipPadX + 2, m.hint.height()};
}

QSize AdminStatusChip::sizeHint() const {
    return measures().hint;
}

void AdminStatusChip::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    paintPill(painter, rect(), label_, chipFont(), backgroundColor(), borderColor(), textColor());
}

}  // namespace tavik::admin
