#include "features/staff/kds/widgets/kds_card_strip.h"

#include "theme/app_breakpoints.h"

#include <QResizeEvent>
#include <QScrollBar>

namespace tavik::kds {
namespace {

// A card's identity across changes: its run ids, or its order in "COMMANDE" mode.
QString kdsCardKey(const WsOrderTournee& t) {
    return t.tourneeId.value_or(QString()) + QLatin1Char('|') + t.commandeId.value_or(QString()) +
           QLatin1Char('|') + t.date.value_or(QString());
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
    setWidget(canvas_);
    setStyleSheet(
        QStringLiteral("QScrollArea#kdsCardStrip, QWidget#kdsCardCanvas { background: transparent; }"));
}

int KdsCardStrip::maxCardHeight() const {
    return std::max(120, viewport()->height() - 2 * kGap);
}

void KdsCardStrip::setCards(const QList<WsOrderTournee>& cards, const QStringList& selection,
                            const KdsCardContext& context) {
    lastCards_ = cards;
    lastSelection_ = selection;
    lastContext_ = context;
    const int maxHeight = maxCardHeight();
    const bool heightChanged = maxHeight != builtForHeight_;
    builtForHeight_ = maxHeight;
    const QSet<QString> selected(selection.cbegin(), selection.cend());
    QMultiHash<QString, KdsOrderCard*> previous;
    for (KdsOrderCard* card : shown_) {
        previous.insert(kdsCardKey(card->stamp().tournee), card);
    }
    QList<KdsOrderCard*> next;
    next.reserve(cards.size());
    rebuilt_ = 0;
    for (const WsOrderTournee& tournee : cards) {
        KdsCardStamp stamp = kdsCardStamp(tournee, selected, context);
        const QString key = kdsCardKey(tournee);
        KdsOrderCard* reused = nullptr;
        if (!heightChanged) {
            for (auto it = previous.find(key); it != previous.end() && it.key() == key; ++it) {
                if ((*it)->stamp() == stamp) {
                    reused = *it;
                    previous.erase(it);
                    break;
                }
            }
        }
        if (!reused) {
            reused = new KdsOrderCard(scope_, std::move(stamp), context, maxHeight, canvas_);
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
            x += KdsOrderCard::kWidth + kGap;
            y = kGap;
        }
        if (card->pos() != QPoint(x, y)) {
            card->move(x, y);
        }
        if (card->isHidden()) {
            card->show();
        }
        y += h + kGap;
        right = x + KdsOrderCard::kWidth;
    }
    canvas_->resize(std::max(right + kGap, viewport()->width()), std::max(bodyHeight, 1));
}

void KdsCardStrip::resizeEvent(QResizeEvent* event) {
    QScrollArea::resizeEvent(event);
    if (maxCardHeight() != builtForHeight_ && !shown_.isEmpty()) {
        setCards(lastCards_, lastSelection_, lastContext_);
    } else {
        layOut();
    }
}

}  // namespace tavik::kds
