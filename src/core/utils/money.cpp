#include "core/utils/money.h"

#include "core/utils/decimal_text.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <limits>
#include <string>

using namespace Qt::StringLiterals;

namespace tavik {

namespace {

constexpr int kMaxDecimals = 20;
// A double is a 53-bit integer times a power of two, so its exact decimal expansion has at most
// 1074 fractional digits (the smallest subnormal) and 309 integer digits.
constexpr int kMaxExactDecimals = 1074;
constexpr std::size_t kBufferSize = 1500;

// Number of fractional digits that write |value| exactly (0 for whole numbers).
int exactFractionDigits(double magnitude) {
    if (magnitude == 0.0) {
        return 0;
    }
    int exponent = 0;
    std::frexp(magnitude, &exponent);  // magnitude = f * 2^exponent, f in [0.5, 1)
    // magnitude is a multiple of 2^(exponent - 53), and 2^-k has exactly k fractional digits.
    return std::clamp(53 - exponent, 0, kMaxExactDecimals);
}

// Adds one unit in the last place of a string of decimal digits.
void incrementDigits(std::string& digits) {
    for (auto it = digits.rbegin(); it != digits.rend(); ++it) {
        if (*it != '9') {
            ++*it;
            return;
        }
        *it = '0';
    }
    digits.insert(digits.begin(), '1');
}

}  // namespace

QString toFixedHalfAwayFromZero(double value, int decimals) {
    if (!std::isfinite(value)) {
        return QString::number(value);
    }
    decimals = std::clamp(decimals, 0, kMaxDecimals);
    const double magnitude = std::fabs(value);
    const int exactDigits = std::max(exactFractionDigits(magnitude), decimals);

    // Written with enough digits, the expansion is exact: no rounding happens in to_chars.
    std::array<char, kBufferSize> buffer{};
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), magnitude,
                                      std::chars_format::fixed, exactDigits);
    const std::string exact(buffer.data(), result.ptr);

    const std::size_t dot = exact.find('.');
    std::string digits = exact.substr(0, dot);  // integer part, then the kept decimals
    bool roundUp = false;
    if (dot != std::string::npos) {
        const std::string fraction = exact.substr(dot + 1);
        digits += fraction.substr(0, static_cast<std::size_t>(decimals));
        // The rest is at least half a unit exactly when its first digit is 5 or more; an exact tie
        // therefore rounds the magnitude up, that is away from zero.
        roundUp = fraction.size() > static_cast<std::size_t>(decimals) && fraction[decimals] >= '5';
    }
    if (roundUp) {
        incrementDigits(digits);
    }

    QString text = QString::fromLatin1(digits.data(), static_cast<qsizetype>(digits.size()));
    if (decimals > 0) {
        text.insert(text.size() - decimals, u'.');
    }
    if (value < 0) {
        text.prepend(u'-');
    }
    return text;
}

qint64 centsHalfAwayFromZero(double amount) {
    if (std::isnan(amount)) {
        return 0;
    }
    const double cents = amount * 100.0;
    // The largest doubles that still fit in a qint64.
    constexpr double kLimit = 9.2e18;
    if (cents >= kLimit) {
        return std::numeric_limits<qint64>::max();
    }
    if (cents <= -kLimit) {
        return std::numeric_limits<qint64>::min();
    }
    return std::llround(cents);  // halves away from zero
}

QString formatPriceDoubleToFrench(std::optional<double> amount, bool avecDevise) {
    QString text = formatPriceFr(amount.value_or(0.0));
    if (avecDevise) {
        text += u" €"_s;
    }
    return text;
}

QString formatPriceStringToFrench(const QString& amount) {
    QString normalized = amount;
    normalized.replace(u',', u'.');
    return formatPriceDoubleToFrench(parseDecimalText(normalized.trimmed()).value_or(0.0));
}

QString formatPriceFr(double amount) {
    return toFixedHalfAwayFromZero(amount, 2).replace(u'.', u',');
}

double round2HalfAwayFromZero(double amount) {
    return std::round(amount * 100.0) / 100.0;
}

}  // namespace tavik
