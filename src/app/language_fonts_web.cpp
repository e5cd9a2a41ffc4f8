/*
 * Fetches font faces over the network as languages and characters call for them, and registers
 * each with addAppFallbackFace. One LanguageFonts object holds all the state and is fed from two
 * sides: wanted languages lead through the manifest to whole faces, while text from key presses,
 * input methods and server answers is queued character by character. The queue is checked against
 * the current fonts only when the manifest is read, the common fonts are due and no face is in
 * flight. Characters still undrawn are then looked up in a sorted list of slices, which is itself
 * requested on first need.
 */
#include "app/language_fonts.h"

#include "core/api/http_client.h"
#include "core/api/interceptor.h"
#include "platform/os/browser_page.h"
#include "theme/app_fonts.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QKeyEvent>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QSet>
#include <QTimer>

#include <algorithm>
#include <memory>

namespace tavik {

namespace {

// After the first page has shown: the fonts of every language are not worth delaying it for.
constexpr int kCommonFontsDelayMs = 1500;

// Everything here is driven by signals, events and timers, so no step waits for another: each
// reply handler stores its result, then calls fetchDue() or checkMet() again, and these return
// early while something they need is missing.
class LanguageFonts : public QObject {
  public:
    // Made on first use as a child of qApp, so the application object must exist before the first
    // call.
    static LanguageFonts& instance() {
        static auto* fonts = new LanguageFonts(qApp);
        return *fonts;
    }

    void want(const QString& languageCode) {
        setAppFallbackLanguage(languageCode);
        // Languages add up and are never removed, so a language asked for before the manifest
        // arrives is served once it does.
        wanted_.insert(languageCode);
        // The delay runs once, from the first language wanted. Characters met earlier stay queued
        // until it ends, since checkMet() needs commonDue_.
        if (!commonScheduled_) {
            commonScheduled_ = true;
            QTimer::singleShot(kCommonFontsDelayMs, this, [this] {
                commonDue_ = true;
                fetchDue();
            });
        }
        fetchDue();
    }

    // Text the program did not write: its characters that no face draws are looked up in the
    // fallback slices once the fonts asked so far have come.
    void meet(QStringView text) {
        bool added = false;
        for (const char32_t character : text.toUcs4()) {
            // ASCII is passed over. Any other character is queued only the first time it is met,
            // so long or repeated answers cost a set lookup per character.
            if (character < 0x80 || met_.contains(character)) {
                continue;
            }
            met_.insert(character);
            unchecked_.append(character);
            added = true;
        }
        if (added) {
            checkMet();
        }
    }

  protected:
    // Only looks on: the base class's result lets the event go on to its receiver. Text still
    // being composed counts too, so its face can be on the way before the words are committed.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::KeyPress) {
            meet(static_cast<QKeyEvent*>(event)->text());
        } else if (event->type() == QEvent::InputMethod) {
            const auto* input = static_cast<QInputMethodEvent*>(event);
            meet(input->commitString());
            meet(input->preeditString());
        }
        return QObject::eventFilter(watched, event);
    }

  private:
    using QObject::QObject;

    QString base() const { return browser::pageOrigin() + QStringLiteral("/fonts/"); }

    // While the language's own faces are on their way a character may be theirs: the check waits
    // for them (and for the faces of every language, due a moment after the first page).
    void checkMet() {
        // A check put off here loses nothing, because the characters stay in unchecked_ and the
        // end of each fetch, fetchDue() and the arrival of the slice list all call this again.
        if (unchecked_.isEmpty() || pending_ > 0 || !commonDue_ || !manifest_) {
            return;
        }
        // Built anew for each check, so that faces added since the last one count.
        const QFontMetrics metrics(QGuiApplication::font());
        QList<char32_t> missing;
        for (const char32_t character : std::as_const(unchecked_)) {
            if (takesGlyph(character) && !metrics.inFontUcs4(character)) {
                missing.append(character);
            }
        }
        unchecked_.clear();
        if (missing.isEmpty()) {
            return;
        }
        if (!fallbacks_) {
            // Kept apart from unchecked_ until the list is here; if the request fails they stay,
            // and go along with the next one that succeeds.
            waitingForSlices_.append(missing);
            askSlices();
            return;
        }
        for (const char32_t character : std::as_const(missing)) {
            // A character that no slice holds is dropped here, and met_ keeps it from being queued
            // again.
            const QString file = sliceOf(character);
            if (!file.isEmpty()) {
                fetch(QStringLiteral("fallback/") + file, QString());
            }
        }
    }

    // The list of the slices, asked the first time a character none of the faces draws is met.
    void askSlices() {
        if (slicesAsked_) {
            return;
        }
        slicesAsked_ = true;
        QNetworkReply* reply =
            network_.get(QNetworkRequest(QUrl(base() + QStringLiteral("fallback/fallbacks.json"))));
        connect(reply, &QNetworkReply::finished, this, [this, reply] {
            reply->deleteLater();
            slicesAsked_ = false;
            const QJsonDocument document = reply->error() == QNetworkReply::NoError
                                               ? QJsonDocument::fromJson(reply->readAll())
                                               : QJsonDocument();
            if (!document.isObject()) {
                return;  // asked again with the next character missing
            }
            // Set even when the list turns out empty, which ends further requests for it.
            fallbacks_.emplace();
            for (const QJsonValue& slice : document.object().value(QStringLiteral("fallbacks")).toArray()) {
                const QString file = slice.toObject().value(QStringLiteral("file")).toString();
                for (const QJsonValue& run : slice.toObject().value(QStringLiteral("runs")).toArray()) {
                    const QJsonArray bounds = run.toArray();
                    fallbacks_->append(
                        {char32_t(bounds.at(0).toInteger()), char32_t(bounds.at(1).toInteger()), file});
                }
            }
            // sliceOf() does a binary search on the first character of each run and relies on this
            // order.
            std::sort(fallbacks_->begin(), fallbacks_->end(),
                      [](const SliceRun& a, const SliceRun& b) { return a.first < b.first; });
            // Sent through the check again instead of straight to a fetch: a face that came in the
            // meantime may already draw them.
            unchecked_.append(waitingForSlices_);
            waitingForSlices_.clear();
            checkMet();
        });
    }

