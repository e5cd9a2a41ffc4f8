#include "core/utils/decimal_text.h"

#include "core/utils/json_reader.h"

namespace tavik {

std::optional<double> parseDecimalText(QStringView text) {
    const QByteArray utf8 = text.toUtf8();
    return json::parseDecimal(std::string_view(utf8.constData(), static_cast<std::size_t>(utf8.size())));
}

}  // namespace tavik
