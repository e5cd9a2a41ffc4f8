#pragma once

// The three questions that start a stock movement: its direction, where an entry comes from, and
// whether an e-invoice's reception is attached to a purchase order. Each is a centred card that
// resolves with the tapped answer, or with nothing on "Annuler" or Escape; a tap beside the card
// does nothing.

#include <QCoro/QCoroTask>

#include <optional>

class QWidget;

namespace tavik::stocks {

enum class MouvementStockSens { entree, sortie };
enum class EntreeStockSource { manuelle, bonCommande, factureElectronique };
enum class RattachementBonCommande { choisir, sans };

QCoro::Task<std::optional<MouvementStockSens>> showMouvementSensChooser(QWidget* context);
// The e-invoice source is listed only when `eFactureDisponible`.
QCoro::Task<std::optional<EntreeStockSource>> showEntreeStockSourceChooser(QWidget* context,
                                                                           bool eFactureDisponible);
QCoro::Task<std::optional<RattachementBonCommande>> showRattachementBcChooser(QWidget* context);

}  // namespace tavik::stocks
