#pragma once

// Picking a booking's tables on the floor plan for one slot and party size: one
// floor at a time, every placed table coloured by its state on the slot (free
// and large enough, too small, busy), a running count of seats against the
// party. It assigns nothing: it closes with the picked tables (never empty)
// after "Valider", or with nothing.

#include "features/staff/exploitation/models/table_map_records.h"
#include "features/staff/reservations/models/availability_records.h"
#include "features/staff/reservations/state/reservations_providers.h"
#include "platform/state/state.h"
#include "shared/widgets/kit_page_states.h"

#include <QCoro/QCoroTask>
#include <QHash>
#include <QPointer>
#include <QSet>
#include <QWidget>

#include <optional>

class QHBoxLayout;
class QLabel;
class QPushButton;

namespace tavik::exploitation {
class TableMapWidget;
}

namespace tavik::reservations {

class TableSelectMapOverlay : public QWidget {
    Q_OBJECT
  public:
    TableSelectMapOverlay(Scope scope, QStringList initialSelection, int partySize, QDateTime slotAt,
                          std::optional<QString> excludeReservationId = std::nullopt,
                          QWidget* parent = nullptr);

    // In the order picked.
    const QStringList& selection() const { return selection_; }
    std::optional<qint64> shownFloor() const { return shownFloor_; }

    // The window's size less the margins, whatever the canvas would like.
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return {300, 300}; }

  protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    QWidget* buildHeader();
    QWidget* buildFooter();
    void render();
    void renderBody();
    void renderSummary();
    void settleFloor(const QList<exploitation::EtageMapWorld>& floors);
    void setSelection(const QSet<QString>& picked);
    void fitToWindow();

    Scope scope_;
    SlotSuggestionsKey key_;
    QStringList initialSelection_;
    QStringList selection_;
    std::optional<qint64> shownFloor_;
    bool floorInitialized_ = false;
    QHash<QString, exploitation::EmplacementMapWorld> tablesById_;
    QLabel* summary_ = nullptr;
    QPushButton* validate_ = nullptr;
    KitPageStates* body_ = nullptr;
    QWidget* loading_ = nullptr;
    QWidget* failed_ = nullptr;
    QWidget* empty_ = nullptr;
    QWidget* mapPage_ = nullptr;
    QWidget* floorSelector_ = nullptr;
    QHBoxLayout* floorChips_ = nullptr;
    QLabel* suggestionsWarning_ = nullptr;
    exploitation::TableMapWidget* map_ = nullptr;
    QPointer<QWidget> watchedWindow_;
    QSize fitted_{600, 600};
};

// Opens the overlay as a centred dialog; nothing when closed otherwise than by
// "Valider".
QCoro::Task<std::optional<QStringList>> showTableSelectMapOverlay(
    QWidget* context, Scope scope, QStringList initialSelection, int partySize, QDateTime slotAt,
    std::optional<QString> excludeReservationId = std::nullopt);

}  // namespace tavik::reservations
