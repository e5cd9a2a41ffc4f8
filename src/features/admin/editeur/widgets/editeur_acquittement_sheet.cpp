#include "features/admin/editeur/widgets/editeur_acquittement_sheet.h"

#include "features/admin/editeur/data/editeur_erreurs.h"
#include "features/admin/editeur/widgets/editeur_encadre.h"
#include "features/admin/editeur/widgets/editeur_text_field.h"
#include "platform/async/launch.h"
#include "platform/async/logging.h"
#include "shared/components/tavik_modal.h"
#include "shared/components/tavik_sheet_footer.h"
#include "shared/forms/field_errors.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace tavik::editeur {

EditeurAcquittementSheet::EditeurAcquittementSheet(EditeurCorrection correction, Acquitter onAcquitter,
                                                   QWidget* parent)
    : QWidget(parent), correction_(std::move(correction)), onAcquitter_(std::move(onAcquitter)) {
    setObjectName(u"editeurAcquittementSheet"_s);
    setMaximumWidth(kLargeurMax);
    QWidget* corps = nullptr;
    QVBoxLayout* colonne = colonneFeuilleDefilante(this, corps);
    auto* externe = static_cast<QVBoxLayout*>(layout());
    externe->setSpacing(0);
    colonne->addWidget(texteEditeur(u"Acquitter sans régulariser"_s, EditeurStyleTexte::titre, corps));
    colonne->addWidget(texteEditeur(
        u"Vous décidez que la correction V"_s + QString::number(correction_.versionAvant) + u" → V"_s +
            QString::number(correction_.versionApres) +
            u" de cette pièce n’appelle aucune régularisation. C’est votre décision, pas celle du logiciel : "
            "elle est tracée avec son motif, son auteur et sa date, et ne se modifie pas. Une régularisation "
            "ne pourra plus lui être liée."_s,
        EditeurStyleTexte::corps, corps, true));
    motif_ = new KitTextField(
        editeurReasonFieldConfig(
            u"Motif de l’acquittement (obligatoire)"_s,
            u"Ex. « écart nul sur la ligne 20, déduction intégrale des deux côtés » — ce qu’un contrôle lira."_s),
        corps);
    motif_->setObjectName(u"editeurAcquittementMotif"_s);
    motif_->onChanged([this](const QString&) {
        motif_->setError(std::nullopt);
        showGeneralError(std::nullopt);
    });
    colonne->addWidget(motif_);
    auto* note = new EditeurEncadre(EditeurTon::erreur, std::nullopt, QString(), u" "_s, corps);
    note->setObjectName(u"editeurAcquittementErreur"_s);
    erreurBoite_ = note;
    erreurTexte_ = note->corps();
    erreurBoite_->hide();
    colonne->addWidget(erreurBoite_);
    colonne->addStretch(1);
    footer_ = piedFeuilleEditeur(this, u"Acquitter"_s, KitIcon::documentCheck, [this] { soumettre(); });
    externe->addWidget(footer_);
}

QLabel* EditeurAcquittementSheet::erreurGenerale() const {
    return erreurBoite_->isHidden() ? nullptr : erreurTexte_;
}

void EditeurAcquittementSheet::showGeneralError(const std::optional<QString>& message) {
    if (message) {
        erreurTexte_->setText(*message);
    }
    erreurBoite_->setVisible(message.has_value());
}

void EditeurAcquittementSheet::setEnCours(bool enCours) {
    enCours_ = enCours;
    footer_->setSubmitting(enCours);
    motif_->edit()->setEnabled(!enCours);
    if (TavikModalOverlay* modal = TavikModalOverlay::of(this)) {
        modal->setBarrierDismissible(!enCours);
    }
}

void EditeurAcquittementSheet::soumettre() {
    if (enCours_) {
        return;
    }
    const QString motif = motif_->text().trimmed();
    if (motif.isEmpty()) {
        motif_->setError(
            u"Le motif est obligatoire : dites pourquoi cette correction n’appelle pas de régularisation."_s);
        return;
    }
    motif_->setError(std::nullopt);
    showGeneralError(std::nullopt);
    setEnCours(true);
    launch(this, [this, motif]() -> QCoro::Task<> {
        const QPointer<EditeurAcquittementSheet> vivant(this);
        try {
            auto envoi = onAcquitter_(motif);
            const EditeurCorrection acquittee = co_await envoi;
            if (vivant) {
                closeTavikModal(this, acquittee);
            }
        } catch (const std::exception& erreur) {
            qCWarning(lcTavik).noquote() << "Échec de l’acquittement d’une correction" << erreur.what();
            if (!vivant) {
                co_return;
            }
            setEnCours(false);
            const QMap<QString, QString> champs = champsInvalidesEditeur(erreur);
            showFieldErrors({{u"motif"_s, motif_}}, champs);
            showGeneralError(messageErreurEditeur(erreur, u"L’acquittement n’a pas pu être enregistré."_s));
        }
    });
}

void EditeurAcquittementSheet::paintEvent(QPaintEvent*) {
    paintSheetSurface(this);
}

}  // namespace tavik::editeur
