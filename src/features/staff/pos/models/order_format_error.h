#pragma once

// The read failure of an order line whose kind the till does not know.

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

}  // namespace tavik::pos
