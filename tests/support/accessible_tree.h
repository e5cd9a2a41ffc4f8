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
