#pragma once

#include <QStringList>

namespace tavik {

// Registers the shipped "Inter" and "DM Mono" faces with the font database, but for those the system
// already has (the same files, from Debian's fonts-inter). Safe to call more than once: the
// faces are added the first time only. Returns the families the faces provide (empty when none
// could be loaded, in which case text falls back to the system's face).
QStringList registerAppFonts();

// For the application's start: until releaseLaterAppFonts(), registerAppFonts() leaves out the faces
// the first screens do not draw with (light, extra-bold, black and the monospaced one), whose reading
// by the font database would delay the first frame.
void holdLaterAppFonts();
void releaseLaterAppFonts();

}  // namespace tavik
