#pragma once

#include "shared/components/kit_button.h"
#include "shared/components/kit_icon.h"
#include "theme/app_square_button_rules.h"

#include <optional>

namespace tavik {

// A square kit button showing only an icon, `side` wide and high whatever the layout offers (a
// plus or minus of a stepper, a line's bin, a floor's arrows). Its tone is drawn by the
// application's sheet; its tooltip, also its accessible name, says what it does. The icon is in
// the primary text colour unless given (white on the danger tone), faded when disabled.
class KitSquareButton : public KitButton {
    Q_OBJECT
  public:
    KitSquareButton(KitIcon icon, const QString& toolTip, SquareButtonTone tone, int side, int iconSide,
                    QWidget* parent = nullptr, std::optional<QColor> iconColor = std::nullopt);

    QSize sizeHint() const override { return {side_, side_}; }
    QSize minimumSizeHint() const override { return {side_, side_}; }

  private:
    int side_;
};

// A key of a pad (a digit, "00", erase): its caption in the title face, or an icon, on a square
// button's tone, taking the room its grid gives it.
class KitKeyButton : public KitButton {
    Q_OBJECT
  public:
    KitKeyButton(const QString& caption, SquareButtonTone tone, QWidget* parent = nullptr);
};

}  // namespace tavik
