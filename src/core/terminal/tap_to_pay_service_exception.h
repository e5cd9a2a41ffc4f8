#pragma once

#include <QString>

#include <exception>
#include <string>

namespace tavik {

// A failure of the Tap to Pay service, with a code the till's sheet turns into a message.
class TapToPayServiceException : public std::exception {
  public:
    static constexpr char kReaderNotFound[] = "READER_NOT_FOUND";
    static constexpr char kCancelled[] = "CANCELLED";
    static constexpr char kCardDeclined[] = "CARD_DECLINED";
    static constexpr char kSdkError[] = "SDK_ERROR";
    static constexpr char kUnsupportedPlatform[] = "UNSUPPORTED_PLATFORM";

    TapToPayServiceException(QString code, QString message);

    const QString& code() const { return code_; }
    const QString& message() const { return message_; }
    // "TapToPayServiceException(<code>): <message>"
    QString toString() const;
    const char* what() const noexcept override { return what_.c_str(); }

  private:
    QString code_;
    QString message_;
    std::string what_;
};

}  // namespace tavik
