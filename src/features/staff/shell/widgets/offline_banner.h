#pragma once

#include "platform/state/scope.h"

#include <QWidget>

namespace tavik::shell {

// The amber strip above every staff page while the server cannot be reached, saying what still
// works; it takes no room otherwise.
class OfflineBanner : public QWidget {
    Q_OBJECT
  public:
    static inline const QString kText = QStringLiteral(
        "Mode hors-ligne — fonctions limitées : commande + encaissement comptoir (synchronisation à la "
        "reconnexion).");

    explicit OfflineBanner(Scope scope, QWidget* parent = nullptr);

    // Keeps the text clear of the menu button floating over the page's top left corner.
    void setClearOfMenuButton(bool clear);

  protected:
    void paintEvent(QPaintEvent* event) override;
};

}  // namespace tavik::shell
