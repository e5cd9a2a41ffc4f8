/*
 * Reads the manifest's documents from the Qt resources, parses them and sorts them by their order.
 * One file that does not open fails the whole load.
 */
#include "features/staff/help/state/help_docs_provider.h"

#include <QFile>

#include <algorithm>

// The resource compiler's initialiser lives outside any namespace.
static void initHelpDocsResources() {
    Q_INIT_RESOURCE(help_docs_core);
}

namespace tavik::help {

namespace {

void registerHelpDocsResources() {
    // The static's initialiser runs once, however often this is called. It has to come before the
    // first ":/" path is opened.
    static const bool registered = [] {
        initHelpDocsResources();
        return true;
    }();
    Q_UNUSED(registered);
}

}  // namespace

// what_ reads the member, not the moved-from parameter, which relies on assetPath_ being declared
// first.
HelpDocUnreadable::HelpDocUnreadable(QString assetPath)
    : assetPath_(std::move(assetPath)), what_("help document unreadable: " + assetPath_.toUtf8()) {}

QList<HelpDoc> loadHelpDocs(const QList<HelpDocEntry>& manifest) {
    registerHelpDocsResources();
    QList<HelpDoc> docs;
    docs.reserve(manifest.size());
    for (const HelpDocEntry& entry : manifest) {
        QFile file(QStringLiteral(":/") + entry.assetPath);
        if (!file.open(QIODevice::ReadOnly)) {
            throw HelpDocUnreadable(entry.assetPath);
        }
        docs.append(HelpDoc::parse(entry, QString::fromUtf8(file.readAll())));
    }
    // Stable, so documents with equal order keep their manifest order.
    std::stable_sort(docs.begin(), docs.end(),
                     [](const HelpDoc& a, const HelpDoc& b) { return a.order < b.order; });
    return docs;
}

const FutureProvider<QList<HelpDoc>> helpDocsProvider{
    "helpDocsProvider",
    [](Ref&) -> QCoro::Task<QList<HelpDoc>> { co_return loadHelpDocs(helpDocsManifest()); }};

}  // namespace tavik::help
