#pragma once

// The printing tests write their expected texts as UTF-8 literals ("12,50 €").

#include <QString>

namespace tavik::printing_test {

inline QString utf8Text(const char* utf8) {
    return QString::fromUtf8(utf8);
}

}  // namespace tavik::printing_test
