#pragma once

// The append-only journal of a validated piece: per corrected VAT line, its qualification
// versions; then the versions of the transcribed facts. Each version shows what changed, its
// motive, author and legal basis, and for a correction that touched a filed return its processing
// (status chips, periods) with the actions that apply. Actions not given show no button.

#include "features/admin/editeur/models/editeur_achat.h"
#include "features/admin/editeur/models/editeur_correction.h"
#include "features/admin/editeur/models/editeur_qualification.h"

#include "core/utils/json.h"

#include <QWidget>

#include <functional>
#include <optional>

class QVBoxLayout;

namespace tavik::editeur {

class EditeurHistoriqueCorrections : public QWidget {
    Q_OBJECT
  public:
    using Action = std::function<void(const EditeurCorrection&)>;
    struct Actions {
        Action regulariser;
        Action acquitter;
        Action voirRegularisation;
        Action regulariserAutre;
    };

    EditeurHistoriqueCorrections(EditeurHistoriquePiece historique, EditeurAchat piece,
                                 std::optional<EditeurReferentielQualification> referentiel, Actions actions,
                                 QWidget* parent = nullptr);

  private:
    QWidget* version(const EditeurVersionQualification& v, const QList<EditeurVersionQualification>& versions,
                     qsizetype position, QWidget* parent);
    QWidget* correctionTranscription(const EditeurCorrection& c, bool active, QWidget* parent);
    QWidget* versionOrigineTranscription(const EditeurCorrection& premiere, QWidget* parent);
    QWidget* carte(QWidget* parent, const QString& titre, bool remplacee, const QString& sousTitre,
                   QVBoxLayout*& contenu);
    QWidget* traitement(const EditeurCorrection& c, QWidget* parent);
    QWidget* differences(JsonView avant, JsonView apres, QWidget* parent);
    QWidget* resumeEtat(JsonView etat, QWidget* parent);
    QWidget* ligneInfo(const std::optional<QString>& libelle, const std::optional<QString>& cle,
                       QWidget* parent);

    EditeurHistoriquePiece historique_;
    EditeurAchat piece_;
    std::optional<EditeurReferentielQualification> referentiel_;
    Actions actions_;
};

// "un utilisateur tracé (3f2a9c1b…)".
QString auteurCorrection(const QString& userId);

}  // namespace tavik::editeur
