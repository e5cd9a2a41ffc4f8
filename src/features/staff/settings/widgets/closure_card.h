#pragma once

// The blocks of the exceptional closures page: the explanation at its top, one card per closure
// (its dates, status, blockings, message and the reservations already booked inside it) and the
// warning about those reservations.

#include "features/staff/settings/models/resto_closure.h"
#include "platform/state/state.h"
#include "shared/components/kit_notice.h"

#include <QWidget>

#include <functional>

class QPushButton;

namespace tavik::settings {

class CongesExplicationCard : public QWidget {
    Q_OBJECT
  public:
    explicit CongesExplicationCard(QWidget* parent = nullptr);

  protected:
    void paintEvent(QPaintEvent* event) override;
};

// The reservations already booked inside a closure, with "Voir les réservations".
class ClosureImpactBanner : public KitNotice {
    Q_OBJECT
  public:
    ClosureImpactBanner(Scope scope, qint64 count, QWidget* parent = nullptr);
    static QString texte(qint64 count);
};

class ClosureCard : public QWidget {
    Q_OBJECT
  public:
    ClosureCard(Scope scope, const RestoClosure& closure, std::function<void()> onEdit,
                std::function<void()> onDelete, bool deleting, QWidget* parent = nullptr);

    // "Du 24/12/2026 au 02/01/2027".
    static QString periodeLabel(const RestoClosure& closure);
    static QString statutLabel(ClosureStatus status);
    QPushButton* modifierButton() const { return modifier_; }
    QPushButton* supprimerButton() const { return supprimer_; }

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    QPushButton* modifier_;
    QPushButton* supprimer_;
};

}  // namespace tavik::settings
