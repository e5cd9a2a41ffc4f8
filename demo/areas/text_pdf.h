#pragma once

// The demo's text documents as PDF, drawn with QPdfWriter so that French reads as French.

#include <QBuffer>
#include <QByteArray>
#include <QPdfWriter>
#include <QString>
#include <QStringList>

namespace tavik::demo::area {

// An A4 PDF at 72 dots per inch (a dot is a point) written into memory, with even margins: paint
// on `writer`, then take `bytes()` once the painter has ended.
class A4PdfDocument {
    // Before the writer, which writes into them.
    QByteArray bytes_;
    QBuffer out_{&bytes_};

  public:
    A4PdfDocument(const QString& title, qreal marginPoints);
    QPdfWriter writer{&out_};
    QByteArray bytes() const { return bytes_; }
};

// A plain PDF, or one for keeping (PDF/A: its fonts embedded, its colours described).
enum class PdfKind { plain, archival };

// A4 pages: the title in bold, then one line of text each (an empty line leaves a gap; a line
// holding a tab puts what follows it against the right margin, for figures).
QByteArray textPdf(const QString& title, const QStringList& lines, PdfKind kind = PdfKind::plain);

}  // namespace tavik::demo::area
