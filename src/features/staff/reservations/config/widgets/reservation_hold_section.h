#pragma once

// The card-hold block of the booking rules page: the switch, then while it is on the kind of
// hold, its amount, the minimum party, the SMS link's lifetime, the VAT of a charge and the
// notices that tell what a hold does. It holds no setting: `show` gives it the page's current
// values, and each control reports to the page. Its two text fields are kept while it lives, so
// that showing new values never rewrites a field under the user.

#include "core/utils/reservation_enums.h"

#include <QWidget>

#include <functional>
#include <optional>

class QLabel;

namespace tavik {
class KitChipRow;
class KitTextField;
}  // namespace tavik

namespace tavik {
class SegmentedControl;
}
namespace tavik {
class SwitchTile;
}  // namespace tavik

namespace tavik::reservations {

class RulesNotice;

// The link lifetimes offered, in minutes.
inline constexpr int kHoldLinkTtlChoices[] = {15, 20, 30, 45, 60, 120, 240, 1440, 2880};

class ReservationHoldSection : public QWidget {
    Q_OBJECT
  public:
    struct View {
        bool holdEnabled = false;
        ReservationHoldMode holdMode = ReservationHoldMode::perGuest;
        double vatRate = 10.0;
        int noShowDelay = 0;
        int linkTtl = 45;
        bool lateCancelCharged = false;
        int lateCancelDelay = 1440;
        bool canEdit = true;
        std::optional<QString> warning;
    };
    struct Callbacks {
        std::function<void(bool)> holdSwitched;
        std::function<void(ReservationHoldMode)> modeChosen;
        std::function<void(const QString&)> amountChanged;
        std::function<void(const QString&)> minPartyChanged;
        std::function<void(double)> vatChosen;
        std::function<void(int)> linkTtlChosen;
    };

    ReservationHoldSection(Callbacks callbacks, QWidget* parent = nullptr);

    void show(const View& view);
    KitTextField* amountField() const { return amount_; }
    KitTextField* minPartyField() const { return minParty_; }

  private:
    Callbacks callbacks_;
    SwitchTile* hold_;
    QWidget* details_;
    SegmentedControl* mode_;
    KitTextField* amount_;
    KitTextField* minParty_;
    KitChipRow* ttl_;
    QLabel* customTtl_;
    SegmentedControl* vat_;
    RulesNotice* delayNotice_;
    RulesNotice* ruleNotice_;
};

}  // namespace tavik::reservations
