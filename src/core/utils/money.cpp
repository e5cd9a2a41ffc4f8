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

namespace {

// Non-negative decimal made of ASCII digits only; nothing on overflow or on any other character.
std::optional<qint64> asciiDigitsValue(QStringView text) {
    qint64 value = 0;
    for (const QChar c : text) {
        if (c < u'0' || c > u'9') {
            return std::nullopt;
        }
        if (value > (std::numeric_limits<qint64>::max() - 9) / 10) {
            return std::nullopt;
        }
        value = value * 10 + (c.unicode() - u'0');
    }
    return value;
}

}  // namespace

qint64 montantEnCentimes(QStringView montant) {
    QString text = montant.trimmed().toString();
    text.remove(QChar(0x0020));
    text.remove(QChar(0x00A0));
    text.remove(QChar(0x202F));
    if (text.isEmpty()) {
        return 0;
    }
    bool negative = false;
    if (text.startsWith(u'-')) {
        negative = true;
        text.remove(0, 1);
    } else if (text.startsWith(u'+')) {
        text.remove(0, 1);
    }
    text.replace(u',', u'.');
    const qsizetype point = text.indexOf(u'.');
    const QStringView whole = point < 0 ? QStringView(text) : QStringView(text).left(point);
    const QStringView fraction = point < 0 ? QStringView() : QStringView(text).mid(point + 1);

    const std::optional<qint64> euros = whole.isEmpty() ? std::optional<qint64>(0) : asciiDigitsValue(whole);
    // Room for the two decimals and the rounding cent.
    if (!euros || *euros > (std::numeric_limits<qint64>::max() - 100) / 100) {
        return 0;
    }
    qint64 cents = *euros * 100;
    if (!fraction.isEmpty()) {
        QString firstTwo = fraction.left(2).toString();
        while (firstTwo.size() < 2) {
            firstTwo.append(u'0');
        }
        const std::optional<qint64> decimals = asciiDigitsValue(firstTwo);
        if (!decimals) {
            return 0;
        }
        cents += *decimals;
        if (fraction.size() > 2 && fraction[2] >= u'5' && fraction[2] <= u'9') {
            cents += 1;
        }
    }
    return negative ? -cents : cents;
}

QString formatCentimesEuros(qint64 centimes, bool zeroEnTiret) {
    if (centimes == 0 && zeroEnTiret) {
        return QStringLiteral("—");
    }
    // Unsigned, so that the most negative value has an absolute value too.
    const quint64 magnitude = centimes < 0 ? quint64(0) - quint64(centimes) : quint64(centimes);
    const QString euros = QString::number(magnitude / 100);
    QString grouped;
    for (qsizetype i = 0; i < euros.size(); ++i) {
        if (i > 0 && (euros.size() - i) % 3 == 0) {
            grouped.append(QChar(0x202F));
        }
        grouped.append(euros[i]);
    }
    const quint64 rest = magnitude % 100;
    return (centimes < 0 ? QStringLiteral("-") : QString()) + grouped + u',' +
           QString::number(rest).rightJustified(2, u'0');
}

}  // namespace tavik
