#pragma once

#include <QString>

namespace tavik::clients_pro {

// Whether an amount due, as the aged balance writes it ("12.50", or "12,50"), is above zero; a
// text that does not read as a number counts as zero.
bool hasDette(const QString& totalDu);

}  // namespace tavik::clients_pro
