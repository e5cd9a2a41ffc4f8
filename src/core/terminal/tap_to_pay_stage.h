#pragma once

#include <QString>

namespace tavik {

// The progress of a Tap to Pay payment, in order. The service reports waitingForCard and
// processing; the till's sheet sets connecting and confirming around it.
enum class TapToPayStage { connecting, waitingForCard, processing, confirming };

// "TapToPayStage." followed by the value's name.
QString toString(TapToPayStage stage);

}  // namespace tavik
