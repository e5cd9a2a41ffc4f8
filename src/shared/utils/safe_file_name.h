#pragma once

#include <QByteArrayView>
#include <QString>
#include <QStringList>
#include <QStringView>

namespace tavik {

// File names that come from the server or from a caller are reduced to a plain base name before
// anything is written: no folder part (either slash), no "." or "..", no control characters or
// characters that some file systems refuse, no leading or trailing blanks and dots. Gives
// `fallback` when nothing usable remains.
QString safeBaseName(QStringView name, const QString& fallback);

// The text after the last dot of the name, in lower case; empty when the name has no dot.
QString fileExtension(QStringView name);

// The extensions of files built from server bytes that the application hands to the operating
// system to open: pdf, png, jpg, csv, xml, zip, txt.
const QStringList& openableExtensions();
bool isOpenableFileName(QStringView name);

// The kinds of documents the server sends to be saved, each with its own save dialog.
enum class DocumentType { pdf, xml, csv, zip, other };

// The document's real type: from the name's extension when it names one of the four kinds,
// otherwise from the first bytes (a PDF, ZIP or XML signature), otherwise `other`.
DocumentType documentTypeOf(QStringView fileName, QByteArrayView bytes);

// The extension ("pdf"), empty for `other`.
QString extensionOf(DocumentType type);

}  // namespace tavik
