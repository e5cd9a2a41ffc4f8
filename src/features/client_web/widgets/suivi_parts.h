#pragma once

// The pieces of the order tracking page: the price of a line, the card of a line in preparation
// (with its countdown and its cancellation banner), the pick-up code banner, the card of an item
// waiting at the counter and another member's section. The page holds the flows; the pieces call
// back.

#include "core/models/shared_cart.h"

#include <QFrame>
#include <QString>

#include <functional>
#include <memory>

class QLabel;
class QPushButton;
class QVBoxLayout;

namespace tavik {
class Clock;
class ProductImage;
}  // namespace tavik

namespace tavik::client_web {

class EtaCountdown;

// The unit price alone when both prices read as the same number; otherwise the price after
// discount in the highlight colour, then the unit price struck through.
QWidget* suiviPrice(const Items& line, bool emphasis, QWidget* parent);
// An upper-case heading of the page, bold with a little letter spacing.
QLabel* suiviSectionHeader(const QString& text, QWidget* parent);
// A small "Détails" button.
QPushButton* suiviDetailsButton(QWidget* parent);

// One line being prepared. A new line for the same place updates the card in place, so that its
// countdown keeps running when the estimate did not change.
class SuiviPrepCard : public QFrame {
    Q_OBJECT
  public:
    struct Options {
        bool showsEstimate = false;
        bool showsCancel = false;
        std::function<void(const Items&)> onDetails{};
        std::function<void(const Items&)> onCancel{};
    };

    SuiviPrepCard(std::shared_ptr<Clock> clock, const QString& mediaBase, QWidget* parent = nullptr);

    void setLine(const Items& line, const Options& options);
    const Items& line() const { return line_; }
    // None while the restaurant does not show estimates.
    EtaCountdown* countdown() const { return countdown_; }
    QPushButton* cancelBanner() const { return cancel_; }
    QPushButton* detailsButton() const { return details_; }

  private:
    std::shared_ptr<Clock> clock_;
    QString mediaBase_;
    Items line_;
    Options options_;
    bool hasLine_ = false;
    QVBoxLayout* column_;
    QVBoxLayout* texts_;
    ProductImage* picture_ = nullptr;
    QLabel* name_;
    QWidget* price_ = nullptr;
    QPushButton* details_;
    EtaCountdown* countdown_ = nullptr;
    QPushButton* cancel_ = nullptr;
};

// "CODE RETRAIT : {code}" | "COMMANDE #{number}" (or "COMMANDE" without a number).
QFrame* suiviPickupBanner(const QString& code, const QString& numeroCommande, QWidget* parent);

// One of the guest's items at the counter: picture, name, price and "Détails".
QFrame* suiviServedCard(const Items& line, const QString& mediaBase, std::function<void()> onDetails,
                        QWidget* parent);

// Another member's items at the counter, in a box that opens and closes (open at first).
class SuiviMemberSection : public QFrame {
    Q_OBJECT
  public:
    SuiviMemberSection(const SharedCartSection& section, const QString& mediaBase, QWidget* parent = nullptr);

    bool isExpanded() const { return expanded_; }
    void setExpanded(bool expanded);
    QWidget* header() const { return header_; }

  private:
    bool expanded_ = true;
    QWidget* header_;
    QWidget* body_;
};

}  // namespace tavik::client_web
