#include "features/staff/kds/widgets/kds_card_strip.h"

#include <QEvent>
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

// A strip of a few dozen cards settles in a round or two; a jump far along it in a few more.
constexpr int kKdsBuildRounds = 8;

}  // namespace

KdsCardStrip::KdsCardStrip(Scope scope, QWidget* parent) : QScrollArea(parent), scope_(scope) {
    setObjectName(QStringLiteral("kdsCardStrip"));
    // Orders stand side by side: the strip scrolls sideways on every width.
    setProperty("scrollsSideways", true);
    setFrameShape(QFrame::NoFrame);
    // Not a Tab stop of its own (a stop without a name, said focused with its viewport): Tab goes
    // from a card's controls to the next card's, and the strip scrolls to the one reached.
    setFocusPolicy(Qt::NoFocus);
    setWidgetResizable(false);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    canvas_ = new QWidget();
    canvas_->setObjectName(QStringLiteral("kdsCardCanvas"));
    // The canvas grows and shrinks with the columns: only what a resize uncovers is painted.
    canvas_->setAttribute(Qt::WA_StaticContents);
    // The canvas fills itself with the window's colour, which the cards paint round their corners:
    // opaque cards are copied on screen when an event moves them, rather than painted again.
    canvas_->setAutoFillBackground(true);
    setWidget(canvas_);
    connect(horizontalScrollBar(), &QScrollBar::valueChanged, this, [this] { onScrolled(); });
}

int KdsCardStrip::maxCardHeight() const {
    return std::max(120, viewport()->height() - 2 * kGap);
}

// A phone shows one whole card across rather than a part of one.
int KdsCardStrip::cardWidth() const {
    return std::clamp(viewport()->width() - 2 * kGap, 260, KdsOrderCard::kWidth);
}

QList<KdsOrderCard*> KdsCardStrip::cards() const {
    QList<KdsOrderCard*> built;
    for (const Slot& slot : slots_) {
        if (slot.card) {
            built.append(slot.card);
        }
    }
    return built;
}

void KdsCardStrip::estimate(Slot& slot) const {
    const KdsCardHeights::Estimate e = heights_.estimate(slot.stamp, builtForWidth_, builtForHeight_);
    slot.height = e.height;
    slot.exactHeight = e.exact;
    slot.estimatedAt = heights_.generation();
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
    updated_ = 0;
    if (sameSurroundings && cards == lastCards_) {
        return;
    }
    lastCards_ = cards;
    lastSelection_ = selection;
    lastContext_ = context;
    builtForHeight_ = maxHeight;
    builtForWidth_ = width;
    QList<Slot> current = std::move(slots_);
    slots_.clear();
    if (sizeChanged) {
        // Every card is built again at its new size.
        for (Slot& slot : current) {
            if (slot.card) {
                slot.card->hide();
                slot.card->deleteLater();
            }
        }
        current.clear();
    }
    const QSet<QString> selected(selection.cbegin(), selection.cend());
    // An event changes a card or two: the cards before and after them, in place, are kept without
    // being looked up.
    qsizetype head = 0;
    qsizetype tail = 0;
    if (sameSurroundings) {
        const qsizetype common = std::min(cards.size(), current.size());
        while (head < common && current.at(head).stamp.tournee == cards.at(head)) {
            ++head;
        }
        while (tail < common - head &&
               current.at(current.size() - 1 - tail).stamp.tournee == cards.at(cards.size() - 1 - tail)) {
            ++tail;
        }
    }
    QMultiHash<KdsCardKey, qsizetype> previous;
    previous.reserve(current.size() - head - tail);
    for (qsizetype i = head; i < current.size() - tail; ++i) {
        previous.insert(kdsCardKey(current.at(i).stamp.tournee), i);
    }
    slots_.reserve(cards.size());
    for (qsizetype i = 0; i < head; ++i) {
        slots_.append(std::move(current[i]));
    }
    for (qsizetype i = head; i < cards.size() - tail; ++i) {
        const WsOrderTournee& tournee = cards.at(i);
        const KdsCardKey key = kdsCardKey(tournee);
        std::optional<KdsCardStamp> stamp;
        const auto stampNow = [&]() -> const KdsCardStamp& {
            if (!stamp) {
                stamp.emplace(kdsCardStamp(tournee, selected, context));
            }
            return *stamp;
        };
        bool kept = false;
        auto changed = previous.end();
        for (auto it = previous.find(key); it != previous.end() && it.key() == key; ++it) {
            Slot& candidate = current[*it];
            // Runs left alone by an event share their lines with the card's: a cheap test.
            if (sameSurroundings ? candidate.stamp.tournee == tournee : candidate.stamp == stampNow()) {
                slots_.append(std::move(candidate));
                previous.erase(it);
                kept = true;
                break;
            }
            if (changed == previous.end()) {
                changed = it;
            }
        }
        // The same run in another state: its card follows in place (an event changes a line or
        // two of it), or, not built yet, takes the new state's height.
        if (!kept && changed != previous.end()) {
            Slot& candidate = current[*changed];
            if (!candidate.card || candidate.card->showInPlace(stampNow(), context)) {
                candidate.stamp = stampNow();
                if (candidate.card) {
                    heights_.learn(*candidate.card);
                    candidate.height = candidate.card->cardHeight();
                    candidate.exactHeight = true;
                    ++updated_;
                } else {
                    estimate(candidate);
                }
                slots_.append(std::move(candidate));
                previous.erase(changed);
                kept = true;
            }
        }
        if (!kept) {
            Slot fresh;
            fresh.stamp = stampNow();
            estimate(fresh);
            slots_.append(std::move(fresh));
        }
    }
    for (qsizetype i = current.size() - tail; i < current.size(); ++i) {
        slots_.append(std::move(current[i]));
    }
    for (qsizetype gone : std::as_const(previous)) {
        if (KdsOrderCard* card = current.at(gone).card) {
            card->hide();
            card->deleteLater();
        }
    }
    layOut();
    buildNearView();
}

