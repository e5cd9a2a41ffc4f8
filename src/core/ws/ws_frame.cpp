/*
 * Lets the copies of a frame share one State that is filled in as it is used. A text frame that
 * passes the check keeps only its text until json() decodes it; a frame given decoded, or read by
 * the fallback parser, starts with its tree. The const getters write to this shared cache without
 * a lock, so a frame and its copies must not be read from several threads at once.
 */
#include "core/ws/ws_frame.h"

#include "core/utils/json_checked_text.h"
#include "core/ws/ws_message_parser.h"

namespace tavik {

// At least one of text and tree is set from the start; json() relies on it.
struct WsFrame::State {
    std::optional<JsonCheckedText> text;
    // Read from the text on first use, or given decoded.
    mutable std::optional<Json> owned;
    // Points either into owned or at the caller's object, so a State is shared by pointer and must
    // not be copied.
    mutable const Json* tree = nullptr;
    mutable std::optional<QString> event;
};

std::optional<WsFrame> WsFrame::read(const QString& text) {
    if (std::optional<JsonCheckedText> checked = JsonCheckedText::check(text.toUtf8());
        checked && JsonCheckedText::typeOf(checked->whole()) == JsonType::Object) {
        auto state = std::make_shared<State>();
        state->text = std::move(checked);
        return WsFrame(std::move(state));
    }
    // Whatever the check does not take is decoded whole, with the decoder's refusals and reports.
    std::optional<Json> tree = WsMessageParser::parseJson(text);
    if (!tree) {
        return std::nullopt;
    }
    auto state = std::make_shared<State>();
    state->owned = std::move(tree);
    // Taken only once the value is in its final place: the State stays at one address however
    // often the frame is copied.
    state->tree = &*state->owned;
    return WsFrame(std::move(state));
}

WsFrame::WsFrame(const Json& tree) : state_(std::make_shared<State>()) {
    state_->tree = &tree;
}

const Json& WsFrame::json() const {
    if (!state_->tree) {
        state_->owned = JsonCheckedText::read(state_->text->whole());
        state_->tree = &*state_->owned;
    }
    return *state_->tree;
}

QString WsFrame::event() const {
    if (!state_->event) {
        // An existing tree is used as it is. Otherwise the "event" member alone is read from the
        // text, so a large frame is not decoded just to be routed.
        if (state_->tree || !state_->text) {
            state_->event = WsMessageParser::eventName(json());
        } else {
            const JsonCheckedText& text = *state_->text;
            const QByteArrayView value = text.member(text.whole(), "event");
            // A missing member is stored as an empty name, which still counts as found, so the
            // text is not searched again.
            state_->event =
                value.isEmpty() ? QString() : WsMessageParser::textForm(JsonCheckedText::read(value));
        }
    }
    return *state_->event;
}

const JsonCheckedText* WsFrame::text() const {
    return state_->text ? &*state_->text : nullptr;
}

}  // namespace tavik
