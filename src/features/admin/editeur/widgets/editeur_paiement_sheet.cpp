#include "features/admin/editeur/widgets/editeur_paiement_sheet.h"

#include "features/admin/editeur/models/editeur_json.h"
#include "features/admin/editeur/models/editeur_ligne_tva_draft.h"
#include "features/admin/editeur/utils/editeur_dates.h"
#include "features/admin/editeur/utils/editeur_feuilles_champs.h"
#include "features/admin/editeur/utils/editeur_montants.h"
#include "features/admin/editeur/widgets/editeur_encadre.h"
#include "features/admin/editeur/widgets/editeur_ligne_date.h"
#include "features/admin/editeur/widgets/editeur_text_field.h"
#include "platform/async/launch.h"
#include "shared/components/tavik_modal.h"
#include "shared/components/tavik_sheet_footer.h"
#include "shared/forms/kit_field.h"
#include "shared/forms/kit_form.h"
#include "shared/widgets/day_picker_sheet.h"
#include "shared/widgets/kit_drop_down.h"
#include "shared/widgets/vertical_scroll_area.h"
#include "theme/app_metrics.h"
#include "theme/context_extensions.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace tavik::editeur {

namespace {

using ClesPaiement = EditeurPaiementInput::Cles;

}  // namespace

EditeurPaiementSheet::EditeurPaiementSheet(QString resteDu,
                                           std::optional<EditeurMoyenPaiement> moyenParDefaut,
                                           QDate aujourdhui, QWidget* parent)
    : QWidget(parent), resteDu_(std::move(resteDu)), date_jour_(aujourdhui) {
    setObjectName(u"editeurPaiementSheet"_s);
    const QList<FieldSpec<>> champs = champsPaiement();
    form_ = new KitForm(champs, this);
    setMaximumWidth(kLargeurMax);
    auto* externe = new QVBoxLayout(this);
    externe->setContentsMargins(0, 0, 0, 0);
    auto* defilement = framelessScrollArea(this);
    externe->addWidget(defilement);
    auto* corps = new QWidget(defilement);
    corps->setAutoFillBackground(false);
    defilement->setWidget(corps);
    defilement->viewport()->setAutoFillBackground(false);
    auto* colonne = new QVBoxLayout(corps);
    colonne->setContentsMargins(space::s20, space::s20, space::s20, space::s16);
    colonne->setSpacing(space::s12);
    colonne->addWidget(texteEditeur(u"Enregistrer un règlement"_s, EditeurStyleTexte::titre, corps));
    colonne->addWidget(
        texteEditeur(u"Reste dû : "_s + formaterMontantEur(resteDu_) +
                         u". Un règlement partiel est admis : la TVA d’une prestation française "
                         "devient déductible au fur et à mesure des encaissements."_s,
                     EditeurStyleTexte::corps, corps, true));
    date_ = new EditeurLigneDate(u"Date d’encaissement"_s, std::nullopt, false, corps);
    date_->setObjectName(u"editeurPaiementDate"_s);
    // The row says it can be changed: an edit mark at its end, as the whole row opens the picker.
    if (auto* rangee = qobject_cast<QHBoxLayout*>(date_->layout())) {
        rangee->addWidget(iconeEditeur(KitIcon::editNote, 18, colors(this).textSecondary, date_), 0,
                          Qt::AlignVCenter);
    }
    connect(date_, &EditeurLigneDate::touchee, this, [this] { chooseDate(); });
    colonne->addWidget(date_);
    majDate();

    const bool rien = montantEstNul(resteDu_) || resteDu_.startsWith(u'-');
    // The amount's message shows in the note under the form: its field is drawn here and taken
    // by the form as a row.
    const FieldSpec<>& specMontant = champs.constFirst();
    montant_ = new KitTextField(kitFieldConfig(specMontant.key, specMontant.caption, specMontant.input,
                                               editeurFieldConfig({.suffix = u"€"_s})),
                                corps);
    montant_->setObjectName(u"editeurPaiementMontant"_s);
    form_->setText(editeurCle(ClesPaiement::montant), rien ? QString() : affichageSaisieEditeur(resteDu_));
    montant_->setText(form_->text(editeurCle(ClesPaiement::montant)));
    montant_->onChanged([this](const QString& texte) {
        form_->choose(editeurCle(ClesPaiement::montant), texte);
        majDepassement();
    });
    colonne->addWidget(montant_);
    depassement_ = texteEditeur(
        u"ⓘ Ce règlement dépasse le reste dû. C’est possible (avance, erreur du fournisseur) "
        "— vérifiez simplement le montant."_s,
        EditeurStyleTexte::petit, corps, false, EditeurTon::avertissement);
    depassement_->setObjectName(u"editeurPaiementDepassement"_s);
    colonne->addWidget(depassement_);

    colonne->addWidget(texteEditeur(u"Moyen de paiement"_s, EditeurStyleTexte::petit, corps, true));
    moyen_ = new KitDropDown(corps);
    moyen_->setObjectName(u"editeurPaiementMoyen"_s);
    moyen_->setAccessibleName(u"Moyen de paiement"_s);
    moyen_->addItem(u"Non précisé"_s, QVariant());
    for (EditeurMoyenPaiement m : editeurMembres<EditeurMoyenPaiement>()) {
        moyen_->addItem(editeurLibelle(m), static_cast<int>(m));
    }
    if (moyenParDefaut) {
        moyen_->setCurrentIndex(moyen_->findData(static_cast<int>(*moyenParDefaut)));
    }
    colonne->addWidget(moyen_);
    for (const auto& [cle, nom] : {std::pair{ClesPaiement::reference, u"editeurPaiementReference"_s},
                                   std::pair{ClesPaiement::notes, u"editeurPaiementNotes"_s}}) {
        KitTextField* champ = form_->make(editeurCle(cle), corps, editeurFieldConfig({}));
        champ->setObjectName(nom);
        colonne->addWidget(champ);
    }
    erreur_ = texteEditeur(QString(), EditeurStyleTexte::corps, corps, false, EditeurTon::erreur);
    erreur_->setObjectName(u"editeurPaiementErreur"_s);
    erreur_->hide();
    form_->attach(editeurCle(ClesPaiement::montant), {.anchor = montant_, .message = erreur_});
    // The refusal of a zero amount takes two lines on a phone: the note keeps their room, so that
    // the footer stays where it is as the messages come and go.
    erreur_->setMinimumHeight(2 * erreur_->fontMetrics().lineSpacing());
    colonne->addWidget(erreur_);
    TavikSheetFooter::Config pied;
    pied.primaryLabel = u"Enregistrer le règlement"_s;
    pied.onPrimary = [this] { valider(); };
    pied.onCancel = [this] { closeTavikModal(this); };
    footer_ = new TavikSheetFooter(pied, corps);
    colonne->addWidget(footer_);
    majDepassement();
}

