/*
 * Builds the text forms of a Tap to Pay failure and of a payment stage.
 */
#include "core/terminal/tap_to_pay_service_exception.h"

#include "core/terminal/tap_to_pay_stage.h"

namespace tavik {

// toString reads code_ and message_, so both must stay declared before what_: members are
// initialised in declaration order.
TapToPayServiceException::TapToPayServiceException(QString code, QString message)
    : code_(std::move(code)), message_(std::move(message)), what_(toString().toStdString()) {}

QString TapToPayServiceException::toString() const {
    return QStringLiteral("TapToPayServiceException(") + code_ + QStringLiteral("): ") + message_;
}

QString toString(TapToPayStage stage) {
    switch (stage) {
        case TapToPayStage::connecting:
            return QStringLiteral("TapToPayStage.connecting");
        case TapToPayStage::waitingForCard:
            return QStringLiteral("TapToPayStage.waitingForCard");
        case TapToPayStage::processing:
            return QStringLiteral("TapToPayStage.processing");
        case TapToPayStage::confirming:
            return QStringLiteral("TapToPayStage.confirming");
    }
    // Reached only by a value outside the enumerators; the result is a null string.
    return {};
}

}  // namespace tavik