    // Finds the last run starting at or before the character, then tests its end, which is
    // included. With runs 100-200 and 300-400, 250 lands on the first run, is past 200 and gives
    // an empty name; 300 gives the second run's file. Only that one run is tested, so runs are
    // expected not to overlap. Needs fallbacks_ to be set.
    QString sliceOf(char32_t character) const {
        const auto after = std::upper_bound(fallbacks_->cbegin(), fallbacks_->cend(), character,
                                            [](char32_t c, const SliceRun& run) { return c < run.first; });
        if (after == fallbacks_->cbegin()) {
            return {};
        }
        const SliceRun& run = *std::prev(after);
        return character <= run.last ? run.file : QString();
    }

    // One face of the folder, once; a failure is asked again when it is next wanted.
    void fetch(const QString& file, const QString& language) {
        if (asked_.contains(file)) {
            return;
        }
        // Marked before the reply comes, so a second request for a file in flight is ignored. A
        // face that arrives but is refused stays marked and is not fetched again.
        asked_.insert(file);
        ++pending_;
        auto clock = std::make_shared<QElapsedTimer>();
        clock->start();
        QNetworkReply* reply = network_.get(QNetworkRequest(QUrl(base() + file)));
        connect(reply, &QNetworkReply::finished, this, [this, reply, file, language, clock] {
            reply->deleteLater();
            --pending_;
            if (reply->error() != QNetworkReply::NoError) {
                asked_.remove(file);
            } else {
                const QByteArray bytes = reply->readAll();
                const QString family = addAppFallbackFace(bytes, language);
                qInfo("tavik.fonts: %s, %lld bytes in %lld ms: %s", qPrintable(file), qint64(bytes.size()),
                      qint64(clock->elapsed()), family.isEmpty() ? "refused" : qPrintable(family));
            }
            // Runs after a failure too, or characters waiting for this face would stay queued.
            checkMet();
        });
    }

    void fetchDue() {
        if (!manifest_) {
            if (!manifestAsked_) {
                manifestAsked_ = true;
                QNetworkReply* reply =
                    network_.get(QNetworkRequest(QUrl(base() + QStringLiteral("fonts.json"))));
                connect(reply, &QNetworkReply::finished, this, [this, reply] {
                    reply->deleteLater();
                    // Cleared on success and failure alike: after a failure the next language
                    // wanted, or the common fonts' timer, asks again.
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
        // Goes through every language wanted so far on each call; fetch() skips the files already
        // asked for.
        for (const QString& code : std::as_const(wanted_)) {
            for (const QJsonValue& file :
                 manifest_->value(QStringLiteral("languages")).toObject().value(code).toArray()) {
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
            if (file.isEmpty() || file.contains(u'/') || file.contains(u'\\')) {
                continue;
            }
            fetch(file, language);
        }
        // Needed when the loop started no fetch, as no reply would then come to trigger the check.
        checkMet();
    }

    struct SliceRun {
        char32_t first;
        char32_t last;
        QString file;
    };

    QNetworkAccessManager network_;
    std::optional<QJsonObject> manifest_;
    bool manifestAsked_ = false;
    bool commonScheduled_ = false;
    bool commonDue_ = false;
    QSet<QString> wanted_;
    QSet<QString> asked_;
    // Faces and slices in flight, raised in fetch() and lowered once per finished reply; the two
    // JSON lists are not counted.
    int pending_ = 0;
    QSet<char32_t> met_;
    QList<char32_t> unchecked_;
    QList<char32_t> waitingForSlices_;
    std::optional<QList<SliceRun>> fallbacks_;
    bool slicesAsked_ = false;
};

// Hands the texts of the server's answers to the fonts: another guest's name comes this way.
class TextsMetInAnswers final : public Interceptor {
  public:
    void onResponse(const ApiRequest&, const ApiResponse& response) override {
        const QByteArray& body = response.body;
        // In UTF-8 every byte of a non-ASCII character has its high bit set, so a plain ASCII body
        // is skipped without being decoded.
        if (std::any_of(body.cbegin(), body.cend(), [](char byte) { return (byte & 0x80) != 0; })) {
            LanguageFonts::instance().meet(QString::fromUtf8(body));
        }
    }
};

}  // namespace

void loadLanguageFonts(const QString& languageCode) {
    LanguageFonts::instance().want(languageCode);
}

void drawEveryCharacterMet(HttpClient& client) {
    qApp->installEventFilter(&LanguageFonts::instance());
    client.addInterceptor(std::make_unique<TextsMetInAnswers>());
}

}  // namespace tavik
