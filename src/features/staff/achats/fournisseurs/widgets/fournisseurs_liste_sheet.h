#pragma once

// Lists the current establishment's suppliers and closes with the one tapped (an
// achats::Fournisseur), or with nothing when closed otherwise.

#include "features/staff/achats/fournisseurs/models/fournisseur.h"
#include "platform/state/state.h"

#include <QCoro/QCoroTask>
#include <QWidget>

#include <optional>

class QStackedLayout;
class QVBoxLayout;

namespace tavik::achats {

class FournisseursListeSheet : public QWidget {
    Q_OBJECT
  public:
    explicit FournisseursListeSheet(Scope scope, QWidget* parent = nullptr);

  private:
    void render(const AsyncValue<QList<Fournisseur>>& value);
    QWidget* titleRow();

    Scope scope_;
    QVBoxLayout* column_;
};

QCoro::Task<std::optional<Fournisseur>> showFournisseursListeSheet(QWidget* context, Scope scope);

}  // namespace tavik::achats
