#include "features/staff/kds/widgets/kds_card_heights.h"

#include "core/utils/date_format.h"
#include "features/staff/kds/widgets/kds_carte_en_tete.h"

namespace tavik::kds {
namespace {

constexpr QChar kKdsKeySeparator(0x1f);

// Before any card of this width was built: a head and a line of the usual make.
constexpr int kKdsRoughHeaderHeight = 64;
constexpr int kKdsRoughLineHeight = 56;

bool kdsLineStartsRun(const KdsCardStamp& stamp, qsizetype line) {
    const QList<WsOrderItem>& items = stamp.tournee.items;
    return stamp.viewMode != kViewModeTournee &&
           (line == 0 || items.at(line - 1).tourneeId != items.at(line).tourneeId);
}

}  // namespace

QString kdsHeaderHeightKey(const KdsCardStamp& stamp, int width) {
    const WsOrderTournee& tournee = stamp.tournee;
    const bool corrected = std::any_of(tournee.items.cbegin(), tournee.items.cend(),
                                       [](const WsOrderItem& i) { return i.remarqueCorrigee; });
    const bool showTime = stamp.viewMode != kViewModeCommande;
    QString key = QString::number(width) + kKdsKeySeparator + QLatin1Char(showTime ? 't' : '-') +
                  QLatin1Char(tournee.isEmporter ? 'e' : '-') + QLatin1Char(corrected ? 'c' : '-');
    // The age goes on two lines only beside a pill or on a card as narrow as a phone; the badge's
    // width, set by its length, then counts too.
    if (showTime && (tournee.isEmporter || corrected || width < KdsOrderCard::kWidth)) {
        const QString date = tournee.date.value_or(QString());
        key += kKdsKeySeparator + QString::number(libelleBadgeTableKds(tournee).size()) + kKdsKeySeparator +
               (date.isEmpty() ? QString() : formatRelativeDateFr(date, stamp.compact));
    }
    return key;
}

QString kdsLineHeightKey(const KdsCardStamp& stamp, qsizetype line, int width) {
    const WsOrderItem& item = stamp.tournee.items.at(line);
    QString key = QString::number(width) + kKdsKeySeparator +
                  QLatin1Char(kdsLineStartsRun(stamp, line) ? 'h' : '-') +
                  QLatin1Char(item.quantite != 1 ? 'q' : '-');
    for (const Component& component : item.component) {
        for (const Ingredient& i : component.ingredients.value_or(QList<Ingredient>())) {
            key += kKdsKeySeparator + QString::number(i.quantite.value_or(1)) + QLatin1Char(' ') +
                   i.ingredient.value_or(QString());
        }
        key += kKdsKeySeparator;
    }
    if (!item.remarques.isEmpty() || item.remarqueCorrigee) {
        key += kKdsKeySeparator + QLatin1Char(item.remarqueCorrigee ? 'C' : 'R') + item.remarques;
    }
    if (item.tempsCuisson > 0 && stamp.timingHelp) {
        key += kKdsKeySeparator + (item.launchedAt.isEmpty()
                                       ? QStringLiteral("L") + formatDurationHuman(item.tempsCuisson)
                                       : QStringLiteral("T"));
    }
    const QString firstUnit = item.contenirIds.value(0);
    for (const WsOrderCancelRequest& r : stamp.requests) {
        if (r.contenirId == firstUnit) {
            key += kKdsKeySeparator + QLatin1Char('A') + r.reason;
            break;
        }
    }
    return key;
}

int kdsComposedCardHeight(int headerHeight, const QList<int>& lineHeights, int maxHeight) {
    // The card's frame (1 + 1), the divider under the head, then the lines' column: its margins
    // (8 + 8), the lines 6 apart, and 8 below the last.
    const int chrome = 2 + headerHeight + 1;
    int lines = 8 + 8 + 8;
    for (int h : lineHeights) {
        lines += h;
    }
    lines += 6 * std::max<int>(0, int(lineHeights.size()) - 1);
    return lines <= maxHeight - chrome ? chrome + lines : chrome + std::max(0, maxHeight - chrome);
}

void KdsCardHeights::learn(const KdsOrderCard& card) {
    const KdsCardStamp& stamp = card.stamp();
    const int width = card.width();
    const auto keep = [this](QHash<QString, int>& heights, const QString& key, int height) {
        // Kept for the texts of one service; a new service starts afresh.
        if (heights.size() > 4000) {
            heights.clear();
        }
        const auto it = heights.find(key);
        if (it == heights.end() || *it != height) {
            heights.insert(key, height);
            ++generation_;
        }
    };
    keep(headers_, kdsHeaderHeightKey(stamp, width), card.headerHeight());
    const QList<int>& lineHeights = card.lineHeights();
    for (qsizetype i = 0; i < lineHeights.size() && i < stamp.tournee.items.size(); ++i) {
        keep(lines_, kdsLineHeightKey(stamp, i, width), lineHeights.at(i));
    }
}

KdsCardHeights::Estimate KdsCardHeights::estimate(const KdsCardStamp& stamp, int width, int maxHeight) const {
    bool exact = true;
    const auto header = headers_.constFind(kdsHeaderHeightKey(stamp, width));
    int headerHeight = kKdsRoughHeaderHeight;
    if (header != headers_.cend()) {
        headerHeight = *header;
    } else {
        exact = false;
    }
    QList<int> lineHeights;
    lineHeights.reserve(stamp.tournee.items.size());
    for (qsizetype i = 0; i < stamp.tournee.items.size(); ++i) {
        const auto line = lines_.constFind(kdsLineHeightKey(stamp, i, width));
        if (line != lines_.cend()) {
            lineHeights.append(*line);
        } else {
            lineHeights.append(kKdsRoughLineHeight);
            exact = false;
        }
    }
    return {kdsComposedCardHeight(headerHeight, lineHeights, maxHeight), exact};
}

void KdsCardHeights::clear() {
    headers_.clear();
    lines_.clear();
    ++generation_;
}

}  // namespace tavik::kds
