#pragma once

// The discreet product mark at the foot of the customer pages: "Logiciel Tavik" and an
// open-elsewhere sign; a tap opens the publisher's web site outside the application.

#include <QWidget>

namespace tavik::client_web {

class TavikBrandFooter : public QWidget {
    Q_OBJECT
  public:
    explicit TavikBrandFooter(QWidget* parent = nullptr);

  protected:
    void mouseReleaseEvent(QMouseEvent* event) override;

  private:
    void openSite();
};

}  // namespace tavik::client_web
