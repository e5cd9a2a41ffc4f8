/*
 * Builds the "code: message" text up front, because what() returns a pointer into it.
 */
#include "platform/terminal/card_terminal_sdk.h"

namespace tavik {

// what_ reads the two members above it, so it must stay declared after them.
TerminalSdkException::TerminalSdkException(QString code, QString message)
    : code_(std::move(code)),
      message_(std::move(message)),
      what_(QString(code_ + u": " + message_).toStdString()) {}

}  // namespace tavik
