#include "app/browser_test_hooks.h"

#include "theme/app_fonts.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QApplication>
#include <QFontMetrics>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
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
    // A widget that paints its own texts (a catalogue's row) lists them.
    return widget->property("shownTexts").toStringList().contains(text);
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

std::string boxOf(const QWidget* found);

std::string tavikFind(std::string wanted) {
    const QString text = QString::fromStdString(wanted);
    const QList<QWidget*> windows = QApplication::topLevelWidgets();
    const QWidget* found = findIn(windows, text, true);
    if (!found) {
        found = findIn(windows, text, false);
    }
    return boxOf(found);
}

// The box of a widget, with how far a scrolling view has gone along its bar ("scroll" of
// "scrollMax", along the bar that goes further).
std::string boxOf(const QWidget* found) {
    if (!found) {
        return "null";
    }
    const QPoint topLeft = found->mapToGlobal(QPoint(0, 0));
    QString scroll;
    if (const auto* area = qobject_cast<const QAbstractScrollArea*>(found)) {
        const QScrollBar* bar = area->verticalScrollBar()->maximum() >= area->horizontalScrollBar()->maximum()
                                    ? area->verticalScrollBar()
                                    : area->horizontalScrollBar();
        scroll = QStringLiteral(R"(,"scroll":%1,"scrollMax":%2)").arg(bar->value()).arg(bar->maximum());
    }
    if (const auto* field = qobject_cast<const QLineEdit*>(found)) {
        // What the field holds, as a JSON text ("text").
        const QByteArray held = QJsonDocument(QJsonArray{field->text()}).toJson(QJsonDocument::Compact);
        scroll += u",\"text\":"_qs + QString::fromUtf8(held.mid(1, held.size() - 2));
    }
    return QStringLiteral(R"({"x":%1,"y":%2,"w":%3,"h":%4%5})")
        .arg(topLeft.x())
        .arg(topLeft.y())
        .arg(found->width())
        .arg(found->height())
        .arg(scroll)
        .toStdString();
}

// Every visible widget of that object name in the front window that has one, shown or
// scrolled out of its view (a list's lines, wherever they are), as a list of boxes.
std::string tavikFindAll(std::string wanted) {
    const QString name = QString::fromStdString(wanted);
    const QList<QWidget*> windows = QApplication::topLevelWidgets();
    for (auto it = windows.crbegin(); it != windows.crend(); ++it) {
        if (!(*it)->isVisible()) {
            continue;
        }
        QStringList boxes;
        for (const QWidget* child : (*it)->findChildren<QWidget*>()) {
            if (child->isVisible() && child->objectName() == name) {
                boxes.append(QString::fromStdString(boxOf(child)));
            }
        }
        if (!boxes.isEmpty()) {
            return QString(u'[' + boxes.join(u',') + u']').toStdString();
        }
    }
    return "[]";
}

QString shownText(const QWidget* widget) {
    if (const auto* button = qobject_cast<const QAbstractButton*>(widget)) {
        return button->text();
    }
    if (const auto* label = qobject_cast<const QLabel*>(widget)) {
        return label->textFormat() == Qt::RichText ? QString() : label->text();
    }
    if (const auto* field = qobject_cast<const QLineEdit*>(widget)) {
        return field->text().isEmpty() ? field->placeholderText() : field->text();
    }
    return {};
}

// The texts shown by the visible widgets of the front windows that hold a character none of the
// faces their font falls back on draws (an empty box on screen), as a JSON list.
std::string tavikMissingGlyphs() {
    QStringList missing;
    for (const QWidget* window : QApplication::topLevelWidgets()) {
        if (!window->isVisible()) {
            continue;
        }
        for (const QWidget* child : window->findChildren<QWidget*>()) {
            const QString text = shownText(child);
            if (text.isEmpty() || !reallyVisible(child)) {
                continue;
            }
            const QFontMetrics metrics(child->font());
            for (const char32_t character : text.toUcs4()) {
                if (takesGlyph(character) && !metrics.inFontUcs4(character)) {
                    missing.append(text);
                    break;
                }
            }
        }
    }
    missing.removeDuplicates();
    return QJsonDocument(QJsonArray::fromStringList(missing)).toJson(QJsonDocument::Compact).toStdString();
}

// Every text the visible widgets of the front windows show (a painted row's too), as a JSON list.
std::string tavikShownTexts() {
    QStringList texts;
    for (const QWidget* window : QApplication::topLevelWidgets()) {
        if (!window->isVisible()) {
            continue;
        }
        for (const QWidget* child : window->findChildren<QWidget*>()) {
            if (!reallyVisible(child)) {
                continue;
            }
            const QString text = shownText(child);
            if (!text.isEmpty()) {
                texts.append(text);
            }
            texts.append(child->property("shownTexts").toStringList());
        }
    }
    texts.removeDuplicates();
    return QJsonDocument(QJsonArray::fromStringList(texts)).toJson(QJsonDocument::Compact).toStdString();
}

}  // namespace

EMSCRIPTEN_BINDINGS(tavik_browser_test_hooks) {
    emscripten::function("tavikFind", &tavikFind);
    emscripten::function("tavikFindAll", &tavikFindAll);
    emscripten::function("tavikMissingGlyphs", &tavikMissingGlyphs);
    emscripten::function("tavikShownTexts", &tavikShownTexts);
}

void installBrowserTestHooks() {
    // The module's functions are reached from the page through the instance the loader made.
    EM_ASM({
        window.tavikFind = function(text) {
            return JSON.parse(Module.tavikFind(text));
        };
        window.tavikMissingGlyphs = function() {
            return JSON.parse(Module.tavikMissingGlyphs());
        };
        window.tavikShownTexts = function() {
            return JSON.parse(Module.tavikShownTexts());
        };
        window.tavikFindAll = function(name) {
            return JSON.parse(Module.tavikFindAll(name));
        };
    });
}

}  // namespace tavik
