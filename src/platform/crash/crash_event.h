#pragma once

#include <QDateTime>
#include <QJsonObject>
#include <QList>
#include <QMap>
#include <QString>
#include <QVariant>
#include <QVariantMap>

#include <exception>
#include <optional>

// The data of one crash report, in the shape the crash-reporting service reads (its JSON event
// format). Everything sent is built from these structs by toJson(); nothing else leaves.
namespace tavik {

enum class CrashLevel { debug, info, warning, error, fatal };

// "debug", "info", "warning", "error" or "fatal".
QString crashLevelName(CrashLevel level);

// One frame of a stack trace.
struct CrashFrame {
    QString function;  // demangled name when known
    QString fileName;  // source file when known
    QString module;    // base name of the binary or library
    QString absPath;   // full path of the binary or library
    QString instructionAddress;
    bool inApp = false;  // belongs to the application rather than to a library

    QJsonObject toJson() const;
};

struct CrashStackTrace {
    QList<CrashFrame> frames;  // the outermost call first, the most recent call last

    // The calling thread's stack, without the `skip` innermost frames (this function's own frame
    // is never included). Names are known only for symbols the binary exports.
    static CrashStackTrace current(int skip = 0);
    QJsonObject toJson() const;
};

// How an error reached the client: "launch", "terminate", "qt.notify", "generic"...
struct CrashMechanism {
    QString type;
    std::optional<bool> handled;

    QJsonObject toJson() const;
};

// One exception of an event (a chain of nested exceptions gives several, innermost first).
struct CrashExceptionEntry {
    QString type;
    std::optional<QString> value;
    std::optional<CrashMechanism> mechanism;
    std::optional<CrashStackTrace> stackTrace;

    QJsonObject toJson() const;
};

struct Breadcrumb {
    QDateTime timestamp;
    QString type = QStringLiteral("default");  // "default", "http", "navigation"...
    QString category;
    std::optional<QString> message;
    CrashLevel level = CrashLevel::info;
    std::optional<QVariantMap> data;

    QJsonObject toJson() const;
};

// The request an event is about, when it has one.
struct CrashRequest {
    QString url;
    QString method;
    std::optional<QString> queryString;
    std::optional<QString> fragment;
    QMap<QString, QString> headers;
    std::optional<QString> cookies;
    QVariant data;
    QMap<QString, QString> env;

    QJsonObject toJson() const;
};

struct CrashUser {
    std::optional<QString> id;
    std::optional<QString> email;
    std::optional<QString> username;
    std::optional<QString> ipAddress;
    QVariantMap data;

    QJsonObject toJson() const;
    friend bool operator==(const CrashUser&, const CrashUser&) = default;
};

struct CrashEvent {
    QString eventId;  // 32 hexadecimal digits
    QDateTime timestamp;
    CrashLevel level = CrashLevel::error;
    std::optional<QString> message;
    // The thrown object the event is about (null for a message); read by the hooks, never sent.
    std::exception_ptr error;
    QList<CrashExceptionEntry> exceptions;
    QList<Breadcrumb> breadcrumbs;
    std::optional<CrashRequest> request;
    std::optional<QVariantMap> extra;
    QVariantMap contexts;
    std::optional<QMap<QString, QString>> tags;
    std::optional<CrashUser> user;
    std::optional<QString> transaction;
    QString environment;
    std::optional<QString> release;

    QJsonObject toJson() const;
};

}  // namespace tavik
