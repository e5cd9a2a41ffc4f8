#include "shared/utils/text_measure.h"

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
