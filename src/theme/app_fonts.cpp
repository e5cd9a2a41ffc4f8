#include "theme/app_fonts.h"

#include <QFile>
#include <QFontDatabase>
#include <QResource>

#include <cstddef>
#include <cstring>

#include "platform/async/logging.h"

// The resource compiler's initialiser lives outside any namespace.
static void initFontResources() {
    Q_INIT_RESOURCE(fonts);
}

namespace tavik {

namespace {

struct ShippedFace {
    const char* file;
    const char* family;
};

// The faces the first frame draws with (the start page's semi-bold brand, and the regular face
// the application's font names), then the others.
constexpr ShippedFace kFirstFaces[] = {
    {"Inter-Regular.otf", "Inter"},
    {"Inter-SemiBold.otf", "Inter"},
};
constexpr ShippedFace kLaterFaces[] = {
    {"Inter-Medium.otf", "Inter"},
    {"Inter-Bold.otf", "Inter"},
    {"Inter-Light.otf", "Inter"},
    {"Inter-ExtraBold.otf", "Inter"},
    {"Inter-Black.otf", "Inter"},
    // The kitchen timers' monospaced face.
    {"DMMono_500Medium.ttf", "DM Mono"},
};

// Where Debian's fonts-inter installs the same files, which the system's font configuration
// already lists.
constexpr const char* kSystemFaceFolder = "/usr/share/fonts/opentype/inter/";

// Whether the system's fonts hold this very face: a file of the same name, size and head, whose
// table directory carries the checksum of every table. Registering it again would only make the
// font database read it a second time (a good part of the start when the first faces are read).
bool systemHoldsFace(const char* file, const QResource& shipped) {
    QFile installed(QLatin1StringView(kSystemFaceFolder) + QLatin1StringView(file));
    if (shipped.compressionAlgorithm() != QResource::NoCompression || installed.size() != shipped.size() ||
        !installed.open(QIODevice::ReadOnly)) {
        return false;
    }
    constexpr qint64 kHead = 16 * 1024;
    const QByteArray head = installed.read(kHead);
    return head.size() == qMin(kHead, shipped.size()) &&
           std::memcmp(head.constData(), shipped.data(), head.size()) == 0;
}

QStringList gFamilies;
bool gFirstLoaded = false;
bool gLaterLoaded = false;
bool gLaterHeld = false;

void addFamily(const QString& family) {
    if (!gFamilies.contains(family)) {
        gFamilies.append(family);
    }
}

template <std::size_t N>
void loadFaces(const ShippedFace (&faces)[N]) {
    initFontResources();
    for (const ShippedFace& face : faces) {
        const QString path = QStringLiteral(":/fonts/") + QLatin1StringView(face.file);
        // The faces are stored uncompressed in the program: handed over in place rather than read
        // into a copy, only the parts of them that text uses are ever loaded into memory.
        const QResource resource(path);
        if (resource.isValid() && systemHoldsFace(face.file, resource)) {
            addFamily(QString::fromLatin1(face.family));
            continue;
        }
        const int id = resource.isValid() && resource.compressionAlgorithm() == QResource::NoCompression
                           ? QFontDatabase::addApplicationFontFromData(QByteArray::fromRawData(
                                 reinterpret_cast<const char*>(resource.data()), resource.size()))
                           : QFontDatabase::addApplicationFont(path);
        if (id < 0) {
            qCWarning(lcTavik) << "Font face could not be loaded:" << path;
            continue;
        }
        for (const QString& family : QFontDatabase::applicationFontFamilies(id)) {
            addFamily(family);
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
