#pragma once

// The thirteen help documents, read from the application's resources and parsed once, in
// contents order; kept for the application's life (invalidating reloads them).

#include "features/staff/help/models/help_doc.h"
#include "platform/state/state.h"

namespace tavik::help {

extern const FutureProvider<QList<HelpDoc>> helpDocsProvider;

// Reads and parses the documents of `manifest`; throws HelpDocUnreadable for a missing file.
QList<HelpDoc> loadHelpDocs(const QList<HelpDocEntry>& manifest);

class HelpDocUnreadable : public std::exception {
  public:
    explicit HelpDocUnreadable(QString assetPath);
    const char* what() const noexcept override { return what_.constData(); }
    const QString& assetPath() const { return assetPath_; }

  private:
    QString assetPath_;
    QByteArray what_;
};

}  // namespace tavik::help
