#pragma once

// The head of a kitchen card: the table badge (a tap selects the whole card), the order number
// and the run's age, then the take-away and corrected-remark pills.

#include "features/staff/kds/models/ws_order_dispatch.h"
#include "shared/components/kit_button.h"

#include <QDateTime>
#include <QWidget>

#include <functional>

class QLabel;
class QPushButton;

namespace tavik {
struct AppColors;
}  // namespace tavik

namespace tavik::kds {

// The rules of the head's pills, for the sheet of the card that holds it: a head is built for every
// kitchen card.
QString kdsCarteEnTeteRules(const AppColors& c);

class KdsCarteEnTete : public QWidget {
  public:
    struct Config {
        QString badgeText;
        bool fullySelected = false;
        std::function<void()> onBadge;
        bool showTime = true;
        bool compact = false;
        // The instant the run's age is counted to: the clock's.
        QDateTime now = QDateTime::currentDateTimeUtc();
    };
    KdsCarteEnTete(const WsOrderTournee& tournee, Config config, QWidget* parent = nullptr);

    QPushButton* badge() const { return badge_; }

  private:
    KitButton* badge_;
};

// "T" and the run's table label, or its number ("T0" without either).
QString libelleBadgeTableKds(const WsOrderTournee& tournee);

// The full-width amber band shown while the server cannot be reached.
class KdsOfflineBanner : public QWidget {
  public:
    explicit KdsOfflineBanner(QWidget* parent = nullptr);

  protected:
    void paintEvent(QPaintEvent* event) override;
};

}  // namespace tavik::kds
