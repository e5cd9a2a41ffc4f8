#pragma once

#include <QString>

namespace tavik::test {

// An amount of an FEC line ("1234,50", the export's decimal comma) in cents.
qint64 fecCents(const QString& amount);

}  // namespace tavik::test
