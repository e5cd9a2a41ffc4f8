#include "app/browser_test_hooks.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QWidget>

#include <emscripten.h>
#include <emscripten/bind.h>

#include <string>

namespace tavik {
namespace {

bool shows(const QWidget* widget, const QString& text) {
    if (const auto* button = qobject_cast<const QAbstractButton*>(widget)) {
        return button->text() == text;
    }
    if (const auto* label = qobject_cast<const QLabel*>(widget)) {
        return label->text() == text;
    }
    if (const auto* field = qobject_cast<const QLineEdit*>(widget)) {
        return field->placeholderText() == text;
    }
    return false;
}

bool reallyVisible(const QWidget* widget) {
    return widget->isVisible() && !widget->visibleRegion().isEmpty();
}

const QWidget* findIn(const QList<QWidget*>& windows, const QString& text, bool byName) {
    for (auto it = windows.crbegin(); it != windows.crend(); ++it) {
        const QWidget* window = *it;
        if (!window->isVisible()) {
            continue;
        }
        QList<QWidget*> all = window->findChildren<QWidget*>();
        // The front-most children come last in their parent's list.
        for (auto child = all.crbegin(); child != all.crend(); ++child) {
            if (!reallyVisible(*child)) {
                continue;
            }
            if (byName ? (*child)->objectName() == text : shows(*child, text)) {
                return *child;
            }
        }
    }
    return nullptr;
}

std::string tavikFind(std::string wanted) {
    const QString text = QString::fromStdString(wanted);
    const QList<QWidget*> windows = QApplication::topLevelWidgets();
    const QWidget* found = findIn(windows, text, true);
    if (!found) {
        found = findIn(windows, text, false);
    }
    if (!found) {
        return "null";
    }
    const QPoint topLeft = found->mapToGlobal(QPoint(0, 0));
    return QStringLiteral(R"({"x":%1,"y":%2,"w":%3,"h":%4})")
        .arg(topLeft.x())
        .arg(topLeft.y())
        .arg(found->width())
        .arg(found->height())
        .toStdString();
}

}  // namespace

EMSCRIPTEN_BINDINGS(tavik_browser_test_hooks) {
    emscripten::function("tavikFind", &tavikFind);
}

void installBrowserTestHooks() {
    // The module's functions are reached from the page through the instance the loader made.
    EM_ASM({
        window.tavikFind = function(text) {
            return JSON.parse(Module.tavikFind(text));
        };
    });
}

}  // namespace tavik
