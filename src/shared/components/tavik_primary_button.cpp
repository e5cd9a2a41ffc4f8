/*
 * Draws and runs a push button with a rounded gradient background and a centred caption with an
 * optional icon. Its state lives in one config struct: the setters change that struct, and those
 * for the callback and the loading flag then go through a shared refresh that derives the enabled
 * state, spinner colour and cursor from it. Size hints measure the caption at full size, while
 * painting works from the width actually given, first shrinking the font and then eliding. A
 * missing callback disables the button; a busy one stays enabled but ignores presses.
 */
#include "shared/components/tavik_primary_button.h"

#include "shared/utils/elide_text.h"

#include "shared/utils/mnemonic_text.h"

#include <QPainter>
#include <QPainterPath>

#include "theme/context_extensions.h"

namespace tavik {

namespace {

constexpr int kSidePadding = 24;
constexpr int kIconSize = 18;
constexpr int kIconGap = 8;
constexpr int kMinCaptionSize = 12;

}  // namespace

QString toString(TavikPrimaryButtonSize size) {
    return size == TavikPrimaryButtonSize::large ? QStringLiteral("TavikPrimaryButtonSize.large")
                                                 : QStringLiteral("TavikPrimaryButtonSize.standard");
}

// The base is initialised before config_, so the label is read from config before the move empties
// it.
TavikPrimaryButton::TavikPrimaryButton(Config config, QWidget* parent)
    : KitButton(config.label, parent), config_(std::move(config)) {
    // Not a dialog's default button: Enter in a field beside it does not press it.
    setAutoDefault(false);
    setAccessibleName(config_.label);
    setCursor(Qt::PointingHandCursor);
    setAttribute(Qt::WA_Hover);
    setSizePolicy(config_.fullWidth ? QSizePolicy::Expanding : QSizePolicy::Fixed, QSizePolicy::Fixed);
    // The callback is looked up at each click, so setOnPressed needs no reconnecting. Busy is
    // tested here as well as in hitButton, because a click from the keyboard or from click() does
    // not pass through hitButton.
    connect(this, &QAbstractButton::clicked, this, [this] {
        if (config_.onPressed && !isBusy()) {
            config_.onPressed();
        }
    });
    // Comes before refresh, which reads isBusy() to choose the cursor.
    setBusy(config_.isLoading);
    refresh();
}

void TavikPrimaryButton::setLoading(bool loading) {
    config_.isLoading = loading;
    setBusy(loading);
    refresh();
}

void TavikPrimaryButton::setLabel(const QString& label) {
    if (label == config_.label) {
        return;
    }
    config_.label = label;
    setFullText(label);
    setAccessibleName(label);
    update();
}

void TavikPrimaryButton::setOnPressed(std::function<void()> onPressed) {
    config_.onPressed = std::move(onPressed);
    refresh();
}

void TavikPrimaryButton::refresh() {
    // The callback alone decides this, and it must be set first: the spinner colour and the cursor
    // below read isEnabled().
    setEnabled(bool(config_.onPressed));
    const AppColors& c = colors(this);
    setSpinnerStyle(18, isEnabled() ? c.onPrimary : withOpacity(c.textPrimary, 0.38));
    setCursor(isEnabled() && !isBusy() ? Qt::PointingHandCursor : Qt::ArrowCursor);
    update();
}

int TavikPrimaryButton::buttonHeight() const {
    return config_.size == TavikPrimaryButtonSize::large ? 50 : 40;
}

int TavikPrimaryButton::radius() const {
    return config_.size == TavikPrimaryButtonSize::large ? 16 : 14;
}

QFont TavikPrimaryButton::captionFont() const {
    AppTextStyle style;
    const bool large = config_.size == TavikPrimaryButtonSize::large;
    // A caller's font size replaces only the size; weight and letter spacing still follow the
    // button size.
    style.size = config_.fontSize.value_or(large ? 16.0 : 13.0);
    style.fontWeight = large ? 800 : 600;
    style.letterSpacing = large ? 0.5 : 0.2;
    return style.font();
}

QSize TavikPrimaryButton::sizeHint() const {
    const QFontMetrics metrics(captionFont());
    // A caption 100 px wide asks for 100 + 48 = 148, or 174 with an icon (18 + 8 more).
    int width = metrics.horizontalAdvance(config_.label) + 2 * kSidePadding;
    if (config_.icon) {
        width += kIconSize + kIconGap;
    }
    return {width, buttonHeight()};
}

QSize TavikPrimaryButton::minimumSizeHint() const {
    // A full-width button may shrink to 48 + 18 = 66 px, narrower than its caption, which
    // shownFont and shownCaption then fit. Otherwise the least width is the full hint.
    return {config_.fullWidth ? 2 * kSidePadding + 18 : sizeHint().width(), buttonHeight()};
}

int TavikPrimaryButton::captionRoom() const {
    return width() - 2 * kSidePadding - (config_.icon ? kIconSize + kIconGap : 0);
}

QFont TavikPrimaryButton::shownFont() const {
    // A full-width button's label that does not fit (a narrow phone, a longer language) is set
    // smaller, down to kMinCaptionSize, before anything of it is cut: an amount at its end stays
    // whole.
    QFont font = captionFont();
    const int available = captionRoom();
    // One pixel a step, so a 16 px caption takes at most four. The lower bound also ends the loop
    // when no size fits.
    while (config_.fullWidth && QFontMetrics(font).horizontalAdvance(config_.label) > available &&
           font.pixelSize() > kMinCaptionSize) {
        font.setPixelSize(font.pixelSize() - 1);
    }
    return font;
}

QString TavikPrimaryButton::shownCaption() const {
    // Measured with the font paintEvent draws with; another font would cut the text at the wrong
    // place.
    const QFontMetrics metrics(shownFont());
    const int available = captionRoom();
    // With letter spacing, Qt elides a text given exactly its own advance (the size hint's room):
    // cut only what does not fit.
    return elidedToFit(metrics, config_.label, available);
}

bool TavikPrimaryButton::hitButton(const QPoint& pos) const {
    return !isBusy() && QAbstractButton::hitButton(pos);
}

void TavikPrimaryButton::enterEvent(QEnterEvent* event) {
    hovered_ = true;
    update();
    KitButton::enterEvent(event);
}

void TavikPrimaryButton::leaveEvent(QEvent* event) {
    hovered_ = false;
    update();
    KitButton::leaveEvent(event);
}

void TavikPrimaryButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const AppColors& c = colors(this);
    const QRectF box = QRectF(rect());
    QPainterPath shape;
    shape.addRoundedRect(box, radius(), radius());
    const bool enabled = isEnabled();
    painter.fillPath(shape, enabled ? gradients(this).primaryGradient.brush() : QBrush(c.surfaceMuted));
    // The tap response: a light highlight while hovered, a stronger one while pressed.
    if (enabled && !isBusy() && (isDown() || hovered_)) {
        // Pressed wins over hovered when both hold.
        painter.fillPath(shape, withOpacity(c.white, isDown() ? 0.24 : 0.10));
    }
    // While busy the background is painted without icon or caption.
    if (isBusy()) {
        return;
    }
    const QColor foreground = enabled ? c.onPrimary : withOpacity(c.textPrimary, 0.38);
    const QFont font = shownFont();
    const QFontMetrics metrics(font);
    const int iconRoom = config_.icon ? kIconSize + kIconGap : 0;
    const QString caption = shownCaption();
    const int contentWidth = iconRoom + metrics.horizontalAdvance(caption);
    // Icon and caption are centred as one block: at width 200 with an 80 px caption and an icon,
    // the block is 106 wide, x is 47 and the caption starts at 73.
    qreal x = (width() - contentWidth) / 2.0;
    if (config_.icon) {
        paintKitIcon(painter, *config_.icon, QRectF(x, (height() - kIconSize) / 2.0, kIconSize, kIconSize),
                     foreground);
        x += iconRoom;
    }
    painter.setFont(font);
    painter.setPen(foreground);
    // Left-aligned because x already centres it; the rectangle runs to the button's edge, so a
    // caption slightly wider than measured is not clipped at its own advance.
    painter.drawText(QRectF(x, 0, width() - x, height()), Qt::AlignLeft | Qt::AlignVCenter, caption);
}

}  // namespace tavik
