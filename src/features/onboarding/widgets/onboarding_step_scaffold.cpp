#include "features/onboarding/widgets/onboarding_step_scaffold.h"

#include "shared/components/spinner.h"
#include "shared/utils/rounded_drawing.h"
#include "theme/app_colors.h"
#include "theme/app_metrics.h"
#include "theme/context_extensions.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace tavik::onboarding {

using namespace Qt::StringLiterals;

OnboardingStepScaffold::OnboardingStepScaffold(const QString& title, const QString& intro, KitIcon icon,
                                               const QList<OnboardingBullet>& bullets, QWidget* bottom,
                                               QWidget* parent)
    : QWidget(parent) {
    const AppColors& c = colors(this);
    // The step's one sheet, over the part below its bullets too (the payment step's chip, the
    // container step's note).
    setStyleSheet(
        u"#onboardingStepTile { background: %1; border-radius: " TAVIK_SHEET_RADIUS(panel) "; }"
        u"#stripeActiveChip { background: %1; border-radius: " TAVIK_SHEET_RADIUS(control) "; }"
        u"#contenantNeedsArticle { border: 1px solid %2; border-radius: " TAVIK_SHEET_RADIUS(card) "; }"_s.arg(
            sheetColor(c.primaryContainer), sheetColor(c.border)));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(space::s12);
    auto* tile = new QLabel(this);
    tile->setObjectName(u"onboardingStepTile"_s);
    tile->setFixedSize(56, 56);
    tile->setAlignment(Qt::AlignCenter);
    tile->setPixmap(kitIconPixmap(icon, 28, c.primary));
    column->addWidget(tile);
    auto* titleLabel = new QLabel(title, this);
    titleLabel->setObjectName(u"stepTitle"_s);
    titleLabel->setWordWrap(true);
    textStyles(this).headlineSmall.weight(800).applyTo(titleLabel);
    column->addWidget(titleLabel);
    auto* introLabel = new QLabel(intro, this);
    introLabel->setWordWrap(true);
    textStyles(this).bodyMedium.withColor(c.textSecondary).applyTo(introLabel);
    column->addWidget(introLabel);
    if (!bullets.isEmpty()) {
        column->addSpacing(space::s4);
    }
    for (const OnboardingBullet& bullet : bullets) {
        auto* row = new QHBoxLayout;
        row->setSpacing(space::s12);
        auto* iconLabel = new QLabel(this);
        iconLabel->setPixmap(kitIconPixmap(bullet.icon, 20, c.primary));
        iconLabel->setFixedSize(22, 22);
        row->addWidget(iconLabel, 0, Qt::AlignTop);
        auto* text = new QLabel(this);
        text->setWordWrap(true);
        text->setTextFormat(Qt::RichText);
        const QString body = bullet.text.toHtmlEscaped();
        text->setText(bullet.lead ? u"<span style=\"font-weight:600\">"_s + bullet.lead->toHtmlEscaped() +
                                        u"</span> "_s + body
                                  : body);
        textStyles(this).bodyMedium.applyTo(text);
        row->addWidget(text, 1);
        column->addLayout(row);
    }
    if (bottom) {
        column->addSpacing(space::s8);
        bottom->setParent(this);
        column->addWidget(bottom);
    }
}

OnboardingCtaButton::OnboardingCtaButton(const QString& label, std::function<void()> action, KitIcon icon,
                                         bool primary, QWidget* parent)
    : QAbstractButton(parent), icon_(icon), primary_(primary) {
    setText(label);
    setCursor(Qt::PointingHandCursor);
    setFixedHeight(48);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setFont(textStyles(this).labelLarge.weight(700).font());
    spinner_ = new Spinner(18, 2.0, this);
    spinner_->setColor(primary ? colors(this).white : colors(this).primary);
    spinner_->hide();
    if (action) {
        connect(this, &QAbstractButton::clicked, this, [action] { action(); });
    }
}

void OnboardingCtaButton::setLoading(bool loading) {
    loading_ = loading;
    setEnabled(!loading);
    spinner_->setVisible(loading);
    spinner_->move((width() - spinner_->width()) / 2, (height() - spinner_->height()) / 2);
    update();
}

QSize OnboardingCtaButton::sizeHint() const {
    return {240, 48};
}

void OnboardingCtaButton::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const AppColors& c = colors(this);
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    const bool dim = !isEnabled() && !loading_;
    QColor accent = c.primary;
    if (dim) {
        accent.setAlphaF(0.45);
    }
    if (primary_) {
        p.setPen(Qt::NoPen);
        p.setBrush(isDown() ? c.accentStrong : accent);
    } else {
        QColor outline = c.primary;
        outline.setAlphaF(0.6);
        p.setPen(QPen(outline, 1.2));
        p.setBrush(isDown() ? c.primaryWash : Qt::transparent);
    }
    drawRounded(p, box, radius::control);
    if (loading_) {
        spinner_->move((width() - spinner_->width()) / 2, (height() - spinner_->height()) / 2);
        return;
    }
    const QColor foreground = primary_ ? c.white : c.primary;
    const QPixmap glyph = kitIconPixmap(icon_, 18, foreground);
    const QFontMetrics metrics(font());
    const int available = width() - 32 - 26;
    const QString label = metrics.elidedText(text(), Qt::ElideRight, available);
    const int total = 18 + 8 + metrics.horizontalAdvance(label);
    const int x = std::max(16, (width() - total) / 2);
    p.drawPixmap(x, (height() - 18) / 2, glyph);
    p.setPen(foreground);
    p.setFont(font());
    p.drawText(QRect(x + 26, 0, width() - x - 26 - 16, height()), Qt::AlignVCenter | Qt::AlignLeft, label);
}

}  // namespace tavik::onboarding
