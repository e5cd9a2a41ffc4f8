/*
 * Reads and writes the page's address, history and local storage through JavaScript values,
 * converting text to and from UTF-8 at each crossing. Going back or forward reaches the program by
 * a longer path: a popstate listener calls an exported function, which calls the one handler kept
 * here. The entries written by the program itself do not come back that way, since pushState and
 * replaceState raise no popstate.
 */
#include "platform/os/browser_page.h"

#include <QByteArray>
#include <QUrl>
#include <QUrlQuery>

#include <emscripten.h>
#include <emscripten/bind.h>
#include <emscripten/val.h>

#include <string>
#include <utility>

using emscripten::val;

namespace tavik::browser {
namespace {

// `value` must hold a JavaScript string: callers whose value may be null test it first.
QString text(const val& value) {
    return QString::fromStdString(value.as<std::string>());
}

val window() {
    return val::global("window");
}

val location() {
    return window()["location"];
}

// One handler for the whole page, made at first use; it is empty until onHistoryMove() sets it.
std::function<void(const QString&)>& historyMoveHandler() {
    static std::function<void(const QString&)> handler;
    return handler;
}

void historyMoved(std::string location) {
    if (historyMoveHandler()) {
        historyMoveHandler()(QString::fromStdString(location));
    }
}

// The parameters of `query` added to `location`'s own, keeping those it has.
QString withQueryOf(const QString& location, const QString& query) {
    // Returned as it is, without a pass through QUrlQuery that could write it differently.
    if (query.isEmpty()) {
        return location;
    }
    const qsizetype mark = location.indexOf(u'?');
    const QString path = mark < 0 ? location : location.left(mark);
    QUrlQuery merged(mark < 0 ? QString() : location.mid(mark + 1));
    for (const auto& [key, value] : QUrlQuery(query).queryItems(QUrl::FullyEncoded)) {
        // The route's own value wins: "/orders?id=3" with "id=9&paid=1" gives
        // "/orders?id=3&paid=1". A key repeated in `query` is added once, with its first value.
        if (!merged.hasQueryItem(key)) {
            merged.addQueryItem(key, value);
        }
    }
    const QString all = merged.toString(QUrl::FullyEncoded);
    return all.isEmpty() ? path : path + u'?' + all;
}

}  // namespace

EMSCRIPTEN_BINDINGS(tavik_browser_page) {
    // The popstate listener calls the function by this name on Module, so both must change
    // together.
    emscripten::function("tavikHistoryMoved", &historyMoved);
}

QString pageAddress() {
    return text(location()["href"]);
}

QString pageOrigin() {
    return text(location()["origin"]);
}

QString initialLocation(const QString& fallback) {
    const QString path = text(location()["pathname"]);
    QString query = text(location()["search"]);
    if (query.startsWith(u'?')) {
        query.remove(0, 1);
    }
    QString fragment = text(location()["hash"]);
    if (fragment.startsWith(u'#')) {
        fragment.remove(0, 1);
    }
    // A fragment that does not start with "/" is an ordinary anchor and is ignored; the path then
    // decides.
    if (fragment.startsWith(u'/')) {
        return withQueryOf(fragment, query);
    }
    // The query is dropped along with the bare path: "/?a=1" without a route gives `fallback`.
    if (path.isEmpty() || path == u"/") {
        return fallback;
    }
    return query.isEmpty() ? path : path + u'?' + query;
}

void showLocation(const QString& shown, bool replace) {
    const QString current = text(location()["pathname"]) + text(location()["search"]);
    // Read before the history is changed: the new address carries no fragment, yet the test
    // further down needs the old one.
    const QString hash = text(location()["hash"]);
    // With a fragment still in the address the entry is written even for the same path, which
    // clears the fragment.
    if (current == shown && hash.isEmpty()) {
        return;
    }
    val history = window()["history"];
    history.call<void>(replace ? "replaceState" : "pushState", val::null(), std::string(),
                       shown.toStdString());
    // Back from a hosted page's return would go to that page (another document: the program
    // left, the payment page saying it is paid): an entry of the program's own goes between, so
    // that back closes the sheet open over the result, as it does over any page.
    if (replace && hash.startsWith(u"#/")) {
        history.call<void>("pushState", val::null(), std::string(), shown.toStdString());
    }
}

void keepLocation(const QString& shown) {
    window()["history"].call<void>("pushState", val::null(), std::string(), shown.toStdString());
}

void onHistoryMove(std::function<void(const QString& location)> moved) {
    // Tested before the assignment, which would hide that no handler was there. The listener is
    // added once and looks the handler up at each event, so a later call replaces the handler
    // without a move being reported twice.
    const bool first = !historyMoveHandler();
    historyMoveHandler() = std::move(moved);
    if (first) {
        EM_ASM({
            window.addEventListener(
                'popstate',
                function() { Module.tavikHistoryMoved(window.location.pathname + window.location.search); });
        });
    }
}

void leaveFor(const QString& address) {
    location().call<void>("assign", address.toStdString());
}

void download(const QString& fileName, const QByteArray& bytes, const QString& mimeType) {
    // A view over `bytes`, without a copy, valid only while that memory stays in place.
    val bytesView(emscripten::typed_memory_view(bytes.size(),
                                                reinterpret_cast<const unsigned char*>(bytes.constData())));
    // A copy: the view reads the program's memory, which may move before the browser reads it.
    val copy = val::global("Uint8Array").new_(bytesView);
    val parts = val::array();
    parts.call<void>("push", copy);
    val options = val::object();
    options.set("type", mimeType.toStdString());
    val blob = val::global("Blob").new_(parts, options);
    val url = val::global("URL").call<val>("createObjectURL", blob);
    val document = val::global("document");
    val link = document.call<val>("createElement", std::string("a"));
    link.set("href", url);
    link.set("download", fileName.toStdString());
    // The link is in the document only for the time of the click, which starts the download.
    document["body"].call<void>("appendChild", link);
    link.call<void>("click");
    link.call<void>("remove");
    // The browser may still be reading the blob after the click returns, so its URL is released 60
    // seconds later. `bind` fixes both the receiver and the argument, as the timer calls the
    // function with neither.
    val::global("setTimeout")(
        val::global("URL")["revokeObjectURL"].call<val>("bind", val::global("URL"), url), 60000);
}

void setBodyData(const QString& name, const QString& value) {
    val body = val::global("document")["body"];
    if (!body.isNull() && !body.isUndefined()) {
        body.call<void>("setAttribute", name.toStdString(), value.toStdString());
    }
}

std::optional<QString> storedText(const QString& key) {
    val stored = window()["localStorage"].call<val>("getItem", key.toStdString());
    // getItem gives null for an absent key, so a stored empty text stays distinct from nullopt.
    if (stored.isNull() || stored.isUndefined()) {
        return std::nullopt;
    }
    return text(stored);
}

bool storeText(const QString& key, const QString& value) {
    // setItem throws when the storage is full or disabled: caught on the page's side.
    const int stored = EM_ASM_INT(
        {
            try {
                window.localStorage.setItem(UTF8ToString($0), UTF8ToString($1));
                return 1;
            } catch (e) {
                return 0;
            }
        },
        key.toUtf8().constData(), value.toUtf8().constData());
    // The UTF-8 temporaries passed above live until the whole call ends, so the script's pointers
    // stay valid while it reads them.
    return stored == 1;
}

void removeStoredText(const QString& key) {
    window()["localStorage"].call<void>("removeItem", key.toStdString());
}

QStringList storedKeys() {
    val storage = window()["localStorage"];
    // The count is read once; an index that no longer has an entry gives null and is skipped.
    const int count = storage["length"].as<int>();
    QStringList keys;
    for (int i = 0; i < count; ++i) {
        val key = storage.call<val>("key", i);
        if (!key.isNull() && !key.isUndefined()) {
            keys << text(key);
        }
    }
    return keys;
}

}  // namespace tavik::browser
