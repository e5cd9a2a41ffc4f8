#pragma once

// What follows a correction that touched a filed VAT return: the server's classification of the
// delta, the gap between what was declared and what is now right, the regularisation ways it
// presents (for reading, none preselected), the threshold note, one card per filed return when
// several are concerned, and the server's signalements. The user opens a regularisation (of the
// return designated on a card, when there are several), acknowledges the correction, or decides
// later. Sends nothing itself: closes with the choice, or with nothing.

#include "features/admin/editeur/models/editeur_correction.h"
#include "features/admin/editeur/models/editeur_enums.h"

#include <QList>
#include <QWidget>

#include <functional>
#include <optional>
#include <utility>

class QLabel;
class QPushButton;
class QVBoxLayout;

namespace tavik {
class TavikSheetFooter;
}

namespace tavik::editeur {

struct EditeurSuiteChoix {
    EditeurSuiteCorrection suite = EditeurSuiteCorrection::acquitter;
    // The filed period the regularisation treats.
    std::optional<QString> periodeOrigineId;

    static EditeurSuiteChoix acquitter() { return {}; }
    static EditeurSuiteChoix regulariser(std::optional<QString> periodeOrigineId) {
        return {EditeurSuiteCorrection::regulariser, std::move(periodeOrigineId)};
    }
    bool operator==(const EditeurSuiteChoix&) const = default;
};

class EditeurCorrectionSuiteModal : public QWidget {
    Q_OBJECT
  public:
    static constexpr int kLargeurMax = 640;

    explicit EditeurCorrectionSuiteModal(EditeurCorrectionResultat resultat, QWidget* parent = nullptr);

    const std::optional<QString>& periodeChoisie() const { return periodeChoisie_; }
    QLabel* erreur() const { return erreur_; }
    TavikSheetFooter* footer() const { return footer_; }
    QPushButton* boutonAcquitter() const { return acquitter_; }
    // A tap on a card's head: only a card whose entry carries a delta can be chosen.
    void choosePeriode(const QString& periodeId);

    QSize sizeHint() const override;

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    bool plusieursPeriodes() const;
    QWidget* blocClassification(const EditeurClassificationDelta& classification, QWidget* parent);
    QWidget* blocParPeriode(QWidget* parent);
    QWidget* cartePeriode(const EditeurClassificationDelta& entree, QWidget* parent);
    QWidget* blocDelta(const EditeurDeltaRegularisation& delta, QWidget* parent);
    QWidget* blocVoies(const EditeurClassificationDelta& classification, QWidget* parent);
    QWidget* voie(const EditeurVoieDoctrinale& voie, QWidget* parent);
    QWidget* blocSeuil(const EditeurInformationSeuil& seuil, QWidget* parent);
    QLabel* titreSection(const QString& texte, QWidget* parent);
    void regulariser();

    EditeurCorrectionResultat resultat_;
    QWidget* corps_ = nullptr;
    std::optional<QString> periodeChoisie_;
    QList<std::pair<QString, std::function<void(bool)>>> cartes_;
    QLabel* erreur_ = nullptr;
    TavikSheetFooter* footer_ = nullptr;
    QPushButton* acquitter_ = nullptr;
};

}  // namespace tavik::editeur
