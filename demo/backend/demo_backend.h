#pragma once

#include "backend/demo_call.h"
#include "backend/demo_store.h"
#include "backend/demo_tokens.h"

#include <QDateTime>
#include <QHash>
#include <QJsonObject>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QUrl>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

class QTcpServer;
class QTemporaryDir;
class QTcpSocket;
class QWebSocket;
class QWebSocketServer;

namespace tavik::local_http {
class HttpConnection;
class HttpConnections;
}  // namespace tavik::local_http

namespace tavik::demo {

class ReceiptPrinterStandIn;
class SecretDerivations;
class WebProgramFiles;

struct DemoOptions {
    quint16 port = 0;    // 0: a free port chosen by the system
    QString dataFolder;  // empty: the seed compiled into the program
    // The SQLite file the restaurant is kept in; empty: a file of its own in a temporary folder,
    // removed with the back-end (the tests').
    QString databaseFile;
    // Forgets what the database holds and starts again from the seed.
    bool reset = false;
    // Short, so that the application's token renewal really runs against the demo.
    std::chrono::seconds accessTokenLifetime{300};
    std::chrono::seconds deviceTokenLifetime{12 * 3600};
    std::chrono::seconds operatorIdleLifetime{15 * 60};
    // A user's refresh token serves once, within this time of its issue.
    std::chrono::seconds refreshTokenLifetime{30 * 24 * 3600};
    // Where the receipt printer writes its jobs; empty: it only keeps them.
    QString receiptsFolder;
    // The port on 127.0.0.1 of a receipt printer that runs apart (tavik-demo-printer), so that it
    // keeps printing while the back-end is down; none: the back-end runs its own.
    std::optional<quint16> printerPort;
    // How long a sealed archive asked for stays "being built" before it is sealed.
    std::chrono::seconds archiveSealDelay{20};
    // The folder of the guests' web program (its build's output); empty or missing: the guests'
    // links answer a page saying how to build it.
    QString webRoot;
    // A back-end of a temporary database seeded from the compiled-in seed starts, within one
    // process, from a copy of the restaurant the last such back-end seeded, when that one is at
    // most this old: as if that demo had been stopped and started again since. Zero: each seeds
    // its own. Living the seed's year takes a second or two, which a test program that starts a
    // back-end for each of its tests would pay every time: the demo's own tests spent four fifths
    // of their time seeding. Not longer than half a minute: the seed's day goes on from its start
    // (a click-and-collect order moves on every 45 s), and a copy older than that would not be
    // the restaurant a new demo shows. A database file (the demo program's) is never started
    // from a copy.
    std::chrono::seconds reuseSeedFor{30};
    // The PBKDF2 rounds of the passwords and terminals' secrets it seals; none: OWASP's figure
    // (secrets::kIterations) for a database file, the tests' (secrets::kTestIterations) for one of
    // its own, thrown away with it. A test or a benchmark sets a lower one for its own file.
    std::optional<int> secretIterations;
    // The restaurant's clock at the start, running on from there; none: the machine's. A test sets
    // an hour well inside a service day, so that what the seed dates back from its start ("this
    // morning", "switched off three hours ago") reads the same whatever the hour it runs at. Such
    // a back-end seeds its own restaurant and leaves none for the next one.
    std::optional<QDateTime> startAt;
    // The secrets being derived or waiting to be at most (SecretDerivations): past them, a
    // request that needs one gets 503.
    int derivationsAtOnce = 32;
    // The most wrong sign-ins' counts each kind of secret keeps (sign_in_throttle).
    int signInCountsKept = 2000;
};

// The demo back-end: the REST interface under "/api", "/livez", the real-time channel on
// "/api/ws/" and "/api/ws/staff", and the guests' web program at their links ("/client/...") on the
// same origin, over a restaurant kept in its database (DemoStore), first filled from the seed. Listens on
// 127.0.0.1 only. Every answer comes from a route added by an area (areas/); a request no route
// takes gets 404 and a log line; a handler's failure gets 500 and a log line, never a crash.
class DemoBackend : public QObject {
  public:
    // Throws DemoSeedError for an unreadable seed, DemoDatabaseError for a database it cannot use,
    // std::runtime_error when the port is taken.
    explicit DemoBackend(DemoOptions options, QObject* parent = nullptr);
    ~DemoBackend() override;

    quint16 port() const;
    QUrl baseUrl() const;  // http://127.0.0.1:<port>/api
    // http://127.0.0.1:<port>: where the guests' pages are served, and the links given to guests
    // (tables' QR codes, card-hold links) lead.
    QString origin() const;
    // A guest's link on this origin: `path` starts with "/client".
    QString guestLink(const QString& path) const { return origin() + path; }
    const DemoOptions& options() const { return options_; }

