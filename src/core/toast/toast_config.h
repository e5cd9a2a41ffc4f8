#pragma once

// Header-only and QtCore-only: notifiers and services of every layer build toasts.

#include <QDateTime>
#include <QLoggingCategory>
#include <QString>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>

namespace tavik {

// "tavik.toast"
inline const QLoggingCategory& lcToast() {
    static const QLoggingCategory category("tavik.toast");
    return category;
}

enum class ToastVariant { success, error, warning, info, neutral };

// "success", "error"...
inline QString variantName(ToastVariant variant) {
    switch (variant) {
        case ToastVariant::success:
            return QStringLiteral("success");
        case ToastVariant::error:
            return QStringLiteral("error");
        case ToastVariant::warning:
            return QStringLiteral("warning");
        case ToastVariant::info:
            return QStringLiteral("info");
        case ToastVariant::neutral:
            break;
    }
    return QStringLiteral("neutral");
}

// "ToastVariant.success"...
inline QString toString(ToastVariant variant) {
    return QStringLiteral("ToastVariant.") + variantName(variant);
}

// One button on a toast. Two actions are equal when they have the same label and the very same
// callback (copies of one action share it).
class ToastAction {
  public:
    ToastAction(QString label, std::function<void()> onPressed)
        : label_(std::move(label)),
          onPressed_(std::make_shared<const std::function<void()>>(std::move(onPressed))) {}

    const QString& label() const { return label_; }
    void press() const {
        if (*onPressed_) {
            (*onPressed_)();
        }
    }

    bool operator==(const ToastAction& other) const {
        return label_ == other.label_ && onPressed_ == other.onPressed_;
    }

    // "ToastAction(label: Annuler, onPressed: 0x...)"
    QString toString() const {
        return QStringLiteral("ToastAction(label: %1, onPressed: 0x%2)")
            .arg(label_, QString::number(quintptr(onPressed_.get()), 16));
    }

  private:
    QString label_;
    std::shared_ptr<const std::function<void()>> onPressed_;
};

// One toast. Made only through the factories, which read the time once for createdAt and the id.
struct ToastConfig {
    static constexpr std::chrono::milliseconds kErrorDuration{8000};
    static constexpr std::chrono::milliseconds kWarningDuration{6000};
    static constexpr std::chrono::milliseconds kDefaultDuration{4000};

    QString id;
    ToastVariant variant = ToastVariant::neutral;
    QString title;
    std::chrono::milliseconds duration = kDefaultDuration;  // visible time, counted once shown
    QDateTime createdAt;                                    // local time
    std::optional<QString> description;                     // never an empty text
    std::optional<ToastAction> action;

    static ToastConfig success(QString title, std::optional<QString> description = std::nullopt,
                               std::optional<ToastAction> action = std::nullopt) {
        return make(ToastVariant::success, std::move(title), std::move(description), std::move(action),
                    kDefaultDuration);
    }
    static ToastConfig error(QString title, std::optional<QString> description = std::nullopt,
                             std::optional<ToastAction> action = std::nullopt) {
        return make(ToastVariant::error, std::move(title), std::move(description), std::move(action),
                    kErrorDuration);
    }
    static ToastConfig warning(QString title, std::optional<QString> description = std::nullopt,
                               std::optional<ToastAction> action = std::nullopt) {
        return make(ToastVariant::warning, std::move(title), std::move(description), std::move(action),
                    kWarningDuration);
    }
    // Information and neutral toasts carry no action.
    static ToastConfig info(QString title, std::optional<QString> description = std::nullopt) {
        return make(ToastVariant::info, std::move(title), std::move(description), std::nullopt,
                    kDefaultDuration);
    }
    static ToastConfig neutral(QString title, std::optional<QString> description = std::nullopt) {
        return make(ToastVariant::neutral, std::move(title), std::move(description), std::nullopt,
                    kDefaultDuration);
    }

    bool operator==(const ToastConfig&) const = default;

    QString toString() const {
        return QStringLiteral(
                   "ToastConfig(id: %1, variant: %2, title: %3, duration: %4 ms, createdAt: %5, description: "
                   "%6, "
                   "action: %7)")
            .arg(id, tavik::toString(variant), title, QString::number(duration.count()),
                 createdAt.toString(Qt::ISODateWithMs), description.value_or(QStringLiteral("null")),
                 action ? action->toString() : QStringLiteral("null"));
    }

    // How long a reader needs for a message: a second and a half to see it come, then some fifteen
    // characters a second, at most fifteen seconds. A toast stays its kind's time, or this when it
    // is longer, so that a long message is read to its end.
    static std::chrono::milliseconds readingTime(const QString& title,
                                                 const std::optional<QString>& description) {
        const qsizetype characters = title.size() + (description ? description->size() : 0);
        return std::min(std::chrono::milliseconds(1000 + 40 * characters), std::chrono::milliseconds(15000));
    }

  private:
    static ToastConfig make(ToastVariant variant, QString title, std::optional<QString> description,
                            std::optional<ToastAction> action, std::chrono::milliseconds duration) {
        // The time stamp alone is not unique: two toasts made within the same instant would share
        // an id and be dismissed together. A counter makes every id distinct.
        static std::atomic<quint64> sequence{0};
        ToastConfig config;
        config.createdAt = QDateTime::currentDateTime();
        config.id =
            QStringLiteral("toast_%1_%2").arg(config.createdAt.toMSecsSinceEpoch() * 1000).arg(++sequence);
        config.variant = variant;
        config.title = std::move(title);
        if (description && !description->isEmpty()) {
            config.description = std::move(description);
        }
        config.duration = std::max(duration, readingTime(config.title, config.description));
        config.action = std::move(action);
        return config;
    }
};

}  // namespace tavik
