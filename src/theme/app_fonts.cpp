#include "theme/app_fonts.h"

#include <QApplication>
#include <QFile>
#include <QFont>
#include <QFontDatabase>
#include <QResource>
#include <QWidget>

#include <cstddef>
#include <cstring>
#include <vector>

#include "platform/async/logging.h"

#ifdef Q_OS_WASM
// The font cache, made anew to reach every font's engines (dropFontEngines).
#include <QtGui/private/qfont_p.h>
#endif

#ifndef Q_OS_WASM
// The resource compiler's initialiser lives outside any namespace.
static void initFontResources() {
    Q_INIT_RESOURCE(fonts);
}
#endif

namespace tavik {

namespace {

struct ShippedFace {
    const char* file;
    const char* family;
};

#ifdef Q_OS_WASM
// The web program's, which its page fetches beside it: its welcome draws with all but the
// extra-bold (the regular face the application's font names, the footer's medium, the button's
// semi-bold, the title's bold, the brand's black), and the extra-bold, a few per cent of the
// download, is not worth a second round of layout once the pages have shown.
constexpr ShippedFace kFirstFaces[] = {
    {"Inter-Regular.otf", "Inter"}, {"Inter-Medium.otf", "Inter"},    {"Inter-SemiBold.otf", "Inter"},
    {"Inter-Bold.otf", "Inter"},    {"Inter-ExtraBold.otf", "Inter"}, {"Inter-Black.otf", "Inter"},
};
#else
// The faces the first frame draws with (the start page's semi-bold brand, and the regular face
// the application's font names), then the others.
constexpr ShippedFace kFirstFaces[] = {
    {"Inter-Regular.otf", "Inter"},
    {"Inter-SemiBold.otf", "Inter"},
};
constexpr ShippedFace kLaterFaces[] = {
    {"Inter-Medium.otf", "Inter"},
    {"Inter-Bold.otf", "Inter"},
    // The guests' pages, the web program's, draw no text in these two: it has neither.
    {"Inter-Light.otf", "Inter"},
    {"Inter-ExtraBold.otf", "Inter"},
    {"Inter-Black.otf", "Inter"},
    // The kitchen timers' monospaced face.
    {"DMMono_500Medium.ttf", "DM Mono"},
};
#endif

QStringList gFamilies;
bool gFirstLoaded = false;
bool gLaterLoaded = false;
bool gLaterHeld = false;
#ifdef Q_OS_WASM
QStringList gFacesToFetch;
#endif

void addFamily(const QString& family) {
    if (!gFamilies.contains(family)) {
        gFamilies.append(family);
    }
}

void addFamiliesOf(int fontId) {
    for (const QString& family : QFontDatabase::applicationFontFamilies(fontId)) {
        addFamily(family);
    }
}

#ifdef Q_OS_WASM
// The web program holds no face: the page fetches them, all in one file, beside the program and
// writes each into this folder of its file system before the program starts
// (web/shipped_faces.js); one the page could not fetch is fetched once the program runs, on its own
// (appFacesToFetch).
constexpr const char* kFetchedFaceFolder = "/shipped-faces/";

template <std::size_t N>
void loadFaces(const ShippedFace (&faces)[N]) {
    for (const ShippedFace& face : faces) {
        // Read once into the font database's hands, the file goes: it would hold its memory twice.
        QFile file(QLatin1StringView(kFetchedFaceFolder) + QLatin1StringView(face.file));
        const int id =
            file.open(QIODevice::ReadOnly) ? QFontDatabase::addApplicationFontFromData(file.readAll()) : -1;
        file.remove();
        if (id < 0) {
            qCWarning(lcTavik) << "Font face not fetched ahead, fetched now:" << face.file;
            gFacesToFetch.append(QLatin1StringView(face.file));
            continue;
        }
        addFamiliesOf(id);
    }
}

void loadLaterFaces() {
    gLaterLoaded = true;
}
#else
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
        addFamiliesOf(id);
    }
}

void loadLaterFaces() {
    if (!gLaterLoaded) {
        gLaterLoaded = true;
        loadFaces(kLaterFaces);
    }
}
#endif

// The shipped families, whose texts fall back on the added faces.
constexpr const char* kShippedFamilies[] = {"Inter", "DM Mono"};

struct FallbackFace {
    QString family;
    QString language;
    QByteArray data;
    int id = -1;
};

std::vector<FallbackFace> gFallbackFaces;
QString gFallbackLanguage;

