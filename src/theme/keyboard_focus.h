#pragma once

// The focus ring is the keyboard's: a control reached by Tab (or that a key went to) shows it, one
// that took the focus from a click or a tap shows none, since the user sees where they pointed.

class QWidget;

namespace tavik {

// Set to true on the button that has the focus while the user's last input was a key, false
// otherwise: what a style sheet's ring keys on (`[keyboardFocus="true"]:focus`), since a sheet's
// ":focus" alone holds after a click as well.
inline constexpr char kKeyboardFocusProperty[] = "keyboardFocus";

// Whether the user's last input was a key rather than a press of a pointer or a finger.
bool lastInputWasKey();
// Whether `widget` shows its focus ring: it has the focus and the user's last input was a key.
bool showsFocusRing(const QWidget* widget);
// Once per application: the style under the application's sheet draws its own focus frames (a
// tool button's square frame, a list's dotted one) only while the last input was a key.
void installKeyboardFocusStyle();

}  // namespace tavik
