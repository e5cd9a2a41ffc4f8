#pragma once

// The confirmation before the selected kitchen lines are cancelled.

#include <QCoro/QCoroTask>
#include <QWidget>

#include <optional>

namespace tavik::kds {

class AvertissementAnnulerLignesSheet : public QWidget {
  public:
    explicit AvertissementAnnulerLignesSheet(QWidget* parent = nullptr);
};

// True on "Confirmer"; nothing on "Annuler" or when dismissed.
QCoro::Task<std::optional<bool>> showAvertissementAnnulerLignesSheet(QWidget* context);

}  // namespace tavik::kds
