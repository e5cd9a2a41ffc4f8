/*
 * Answers requests for the web program's files out of one folder, and returns nothing for paths it
 * does not know, so that the caller can go on with them. answer() screens the decoded path before
 * the disk is touched, then sends a guest route to the program's page and another path to the file
 * it names. fileAnswer() resolves links, chooses a compressed form the browser takes and builds
 * the validator that lets a repeated request end in 304. The bytes come through load(), which
 * keeps them in cache_ under the path of the file really sent and reads them again once its size
 * or time changes.
 */
#include "backend/web_program_files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

#include <zlib.h>

namespace tavik::demo {

using namespace Qt::StringLiterals;

namespace {

// Only what follows the last dot counts, in any case: "app.min.JS" is looked up as "js". An
// unlisted suffix gets the generic binary type, and since answers carry "nosniff" a browser will
// not guess a better one, so a new kind of script or style needs its entry here.
QByteArray mimeTypeOf(const QString& file) {
    static const QHash<QString, QByteArray> types{{u"html"_s, "text/html; charset=utf-8"},
                                                  {u"js"_s, "text/javascript; charset=utf-8"},
                                                  {u"mjs"_s, "text/javascript; charset=utf-8"},
                                                  {u"wasm"_s, "application/wasm"},
                                                  {u"css"_s, "text/css; charset=utf-8"},
                                                  {u"json"_s, "application/json"},
                                                  {u"svg"_s, "image/svg+xml"},
                                                  {u"png"_s, "image/png"},
                                                  {u"ico"_s, "image/x-icon"},
                                                  {u"otf"_s, "font/otf"},
                                                  {u"ttf"_s, "font/ttf"}};
    return types.value(QFileInfo(file).suffix().toLower(), "application/octet-stream");
}

}  // namespace

// The first item naming the coding decides: with "gzip;q=0, br", gzip is refused and br taken. A
// coding that is not named is not taken, so an empty header leads to the plain file.
bool acceptsContentCoding(const QByteArray& header, QByteArrayView coding) {
    for (const QByteArray& item : header.split(',')) {
        const QList<QByteArray> parts = item.split(';');
        if (parts.first().trimmed().compare(coding, Qt::CaseInsensitive) != 0) {
            continue;
        }
        for (qsizetype i = 1; i < parts.size(); ++i) {
            const QByteArray parameter = parts[i].trimmed();
            if (parameter.startsWith("q=")) {
                // Text that is no number converts to 0 and so counts as a refusal.
                return parameter.mid(2).toDouble() > 0;
            }
        }
        return true;
    }
    return false;
}

// Compresses in a single deflate() call, which works because the buffer is sized beforehand for
// the worst case.
QByteArray gzipCompressed(const QByteArray& bytes) {
    // Zeroed, because deflateInit2 reads the allocator fields and takes null there as its default
    // allocator.
    z_stream stream{};
    // 15 + 16: a gzip wrapper around the deflate stream, which every browser takes.
    if (deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, 15 + 16, 9, Z_DEFAULT_STRATEGY) != Z_OK) {
        return {};
    }
    // The bound depends on the settings given to deflateInit2, so it is asked for after that call.
    QByteArray out(qsizetype(deflateBound(&stream, uLong(bytes.size()))), Qt::Uninitialized);
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.constData()));
    stream.avail_in = uInt(bytes.size());
    stream.next_out = reinterpret_cast<Bytef*>(out.data());
    stream.avail_out = uInt(out.size());
    const int done = deflate(&stream, Z_FINISH);
    // Cuts off the unused end of the buffer, which was never initialised.
    out.resize(qsizetype(stream.total_out));
    deflateEnd(&stream);
    return done == Z_STREAM_END ? out : QByteArray();
}

