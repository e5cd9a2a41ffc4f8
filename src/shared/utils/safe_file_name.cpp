/*
 * Turns a name received from elsewhere into a plain file name, and tells a document's type from
 * its extension first and its leading bytes second. fileExtension lower-cases what it finds, so
 * the openable list and documentTypeOf compare without regard to case.
 */
#include "shared/utils/safe_file_name.h"

#include <algorithm>

namespace tavik {

namespace {

bool isRefusedCharacter(QChar c) {
    // Control characters, and what Windows and common file systems refuse in a name.
    return c.unicode() < 0x20 || c.unicode() == 0x7F || QStringView(u"<>:\"|?*").contains(c);
}

}  // namespace

QString safeBaseName(QStringView name, const QString& fallback) {
    // Both separators count on every platform: "a/b\c.pdf" keeps "c.pdf". With neither, the index
    // is -1 and the whole name is read.
    const qsizetype slash = std::max(name.lastIndexOf(u'/'), name.lastIndexOf(u'\\'));
    QString base;
    for (QChar c : name.mid(slash + 1)) {
        if (!isRefusedCharacter(c)) {
            base.append(c);
        }
    }
    // Leading dots would hide the file or walk up a folder ("..").
    qsizetype start = 0;
    while (start < base.size() && (base[start] == u'.' || base[start].isSpace())) {
        ++start;
    }
    qsizetype end = base.size();
    // Windows drops trailing dots and spaces, so a name kept with them would not match the file
    // created.
    while (end > start && (base[end - 1] == u'.' || base[end - 1].isSpace())) {
        --end;
    }
    base = base.mid(start, end - start);
    // The fallback is returned unfiltered, so the caller must pass a usable name.
    return base.isEmpty() ? fallback : base;
}

QString fileExtension(QStringView name) {
    const qsizetype dot = name.lastIndexOf(u'.');
    // "a.tar.gz" gives "gz", ".pdf" gives "pdf", and "a." gives an empty text.
    return dot < 0 ? QString() : name.mid(dot + 1).toString().toLower();
}

const QStringList& openableExtensions() {
    static const QStringList extensions{QStringLiteral("pdf"), QStringLiteral("png"), QStringLiteral("jpg"),
                                        QStringLiteral("csv"), QStringLiteral("xml"), QStringLiteral("zip"),
                                        QStringLiteral("txt")};
    return extensions;
}

bool isOpenableFileName(QStringView name) {
    return openableExtensions().contains(fileExtension(name));
}

DocumentType documentTypeOf(QStringView fileName, QByteArrayView bytes) {
    const QString extension = fileExtension(fileName);
    // The type other is left out: its empty extension would match a name without one and end the
    // search before the bytes are read.
    for (DocumentType type : {DocumentType::pdf, DocumentType::xml, DocumentType::csv, DocumentType::zip}) {
        if (extension == extensionOf(type)) {
            return type;
        }
    }
    if (bytes.startsWith("%PDF-")) {
        return DocumentType::pdf;
    }
    // The second signature is that of an archive with no entries.
    if (bytes.startsWith("PK\x03\x04") || bytes.startsWith("PK\x05\x06")) {
        return DocumentType::zip;
    }
    // An XML declaration, possibly after a byte-order mark.
    if (bytes.startsWith("<?xml") || bytes.startsWith("\xEF\xBB\xBF<?xml")) {
        return DocumentType::xml;
    }
    return DocumentType::other;
}

QString extensionOf(DocumentType type) {
    switch (type) {
        case DocumentType::pdf:
            return QStringLiteral("pdf");
        case DocumentType::xml:
            return QStringLiteral("xml");
        case DocumentType::csv:
            return QStringLiteral("csv");
        case DocumentType::zip:
            return QStringLiteral("zip");
        case DocumentType::other:
            break;
    }
    return {};
}

}  // namespace tavik
