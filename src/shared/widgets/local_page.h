#pragma once

#include <QtGlobal>

namespace tavik {

// The first row of the page shown of a list paged on screen: the stored offset while it is inside
// the list, else the first row of the last page (the list shrank under it). The stored offset
// itself is left as it is.
constexpr qsizetype localPageOffset(qsizetype stored, qsizetype count, qsizetype pageSize) {
    if (stored < count) {
        return stored;
    }
    return count <= 0 ? 0 : ((count - 1) / pageSize) * pageSize;
}

}  // namespace tavik
