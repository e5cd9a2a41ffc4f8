#pragma once

// The frame of the accounting pages: the header (back arrow when a back route is given, title,
// subtitle, actions) and the body under it, filling the rest of the height. A click outside a
// text field takes the keyboard focus away.

#include "platform/state/scope.h"

#include <QList>
#include <QString>
#include <QWidget>

#include <functional>

#include <optional>

namespace tavik {
class ListHeaderBar;
}

namespace tavik::comptabilite {

class SocleComptaShell : public QWidget {
    Q_OBJECT
  public:
    SocleComptaShell(Scope scope, const QString& title, const QString& subtitle, QWidget* body,
                     QList<QWidget*> actions, std::optional<QString> backRoute, QWidget* parent = nullptr);
    // The back arrow runs `onBack` (none: no arrow).
    SocleComptaShell(const QString& title, const QString& subtitle, QWidget* body, QList<QWidget*> actions,
                     std::function<void()> onBack, QWidget* parent = nullptr);

    ListHeaderBar* header() const { return header_; }

  protected:
    void mousePressEvent(QMouseEvent* event) override;

  private:
    ListHeaderBar* header_;
};

}  // namespace tavik::comptabilite
