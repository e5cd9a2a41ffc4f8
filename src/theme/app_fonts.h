#pragma once

#include <QByteArray>
#include <QList>
#include <QStringList>

namespace tavik {

// Registers the shipped "Inter" and "DM Mono" faces with the font database, but for those the system
// already has (the same files, from Debian's fonts-inter). Safe to call more than once: the
// faces are added the first time only. Returns the families the faces provide (empty when none
// could be loaded, in which case text falls back to the system's face).
QStringList registerAppFonts();

// Whether a character takes a glyph of its own (not a space, a control, a joiner, a selector of a
// variant, a mark drawn over another): the ones a face must hold for a text to show whole.
bool takesGlyph(char32_t character);

// For the application's start: until releaseLaterAppFonts(), registerAppFonts() leaves out the faces
// the first screens do not draw with (light, extra-bold, black and the monospaced one), whose reading
// by the font database would delay the first frame.
void holdLaterAppFonts();
void releaseLaterAppFonts();

// The faces the web program fetches once it runs, by their files' names in the folder its page
// fetches them from: those the page could not fetch ahead. Empty elsewhere, where the program
// holds its faces.
QStringList appFacesToFetch();

// Adds those faces once fetched: the texts already shown are measured and drawn again with them
// (a bold title first drawn in the nearest weight).
void addAppFetchedFaces(const QList<QByteArray>& faces);

// Adds a face fetched while the program runs for the characters the shipped faces lack (the web
// program's cuts of Noto for Japanese, Chinese, the language names and the flags), cut for the
// texts of `language` (empty: of every language). From then on every text asked in a shipped
// family falls back on it, a style sheet's "font-family" included, and the texts already shown
// are measured and drawn again. Returns the family added, empty when the data holds no font.
QString addAppFallbackFace(const QByteArray& data, const QString& language);

// The language shown: its own faces come first among the fallbacks, as Japanese and Chinese draw
// the characters they share in forms of their own.
void setAppFallbackLanguage(const QString& language);

}  // namespace tavik
