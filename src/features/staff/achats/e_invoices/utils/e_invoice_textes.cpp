/*
 * Turns raw invoice values into French display texts and a PDF file name. The functions are
 * independent and hold no state.
 */
#include "features/staff/achats/e_invoices/utils/e_invoice_textes.h"

#include "core/utils/date_format.h"
#include "core/utils/precise_date_time.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>

namespace tavik::achats {

using namespace Qt::StringLiterals;

QString dateEInvoiceFr(const QString& text, bool compact) {
    const std::optional<PreciseDateTime> moment = PreciseDateTime::parse(text.trimmed());
    // Unreadable text is returned as received, untrimmed, so the reader still sees something.
    if (!moment) {
        return text;
    }
    const QDateTime m = moment->moment();
    return formatDateNumeriqueFr(m.timeSpec() == Qt::LocalTime ? m : m.toLocalTime(), compact);
}

QString nombreEInvoice(double value) {
    if (!std::isfinite(value)) {
        return QString::number(value);
    }
    // Whole numbers lose their decimals: 12.0 gives "12". From 1e21 on, the exponent form below
    // applies.
    if (value == std::round(value) && std::fabs(value) < 1e21) {
        return QString::number(value, 'f', 0);
    }
    // The shortest digits that read back, laid out as ECMAScript's Number.prototype.toString does.
    char buffer[64];
    // Without a precision, to_chars gives the fewest digits that read back to the same double. The
    // sign is left out and restored at the end.
    const auto written =
        std::to_chars(buffer, buffer + sizeof buffer, std::fabs(value), std::chars_format::scientific);
    const std::string scientific(buffer, written.ptr);
    const std::size_t e = scientific.find('e');
    std::string digits = scientific.substr(0, e);
    digits.erase(std::remove(digits.begin(), digits.end(), '.'), digits.end());
    const int exponent = std::stoi(scientific.substr(e + 1));
    const int k = int(digits.size());
    // n is the position of the decimal point in the digits: 1234.5 is 1.2345e+03, so the digits
    // are 12345, n is 4 and the result "1234,5".
    const int n = exponent + 1;
    std::string out;
    if (k <= n && n <= 21) {
        out = digits + std::string(std::size_t(n - k), '0');
    } else if (0 < n && n <= 21) {
        out = digits.substr(0, std::size_t(n)) + "." + digits.substr(std::size_t(n));
    } else if (-6 < n && n <= 0) {
        // For 0.05, the digits are 5 and n is -1, so one zero is inserted: "0,05".
        out = "0." + std::string(std::size_t(-n), '0') + digits;
    } else {
        // Smaller values keep an exponent: 0.00000015 has n -6 and gives "1,5e-7".
        out = digits.substr(0, 1);
        if (k > 1) {
            out += "." + digits.substr(1);
        }
        out += (n - 1 < 0 ? "e-" : "e+") + std::to_string(std::abs(n - 1));
    }
    if (value < 0) {
        out = "-" + out;
    }
    return QString::fromStdString(out).replace(u'.', u',');
}

QString nomDeFichierEInvoice(const QString& numeroFacture) {
    QString nom;
    bool dansUneSuite = false;
    for (const QChar ch : numeroFacture) {
        const char16_t u = ch.unicode();
        const bool garde = (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || (u >= '0' && u <= '9') ||
                           u == '_' || u == '.' || u == '-';
        if (garde) {
            nom.append(ch);
            dansUneSuite = false;
        } else if (!dansUneSuite) {
            // A run of other characters becomes one underscore: "FA 12 / 3" gives
            // "facture-FA_12_3.pdf". Accented letters are replaced too.
            nom.append(u'_');
            dansUneSuite = true;
        }
    }
    // Reached only for an empty number, since "///" already gives "_".
    if (nom.isEmpty()) {
        nom = u"electronique"_s;
    }
    return u"facture-"_s + nom + u".pdf"_s;
}

}  // namespace tavik::achats
