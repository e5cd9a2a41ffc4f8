#include "features/client_web/utils/addition_rules.h"

#include "core/utils/money.h"
#include "features/client_web/utils/cart_page_rules.h"

#include <QSet>

#include <cmath>

namespace tavik::client_web {

namespace {

std::optional<double> additionPriceValue(const QString& price) {
    bool ok = false;
    const double value = QString(price).replace(u',', u'.').toDouble(&ok);
    if (!ok || !std::isfinite(value)) {
        return std::nullopt;
    }
    return value;
}

}  // namespace

QString additionSelectedTotal(const QList<SharedCartSection>& sections, const QStringList& selection) {
    const QSet<QString> selected(selection.begin(), selection.end());
    double sum = 0;
    for (const SharedCartSection& section : sections) {
        for (const Items& item : section.items) {
            if (selected.contains(item.ligneId)) {
                sum += additionPriceValue(item.unitPriceAfterRemise).value_or(0);
            }
        }
    }
    return formatPriceDoubleToFrench(sum);
}

QStringList additionMyLineIds(const QList<SharedCartSection>& sections, const QString& myClientId) {
    QStringList ids;
    for (const SharedCartSection& section : sections) {
        if (section.clientId == myClientId) {
            for (const Items& item : section.items) {
                ids.append(item.ligneId);
            }
            break;
        }
    }
    return ids;
}

QStringList additionAllLineIds(const QList<SharedCartSection>& sections) {
    QStringList ids;
    for (const SharedCartSection& section : sections) {
        for (const Items& item : section.items) {
            ids.append(item.ligneId);
        }
    }
    return ids;
}

bool additionSameIds(const QStringList& a, const QStringList& b) {
    if (a.size() != b.size()) {
        return false;
    }
    const QSet<QString> setA(a.begin(), a.end());
    const QSet<QString> setB(b.begin(), b.end());
    return setA == setB;
}

bool additionMineChipMarked(const QStringList& myLineIds, const QStringList& selection) {
    return !myLineIds.isEmpty() && additionSameIds(myLineIds, selection);
}

bool additionAllChipMarked(const QStringList& lastSelectAll, const QStringList& selection) {
    return !lastSelectAll.isEmpty() && additionSameIds(lastSelectAll, selection);
}

bool additionSamePrice(const QString& unitPrice, const QString& unitPriceAfterRemise) {
    const std::optional<double> unit = additionPriceValue(unitPrice);
    const std::optional<double> after = additionPriceValue(unitPriceAfterRemise);
    return unit && after && *unit == *after;
}

std::optional<int> additionPointsPreview(const QString& selectedTotal) {
    const double points = std::floor(panierAmountFromText(selectedTotal));
    if (!std::isfinite(points) || points < 1) {
        return std::nullopt;
    }
    return points > 2.0e9 ? 2000000000 : static_cast<int>(points);
}

bool additionPaysForFree(const QStringList& selection, const QString& selectedTotal) {
    if (selection.isEmpty()) {
        return false;
    }
    const double total = panierAmountFromText(selectedTotal);
    return !std::isnan(total) && total <= 0;
}

}  // namespace tavik::client_web
