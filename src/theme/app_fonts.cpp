#include "theme/app_fonts.h"

#include <QFontDatabase>
#include <QResource>

#include <cstddef>

#include "platform/async/logging.h"

// The resource compiler's initialiser lives outside any namespace.
static void initFontResources() {
    Q_INIT_RESOURCE(fonts);
}

namespace tavik {

namespace {

// The faces the first frame draws with (the start page's semi-bold brand, and the regular face
// the application's font names), then the others.
constexpr const char* kFirstFaces[] = {
    "Inter-Regular.otf",
    "Inter-SemiBold.otf",
};
constexpr const char* kLaterFaces[] = {
    "Inter-Medium.otf",
    "Inter-Bold.otf",
    "Inter-Light.otf",
    "Inter-ExtraBold.otf",
    "Inter-Black.otf",
    // The kitchen timers' monospaced face.
    "DMMono_500Medium.ttf",
};

QStringList gFamilies;
bool gFirstLoaded = false;
bool gLaterLoaded = false;
bool gLaterHeld = false;

template <std::size_t N>
void loadFaces(const char* const (&faces)[N]) {
    initFontResources();
    for (const char* face : faces) {
        const QString path = QStringLiteral(":/fonts/") + QLatin1StringView(face);
        // The faces are stored uncompressed in the program: handed over in place rather than read
        // into a copy, only the parts of them that text uses are ever loaded into memory.
        const QResource resource(path);
        const int id = resource.isValid() && resource.compressionAlgorithm() == QResource::NoCompression
                           ? QFontDatabase::addApplicationFontFromData(QByteArray::fromRawData(
                                 reinterpret_cast<const char*>(resource.data()), resource.size()))
                           : QFontDatabase::addApplicationFont(path);
        if (id < 0) {
            qCWarning(lcTavik) << "Font face could not be loaded:" << path;
            continue;
        }
        for (const QString& family : QFontDatabase::applicationFontFamilies(id)) {
            if (!gFamilies.contains(family)) {
                gFamilies.append(family);
            }
        }
    }
}

void loadLaterFaces() {
    if (!gLaterLoaded) {
        gLaterLoaded = true;
        loadFaces(kLaterFaces);
    }
}

}  // namespace

QStringList registerAppFonts() {
    if (!gFirstLoaded) {
        gFirstLoaded = true;
        loadFaces(kFirstFaces);
    }
    if (!gLaterHeld) {
        loadLaterFaces();
    }
    return gFamilies;
}

void holdLaterAppFonts() {
    gLaterHeld = !gLaterLoaded;
}

void releaseLaterAppFonts() {
    gLaterHeld = false;
    loadLaterFaces();
}

}  // namespace tavik
