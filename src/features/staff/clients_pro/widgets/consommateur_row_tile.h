#pragma once

#include "features/staff/clients_pro/models/client_pro_consommateur.h"
#include "shared/components/layout_button.h"

#include <functional>

namespace tavik {
class WidthClassWatcher;
}

namespace tavik::clients_pro {

// One consumer in a list: initials, name, e-mail and telephone, its active badge and (not on a
// phone) when it was added. A tap anywhere runs `onTap`.
class ConsommateurRowTile : public LayoutButton {
    Q_OBJECT
  public:
    ConsommateurRowTile(const ClientProConsommateur& consommateur, std::function<void()> onTap,
                        QWidget* parent = nullptr);

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    QWidget* created_;
    WidthClassWatcher* watcher_ = nullptr;
};

}  // namespace tavik::clients_pro
