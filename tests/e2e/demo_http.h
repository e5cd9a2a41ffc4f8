#pragma once

// A signed-in person's requests to the demo back-end, sent as the application sends them, for the
// end-to-end tests that read what the server answers (files, counts) beside what the screens show.

#include "backend/demo_backend.h"

#include <QByteArray>
#include <QJsonObject>
#include <QList>
#include <QNetworkAccessManager>
#include <QPair>
#include <QString>
#include <QUrl>

#include <utility>

namespace tavik::e2e {

class DemoHttp {
  public:
    using Query = QList<QPair<QString, QString>>;

    // Nobody signed in.
    explicit DemoHttp(demo::DemoBackend& backend);
    // Signs in with the e-mail and password (the test fails when the demo refuses them).
    DemoHttp(demo::DemoBackend& backend, const QString& email, const QString& password);
    // A demo back-end that runs as its own process, with the bearer token given (none: nobody).
    explicit DemoHttp(QUrl base, QString token = {}) : base_(std::move(base)), token_(std::move(token)) {}

    // Signs in as the Halles' counter till, then its operator by PIN (the test fails when the demo
    // refuses either).
    void signInByPin(const QString& pin);

    void setToken(const QString& token) { token_ = token; }
    void setBase(const QUrl& base) { base_ = base; }

    // The status and body of the answer.
    std::pair<int, QByteArray> get(const QString& path, const Query& query = {});
    std::pair<int, QByteArray> post(const QString& path, const QJsonObject& body);
    // Any method, with a query and a JSON body (none when empty), as a guest's page sends it.
    std::pair<int, QByteArray> request(const QByteArray& verb, const QString& path, const Query& query,
                                       const QJsonObject& body = {});
    // The body of a GET that must answer 200 (the test fails otherwise).
    QByteArray bytes(const QString& path, const Query& query = {});
    QJsonObject object(const QString& path, const Query& query = {});

  private:
    std::pair<int, QByteArray> send(const QByteArray& verb, const QString& path, const Query& query,
                                    const QByteArray& body);

    QUrl base_;
    QString token_;
    QNetworkAccessManager network_;
};

}  // namespace tavik::e2e
