#include "features/staff/pos/utils/pos_grid_rules.h"

#include <QRegularExpression>

#include <cmath>

namespace tavik::pos {

int posGridCrossAxisCount(qint64 nbProduitsParLigne, int width) {
    if (nbProduitsParLigne >= 2 && nbProduitsParLigne <= 24) {
        return static_cast<int>(nbProduitsParLigne);
    }
    if (width < 479) {
        return 4;
    }
    return width < 811 ? 5 : 6;
}

double posGridCardRatio(double ratioItem) {
    return ratioItem > 0 && std::isfinite(ratioItem) ? ratioItem : 0.9;
}

bool posGridScrollsHorizontally(const QString& scrollDirection) {
    return scrollDirection == QStringLiteral("Horizontale");
}

std::optional<qint64> parseNbProduitsParLigne(const QString& text) {
    static const QRegularExpression kNbPattern(QStringLiteral("^(2[0-4]|1\\d|[2-9])$"));
    if (!kNbPattern.match(text).hasMatch()) {
        return std::nullopt;
    }
    return text.toLongLong();
}

std::optional<double> parseRatioItem(const QString& text) {
    static const QRegularExpression kRatioPattern(
        QStringLiteral("^(?:0?\\.\\d*[1-9]\\d*|[1-9](?:\\.\\d+)?|1[0-4](?:\\.\\d+)?)$"));
    if (!kRatioPattern.match(text).hasMatch()) {
        return std::nullopt;
    }
    bool ok = false;
    const double value = text.toDouble(&ok);
    return ok ? std::optional<double>(value) : std::nullopt;
}

}  // namespace tavik::pos
