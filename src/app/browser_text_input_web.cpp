#include "app/browser_text_input.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QInputMethodQueryEvent>
#include <QTextCharFormat>

#include <emscripten.h>
#include <emscripten/bind.h>

#include <string>

// The text area and its listeners, in the page. (The preprocessor writes it out as it stands.)
// clang-format off
EM_JS(void, tavik_add_text_input, (), {
    const canvas = document.querySelector("#qtcanvas");
    const area = document.createElement("textarea");
    area.id = "taviktextinput";
    const attributes = [["autocomplete", "off"], ["autocorrect", "off"], ["autocapitalize", "off"], ["inputmode", "text"],
                        ["spellcheck", "false"], ["aria-hidden", "true"], ["tabindex", "-1"]];
    for (const attribute of attributes) {
        area.setAttribute(attribute[0], attribute[1]);
    }
    // In the page but not seen: at the top left, one pixel, transparent, under the canvas; its
    // text as large as a phone's browser reads without zooming in on the focused field.
    area.style.cssText = "position:fixed;left:0;top:0;width:1px;height:1px;opacity:0;border:0;" +
                         "padding:0;margin:0;resize:none;overflow:hidden;pointer-events:none;z-index:-1;" +
                         "font-size:16px;";
    document.body.appendChild(area);
    let composing = false;
    let held = false;
    // The keys go on to the canvas, where the program reads them; what it takes (a letter, a
    // backspace) the text area does not write. An input method's own keys stay here.
    for (const type of ["keydown", "keyup"]) {
        area.addEventListener(type, (event) => {
            if (composing || event.isComposing || event.key === "Process" || event.keyCode === 229) {
                return;
            }
            const copy = new KeyboardEvent(type, {
                key: event.key, code: event.code, location: event.location, repeat: event.repeat,
                ctrlKey: event.ctrlKey, shiftKey: event.shiftKey, altKey: event.altKey, metaKey: event.metaKey,
                bubbles: true, cancelable: true,
            });
            if (!canvas.dispatchEvent(copy)) {
                event.preventDefault();
            }
        });
    }
    // The clipboard's events too: the program copies to them and pastes from them.
    for (const type of ["copy", "cut", "paste"]) {
        area.addEventListener(type, (event) => {
            const data = new DataTransfer();
            if (type === "paste" && event.clipboardData) {
                data.setData("text/plain", event.clipboardData.getData("text/plain"));
            }
            const copy = new ClipboardEvent(type, { clipboardData: data, bubbles: true, cancelable: true });
            if (!canvas.dispatchEvent(copy)) {
                event.preventDefault();
                if (type !== "paste" && event.clipboardData) {
                    event.clipboardData.setData("text/plain", data.getData("text/plain"));
                }
            }
        });
    }
    area.addEventListener("compositionstart", () => { composing = true; });
    area.addEventListener("compositionupdate", (event) => { Module.tavikComposeText(event.data || ""); });
    area.addEventListener("compositionend", (event) => {
        composing = false;
        Module.tavikCommitText(event.data || "");
        area.value = "";
    });
    area.addEventListener("input", (event) => {
        if (composing || event.isComposing || event.inputType === "insertCompositionText") {
            return;
        }
        const text = event.data || area.value;
        area.value = "";
        if (text && event.inputType && event.inputType.startsWith("insert")) {
            Module.tavikCommitText(text);
        }
    });
    // A click on the canvas gives it the browser's focus: back to the text area while a field
    // has the program's.
    canvas.addEventListener("focus", () => {
        if (held) {
            area.focus({ preventScroll: true });
        }
    });
    // What the phone's keyboard offers, and what the browser may fill in, for the kind of field
    // that has the program's focus: digits for a telephone or an amount, an "@" for an e-mail.
    // In the order of TextKind in the program.
    const kinds = [
        { inputmode: "text", autocomplete: "off", autocapitalize: "off" },
        { inputmode: "tel", autocomplete: "tel", autocapitalize: "off" },
        { inputmode: "email", autocomplete: "email", autocapitalize: "off" },
        { inputmode: "url", autocomplete: "url", autocapitalize: "off" },
        { inputmode: "decimal", autocomplete: "off", autocapitalize: "off" },
        { inputmode: "numeric", autocomplete: "off", autocapitalize: "off" },
    ];
    window.tavikTextInput = {
        hold: (field, kind) => {
            const wanted = kinds[kind] || kinds[0];
            for (const name of Object.keys(wanted)) {
                if (area.getAttribute(name) !== wanted[name]) {
                    area.setAttribute(name, wanted[name]);
                }
            }
            held = !!field;
            if (held && document.activeElement !== area) {
                area.focus({ preventScroll: true });
            } else if (!held && document.activeElement === area) {
                canvas.focus({ preventScroll: true });
            }
        },
    };
});
// clang-format on

