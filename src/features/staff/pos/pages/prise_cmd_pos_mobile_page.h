#pragma once

// "/staff/pos/mobile": the till of phones and small tablets. A top bar with the orders and place
// chips and a more-options menu, the catalogue of the current place, and "Voir le panier" once
// the cart holds lines.
//
//   new PriseCmdPosMobilePage(scope)   // the route "staffPosMobile" shows it

#include "features/staff/pos/models/till_catalog.h"
#include "platform/state/state.h"
#include "shared/components/kit_square_button.h"

#include <QPointer>
#include <QPushButton>
#include <QWidget>

class QLabel;

namespace tavik::pos {

class PosCatalogZone;

// The phone's more-options button: a press opens a floating menu under it ("Paramètres",
// "Recharger le menu", "Écran client", "Caisse"); a press again, or a tap anywhere outside,
// closes it.
class MobileMoreMenuButton : public KitSquareButton {
    Q_OBJECT
  public:
    explicit MobileMoreMenuButton(Scope scope, QWidget* parent = nullptr);
    ~MobileMoreMenuButton() override;

    QWidget* menuLayer() const { return layer_; }
    void toggleMenu();

  private:
    void showMenu();
    void removeMenu();
    void onSelected(int row);

    Scope scope_;
    QPointer<QWidget> layer_;
};

class PriseCmdPosMobilePage : public QWidget {
    Q_OBJECT
  public:
    explicit PriseCmdPosMobilePage(Scope scope, QWidget* parent = nullptr);
    // `handedOver`: the other form of the till was shown just before, with the same cart; the
    // page carries on with it rather than running the till's start-up again.
    PriseCmdPosMobilePage(Scope scope, bool handedOver, QWidget* parent = nullptr);

    PosCatalogZone* catalogZone() const { return catalog_; }
    QWidget* topBar() const { return topBar_; }
    QPushButton* voirPanier() const { return voirPanier_; }
    // The payment sheet, while it is open.
    QWidget* paymentSheet() const { return paymentSheetOpen_ ? paymentSheet_.data() : nullptr; }

  protected:
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

  private:
    QWidget* buildTopBar();
    QWidget* buildEmptyPrompt();
    void onTapItem(const CatalogItem& item);
    void openPanier();
    void placeVoirPanier();
    // The loaded view (a catalogue, empty or not) holds the customer display's cart publisher.
    void followCatalogView();
    void followCheckout(bool drawerOpen);
    void openEncaissementSheet();

    Scope scope_;
    QWidget* topBar_;
    KitButton* tableChip_;
    PosCatalogZone* catalog_;
    QPushButton* voirPanier_;
    QLabel* voirPanierTotal_;
    bool drawerWasOpen_ = false;
    bool paymentSheetOpen_ = false;
    QPointer<QWidget> paymentSheet_;
    QPointer<QWidget> cartPublisher_;
};

}  // namespace tavik::pos
