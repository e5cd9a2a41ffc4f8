#pragma once

namespace tavik {

// For the browser tests, which cannot see inside the page's canvas: `window.tavikFind(text)` gives
// the box (CSS pixels of the page, as JSON {"x","y","w","h"}, or null) of the first visible widget,
// front window first, whose object name is `text`, else whose shown text is `text` (a button's,
// a label's, a field's placeholder); a scrolling view's box tells how far it has scrolled
// ("scroll" of "scrollMax"). `window.tavikFindAll(name)` gives the boxes of every visible widget
// of that object name, even scrolled out of its view. `window.tavikMissingGlyphs()` lists the texts
// shown on screen that hold a character no face of their font draws (an empty box).
void installBrowserTestHooks();

}  // namespace tavik
