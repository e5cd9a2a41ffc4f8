#pragma once

#include <QString>

namespace tavik {

class HttpClient;

// The fonts a language needs beyond the faces the program ships (Inter, DM Mono draw the Latin
// languages): the web program fetches them from its own origin ("/fonts/", as fonts.json there
// lists them), the first time the language is shown, and hands them to the kit's font setup
// (addAppFallbackFace), which makes them the shipped faces' fallbacks, the language shown first.
// The fonts every language needs (the names 中文 and 日本語, the flags) come a moment after the
// first page, not before it. Built in the browser only (language_fonts_web.cpp): the desktop has the system's
// fonts.
void loadLanguageFonts(const QString& languageCode);

// Every character the pages come to show that no face draws (a name a guest types in another
// script, or that the server answers, written by another guest): the slice of the fallback faces
// that holds it ("/fonts/fallback/", as fallbacks.json there lists them) is fetched the first time
// it is met, once the language's own fonts have come, and joins the fallbacks of every language.
// Watches what is typed (keys, an input method's text) and what `client` receives. Nothing is
// fetched while no such character comes.
void drawEveryCharacterMet(HttpClient& client);

}  // namespace tavik