    DemoStore& store() { return store_; }
    // A password's or a terminal's secret as the database keeps it, sealed with this back-end's
    // rounds; a PIN sealed with the pepper kept outside the database.
    QString sealSecret(const QString& plain) const;
    QString sealPin(const QString& pin) const;
    bool pinMatches(const QJsonValue& stored, const QString& pin) const;
    const QByteArray& pinPepper() const { return pinPepper_; }
    int secretIterations() const { return secretIterations_; }
    // Seals a secret just verified again when it has fewer rounds than this back-end's (the seed's,
    // an older file's): `row` of `collection` under `key`.
    void resealIfWeak(const QString& collection, const QJsonObject& row, const QString& key,
                      const QString& plain);
    // What a route's handler resumes with once its secrets are derived: the answer, made on the
    // event loop in a transaction of its own.
    using Resume = std::function<local_http::HttpAnswer()>;
    // Runs `derive` (PBKDF2 over what it captured: it reads no row and nothing of the back-end's)
    // on a worker, then answers the request being handled with what the Resume it returns makes,
    // on the event loop. What the handler returns: the request waits for it (503 at once when the
    // queue of derivations is full).
    local_http::HttpAnswer deriveThen(std::function<Resume()> derive);
    SecretDerivations& derivations() { return *derivations_; }
    // The receipt printer the back-end runs, which every register of the seed prints to; null
    // when the registers print to one that runs apart (`printerPort`).
    ReceiptPrinterStandIn* receiptPrinter() { return printer_; }
    // The port the registers print to.
    quint16 printerPort() const;

    // Stops answering, as a server whose network is down: no new connection is taken and the
    // open ones (requests and sockets) are cut; `resume` listens again on the same port.
    void suspend();
    [[nodiscard]] bool resume();
    const DemoTokens& tokens() const { return tokens_; }
    // The restaurant's clock, which dates its rows: the machine's, unless a test set it
    // (`setClock`).
    QDateTime now() const { return QDateTime::currentDateTimeUtc().addMSecs(clockShiftMs_); }
    // The clock runs on from `instant`, as a test that rings up a day at the hours of its service
    // needs it (the seed stays dated from the start).
    void setClock(const QDateTime& instant) {
        clockShiftMs_ = QDateTime::currentDateTimeUtc().msecsTo(instant);
    }
    // Sign-ins, their sessions and tokens keep to the machine's clock, whatever the restaurant's
    // says: a test that moves the restaurant's clock stays signed in.
    static QDateTime signInClock() { return QDateTime::currentDateTimeUtc(); }
    // When the seed was loaded into the database: a seed's times that count back from it stay
    // where they are at every restart, as a real restaurant's past does.
    QDateTime startedAt() const { return startedAt_; }
    // True when this start loaded the seed into an empty database (a new file, or --reset);
    // false when it went on with the restaurant the database kept.
    bool loadedSeed() const { return loadedSeed_; }

    // `pattern` is a path below "/api" whose "{}" segments match any one segment ("/restos/{}").
    // A trailing slash is optional on both sides.
    void route(const QByteArray& method, const QString& pattern, Access access, DemoHandler handler);
    // The patterns of the routes a method takes, as added ("/restos/{}"), so that a test can hold
    // every answer to the client's contract.
    QStringList routePatterns(const QByteArray& method) const;
    // The route table as declared: each route with the tokens it takes and its rule (its
    // permission and whose rows it touches, from routeRuleOf), so that a test covers every route,
    // a new one included.
    struct RouteEntry {
        QByteArray method;
        QString pattern;
        Access access;
        RouteRule rule;
    };
    QList<RouteEntry> routeTable() const;

    // The writes the back-end took (every request but GET, HEAD and OPTIONS), in the order they
    // came: what a test counts to see that one tap saved once.
    struct Write {
        QByteArray method;
        QString apiPath;  // below "/api", without the query
    };
    const QList<Write>& writes() const { return writes_; }
    // Holds every answer to a write back for `delay` once it is done, as a distant server's
    // answer comes a while after the tap: what a second tap meets while the first is on its way.
    void delayWriteAnswers(std::chrono::milliseconds delay) { writeAnswerDelay_ = delay; }
    // Holds every answer to a write back, done, until `releaseWriteAnswers()`: a second tap then
    // meets the first save on its way however long the machine takes between the two taps, and
    // the answer comes as soon as they have both landed.
    void holdWriteAnswers() { holdingWriteAnswers_ = true; }
    // Sends the answers held, in the order of their writes, and answers the next writes as usual.
    void releaseWriteAnswers();
    // The e-mails sent to guests, as handed to the mail provider: kept in memory only, never in
    // the database, since they carry links that act (an unlock link), which the rows keep as
    // their digests.
    void sendMail(const QJsonObject& mail) { sentMails_.append(mail); }
    const QList<QJsonObject>& sentMails() const { return sentMails_; }
    // How many requests of any kind the back-end has taken: unchanged over a while, the client
    // has stopped asking (its page has what it reads).
    qint64 requestsTaken() const { return requestsTaken_; }

