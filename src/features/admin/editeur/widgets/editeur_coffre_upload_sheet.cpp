#include "features/admin/editeur/widgets/editeur_coffre_upload_sheet.h"
#include "features/admin/editeur/models/editeur_json.h"
#include "features/admin/editeur/utils/editeur_feuilles_champs.h"

#include "features/admin/editeur/data/editeur_documents_fiscaux_api.h"
#include "features/admin/editeur/data/editeur_erreurs.h"
#include "features/admin/editeur/state/editeur_coffre_providers.h"
#include "features/admin/editeur/utils/editeur_taille_fichier.h"
#include "features/admin/editeur/widgets/editeur_bandeau_erreur.h"
#include "features/admin/editeur/widgets/editeur_boutons.h"
#include "features/admin/editeur/widgets/editeur_cadre_sheet.h"
#include "features/admin/editeur/widgets/editeur_encadre.h"
#include "features/admin/editeur/widgets/editeur_selecteur.h"
#include "features/admin/editeur/widgets/editeur_text_field.h"
#include "platform/async/launch.h"
#include "platform/async/logging.h"
#include "shared/components/kit_icon.h"
#include "shared/components/media/media_picker.h"
#include "shared/components/tavik_modal.h"
#include "shared/components/tavik_sheet_footer.h"
#include "shared/forms/field_errors.h"
#include "shared/forms/kit_form.h"
#include "shared/widgets/fitting_scroll_area.h"
#include "theme/app_metrics.h"
#include "theme/context_extensions.h"

#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace tavik::editeur {

namespace {

using ClesDepot = EditeurDocumentFiscal::Cles;

}  // namespace

EditeurCoffreUploadSheet::EditeurCoffreUploadSheet(Scope scope, QList<EditeurPeriodeTva> periodes,
                                                   std::optional<QString> periodeId,
                                                   EditeurDocumentFiscalType typeInitial, QWidget* parent)
    : QWidget(parent), scope_(scope), type_(typeInitial), periodeId_(std::move(periodeId)) {
    // Before its content: every button of it takes its look from this one sheet.
    setObjectName(u"editeurCoffreUploadSheet"_s);
    setMaximumWidth(kLargeurMax);
    const AppColors& c = colors(this);
    form_ = new KitForm(champsDepotCoffre(), this);
    QVBoxLayout* colonne = colonneDefilanteSheet(this);
    QWidget* corps = colonne->parentWidget();
    colonne->setSpacing(space::s14);
    colonne->addWidget(texteEditeur(u"Déposer un document"_s, EditeurStyleTexte::titre, corps));
    colonne->addWidget(
        texteEditeur(u"Conservation six ans, empreinte SHA-256 calculée sur le fichier d’origine. "
                     "Déposer un accusé de réception après le dépôt de la déclaration est le cas "
                     "normal."_s,
                     EditeurStyleTexte::corps, corps, true));

    boutonFichier_ = boutonEditeur(corps, u"Choisir un fichier"_s, ButtonKind::outlined, KitIcon::document,
                                   u"editeurCoffreChoisirFichier"_s, [this] { chooseFile(); });
    colonne->addWidget(boutonFichier_);
    erreurFichier_ = texteEditeur(QString(), EditeurStyleTexte::petit, corps, false, EditeurTon::erreur);
    erreurFichier_->setObjectName(u"editeurCoffreErreurFichier"_s);
    erreurFichier_->hide();
    form_->attach(editeurCle(ClesDepot::fichier), {.anchor = boutonFichier_, .message = erreurFichier_});
    colonne->addWidget(erreurFichier_);

    selecteurType_ = new EditeurSelecteur(u"Type de document"_s, std::nullopt, corps);
    selecteurType_->liste()->setObjectName(u"editeurCoffreUploadType"_s);
    QList<std::pair<QString, QVariant>> types;
    for (EditeurDocumentFiscalType t : editeurMembres<EditeurDocumentFiscalType>()) {
        types.append({editeurLibelle(t), editeurWire(t)});
    }
    selecteurType_->setEntrees(types, editeurWire(type_));
    connect(selecteurType_, &EditeurSelecteur::choisie, this, [this](const QVariant& v) {
        type_ = editeurDepuisWire<EditeurDocumentFiscalType>(v.toString()).value_or(type_);
    });
    colonne->addWidget(selecteurType_);

    selecteurPeriode_ = new EditeurSelecteur(u"Période rattachée"_s, std::nullopt, corps);
    selecteurPeriode_->liste()->setObjectName(u"editeurCoffreUploadPeriode"_s);
    QList<std::pair<QString, QVariant>> entrees{{u"Aucune (documents à classer)"_s, QVariant()}};
    bool connue = !periodeId_;
    for (const EditeurPeriodeTva& p : periodes) {
        entrees.append({p.libelle + u" — "_s + editeurLibelle(p.statut), p.id});
        connue = connue || p.id == *periodeId_;
    }
    if (!connue) {
        // A period the page could not list stays chosen, under its identifier.
        entrees.append({*periodeId_, *periodeId_});
    }
    selecteurPeriode_->setEntrees(entrees, periodeId_ ? QVariant(*periodeId_) : QVariant());
    connect(selecteurPeriode_, &EditeurSelecteur::choisie, this, [this](const QVariant& v) {
        periodeId_ = v.isValid() ? std::optional<QString>(v.toString()) : std::nullopt;
    });
    colonne->addWidget(selecteurPeriode_);

    for (const auto& [cle, nom, config] :
         {std::tuple{ClesDepot::titre, u"editeurCoffreUploadTitre"_s, KitTextField::Config{}},
          std::tuple{ClesDepot::notes, u"editeurCoffreUploadNotes"_s,
                     KitTextField::Config{.counterFrom = 4800}}}) {
        KitTextField* champ = form_->make(editeurCle(cle), corps, editeurFieldConfig(config));
        champ->setObjectName(nom);
        colonne->addWidget(champ);
    }

    bandeau_ = new EditeurBandeauErreur(corps);
    bandeau_->hide();
    colonne->addWidget(bandeau_);

    TavikSheetFooter::Config pied;
    pied.primaryLabel = u"Déposer"_s;
    pied.onPrimary = [this] { enregistrer(); };
    pied.cancelLabel = u"Annuler"_s;
    pied.onCancel = [this] { closeTavikModal(this); };
    QVBoxLayout* piedFixe = piedFixeSheet(this);
    footer_ = new TavikSheetFooter(pied, piedFixe->parentWidget());
    piedFixe->addWidget(footer_);
    Q_UNUSED(c);
}

