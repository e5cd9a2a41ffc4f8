#pragma once

#include <QCoro/QCoroTask>
#include <QList>
#include <QObject>
#include <QString>

#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace tavik {

// The card-terminal vendor's SDK as the application uses it: initialise with a connection-token
// provider, find the connected reader, discover tap-to-pay readers as a stream of lists, connect
// one with a configuration and a delegate, retrieve a payment intent by its client secret,
// collect a payment method as a cancellable operation, confirm and cancel an intent. Every
// failure is a TerminalSdkException with the SDK's error code and message.

// Error codes the SDK reports (the vendor's names).
namespace terminal_error {
inline constexpr char kCanceled[] = "canceled";
inline constexpr char kDeclinedByStripeApi[] = "declinedByStripeApi";
inline constexpr char kDeclinedByReader[] = "declinedByReader";
inline constexpr char kNotConnectedToReader[] = "notConnectedToReader";
inline constexpr char kReaderBusy[] = "readerBusy";
inline constexpr char kPaymentIntentNotFound[] = "paymentIntentNotFound";
inline constexpr char kUnsupportedPlatform[] = "unsupportedPlatform";
}  // namespace terminal_error

class TerminalSdkException : public std::exception {
  public:
    TerminalSdkException(QString code, QString message);
    const QString& code() const { return code_; }
    const QString& message() const { return message_; }
    const char* what() const noexcept override { return what_.c_str(); }

  private:
    QString code_;
    QString message_;
    std::string what_;
};

struct TerminalReader {
    QString serialNumber;
    QString label;
    bool simulated = false;

    bool operator==(const TerminalReader&) const = default;
};

struct TerminalPaymentIntent {
    QString id;
    QString clientSecret;
    QString status;  // "requires_payment_method", "requires_confirmation", "succeeded", "canceled"

    bool operator==(const TerminalPaymentIntent&) const = default;
};

// Receives the connected reader's events; every method does nothing unless overridden.
class TerminalReaderDelegate {
  public:
    virtual ~TerminalReaderDelegate() = default;
    virtual void onRequestReaderDisplayMessage(const QString& /*messageName*/) {}
    virtual void onRequestReaderInput(const QStringList& /*inputOptions*/) {}
    virtual void onStartInstallingUpdate() {}
    virtual void onReportReaderSoftwareUpdateProgress(double /*progress*/) {}
    virtual void onFinishInstallingUpdate() {}
    virtual void onReaderReconnectStarted() {}
    virtual void onReaderReconnectSucceeded() {}
    virtual void onReaderReconnectFailed() {}
    virtual void onDisconnect() {}
};

struct TapToPayDiscoveryConfiguration {
    bool simulated = false;
};

// The yes/no settings are left unset unless the caller sets them.
struct TapToPayConnectionConfiguration {
    QString locationId;
    std::shared_ptr<TerminalReaderDelegate> delegate;
    std::optional<bool> autoReconnectOnUnexpectedDisconnect;
    std::optional<bool> failIfInUse;
    std::optional<bool> tosAcceptancePermitted;
    std::optional<bool> merchantDisplayNameShown;
};

// A running discovery: `updated` carries each list of readers found so far; `failed` ends it.
class TerminalDiscovery : public QObject {
    Q_OBJECT
  public:
    // Stops the discovery; nothing is emitted afterwards.
    virtual void cancel() = 0;

  Q_SIGNALS:
    void updated(const QList<TerminalReader>& readers);
    void failed(const QString& code, const QString& message);
};

// Collecting a payment method for an intent. result() is awaited once; cancel() makes it fail
// with the "canceled" code while it waits for the card.
class TerminalCollectOperation {
  public:
    virtual ~TerminalCollectOperation() = default;
    virtual QCoro::Task<TerminalPaymentIntent> result() = 0;
    virtual void cancel() = 0;
};

using ConnectionTokenProvider = std::function<QCoro::Task<QString>()>;

class CardTerminalSdk {
  public:
    virtual ~CardTerminalSdk() = default;

    // Whether this platform has a tap-to-pay reader at all.
    virtual bool isAvailable() const = 0;
    // The SDK calls the provider whenever it needs a connection token.
    virtual void initialize(ConnectionTokenProvider fetchToken) = 0;
    virtual std::optional<TerminalReader> connectedReader() const = 0;
    virtual std::unique_ptr<TerminalDiscovery> discoverReaders(
        const TapToPayDiscoveryConfiguration& config) = 0;
    virtual QCoro::Task<TerminalReader> connectReader(const TerminalReader& reader,
                                                      const TapToPayConnectionConfiguration& config) = 0;
    virtual QCoro::Task<TerminalPaymentIntent> retrievePaymentIntent(const QString& clientSecret) = 0;
    virtual std::unique_ptr<TerminalCollectOperation> collectPaymentMethod(
        const TerminalPaymentIntent& intent) = 0;
    virtual QCoro::Task<TerminalPaymentIntent> confirmPaymentIntent(const TerminalPaymentIntent& intent) = 0;
    virtual QCoro::Task<TerminalPaymentIntent> cancelPaymentIntent(const TerminalPaymentIntent& intent) = 0;
};

}  // namespace tavik
