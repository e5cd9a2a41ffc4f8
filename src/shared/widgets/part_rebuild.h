#pragma once

// A part of a screen whose controls are built anew where they stand (a header's actions that follow
// the order's state, a list's cards from an answer, a card built again) while a person may be
// going through the screen by the keyboard. Built anew the plain way, the new controls come last
// in the window's Tab order, as Qt places every widget made after the others, and the control
// that had the focus hides with its part: Qt hands the focus on to whatever follows it, or to
// nothing once it is deleted, and the next key lands elsewhere than where the person was.
// PartRebuild builds the new controls first and gives them the old ones' place in the Tab order
// (right after the control before the part); the focus goes to the new control the person heard
// as the old one (same kind, object name and spoken name), else to the one standing at its place,
// else on to the next control as a Tab would; only then do the old controls go (deleted later,
// never inside their own signal).

#include <QStringList>

#include <functional>

class QLayout;
class QWidget;

namespace tavik {

class PartRebuild {
  public:
    // Empties `layout` (its widgets go, its spacers and inner layouts too) and has `build` fill
    // it again. `shown` says what the part shows (its entries and their states): when the layout
    // was last filled with the same, nothing is built again, as an answer that changed nothing
    // changes nothing on the screen (and the person's focus stays where it is).
    static void refill(QLayout* layout, const QStringList& shown, const std::function<void()>& build);
    // The same for a part whose content has no short description: built again every time.
    static void refill(QLayout* layout, const std::function<void()>& build);
    // `next` takes `old`'s place in their parent's layout and in the Tab order; `old` goes.
    static void replace(QWidget* old, QWidget* next);
    // Puts the Tab stops under `part` in the order of `rows` (the part's children, as it shows
    // them), right after the Tab stop before `part`: for a part whose rows are built as they come
    // into view, each of them last in the window's order otherwise.
    static void orderTabStops(QWidget* part, const QList<QWidget*>& rows);
};

}  // namespace tavik