// The current language's faces, then those of every language, then the other languages'.
QStringList fallbackOrder() {
    QStringList order;
    for (const QString& language : {gFallbackLanguage, QString()}) {
        for (const FallbackFace& face : gFallbackFaces) {
            if (face.language == language && !order.contains(face.family)) {
                order.append(face.family);
            }
        }
    }
    for (const FallbackFace& face : gFallbackFaces) {
        if (!order.contains(face.family)) {
            order.append(face.family);
        }
    }
    return order;
}

// A font asks its family's substitutes after its own families: through them, the fonts the text
// styles make, the application's and those of style sheets all fall back on the added faces.
// Whether the order changed.
bool substituteFallbacks() {
    const QStringList order = fallbackOrder();
    bool changed = false;
    for (const char* shipped : kShippedFamilies) {
        const QString family = QString::fromLatin1(shipped);
        if (QFont::substitutes(family) != order) {
            QFont::removeSubstitutions(family);
            QFont::insertSubstitutions(family, order);
            changed = true;
        }
    }
    return changed;
}

// Every font drops the engines it holds and makes them anew when next used, with the substitutes
// as they are now. Qt's clearing of its cache on a change of the font database reaches only the
// engines it still lists: a font already drawn since an earlier change holds its engines in data
// of its own, which no later clearing reaches, so that its text would never ask a face added since
// (a name typed in another script kept its boxes). A new cache makes every font drop them at its
// next use. Qt's private part holds the cache: the web program, the one that adds faces while it
// runs, has it; elsewhere the last face added is registered again, which clears the cache.
void dropFontEngines() {
#ifdef Q_OS_WASM
    QFontCache::cleanup();
#else
    if (gFallbackFaces.empty()) {
        return;  // the desktop holds its faces: it adds none but the fallbacks while it runs
    }
    FallbackFace& face = gFallbackFaces.back();
    QFontDatabase::removeApplicationFont(face.id);
    face.id = QFontDatabase::addApplicationFontFromData(face.data);
#endif
}

// The widgets' texts laid out, measured and drawn again with the faces as they are now. A font
// keeps the engines it was first drawn with through a later change of the font database (Qt drops
// only those of the fonts its cache still holds): every widget's font is made anew. The
// application's font is set twice, first at another hinting (which no widget sets of its own),
// then as it was, each time as a new font: every widget resolves its font again against it, a
// new font, and measures its text again (a label keeps the size its text took with empty boxes).
void renewWidgetFonts() {
    const QFont current = QApplication::font();
    QFont other = current;
    other.setHintingPreference(current.hintingPreference() == QFont::PreferNoHinting
                                   ? QFont::PreferFullHinting
                                   : QFont::PreferNoHinting);
    QApplication::setFont(other);
    QFont renewed = other;
    renewed.setHintingPreference(current.hintingPreference());
    QApplication::setFont(renewed);
    // A widget whose own font did not change (set in full of its own) is told too, and every one
    // is painted again.
    for (QWidget* widget : QApplication::allWidgets()) {
        QEvent change(QEvent::FontChange);
        QCoreApplication::sendEvent(widget, &change);
        widget->updateGeometry();
        widget->update();
    }
}

}  // namespace

bool takesGlyph(char32_t character) {
    const QChar::Category category = QChar::category(character);
    return !QChar::isSpace(character) && category != QChar::Other_Control &&
           category != QChar::Other_Format && category != QChar::Mark_NonSpacing &&
           category != QChar::Mark_Enclosing;
}

QString addAppFallbackFace(const QByteArray& data, const QString& language) {
    const int id = QFontDatabase::addApplicationFontFromData(data);
    const QStringList families = id < 0 ? QStringList() : QFontDatabase::applicationFontFamilies(id);
    if (families.isEmpty()) {
        if (id >= 0) {
            QFontDatabase::removeApplicationFont(id);
        }
        return {};
    }
    gFallbackFaces.push_back({families.constFirst(), language, data, id});
    substituteFallbacks();
    dropFontEngines();
    renewWidgetFonts();
    return families.constFirst();
}

void setAppFallbackLanguage(const QString& language) {
    gFallbackLanguage = language;
    if (!substituteFallbacks() || gFallbackFaces.empty()) {
        return;
    }
    dropFontEngines();
    renewWidgetFonts();
}

QStringList appFacesToFetch() {
#ifdef Q_OS_WASM
    return gFacesToFetch;
#else
    return {};
#endif
}

void addAppFetchedFaces(const QList<QByteArray>& faces) {
    bool added = false;
    for (const QByteArray& data : faces) {
        const int id = QFontDatabase::addApplicationFontFromData(data);
        if (id < 0) {
            qCWarning(lcTavik) << "Font face could not be loaded:" << data.size() << "bytes";
            continue;
        }
        added = true;
        addFamiliesOf(id);
    }
    if (added) {
        dropFontEngines();
        renewWidgetFonts();
    }
}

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
