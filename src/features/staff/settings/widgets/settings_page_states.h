#pragma once

// The two full-page states a settings page shows instead of its form.

#include <QWidget>

#include <functional>

namespace tavik::settings {

// Paints the settings page behind its content in the theme's page background.
void fillWithPageBackground(QWidget* page);

// No establishment is current: a storefront icon and "Aucun établissement sélectionné".
class SettingsNoRestoState : public QWidget {
    Q_OBJECT
  public:
    explicit SettingsNoRestoState(QWidget* parent = nullptr);
};

// The page's data failed to load: an error icon, the explanation and "Réessayer", which calls
// `onRetry` (the page invalidates what it reads).
class SettingsErrorState : public QWidget {
    Q_OBJECT
  public:
    explicit SettingsErrorState(std::function<void()> onRetry, QWidget* parent = nullptr);
};

}  // namespace tavik::settings
