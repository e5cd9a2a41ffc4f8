#pragma once

// "/staff/parametres/conges": the establishment's exceptional closures (holidays, public
// holidays) with their status, what each one blocks and the reservations already booked inside
// it; closures are added and edited in the closure sheet and deleted after a confirmation.

#include "features/staff/settings/models/resto_closure.h"
#include "platform/state/state.h"
#include "shared/widgets/kit_page_states.h"

#include <QWidget>

#include <optional>

class QVBoxLayout;

namespace tavik {
class CenteredScrollColumn;
}

namespace tavik::settings {

class SettingsCongesPage : public QWidget {
    Q_OBJECT
  public:
    explicit SettingsCongesPage(Scope scope, QWidget* parent = nullptr);

    const std::optional<QString>& deletingId() const { return deletingId_; }

  private:
    void showState();
    void showClosures(const QList<RestoClosure>& closures);
    void ajouter();
    void modifier(const RestoClosure& closure);
    void supprimer(const RestoClosure& closure);

    Scope scope_;
    std::optional<QString> deletingId_;
    QList<RestoClosure> shown_;
    bool shownOnce_ = false;
    KitPageStates* stack_;
    QWidget* noResto_;
    QWidget* loading_;
    QWidget* error_;
    CenteredScrollColumn* scroll_;
    QWidget* list_;
};

}  // namespace tavik::settings
