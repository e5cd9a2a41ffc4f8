/*
 * Resolves a table's picture text to one of the bundled drawings and reads seat counts out of the
 * drawing names. The public functions first reduce the text to a file name, then accept only names
 * listed in kTableShapeFiles, matched whole and with letter case. Seat counts and labels build on
 * that lookup, so an unlisted name yields no number, no label and no counter status.
 */
#include "core/models/table_shapes.h"

#include <QUrl>

namespace tavik {

const QStringList kTableShapeFiles = {
    QStringLiteral("carre1.png"),
    QStringLiteral("carre2.png"),
    QStringLiteral("carre3.png"),
    QStringLiteral("carre4.png"),
    QStringLiteral("rectangle4.png"),
    QStringLiteral("rectangle5.png"),
    QStringLiteral("rectangle6.png"),
    QStringLiteral("rectangleAllonge6.png"),
    QStringLiteral("rectangleAllonge7.png"),
    QStringLiteral("rectangleAllonge8.png"),
    QStringLiteral("rond1.png"),
    QStringLiteral("rond2.png"),
    QStringLiteral("rond3.png"),
    QStringLiteral("rond4.png"),
    QStringLiteral("rondAngle4.png"),
    QStringLiteral("rondAngle5.png"),
    QStringLiteral("rondGrand5.png"),
    QStringLiteral("rondGrand8.png"),
    QStringLiteral("comptoirDroit6.png"),
    QStringLiteral("comptoirDroit4.png"),
    QStringLiteral("comptoirL8.png"),
    QStringLiteral("comptoirLMiroir8.png"),
    QStringLiteral("comptoirU10.png"),
    QStringLiteral("comptoirIlot8.png"),
};

namespace {

// The last path segment when the text reads as an address (relative paths included), else the text.
QString fileNameOf(const QString& picture) {
    // A bare name such as rond4.png parses as a relative address. The path leaves out a query, so
    // common/tables/rond4.png?v=2 also comes down to rond4.png.
    const QUrl url(picture, QUrl::TolerantMode);
    if (url.isValid()) {
        QString path = url.path();
        // A path of a single slash is empty once the slash is gone, and the text then comes back
        // unchanged.
        if (path.startsWith(u'/')) {
            path.remove(0, 1);
        }
        if (!path.isEmpty()) {
            return path.section(u'/', -1);
        }
    }
    return picture;
}

bool isCounterName(const QString& fileName) {
    return fileName.startsWith(QLatin1StringView("comptoir"));
}

}  // namespace

std::optional<QString> tableShapeAssetFor(const std::optional<QString>& picture) {
    if (!picture || picture->isEmpty()) {
        return std::nullopt;
    }
    const QString fileName = fileNameOf(*picture);
    if (!kTableShapeFiles.contains(fileName)) {
        return std::nullopt;
    }
    // Equality means the picture was a bare name. Any other form needs the folder text as well:
    // media/rond4.png ends in a listed name but gives nothing.
    if (fileName == *picture || picture->contains(QLatin1StringView("common/tables/"))) {
        return QString::fromLatin1(kTableShapeFolder) + u'/' + fileName;
    }
    return std::nullopt;
}

bool isComptoirShape(const std::optional<QString>& picture) {
    if (!picture || picture->isEmpty()) {
        return false;
    }
    const QString fileName = fileNameOf(*picture);
    return isCounterName(fileName) && kTableShapeFiles.contains(fileName);
}

std::optional<int> nombreDePlacesDeLaForme(const QString& shape) {
    if (shape.isEmpty()) {
        return std::nullopt;
    }
    const QString fileName = fileNameOf(shape);
    if (!kTableShapeFiles.contains(fileName)) {
        return std::nullopt;
    }
    const QString stem = fileName.section(u'.', 0, 0);
    // Walks back over the trailing digits: for comptoirU10 start goes from 11 to 9, and mid(9) is
    // "10".
    qsizetype start = stem.size();
    while (start > 0 && stem.at(start - 1).isDigit()) {
        --start;
    }
    // A stem with no trailing digits leaves an empty text, which toInt reports through ok.
    bool ok = false;
    const int seats = stem.mid(start).toInt(&ok);
    return ok ? std::optional<int>(seats) : std::nullopt;
}

std::optional<QString> libellePlacesDeLaForme(const QString& shape) {
    const std::optional<int> seats = nombreDePlacesDeLaForme(shape);
    if (!seats) {
        return std::nullopt;
    }
    const bool counter = isCounterName(fileNameOf(shape));
    const QString noun = counter ? QStringLiteral("tabouret") : QStringLiteral("place");
    return QString::number(*seats) + u' ' + noun + (*seats < 2 ? QString() : QStringLiteral("s"));
}

}  // namespace tavik
