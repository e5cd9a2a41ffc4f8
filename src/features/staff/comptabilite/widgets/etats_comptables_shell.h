#pragma once

// The frame of the trial balance and the general ledger (title, optional subtitle and back arrow,
// the actions, the body), and the one access rule both pages follow: the owner or an
// administrator, with a current establishment. The server applies its own rule as well.

#include "features/staff/comptabilite/socle_compta/widgets/socle_compta_shell.h"
#include "platform/state/scope.h"

#include <QList>
#include <QString>

#include <functional>
#include <optional>

namespace tavik::comptabilite {

class EtatsComptablesShell : public SocleComptaShell {
    Q_OBJECT
  public:
    EtatsComptablesShell(const QString& title, const std::optional<QString>& subtitle,
                         std::function<void()> onBack, QList<QWidget*> actions, QWidget* body,
                         QWidget* parent = nullptr);
};

// Exactly one of the two: the view that takes the body's place when access is refused, or the
// establishment access is granted for.
struct AccesEtatsComptables {
    QWidget* refus = nullptr;
    std::optional<QString> restoId;
};

// Reads the signed-in user and the current establishment; a page that calls it listens to both
// (see ecouterAccesEtatsComptables) and evaluates it again on each change.
AccesEtatsComptables accesEtatsComptables(const Scope& scope);
// Calls `rebuild` when the user or the establishment changes, as long as `owner` lives.
void listenToAccesEtatsComptables(const Scope& scope, QObject* owner, std::function<void()> rebuild);

}  // namespace tavik::comptabilite
