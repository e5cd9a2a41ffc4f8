#pragma once

// How the kit's hand-made widgets read to a screen reader (the platform's accessibility bridge):
// a segment painted by hand as a button that says whether it is chosen, a card whose texts are its
// name, a read-only figure, a modal as a dialog named by its title with the page behind it left
// out of the tree while it is open.

#include <QAccessible>
#include <QList>
#include <QRect>
#include <QString>

#include <functional>
#include <optional>

class QAbstractButton;
class QWidget;

namespace tavik {

// `widget` reads as one choice of a set (a radio button, checked when chosen), takes the focus
// from Tab and a click, and runs `press` on Space or Return and on the bridge's press action.
void makeAccessibleChoice(QWidget* widget, std::function<void()> press);
// Says whether a choice is the chosen one, and tells the bridge when that changes. A button
// (QAbstractButton) becomes checkable and checked (its owner calls this again after each click,
// which toggles it); a widget made a choice above keeps it itself.
void setAccessibleChosen(QWidget* widget, bool chosen);
// `widget` reads as a tick (a check box, checked as setAccessibleChosen says: a line a cook selects),
// takes the focus from Tab and a click, and runs `press` on Space or Return and on the bridge's
// toggle action.
void makeAccessibleTick(QWidget* widget, std::function<void()> press);
// A button its owner keeps chosen among others (a filter, a view: setAccessibleChosen) reads as one
// of a set, a radio button, without Qt's exclusive group of its parent's buttons.
void setAccessibleOneOfASet(QAbstractButton* button, bool chosen);
// `widget` reads as a button (a row whose click opens what it shows), takes the focus from Tab and
// a click, and runs `press` on Space or Return and on the bridge's press action.
void makeAccessiblePress(QWidget* widget, std::function<void()> press);
// Raises `widget` (a message, a count that changed) to a screen reader as a toast is raised: it
// speaks the widget's name at once, wherever the focus is.
void announceAccessibly(QWidget* widget);

// `shown`, the label a form shows a field's message in, reads as an alert named by that message
// (made so when it is made, before the bridge first reads it).
void makeAccessibleFieldMessage(QWidget* shown);
// The message a form shows under `field` (a text field, a picker) is the field's description, so
// that a screen reader says it with the field; a new message is raised as a toast is, through
// `shown` (made above). None clears the description.
void setAccessibleFieldError(QWidget* field, QWidget* shown, const std::optional<QString>& message);

// `header` (a button, or a widget made pressable above) folds or unfolds what follows it (a
// section's header): it says whether it is expanded, and tells the bridge when that changes.
void setAccessibleExpanded(QWidget* header, bool expanded);

// The kit paints the keyboard's ring over `widget` (a row or a card made pressable above that
// paints none of its own) while it has the focus from a key, its corners rounded by `radius`;
// over `drawnOn` instead where a child of `widget` covers it (a card that fills it).
void showKeyboardRing(QWidget* widget, qreal radius, QWidget* drawnOn = nullptr);

// The role `widget` reads with, in place of the generic container's.
void setAccessibleRole(QWidget* widget, QAccessible::Role role);
// `widget` reads as read-only (a figure that follows what is typed elsewhere).
void setAccessibleReadOnly(QWidget* widget);
// The labels and pictures inside `widget` are left out of the tree: its own name says them (a
// card read as one node). Its buttons stay, to be pressed.
void setAccessibleTextsInName(QWidget* widget);

// One thing a widget paints by itself (a table of a floor plan, a booking on a timeline), read as
// an element of its own under the widget.
struct AccessibleItem {
    QString name;
    QRect rect;  // in the widget's coordinates; empty: not in view
    QAccessible::Role role = QAccessible::ListItem;
    bool selected = false;
    std::function<void()> press{};  // none: nothing to press
    // Says focused while the widget has the focus (the current tab of a bar that moves it itself).
    bool currentOfWidget = false;
};
// The elements under `widget` are, after its child widgets, the items `items` gives, asked again
// each time the bridge walks them (so they follow what is painted). `surface`, a child that paints
// them (a graphics view), is left out of the tree and of the Tab ring: the items say what it shows.
void setAccessibleItems(QWidget* widget, std::function<QList<AccessibleItem>()> items,
                        QWidget* surface = nullptr);
// The keyboard walks the items of `widget` (given by setAccessibleItems, called first): the widget
// takes the focus from Tab, the arrows move from one item to the next (in the items' order), Space
// and Return press the one the keyboard is on as a tap does, and that one alone says focused while
// the widget has the focus. `moved` runs when that item changes or the focus comes or goes (to
// paint its ring and bring it into view).
void setAccessibleItemsKeyboard(QWidget* widget, std::function<void()> moved = {});
// The controls inside `container` (a sidebar's entries and groups) are one Tab stop: Tab from any of
// them goes on past the last (Shift+Tab before the first), Tab from outside comes in on the one
// `current` gives (the entry of the page shown; none: where Tab lands), and the arrows Up and Down
// move from one control to the next.
void makeOneTabStop(QWidget* container, std::function<QWidget*()> current);
// The index of the item the keyboard is on among the items of `widget`, -1 when none.
int accessibleCurrentItem(const QWidget* widget);

// The text of the label shown beside `control` in its row or its box (a caption above a field, a
// switch's title), white space folded and a trailing " *" dropped; empty when there is none or
// when the row holds another control the label could name.
QString labelBeside(const QWidget* control);
// Names `control` by the label beside it when nothing named it yet.
void nameByLabelBeside(QWidget* control);

// The title a modal's content shows: its own accessible name, else the text of its largest label,
// the top-most of them.
QString accessibleDialogTitle(const QWidget* content);

// Installs the kit's accessibility interfaces (once; each function above calls it).
void installKitAccessibility();

}  // namespace tavik
