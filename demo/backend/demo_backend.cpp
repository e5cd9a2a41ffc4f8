#include "backend/demo_backend.h"

#include "areas/demo_pictures.h"
#include "backend/receipt_printer_stand_in.h"
#include "backend/route_rules.h"
#include "backend/secret_derivations.h"
#include "backend/web_program_files.h"

#include "areas/demo_areas.h"
#include "areas/menu_translations.h"
#include "backend/demo_reply.h"
#include "backend/demo_secrets.h"
#include "local_http/http_connection.h"
#include "local_http/http_connections.h"

#include <QFile>
#include <QHostAddress>
#include <QJsonDocument>
#include <QRegularExpression>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTimer>
#include <QWebSocket>
#include <QWebSocketServer>
#include <QtDebug>

#include <algorithm>
#include <stdexcept>
#include <utility>

namespace tavik::demo {

namespace {

const QString kApiPrefix = QStringLiteral("/api");
// The sockets one token may hold open at once.
constexpr qsizetype kSocketsPerToken = 16;

QStringList segmentsOf(const QString& path) {
    QStringList segments = path.split(u'/');
    // A leading slash gives an empty first segment, a trailing one an empty last segment.
    if (!segments.isEmpty() && segments.first().isEmpty()) {
        segments.removeFirst();
    }
    if (!segments.isEmpty() && segments.last().isEmpty()) {
        segments.removeLast();
    }
    return segments;
}

// The "{}" segments of `path` when it has the shape of `pattern`.
std::optional<QStringList> matchRoute(const QStringList& pattern, const QStringList& path) {
    if (pattern.size() != path.size()) {
        return std::nullopt;
    }
    QStringList args;
    for (qsizetype i = 0; i < pattern.size(); ++i) {
        if (pattern[i] == u"{}") {
            if (path[i].isEmpty()) {
                return std::nullopt;
            }
            args.append(path[i]);
        } else if (pattern[i] != path[i]) {
            return std::nullopt;
        }
    }
    return args;
}

// Whether a body labelled multipart is one, from its first part to its closing delimiter.
bool wholeMultipart(const local_http::HttpRequest& request) {
    static const QRegularExpression boundaryRx(QStringLiteral(R"rx(boundary="?([^";]+)"?)rx"),
                                               QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch boundary =
        boundaryRx.match(QString::fromLatin1(request.header("Content-Type")));
    if (!boundary.hasMatch()) {
        return false;
    }
    const QByteArray closing = "--" + boundary.captured(1).toLatin1() + "--";
    return request.body.trimmed().endsWith(closing) && !request.multipart().isEmpty();
}

// A write's body is JSON (or, for a signed-in upload, multipart): a form of another site posts its
// fields as text or URL-encoded without asking first, which a JSON route never reads.
std::optional<local_http::HttpAnswer> refusedBodyType(const local_http::HttpRequest& request, Access access) {
    if (request.method != "POST" && request.method != "PUT" && request.method != "PATCH" &&
        request.method != "DELETE") {
        return std::nullopt;
    }
    const QByteArray type = request.header("Content-Type").trimmed().toLower();
    const bool json = type.startsWith("application/json");
    const bool multipart = type.startsWith("multipart/form-data") && access != Access::Public;
    if ((type.isEmpty() && request.body.isEmpty()) || json) {
        return std::nullopt;
    }
    // A body labelled multipart is one, whole: JSON under its label would pass unread.
    if (multipart && (request.body.isEmpty() || wholeMultipart(request))) {
        return std::nullopt;
    }
    return reply::error(415, QStringLiteral("Le corps de la requête doit être du JSON (application/json)."),
                        QStringLiteral("UNSUPPORTED_MEDIA_TYPE"));
}

// About 1 MB of JSON, the large cap for uploads only.
local_http::HttpLimits demoLimits() {
    local_http::HttpLimits limits;
    limits.maxNonUploadBodyBytes = 1024 * 1024;
    return limits;
}

bool accessGranted(Access access, const DemoPrincipal& who) {
    switch (access) {
        case Access::Public:
            return true;
        case Access::Signed:
            return who.kind != DemoPrincipal::Kind::None;
        case Access::Person:
            return who.isPerson();
        case Access::Device:
            return who.kind == DemoPrincipal::Kind::Device;
        case Access::Operator:
            return who.kind == DemoPrincipal::Kind::Operator;
    }
    return false;
}

QString bearerOf(const local_http::HttpRequest& request) {
    const QByteArray value = request.header("Authorization");
    if (!value.startsWith("Bearer ")) {
        return {};
    }
    return QString::fromLatin1(value.mid(7).trimmed());
}

}  // namespace

struct DemoBackend::Route {
    QByteArray method;
    QStringList pattern;
    Access access;
    RouteRule rule;
    DemoHandler handler;
};

struct DemoBackend::Socket {
    QPointer<QWebSocket> socket;
    QString restoId;
    QString userId;           // the person signed in on it; empty for a terminal's own token
    QString family;           // the session of a user's token
    QString operatorSession;  // the operator's session of an operator's token
    QString deviceId;         // the terminal of a terminal's or an operator's token
    QString token;            // the token it was opened with
    bool staffPool = false;   // "/ws/staff": the publisher's console
};

namespace {

// The restaurant the process's last back-end seeded, copied once its start was committed.
struct SeededRestaurant {
    std::unique_ptr<QTemporaryDir> folder;
    QDateTime seededAt;
    quint16 port = 0;              // where that back-end listened: its rows name that origin
    DemoStore::Contents contents;  // what the copy holds, read once

    QString file() const { return folder->filePath(QStringLiteral("seeded.sqlite")); }
};

SeededRestaurant& seededRestaurant() {
    static SeededRestaurant seeded;
    return seeded;
}

// The copy a back-end that may reuse one starts from: one of the same day (the seed dates its
// restaurant's day from the moment it is loaded) at most `reuseFor` old; null when there is none.
const SeededRestaurant* reusableSeed(std::chrono::seconds reuseFor) {
    const SeededRestaurant& seeded = seededRestaurant();
    if (!seeded.folder || !seeded.seededAt.isValid() ||
        seeded.seededAt.secsTo(QDateTime::currentDateTimeUtc()) > reuseFor.count() ||
        seeded.seededAt.toLocalTime().date() != QDate::currentDate()) {
        return nullptr;
    }
    return &seeded;
}

}  // namespace

DemoBackend::DemoBackend(DemoOptions options, QObject* parent)
    : QObject(parent),
      options_(std::move(options)),
      server_(new QTcpServer(this)),
      socketServer_(
          new QWebSocketServer(QStringLiteral("tavik-demo"), QWebSocketServer::NonSecureMode, this)),
      webProgram_(std::make_unique<WebProgramFiles>(options_.webRoot)),
      derivations_(new SecretDerivations(2, std::max(1, options_.derivationsAtOnce), this)) {
    // The port first: the seed's links to the guests' pages are on this origin. No request is
    // read before the event loop runs, so the routes added below are all there for the first one.
    // A burst of connections waits in the system's queue until accepted; Qt's default of 50
    // leaves the rest retrying for seconds, while taking them and closing the idle ones past the
    // cap (HttpConnections) is quick.
    server_->setListenBacklogSize(1024);
    if (options_.startAt) {
        startedAt_ = options_.startAt->toUTC();
        setClock(startedAt_);
    }
    // A back-end started from a copy listens where the seeded one did when that port is free
    // again (the tests start one after another): its rows then name its origin already, and none
    // is rewritten.
    const SeededRestaurant* copy = reusesSeed() ? reusableSeed(options_.reuseSeedFor) : nullptr;
    const bool onSeedsPort =
        options_.port == 0 && copy && copy->port != 0 && server_->listen(QHostAddress::LocalHost, copy->port);
    if (!onSeedsPort && !server_->listen(QHostAddress::LocalHost, options_.port)) {
        throw std::runtime_error("cannot listen on 127.0.0.1:" + std::to_string(options_.port) + ": " +
                                 server_->errorString().toStdString());
    }
    listenPort_ = server_->serverPort();
    if (!options_.printerPort) {
        printer_ = new ReceiptPrinterStandIn(options_.receiptsFolder, 0, this);
    }
    // The start's writes (the seed, its times stamped, the pictures) land together or not at all.
    openStore();
    store_.begin();
    try {
        if (options_.reset) {
            store_.clear();
        }
        loadedSeed_ = store_.isEmpty();
        if (loadedSeed_) {
            store_.load(options_.dataFolder.isEmpty() ? QStringLiteral(":/demo/data") : options_.dataFolder);
            store_.setSetting(QStringLiteral("seed_loaded_at"), startedAt_.toString(Qt::ISODateWithMs));
            store_.setSetting(QStringLiteral("token_key"), QString::fromLatin1(tokens_.key().toBase64()));
        }
        // The secrets the rows keep in clear (the seed's, or an older file's) are sealed.
        secrets::sealStoredSecrets(store_, pinPepper_);
        startedAt_ =
            QDateTime::fromString(store_.setting(QStringLiteral("seed_loaded_at")), Qt::ISODateWithMs);
        const QByteArray key = QByteArray::fromBase64(store_.setting(QStringLiteral("token_key")).toLatin1());
        if (!startedAt_.isValid() || key.size() < 32) {
            throw DemoDatabaseError(store_.file().toStdString() +
                                    " lacks the demo's settings; start it with --reset");
        }
        tokens_ = DemoTokens(key);
        // The addresses of the demo's own files kept in the rows (pictures, logos) follow it
        // to the port it listens on now.
        const QString origin = store_.setting(QStringLiteral("origin"));
        if (!origin.isEmpty() && origin != this->origin()) {
            store_.rewritePrefix(origin + u'/', this->origin() + u'/');
        }
        store_.setSetting(QStringLiteral("origin"), this->origin());
        aimRegistersAtPrinter();
        addDemoAreas(*this);
        seedDemoPictures(*this);
        store_.commit();
    } catch (...) {
        store_.rollback();
        throw;
    }
    if (loadedSeed_ && reusesSeed()) {
        keepSeededRestaurant();
    }
    connect(server_, &QTcpServer::newConnection, this, [this] { accept(); });
    connect(socketServer_, &QWebSocketServer::newConnection, this, [this] { adoptSockets(); });
}

bool DemoBackend::reusesSeed() const {
    return options_.reuseSeedFor.count() > 0 && options_.databaseFile.isEmpty() &&
           options_.dataFolder.isEmpty() && !options_.reset && !options_.startAt;
}

void DemoBackend::openStore() {
    QString file = options_.databaseFile;
    if (file.isEmpty()) {
        temporaryFolder_ = std::make_unique<QTemporaryDir>();
        if (!temporaryFolder_->isValid()) {
            throw DemoDatabaseError("cannot create a temporary folder for the database: " +
                                    temporaryFolder_->errorString().toStdString());
        }
        file = temporaryFolder_->filePath(QStringLiteral("demo.sqlite"));
    }
    // A copy that fails leaves no file: the seed is then loaded as usual.
    const SeededRestaurant* seeded =
        temporaryFolder_ && reusesSeed() ? reusableSeed(options_.reuseSeedFor) : nullptr;
    const bool copied = seeded && QFile::copy(seeded->file(), file);
    store_.open(file, temporaryFolder_ ? DemoStore::Durability::Throwaway : DemoStore::Durability::Restaurant,
                copied ? &seeded->contents : nullptr);
    secretIterations_ = options_.secretIterations.value_or(temporaryFolder_ ? secrets::kTestIterations
                                                                            : secrets::kIterations);
    // The PINs' pepper is kept outside the database: beside its file, or in memory for one
    // thrown away with the back-end.
    pinPepper_ = temporaryFolder_ ? secrets::processPepper() : secrets::pepperBeside(file);
    if (pinPepper_.isEmpty()) {
        throw DemoDatabaseError("cannot keep the PINs' pepper beside " + file.toStdString() + " (" +
                                file.toStdString() + ".pepper)");
    }
}

QString DemoBackend::sealSecret(const QString& plain) const {
    return secrets::seal(plain, secretIterations_);
}

QString DemoBackend::sealPin(const QString& pin) const {
    return secrets::sealPin(pin, pinPepper_);
}

void DemoBackend::resealIfWeak(const QString& collection, const QJsonObject& row, const QString& key,
                               const QString& plain) {
    if (secrets::needsResealing(row.value(key), secretIterations_)) {
        store_.merge(collection, row.value(QStringLiteral("id")).toString(),
                     QJsonObject{{key, sealSecret(plain)}});
    }
}

bool DemoBackend::pinMatches(const QJsonValue& stored, const QString& pin) const {
    return secrets::matchesPin(stored, pin, pinPepper_);
}

void DemoBackend::keepSeededRestaurant() {
    SeededRestaurant& seeded = seededRestaurant();
    if (!seeded.folder) {
        seeded.folder = std::make_unique<QTemporaryDir>();
    }
    seeded.seededAt = {};
    if (!seeded.folder->isValid() || (QFile::exists(seeded.file()) && !QFile::remove(seeded.file()))) {
        return;
    }
    try {
        store_.copyTo(seeded.file());
        seeded.contents = store_.contents();
        seeded.seededAt = startedAt_.toUTC();
        seeded.port = listenPort_;
    } catch (const DemoDatabaseError& error) {
        // The next back-end seeds its own.
        qWarning().noquote() << "demo back-end:" << error.what();
        (void)QFile::remove(seeded.file());
    }
}

DemoBackend::~DemoBackend() {
    // The derivations running end before the rows their answers would read go.
    delete derivations_;
}

void DemoBackend::aimRegistersAtPrinter() {
    // The seed's network printers are the stand-in, on whatever port it was given.
    for (QJsonObject device : store_.rows(QStringLiteral("devices"))) {
        QJsonObject config = device.value(QStringLiteral("printer_config")).toObject();
        if (config.value(QStringLiteral("connection_mode")).toString() != u"NETWORK") {
            continue;
        }
        config.insert(QStringLiteral("printer_ip"), QStringLiteral("127.0.0.1"));
        config.insert(QStringLiteral("printer_port"), printerPort());
        device.insert(QStringLiteral("printer_config"), config);
        store_.replace(QStringLiteral("devices"), device);
    }
}

quint16 DemoBackend::port() const {
    return listenPort_;
}

quint16 DemoBackend::printerPort() const {
    return options_.printerPort ? *options_.printerPort : printer_->port();
}

void DemoBackend::suspend() {
    server_->close();
    for (const std::shared_ptr<Socket>& entry : std::as_const(sockets_)) {
        if (entry->socket) {
            entry->socket->abort();
        }
    }
    for (QTcpSocket* socket : findChildren<QTcpSocket*>()) {
        socket->abort();
    }
}

bool DemoBackend::resume() {
    return server_->isListening() || server_->listen(QHostAddress::LocalHost, listenPort_);
}

QString DemoBackend::origin() const {
    return QStringLiteral("http://127.0.0.1:%1").arg(port());
}

QUrl DemoBackend::baseUrl() const {
    return QUrl(origin() + kApiPrefix);
}

void DemoBackend::route(const QByteArray& method, const QString& pattern, Access access,
                        DemoHandler handler) {
    const QStringList segments = segmentsOf(pattern);
    RouteRule rule = routeRuleOf(method.toUpper(), u'/' + segments.join(u'/'), access);
    routes_.append(std::make_shared<Route>(
        Route{method.toUpper(), segments, access, std::move(rule), std::move(handler)}));
}

QList<DemoBackend::RouteEntry> DemoBackend::routeTable() const {
    QList<RouteEntry> out;
    for (const std::shared_ptr<Route>& r : routes_) {
        out.append(RouteEntry{r->method, u'/' + r->pattern.join(u'/'), r->access, r->rule});
    }
    return out;
}

QStringList DemoBackend::routePatterns(const QByteArray& method) const {
    QStringList out;
    for (const std::shared_ptr<Route>& r : routes_) {
        if (r->method == method.toUpper()) {
            out.append(u'/' + r->pattern.join(u'/'));
        }
    }
    return out;
}

DemoPrincipal DemoBackend::principalOf(const QString& bearerToken) const {
    DemoPrincipal who;
    if (bearerToken.isEmpty()) {
        return who;
    }
    const std::optional<QJsonObject> claims = tokens_.verify(bearerToken, signInClock());
    if (!claims) {
        return who;
    }
    const QString kind = claims->value(QStringLiteral("kind")).toString();
    const QString subject = claims->value(QStringLiteral("sub")).toString();
    const auto active = [](const std::optional<QJsonObject>& row) {
        return row && row->value(QStringLiteral("is_active")).toBool(true);
    };
    if (kind == u"user") {
        const std::optional<QJsonObject> user = store_.find(QStringLiteral("users"), subject);
        // A token of a session that ended (a sign-out, a refresh token used twice) or issued
        // before the person's sessions were all ended (a reset, a deactivation) works no more.
        const QString family = claims->value(QStringLiteral("fam")).toString();
        const bool current = user &&
                             claims->value(QStringLiteral("epoch")).toInt() ==
                                 user->value(QStringLiteral("_session_epoch")).toInt() &&
                             (family.isEmpty() || !store_.find(QStringLiteral("ended_sessions"), family));
        if (active(user) && current) {
            who.kind = DemoPrincipal::Kind::User;
            who.userId = subject;
            who.restoId = user->value(QStringLiteral("id_resto")).toString();
            who.family = family;
        }
    } else if (kind == u"device") {
        const std::optional<QJsonObject> device = store_.find(QStringLiteral("devices"), subject);
        // A token given before the terminal's secret was reset or it was switched off works no more.
        if (active(device) && claims->value(QStringLiteral("epoch")).toInt() ==
                                  device->value(QStringLiteral("_session_epoch")).toInt()) {
            who.kind = DemoPrincipal::Kind::Device;
            who.deviceId = subject;
            who.restoId = device->value(QStringLiteral("id_resto")).toString();
        }
    } else if (kind == u"operator") {
        const QString sessionId = claims->value(QStringLiteral("session")).toString();
        const std::optional<QJsonObject> session =
            store_.find(QStringLiteral("operator_sessions"), sessionId);
        const bool live = session && session->value(QStringLiteral("ended_at")).isNull() &&
                          QDateTime::fromString(session->value(QStringLiteral("expires_at")).toString(),
                                                Qt::ISODateWithMs) > signInClock();
        if (live && active(store_.find(QStringLiteral("users"), subject))) {
            who.kind = DemoPrincipal::Kind::Operator;
            who.userId = subject;
            who.deviceId = session->value(QStringLiteral("device_id")).toString();
            who.restoId = session->value(QStringLiteral("id_resto")).toString();
            who.sessionId = sessionId;
        }
    }
    return who;
}

void DemoBackend::accept() {
    while (QTcpSocket* socket = server_->nextPendingConnection()) {
        if (!connections_) {
            connections_ = new local_http::HttpConnections(
                kApiPrefix,
                [this](local_http::HttpConnection* connection, const local_http::HttpRequest& request) {
                    dispatch(connection, request);
                },
                [this](local_http::HttpConnection* connection, QTcpSocket* upgraded,
                       local_http::HttpRequest request) {
                    upgrade(connection, upgraded, std::move(request));
                },
                demoLimits(), this);
        }
        connections_->adopt(socket);
    }
}

void DemoBackend::releaseWriteAnswers() {
    holdingWriteAnswers_ = false;
    const QList<std::function<void()>> held = std::exchange(heldWriteAnswers_, {});
    for (const auto& answer : held) {
        answer();
    }
}

void DemoBackend::dispatch(local_http::HttpConnection* connection, const local_http::HttpRequest& request) {
    ++requestsTaken_;
    if (request.method != "GET" && request.method != "HEAD" && request.method != "OPTIONS") {
        writes_.append({request.method, request.apiPath});
    }
    answering_ = connection;
    answeringRequest_ = &request;
    respond(connection, request, [&] { return answer(request); });
    answering_ = nullptr;
    answeringRequest_ = nullptr;
}

local_http::HttpAnswer DemoBackend::deriveThen(std::function<Resume()> derive) {
    if (!answering_) {
        return derive()();
    }
    // Where the answer goes, touched on the event loop only.
    struct Waiting {
        QPointer<local_http::HttpConnection> connection;
        local_http::HttpRequest request;
    };
    auto waiting = std::make_shared<const Waiting>(Waiting{answering_, *answeringRequest_});
    const bool started = derivations_->start([this, derive = std::move(derive), waiting]() {
        return [this, waiting, resume = derive()] {
            if (waiting->connection) {
                respond(waiting->connection, waiting->request, resume);
            }
        };
    });
    return started ? reply::later() : reply::busy();
}

void DemoBackend::respond(local_http::HttpConnection* connection, const local_http::HttpRequest& request,
                          const std::function<local_http::HttpAnswer()>& make) {
    local_http::HttpAnswer response;
    // One transaction per request, committed before the answer leaves: what was answered is in
    // the file, and a request that failed leaves nothing of itself. A request whose secrets are
    // being derived has one before and one after.
    try {
        store_.begin();
        response = make();
        store_.commit();
    } catch (const std::exception& error) {
        store_.rollback();
        qWarning().noquote() << "demo back-end:" << request.method << request.path
                             << "failed:" << error.what();
        response = reply::error(500, QStringLiteral("Erreur interne du serveur de démonstration."));
    }
    if (reply::isLater(response)) {
        return;
    }
    // A large JSON answer (the menu) goes gzipped to a client that takes it, as the server's own
    // front sends it.
    constexpr qsizetype kCompressedFrom = 1024;
    if (response.body.size() > kCompressedFrom &&
        acceptsContentCoding(request.header("Accept-Encoding"), "gzip") &&
        local_http::headerValue(response.headers, "Content-Type").startsWith("application/json") &&
        local_http::headerValue(response.headers, "Content-Encoding").isEmpty()) {
        const QByteArray compressed = gzipCompressed(response.body);
        if (!compressed.isEmpty()) {
            response.body = compressed;
            response.headers.append({QByteArray("Content-Encoding"), QByteArray("gzip")});
            response.headers.append({QByteArray("Vary"), QByteArray("Accept-Encoding")});
        }
    }
    const bool write = request.method != "GET" && request.method != "HEAD" && request.method != "OPTIONS";
    if (write && holdingWriteAnswers_) {
        heldWriteAnswers_.append([connection = QPointer(connection), response] {
            if (connection) {
                connection->answer(response);
            }
        });
        return;
    }
    if (write && writeAnswerDelay_.count() > 0) {
        QTimer::singleShot(writeAnswerDelay_, connection,
                           [connection, response] { connection->answer(response); });
        return;
    }
    connection->answer(response);
}

// Whether the request names this server as its host: 127.0.0.1 or localhost, on its port. A page
// of another site whose name was made to point here (DNS rebinding) names its own.
bool DemoBackend::ownHost(const local_http::HttpRequest& request) const {
    const QByteArray host = request.header("Host").trimmed().toLower();
    const QByteArray ownPort = QByteArray::number(port());
    for (const QByteArray& name : {QByteArray("127.0.0.1"), QByteArray("localhost")}) {
        if (host == name || host == name + ':' + ownPort) {
            return true;
        }
    }
    return false;
}

local_http::HttpAnswer DemoBackend::answer(const local_http::HttpRequest& request) {
    if (!ownHost(request)) {
        qWarning().noquote() << "demo back-end: a request for another host refused:"
                             << request.header("Host");
        return reply::error(421, QStringLiteral("Cet hôte n'est pas servi ici."),
                            QStringLiteral("UNKNOWN_HOST"));
    }
    if (request.path == u"/livez" || request.apiPath == u"/livez") {
        return reply::json(QJsonObject{{QStringLiteral("status"), QStringLiteral("ok")}});
    }
    const bool underApi = request.path.startsWith(kApiPrefix + u'/');
    const QStringList segments = segmentsOf(request.apiPath);
    bool pathKnown = false;
    bool passedOn = false;
    if (underApi) {
        for (const std::shared_ptr<Route>& candidate : std::as_const(routes_)) {
            std::optional<QStringList> args = matchRoute(candidate->pattern, segments);
            if (!args) {
                continue;
            }
            pathKnown = true;
            if (candidate->method != request.method) {
                continue;
            }
            DemoCall call{request, std::move(*args), principalOf(bearerOf(request))};
            if (!accessGranted(candidate->access, call.who)) {
                if (call.who.kind == DemoPrincipal::Kind::None) {
                    return refusedToken(bearerOf(request), candidate->access);
                }
                return reply::error(403, QStringLiteral("Action non autorisée pour cette session."));
            }
            noteDeviceContact(call.who.deviceId);
            if (!candidate->rule.declared) {
                qWarning().noquote() << "demo back-end: a route without a rule in the route table refused:"
                                     << candidate->method << u'/' + candidate->pattern.join(u'/');
                return reply::error(403, QStringLiteral("Route sans règle."),
                                    QStringLiteral("ROUTE_WITHOUT_RULE"));
            }
            if (std::optional<local_http::HttpAnswer> refused = refusedBodyType(request, candidate->access)) {
                return *refused;
            }
            const bool writes =
                request.method == "POST" || request.method == "PUT" || request.method == "PATCH";
            if (writes && !request.body.trimmed().isEmpty() && request.json().isUndefined() &&
                !request.header("Content-Type").startsWith("multipart/")) {
                return reply::invalid({{QStringLiteral("body"),
                                        QStringLiteral("Le corps de la requête n'est pas du JSON valide.")}});
            }
            if (std::optional<local_http::HttpAnswer> refused = refusedByRule(*this, candidate->rule, call)) {
                return *refused;
            }
            local_http::HttpAnswer answered = candidate->handler(call);
            if (reply::isPassedOn(answered)) {
                passedOn = true;
                continue;
            }
            if (candidate->rule.rows == Rows::Guest && !reply::isLater(answered)) {
                // Every guest page speaks the guest's language, past the menu too.
                return menu_translations::answerInLanguage(store_, request, std::move(answered));
            }
            return answered;
        }
    }
    if (passedOn) {
        return reply::notFound();
    }
    if (pathKnown) {
        return reply::error(405, QStringLiteral("Méthode non autorisée."));
    }
    // Outside the API: the guests' web program, whose routes never shadow an API path.
    if (!underApi) {
        if (std::optional<local_http::HttpAnswer> file = webProgram_->answer(request)) {
            return *file;
        }
    }
    qWarning().noquote() << "demo back-end: no route for" << request.method << request.path;
    return reply::notFound(QStringLiteral("Chemin inconnu : ") + request.path);
}

local_http::HttpAnswer DemoBackend::refusedToken(const QString& token, Access access) const {
    // The texts and codes of the real server, which the application tells apart.
    const std::optional<QJsonObject> claims = tokens_.verifySignature(token);
    if (access == Access::Device && claims && claims->value(QStringLiteral("kind")).toString() == u"device") {
        const std::optional<QJsonObject> device =
            store_.find(QStringLiteral("devices"), claims->value(QStringLiteral("sub")).toString());
        if (device && !device->value(QStringLiteral("is_active")).toBool()) {
            return reply::error(401, QStringLiteral("Ce terminal est désactivé."),
                                QStringLiteral("DEVICE_INACTIVE"));
        }
        return reply::error(401, QStringLiteral("La connexion de ce terminal a expiré."),
                            QStringLiteral("DEVICE_TOKEN_EXPIRED"));
    }
    return reply::error(401, QStringLiteral("Invalid or expired token."));
}

void DemoBackend::upgrade(local_http::HttpConnection* connection, QTcpSocket* socket,
                          local_http::HttpRequest request) {
    if (!ownHost(request)) {
        qWarning().noquote() << "demo back-end: a socket for another host refused:" << request.header("Host");
        connection->close();
        return;
    }
    pendingUpgrades_.insert(socket->peerPort(), std::move(request));
    connection->release();
    socket->setParent(socketServer_);
    socketServer_->handleConnection(socket);
}

void DemoBackend::adoptSockets() {
    while (QWebSocket* socket = socketServer_->nextPendingConnection()) {
        socket->setParent(this);
        const local_http::HttpRequest upgrade = pendingUpgrades_.take(socket->peerPort());
        const QString path = upgrade.apiPath.endsWith(u'/') ? upgrade.apiPath : upgrade.apiPath + u'/';
        const bool staffPool = path == u"/ws/staff/";
        const DemoPrincipal who = principalOf(upgrade.queryItem(QStringLiteral("token")));
        connect(socket, &QWebSocket::disconnected, socket, &QObject::deleteLater);
        if (path != u"/ws/" && !staffPool) {
            qWarning().noquote() << "demo back-end: no socket on" << upgrade.path;
            socket->close(QWebSocketProtocol::CloseCodePolicyViolated, QStringLiteral("unknown path"));
            continue;
        }
        if (who.kind == DemoPrincipal::Kind::None) {
            // 1008: the application renews its token once and comes back.
            socket->close(QWebSocketProtocol::CloseCodePolicyViolated, QStringLiteral("invalid token"));
            continue;
        }
        if (staffPool && !publisherTeam(who)) {
            // A valid token of someone else's: 4006 stops the client rather than renewing and retrying.
            qWarning().noquote()
                << "demo back-end: the staff socket refused to a token outside the publisher's team";
            socket->close(QWebSocketProtocol::CloseCode(4006), QStringLiteral("publisher's team only"));
            continue;
        }
        const QString token = upgrade.queryItem(QStringLiteral("token"));
        sockets_.removeIf([](const std::shared_ptr<Socket>& s) { return s->socket.isNull(); });
        // A screen holds one socket, a few when it reconnects: a token holding many more is no
        // screen's, and would take the connections every other one needs.
        const qsizetype held =
            std::count_if(sockets_.cbegin(), sockets_.cend(), [&](const std::shared_ptr<Socket>& s) {
                return s->token == token && s->socket->state() != QAbstractSocket::UnconnectedState;
            });
        if (held >= kSocketsPerToken) {
            qWarning().noquote() << "demo back-end: a token holds too many sockets; one more refused";
            socket->close(QWebSocketProtocol::CloseCode(4029), QStringLiteral("too many sockets"));
            continue;
        }
        auto entry = std::make_shared<Socket>(Socket{socket, who.restoId, who.userId, who.family,
                                                     who.sessionId, who.deviceId, token, staffPool});
        sockets_.append(entry);
        noteDeviceContact(who.deviceId);
        connect(socket, &QWebSocket::textMessageReceived, socket,
                [this, socket, deviceId = who.deviceId](const QString& text) {
                    noteDeviceContact(deviceId);
                    const QJsonObject frame = QJsonDocument::fromJson(text.toUtf8()).object();
                    if (frame.value(QStringLiteral("event")).toString() == u"ping") {
                        socket->sendTextMessage(QStringLiteral(R"({"event":"pong"})"));
                    }
                });
        socket->sendTextMessage(staffPool ? QStringLiteral(R"({"event":"ws_staff_connected"})")
                                          : QStringLiteral(R"({"event":"ws_connected"})"));
    }
}

void DemoBackend::noteDeviceContact(const QString& deviceId, bool always) {
    if (deviceId.isEmpty()) {
        return;
    }
    const QDateTime at = now();
    const auto stored = contactStored_.constFind(deviceId);
    if (!always && stored != contactStored_.cend() && stored->secsTo(at) >= 0 &&
        stored->secsTo(at) < kContactStampSeconds) {
        return;
    }
    std::optional<QJsonObject> device = store_.find(QStringLiteral("devices"), deviceId);
    if (!device) {
        return;
    }
    // The seed's "minutes ago" gives way to the contact itself.
    device->remove(QStringLiteral("_seen_minutes_ago"));
    device->insert(QStringLiteral("last_seen_at"), at.toUTC().toString(Qt::ISODateWithMs));
    store_.replace(QStringLiteral("devices"), *device);
    contactStored_.insert(deviceId, at);
}

// The publisher's team (the support console's people), as the REST "/chat/admin" routes check it:
// neither a terminal nor a restaurant's own staff.
bool DemoBackend::publisherTeam(const DemoPrincipal& who) const {
    const std::optional<QJsonObject> user =
        who.isPerson() ? store_.find(QStringLiteral("users"), who.userId) : std::nullopt;
    return user && user->value(QStringLiteral("is_tavik_staff")).toBool();
}

void DemoBackend::push(const QString& restoId, const QJsonObject& frame) {
    const QString text = QString::fromUtf8(QJsonDocument(frame).toJson(QJsonDocument::Compact));
    for (const std::shared_ptr<Socket>& entry : std::as_const(sockets_)) {
        if (entry->socket && !entry->staffPool && entry->restoId == restoId &&
            entry->socket->state() == QAbstractSocket::ConnectedState) {
            entry->socket->sendTextMessage(text);
        }
    }
}

void DemoBackend::pushToPerson(const QString& restoId, const QString& userId, const QJsonObject& frame) {
    if (userId.isEmpty()) {
        return;
    }
    const QString text = QString::fromUtf8(QJsonDocument(frame).toJson(QJsonDocument::Compact));
    for (const std::shared_ptr<Socket>& entry : std::as_const(sockets_)) {
        if (entry->socket && !entry->staffPool && entry->restoId == restoId && entry->userId == userId &&
            entry->socket->state() == QAbstractSocket::ConnectedState) {
            entry->socket->sendTextMessage(text);
        }
    }
}

void DemoBackend::pushToStaff(const QJsonObject& frame) {
    const QString text = QString::fromUtf8(QJsonDocument(frame).toJson(QJsonDocument::Compact));
    for (const std::shared_ptr<Socket>& entry : std::as_const(sockets_)) {
        if (entry->socket && entry->staffPool && entry->socket->state() == QAbstractSocket::ConnectedState) {
            entry->socket->sendTextMessage(text);
        }
    }
}

void DemoBackend::closeSocketsOf(const QString& userId, const QString& family) {
    if (userId.isEmpty()) {
        return;
    }
    for (const std::shared_ptr<Socket>& entry : std::as_const(sockets_)) {
        if (entry->socket && entry->userId == userId && (family.isEmpty() || entry->family == family)) {
            entry->socket->close(QWebSocketProtocol::CloseCodePolicyViolated,
                                 QStringLiteral("session ended"));
        }
    }
}

void DemoBackend::closeOperatorSockets(const QString& sessionId) {
    if (sessionId.isEmpty()) {
        return;
    }
    for (const std::shared_ptr<Socket>& entry : std::as_const(sockets_)) {
        if (entry->socket && entry->operatorSession == sessionId) {
            entry->socket->close(QWebSocketProtocol::CloseCodePolicyViolated,
                                 QStringLiteral("session ended"));
        }
    }
}

void DemoBackend::closeSocketsOfDevice(const QString& deviceId) {
    if (deviceId.isEmpty()) {
        return;
    }
    for (const std::shared_ptr<Socket>& entry : std::as_const(sockets_)) {
        if (entry->socket && entry->deviceId == deviceId) {
            entry->socket->close(QWebSocketProtocol::CloseCodePolicyViolated,
                                 QStringLiteral("session ended"));
        }
    }
}

int DemoBackend::openSocketCount() const {
    int open = 0;
    for (const std::shared_ptr<Socket>& entry : sockets_) {
        open += entry->socket && entry->socket->state() == QAbstractSocket::ConnectedState ? 1 : 0;
    }
    return open;
}

}  // namespace tavik::demo
