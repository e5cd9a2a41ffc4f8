#pragma once

// The control on the right of each component row of the customer's product sheet: a circle when
// its section asks for exactly one choice (minimum above 0, maximum 1), otherwise a stepper
// "−" quantity "+". It holds no choice: it reads the composition in progress and calls its
// operations, and registers its section's bounds after its first frame. ProduitChoiceControl
// serves a product composed on its own, MenuChoiceControl one composed inside a menu.
//
//   new ProduitChoiceControl(scope, {.sectionId = s.id, .inventoryItemId = c.inventoryItemId,
//                                    .min = 1, .max = 1}, row);

#include "platform/state/scope.h"

#include <QAbstractButton>
#include <QString>
#include <QWidget>

class QLabel;
class QVariantAnimation;

namespace tavik {
class IconButton;
}

namespace tavik::client_web {

struct CustomizationState;
class CustomizationNotifier;

struct CustomerChoicePlace {
    // Inside a menu only.
    QString menuSectionId{};
    QString produitId{};
    QString sectionId{};
    QString inventoryItemId{};
    int min = 0;
    int max = 0;

    bool operator==(const CustomerChoicePlace&) const = default;
};

// Whether a section with these bounds is chosen with a circle (else a stepper).
bool isSingleChoice(int min, int max);

// The 23-pixel circle; its fill animates over 160 ms.
class CustomerChoiceCircle : public QAbstractButton {
    Q_OBJECT
  public:
    CustomerChoiceCircle(QColor border, QWidget* parent = nullptr);
    QSize sizeHint() const override { return {23, 23}; }
    void setChosen(bool chosen);

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    QColor border_;
    QVariantAnimation* fill_;
};

class CustomerChoiceControl : public QWidget {
    Q_OBJECT
  public:
    bool isCircle() const { return circle_ != nullptr; }
    CustomerChoiceCircle* circle() const { return circle_; }
    IconButton* minusButton() const { return minus_; }
    IconButton* plusButton() const { return plus_; }
    QLabel* quantityLabel() const { return quantity_; }
    const CustomerChoicePlace& place() const { return place_; }

  protected:
    CustomerChoiceControl(Scope scope, CustomerChoicePlace place, QColor border, QWidget* parent);
    void start();
    void rebuildMode();

    CustomizationNotifier& customization() const;
    const CustomizationState& state() const;
    QString itemKey() const;

    virtual void registerBounds() = 0;
    virtual void setQty(int quantity) = 0;
    virtual void choose() = 0;

    CustomerChoicePlace place_;

  private:
    void refresh();

    Scope scope_;
    QColor border_;
    CustomerChoiceCircle* circle_ = nullptr;
    IconButton* minus_ = nullptr;
    QLabel* quantity_ = nullptr;
    IconButton* plus_ = nullptr;
    // The quantity shown when last drawn: what + and − start from.
    int shownQty_ = 0;
};

class ProduitChoiceControl : public CustomerChoiceControl {
    Q_OBJECT
  public:
    ProduitChoiceControl(Scope scope, CustomerChoicePlace place, QWidget* parent = nullptr);
    // Other bounds or another section: registered again, addability recomputed.
    void setPlace(CustomerChoicePlace place);

  protected:
    void registerBounds() override;
    void setQty(int quantity) override;
    void choose() override;
};

class MenuChoiceControl : public CustomerChoiceControl {
    Q_OBJECT
  public:
    MenuChoiceControl(Scope scope, CustomerChoicePlace place, QWidget* parent = nullptr);
    // Shows other values; registers nothing new.
    void setPlace(CustomerChoicePlace place);

  protected:
    void registerBounds() override;
    void setQty(int quantity) override;
    void choose() override;
};

}  // namespace tavik::client_web
