#pragma once

// A centred state of a sheet or panel: an icon in a tone, a title, an optional line under it and,
// when `onRetry` is given, a full-width "Réessayer" button (a failed load, nothing to show). It
// is smaller than EmptyStateWidget, for the till's sheets whose body is short.

#include "shared/components/kit_icon.h"

#include <functional>

class QColor;
class QString;
class QWidget;

namespace tavik {

QWidget* centredStatePanel(KitIcon icon, const QColor& tone, const QString& title, const QString& text,
                           std::function<void()> onRetry, const QString& objectName = {});

}  // namespace tavik
