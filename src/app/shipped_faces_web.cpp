#include "app/shipped_faces.h"

#include "platform/os/browser_page.h"
#include "theme/app_fonts.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QUrl>

#include <memory>

namespace tavik {

namespace {

struct FacesOnTheirWay {
    QList<QByteArray> fetched;
    qsizetype pending = 0;
    QElapsedTimer clock;
};

}  // namespace

void fetchShippedFaces() {
    static bool asked = false;
    const QStringList files = appFacesToFetch();
    if (asked || files.isEmpty()) {
        return;
    }
    asked = true;
    auto* network = new QNetworkAccessManager(qApp);
    auto faces = std::make_shared<FacesOnTheirWay>();
    faces->pending = files.size();
    faces->clock.start();
    const QString base = browser::pageOrigin() + QStringLiteral("/fonts/");
    for (const QString& file : files) {
        QNetworkReply* reply = network->get(QNetworkRequest(QUrl(base + file)));
        QObject::connect(reply, &QNetworkReply::finished, network, [network, reply, file, faces] {
            reply->deleteLater();
            if (reply->error() == QNetworkReply::NoError) {
                faces->fetched.append(reply->readAll());
                qInfo("tavik.fonts: %s, %lld bytes in %lld ms", qPrintable(file),
                      qint64(faces->fetched.constLast().size()), qint64(faces->clock.elapsed()));
            } else {
                qWarning("tavik.fonts: %s not fetched: %s", qPrintable(file),
                         qPrintable(reply->errorString()));
            }
            if (--faces->pending == 0) {
                addAppFetchedFaces(faces->fetched);
                network->deleteLater();
            }
        });
    }
}

}  // namespace tavik
