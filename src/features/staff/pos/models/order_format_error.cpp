#include "features/staff/pos/models/order_format_error.h"

namespace tavik::pos {

OrderFormatError::OrderFormatError(const QString& key, const QString& record, const QString& message)
    : JsonReadError(key.toStdString(), QString(record + u": " + message).toStdString()),
      key_(key),
      record_(record),
      message_(message) {}

OrderArgumentError::OrderArgumentError(const QString& key, const QString& message)
    : JsonReadError(key.toStdString(), message.toStdString()), message_(message) {}

}  // namespace tavik::pos
