#pragma once

// How a stock movement's type shows in the lists: its label, icon and two colours. A type the
// screens do not know shows as "Autre" in the warning colours.

#include "shared/components/kit_icon.h"

#include <QColor>
#include <QString>

#include <optional>

class QWidget;

namespace tavik::stocks {

struct MovementTypeLook {
    QString label;
    KitIcon icon;
    QColor accent;      // label, icon, quantity
    QColor background;  // the icon's tile
};

MovementTypeLook movementTypeLook(const QString& type, const QWidget* context);

// A movement's motive as a person reads it: an exit's or a sale's code in words ("PERIME" ->
// "Périmé", "VENTE" -> "Vente"), any other motive as it comes.
QString movementMotifText(const QString& motif);
// The type's label, then " • " and the motive when there is one.
QString movementTypeText(const MovementTypeLook& look, const std::optional<QString>& motif,
                         const std::optional<QString>& detail = std::nullopt);

// A rounded tile of `size` on the type's background, its icon in the accent colour.
QWidget* movementTypeTile(const MovementTypeLook& look, int size, QWidget* parent);

}  // namespace tavik::stocks
