#include "support/accessible_tree.h"
#include "support/async_test.h"

#include "shared/components/kit_button.h"
#include "shared/components/kit_filter_chips.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QHash>
#include <QLineEdit>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTabBar>
#include <QWidget>

#include <algorithm>

namespace tavik::test {

namespace {

void collect(QAccessibleInterface* element, int depth, QList<QAccessibleInterface*>& out,
             QList<int>* depths) {
    if (!element || !element->isValid() || depth > 64) {
        return;
    }
    out.append(element);
    if (depths) {
        depths->append(depth);
    }
    for (int i = 0; i < element->childCount(); ++i) {
        collect(element->child(i), depth + 1, out, depths);
    }
}

QString widgetPath(QAccessibleInterface* element) {
    QStringList names;
    for (QAccessibleInterface* up = element; up && names.size() < 4; up = up->parent()) {
        if (auto* widget = qobject_cast<QWidget*>(up->object())) {
            const QString name = widget->objectName();
            names.prepend(name.isEmpty() ? QString::fromLatin1(widget->metaObject()->className()) : name);
        }
    }
    return names.join(u'/');
}

bool isControl(QAccessible::Role role) {
    switch (role) {
        case QAccessible::Button:
        case QAccessible::CheckBox:
        case QAccessible::RadioButton:
        case QAccessible::EditableText:
        case QAccessible::ComboBox:
        case QAccessible::SpinBox:
        case QAccessible::Slider:
            return true;
        default:
            return false;
    }
}

}  // namespace

QAccessibleInterface* accessibleOf(QWidget* widget) {
    return widget ? QAccessible::queryAccessibleInterface(widget) : nullptr;
}

bool doAccessibleAction(QWidget* widget) {
    QAccessibleInterface* element = accessibleOf(widget);
    QAccessibleActionInterface* actions = element ? element->actionInterface() : nullptr;
    if (actions == nullptr || actions->actionNames().isEmpty()) {
        return false;
    }
    actions->doAction(actions->actionNames().first());
    flushEvents();  // what the action sets off runs once the bridge's call has returned
    return true;
}

QList<QAccessibleInterface*> accessibleElements(QWidget* root) {
    QList<QAccessibleInterface*> out;
    collect(accessibleOf(root), 0, out, nullptr);
    return out;
}

QString roleWord(QAccessible::Role role) {
    switch (role) {
        case QAccessible::Button:
            return QStringLiteral("button");
        case QAccessible::CheckBox:
            return QStringLiteral("check box");
        case QAccessible::RadioButton:
            return QStringLiteral("radio button");
        case QAccessible::EditableText:
            return QStringLiteral("text field");
        case QAccessible::StaticText:
            return QStringLiteral("label");
        case QAccessible::Graphic:
            return QStringLiteral("image");
        case QAccessible::Dialog:
            return QStringLiteral("dialog");
        case QAccessible::Notification:
            return QStringLiteral("notification");
        case QAccessible::AlertMessage:
            return QStringLiteral("alert");
        case QAccessible::Grouping:
            return QStringLiteral("group");
        case QAccessible::Client:
            return QStringLiteral("filler");
        case QAccessible::List:
            return QStringLiteral("list");
        case QAccessible::ListItem:
            return QStringLiteral("list item");
        case QAccessible::PageTab:
            return QStringLiteral("tab");
        case QAccessible::PageTabList:
            return QStringLiteral("tab list");
        case QAccessible::ComboBox:
            return QStringLiteral("combo box");
        case QAccessible::Window:
            return QStringLiteral("window");
        default:
            return QStringLiteral("role 0x%1").arg(int(role), 0, 16);
    }
}

QStringList unnamedControls(QWidget* root) {
    QStringList faults;
    for (QAccessibleInterface* element : accessibleElements(root)) {
        const QAccessible::State state = element->state();
        if (!isControl(element->role()) || state.invisible || state.disabled || element->rect().isEmpty()) {
            continue;
        }
        if (element->text(QAccessible::Name).trimmed().isEmpty()) {
            faults.append(roleWord(element->role()) + QStringLiteral(" without a name: ") +
                          widgetPath(element));
        }
    }
    return faults;
}

namespace {

QString checkWordOf(AccessibilityCheck check) {
    switch (check) {
        case AccessibilityCheck::unnamed:
            return QStringLiteral("focusable without a name");
        case AccessibilityCheck::unreachable:
            return QStringLiteral("a click reaches it, the keyboard does not");
        case AccessibilityCheck::oneOfASet:
            return QStringLiteral("one of a set, not a radio button with its checked state");
        case AccessibilityCheck::tick:
            return QStringLiteral("a tick without its checked state");
        case AccessibilityCheck::focused:
            return QStringLiteral("more than one element says focused");
        case AccessibilityCheck::box:
            return QStringLiteral("its box is not where it is drawn");
    }
    return {};
}

bool shownOnScreen(const QWidget* widget) {
    return widget->isVisible() && widget->isEnabled() && !widget->visibleRegion().isEmpty();
}

// A widget a pointer opens something from: a button, or what shows the pointing hand.
bool takesClicks(const QWidget* widget) {
    if (qobject_cast<const QAbstractButton*>(widget) != nullptr) {
        return true;
    }
    return widget->testAttribute(Qt::WA_SetCursor) && widget->cursor().shape() == Qt::PointingHandCursor;
}

// The parts Qt's own controls are made of (a tab bar's arrows, a spin box's buttons), reached
// through their control.
bool partOfAQtControl(const QWidget* widget) {
    for (const QWidget* up = widget->parentWidget(); up != nullptr && !up->isWindow();
         up = up->parentWidget()) {
        if (qobject_cast<const QTabBar*>(up) != nullptr || qobject_cast<const QLineEdit*>(up) != nullptr ||
            qobject_cast<const QAbstractSpinBox*>(up) != nullptr ||
            qobject_cast<const QComboBox*>(up) != nullptr || qobject_cast<const QScrollBar*>(up) != nullptr) {
            return true;
        }
    }
    return false;
}

// A row whose click its own focusable control takes from the keyboard (a bill's line and its tick).
bool holdsAKeyboardControl(const QWidget* widget) {
    for (const QAbstractButton* button : widget->findChildren<QAbstractButton*>()) {
        if (button->isVisible() && (button->focusPolicy() & Qt::TabFocus) != 0) {
            return true;
        }
    }
    return false;
}

// One of a set of exclusive buttons: once one of them has had the focus, Qt leaves only the chosen
// one (or the focused one) in the Tab ring, and the arrows move to the others.
bool reachedByArrows(const QWidget* widget) {
    const auto* button = qobject_cast<const QAbstractButton*>(widget);
    if (button == nullptr || !button->autoExclusive() || button->parentWidget() == nullptr) {
        return false;
    }
    for (const QAbstractButton* other :
         button->parentWidget()->findChildren<QAbstractButton*>(Qt::FindDirectChildrenOnly)) {
        if (other != button && other->autoExclusive() && other->isVisible() &&
            (other->focusPolicy() & Qt::TabFocus) != 0) {
            return true;
        }
    }
    return false;
}

// Under a control that takes the keyboard and the click for it (a focusable row around a tick).
bool underAKeyboardControl(const QWidget* widget) {
    for (const QWidget* up = widget->parentWidget(); up != nullptr && !up->isWindow();
         up = up->parentWidget()) {
        if ((up->focusPolicy() & Qt::TabFocus) != 0 && takesClicks(up)) {
            return true;
        }
    }
    return false;
}

bool chosenOf(const QWidget* widget, bool* known) {
    if (const auto* button = qobject_cast<const KitButton*>(widget)) {
        *known = true;
        return button->isSelected();
    }
    // A list's status filter: the chosen chip is the checked one.
    if (const auto* chip = qobject_cast<const KitFilterChip*>(widget)) {
        *known = true;
        return chip->isChecked();
    }
    const QVariant selected = widget->property("selected");
    *known = selected.isValid() && selected.typeId() == QMetaType::Bool;
    return selected.toBool();
}

// What the members of one set share: their class and their object name's stem, the part before a
// value that tells them apart ("mapLiveFloor_1", "railEntry-Nouveautés"); none for a widget without
// a name, save a status filter's chip, whose set is its row.
QString setKey(const QWidget* widget) {
    QString name = widget->objectName();
    const qsizetype cut = name.indexOf(QRegularExpression(QStringLiteral("[_:-]")));
    if (cut > 0) {
        name.truncate(cut);
    }
    if (name.isEmpty() && qobject_cast<const KitFilterChip*>(widget) == nullptr) {
        return {};
    }
    return QString::fromLatin1(widget->metaObject()->className()) + u'/' + name;
}

}  // namespace

QString accessibilityCheckWord(AccessibilityCheck check) {
    return checkWordOf(check);
}

QList<AccessibilityFault> accessibilityFaults(QWidget* root) {
    QList<AccessibilityFault> faults;
    const auto add = [&](AccessibilityCheck check, const QString& what) {
        faults.append({check, checkWordOf(check) + QStringLiteral(": ") + what});
    };
    QStringList focused;
    QHash<QAccessibleInterface*, QList<QAccessibleInterface*>> itemsOf;
    for (QAccessibleInterface* element : accessibleElements(root)) {
        const QAccessible::State state = element->state();
        if (state.invisible || state.offscreen) {
            continue;
        }
        auto* widget = qobject_cast<QWidget*>(element->object());
        if (widget != nullptr && !shownOnScreen(widget)) {
            continue;
        }
        const QString name = element->text(QAccessible::Name).trimmed();
        const QString what = roleWord(element->role()) + QStringLiteral(" \"") + name +
                             QStringLiteral("\" ") +
                             widgetPath(widget != nullptr ? element : element->parent());
        if (state.focused) {
            focused << what;
        }
        // A Tab stop that is no control (a scroll area taking the keyboard for itself) is met as
        // a stop without a name too; a tab bar or a list is met by the item it puts the focus on.
        const bool tabStop = widget != nullptr && (widget->focusPolicy() & Qt::TabFocus) != 0 &&
                             !widget->isWindow() && element->role() != QAccessible::Dialog &&
                             element->role() != QAccessible::PageTabList &&
                             element->role() != QAccessible::List;
        if (state.focusable && !state.disabled && name.isEmpty() &&
            (isControl(element->role()) || element->role() == QAccessible::PageTab ||
             element->role() == QAccessible::ListItem || tabStop)) {
            add(AccessibilityCheck::unnamed, what);
        }
        if (widget == nullptr) {
            // A painted item: pressed by a pointer, it must be reached by the keyboard too; its box
            // lies in its widget's and does not cover its neighbours'.
            QAccessibleActionInterface* actions = element->actionInterface();
            if (actions != nullptr && !actions->actionNames().isEmpty() && !state.focusable) {
                add(AccessibilityCheck::unreachable, what);
            }
            if (QAccessibleInterface* parent = element->parent();
                parent != nullptr && !element->rect().isEmpty()) {
                if (!parent->rect().adjusted(-2, -2, 2, 2).contains(element->rect())) {
                    add(AccessibilityCheck::box, what + QStringLiteral(" lies outside its widget"));
                }
                itemsOf[parent].append(element);
            }
            continue;
        }
        if (takesClicks(widget) && (widget->focusPolicy() & Qt::TabFocus) == 0 && !partOfAQtControl(widget) &&
            !underAKeyboardControl(widget) && !holdsAKeyboardControl(widget) && !reachedByArrows(widget) &&
            !widget->property("tavikAccessibleSurface").toBool()) {
            add(AccessibilityCheck::unreachable, what);
        }
        // A choice or a tick shown chosen says so.
        bool known = false;
        const bool chosen = chosenOf(widget, &known);
        if (!known || (!takesClicks(widget) && (widget->focusPolicy() & Qt::TabFocus) == 0)) {
            continue;
        }
        int siblings = 0;
        int chosenSiblings = 0;
        if (QWidget* parent = widget->parentWidget(); parent != nullptr && !setKey(widget).isEmpty()) {
            for (QWidget* other : parent->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
                if (setKey(other) != setKey(widget)) {
                    continue;
                }
                bool otherKnown = false;
                const bool otherChosen = chosenOf(other, &otherKnown);
                if (otherKnown && other->isVisible()) {
                    ++siblings;
                    chosenSiblings += otherChosen ? 1 : 0;
                }
            }
        }
        const bool oneOfASet = siblings >= 2 && chosenSiblings == 1;
        if (oneOfASet && (element->role() != QAccessible::RadioButton || state.checked != chosen)) {
            add(AccessibilityCheck::oneOfASet, what);
        } else if (!oneOfASet && chosen && !state.checked &&
                   qobject_cast<QAbstractButton*>(widget) != nullptr &&
                   static_cast<QAbstractButton*>(widget)->text().isEmpty()) {
            // A box ticked by its mark alone (a chip showing what was chosen elsewhere is no tick).
            add(AccessibilityCheck::tick, what);
        }
    }
    if (focused.size() > 1) {
        add(AccessibilityCheck::focused, focused.join(QStringLiteral(" | ")));
    }
    for (auto it = itemsOf.cbegin(); it != itemsOf.cend(); ++it) {
        const QList<QAccessibleInterface*>& items = it.value();
        for (qsizetype i = 0; i < items.size(); ++i) {
            for (qsizetype j = i + 1; j < items.size(); ++j) {
                const QRect a = items[i]->rect();
                const QRect b = items[j]->rect();
                const QRect both = a.intersected(b);
                const qint64 smaller =
                    std::min(qint64(a.width()) * a.height(), qint64(b.width()) * b.height());
                if (!both.isEmpty() && qint64(both.width()) * both.height() * 2 > smaller) {
                    add(AccessibilityCheck::box, QStringLiteral("\"") + items[i]->text(QAccessible::Name) +
                                                     QStringLiteral("\" and \"") +
                                                     items[j]->text(QAccessible::Name) +
                                                     QStringLiteral("\" report the same place"));
                }
            }
        }
    }
    return faults;
}

QStringList accessibilityFaultTexts(QWidget* root) {
    QStringList texts;
    for (const AccessibilityFault& fault : accessibilityFaults(root)) {
        texts << fault.text;
    }
    return texts;
}

QString describeAccessibleTree(QWidget* root) {
    QList<QAccessibleInterface*> elements;
    QList<int> depths;
    collect(accessibleOf(root), 0, elements, &depths);
    QString out;
    for (int i = 0; i < elements.size(); ++i) {
        QAccessibleInterface* element = elements[i];
        const QAccessible::State state = element->state();
        QStringList marks;
        if (state.checkable) {
            marks.append(state.checked ? QStringLiteral("checked") : QStringLiteral("unchecked"));
        }
        if (state.expandable) {
            marks.append(state.expanded ? QStringLiteral("expanded") : QStringLiteral("collapsed"));
        }
        if (state.selected) {
            marks.append(QStringLiteral("selected"));
        }
        if (state.focused) {
            marks.append(QStringLiteral("focused"));
        }
        if (state.readOnly) {
            marks.append(QStringLiteral("read-only"));
        }
        if (state.invisible) {
            marks.append(QStringLiteral("invisible"));
        }
        if (state.disabled) {
            marks.append(QStringLiteral("disabled"));
        }
        auto* widget = qobject_cast<QWidget*>(element->object());
        out += QString(depths[i] * 2, u' ') + roleWord(element->role()) + QStringLiteral(" \"") +
               element->text(QAccessible::Name) + u'"' +
               (marks.isEmpty() ? QString() : QStringLiteral(" [") + marks.join(u',') + u']') +
               (widget && !widget->objectName().isEmpty() ? QStringLiteral(" #") + widget->objectName()
                                                          : QString()) +
               u'\n';
    }
    return out;
}

}  // namespace tavik::test
