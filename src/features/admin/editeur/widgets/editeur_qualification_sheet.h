#pragma once

// Decides the VAT treatment of one line of a draft purchase piece: what the engine retained, then
// the service category, the exemption with its motive and written justification, and the line's
// own mechanism. "Enregistrer sans confirmer" returns what changed so that the engine requalifies
// the line; "Je confirme ce traitement" returns it with the user's confirmation. Nothing is sent
// from here: the sheet closes with the EditeurLigneQualificationInput, which its opener sends.
// Categories and motives come only from the server's referential.

#include "features/admin/editeur/models/editeur_achat.h"
#include "features/admin/editeur/models/editeur_qualification.h"

#include <QWidget>

#include <optional>

class QCheckBox;
class QComboBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QVBoxLayout;

namespace tavik {
class TavikSheetFooter;
}

namespace tavik::editeur {

class EditeurQualificationSheet : public QWidget {
    Q_OBJECT
  public:
    static constexpr int kLargeurMax = 560;

    EditeurQualificationSheet(int numero, EditeurAchatLigneTva ligne,
                              std::optional<EditeurMecanismeTva> mecanismePiece,
                              std::optional<EditeurReferentielQualification> referentiel,
                              QWidget* parent = nullptr);

    // The change as it would be sent.
    EditeurLigneQualificationInput delta(bool confirme) const;

    QComboBox* categorie() const { return categorie_; }
    QCheckBox* exoneration() const { return exonere_; }
    QComboBox* motif() const { return motif_; }
    QPlainTextEdit* justification() const { return justification_; }
    QComboBox* mecanisme() const { return mecanisme_; }
    QPushButton* sansConfirmer() const { return sansConfirmer_; }
    QLabel* erreur() const { return erreur_; }
    TavikSheetFooter* footer() const { return footer_; }

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    void envoyer(bool confirme);
    void majVue();
    bool motifsDisponibles() const;
    bool categoriesDisponibles() const;

    int numero_;
    EditeurAchatLigneTva ligne_;
    std::optional<EditeurReferentielQualification> referentiel_;
    std::optional<QString> categorieChoisie_;
    bool exonereChoisi_;
    std::optional<QString> motifChoisi_;
    std::optional<EditeurMecanismeTva> mecanismeChoisi_;
    bool retraitMecanisme_ = false;
    QComboBox* categorie_ = nullptr;
    QLabel* categorieDetail_ = nullptr;
    QCheckBox* exonere_;
    QWidget* motifBoite_ = nullptr;
    QComboBox* motif_ = nullptr;
    QLabel* motifDetail_ = nullptr;
    QWidget* justificationBoite_ = nullptr;
    QPlainTextEdit* justification_ = nullptr;
    QComboBox* mecanisme_;
    QLabel* mecanismeDetail_;
    QLabel* sansEffet_;
    QLabel* erreur_;
    QPushButton* sansConfirmer_;
    TavikSheetFooter* footer_;
};

}  // namespace tavik::editeur
