#include "core/scan/barcode.h"

namespace tavik {

namespace {

bool allDigits(const QString& s) {
    if (s.isEmpty()) {
        return false;
    }
    for (const QChar c : s) {
        if (c < u'0' || c > u'9') {
            return false;
        }
    }
    return true;
}

}  // namespace

bool isGtinCandidate(const QString& code) {
    const QString c = code.trimmed();
    const auto n = c.size();
    return (n == 8 || n == 12 || n == 13 || n == 14) && allDigits(c);
}

QString normalizeBarcode(const QString& code) {
    const QString c = code.trimmed();
    return isGtinCandidate(c) ? c.rightJustified(14, u'0') : c;
}

bool gtinChecksumOk(const QString& code) {
    const QString c = code.trimmed();
    if (!isGtinCandidate(c)) {
        return false;
    }
    // Weights 3 and 1 alternate leftwards from the digit next to the check digit.
    int sum = 0;
    int weight = 3;
    for (auto i = c.size() - 2; i >= 0; --i) {
        sum += (c.at(i).unicode() - u'0') * weight;
        weight = weight == 3 ? 1 : 3;
    }
    const int check = (10 - sum % 10) % 10;
    return c.back().unicode() - u'0' == check;
}

bool isVariableWeightRcn(const QString& code) {
    const QString c = code.trimmed();
    if (c.size() != 13 || !allDigits(c)) {
        return false;
    }
    return c.startsWith(u"02") || c.at(0) == u'2';
}

}  // namespace tavik
