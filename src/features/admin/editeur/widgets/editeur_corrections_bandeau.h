#pragma once

// Audited corrections of validated pieces that touch the period on screen after its return was
// prepared or filed: the server's warnings about them, the corrections with their processing
// status, and two ways out (open the corrected piece; reopen a prepared period so that its return
// is recalculated). It decides nothing and calls no server: every action goes back to the page.

#include "features/admin/editeur/models/editeur_correction.h"
#include "features/admin/editeur/models/editeur_periode_tva.h"

#include <QWidget>

#include <functional>
#include <optional>

namespace tavik::editeur {

// The label of a correction's processing status ("EN_ATTENTE" reads "Régularisation à décider"),
// the code itself for an unknown one.
QString libelleStatutTraitementCorrection(const QString& statut);

class EditeurCorrectionsBandeau : public QWidget {
    Q_OBJECT
  public:
    EditeurCorrectionsBandeau(const EditeurPeriodeTva& periode,
                              const std::optional<EditeurCorrectionsPeriode>& corrections,
                              std::function<void()> rouvrir, std::function<void(const QString&)> ouvrirPiece,
                              QWidget* parent = nullptr);

    // Whether the period has anything to show (pending corrections or correction warnings).
    static bool aQuelqueChose(const EditeurPeriodeTva& periode);
};

}  // namespace tavik::editeur
