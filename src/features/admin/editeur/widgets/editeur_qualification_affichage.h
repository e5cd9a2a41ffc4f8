#pragma once

// How the server's engine qualified the VAT lines of a purchase piece: the block of one line (the
// treatment retained and why, nature, category, exemption, legal basis, who decided and when,
// whether it blocks the validation) and the banner listing the lines still to decide. Values the
// referential does not describe are shown raw.

#include "features/admin/editeur/models/editeur_achat.h"
#include "features/admin/editeur/models/editeur_qualification.h"
#include "features/admin/editeur/widgets/editeur_encadre.h"

#include <functional>
#include <optional>

class QPushButton;

namespace tavik::editeur {

class EditeurQualificationLigneBloc : public EditeurEncadre {
    Q_OBJECT
  public:
    EditeurQualificationLigneBloc(int numero, const EditeurAchatLigneTva& ligne,
                                  std::optional<EditeurMecanismeTva> mecanismePiece,
                                  const std::optional<EditeurReferentielQualification>& referentiel,
                                  std::function<void()> onAction = {},
                                  std::optional<QString> libelleAction = std::nullopt,
                                  QWidget* parent = nullptr);

    // The texts shown, label and value, in order (what the tests read).
    QStringList textes() const { return textes_; }
    QPushButton* action() const { return action_; }

  private:
    QStringList textes_;
    QPushButton* action_ = nullptr;
};

class EditeurQualificationBandeau : public EditeurEncadre {
    Q_OBJECT
  public:
    EditeurQualificationBandeau(const EditeurAchatDetail& detail,
                                std::function<void(int, const EditeurAchatLigneTva&)> onTrancher,
                                QWidget* parent = nullptr);
};

// The nature, category and exemption labels of a line.
QString libelleNatureQualification(const EditeurAchatLigneTva& ligne,
                                   const std::optional<EditeurReferentielQualification>& referentiel);
QString libelleCategorieQualification(const EditeurAchatLigneTva& ligne,
                                      const std::optional<EditeurReferentielQualification>& referentiel);
QString libelleExonerationQualification(const EditeurAchatLigneTva& ligne,
                                        const std::optional<EditeurReferentielQualification>& referentiel);

}  // namespace tavik::editeur
