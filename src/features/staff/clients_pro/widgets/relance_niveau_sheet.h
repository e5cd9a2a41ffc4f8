#pragma once

// The level picker opened before a grouped manual reminder: one card per tone, a tap picks it;
// "Annuler" (or closing the dialog) picks nothing, so nothing is sent.

#include "features/staff/clients_pro/models/enums/facture_b2b_enums.h"

#include <QCoro/QCoroTask>
#include <QWidget>

#include <optional>

namespace tavik::clients_pro {

class RelanceNiveauSheet : public QWidget {
    Q_OBJECT
  public:
    explicit RelanceNiveauSheet(QWidget* parent = nullptr);
};

// Opens the picker in its adaptive form (a sheet on a phone, a centred dialog elsewhere).
QCoro::Task<std::optional<NiveauRelance>> showRelanceNiveauSheet(QWidget* context);

}  // namespace tavik::clients_pro
