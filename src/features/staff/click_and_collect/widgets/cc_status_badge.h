#pragma once

// The capsule naming an order's click-and-collect status in its colour: waiting in the warning
// colour, being prepared in the neutral status colour, ready in the success colour, collected and
// any unknown value (shown as it came) muted.

#include "shared/components/kit_pill.h"

namespace tavik::click_and_collect {

// The kit's pill of an order's status, filled without an outline.
KitPill* newCcStatusBadge(const QString& statutCc, QWidget* parent = nullptr);

// The badge's colour for a status, from the theme of `context`.
QColor ccStatusColor(const QString& statutCc, const QWidget* context);

}  // namespace tavik::click_and_collect