namespace tavik {
namespace {

// Whether the object with the focus takes text (a field, an editor).
bool takesText(QObject* object) {
    if (!object) {
        return false;
    }
    QInputMethodQueryEvent query(Qt::ImEnabled);
    QCoreApplication::sendEvent(object, &query);
    return query.value(Qt::ImEnabled).toBool();
}

void sendToFocus(QInputMethodEvent& event) {
    QObject* focus = QGuiApplication::focusObject();
    if (takesText(focus)) {
        QCoreApplication::sendEvent(focus, &event);
    }
}

// The words being composed, shown in the field underlined, not yet written.
void tavikComposeText(std::string text) {
    const QString composed = QString::fromStdString(text);
    QTextCharFormat underlined;
    underlined.setFontUnderline(true);
    QList<QInputMethodEvent::Attribute> attributes{
        {QInputMethodEvent::TextFormat, 0, int(composed.size()), underlined},
        {QInputMethodEvent::Cursor, int(composed.size()), 1, QVariant()},
    };
    QInputMethodEvent event(composed, attributes);
    sendToFocus(event);
}

// The words written, in place of those being composed.
void tavikCommitText(std::string text) {
    QInputMethodEvent event;
    event.setCommitString(QString::fromStdString(text));
    sendToFocus(event);
}

// The kind of text the focused field asks for, from its input method hints (the page's text
// area has the same list, in the same order).
enum class TextKind { text, tel, email, url, decimal, numeric };

TextKind textKindOf(QObject* focus) {
    QInputMethodQueryEvent query(Qt::ImHints);
    QCoreApplication::sendEvent(focus, &query);
    const auto hints = Qt::InputMethodHints(query.value(Qt::ImHints).toInt());
    if (hints & Qt::ImhDialableCharactersOnly) {
        return TextKind::tel;
    }
    if (hints & Qt::ImhEmailCharactersOnly) {
        return TextKind::email;
    }
    if (hints & Qt::ImhUrlCharactersOnly) {
        return TextKind::url;
    }
    if (hints & Qt::ImhFormattedNumbersOnly) {
        return TextKind::decimal;
    }
    if (hints & Qt::ImhDigitsOnly) {
        return TextKind::numeric;
    }
    return TextKind::text;
}

void holdBrowserFocus(QObject* focus) {
    const bool field = takesText(focus);
    const TextKind kind = field ? textKindOf(focus) : TextKind::text;
    EM_ASM({ window.tavikTextInput&& window.tavikTextInput.hold($0, $1); }, field ? 1 : 0, int(kind));
}

}  // namespace

EMSCRIPTEN_BINDINGS(tavik_browser_text_input) {
    emscripten::function("tavikComposeText", &tavikComposeText);
    emscripten::function("tavikCommitText", &tavikCommitText);
}

void installBrowserTextInput() {
    tavik_add_text_input();
    QObject::connect(qGuiApp, &QGuiApplication::focusObjectChanged, qGuiApp,
                     [](QObject* focus) { holdBrowserFocus(focus); });
}

}  // namespace tavik
