#pragma once

#include "features/admin/models/admin_resto_row.h"

#include <QWidget>

#include <functional>

namespace tavik {
class ElidedLabel;
struct AppTextStyle;
}  // namespace tavik

namespace tavik::admin {

// A cell of the back office's tables and cards: one line cut with an ellipsis.
ElidedLabel* adminCellText(const QString& text, const AppTextStyle& style, QWidget* parent);
// The 1 px line between two rows of a table, in the border colour.
QWidget* adminTableDivider(QWidget* parent);

// The restaurants of one page as a table (desktop widths: name and owner, SIRET, revenue over 30
// days, last connection, terminals, creation) or as cards; a click opens the restaurant.
QWidget* buildAdminRestosTable(const QList<AdminRestoRow>& rows, std::function<void(const QString&)> onOpen,
                               QWidget* parent);
QWidget* buildAdminRestosCards(const QList<AdminRestoRow>& rows, std::function<void(const QString&)> onOpen,
                               QWidget* parent);

}  // namespace tavik::admin
