#pragma once

#include <QString>

namespace tavik::demo {

class DemoBackend;

// The collection of stored pictures (uploaded or seeded), served under "/media/files/".
inline const QString kMediaImagesCollection = QStringLiteral("media_images");

// Draws a picture for most seeded products and menus and points their "path_image" at it; needs
// the back-end's address, so it runs once the server listens.
void seedDemoPictures(DemoBackend& backend);

}  // namespace tavik::demo
