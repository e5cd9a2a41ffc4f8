#include "app/language_fonts.h"

#include "platform/os/browser_page.h"
#include "theme/app_fonts.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QSet>
#include <QTimer>

namespace tavik {

namespace {

// After the first page has shown: the fonts of every language are not worth delaying it for.
constexpr int kCommonFontsDelayMs = 1500;

class LanguageFonts : public QObject {
  public:
    static LanguageFonts& instance() {
        static auto* fonts = new LanguageFonts(qApp);
        return *fonts;
    }

    void want(const QString& languageCode) {
        setAppFallbackLanguage(languageCode);
        wanted_.insert(languageCode);
        if (!commonScheduled_) {
            commonScheduled_ = true;
            QTimer::singleShot(kCommonFontsDelayMs, this, [this] {
                commonDue_ = true;
                fetchDue();
            });
        }
        fetchDue();
    }

  private:
    using QObject::QObject;

    QString base() const { return browser::pageOrigin() + QStringLiteral("/fonts/"); }

    void fetchDue() {
        if (!manifest_) {
            if (!manifestAsked_) {
                manifestAsked_ = true;
                QNetworkReply* reply = network_.get(QNetworkRequest(QUrl(base() + QStringLiteral("fonts.json"))));
                connect(reply, &QNetworkReply::finished, this, [this, reply] {
                    reply->deleteLater();
                    manifestAsked_ = false;
                    if (reply->error() != QNetworkReply::NoError) {
                        return;
                    }
                    const QJsonDocument document = QJsonDocument::fromJson(reply->readAll());
                    if (document.isObject()) {
                        manifest_ = document.object();
                        fetchDue();
                    }
                });
            }
            return;
        }
        // Each file with the language it is cut for (empty: every language).
        QList<std::pair<QString, QString>> files;
        for (const QString& code : std::as_const(wanted_)) {
            for (const QJsonValue& file : manifest_->value(QStringLiteral("languages")).toObject().value(code).toArray()) {
                files.append({file.toString(), code});
            }
        }
        if (commonDue_) {
            for (const QJsonValue& file : manifest_->value(QStringLiteral("all")).toArray()) {
                files.append({file.toString(), QString()});
            }
        }
        for (const auto& [file, language] : std::as_const(files)) {
            // A plain name of the manifest's own folder, nothing else.
            if (file.isEmpty() || file.contains(u'/') || file.contains(u'\\') || asked_.contains(file)) {
                continue;
            }
            asked_.insert(file);
            QNetworkReply* reply = network_.get(QNetworkRequest(QUrl(base() + file)));
            connect(reply, &QNetworkReply::finished, this, [this, reply, file = file, language = language] {
                reply->deleteLater();
                if (reply->error() != QNetworkReply::NoError) {
                    asked_.remove(file);  // asked again with the next language shown
                    return;
                }
                const QByteArray bytes = reply->readAll();
                const QString family = addAppFallbackFace(bytes, language);
                qInfo("tavik.fonts: %s, %lld bytes: %s", qPrintable(file), qint64(bytes.size()),
                      family.isEmpty() ? "refused" : qPrintable(family));
            });
        }
    }

    QNetworkAccessManager network_;
    std::optional<QJsonObject> manifest_;
    bool manifestAsked_ = false;
    bool commonScheduled_ = false;
    bool commonDue_ = false;
    QSet<QString> wanted_;
    QSet<QString> asked_;
};

}  // namespace

void loadLanguageFonts(const QString& languageCode) {
    LanguageFonts::instance().want(languageCode);
}

}  // namespace tavik
