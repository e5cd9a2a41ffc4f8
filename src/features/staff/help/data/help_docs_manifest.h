#pragma once

// The thirteen help documents shipped with the application, in the order of the contents.

#include <QList>
#include <QString>

namespace tavik::help {

struct HelpDocEntry {
    QString id;
    int order = 0;
    QString title;
    QString assetPath;  // "assets/docs/…", read from the resource bundle under ":/"
    bool operator==(const HelpDocEntry&) const = default;
};

const QList<HelpDocEntry>& helpDocsManifest();

}  // namespace tavik::help
