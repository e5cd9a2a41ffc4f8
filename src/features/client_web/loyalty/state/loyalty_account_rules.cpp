/*
 * Turns account and cart records into the values the loyalty screens show, without keeping state
 * between calls. Matching a reward runs in two steps: the guest's own lines are taken from the
 * shared cart, then narrowed to one line, with prices parsed from text to tell which lines are
 * already reduced.
 */
#include "features/client_web/loyalty/state/loyalty_account_rules.h"

#include <algorithm>
#include <cmath>

namespace tavik::client_web {

namespace {

// Accepts a decimal comma or point: "12,50" reads as 12.5. Unreadable text gives no value rather
// than 0, which would pass for a real price.
std::optional<double> loyaltyPriceOf(const QString& text) {
    bool read = false;
    const double value = QString(text).replace(u',', u'.').trimmed().toDouble(&read);
    return read ? std::optional<double>(value) : std::nullopt;
}

// 8,00 reduced to 6,00 counts; equal prices do not, nor does a line where either price is
// unreadable.
bool loyaltyCarriesDiscount(const Items& line) {
    const std::optional<double> unit = loyaltyPriceOf(line.unitPrice);
    const std::optional<double> after = loyaltyPriceOf(line.unitPriceAfterRemise);
    return unit && after && *after < *unit;
}

}  // namespace

QString loyaltyDisplayName(const std::optional<QString>& firstName, const QString& email) {
    const QString first = firstName.value_or(QString()).trimmed();
    return first.isEmpty() ? email : first;
}

QString loyaltyInitial(const QString& displayName) {
    const QString trimmed = displayName.trimmed();
    return trimmed.isEmpty() ? QStringLiteral("?") : trimmed.left(1).toUpper();
}

qint64 loyaltyMissingPoints(qint64 required, qint64 points) {
    return std::max<qint64>(0, required - points);
}

qint64 loyaltyPointsEarned(double amountPaid) {
    // A negative or NaN amount fails the comparison and earns 0.
    return amountPaid > 0 ? qint64(std::floor(amountPaid)) : 0;
}

QList<Items> loyaltyOwnLines(const std::optional<SharedCartResp>& cart, const QString& clientId) {
    // An empty id must stop here, or it would match a section whose own id is empty.
    if (!cart || clientId.isEmpty()) {
        return {};
    }
    for (const SharedCartSection& section : cart->sections) {
        if (section.clientId == clientId) {
            return section.items;
        }
    }
    return {};
}

std::optional<Items> loyaltyMatchingLine(const LoyaltyReward& reward, const QList<Items>& ownLines) {
    const QString target = reward.idProduit && !reward.idProduit->isEmpty()
                               ? *reward.idProduit
                               : reward.idMenu.value_or(QString());
    QList<Items> candidates;
    for (const Items& line : ownLines) {
        if (line.produitId == target && line.isMenu == reward.isMenuTarget() && !line.ligneId.isEmpty()) {
            candidates.append(line);
        }
    }
    if (candidates.isEmpty()) {
        return std::nullopt;
    }
    for (const Items& line : candidates) {
        if (!loyaltyCarriesDiscount(line)) {
            return line;
        }
    }
    // Every candidate already carries a discount, so the first in cart order is returned.
    return candidates.first();
}

}  // namespace tavik::client_web