void EditeurCoffreUploadSheet::majBoutonFichier() {
    boutonFichier_->setText(fichier_ ? fichier_->filename + u" ("_s +
                                           formaterTailleFichier(fichier_->bytes.size()) + u")"_s
                                     : u"Choisir un fichier"_s);
}

KitTextField* EditeurCoffreUploadSheet::champTitre() const {
    return form_->field(editeurCle(ClesDepot::titre));
}

KitTextField* EditeurCoffreUploadSheet::champNotes() const {
    return form_->field(editeurCle(ClesDepot::notes));
}

void EditeurCoffreUploadSheet::setErreurFichier(const std::optional<QString>& erreur) {
    // The picker's refusal is the file's message; the others stay as they are.
    FormFieldErrors erreurs = form_->errors();
    if (erreur) {
        erreurs.insert(editeurCle(ClesDepot::fichier), *erreur);
    } else {
        erreurs.remove(editeurCle(ClesDepot::fichier));
    }
    form_->showErrors(erreurs, KitForm::Reveal::nothing);
}

void EditeurCoffreUploadSheet::chooseFile() {
    launch(this, [this]() -> QCoro::Task<> {
        const QPointer<EditeurCoffreUploadSheet> vivant(this);
        auto choix = MediaPicker::pickDocumentNative(this, {"pdf", "png", "jpg", "jpeg", "xml", "csv", "txt"},
                                                     kTailleMax);
        const PickedDocumentResult resultat = co_await choix;
        if (!vivant) {
            co_return;
        }
        if (!resultat.media) {
            if (resultat.refus == PickedMediaRefus::tailleDepassee) {
                setErreurFichier(u"Fichier trop volumineux ("_s +
                                 formaterTailleFichier(resultat.tailleOctets.value_or(0)) + u"). Maximum "_s +
                                 formaterTailleFichier(kTailleMax) + u"."_s);
            } else if (resultat.refus == PickedMediaRefus::typeRefuse) {
                setErreurFichier(u"Format refusé : PDF, PNG, JPEG, XML, CSV ou TXT."_s);
            } else {
                setErreurFichier(std::nullopt);
            }
            co_return;
        }
        fichier_ = resultat.media;
        form_->choose(editeurCle(ClesDepot::fichier), fichier_->filename);
        // The title the user left empty is the file's name, as if typed.
        if (form_->text(editeurCle(ClesDepot::titre)).trimmed().isEmpty()) {
            form_->choose(editeurCle(ClesDepot::titre), fichier_->filename);
        }
        majBoutonFichier();
    });
}

void EditeurCoffreUploadSheet::setEnvoi(bool enCours) {
    envoi_ = enCours;
    footer_->setSubmitting(enCours);
    if (TavikModalOverlay* modal = TavikModalOverlay::of(this)) {
        modal->setBarrierDismissible(!enCours);
    }
}

void EditeurCoffreUploadSheet::enregistrer() {
    if (envoi_) {
        return;
    }
    const OrderedFormFieldErrors erreurs = form_->check();
    form_->showErrors(erreurs);
    bandeau_->hide();
    if (!erreurs.isEmpty() || !fichier_) {
        return;
    }
    setEnvoi(true);
    const QString titre = form_->text(editeurCle(ClesDepot::titre)).trimmed();
    const QString notes = form_->text(editeurCle(ClesDepot::notes)).trimmed();
    const PickedMedia fichier = *fichier_;
    const EditeurDocumentFiscalType type = type_;
    const std::optional<QString> periode = periodeId_;
    launch(this, [this, fichier, type, titre, periode, notes]() -> QCoro::Task<> {
        const QPointer<EditeurCoffreUploadSheet> vivant(this);
        try {
            auto envoi = scope_.read(editeurDocumentsFiscauxApiProvider)
                             ->deposer(fichier.bytes, fichier.filename, type, titre, periode,
                                       notes.isEmpty() ? std::nullopt : std::optional<QString>(notes));
            EditeurDocumentFiscal depose = co_await envoi;
            if (vivant) {
                closeTavikModal(this, std::move(depose));
            }
        } catch (const std::exception& erreur) {
            // the refused title and file under the form, the sentence in the sheet's banner
            qCWarning(lcTavik).noquote() << "Échec du dépôt d’un document fiscal :" << erreur.what();
            if (!vivant) {
                co_return;
            }
            setEnvoi(false);
            form_->showErrors(champsInvalidesEditeur(erreur));
            bandeau_->setMessage(messageErreurEditeur(erreur, u"Impossible de déposer ce document."_s));
            bandeau_->show();
        }
    });
}

QSize EditeurCoffreUploadSheet::sizeHint() const {
    return {kLargeurMax, QWidget::sizeHint().height()};
}

void EditeurCoffreUploadSheet::paintEvent(QPaintEvent*) {
    paintSheetCard(this);
}

}  // namespace tavik::editeur
