/*
 * Serializes an event and its parts to JSON, each struct writing itself and CrashEvent::toJson
 * assembling the whole. Absent values are left out rather than written as null. Two rules decide
 * what counts as absent: plain strings and containers are skipped when empty, while optionals are
 * skipped only when unset. The client turns the resulting object into the envelope's payload.
 */
#include "platform/crash/crash_event.h"

#include <QJsonArray>

namespace tavik {
namespace {

// For plain strings, where empty means unknown; the key is then omitted.
void putText(QJsonObject& object, const char* key, const QString& value) {
    if (!value.isEmpty()) {
        object.insert(QLatin1String(key), value);
    }
}

// Only an unset optional is omitted. One that holds an empty text is written as "", unlike in
// putText.
void putOptional(QJsonObject& object, const char* key, const std::optional<QString>& value) {
    if (value) {
        object.insert(QLatin1String(key), *value);
    }
}

QJsonObject textMap(const QMap<QString, QString>& map) {
    QJsonObject object;
    for (auto it = map.cbegin(); it != map.cend(); ++it) {
        object.insert(it.key(), it.value());
    }
    return object;
}

// Works for any item type with a toJson() that converts to a JSON value. The order of the list is
// kept, which matters for frames, exceptions and breadcrumbs.
template <typename T>
QJsonArray arrayOf(const QList<T>& items) {
    QJsonArray array;
    for (const T& item : items) {
        array.append(item.toJson());
    }
    return array;
}

// Converts to UTC first, so a local time of 14:00 at +02:00 is written as 12:00 with a "Z" and
// milliseconds. An invalid instant gives an empty text.
QString isoTimestamp(const QDateTime& instant) {
    return instant.toUTC().toString(Qt::ISODateWithMs);
}

}  // namespace

QString crashLevelName(CrashLevel level) {
    switch (level) {
        case CrashLevel::debug:
            return QStringLiteral("debug");
        case CrashLevel::info:
            return QStringLiteral("info");
        case CrashLevel::warning:
            return QStringLiteral("warning");
        case CrashLevel::error:
            return QStringLiteral("error");
        case CrashLevel::fatal:
            return QStringLiteral("fatal");
    }
    // Reached only by a value outside the enumerators, such as one cast from an integer. The
    // switch has no default, so compilers can warn when a new level is not handled.
    return QStringLiteral("error");
}

QJsonObject CrashFrame::toJson() const {
    QJsonObject object;
    putText(object, "function", function);
    putText(object, "filename", fileName);
    putText(object, "module", module);
    putText(object, "abs_path", absPath);
    putText(object, "instruction_addr", instructionAddress);
    // Written even when false, so each frame states whether it belongs to the application.
    object.insert(QLatin1String("in_app"), inApp);
    return object;
}

QJsonObject CrashStackTrace::toJson() const {
    return QJsonObject{{QLatin1String("frames"), arrayOf(frames)}};
}

QJsonObject CrashMechanism::toJson() const {
    QJsonObject object{{QLatin1String("type"), type}};
    // Three states: true, false, or no key at all when it is not known whether the error was
    // handled.
    if (handled) {
        object.insert(QLatin1String("handled"), *handled);
    }
    return object;
}

QJsonObject CrashExceptionEntry::toJson() const {
    QJsonObject object{{QLatin1String("type"), type}};
    putOptional(object, "value", value);
    if (mechanism) {
        object.insert(QLatin1String("mechanism"), mechanism->toJson());
    }
    if (stackTrace) {
        object.insert(QLatin1String("stacktrace"), stackTrace->toJson());
    }
    return object;
}

QJsonObject Breadcrumb::toJson() const {
    QJsonObject object{{QLatin1String("timestamp"), isoTimestamp(timestamp)},
                       {QLatin1String("type"), type},
                       {QLatin1String("level"), crashLevelName(level)}};
    putText(object, "category", category);
    putOptional(object, "message", message);
    // Data that is set but empty is still written, as an empty object. CrashUser::data, not being
    // optional, is left out when empty.
    if (data) {
        object.insert(QLatin1String("data"), QJsonObject::fromVariantMap(*data));
    }
    return object;
}

QJsonObject CrashRequest::toJson() const {
    QJsonObject object;
    putText(object, "url", url);
    putText(object, "method", method);
    putOptional(object, "query_string", queryString);
    putOptional(object, "fragment", fragment);
    if (!headers.isEmpty()) {
        object.insert(QLatin1String("headers"), textMap(headers));
    }
    putOptional(object, "cookies", cookies);
    // An invalid QVariant means the request has no data. A valid one may hold a text, a list or a
    // map, so it is converted as a value and not as an object.
    if (data.isValid()) {
        object.insert(QLatin1String("data"), QJsonValue::fromVariant(data));
    }
    if (!env.isEmpty()) {
        object.insert(QLatin1String("env"), textMap(env));
    }
    return object;
}

QJsonObject CrashUser::toJson() const {
    QJsonObject object;
    putOptional(object, "id", id);
    putOptional(object, "email", email);
    putOptional(object, "username", username);
    putOptional(object, "ip_address", ipAddress);
    if (!data.isEmpty()) {
        object.insert(QLatin1String("data"), QJsonObject::fromVariantMap(data));
    }
    return object;
}

// The first four keys are written for every event; the rest depend on what the event holds.
// `error` is deliberately absent, since an exception_ptr has no JSON form and its content is
// already in `exceptions`.
QJsonObject CrashEvent::toJson() const {
    QJsonObject object{{QLatin1String("event_id"), eventId},
                       {QLatin1String("timestamp"), isoTimestamp(timestamp)},
                       {QLatin1String("platform"), QStringLiteral("native")},
                       {QLatin1String("level"), crashLevelName(level)}};
    putText(object, "environment", environment);
    putOptional(object, "release", release);
    if (message) {
        object.insert(QLatin1String("message"), QJsonObject{{QLatin1String("formatted"), *message}});
    }
    // Entries, like the breadcrumbs below, are wrapped in an object with a "values" list, in the
    // order collectEntries produced: innermost first.
    if (!exceptions.isEmpty()) {
        object.insert(QLatin1String("exception"),
                      QJsonObject{{QLatin1String("values"), arrayOf(exceptions)}});
    }
    if (!breadcrumbs.isEmpty()) {
        object.insert(QLatin1String("breadcrumbs"),
                      QJsonObject{{QLatin1String("values"), arrayOf(breadcrumbs)}});
    }
    if (request) {
        object.insert(QLatin1String("request"), request->toJson());
    }
    if (extra) {
        object.insert(QLatin1String("extra"), QJsonObject::fromVariantMap(*extra));
    }
    if (!contexts.isEmpty()) {
        object.insert(QLatin1String("contexts"), QJsonObject::fromVariantMap(contexts));
    }
    // The scope leaves `tags` unset when it has none, so an empty object appears only if the event
    // itself carried an empty map.
    if (tags) {
        object.insert(QLatin1String("tags"), textMap(*tags));
    }
    if (user) {
        object.insert(QLatin1String("user"), user->toJson());
    }
    putOptional(object, "transaction", transaction);
    return object;
}

}  // namespace tavik
