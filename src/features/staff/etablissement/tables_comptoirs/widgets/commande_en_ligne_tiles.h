#pragma once

// The pieces of the online-ordering page: one location's tile with its switch and notes, the bar
// that sums up the cut locations with "Tout rouvrir" and "Tout couper", and the note shown while
// online ordering is off for the whole establishment.

#include "core/models/resto_table.h"
#include "platform/state/scope.h"
#include "theme/app_colors.h"

#include <QFrame>
#include <QWidget>

#include <functional>

namespace tavik {
class ToggleSwitch;
}

namespace tavik::etablissement {

// The tiles' rules, for the one sheet of the page that holds them.
QString commandeEnLigneTileRules(const AppColors& c);

class CommandeEnLigneTableTile : public QFrame {
    Q_OBJECT
  public:
    // The switch shows the location's value; a click hands the wanted value to `onChanged` and
    // leaves the switch as it was until the page's list changes.
    CommandeEnLigneTableTile(const RestoTable& table, std::function<void(bool)> onChanged, bool enabled,
                             QWidget* parent = nullptr);
    ToggleSwitch* toggle() const { return toggle_; }

  private:
    ToggleSwitch* toggle_;
};

class CommandeEnLigneBarreGroupee : public QFrame {
    Q_OBJECT
  public:
    CommandeEnLigneBarreGroupee(const QList<RestoTable>& tables, bool enabled,
                                std::function<void(bool)> onLot, QWidget* parent = nullptr);
};

// Shows itself only once the restaurant's record says its online ordering is off.
class CommandeEnLigneBandeau : public QFrame {
    Q_OBJECT
  public:
    explicit CommandeEnLigneBandeau(Scope scope, QWidget* parent = nullptr);
};

}  // namespace tavik::etablissement
