#pragma once

// The question asked before an order already e-mailed, or whose sending failed, goes out again.

#include "features/staff/achats/bc/models/bon_commande.h"

#include <QCoro/QCoroTask>

#include <optional>

class QWidget;

namespace tavik::achats {

// True on the confirm button, false on "Annuler"; none when the dialog closed otherwise.
QCoro::Task<std::optional<bool>> confirmerNouvelEnvoiBc(QWidget* context, BonCommande bon);

}  // namespace tavik::achats
