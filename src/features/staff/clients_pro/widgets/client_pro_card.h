#pragma once

#include "features/staff/clients_pro/models/client_pro.h"
#include "shared/components/layout_button.h"

#include <functional>

namespace tavik {
class WidthClassWatcher;
}

namespace tavik::clients_pro {

// One account in a list: its initial, company name, e-mail and telephone, its status, and (wide
// enough) its billing frequency and billing day. A tap anywhere runs `onTap`.
class ClientProCard : public LayoutButton {
    Q_OBJECT
  public:
    ClientProCard(const ClientPro& client, std::function<void()> onTap, QWidget* parent = nullptr);

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    void applyWidthClass();

    QWidget* frequence_;
    QWidget* jour_;
    WidthClassWatcher* watcher_ = nullptr;
};

}  // namespace tavik::clients_pro