void KdsCardStrip::followClock() {
    bool resized = false;
    for (Slot& slot : slots_) {
        // Only a head or a run's heading whose age now reads otherwise is built again.
        if (slot.card && slot.card->showInPlace(slot.stamp, lastContext_) &&
            slot.card->cardHeight() != slot.height) {
            heights_.learn(*slot.card);
            slot.height = slot.card->cardHeight();
            resized = true;
        }
    }
    if (resized) {
        layOut();
    }
}

void KdsCardStrip::layOut() {
    const int bodyHeight = viewport()->height();
    const int width = builtForWidth_;
    int x = kGap;
    int y = kGap;
    int right = 0;
    for (Slot& slot : slots_) {
        const int h = slot.height;
        if (y > kGap && y + h > bodyHeight - kGap) {
            x += width + kGap;
            y = kGap;
        }
        slot.pos = QPoint(x, y);
        y += h + kGap;
        right = x + width;
    }
    // A card is copied on screen to its new place only when no card stands there any more: the
    // cards moving along the strip move from the last, those moving back from the first.
    const auto later = [](QPoint a, QPoint b) { return a.x() != b.x() ? a.x() > b.x() : a.y() > b.y(); };
    for (auto it = slots_.rbegin(); it != slots_.rend(); ++it) {
        if (it->card && !it->card->isHidden() && later(it->pos, it->card->pos())) {
            it->card->move(it->pos);
        }
    }
    for (Slot& slot : slots_) {
        if (!slot.card) {
            continue;
        }
        if (slot.card->pos() != slot.pos) {
            slot.card->move(slot.pos);
        }
        if (slot.card->isHidden()) {
            slot.card->show();
        }
    }
    const QSize canvasSize(std::max(right + kGap, viewport()->width()), std::max(bodyHeight, 1));
    if (canvas_->size() != canvasSize) {
        canvas_->resize(canvasSize);
    }
}

void KdsCardStrip::buildNearView() {
    if (building_ || slots_.isEmpty()) {
        return;
    }
    building_ = true;
    QScrollBar* bar = horizontalScrollBar();
    const int width = builtForWidth_;
    // Every card from the first to a column past the view's right edge is built: the columns in
    // view and before it stand at real heights, so that building more never moves them, and the
    // next column takes its real height out of sight.
    const int margin = width + kGap;
    // After a jump along the strip, the cards passed over are built and may measure other than
    // guessed: the first card reaching into view stays where the user sees it, and a strip
    // scrolled to its end stays there.
    const bool atEnd = bar->value() > 0 && bar->value() >= bar->maximum();
    qsizetype anchor = -1;
    int anchorOffset = 0;
    for (qsizetype i = 0; i < slots_.size(); ++i) {
        const Slot& slot = slots_.at(i);
        if (slot.pos.x() + width > bar->value()) {
            anchor = i;
            anchorOffset = slot.pos.x() - bar->value();
            break;
        }
    }
    for (int round = 0; round < kKdsBuildRounds; ++round) {
        const int right = bar->value() + viewport()->width() + margin;
        bool built = false;
        for (Slot& slot : slots_) {
            if (slot.pos.x() > right) {
                break;
            }
            if (slot.card) {
                continue;
            }
            slot.card = new KdsOrderCard(scope_, slot.stamp, lastContext_, width, builtForHeight_, canvas_);
            ++rebuilt_;
            heights_.learn(*slot.card);
            slot.height = slot.card->cardHeight();
            slot.exactHeight = true;
            built = true;
        }
        if (!built) {
            break;
        }
        // The parts just seen make the estimates of cards not built yet exact.
        for (Slot& slot : slots_) {
            if (!slot.card && !slot.exactHeight && slot.estimatedAt != heights_.generation()) {
                estimate(slot);
            }
        }
        layOut();
        if (atEnd) {
            bar->setValue(bar->maximum());
        } else if (anchor >= 0) {
            bar->setValue(slots_.at(anchor).pos.x() - anchorOffset);
        }
    }
    building_ = false;
}

void KdsCardStrip::onScrolled() {
    if (building_) {
        return;
    }
    rebuilt_ = 0;
    updated_ = 0;
    buildNearView();
}

void KdsCardStrip::resizeEvent(QResizeEvent* event) {
    QScrollArea::resizeEvent(event);
    if ((maxCardHeight() != builtForHeight_ || cardWidth() != builtForWidth_) && !slots_.isEmpty()) {
        setCards(lastCards_, lastSelection_, lastContext_);
    } else {
        layOut();
        buildNearView();
    }
}

void KdsCardStrip::changeEvent(QEvent* event) {
    QScrollArea::changeEvent(event);
    // Another font or style sets other heights: they are measured again.
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange) {
        heights_.clear();
    }
}

}  // namespace tavik::kds
