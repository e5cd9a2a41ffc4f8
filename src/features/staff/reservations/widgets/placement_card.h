#pragma once

// Where the new booking will sit once a slot is chosen: the proposed table or
// combination with its seats, or "to be placed later", with the slot's other
// suggestions, the floor map and "no table". It shows and forwards choices; the
// placement lives in the form. Suggestions are asked only while the list is
// open or when picked tables need their numbers for a title. Before a slot is
// chosen (an invalid slot) it holds its place, saying a slot is awaited, so that
// the pick changes what it says without moving the fields under it.

#include "features/staff/reservations/models/availability_records.h"
#include "features/staff/reservations/state/reservations_providers.h"
#include "platform/state/state.h"

#include <QWidget>

#include <functional>
#include <optional>

class QLabel;
class QPushButton;
class QStackedLayout;
class QVBoxLayout;

namespace tavik {
struct AppColors;
}

namespace tavik::reservations {

// The card's rules (its box, its warning, its list's tiles, badges and placeholders), for the sheet
// that holds it.
QString placementCardRules(const AppColors& c);

struct PlacementCardInput {
    QDateTime slotAt;
    int partySize = 0;
    QStringList selectedTableIds;
    std::optional<QString> unitLabel;
    std::optional<ReservationUnit> bestUnit;
    bool noFreeTable = false;
    bool operator==(const PlacementCardInput&) const = default;
};

struct PlacementCardActions {
    std::function<void(const ReservationUnit&)> onUnitChosen;
    std::function<void()> onOpenMap;
    std::function<void()> onClearPlacement;
};

class PlacementCard : public QWidget {
    Q_OBJECT
  public:
    PlacementCard(Scope scope, PlacementCardActions actions, QWidget* parent = nullptr);

    void setInput(const PlacementCardInput& input);
    bool isListOpen() const { return listOpen_; }

  private:
    SlotSuggestionsKey key() const;
    bool needsSuggestions() const;
    void resubscribe();
    void render();
    void renderList(const AsyncValue<SlotSuggestions>& value);
    std::optional<SlotSuggestions> loadedSuggestions() const;

    Scope scope_;
    PlacementCardActions actions_;
    PlacementCardInput input_;
    bool listOpen_ = false;
    std::optional<SlotSuggestionsKey> subscribedKey_;
    ProviderSubscription subscription_;
    QLabel* icon_ = nullptr;
    QLabel* title_ = nullptr;
    QLabel* comboBadge_ = nullptr;
    QLabel* detail_ = nullptr;
    QStackedLayout* detailStates_ = nullptr;
    QWidget* warning_ = nullptr;
    QPushButton* change_ = nullptr;
    QPushButton* map_ = nullptr;
    QPushButton* clear_ = nullptr;
    QWidget* list_ = nullptr;
    QVBoxLayout* listColumn_ = nullptr;
};

}  // namespace tavik::reservations