namespace {

// Title and content go into the markup unescaped: pass fixed text only, as the callers here do.
// "no-store" keeps a browser from showing an error page again once its cause is gone.
local_http::HttpAnswer htmlAnswer(int status, const QString& title, const QString& content) {
    local_http::HttpAnswer answer;
    answer.status = status;
    answer.body = (u"<!doctype html><html lang=\"fr\"><head><meta charset=\"utf-8\">"_s
                   u"<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\"><title>"_s +
                   title +
                   u"</title></head><body style=\"font-family:sans-serif;max-width:420px;margin:48px auto;"_s
                   u"padding:0 16px\">"_s +
                   content + u"</body></html>"_s)
                      .toUtf8();
    answer.headers = {{"Content-Type", "text/html; charset=utf-8"}, {"Cache-Control", "no-store"}};
    return answer;
}

local_http::HttpAnswer refused() {
    return htmlAnswer(403, u"Accès refusé"_s, u"<p>Ce chemin n'est pas servi.</p>"_s);
}

// HTTP requires a 405 to list the methods that are allowed.
local_http::HttpAnswer notAllowed() {
    local_http::HttpAnswer answer =
        htmlAnswer(405, u"Méthode non autorisée"_s, u"<p>Ce fichier se lit seulement.</p>"_s);
    answer.headers.append(qMakePair(QByteArray("Allow"), QByteArray("GET, HEAD")));
    return answer;
}

local_http::HttpAnswer notBuilt() {
    return htmlAnswer(
        503, u"Programme web non construit"_s,
        u"<h1>Programme web non construit</h1>"_s
        u"<p>Les pages des clients s'ouvrent dans le programme web de Tavik, qui n'a pas encore été construit "_s
        u"sur cette machine.</p><p>Construisez-le depuis le dossier du projet avec "_s
        u"<code>scripts/build-web</code>, puis rechargez cette page.</p>"_s);
}

}  // namespace

WebProgramFiles::WebProgramFiles(QString root) : root_(std::move(root)) {}

// An empty root is ruled out first, since QDir takes an empty path as the current directory.
bool WebProgramFiles::built() const {
    return !root_.isEmpty() && QFileInfo(QDir(root_).filePath(QString::fromLatin1(kPageName))).isFile();
}

// The slash in "/client/" matters: "/client/abc" is a guest path, "/clients" is not.
bool WebProgramFiles::isGuestPath(const QString& path) {
    // The bare origin opens the program too, on its first page (the public booking).
    return path == u"/" || path == u"/client" || path.startsWith(u"/client/");
}

std::optional<local_http::HttpAnswer> WebProgramFiles::answer(const local_http::HttpRequest& request) {
    // The files are only read: another method on one of them gets 405, not the file.
    const bool reads = request.method == "GET" || request.method == "HEAD";
    // The decoded path: an encoded dot or slash has become itself here, so it is checked too.
    const QString& path = request.path;
    // A backslash separates folders on Windows, and a null character can end a file name early in
    // system calls.
    if (path.contains(QChar(0)) || path.contains(u'\\')) {
        return refused();
    }
    const QStringList segments = path.split(u'/', Qt::SkipEmptyParts);
    // Covers "..", "." and hidden names such as ".git" alike. Empty segments are already gone, so
    // "//a//b" becomes "a/b" and the joined path stays relative; QDir::filePath would return an
    // absolute one unchanged, without the root.
    for (const QString& segment : segments) {
        if (segment.startsWith(u'.')) {
            return refused();
        }
    }
    // Tested before any file lookup, so a route below "/client/" gets the page even if a file has
    // that name.
    if (isGuestPath(path)) {
        if (!reads) {
            return notAllowed();
        }
        if (!built()) {
            return notBuilt();
        }
        return fileAnswer(request, QString::fromLatin1(kPageName));
    }
    if (segments.isEmpty() || root_.isEmpty()) {
        return std::nullopt;
    }
    const QString relative = segments.join(u'/');
    // Existence comes before the method, so a POST to an unknown path is left to the caller
    // instead of getting 405.
    if (!QFileInfo(QDir(root_).filePath(relative)).exists()) {
        return std::nullopt;
    }
    if (!reads) {
        return notAllowed();
    }
    return fileAnswer(request, relative);
}

