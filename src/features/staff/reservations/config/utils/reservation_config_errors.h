#pragma once

// The French text of a refused request on the booking rules screens: the server's code first,
// then a validation's field messages, then the status, then the server's own message.

#include <QString>

namespace tavik {
class AppException;
}

namespace tavik::reservations {

// A load or a save of the booking rules.
QString reservationConfigErrorMessage(const AppException& error);
// A place switched in or out of online booking.
QString reservableTablesErrorMessage(const AppException& error);

}  // namespace tavik::reservations
