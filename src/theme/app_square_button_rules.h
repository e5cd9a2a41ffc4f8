#pragma once

#include <QString>

namespace tavik {

struct AppColors;

// The tones of the kit's square icon button (KitSquareButton), which show no caption: plain (no
// fill, no outline: a step inside a pill that already draws its frame), outlined (the surface in
// the border colour: a stepper standing on its own) and danger (the error fill with a white icon:
// emptying a cart).
enum class SquareButtonTone {
    plain,
    outlined,
    danger,
};

// The dynamic property by which the application's sheet knows a square icon button, its value the
// tone's name ("plain", "outlined", "danger").
inline constexpr char kSquareButtonProperty[] = "kitSquare";
QString squareButtonToneName(SquareButtonTone tone);

// The rules of every tone, for the application's sheet: the button's side is its own, so they set
// no height or padding but hold the standard button's minimum height away.
QString appSquareButtonSheet(const AppColors& c);

}  // namespace tavik
