#pragma once

#include "core/utils/json.h"

#include <QByteArray>

namespace tavik {

// The ESC/POS job of a receipt: initialise, select code page 858, the logo of the "logo_bitmap" option when
// it fits the paper, the styled lines in code page 858, feed three lines, full cut.
QByteArray buildTicketEscpos(JsonView factureView, JsonView options, JsonView ticket, int columns);

}  // namespace tavik