QLineEdit* EditeurPaiementSheet::montant() const {
    return montant_->lineEdit();
}

QLineEdit* EditeurPaiementSheet::reference() const {
    return form_->field(editeurCle(ClesPaiement::reference))->lineEdit();
}

QPlainTextEdit* EditeurPaiementSheet::notes() const {
    return form_->field(editeurCle(ClesPaiement::notes))->textEdit();
}

void EditeurPaiementSheet::majDate() {
    date_->setDate(date_jour_);
}

void EditeurPaiementSheet::majDepassement() {
    depassement_->setVisible(montantSuperieurA(normaliserSaisieMontant(montant_->text()), resteDu_));
}

void EditeurPaiementSheet::chooseDate() {
    launch(this, [this]() -> QCoro::Task<> {
        const QPointer<EditeurPaiementSheet> vivant(this);
        const QDate debut(date_jour_.year() - 5, 1, 1);
        const QDate fin(date_jour_.year() + 5, 1, 1);
        DayPickerTexts textes;
        textes.help = u"Date d’encaissement chez le fournisseur"_s;
        auto choix = showDayPicker(this, date_jour_, debut, fin, textes);
        const std::optional<QDate> jour = co_await choix;
        if (vivant && jour) {
            date_jour_ = *jour;
            majDate();
        }
    });
}

void EditeurPaiementSheet::valider() {
    const OrderedFormFieldErrors erreurs = form_->check();
    form_->showErrors(erreurs);
    if (!erreurs.isEmpty()) {
        return;
    }
    EditeurPaiementInput input;
    input.datePaiement = date_jour_;
    input.montant =
        normaliserSaisieMontant(form_->text(editeurCle(ClesPaiement::montant))).value_or(QString());
    const QVariant m = moyen_->currentData();
    if (m.isValid()) {
        input.moyenPaiement = static_cast<EditeurMoyenPaiement>(m.toInt());
    }
    input.reference = form_->text(editeurCle(ClesPaiement::reference));
    input.notes = form_->text(editeurCle(ClesPaiement::notes));
    closeTavikModal(this, input);
}

void EditeurPaiementSheet::paintEvent(QPaintEvent*) {
    paintSheetSurface(this);
}

}  // namespace tavik::editeur
