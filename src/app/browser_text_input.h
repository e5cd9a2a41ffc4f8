#pragma once

namespace tavik {

// Text the browser gives without a key of its own: an input method's words (Japanese, Chinese on
// a phone's or a computer's keyboard), a compose key's or a dead key's letter, a phone keyboard's
// suggestion, a paste. The page's canvas takes no such text: while a text field has the focus, a
// hidden text area of the page holds the browser's focus instead, hands the keys it gets on to
// the canvas as before, and gives the field what the input method writes there (the words being
// composed shown underlined in the field, then the words chosen). Built in the browser only
// (browser_text_input_web.cpp).
void installBrowserTextInput();

}  // namespace tavik
