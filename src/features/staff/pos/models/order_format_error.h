#pragma once

// The read failures of the order records that carry a message of their own.

#include "core/utils/json.h"

#include <QString>

namespace tavik::pos {

// A line of an order record that cannot be read as any of its kinds: carries the key and the
// record it failed in; its message is what the server and the logs know ("Invalid union type
// \"combo\"!").
class OrderFormatError : public JsonReadError {
  public:
    OrderFormatError(const QString& key, const QString& record, const QString& message);
    QString key() const { return key_; }
    QString record() const { return record_; }
    QString message() const { return message_; }

  private:
    QString key_;
    QString record_;
    QString message_;
};

// A draft whose intent is neither "ENCASH" nor "PREPARE". It is a read failure like the others
// (readers of stored or received drafts catch JsonReadError); its message names the value and
// the accepted ones.
class OrderArgumentError : public JsonReadError {
  public:
    OrderArgumentError(const QString& key, const QString& message);
    QString message() const { return message_; }

  private:
    QString message_;
};

}  // namespace tavik::pos
