#pragma once

// The preview of a stored document: downloaded through documentApercuProvider, then shown inline
// from its content, or offered to open when the server hands out an address instead.

#include "platform/state/scope.h"

#include <QWidget>

namespace tavik::achats {

struct DocumentStockDownload;

class DocumentApercuDistant : public QWidget {
    Q_OBJECT
  public:
    DocumentApercuDistant(Scope scope, QString documentId, QWidget* parent = nullptr);

    // Opens the download address outside the application; a toast when nothing could.
    void openAdresse(const QString& adresse);

  private:
    void display(QWidget* vue);
    void showDownload(const DocumentStockDownload& telechargement);

    Scope scope_;
    QString documentId_;
    QWidget* vue_ = nullptr;
};

}  // namespace tavik::achats
