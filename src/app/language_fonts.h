#pragma once

#include <QString>

namespace tavik {

// The fonts a language needs beyond the faces the program ships (Inter, DM Mono draw the Latin
// languages): the web program fetches them from its own origin ("/fonts/", as fonts.json there
// lists them), the first time the language is shown, and hands them to the kit's font setup
// (addAppFallbackFace), which makes them the shipped faces' fallbacks, the language shown first.
// The fonts every language needs (the names 中文 and 日本語, the flags) come a moment after the
// first page, not before it. Built in the browser only (language_fonts_web.cpp): the desktop has the system's fonts.
void loadLanguageFonts(const QString& languageCode);

}  // namespace tavik
