#include "features/staff/kds/widgets/kds_card_strip.h"

#include "theme/app_breakpoints.h"

#include <QResizeEvent>
#include <QScrollBar>

#include <optional>

namespace tavik::kds {
namespace {

// A card's identity across changes: its run ids, or its order in "COMMANDE" mode. Three shared
// texts rather than one joined: hundreds of cards are keyed on every change.
struct KdsCardKey {
    QString tourneeId;
    QString commandeId;
    QString date;
    bool operator==(const KdsCardKey&) const = default;
};

size_t qHash(const KdsCardKey& key, size_t seed = 0) {
    return qHashMulti(seed, key.tourneeId, key.commandeId, key.date);
}

KdsCardKey kdsCardKey(const WsOrderTournee& t) {
    return {t.tourneeId.value_or(QString()), t.commandeId.value_or(QString()), t.date.value_or(QString())};
}

}  // namespace

KdsCardStrip::KdsCardStrip(Scope scope, QWidget* parent) : QScrollArea(parent), scope_(scope) {
    setObjectName(QStringLiteral("kdsCardStrip"));
    setFrameShape(QFrame::NoFrame);
    setWidgetResizable(false);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    canvas_ = new QWidget();
    canvas_->setObjectName(QStringLiteral("kdsCardCanvas"));
    // The canvas grows and shrinks with the columns: only what a resize uncovers is painted.
    canvas_->setAttribute(Qt::WA_StaticContents);
    setWidget(canvas_);
    setStyleSheet(
        QStringLiteral("QScrollArea#kdsCardStrip, QWidget#kdsCardCanvas { background: transparent; }"));
}

int KdsCardStrip::maxCardHeight() const {
    return std::max(120, viewport()->height() - 2 * kGap);
}

// A phone shows one whole card across rather than a part of one.
int KdsCardStrip::cardWidth() const {
    return std::clamp(viewport()->width() - 2 * kGap, 260, KdsOrderCard::kWidth);
}

void KdsCardStrip::setCards(const QList<WsOrderTournee>& cards, const QStringList& selection,
                            const KdsCardContext& context) {
    const int maxHeight = maxCardHeight();
    const int width = cardWidth();
    const bool sizeChanged = maxHeight != builtForHeight_ || width != builtForWidth_;
    // With the same selection and settings, a card is the same exactly when its run is.
    const bool sameSurroundings =
        !sizeChanged && selection == lastSelection_ && context.viewMode == lastContext_.viewMode &&
        context.timingHelp == lastContext_.timingHelp && context.compact == lastContext_.compact &&
        context.cancelRequests == lastContext_.cancelRequests;
    rebuilt_ = 0;
    if (sameSurroundings && cards == lastCards_) {
        return;
    }
    lastCards_ = cards;
    lastSelection_ = selection;
    lastContext_ = context;
    builtForHeight_ = maxHeight;
    builtForWidth_ = width;
    const QSet<QString> selected(selection.cbegin(), selection.cend());
    QMultiHash<KdsCardKey, KdsOrderCard*> previous;
    previous.reserve(shown_.size());
    for (KdsOrderCard* card : shown_) {
        previous.insert(kdsCardKey(card->stamp().tournee), card);
    }
    QList<KdsOrderCard*> next;
    next.reserve(cards.size());
    for (const WsOrderTournee& tournee : cards) {
        const KdsCardKey key = kdsCardKey(tournee);
        KdsOrderCard* reused = nullptr;
        std::optional<KdsCardStamp> stamp;
        const auto stampNow = [&]() -> const KdsCardStamp& {
            if (!stamp) {
                stamp.emplace(kdsCardStamp(tournee, selected, context));
            }
            return *stamp;
        };
        if (!sizeChanged) {
            for (auto it = previous.find(key); it != previous.end() && it.key() == key; ++it) {
                // Runs left alone by an event share their lines with the card's: a cheap test.
                const bool same =
                    sameSurroundings ? (*it)->stamp().tournee == tournee : (*it)->stamp() == stampNow();
                if (same) {
                    reused = *it;
                    previous.erase(it);
                    break;
                }
            }
        }
        if (!reused) {
            reused = new KdsOrderCard(scope_, stampNow(), context, width, maxHeight, canvas_);
            ++rebuilt_;
        }
        next.append(reused);
    }
    for (KdsOrderCard* gone : std::as_const(previous)) {
        gone->hide();
        gone->deleteLater();
    }
    shown_ = std::move(next);
    layOut();
}

void KdsCardStrip::layOut() {
    const int bodyHeight = viewport()->height();
    int x = kGap;
    int y = kGap;
    int right = 0;
    for (KdsOrderCard* card : std::as_const(shown_)) {
        const int h = card->cardHeight();
        if (y > kGap && y + h > bodyHeight - kGap) {
            x += card->width() + kGap;
            y = kGap;
        }
        if (card->pos() != QPoint(x, y)) {
            card->move(x, y);
        }
        if (card->isHidden()) {
            card->show();
        }
        y += h + kGap;
        right = x + card->width();
    }
    const QSize canvasSize(std::max(right + kGap, viewport()->width()), std::max(bodyHeight, 1));
    if (canvas_->size() != canvasSize) {
        canvas_->resize(canvasSize);
    }
}

void KdsCardStrip::resizeEvent(QResizeEvent* event) {
    QScrollArea::resizeEvent(event);
    if ((maxCardHeight() != builtForHeight_ || cardWidth() != builtForWidth_) && !shown_.isEmpty()) {
        setCards(lastCards_, lastSelection_, lastContext_);
    } else {
        layOut();
    }
}

}  // namespace tavik::kds
