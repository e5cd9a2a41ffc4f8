#pragma once

#include <QStringView>

namespace tavik {

// The plural categories of the common plural rules, in their usual order.
enum class PluralCategory { zero, one, two, few, many, other };

// The plural category of a whole count in one of the supported languages ("de", "en", "es", "fr",
// "it", "ja", "nl", "pt", "zh"); other languages answer `other`. A negative count is `other`: a
// singular form such as "1 visit" must never stand for -1.
PluralCategory pluralCategory(QStringView language, qint64 count);

}  // namespace tavik
