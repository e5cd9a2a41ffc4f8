/*
 * Turns colour texts into QColor values and gives a theme colour to each series that carries none.
 * The two readers share parseHex and fromArgb but treat bad text differently: parseChartColor
 * returns nothing, so its caller can reject the data, while pieHexToColor falls back to grey. The
 * palette is built from the theme first, then handed to resolveSeriesColors, which fills a new
 * list and leaves its input as it was.
 */
#include "shared/charts/chart_colors.h"

#include <algorithm>
#include <cmath>

#include "theme/app_colors.h"
#include "theme/app_gradients.h"

namespace tavik {

namespace {

bool isHexDigit(QChar c) {
    return (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F');
}

// A hexadecimal number of 1 to 16 digits; only its low 32 bits make the colour.
std::optional<quint64> parseHex(QStringView digits) {
    // The digit check has to come before toULongLong, which would also accept a sign, blanks
    // around the number or a "0x" prefix. Sixteen digits are the most that 64 bits can hold.
    if (digits.isEmpty() || digits.size() > 16 || !std::all_of(digits.begin(), digits.end(), isHexDigit)) {
        return std::nullopt;
    }
    bool ok = false;
    const quint64 value = digits.toULongLong(&ok, 16);
    return ok ? std::optional<quint64>(value) : std::nullopt;
}

QColor fromArgb(quint64 value) {
    // fromRgba keeps the top byte as alpha; the QColor constructor taking a QRgb would ignore it
    // and give an opaque colour.
    return QColor::fromRgba(QRgb(value & 0xFFFFFFFFu));
}

}  // namespace

std::optional<QColor> parseChartColor(QStringView text) {
    QString digits = text.toString();
    digits.remove(u'#');
    if (digits.size() == 6) {
        digits.prepend(QStringLiteral("FF"));
    }
    const std::optional<quint64> value = parseHex(digits);
    if (!value) {
        return std::nullopt;
    }
    return fromArgb(*value);
}

QColor pieHexToColor(QStringView text) {
    static const QColor grey = QColor::fromRgba(0xFF9E9E9E);
    QString digits = text.trimmed().toString();
    digits.remove(u'#');
    digits = digits.trimmed();
    if (digits.size() == 3) {
        QString doubled;
        for (QChar c : digits) {
            doubled += c;
            doubled += c;
        }
        digits = doubled;
    }
    if (digits.size() == 6) {
        digits.prepend(QStringLiteral("FF"));
    }
    // Stricter than parseChartColor: "12345" is grey here, but is read as the number 0x12345
    // there.
    if (digits.size() != 8) {
        return grey;
    }
    const std::optional<quint64> value = parseHex(digits);
    return value ? fromArgb(*value) : grey;
}

QList<QColor> parsePieColors(const QStringList& texts) {
    QList<QColor> colors;
    for (const QString& text : texts) {
        if (!text.trimmed().isEmpty()) {
            colors.append(pieHexToColor(text));
        }
    }
    return colors;
}

ChartPalette chartPalette(const AppColors& c, const AppGradients& g) {
    // A gradient without colours has no first or last entry to read, so the accent stands in for
    // both shades.
    const QList<QColor>& shades = g.primaryGradient.colors;
    const QColor lightShade = shades.isEmpty() ? c.accent : shades.first();
    const QColor darkShade = shades.isEmpty() ? c.accent : shades.last();
    return {c.accent,  c.textSecondary, c.textTertiary,  lightShade,
            darkShade, c.tertiary,      c.textSecondary, c.textTertiary};
}

QList<ChartSeriesData> resolveSeriesColors(const QList<ChartSeriesData>& series,
                                           const ChartPalette& palette) {
    QList<ChartSeriesData> resolved;
    resolved.reserve(series.size());
    for (const ChartSeriesData& s : series) {
        if (s.color) {
            resolved.append(s);
        } else {
            // % keeps the sign of a negative index, hence the second step: -1 gives -1, then 7,
            // and stays 7; 10 gives 2.
            const int slot = ((s.index % kChartPaletteSize) + kChartPaletteSize) % kChartPaletteSize;
            resolved.append(s.withColor(palette[size_t(slot)]));
        }
    }
    return resolved;
}

QColor lighterTint(const QColor& color, double delta) {
    const QColor hsl = color.toHsl();
    // Lightness is 0 to 255 in QColor: 100 with a delta of 0.2 gives 151, and 230 stops at 255. A
    // grey has hue -1, which fromHsl accepts, so it stays grey.
    const double lightness = std::clamp(hsl.lightness() / 255.0 + delta, 0.0, 1.0);
    return QColor::fromHsl(hsl.hslHue(), hsl.hslSaturation(), int(std::lround(lightness * 255.0)),
                           hsl.alpha())
        .toRgb();
}

}  // namespace tavik
