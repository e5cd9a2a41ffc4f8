#pragma once

// A line sending those who manage the card to the exceptional closings page: "Vous préparez une
// fermeture exceptionnelle ?" and "Rendez-vous ici". Others see nothing.

#include "platform/state/state.h"

#include <QWidget>

namespace tavik::settings {

class CongesRenvoiLink : public QWidget {
    Q_OBJECT

  public:
    explicit CongesRenvoiLink(Scope scope, QWidget* parent = nullptr);
};

}  // namespace tavik::settings
