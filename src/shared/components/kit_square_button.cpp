/*
 * Sets up two kinds of button that share one tone property, which the application's style sheet
 * matches: one of a fixed size around an icon, one that stretches with its grid around a caption.
 */
#include "shared/components/kit_square_button.h"

#include "theme/app_colors.h"
#include "theme/app_text_styles.h"
#include "theme/context_extensions.h"

namespace tavik {

KitSquareButton::KitSquareButton(KitIcon icon, const QString& toolTip, SquareButtonTone tone, int side,
                                 int iconSide, QWidget* parent, std::optional<QColor> iconColor)
    : KitButton(QString(), parent), side_(side) {
    const AppColors& c = colors(parent);
    // Set before the button is first polished: the sheet matches it once.
    setProperty(kSquareButtonProperty, squareButtonToneName(tone));
    setToolTip(toolTip);
    setAccessibleName(toolTip);
    // A given colour wins over the tone's default, even on the danger tone.
    const QColor shown = iconColor.value_or(tone == SquareButtonTone::danger ? c.white : c.textPrimary);
    setIcon(kitIconForButton(icon, iconSide, shown, c.textTertiary));
    // Otherwise the style's own icon size would apply, whatever size the icon was made for.
    setIconSize(QSize(iconSide, iconSide));
    setFixedSize(side, side);
    setCursor(Qt::PointingHandCursor);
}

KitKeyButton::KitKeyButton(const QString& caption, SquareButtonTone tone, QWidget* parent)
    : KitButton(caption, parent) {
    // Set in the constructor for the same reason as on the square button: it must precede the
    // first polish.
    setProperty(kSquareButtonProperty, squareButtonToneName(tone));
    setFont(textStyles(parent).titleLarge.font());
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

}  // namespace tavik
