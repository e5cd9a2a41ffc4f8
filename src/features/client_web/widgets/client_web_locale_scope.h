#pragma once

// The frame of the customer pages: everything under it, and the sheets they open over the window,
// speaks the guest's language (localeProvider). A change of language reaches the widgets shown as
// a LanguageChange event, so each page and sheet takes its texts again at once.

#include "platform/state/scope.h"

#include <QString>
#include <QWidget>

namespace tavik::client_web {

class ClientWebLocaleScope : public QWidget {
    Q_OBJECT
  public:
    ClientWebLocaleScope(Scope scope, QWidget* navigator, QWidget* parent = nullptr);
    ~ClientWebLocaleScope() override;

    const QString& language() const { return language_; }

  protected:
    bool event(QEvent* event) override;

  private:
    void apply(const QString& language);
    void claimWindow();

    Scope scope_;
    QString language_;
    QWidget* window_ = nullptr;
};

}  // namespace tavik::client_web
