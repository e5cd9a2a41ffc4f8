#include "support/accessible_tree.h"
#include "support/async_test.h"

#include <QWidget>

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
