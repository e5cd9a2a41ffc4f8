#pragma once

#include "features/admin/models/admin_resto_row.h"

#include <QWidget>

#include <functional>

namespace tavik::admin {

// The restaurants of one page as a table (desktop widths: name and owner, SIRET, revenue over 30
// days, last connection, terminals, creation) or as cards; a click opens the restaurant.
QWidget* buildAdminRestosTable(const QList<AdminRestoRow>& rows, std::function<void(const QString&)> onOpen,
                               QWidget* parent);
QWidget* buildAdminRestosCards(const QList<AdminRestoRow>& rows, std::function<void(const QString&)> onOpen,
                               QWidget* parent);

}  // namespace tavik::admin
