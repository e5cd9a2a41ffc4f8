#pragma once

// "/client/conditions": the restaurant's information and terms of sale for the guest, for the
// restaurant named by the address ("resto") or else the one of the guest's session.

#include "platform/state/scope.h"

#include <QString>
#include <QWidget>

namespace tavik::client_web {

class ConditionsContent;

class ConditionsPage : public QWidget {
    Q_OBJECT
  public:
    ConditionsPage(Scope scope, QString restoIdParam, QWidget* parent = nullptr);

    const QString& restoId() const { return restoId_; }
    ConditionsContent* content() const { return content_; }

  private:
    Scope scope_;
    QString restoId_;
    ConditionsContent* content_;
};

}  // namespace tavik::client_web
