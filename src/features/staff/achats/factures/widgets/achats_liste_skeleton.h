#pragma once

// The placeholder of a purchase list's first load: sample rows drawn as shimmering shapes.

#include "features/staff/achats/factures/models/facture.h"
#include "shared/widgets/skeleton_view.h"

namespace tavik::achats {

// The one sample document the placeholder rows are built on.
Facture factureSquelette(bool avoir, const QDateTime& now);

class AchatsListeSkeleton : public SkeletonView {
    Q_OBJECT
  public:
    AchatsListeSkeleton(bool avoir, bool mobile, int rows = 6, QWidget* parent = nullptr);
};

}  // namespace tavik::achats
