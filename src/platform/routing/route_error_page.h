#pragma once

#include "platform/routing/routing_error.h"

#include <QWidget>

namespace tavik {

// The page shown when a navigation cannot show a page of the table: the error's heading
// ("Page introuvable"...) and its sentence with the location, centred.
class RouteErrorPage : public QWidget {
    Q_OBJECT

  public:
    explicit RouteErrorPage(const RoutingError& error, QWidget* parent = nullptr);
};

}  // namespace tavik
