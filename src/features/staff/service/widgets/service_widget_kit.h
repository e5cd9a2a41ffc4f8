#pragma once

// The small pieces the service page's views share: segments of the pill switches, the table badge,
// the card and row buttons, and the quantity badge.

#include "shared/components/kit_icon.h"

#include <QString>

class QLabel;
class QPushButton;
class QWidget;

namespace tavik::service {

// A segment of a pill switch: the accent fill when selected, the plain colours otherwise (rules of
// `serviceCardKitStyleSheet`).
QPushButton* serviceSegmentButton(const QString& label, KitIcon icon, bool selected, QWidget* parent);

// The pieces below are made by the hundred on a busy service, so they carry no style sheet of
// their own: their looks are rules of `serviceCardKitStyleSheet`, in the one sheet of the view that
// holds them, set once (a sheet per widget makes Qt parse it and style the widget's subtree again).
QString serviceCardKitStyleSheet(const QWidget* context);
// A card: rounded, outlined, on the card colour.
void styleServiceCard(QWidget* card);
// The table badge in heavy type on a tinted rounded tile.
QLabel* serviceTableBadge(const QString& text, QWidget* parent);
// A card's main button, with its icon.
QPushButton* serviceActionButton(const QString& label, KitIcon icon, QWidget* parent);
// A small pill button: filled (a run's button) or outlined ("Servi").
QPushButton* serviceSmallPill(const QString& label, bool filled, QWidget* parent);
QLabel* serviceQtyBadge(const QString& text, QWidget* parent);

}  // namespace tavik::service
