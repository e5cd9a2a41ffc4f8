#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QJsonObject>
#include <QString>

#include <chrono>
#include <optional>
#include <utility>

namespace tavik::demo {

// Signed tokens shaped like the real server's (HS256 JWT: header.payload.signature in base64url).
// The back-end keeps its key in its database, so that the tokens it gave live until they expire
// across its restarts.
class DemoTokens {
  public:
    // A key drawn now.
    DemoTokens();
    explicit DemoTokens(QByteArray key) : key_(std::move(key)) {}

    const QByteArray& key() const { return key_; }

    // A token carrying `claims` plus "iat" and "exp".
    QString issue(QJsonObject claims, std::chrono::seconds lifetime, const QDateTime& now) const;
    // The claims of a token this process signed that has not expired; none otherwise.
    std::optional<QJsonObject> verify(const QString& token, const QDateTime& now) const;
    // The claims of a token this process signed, expired or not.
    std::optional<QJsonObject> verifySignature(const QString& token) const;
    // An opaque random text (refresh tokens, secrets).
    static QString opaque();

  private:
    QByteArray sign(const QByteArray& headerAndPayload) const;

    QByteArray key_;
};

}  // namespace tavik::demo
