// The web program's animations: rlottie does not run in the browser, so its build draws every
// frame beforehand with the desktop's engine (tavik-lottie-frames, lottie_frame_sequence.h) into
// files beside the program ("/animations/" on the page's origin). An animation asks for its file
// at its first drawing, in its own colours or in two tones when the page recolours it, and plays
// those frames as the desktop plays its own; until they arrive it draws nothing.

#include "shared/utils/lottie_engine.h"

#include "platform/os/browser_page.h"
#include "shared/utils/lottie_frame_sequence.h"

#include <QCoreApplication>
#include <QHash>
#include <QImage>
#include <QLoggingCategory>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPainter>
#include <QSet>
#include <QTimer>

#include <chrono>
#include <memory>
#include <vector>

namespace tavik {

namespace {

Q_LOGGING_CATEGORY(lottieFramesLog, "tavik.lottie")

// Each file fetched once in the page's life (again after a failure), shared by the animations that
// play it.
class FramesFiles : public QObject {
  public:
    using Listener = std::function<void()>;

    static FramesFiles& instance() {
        static auto* files = new FramesFiles(qApp);
        return *files;
    }

    // The frames of `name`, null until they have arrived.
    std::shared_ptr<const LottieFrameSequence> frames(const QString& name) const {
        const auto found = entries_.constFind(name);
        return found == entries_.cend() ? nullptr : found->frames;
    }

    // Asks for the frames of `name` unless they are there or on their way; `listener` runs once
    // they have arrived, while its owner keeps it.
    void want(const QString& name, const std::shared_ptr<Listener>& listener) {
        Entry& entry = entries_[name];
        if (!entry.frames) {
            entry.listeners.push_back(listener);
            if (!entry.asked) {
                ask(name, entry);
            }
        }
    }

  private:
    struct Entry {
        std::shared_ptr<const LottieFrameSequence> frames;
        std::vector<std::weak_ptr<Listener>> listeners;
        bool asked = false;
        int failures = 0;
    };

    static constexpr int kMostTries = 4;
    static constexpr std::chrono::milliseconds kRetryDelay{750};

    using QObject::QObject;

    void ask(const QString& name, Entry& entry) {
        entry.asked = true;
        const QUrl url(browser::pageOrigin() + QStringLiteral("/animations/") + name);
        QNetworkReply* reply = network_.get(QNetworkRequest(url));
        connect(reply, &QNetworkReply::finished, this, [this, reply, name] {
            reply->deleteLater();
            Entry& arrived = entries_[name];
            QString error;
            std::optional<LottieFrameSequence> sequence;
            if (reply->error() != QNetworkReply::NoError) {
                error = reply->errorString();
            } else {
                sequence = decodeLottieFrames(reply->readAll(), &error);
            }
            if (!sequence) {
                qCWarning(lottieFramesLog).noquote() << "frames" << name << "unavailable:" << error;
                // A busy server or a dropped connection: asked again a little later for the
                // animations playing now. After a few tries, only the next animation that plays
                // it asks again.
                if (++arrived.failures < kMostTries) {
                    QTimer::singleShot(kRetryDelay * arrived.failures, this, [this, name] {
                        Entry& again = entries_[name];
                        if (!again.frames) {
                            ask(name, again);
                        }
                    });
                    return;
                }
                arrived.asked = false;
                arrived.failures = 0;
                arrived.listeners.clear();
                return;
            }
            arrived.frames = std::make_shared<const LottieFrameSequence>(std::move(*sequence));
            const std::vector<std::weak_ptr<Listener>> listeners = std::exchange(arrived.listeners, {});
            for (const std::weak_ptr<Listener>& weak : listeners) {
                if (const std::shared_ptr<Listener> listener = weak.lock()) {
                    (*listener)();
                }
            }
        });
    }

    QNetworkAccessManager network_;
    QHash<QString, Entry> entries_;
};

class FramesAnimation final : public LottieAnimation {
  public:
    FramesAnimation(const QByteArray& json, const LottieDocumentFacts& facts, std::string key)
        : plainName_(lottieFramesFileName(json, false)),
          twoToneName_(lottieFramesFileName(json, true)),
          facts_(facts),
          key_(std::move(key)),
          listener_(std::make_shared<FramesFiles::Listener>([this] {
              if (changed_) {
                  changed_();
              }
          })) {}

    std::size_t totalFrame() const override { return std::size_t(facts_.frameCount); }
    double frameRate() const override { return facts_.frameRate; }

    void setStrokeColor(const std::string& keyPath, const QColor& color) override {
        recolour(keyPath, stroke_, color);
    }
    void setFillColor(const std::string& keyPath, const QColor& color) override {
        recolour(keyPath, fill_, color);
    }

    void onDrawingChanged(std::function<void()> changed) override { changed_ = std::move(changed); }

    void render(std::size_t frame, std::uint32_t* pixels, std::size_t width, std::size_t height,
                std::size_t bytesPerLine) override {
        // The two tones only when the page gave both: one of them alone keeps the other's own
        // colours, which two weights cannot tell apart.
        const bool twoTone = fill_.isValid() && stroke_.isValid();
        const QString& name = twoTone ? twoToneName_ : plainName_;
        FramesFiles& files = FramesFiles::instance();
        // Once per animation: a file that cannot be had is not asked for again at every frame.
        if (!wanted_.contains(name)) {
            wanted_.insert(name);
            files.want(name, listener_);
        }
        const std::shared_ptr<const LottieFrameSequence> sequence = files.frames(name);
        if (!sequence || sequence->frames.isEmpty()) {
            return;
        }
        const qsizetype index = qMin(qsizetype(frame), sequence->frames.size() - 1);
        QImage drawn = QImage::fromData(sequence->frames.at(index), "PNG");
        if (drawn.isNull()) {
            return;
        }
        if (twoTone) {
            drawn = twoToneFrame(drawn, fill_, stroke_);
        }
        QImage target(reinterpret_cast<uchar*>(pixels), int(width), int(height), qsizetype(bytesPerLine),
                      QImage::Format_ARGB32_Premultiplied);
        QPainter painter(&target);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        // As the desktop's engine does: the document's proportions kept, centred in the box.
        const QSize fitted = drawn.size().scaled(int(width), int(height), Qt::KeepAspectRatio);
        const QRect place(QPoint((int(width) - fitted.width()) / 2, (int(height) - fitted.height()) / 2),
                          fitted);
        painter.drawImage(place, drawn);
    }

  private:
    void recolour(const std::string& keyPath, QColor& tone, const QColor& color) {
        if (keyPath == "**") {
            tone = color;
        } else {
            qCWarning(lottieFramesLog) << "the web program recolours whole animations only, not"
                                       << keyPath.c_str() << "of" << key_.c_str();
        }
    }

    QString plainName_;
    QString twoToneName_;
    LottieDocumentFacts facts_;
    std::string key_;
    QColor fill_;
    QColor stroke_;
    std::function<void()> changed_;
    std::shared_ptr<FramesFiles::Listener> listener_;
    QSet<QString> wanted_;
};

class FramesEngine final : public LottieEngine {
  public:
    std::unique_ptr<LottieAnimation> read(const std::string& json, const std::string& key) override {
        const QByteArray bytes = QByteArray::fromStdString(json);
        const std::optional<LottieDocumentFacts> facts = readLottieDocumentFacts(bytes);
        if (!facts) {
            return nullptr;
        }
        return std::make_unique<FramesAnimation>(bytes, *facts, key);
    }
};

}  // namespace

LottieEngine* lottieEngine(QString*) {
    static FramesEngine engine;
    return &engine;
}

}  // namespace tavik
