#pragma once

// One kitchen card: its head, then its lines with their quantity, composition, remark, cooking
// timer or launch button and cancellation banner. A tap on a line toggles its units.

#include "features/staff/kds/models/ws_order_dispatch.h"
#include "platform/state/scope.h"

#include <QColor>
#include <QFrame>
#include <QSet>
#include <QStringList>

#include <functional>
#include <optional>

class QScrollArea;
class QVBoxLayout;

namespace tavik::kds {

// What a card shows besides its run, and what its controls do.
struct KdsCardContext {
    QString viewMode = kViewModeTournee;
    bool timingHelp = true;
    bool compact = false;
    QList<WsOrderCancelRequest> cancelRequests;
    std::function<void(const QList<WsOrderItem>&)> toggleCard;
    std::function<void(const QList<WsOrderItem>&, const QString&)> toggleTournee;
    std::function<void(const QStringList&)> toggleItem;
    std::function<void(const QString& commandeId, const QStringList& ids)> launch;
    std::function<void(const WsOrderCancelRequest&)> accept;
    std::function<void(const WsOrderCancelRequest&)> refuse;
};

// What of the context and the selection one card depends on: equal stamps draw the same card.
struct KdsCardStamp {
    WsOrderTournee tournee;
    QStringList selected;
    QList<WsOrderCancelRequest> requests;
    QString viewMode;
    bool timingHelp = true;
    bool compact = false;
    bool operator==(const KdsCardStamp&) const = default;
};
KdsCardStamp kdsCardStamp(const WsOrderTournee& tournee, const QSet<QString>& selection,
                          const KdsCardContext& context);

class KdsCarteEnTete;

class KdsOrderCard : public QFrame {
  public:
    // A card's width, unless the screen is narrower (a phone): then the screen's.
    static constexpr int kWidth = 450;

    KdsOrderCard(Scope scope, KdsCardStamp stamp, const KdsCardContext& context, int width, int maxHeight,
                 QWidget* parent = nullptr);

    // Shows another state of the same run in place: its head and the lines that changed are built
    // again, the others kept. False when the card cannot follow (another mode, or its lines start or
    // stop scrolling): it is then left as it was, to be replaced.
    bool showInPlace(KdsCardStamp stamp, const KdsCardContext& context);

    const KdsCardStamp& stamp() const { return stamp_; }
    // The height it takes, at most the maximum it was given.
    int cardHeight() const { return height_; }
    // The heights its head and each of its lines take, whatever the maximum.
    int headerHeight() const { return headerHeight_; }
    const QList<int>& lineHeights() const { return lineHeights_; }
    // The colour the card stands on (the strip's), and the one inside its box.
    QColor backdrop() const;
    QColor insideColor() const;

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    // What one line draws: equal looks draw the same line.
    struct LineLook {
        WsOrderItem item;
        QString heading;  // the run's heading above the line, if any
        bool runSelected = false;
        bool selected = false;
        std::optional<WsOrderCancelRequest> request;
        bool operator==(const LineLook&) const = default;
    };
    // What the head draws.
    struct HeaderLook {
        QString badgeText;
        bool fullySelected = false;
        QString numero;
        QString age;
        bool emporter = false;
        bool corrected = false;
        bool operator==(const HeaderLook&) const = default;
    };
    struct LineSlot {
        LineLook look;
        QWidget* widget = nullptr;
    };

    // The clock's instant, in local time: the runs' ages are counted to it.
    QDateTime now() const;
    HeaderLook headerLook() const;
    QList<LineLook> lineLooks() const;
    KdsCarteEnTete* buildHeader();
    QWidget* buildLine(const LineLook& look, QWidget* parent);
    // The head's and the lines' heights at the card's width.
    void measure();

    Scope scope_;
    KdsCardStamp stamp_;
    KdsCardContext context_;
    int width_ = 0;
    int maxHeight_ = 0;
    KdsCarteEnTete* header_ = nullptr;
    HeaderLook headerLook_;
    QWidget* lines_ = nullptr;
    QVBoxLayout* lineColumn_ = nullptr;
    bool scrolls_ = false;
    QScrollArea* scroll_ = nullptr;
    QList<LineSlot> lineSlots_;
    int linesHeight_ = 0;
    int height_ = 0;
    int headerHeight_ = 0;
    QList<int> lineHeights_;
    QColor fill_;
    QColor border_;
};

}  // namespace tavik::kds
