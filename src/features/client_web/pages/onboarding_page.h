#pragma once

// The welcome page after the entry: greets the guest by the restaurant's name, explains how
// ordering works here (the restaurant version for a table that pays at the end, the counter
// version otherwise) and leads to the menu, pushed over this page. Reads the session, changes
// nothing.

#include "platform/state/scope.h"

#include <QWidget>

class QLabel;
class QPushButton;

namespace tavik::client_web {

class ClientWebHeroCard;

class OnboardingPage : public QWidget {
    Q_OBJECT
  public:
    explicit OnboardingPage(Scope scope, QWidget* parent = nullptr);

  protected:
    void changeEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

  private:
    void retranslate();
    bool paysAtEnd() const;
    void openHowItWorks();

    Scope scope_;
    ClientWebHeroCard* card_;
    QLabel* title_;
    QPushButton* viewMenu_;
};

}  // namespace tavik::client_web
