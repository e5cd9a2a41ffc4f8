#include "core/update/version_compare.h"

#include <optional>

namespace tavik {

namespace {

std::optional<qint64> wholeNumber(const QString& text) {
    bool ok = false;
    const qint64 value = text.toLongLong(&ok);
    return ok ? std::optional<qint64>(value) : std::nullopt;
}

template <typename T>
int order(const T& a, const T& b) {
    return a < b ? -1 : (b < a ? 1 : 0);
}

int comparePreRelease(const QStringList& a, const QStringList& b) {
    const qsizetype length = std::max(a.size(), b.size());
    for (qsizetype i = 0; i < length; ++i) {
        if (i >= a.size()) {
            return -1;
        }
        if (i >= b.size()) {
            return 1;
        }
        const std::optional<qint64> na = wholeNumber(a[i]);
        const std::optional<qint64> nb = wholeNumber(b[i]);
        int result = 0;
        if (na && nb) {
            result = order(*na, *nb);
        } else if (na) {
            result = -1;
        } else if (nb) {
            result = 1;
        } else {
            result = order(a[i].compare(b[i], Qt::CaseSensitive), 0);
        }
        if (result != 0) {
            return result;
        }
    }
    return 0;
}

}  // namespace

ParsedVersion parseVersion(const QString& text) {
    QString version = text.trimmed();
    version = version.section(u'+', 0, 0);
    ParsedVersion parsed;
    QString core = version;
    const qsizetype dash = version.indexOf(u'-');
    if (dash >= 0) {
        core = version.left(dash);
        parsed.preRelease = version.mid(dash + 1).split(u'.');
    }
    for (const QString& part : core.split(u'.')) {
        parsed.core.append(wholeNumber(part.trimmed()).value_or(0));
    }
    return parsed;
}

int compareSemver(const QString& a, const QString& b) {
    const ParsedVersion pa = parseVersion(a);
    const ParsedVersion pb = parseVersion(b);
    const qsizetype length = std::max(pa.core.size(), pb.core.size());
    for (qsizetype i = 0; i < length; ++i) {
        const qint64 x = i < pa.core.size() ? pa.core[i] : 0;
        const qint64 y = i < pb.core.size() ? pb.core[i] : 0;
        if (x != y) {
            return x < y ? -1 : 1;
        }
    }
    if (pa.preRelease.isEmpty() && pb.preRelease.isEmpty()) {
        return 0;
    }
    if (pa.preRelease.isEmpty()) {
        return 1;
    }
    if (pb.preRelease.isEmpty()) {
        return -1;
    }
    return comparePreRelease(pa.preRelease, pb.preRelease);
}

}  // namespace tavik
