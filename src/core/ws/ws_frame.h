#pragma once

// A pushed frame as the dispatcher hands it to the handlers. A text frame is checked as JSON when
// it arrives (refused and reported as WsMessageParser::parseJson refuses it) and read to a tree
// only when a handler asks for it: a handler that reads a large frame part by part (the service
// dispatch) takes its text, one that only needs its arrival asks for nothing.
//
//   const std::optional<WsFrame> frame = WsFrame::read(text);
//   if (frame) { const QString event = frame->event(); const Json& tree = frame->json(); }
//
// Copies share the frame. A handler written for `const Json&` takes a frame as its tree.

#include "core/utils/json.h"

#include <QString>

#include <memory>
#include <optional>

namespace tavik {

class JsonCheckedText;

class WsFrame {
  public:
    // A text frame: none when WsMessageParser::parseJson gives none (reported as it reports).
    static std::optional<WsFrame> read(const QString& text);
    // An object already decoded (a replayed document, a test's frame); it must outlive the frame
    // and its copies.
    explicit WsFrame(const Json& tree);

    // The whole tree, read on first use.
    const Json& json() const;
    operator const Json&() const { return json(); }
    operator JsonView() const { return json().view(); }

    // The "event" as WsMessageParser::eventName gives it.
    QString event() const;
    // The checked text of a frame that came as text; null for a frame given as a tree.
    const JsonCheckedText* text() const;

  private:
    struct State;
    explicit WsFrame(std::shared_ptr<State> state) : state_(std::move(state)) {}
    std::shared_ptr<State> state_;
};

}  // namespace tavik
