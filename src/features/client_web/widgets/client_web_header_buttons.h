#pragma once

// The square icon buttons at the end of the customer pages' headers, and the more button that
// opens the menu of secondary actions under itself.

#include "platform/state/scope.h"
#include "shared/components/kit_icon.h"

#include <QAbstractButton>
#include <QList>

namespace tavik::client_web {

struct ClientWebMenuAction;

// 40 × 40, corners rounded at 14, a thin border, the icon at `iconSize`, and a tooltip. The button
// itself is the anchor a menu is placed under.
class ClientWebHeaderIconButton : public QAbstractButton {
    Q_OBJECT
  public:
    ClientWebHeaderIconButton(KitIcon icon, const QString& tooltip, int iconSize = 18,
                              QWidget* parent = nullptr);

    QSize sizeHint() const override { return {40, 40}; }

  protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

  private:
    KitIcon icon_;
    int iconSize_;
    bool hovered_ = false;
};

// "Plus d'options": builds the entries for the session when pressed and opens the menu.
class ClientWebMoreButton : public QWidget {
    Q_OBJECT
  public:
    explicit ClientWebMoreButton(Scope scope, QWidget* parent = nullptr);

    ClientWebHeaderIconButton* button() const { return button_; }
    // The entries the menu would show now.
    QList<ClientWebMenuAction> actions();

  private:
    Scope scope_;
    ClientWebHeaderIconButton* button_;
};

}  // namespace tavik::client_web
