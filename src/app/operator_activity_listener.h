#pragma once

#include "platform/state/state.h"

#include <QWidget>

namespace tavik {

// Wraps the pages: every pointer press, move or wheel turn on a widget of its window counts as
// the operator's activity on a shared terminal (the session liveness controller's bumpActivity).
// It only watches: every event goes on to the widget it was meant for.
class OperatorActivityListener : public QWidget {
    Q_OBJECT

  public:
    OperatorActivityListener(Scope scope, QWidget* child, QWidget* parent = nullptr);
    ~OperatorActivityListener() override;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    Scope scope_;
};

}  // namespace tavik
