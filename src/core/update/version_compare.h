#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace tavik {

// A version text as the update check reads it: "1.10.0-beta.2+45" gives core [1, 10, 0] and
// pre-release ["beta", "2"]; build information after "+" is ignored, a core part that is not a
// number counts as 0.
struct ParsedVersion {
    QList<qint64> core;
    QStringList preRelease;

    bool operator==(const ParsedVersion&) const = default;
};
ParsedVersion parseVersion(const QString& text);

// -1, 0 or 1 as version a is below, equal to or above version b. Core numbers compare as numbers
// (a missing position counts as 0, so 1.2 equals 1.2.0); a release is above its pre-releases;
// pre-release identifiers compare as numbers when both are, a numeric one below a text one, texts
// by character codes, and a shorter list below a longer one it starts.
int compareSemver(const QString& a, const QString& b);

}  // namespace tavik
