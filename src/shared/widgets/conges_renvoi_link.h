#pragma once

// A line sending those who manage the card to the exceptional closings page: "Vous préparez une
// fermeture exceptionnelle ?" and "Rendez-vous ici", which runs `open` (the page that shows the
// line takes its reader there). Others see nothing.

#include "platform/state/state.h"

#include <QWidget>

#include <functional>

namespace tavik {

class CongesRenvoiLink : public QWidget {
    Q_OBJECT

  public:
    CongesRenvoiLink(Scope scope, std::function<void()> open, QWidget* parent = nullptr);
};

}  // namespace tavik