    // Sends an event frame to every open socket of the restaurant ("/ws/").
    void push(const QString& restoId, const QJsonObject& frame);
    // Sends an event frame to the sockets of one person of the restaurant (signed in by e-mail or
    // as a terminal's operator), not to the terminals' own (kitchen screen, customer display).
    void pushToPerson(const QString& restoId, const QString& userId, const QJsonObject& frame);
    // Sends an event frame to every open socket of the publisher's team ("/ws/staff").
    void pushToStaff(const QJsonObject& frame);
    int openSocketCount() const;
    // Closes the sockets of a person whose sessions ended (all of them, or those of one session
    // `family`): the application comes back with its token, which no longer works.
    void closeSocketsOf(const QString& userId, const QString& family = {});
    // Closes the sockets of an operator's session on a terminal that ended.
    void closeOperatorSockets(const QString& sessionId);
    // Closes the sockets opened with a terminal's tokens, its own and its operators'.
    void closeSocketsOfDevice(const QString& deviceId);

    // A terminal, or an operator on it, was heard from (a request, a socket frame, a sign-in): its
    // last contact, the one every page reads, is now. Stored at most once every
    // kContactStampSeconds of the restaurant's clock, so that a screen that polls costs a write
    // now and then, not one a request; `always` (a sign-in) stores it whatever the last one.
    static constexpr qint64 kContactStampSeconds = 30;
    void noteDeviceContact(const QString& deviceId, bool always = false);

    // The principal of a bearer token; Kind::None when it is missing or expired, or when its
    // user, terminal or operator session is gone or inactive.
    DemoPrincipal principalOf(const QString& bearerToken) const;

  private:
    struct Route;
    struct Socket;

    void accept();
    void aimRegistersAtPrinter();
    void dispatch(local_http::HttpConnection* connection, const local_http::HttpRequest& request);
    // Makes the request's answer in a transaction and sends it (or lets it wait for its secrets).
    void respond(local_http::HttpConnection* connection, const local_http::HttpRequest& request,
                 const std::function<local_http::HttpAnswer()>& make);
    local_http::HttpAnswer answer(const local_http::HttpRequest& request);
    bool ownHost(const local_http::HttpRequest& request) const;
    local_http::HttpAnswer refusedToken(const QString& token, Access access) const;
    void upgrade(local_http::HttpConnection* connection, QTcpSocket* socket, local_http::HttpRequest request);
    void adoptSockets();
    bool publisherTeam(const DemoPrincipal& who) const;

    void openStore();
    // Whether this back-end starts from the process's last seeded restaurant (DemoOptions).
    bool reusesSeed() const;
    // Keeps a copy of the restaurant just seeded for the next back-end that reuses it.
    void keepSeededRestaurant();

    DemoOptions options_;
    QDateTime startedAt_ = QDateTime::currentDateTimeUtc();
    qint64 clockShiftMs_ = 0;
    // When each terminal's last contact was last stored, on the restaurant's clock.
    QHash<QString, QDateTime> contactStored_;
    bool loadedSeed_ = false;
    // The folder of a database of the back-end's own (no file given), removed after it.
    std::unique_ptr<QTemporaryDir> temporaryFolder_;
    DemoStore store_;
    DemoTokens tokens_;
    int secretIterations_ = 0;
    QByteArray pinPepper_;
    QTcpServer* server_ = nullptr;
    ReceiptPrinterStandIn* printer_ = nullptr;
    QWebSocketServer* socketServer_ = nullptr;
    std::unique_ptr<WebProgramFiles> webProgram_;
    QList<std::shared_ptr<Route>> routes_;
    QList<std::shared_ptr<Socket>> sockets_;
    QHash<quint16, local_http::HttpRequest> pendingUpgrades_;  // by the client's port
    local_http::HttpConnections* connections_ = nullptr;       // made at the first connection
    quint16 listenPort_ = 0;
    QList<Write> writes_;
    std::chrono::milliseconds writeAnswerDelay_{0};
    bool holdingWriteAnswers_ = false;
    QList<std::function<void()>> heldWriteAnswers_;
    qint64 requestsTaken_ = 0;
    QList<QJsonObject> sentMails_;
    SecretDerivations* derivations_ = nullptr;
    // The request being answered, which a handler's derivation answers later.
    local_http::HttpConnection* answering_ = nullptr;
    const local_http::HttpRequest* answeringRequest_ = nullptr;
};

}  // namespace tavik::demo