local_http::HttpAnswer WebProgramFiles::fileAnswer(const local_http::HttpRequest& request,
                                                   const QString& relative) {
    // canonicalFilePath() follows links and is empty for a path that does not exist, so both sides
    // of the comparison below are real locations.
    const QString canonicalRoot = QFileInfo(root_).canonicalFilePath();
    const QFileInfo info(QDir(root_).filePath(relative));
    const QString file = info.canonicalFilePath();
    // A link that leads out of the folder is refused as a ".." would be.
    if (canonicalRoot.isEmpty() || file.isEmpty() || !file.startsWith(canonicalRoot + u'/')) {
        return refused();
    }
    if (!QFileInfo(file).isFile()) {
        return refused();
    }
    const QByteArray accepted = request.header("Accept-Encoding");
    QByteArray coding;
    QString sent = file;
    // Brotli is tried first, whatever weights the browser gave. A compressed neighbour older than
    // its file may hold an earlier build's content and is passed over, and it must itself lie
    // inside the root once links are followed.
    for (const auto& [name, suffix] : {std::pair{"br", ".br"}, std::pair{"gzip", ".gz"}}) {
        const QFileInfo beside(file + QString::fromLatin1(suffix));
        if (acceptsContentCoding(accepted, name) && beside.isFile() &&
            beside.lastModified() >= QFileInfo(file).lastModified() &&
            beside.canonicalFilePath().startsWith(canonicalRoot + u'/')) {
            coding = name;
            sent = beside.canonicalFilePath();
            break;
        }
    }
    const Loaded* loaded = load(sent);
    if (loaded == nullptr) {
        return htmlAnswer(500, u"Lecture impossible"_s, u"<p>Ce fichier ne peut pas être lu.</p>"_s);
    }
    QByteArray body = loaded->bytes;
    if (coding.isEmpty() && acceptsContentCoding(accepted, "gzip")) {
        // The key is already there from load(), so this inserts nothing and `loaded` stays valid.
        Loaded& entry = cache_[sent];
        if (entry.gzipped.isEmpty()) {
            entry.gzipped = gzipCompressed(entry.bytes);
        }
        if (!entry.gzipped.isEmpty()) {
            coding = "gzip";
            body = entry.gzipped;
        }
    }
    // The names stay the same from one build to the next: the browser asks again each time and
    // gets 304 while the file has not changed.
    const QByteArray etag = '"' + QByteArray::number(loaded->size, 16) + '-' +
                            QByteArray::number(loaded->modified.toMSecsSinceEpoch(), 16) +
                            (coding.isEmpty() ? QByteArray() : '-' + coding) + '"';
    local_http::HttpAnswer answer;
    // The type comes from the file asked for, not from `sent`, which may end in ".br" or ".gz".
    answer.headers = {{"Content-Type", mimeTypeOf(file)},
                      {"Cache-Control", "no-cache"},
                      {"ETag", etag},
                      {"Vary", "Accept-Encoding"},
                      {"X-Content-Type-Options", "nosniff"}};
    // The coding is part of the tag, so a plain copy and a gzipped one never validate each other.
    // A 4096-byte file gzipped here has a tag that starts with "1000-" and ends with "-gzip".
    for (const QByteArray& tag : request.header("If-None-Match").split(',')) {
        if (tag.trimmed() == etag || tag.trimmed() == "*") {
            answer.status = 304;
            return answer;
        }
    }
    if (!coding.isEmpty()) {
        answer.headers.append({"Content-Encoding", coding});
    }
    answer.body = body;
    return answer;
}

// The pointer leads into cache_ and holds only until the next insertion or removal there.
const WebProgramFiles::Loaded* WebProgramFiles::load(const QString& file) {
    const QFileInfo info(file);
    Loaded& entry = cache_[file];
    if (entry.size == info.size() && entry.modified == info.lastModified() && !entry.bytes.isNull()) {
        return &entry;
    }
    QFile in(file);
    if (!in.open(QIODevice::ReadOnly)) {
        // The lookup above has already created an entry, which must not stay behind without
        // content.
        cache_.remove(file);
        return nullptr;
    }
    // Time and size are taken before the bytes, so a file rewritten in between looks changed at
    // the next request. The empty last field drops the gzipped copy of the old bytes.
    entry = Loaded{info.lastModified(), info.size(), in.readAll(), {}};
    return &entry;
}

}  // namespace tavik::demo
