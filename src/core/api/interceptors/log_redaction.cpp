#include "core/api/interceptors/log_redaction.h"

#include <QLatin1StringView>
#include <QStringList>

#include <algorithm>
#include <array>

namespace tavik::log_redaction {

namespace {

using L = QLatin1StringView;

constexpr std::array kSecretWords{L("password"), L("passwd"), L("pwd"),    L("passe"),     L("pin"),
                                  L("secret"),   L("token"),  L("otp"),    L("cvc"),       L("cvv"),
                                  L("pincode"),  L("newpin"), L("oldpin"), L("currentpin")};
constexpr std::array kSecretEndings{L("password"), L("secret"), L("token")};

QStringList wordsOf(QStringView key) {
    QStringList words;
    QString current;
    for (qsizetype i = 0; i < key.size(); ++i) {
        const QChar c = key[i];
        if (!c.isLetterOrNumber()) {
            if (!current.isEmpty()) {
                words.append(current);
                current.clear();
            }
            continue;
        }
        if (c.isUpper() && !current.isEmpty() && current.back().isLower()) {
            words.append(current);
            current.clear();
        }
        current.append(c.toLower());
    }
    if (!current.isEmpty()) {
        words.append(current);
    }
    return words;
}

QString cutWithLength(const QString& text, qsizetype maxChars) {
    if (text.size() <= maxChars) {
        return text;
    }
    return text.left(maxChars) + QStringLiteral("... (%1 characters)").arg(text.size());
}

}  // namespace

bool masks(QStringView key, JsonView value) {
    // A flag is never a secret ("requires_user_pin"), nor is a missing value.
    return !value.isNull() && !value.isBool() && isSecretKey(key);
}

bool isSecretKey(QStringView key) {
    const QString lower = key.toString().toLower();
    if (lower == QLatin1String("authorization") || lower == QLatin1String("cookie") ||
        lower == QLatin1String("set-cookie")) {
        return true;
    }
    const QStringList words = wordsOf(key);
    // Links that by themselves grant access: a bank's consent page, a stored document.
    const QString joined = words.join(QString());
    if (joined == QLatin1String("consenturl") || joined == QLatin1String("downloadurl")) {
        return true;
    }
    return std::any_of(words.begin(), words.end(), [](const QString& word) {
        return std::find(kSecretWords.begin(), kSecretWords.end(), word) != kSecretWords.end() ||
               std::any_of(kSecretEndings.begin(), kSecretEndings.end(),
                           [&word](L ending) { return word.endsWith(ending); });
    });
}

Json redacted(JsonView value) {
    if (value.isObject()) {
        Json out = Json::object();
        for (qsizetype i = 0; i < value.size(); ++i) {
            const std::string_view key = value.keyUtf8At(i);
            const QString name = QString::fromUtf8(key.data(), static_cast<qsizetype>(key.size()));
            out.set(key, masks(name, value.valueAt(i)) ? Json(kMask) : redacted(value.valueAt(i)));
        }
        return out;
    }
    if (value.isArray()) {
        Json out = Json::array();
        for (qsizetype i = 0; i < value.size(); ++i) {
            out.append(redacted(value.at(i)));
        }
        return out;
    }
    return value.toJson();
}

QString redactedPath(QStringView path) {
    static constexpr QStringView kLinkSegment = u"/hold-links/";
    QString out = path.toString();
    qsizetype from = 0;
    while ((from = out.indexOf(kLinkSegment, from)) >= 0) {
        const qsizetype start = from + kLinkSegment.size();
        qsizetype end = start;
        while (end < out.size() && out[end] != u'/' && out[end] != u'?' && out[end] != u'#') {
            ++end;
        }
        if (end > start) {
            out.replace(start, end - start, QString::fromLatin1(kMask));
        }
        from = start;
    }
    return out;
}

bool isCredentialPath(QStringView path) {
    const qsizetype q = path.indexOf(u'?');
    const QStringView p = q < 0 ? path : path.left(q);
    return p.contains(L("/auth/")) || p.endsWith(L("/change-password")) || p.endsWith(L("/change-pin")) ||
           p.contains(L("/terminal/connection-token")) || p.contains(L("/terminal/payment-intents")) ||
           p.contains(L("/einvoice-config/configure-pa/"));
}

HttpHeaders redactedHeaders(const HttpHeaders& headers) {
    HttpHeaders out;
    for (const auto& [name, value] : headers) {
        out.append({name, isSecretKey(QString::fromLatin1(name)) ? QByteArray(kMask) : value});
    }
    return out;
}

QueryParams redactedQuery(const QueryParams& query) {
    QueryParams out;
    for (const auto& [key, value] : query) {
        out.append({key, isSecretKey(key) ? QVariant(QString::fromLatin1(kMask)) : value});
    }
    return out;
}

QString describeBody(const QByteArray& body, QByteArrayView contentType, qsizetype maxChars) {
    if (body.trimmed().isEmpty()) {
        return {};
    }
    try {
        return cutWithLength(redacted(Json::parse(body)).toText(), maxChars);
    } catch (const JsonParseError&) {
        return QStringLiteral("<%1 bytes of %2>").arg(body.size()).arg(QString::fromLatin1(contentType));
    }
}

QString describeBody(const RequestBody& body, qsizetype maxChars) {
    if (const Json* json = std::get_if<Json>(&body)) {
        return cutWithLength(redacted(*json).toText(), maxChars);
    }
    if (const MultipartForm* form = std::get_if<MultipartForm>(&body)) {
        QStringList parts;
        for (const MultipartPart& part : form->parts) {
            parts.append(QStringLiteral("%1 (%2 bytes)").arg(part.name).arg(part.body.size()));
        }
        return QStringLiteral("<multipart: ") + parts.join(QStringLiteral(", ")) + u'>';
    }
    return {};
}

}  // namespace tavik::log_redaction
