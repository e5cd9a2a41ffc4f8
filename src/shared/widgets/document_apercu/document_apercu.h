#pragma once

// The preview of a document held in memory: the pages of a PDF, an image that zooms up to six
// times, or the fallback with the file name for anything else (and for what cannot be read).

#include "shared/pdf/pdf_pages_view.h"  // the getter below converts its QPointer

#include <QByteArray>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <optional>

namespace tavik {

enum class GenreApercu { vide, pdf, image, autre };

// By the MIME type first, then by the file name's extension (either in any case).
GenreApercu genreApercu(const QByteArray& octets, const QString& nomFichier,
                        const std::optional<QString>& mimeType);

class DocumentApercu : public QWidget {
    Q_OBJECT
  public:
    DocumentApercu(QByteArray octets, QString nomFichier, std::optional<QString> mimeType,
                   QWidget* parent = nullptr);

    // Shows another document. The same byte buffer (shared, not merely equal) keeps the pages
    // already read and drawn; other bytes are read again.
    void setDocument(QByteArray octets, QString nomFichier, std::optional<QString> mimeType);

    GenreApercu genre() const { return genre_; }
    // The PDF pages shown, or null.
    // Out of line: the view is only declared here.
    PdfPagesView* pages() const;

  private:
    void display();
    void showFallback();

    QByteArray octets_;
    QString nomFichier_;
    std::optional<QString> mimeType_;
    GenreApercu genre_ = GenreApercu::vide;
    QWidget* vue_ = nullptr;
    QPointer<PdfPagesView> pages_;
};

}  // namespace tavik
