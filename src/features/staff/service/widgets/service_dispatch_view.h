#pragma once

// The service page's "À servir" view: the mode switch (by run or by order) and the four sections
// of runs (to serve at the tables, to collect at the counter, click-and-collect, ready soon) as
// cards under the table filter, with the serve buttons. It shows the dispatch it is given and
// keeps only its sections' folding and the end moments of its countdowns. A new dispatch rebuilds
// only the cards whose run or shown dates changed; the others stay as they are.

#include "core/ws/dispatch/ws_service_dispatch.h"
#include "features/staff/service/utils/minute_countdown_anchors.h"

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QMultiHash>
#include <QScrollArea>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

class QHBoxLayout;
class QVBoxLayout;

namespace tavik {
struct AppTextStyle;
class Clock;
class FlowLayout;
}  // namespace tavik

namespace tavik::service {

struct ServiceDispatchActions {
    std::function<void(const QString& mode)> setMode;
    // One serve request: the run's order and the order-line ids.
    std::function<void(const QString& commandeId, const QStringList& ids)> markServi;
};

class ServiceDispatchView : public QScrollArea {
    Q_OBJECT
  public:
    enum class Section { readyNow, servedCounter, clickAndCollect, readySoon };

    ServiceDispatchView(std::shared_ptr<Clock> clock, QString mediaBase, ServiceDispatchActions actions,
                        QWidget* parent = nullptr);

    // Draws again only when something shown changed.
    void showDispatch(const std::optional<WsServiceDispatch>& view, const QString& mode,
                      const QStringList& selectedTableIds);
    bool expanded(Section section) const;
    void setExpanded(Section section, bool expanded);
    const MinuteCountdownAnchors& countdowns() const { return anchors_; }
    // Cards built by the last change (the others were kept).
    int cardsBuiltByLastChange() const { return built_; }

  private:
    struct Context;
    // What a card shows: equal stamps draw the same card.
    struct CardStamp {
        WsServiceDispatchTournee run;
        QStringList dates;
        bool operator==(const CardStamp&) const = default;
    };
    // One piece of a card's body: a product row, or in the view by order a run's sub-header.
    struct CardBlockLook {
        bool subHeader = false;
        WsServiceDispatchItem item;
        QString date;  // a sub-header's relative date
        bool operator==(const CardBlockLook&) const = default;
    };
    struct CardBlock {
        CardBlockLook look;
        QWidget* widget = nullptr;
        QStringList countdownKeys;
    };
    struct KeptCard {
        QWidget* widget = nullptr;
        CardStamp stamp;
        // What the card's head shows; an equal head lets the card follow a change of its lines.
        QStringList headLook;
        QStringList headCountdownKeys;
        QVBoxLayout* column = nullptr;
        QList<CardBlock> blocks;
        QStringList countdownKeys() const;
    };
    // A section's box, and the cards of its runs when it is open and has some.
    struct SectionSlot {
        QVBoxLayout* column = nullptr;
        QWidget* body = nullptr;
        QWidget* cards = nullptr;
        FlowLayout* flow = nullptr;
        QMultiHash<QString, KeptCard> kept;
    };
    void rebuild();
    void refill();
    void refillSection(Section section, const WsServiceDispatchTournees& runs, Context& context);
    CardStamp stampOf(Section section, const WsServiceDispatchTournee& run) const;
    QWidget* buildModePill(QWidget* parent);
    QWidget* buildSection(Section section, QWidget* parent);
    KeptCard buildCard(Section section, const WsServiceDispatchTournee& run, CardStamp stamp, QWidget* parent,
                       Context& context);
    QStringList headLookOf(Section section, const WsServiceDispatchTournee& run,
                           const CardStamp& stamp) const;
    QList<CardBlockLook> blockLooksOf(Section section, const WsServiceDispatchTournee& run) const;
    CardBlock buildBlock(Section section, const CardBlockLook& look, const QString& commandeId, QWidget* card,
                         Context& context);
    // Shows another state of the same run in the card: the lines that did not change are kept, the
    // others built. False, the card untouched, when its head would change.
    bool followInPlace(Section section, KeptCard& card, const WsServiceDispatchTournee& run,
                       const CardStamp& stamp, Context& context);
    QWidget* buildProductRow(Section section, const WsServiceDispatchItem& item, QWidget* parent);
    QWidget* buildSubHeader(Section section, const WsServiceDispatchItem& item, const QString& commandeId,
                            QWidget* parent, Context& context);
    QHBoxLayout* etaLine(const QString& caption, const AppTextStyle& style, const QString& key,
                         qint64 seconds, QWidget* parent, Context& context);
    QString relativeDate(const std::optional<QString>& iso) const;

    std::shared_ptr<Clock> clock_;
    QString mediaBase_;
    ServiceDispatchActions actions_;
    std::optional<WsServiceDispatch> view_;
    QString mode_;
    QStringList selectedTableIds_;
    bool shownOnce_ = false;
    bool expanded_[4] = {true, false, false, false};
    MinuteCountdownAnchors anchors_;
    SectionSlot sections_[4];
    int built_ = 0;
    // The moment a refill dates its runs against, and the dates it has read.
    mutable std::optional<QDateTime> refillNow_;
    mutable QHash<QString, QString> refillDates_;
};

}  // namespace tavik::service
