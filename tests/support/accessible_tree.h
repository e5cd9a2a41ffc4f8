#pragma once

// What the platform's accessibility bridge reads of a window (a screen reader on the Linux bus
// reads the same interfaces): the elements under a widget, their roles, names and states.

#include <QAccessible>
#include <QList>
#include <QString>
#include <QStringList>

class QWidget;

namespace tavik::test {

// Every element under `root` (root's own first), depth first, as the bridge walks them.
QList<QAccessibleInterface*> accessibleElements(QWidget* root);
// The controls a user can reach under `root` that a screen reader would announce without a name:
// each visible, enabled button, check box, radio button, switch or text field whose name is empty,
// described by its role and the object names of its widget and the widgets above it.
QStringList unnamedControls(QWidget* root);
// What a screen-reader or keyboard user meets as a dead end under `root`, each kind a check of its own:
// a focusable control without a name; a button or a pointing-hand widget (or a painted item with a
// press action) the keyboard cannot reach; a choice shown chosen among siblings that does not read
// as a radio button with its checked state; a tick shown ticked that does not say checked; more
// than one element saying focused; a painted item whose box lies outside its widget or covers
// another's.
enum class AccessibilityCheck { unnamed, unreachable, oneOfASet, tick, focused, box };
struct AccessibilityFault {
    AccessibilityCheck check;
    QString text;
};
QList<AccessibilityFault> accessibilityFaults(QWidget* root);
// The same, as text, one fault a line.
QStringList accessibilityFaultTexts(QWidget* root);
QString accessibilityCheckWord(AccessibilityCheck check);
// The tree under `root`, one element a line, indented by depth: role, name, the states that
// matter (checked, selected, focused, read-only, invisible, disabled) and the widget's object name.
QString describeAccessibleTree(QWidget* root);
// "button", "check box", ... as the bridge's role names read.
QString roleWord(QAccessible::Role role);
// The element of `widget` itself.
QAccessibleInterface* accessibleOf(QWidget* widget);
// Runs the first action the bridge offers for `widget`, what a screen reader's "activate" runs
// (a checkable button's is "toggle", not "press"), and what it sets off; false when it offers none.
bool doAccessibleAction(QWidget* widget);

}  // namespace tavik::test
