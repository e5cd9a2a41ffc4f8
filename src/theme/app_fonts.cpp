#include "theme/app_fonts.h"

#include <QFontDatabase>
#include <QResource>

#include "platform/async/logging.h"

// The resource compiler's initialiser lives outside any namespace.
static void initFontResources() {
    Q_INIT_RESOURCE(fonts);
}

namespace tavik {

namespace {

QStringList loadFaces() {
    initFontResources();
    static const char* const faces[] = {
        "Inter-Light.otf",
        "Inter-Regular.otf",
        "Inter-Medium.otf",
        "Inter-SemiBold.otf",
        "Inter-Bold.otf",
        "Inter-ExtraBold.otf",
        "Inter-Black.otf",
        // The kitchen timers' monospaced face.
        "DMMono_500Medium.ttf",
    };
    QStringList families;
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
            if (!families.contains(family)) {
                families.append(family);
            }
        }
    }
    return families;
}

}  // namespace

QStringList registerAppFonts() {
    static const QStringList families = loadFaces();
    return families;
}

}  // namespace tavik
