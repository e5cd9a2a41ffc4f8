/*
 * Reads the two summaries of employees and terminals out of a server answer. Counts go through
 * asLenientCount, which never rejects a value: what it cannot read becomes 0. The identifiers go
 * through statsOptionalText instead, where a value of the wrong type fails the whole read.
 * asCountsByKey applies the same number reading to each entry of an object, and UserStats keeps
 * that list for countOf to search.
 */
#include "features/staff/etablissement/models/employes_terminaux_stats.h"

#include "core/utils/json_reader.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <limits>

namespace tavik::etablissement {

namespace {

// Reads the whole text or nothing: "12 caisses" gives none because characters remain after the
// digits. " -0x10 " loses its blanks, then its sign, then its prefix, and reads as -16.
std::optional<qint64> statsTextCount(std::string_view text) {
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) {
        text.remove_prefix(1);
    }
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) {
        text.remove_suffix(1);
    }
    bool negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    int base = 10;
    // The prefix counts only when something follows it. A bare "0x" stays decimal, stops at the
    // "x" and gives none.
    if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
        base = 16;
        text.remove_prefix(2);
    }
    // One sign was already taken above, so a second one, as in "+-5" or "0x-5", is refused here.
    if (text.empty() || text.front() == '+' || text.front() == '-') {
        return std::nullopt;
    }
    // Read as unsigned so that the most negative value still fits once the sign is applied.
    quint64 magnitude = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), magnitude, base);
    if (ec != std::errc() || end != text.data() + text.size()) {
        return std::nullopt;
    }
    // The negative side reaches one further: 9223372036854775808 is accepted after a minus sign
    // and refused without one.
    const quint64 limit = negative ? quint64(std::numeric_limits<qint64>::max()) + 1
                                   : quint64(std::numeric_limits<qint64>::max());
    if (magnitude > limit) {
        return std::nullopt;
    }
    // Subtracting from 0 in unsigned arithmetic avoids negating a signed value that has no
    // positive counterpart.
    return negative ? qint64(0 - magnitude) : qint64(magnitude);
}

// The optional texts of the summaries: absent or null gives none, another type fails.
std::optional<QString> statsOptionalText(const JsonReader& r, std::string_view key) {
    return r.optString(key);
}

}  // namespace

qint64 asLenientCount(JsonView value) {
    if (value.isNumber()) {
        if (value.isInteger()) {
            return value.toInt64();
        }
        const double d = std::trunc(value.toDouble());
        // Converting a double outside the qint64 range is undefined, so this test must precede the
        // cast. The upper bound is excluded and the lower one is allowed, since 2^63 does not fit
        // but -2^63 does.
        if (!std::isfinite(d) || d >= 9.2233720368547758e18 || d < -9.2233720368547758e18) {
            return 0;
        }
        return static_cast<qint64>(d);
    }
    if (value.isString()) {
        return statsTextCount(value.toUtf8()).value_or(0);
    }
    return 0;
}

QList<QPair<QString, qint64>> asCountsByKey(JsonView value) {
    QList<QPair<QString, qint64>> counts;
    if (!value.isObject()) {
        return counts;
    }
    for (qsizetype i = 0; i < value.size(); ++i) {
        counts.append({value.keyAt(i), asLenientCount(value.valueAt(i))});
    }
    return counts;
}

DeviceStats DeviceStats::fromJson(JsonView json) {
    const JsonReader r(json);
    return {
        .idResto = statsOptionalText(r, "id_resto").value_or(QString()),
        .total = asLenientCount(r["total"]),
        .active = asLenientCount(r["nb_actifs"]),
        .inactive = asLenientCount(r["nb_inactifs"]),
        .withTill = asLenientCount(r["nb_avec_caisse"]),
        .withPrinter = asLenientCount(r["nb_avec_imprimante"]),
        .withCashDrawer = asLenientCount(r["nb_avec_tiroir_caisse"]),
        .online = asLenientCount(r["nb_online"]),
        .offline = asLenientCount(r["nb_offline"]),
        .neverSeen = asLenientCount(r["nb_jamais_vus"]),
        .mainCashRegisterDeviceId = statsOptionalText(r, "main_cash_register_device_id"),
    };
}

// Searches in list order and compares the code exactly, so the first matching entry decides.
qint64 UserStats::countOf(const QString& roleCode) const {
    for (const auto& [code, count] : countsByRole) {
        if (code == roleCode) {
            return count;
        }
    }
    return 0;
}

UserStats UserStats::fromJson(JsonView json) {
    const JsonReader r(json);
    return {
        .idResto = statsOptionalText(r, "id_resto").value_or(QString()),
        .total = asLenientCount(r["total"]),
        .active = asLenientCount(r["nb_actifs"]),
        .inactive = asLenientCount(r["nb_inactifs"]),
        .countsByRole = asCountsByKey(r["nb_par_role"]),
    };
}

}  // namespace tavik::etablissement
