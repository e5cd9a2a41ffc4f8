#pragma once

// The filters above a purchase list: the page's search field, the workflow status chips with their
// counts, the box that keeps only electronic documents, the sort, and one shortcut per supplier
// of the period. It holds no state: the page hands it the filter, the counters and the supplier
// names each time they change, and its controls call the page's actions.

#include "features/staff/achats/factures/models/achat_counts.h"
#include "features/staff/achats/factures/state/factures_filters.h"

#include <QStringList>
#include <QWidget>

#include <functional>
#include <optional>

class QCheckBox;
class QHBoxLayout;
class QLabel;
class QPushButton;
class QScrollArea;

namespace tavik {
class KitChip;
class KitDropDown;
class KitFilterChip;
class KitFilterChips;
struct AppColors;
}  // namespace tavik

namespace tavik::achats {

// The bar's rules (its chips, its shortcuts, its boxes), for the sheet of the page that shows it.
QString achatsFiltresBarRules(const AppColors& c);

struct AchatsFiltresActions {
    std::function<void(const QString&)> onStatut;       // a chip's value ("TOUS", "A_PAYER"...)
    std::function<void(const QString&)> onFournisseur;  // a shortcut's supplier name
    std::function<void(bool)> onElectroniques;          // the box's new value
    std::function<void(AchatSearchSort)> onTri;
};

class AchatsFiltresBar : public QWidget {
    Q_OBJECT
  public:
    AchatsFiltresBar(QWidget* searchField, bool avoir, AchatsFiltresActions actions,
                     QWidget* parent = nullptr);

    // `counts` none while they load or after a failure: no count shows.
    void setData(const FacturesFilterState& state, const std::optional<AchatCounts>& counts,
                 const QStringList& fournisseurs);

    KitFilterChip* chip(const QString& valeur) const;
    QCheckBox* electroniquesBox() const { return electroniques_; }
    QLabel* electroniquesLabel() const { return electroniquesLabel_; }
    KitDropDown* triBox() const { return tri_; }
    // The supplier shortcuts, in order; empty when there is none.
    QList<KitChip*> pills() const { return pills_; }

  private:
    void rebuildPills(const QStringList& fournisseurs);

    bool avoir_;
    AchatsFiltresActions actions_;
    FacturesFilterState state_;
    KitFilterChips* statuts_;
    QCheckBox* electroniques_;
    QLabel* electroniquesLabel_;
    KitDropDown* tri_;
    QScrollArea* pillsArea_;
    QWidget* pillsStrip_ = nullptr;
    QList<KitChip*> pills_;
    QStringList fournisseurs_;
};

}  // namespace tavik::achats
