#pragma once

#include "platform/state/state.h"
#include "shared/components/kit_square_button.h"

#include <QPushButton>
#include <QWidget>

class QHBoxLayout;

namespace tavik {
struct AppColors;
}

namespace tavik::pos {

// The desktop till's more-options button: "Paramètres", "Recharger le menu" and "Écran client"
// in a popover under it.
class PosMoreMenuButton : public KitSquareButton {
    Q_OBJECT
  public:
    explicit PosMoreMenuButton(Scope scope, QWidget* parent = nullptr);

  private:
    void openMore();

    Scope scope_;
};

// The desktop till's header: "Prise de commande", the past orders and the more-options button.
class PosHeader : public QWidget {
    Q_OBJECT
  public:
    explicit PosHeader(Scope scope, QWidget* parent = nullptr);

    int leftMargin() const;
    // Shown on a shared till that has a cash register.
    QPushButton* caisseButton() const { return caisse_; }

  protected:
    void resizeEvent(QResizeEvent* event) override;

  private:
    Scope scope_;
    QHBoxLayout* row_;
    QPushButton* caisse_;
};

}  // namespace tavik::pos
