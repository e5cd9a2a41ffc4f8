#include "features/admin/editeur/widgets/editeur_acquittement_sheet.h"

#include "features/admin/editeur/data/editeur_erreurs.h"
#include "features/admin/editeur/models/editeur_json.h"
#include "features/admin/editeur/utils/editeur_feuilles_champs.h"
#include "features/admin/editeur/widgets/editeur_encadre.h"
#include "features/admin/editeur/widgets/editeur_text_field.h"
#include "platform/async/launch.h"
#include "platform/async/logging.h"
#include "shared/components/tavik_modal.h"
#include "shared/components/tavik_sheet_footer.h"
#include "shared/forms/kit_form.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace tavik::editeur {

namespace {

QString cleMotif() {
    return editeurCle(EditeurCorrection::Cles::motifAcquittement);
}

}  // namespace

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
    form_ = new KitForm(champsAcquittement(), this);
    KitTextField* champ = form_->make(cleMotif(), corps, editeurFieldConfig({.counterFrom = 4800}));
    champ->setObjectName(u"editeurAcquittementMotif"_s);
    // The server's word on the whole decision goes as the motive is changed, as its own message does.
    connect(form_, &KitForm::edited, this, [this] { showGeneralError(std::nullopt); });
    colonne->addWidget(champ);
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

KitTextField* EditeurAcquittementSheet::motif() const {
    return form_->field(cleMotif());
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
    motif()->edit()->setEnabled(!enCours);
    if (TavikModalOverlay* modal = TavikModalOverlay::of(this)) {
        modal->setBarrierDismissible(!enCours);
    }
}

void EditeurAcquittementSheet::soumettre() {
    if (enCours_) {
        return;
    }
    const OrderedFormFieldErrors erreurs = form_->check();
    form_->showErrors(erreurs);
    showGeneralError(std::nullopt);
    if (!erreurs.isEmpty()) {
        return;
    }
    const QString motif = form_->text(cleMotif()).trimmed();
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
            // the refused motive goes under its field, the decision's sentence in the sheet's note
            qCWarning(lcTavik).noquote() << "Échec de l’acquittement d’une correction" << erreur.what();
            if (!vivant) {
                co_return;
            }
            setEnCours(false);
            form_->showErrors(champsInvalidesEditeur(erreur));
            showGeneralError(messageErreurEditeur(erreur, u"L’acquittement n’a pas pu être enregistré."_s));
        }
    });
}

void EditeurAcquittementSheet::paintEvent(QPaintEvent*) {
    paintSheetSurface(this);
}

}  // namespace tavik::editeur
