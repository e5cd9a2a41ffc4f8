/*
 * Masks secrets and personal data in text, nested values, breadcrumbs and whole crash events. Text
 * goes through applySteps(), which masks the held secrets and then runs an ordered list of
 * regular-expression replacements; scrubText() runs the full list, redactSecrets() just the steps
 * marked secret. scrubValue() and scrubMap() call each other to walk nested containers down to
 * scrubText(). scrubBreadcrumb() and scrubEvent() apply these to the fields of a report, with
 * query strings handled separately by filterQueryString(). The compiled patterns and the step list
 * are shared statics, built at first use and then read without change.
 */
#include "core/observability/scrubber.h"

#include "core/api/interceptors/log_redaction.h"
#include "core/observability/error_classification.h"
#include "core/observability/held_secrets.h"
#include "core/utils/json.h"

#include <QRegularExpression>
#include <QStringList>

#include <functional>
#include <stdexcept>

namespace tavik {
namespace {

const QString kFiltered = QStringLiteral("[Filtered]");

// Names of keys whose values are secrets. "pin" only as a whole word part ("pin", "new_pin",
// "pin_code"), so that "shipping" or "mapping" stay. A bank's consent link and a stored document's
// download link grant access by themselves.
const QString kSecretKey = QStringLiteral(
    "(?:[A-Za-z0-9_\\-]*(?:password|passwd|secret|token|api[_\\-]?key)"
    "|(?:[A-Za-z0-9]+[_\\-])*pin(?:[_\\-]?code)?|pwd|mdp|mot_de_passe|authorization|cookie"
    "|consent[_\\-]?url|download[_\\-]?url)");

QRegularExpression pattern(const QString& source,
                           QRegularExpression::PatternOptions options = QRegularExpression::NoPatternOption) {
    // optimize() compiles the pattern now instead of during its first matches.
    QRegularExpression re(source, options);
    re.optimize();
    return re;
}

// The patterns, compiled once.
struct Patterns {
    // The lookahead checks the type error's wording without consuming it, so the quoted value
    // alone is replaced and the message keeps its types.
    QRegularExpression typeCheckValue =
        pattern(QStringLiteral("\"(?:[^\"\\\\]|\\\\.)*\"(?=: type '[^']*' is not a subtype of type ')"));
    // Group 1 is the path prefix, which is put back. The (?!\{) leaves route templates such as
    // /hold-links/{id} readable.
    QRegularExpression linkToken = pattern(QStringLiteral(
        "((?:/hold-links|/client/e|/public-scan/r|/qr-codes/(?:resolve|scan))/)(?!\\{)[^/\\s?#|\"'<>]+"));
    QRegularExpression email = pattern(QStringLiteral("[a-zA-Z0-9._%+\\-]+@[a-zA-Z0-9.\\-]+\\.[a-zA-Z]{2,}"));
    QRegularExpression iban = pattern(QStringLiteral("\\b[A-Z]{2}\\d{2}[A-Z0-9]{10,30}\\b"));
    // The form printed in groups of four: country and check digits, three to seven full groups,
    // then an optional tail of one to three characters.
    QRegularExpression ibanGrouped =
        pattern(QStringLiteral("\\b[A-Z]{2}\\d{2}(?: [A-Z0-9]{4}){3,7}(?: [A-Z0-9]{1,3})?\\b"));
    QRegularExpression jwt =
        pattern(QStringLiteral("\\beyJ[a-zA-Z0-9_\\-]+\\.[a-zA-Z0-9_\\-]+\\.[a-zA-Z0-9_\\-]+\\b"));
    // Card-payment keys (sk_ secret, pk_ publishable, rk_ restricted, whsec_ webhook secret) and
    // the generic sec_ and tok_.
    QRegularExpression apiKey =
        pattern(QStringLiteral("\\b(?:sk|pk|rk|whsec|sec|tok)_(?:live|test)?_?[a-zA-Z0-9_\\-]{8,}\\b"));
    // The schemes as HTTP headers write them: a sentence saying "token" stays readable.
    QRegularExpression credentials =
        pattern(QStringLiteral("\\b(Bearer|Basic|Token|bearer|basic)\\s+[A-Za-z0-9._~+/=\\-]+"));
    // A secret key with its value: password=..., "pin": "1234", token: abc.
    QRegularExpression secretValue =
        pattern(QStringLiteral("([\"']?)\\b(") + kSecretKey +
                    QStringLiteral(")\\1(\\s*[:=]\\s*)(\"(?:[^\"\\\\]|\\\\.)*\"|'[^']*'|[^\\s,;&}\\]\"']+)"),
                QRegularExpression::CaseInsensitiveOption);
    // Anchored at both ends, since it tests a key name and not running text: "x-api-key" matches,
    // "api_key_id" does not.
    QRegularExpression apiKeyName =
        pattern(QStringLiteral("^[A-Za-z0-9_\\-]*api[_\\-]?key$"), QRegularExpression::CaseInsensitiveOption);
    // Group 1 holds the character before the number, or nothing at the start of the text, and the
    // replacement must put it back. Group 2 lists the accepted spellings: "06 12 34 56 78" fits
    // the second one, a 0 with a digit and then four pairs.
    QRegularExpression phone = pattern(
        QStringLiteral("(^|[^\\w+])((?:\\+|00)33[ .\\-]?(?:\\(0\\)[ .\\-]?)?[1-9](?:[ .\\-]?\\d{2}){4}"
                       "|0[1-9](?:[ .\\-]?\\d{2}){4}"
                       "|\\+[1-9]\\d{0,2}(?:[ .\\-]?\\d){6,12}"
                       "|0[1-9](?:/\\d{2}){4}"
                       "|\\(0[1-9]\\)[ .\\-]?\\d{2}(?:[ .\\-]?\\d{2}){3}"
                       "|0[1-9]\\d{2}[ .\\-]\\d{3}[ .\\-]\\d{3}"
                       "|[1-9](?:[ .\\-]\\d{2}){4}"
                       "|33[ .\\-]?[1-9](?:[ .\\-]?\\d{2}){4})(?!\\w)"));
    // The last part may be "x", for an address that is already partly masked. The parts are not
    // checked against 255, so a four-part version number is masked too.
    QRegularExpression ip =
        pattern(QStringLiteral("(^|[^\\w.])((?:\\d{1,3}\\.){3}(?:\\d{1,3}|x))(?![\\w.])"));
    // Needs a "?" or "&" before the name, so the first pair of a bare query string does not match;
    // filterQueryString covers that form.
    QRegularExpression queryValue = pattern(QStringLiteral("([?&])([^=&#\\s\"'<>]{1,64})=[^&#\\s\"'<>]*"));
};

const Patterns& patterns() {
    // steps() keeps references to these members, so the object has to live as long as the step
    // list.
    static const Patterns compiled;
    return compiled;
}

// Keeps the key, its quotes and separator; the value becomes [Filtered], quoted as it was.
QString hideSecretValues(const QString& text) {
    // Group 1 is the key's optional quote, 2 the key, 3 the separator and 4 the value. kSecretKey
    // must contain non-capturing groups only, or these numbers shift.
    const QRegularExpression& re = patterns().secretValue;
    QString result;
    qsizetype last = 0;
    QRegularExpressionMatchIterator it = re.globalMatch(text);
    while (it.hasNext()) {
        const QRegularExpressionMatch m = it.next();
        const QString value = m.captured(4);
        const QChar quote = value.startsWith(u'"') || value.startsWith(u'\'') ? value.front() : QChar();
        // Copies everything from the end of the previous value up to this one: "pin": "1234" keeps
        // its key and separator and ends as "pin": "[Filtered]".
        result += QStringView(text).mid(last, m.capturedStart(4) - last);
        result += quote.isNull() ? kFiltered : quote + kFiltered + quote;
        last = m.capturedEnd(4);
    }
    // A value ends after its key and separator, so its end is above 0 and last == 0 means that
    // nothing matched.
    if (last == 0) {
        return text;
    }
    result += QStringView(text).mid(last);
    return result;
}

// The replacements of scrubText, in order; `secret` marks those that logs apply too.
struct Step {
    bool secret;
    std::function<void(QString&)> apply;
};

// The step keeps a reference to `re`, not a copy, so pass a member of patterns() and not a
// temporary. \1 and \2 in the replacement stand for captured groups.
Step replacing(bool secret, const QRegularExpression& re, QString replacement) {
    return {secret,
            [&re, replacement = std::move(replacement)](QString& text) { text.replace(re, replacement); }};
}

// The order matters. In "Authorization: Bearer abc" the credentials step first gives "Bearer
// [Filtered]", then hideSecretValues replaces the word "Bearer" as the value of "Authorization".
// The other way round, hideSecretValues would take "Bearer" alone, and "abc" would remain with no
// scheme before it for the credentials step to find.
const QList<Step>& steps() {
    static const QList<Step> all = [] {
        const Patterns& p = patterns();
        return QList<Step>{
            replacing(false, p.typeCheckValue, QStringLiteral("\"[Filtered]\"")),
            replacing(true, p.linkToken, QStringLiteral("\\1[Filtered]")),
            replacing(false, p.email, QStringLiteral("[REDACTED_EMAIL]")),
            replacing(false, p.iban, QStringLiteral("[REDACTED_IBAN]")),
            replacing(false, p.ibanGrouped, QStringLiteral("[REDACTED_IBAN]")),
            replacing(true, p.jwt, QStringLiteral("[REDACTED_JWT]")),
            replacing(true, p.apiKey, QStringLiteral("[REDACTED_TOKEN]")),
            replacing(true, p.credentials, QStringLiteral("\\1 [Filtered]")),
            Step{true, [](QString& text) { text = hideSecretValues(text); }},
            replacing(false, p.phone, QStringLiteral("\\1[REDACTED_PHONE]")),
            replacing(false, p.ip, QStringLiteral("\\1[REDACTED_IP]")),
            replacing(true, p.queryValue, QStringLiteral("\\1\\2=[Filtered]")),
        };
    }();
    return all;
}

QString applySteps(QString text, bool secretsOnly) {
    // The secrets held first, whole, before a pattern rewrites part of one.
    text = HeldSecrets::mask(text);
    for (const Step& step : steps()) {
        // With secretsOnly, e-mail addresses, IBANs, phone numbers, IP addresses and type-check
        // values stay readable.
        if (step.secret || !secretsOnly) {
            step.apply(text);
        }
    }
    return text;
}

QString cutWithEllipsis(const QString& text, qsizetype maxLength) {
    // A negative maxLength means no limit. The ellipsis comes on top of it: 600 characters cut at
    // 500 give 501.
    if (maxLength >= 0 && text.size() > maxLength) {
        return text.left(maxLength) + QChar(0x2026);
    }
    return text;
}

// Each value at `valueDepth`; a secret key's value is hidden whatever it holds.
QVariantMap scrubMap(const QVariantMap& map, int valueDepth) {
    QVariantMap result;
    for (auto it = map.cbegin(); it != map.cend(); ++it) {
        result.insert(it.key(),
                      isSecretKey(it.key()) ? QVariant(kFiltered) : scrubValue(it.value(), valueDepth));
    }
    return result;
}

}  // namespace

QString scrubText(const QString& text, qsizetype maxLength) {
    // Cutting comes after masking; a cut made first could leave part of a secret that no longer
    // fits its pattern.
    return text.isEmpty() ? text : cutWithEllipsis(applySteps(text, false), maxLength);
}

QString redactSecrets(const QString& text) {
    return text.isEmpty() ? text : applySteps(text, true);
}

bool isSecretKey(const QString& key) {
    // The request log's rule, plus API keys.
    return log_redaction::isSecretKey(key) || patterns().apiKeyName.match(key).hasMatch();
}

QVariant scrubValue(const QVariant& value, int depth) {
    // Bounds the recursion. Values at depth 8 are still scrubbed; at depth 9 whatever is there, a
    // number included, is replaced whole.
    if (depth > 8) {
        return kFiltered;
    }
    switch (value.typeId()) {
        case QMetaType::QString:
            return scrubText(value.toString());
        case QMetaType::QByteArray:
            // The bytes come back as a QString, because the patterns work on text.
            return scrubText(QString::fromUtf8(value.toByteArray()));
        case QMetaType::QVariantMap:
            return scrubMap(value.toMap(), depth + 1);
        // Copied into a map so that scrubMap can hide secret keys here too; the result is
        // therefore a QVariantMap.
        case QMetaType::QVariantHash: {
            const QVariantHash hash = value.toHash();
            QVariantMap map;
            for (auto it = hash.cbegin(); it != hash.cend(); ++it) {
                map.insert(it.key(), it.value());
            }
            return scrubMap(map, depth + 1);
        }
        // toList() also converts a QStringList, so both types come back as a QVariantList.
        case QMetaType::QStringList:
        case QMetaType::QVariantList: {
            QVariantList items;
            for (const QVariant& item : value.toList()) {
                items.append(scrubValue(item, depth + 1));
            }
            return items;
        }
        default:
            return value;
    }
}

QString filterQueryString(const QString& query) {
    QStringList parts;
    // Empty parts are dropped and a name without "=" gains one: "a=1&&b" becomes
    // "a=[Filtered]&b=[Filtered]". Names are scrubbed and cut at 64 characters, as they can hold
    // data themselves.
    for (const QString& part : query.split(u'&', Qt::SkipEmptyParts)) {
        const qsizetype equals = part.indexOf(u'=');
        parts.append(scrubText(equals >= 0 ? part.left(equals) : part, 64) + u'=' + kFiltered);
    }
    return parts.join(u'&');
}

Breadcrumb scrubBreadcrumb(Breadcrumb breadcrumb) {
    if (breadcrumb.message) {
        breadcrumb.message = scrubText(*breadcrumb.message, 500);
    }
    if (breadcrumb.data) {
        QVariantMap data = scrubMap(*breadcrumb.data, 0);
        // Read from the original data and written over scrubMap's result. scrubText alone would
        // turn "a=1&b=2" into "a=1&b=[Filtered]", since no "?" or "&" comes before the first name.
        const QVariant query = breadcrumb.data->value(QStringLiteral("http.query"));
        if (query.typeId() == QMetaType::QString) {
            data.insert(QStringLiteral("http.query"), filterQueryString(query.toString()));
        }
        breadcrumb.data = std::move(data);
    }
    return breadcrumb;
}

std::optional<Breadcrumb> scrubBreadcrumb(std::optional<Breadcrumb> breadcrumb) {
    if (!breadcrumb) {
        return std::nullopt;
    }
    return scrubBreadcrumb(std::move(*breadcrumb));
}

std::optional<QString> rewriteExceptionValue(const std::exception_ptr& error,
                                             const std::optional<QString>& text) {
    if (!text) {
        return std::nullopt;
    }
    QString rewritten = *text;
    // Rethrowing is how the type behind an exception_ptr is found. For the two types caught by
    // name, the message is rebuilt from the exception and replaces the given text; with another
    // type or no error the given text stays. Both ways end in scrubText.
    if (error) {
        try {
            std::rethrow_exception(error);
        } catch (const JsonParseError& e) {
            // With the message "unexpected end" and offset 12, the part after the kind reads ":
            // unexpected end (position 12)".
            rewritten = QLatin1String(error_kinds::kFormat) + u": " + QString::fromUtf8(e.what()) +
                        u" (position " + QString::number(e.offset()) + u')';
        } catch (const std::invalid_argument& e) {
            const QString message = QString::fromUtf8(e.what());
            rewritten = QLatin1String(error_kinds::kArgument) + u": " +
                        (message.isEmpty() ? QStringLiteral("argument invalide") : message);
        } catch (...) {
        }
    }
    return scrubText(rewritten);
}

void scrubEvent(CrashEvent& event) {
    // The thrown error is the outermost exception, the last entry.
    for (qsizetype i = 0; i < event.exceptions.size(); ++i) {
        CrashExceptionEntry& entry = event.exceptions[i];
        const bool outermost = i == event.exceptions.size() - 1;
        // Inner exceptions get a null pointer, so their text is scrubbed but not rewritten:
        // event.error describes the outermost one.
        entry.value = rewriteExceptionValue(outermost ? event.error : std::exception_ptr(), entry.value);
    }
    QList<Breadcrumb> breadcrumbs;
    for (Breadcrumb& breadcrumb : event.breadcrumbs) {
        breadcrumbs.append(scrubBreadcrumb(std::move(breadcrumb)));
    }
    event.breadcrumbs = std::move(breadcrumbs);
    if (event.request) {
        const CrashRequest& original = *event.request;
        // Built up from an empty request, so a part that is not copied here, such as a header
        // other than User-Agent, does not reach the report. `original` refers into event.request,
        // which is why the new request is moved in last.
        CrashRequest request;
        request.url = scrubText(original.url);
        request.method = original.method;
        if (original.queryString) {
            request.queryString = filterQueryString(*original.queryString);
        }
        if (original.fragment) {
            request.fragment = scrubText(*original.fragment);
        }
        // Accepts both spellings and stores the first one found under "User-Agent".
        for (const QString& name : {QStringLiteral("User-Agent"), QStringLiteral("user-agent")}) {
            if (original.headers.contains(name)) {
                request.headers.insert(QStringLiteral("User-Agent"), original.headers.value(name));
                break;
            }
        }
        event.request = std::move(request);
    }
    if (event.extra) {
        event.extra = scrubMap(*event.extra, 0);
    }
    for (auto it = event.contexts.begin(); it != event.contexts.end(); ++it) {
        // Contexts that are not maps keep their value.
        if (it.value().typeId() == QMetaType::QVariantMap) {
            it.value() = scrubValue(it.value());
        }
    }
    if (event.tags) {
        for (auto it = event.tags->begin(); it != event.tags->end(); ++it) {
            it.value() = scrubText(it.value(), 200);
        }
    }
    if (event.user) {
        // Reduces the user to the id; a user without one is removed altogether.
        if (event.user->id) {
            event.user = CrashUser{event.user->id, std::nullopt, std::nullopt, std::nullopt, {}};
        } else {
            event.user.reset();
        }
    }
    if (event.transaction) {
        event.transaction = scrubText(*event.transaction);
    }
}

}  // namespace tavik
