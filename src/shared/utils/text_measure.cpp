#include "shared/utils/text_measure.h"

#include "shared/utils/painted_text.h"

#include <QFont>
#include <QFontMetrics>
#include <QHash>

#include <climits>

namespace tavik {
namespace {

struct TextMeasureKey {
    QString font;
    QString text;
    int width = 0;
    int flags = 0;
    bool operator==(const TextMeasureKey&) const = default;
};

size_t qHash(const TextMeasureKey& key, size_t seed = 0) {
    return qHashMulti(seed, key.font, key.text, key.width, key.flags);
}

// Enough for the texts of every screen open at once; past it, the memory starts afresh.
constexpr qsizetype kTextMeasureCapacity = 20000;

}  // namespace

QRect measuredTextRect(const QFont& font, const QString& text, int width, int flags) {
    // Measured from the layout paintText keeps, so that painting the text in a box of this width
    // shapes it no more.
    if (const std::optional<QRect> laid = paintedTextRect(font, text, width, flags)) {
        return *laid;
    }
    // Flags that only drawText lays out (mnemonics, tabs): measured by the font's metrics.
    static QHash<TextMeasureKey, QRect> measured;
    TextMeasureKey key{font.key(), text, width, flags};
    if (const auto it = measured.constFind(key); it != measured.cend()) {
        return *it;
    }
    if (measured.size() >= kTextMeasureCapacity) {
        measured.clear();
    }
    const QRect rect = QFontMetrics(font).boundingRect(QRect(0, 0, width, INT_MAX), flags, text);
    measured.insert(std::move(key), rect);
    return rect;
}

}  // namespace tavik
