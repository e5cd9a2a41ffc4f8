#pragma once

#include <QByteArray>
#include <QCoro/QCoroTask>
#include <QString>

#include <exception>
#include <optional>
#include <string>

namespace tavik {

// A printer found for the settings page: an operating-system printer (id and label its name, no
// address) or a paired Bluetooth device (id and address its hardware address, label its name).
struct PrinterRef {
    QString id;
    QString label;
    std::optional<QString> address;

    bool operator==(const PrinterRef&) const = default;
};

class PrinterTransportException : public std::exception {
  public:
    explicit PrinterTransportException(QString message);
    const QString& message() const { return message_; }
    // "PrinterTransportException: " followed by the message.
    QString toString() const;
    const char* what() const noexcept override { return what_.c_str(); }

  private:
    QString message_;
    std::string what_;
};

// Carries an already built job of raw printer bytes to one printer. send() completes when the
// bytes are handed over and fails with an exception otherwise; each call is its own connection
// or job.
class PrinterTransport {
  public:
    virtual ~PrinterTransport() = default;
    virtual QCoro::Task<> send(QByteArray bytes) = 0;
    // Names the printer, so that jobs to the same one can wait for each other.
    virtual QString printerKey() const = 0;
};

}  // namespace tavik
