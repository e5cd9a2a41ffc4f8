#pragma once

#include "platform/state/scope.h"

#include <QWidget>

namespace tavik::pos {

struct PosCartEngineState;

// Invisible, held by the till pages: shows the till's cart on the customer display once the page
// is up and at every change of the cart (the idle screen when the cart is empty). A failure is
// logged and goes no further.
class CfdCartPublisherHost : public QWidget {
    Q_OBJECT
  public:
    explicit CfdCartPublisherHost(Scope scope, QWidget* parent = nullptr);

  private:
    void publish(const PosCartEngineState& cart);

    Scope scope_;
};

}  // namespace tavik::pos
