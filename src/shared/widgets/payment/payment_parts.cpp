#include "shared/widgets/payment/payment_parts.h"

#include "core/utils/money.h"
#include "shared/components/kit_accessible.h"
#include "shared/components/kit_button.h"
#include "shared/components/tavik_button_styles.h"
#include "shared/utils/rounded_drawing.h"
#include "theme/app_metrics.h"
#include "theme/context_extensions.h"

#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>

#include <cmath>

namespace tavik {

PaymentMethodCard::PaymentMethodCard(KitIcon icon, const QString& label, QWidget* parent)
    : QAbstractButton(parent), icon_(icon) {
    setText(label);
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setAccessibleName(label);
    // One means among the others, the chosen one checked.
    setAccessibleOneOfASet(this, false);
}

void PaymentMethodCard::setChosen(bool chosen) {
    if (chosen_ != chosen) {
        chosen_ = chosen;
        setAccessibleOneOfASet(this, chosen);
        update();
    }
}

void PaymentMethodCard::setCaption(std::optional<QString> caption) {
    caption_ = std::move(caption);
    updateGeometry();
    update();
}

QSize PaymentMethodCard::sizeHint() const {
    return {110, caption_ ? 84 : 74};
}

QSize PaymentMethodCard::minimumSizeHint() const {
    return {72, caption_ ? 84 : 74};
}

void PaymentMethodCard::paintEvent(QPaintEvent*) {
    const AppColors& c = colors(this);
    const AppTextStyles& t = textStyles(this);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    if (!isEnabled()) {
        p.setOpacity(0.5);
    }
    const QRectF box = QRectF(rect()).adjusted(1, 1, -1, -1);
    QPainterPath path;
    addRounded(path, box, radius::control);
    p.fillPath(path, chosen_ ? c.accentSoft : c.surface);
    p.setPen(QPen(chosen_ ? c.accent : c.border, chosen_ ? 2 : 1));
    p.drawPath(path);
    const int iconSide = 24;
    const int textTop = 10 + iconSide + 6;
    paintKitIcon(p, icon_, QRectF((width() - iconSide) / 2.0, 10, iconSide, iconSide),
                 chosen_ ? c.accent : c.textSecondary);
    const auto draw = [&](const QString& text, const QFont& font, const QColor& color, int top, int height) {
        p.setFont(font);
        p.setPen(color);
        const QRectF room(6, top, width() - 12.0, height);
        p.drawText(room, Qt::AlignHCenter | Qt::AlignTop,
                   QFontMetricsF(font).elidedText(text, Qt::ElideRight, room.width()));
    };
    draw(text(), labelFont(), chosen_ ? c.textPrimary : c.textSecondary, textTop, 20);
    if (caption_) {
        draw(*caption_, fittedFont(*caption_, t.caption.font()), c.textSecondary, textTop + 20, 16);
    }
}

QFont PaymentMethodCard::labelFont() const {
    return fittedFont(text(), textStyles(this).bodyMedium.weight(chosen_ ? 800 : 500).font());
}

QFont PaymentMethodCard::fittedFont(const QString& text, QFont font) const {
    // Set smaller to fit the card's width, never below a size that still reads on a phone; what
    // is still too wide then is cut.
    constexpr int kSmallestPixels = 11;
    const qreal room = width() - 12.0;
    const qreal wide = QFontMetricsF(font).horizontalAdvance(text);
    if (wide > room && room > 0 && font.pixelSize() > kSmallestPixels) {
        font.setPixelSize(
            std::max(kSmallestPixels, static_cast<int>(std::floor(font.pixelSize() * room / wide))));
    }
    return font;
}

DepositCreditNotice::DepositCreditNotice(QWidget* parent)
    : KitNotice({.kind = Kind::information,
                 .icon = KitIcon::infoCircle,
                 .text = QStringLiteral(
                     "En cas de paiement séparé, l'acompte est déduit de la première part qui dépasse son "
                     "montant. Si aucune part ne le dépasse, il n'est pas déduit automatiquement — le "
                     "restaurant procède alors à son remboursement."),
                 .iconSize = 20,
                 .signalIcon = true,
                 .margins = {12, 10, 12, 10},
                 .objectName = QStringLiteral("depositCreditNotice")},
                parent) {
    setAmount(0);
    titleLabel()->setObjectName(QStringLiteral("depositCreditHeadline"));
}

void DepositCreditNotice::setAmount(double amount) {
    setVisible(amount > 0);
    setTitle(QStringLiteral("Acompte de réservation : ") + formatPriceDoubleToFrench(amount));
}

QString DepositCreditNotice::headline() const {
    return title();
}

KitButton* paymentValidateButton(const QString& label, bool primary, QWidget* parent) {
    auto* button = new KitButton(label, parent);
    TavikButtonStyle style = TavikButtonStyles::large();
    style.fullWidth = true;
    style.label = style.label.weight(800);
    style.applyTo(button, primary ? ButtonKind::filled : ButtonKind::outlined);
    button->setSpinnerStyle(20, primary ? colors(parent).onPrimary : colors(parent).primary);
    return button;
}

QPushButton* paymentSecondaryButton(KitIcon icon, const QString& label, QWidget* parent) {
    const AppColors& c = colors(parent);
    auto* button = new QPushButton(label, parent);
    button->setIcon(kitIconForButton(icon, 16, c.textPrimary, c.textTertiary));
    button->setIconSize(QSize(16, 16));
    TavikButtonStyles::small().applyTo(button, ButtonKind::outlined);
    return button;
}

}  // namespace tavik
