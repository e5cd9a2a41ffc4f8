#pragma once

// One restaurant of the public booking list: its picture at 16:9 (a placeholder without one or
// when it does not load), its name with an "Ouvert" or "Fermé" pill, its street address and its
// postal code and city. The whole card is one tap target. Styled by the list's sheet
// (restoReservableCardStyleSheet), set once on the page.

#include "features/reservation_public/models/reservation_public_records.h"
#include "shared/widgets/tappable_card.h"

#include <QString>

#include <functional>

class QLabel;

namespace tavik {
class ProductImage;
}

namespace tavik::reservation_public {

class RestoReservableCard : public TappableCard {
    Q_OBJECT
  public:
    // `mediaBase` resolves a relative picture path.
    RestoReservableCard(const RestoReservable& resto, const QString& mediaBase, std::function<void()> onTap,
                        QWidget* parent = nullptr);

    const RestoReservable& resto() const { return resto_; }
    ProductImage* image() const { return image_; }

  private:
    RestoReservable resto_;
    ProductImage* image_;
};

// The rules of the cards' badges and texts, in the theme's colours.
QString restoReservableCardStyleSheet(const QWidget* context);

// "75001 Paris", leaving out what is empty.
QString restoCityLine(const std::optional<QString>& codePostal, const std::optional<QString>& ville);

}  // namespace tavik::reservation_public
