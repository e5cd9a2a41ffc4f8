#include "app/language_fonts.h"

#include "platform/os/browser_page.h"
#include "theme/app_text_styles.h"

#include <QApplication>
#include <QFont>
#include <QFontDatabase>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QSet>
#include <QTimer>
#include <QWidget>

namespace tavik {

namespace {

// The faces the pages ask for; the fetched ones become their fallbacks.
const QStringList kShippedFamilies{QStringLiteral("Inter"), QStringLiteral("DM Mono")};
// After the first page has shown: the fonts of every language are not worth delaying it for.
constexpr int kCommonFontsDelayMs = 1500;

class LanguageFonts : public QObject {
  public:
    static LanguageFonts& instance() {
        static auto* fonts = new LanguageFonts(qApp);
        return *fonts;
    }

    void want(const QString& languageCode) {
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
        QStringList files;
        for (const QString& code : std::as_const(wanted_)) {
            for (const QJsonValue& file : manifest_->value(QStringLiteral("languages")).toObject().value(code).toArray()) {
                files.append(file.toString());
            }
        }
        if (commonDue_) {
            for (const QJsonValue& file : manifest_->value(QStringLiteral("all")).toArray()) {
                files.append(file.toString());
            }
        }
        for (const QString& file : std::as_const(files)) {
            // A plain name of the manifest's own folder, nothing else.
            if (file.isEmpty() || file.contains(u'/') || file.contains(u'\\') || asked_.contains(file)) {
                continue;
            }
            asked_.insert(file);
            const QString family =
                manifest_->value(QStringLiteral("families")).toObject().value(file).toString();
            QNetworkReply* reply = network_.get(QNetworkRequest(QUrl(base() + file)));
            connect(reply, &QNetworkReply::finished, this, [this, reply, file, family] {
                reply->deleteLater();
                if (reply->error() != QNetworkReply::NoError) {
                    asked_.remove(file);  // asked again with the next language shown
                    return;
                }
                add(reply->readAll(), family);
            });
        }
    }

    void add(const QByteArray& bytes, const QString& family) {
        // The fallback first, so that the database's change clears the engines made without it.
        if (!family.isEmpty()) {
            for (const QString& shipped : kShippedFamilies) {
                if (!QFont::substitutes(shipped).contains(family)) {
                    QFont::insertSubstitution(shipped, family);
                }
            }
        }
        const int id = QFontDatabase::addApplicationFontFromData(bytes);
        qInfo("tavik.fonts: %s, %lld bytes: %s", qPrintable(family), qint64(bytes.size()),
              id < 0 ? "refused" : qPrintable(QFontDatabase::applicationFontFamilies(id).join(u", ")));
        if (id < 0) {
            return;
        }
        // The text styles fall back on it from now on; the widgets already made take it too, and
        // texts laid out with empty boxes measure and draw again with the new glyphs.
        addAppFallbackFamily(family);
        const QStringList fallbacks = appFallbackFamilies();
        for (QWidget* widget : QApplication::allWidgets()) {
            QFont font = widget->font();
            const QStringList families = font.families();
            if (!families.isEmpty() && kShippedFamilies.contains(families.constFirst()) &&
                families.mid(1) != fallbacks) {
                font.setFamilies(QStringList{families.constFirst()} + fallbacks);
                widget->setFont(font);
            }
            QEvent change(QEvent::FontChange);
            QCoreApplication::sendEvent(widget, &change);
            widget->update();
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
