#pragma once

#include "platform/routing/routing_error.h"

#include <QWidget>

namespace tavik {

// The page of a location that matches no entry: "Page introuvable", centred. The other routing
// failures (too many redirects, a page that could not be built...) keep the router's own page,
// which tells what went wrong.
class NotFoundPage : public QWidget {
    Q_OBJECT

  public:
    explicit NotFoundPage(QWidget* parent = nullptr);

    // The page for a routing failure.
    static QWidget* forError(const RoutingError& error);
};

}  // namespace tavik
