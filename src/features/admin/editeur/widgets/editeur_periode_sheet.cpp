#include "features/admin/editeur/widgets/editeur_periode_sheet.h"

#include "core/utils/business_day.h"
#include "core/utils/date_format.h"
#include "features/admin/editeur/data/editeur_erreurs.h"
#include "features/admin/editeur/data/editeur_periodes_api.h"
#include "features/admin/editeur/models/editeur_json.h"
#include "features/admin/editeur/state/editeur_periodes_providers.h"
#include "features/admin/editeur/utils/editeur_ca3_format.h"
#include "features/admin/editeur/utils/editeur_feuilles_champs.h"
#include "features/admin/editeur/widgets/editeur_bandeau_erreur.h"
#include "features/admin/editeur/widgets/editeur_boutons.h"
#include "features/admin/editeur/widgets/editeur_cadre_sheet.h"
#include "features/admin/editeur/widgets/editeur_encadre.h"
#include "features/admin/editeur/widgets/editeur_periode_selecteur.h"
#include "features/admin/editeur/widgets/editeur_selecteur.h"
#include "features/admin/editeur/widgets/editeur_text_field.h"
#include "platform/async/launch.h"
#include "platform/async/logging.h"
#include "platform/time/clock_provider.h"
#include "shared/components/tavik_modal.h"
#include "shared/components/tavik_sheet_footer.h"
#include "shared/forms/kit_form.h"
#include "shared/widgets/date_range/date_range_picker.h"
#include "shared/widgets/day_picker_sheet.h"

#include <QCheckBox>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace tavik::editeur {

namespace {

using ClesPeriode = EditeurPeriodeTva::Cles;

}  // namespace

EditeurPeriodeSheet::EditeurPeriodeSheet(Scope scope, std::optional<EditeurPeriodeTva> periode,
                                         QWidget* parent)
    : QWidget(parent),
      scope_(std::move(scope)),
      periode_(std::move(periode)),
      frequenceChoisie_(periode_ ? periode_->frequence : EditeurFrequenceTva::trimestrielle) {
    // Before its content: every button of it takes its look from this one sheet.
    setObjectName(u"editeurPeriodeSheet"_s);
    setMaximumWidth(kLargeurMax);
    if (periode_) {
        debut_ = periode_->dateDebut;
        fin_ = periode_->dateFin;
    }
    form_ = new KitForm(champsPeriode(), periode_.value_or(EditeurPeriodeTva{}), this);
    // Either bound refused by the server shows under the one row that picks both.
    form_->showUnder(editeurCle(ClesPeriode::dateFin), editeurCle(ClesPeriode::dateDebut));
    QVBoxLayout* col = colonneFeuilleDefilante(this, corps_);
    col->addWidget(texteEditeur(periode_ ? u"Corriger la période"_s : u"Nouvelle période de TVA"_s,
                                EditeurStyleTexte::titre, corps_));
    col->addWidget(
        texteEditeur(u"Les bornes sont saisies : une période partielle (début d’activité, cessation, "
                     "changement de régime) est un cas normal, pas une anomalie."_s,
                     EditeurStyleTexte::corps, corps_, true));
    frequence_ = new EditeurSelecteur(u"Périodicité déclarée"_s, std::nullopt, corps_);
    frequence_->setObjectName(u"editeurPeriodeFrequence"_s);
    frequence_->setEntrees({{u"Mensuelle"_s, static_cast<int>(EditeurFrequenceTva::mensuelle)},
                            {u"Trimestrielle"_s, static_cast<int>(EditeurFrequenceTva::trimestrielle)}},
                           static_cast<int>(frequenceChoisie_));
    connect(frequence_, &EditeurSelecteur::choisie, this,
            [this](const QVariant& v) { frequenceChoisie_ = static_cast<EditeurFrequenceTva>(v.toInt()); });
    col->addWidget(frequence_);
    bornes_ = boutonEditeur(corps_, QString(), ButtonKind::outlined, KitIcon::calendar,
                            u"editeurPeriodeBornes"_s, [this] { chooseBornes(); });
    col->addWidget(bornes_);
    erreurBornes_ = texteEditeur(QString(), EditeurStyleTexte::petit, corps_, false, EditeurTon::erreur);
    erreurBornes_->setObjectName(u"editeurPeriodeErreurBornes"_s);
    erreurBornes_->hide();
    form_->attach(editeurCle(ClesPeriode::dateDebut), {.anchor = bornes_, .message = erreurBornes_});
    col->addWidget(erreurBornes_);
    if (periode_) {
        avis_ = new EditeurEncadre(
            EditeurTon::avertissement, std::nullopt, QString(),
            u"L’échéance de cette période a été confirmée. En changer les bornes annulera cette "
            "confirmation : il faudra revérifier la date limite dans votre espace professionnel "
            "et la confirmer à nouveau avant de pouvoir préparer la déclaration."_s,
            corps_);
        avis_->setObjectName(u"editeurPeriodeAvis"_s);
        col->addWidget(avis_);
    } else {
        caseEcheance_ = caseEditeur(u"Saisir la date limite de dépôt de mon espace professionnel"_s,
                                    u"editeurPeriodeCaseEcheance"_s, corps_, col);
        col->addWidget(
            texteEditeur(u"Sans cette saisie, Tavik propose une échéance calculée, à confirmer avant de "
                         "préparer la déclaration."_s,
                         EditeurStyleTexte::petit, corps_, true));
        connect(caseEcheance_, &QCheckBox::toggled, this, [this](bool coche) {
            saisirEcheance_ = coche;
            if (!dateEcheance_) {
                dateEcheance_ = fin_;
            }
            majVue();
        });
        echeance_ = boutonEditeur(corps_, QString(), ButtonKind::outlined, KitIcon::calendar,
                                  u"editeurPeriodeEcheance"_s, [this] { chooseEcheance(); });
        col->addWidget(echeance_);
    }
    KitTextField* notes =
        form_->make(editeurCle(ClesPeriode::notes), corps_, editeurFieldConfig({.counterFrom = 4800}));
    notes->setObjectName(u"editeurPeriodeNotes"_s);
    col->addWidget(notes);
    erreur_ = new EditeurBandeauErreur(corps_);
    erreur_->setObjectName(u"editeurPeriodeErreur"_s);
    erreur_->hide();
    col->addWidget(erreur_);
    TavikSheetFooter::Config pied;
    pied.primaryLabel = periode_ ? u"Enregistrer"_s : u"Créer la période"_s;
    pied.onPrimary = [this] { enregistrer(); };
    pied.onCancel = [this] {
        if (!enregistrement_) {
            closeTavikModal(this);
        }
    };
    QVBoxLayout* piedFixe = piedFixeSheet(this, 20);
    footer_ = new TavikSheetFooter(pied, piedFixe->parentWidget());
    piedFixe->addWidget(footer_);
    majVue();
}

KitTextField* EditeurPeriodeSheet::champNotes() const {
    return form_->field(editeurCle(ClesPeriode::notes));
}

bool EditeurPeriodeSheet::bornesChangees() const {
    return periode_ && (debut_ != periode_->dateDebut || fin_ != periode_->dateFin);
}

void EditeurPeriodeSheet::majVue() {
    bornes_->setText(debut_ && fin_ ? formaterBornesPeriode(*debut_, *fin_)
                                    : u"Choisir les bornes de la période"_s);
    if (avis_) {
        avis_->setVisible(bornesChangees() && periode_->echeanceConfirmee);
    }
    if (echeance_) {
        echeance_->setVisible(saisirEcheance_);
        echeance_->setText(dateEcheance_ ? u"Échéance : "_s + formatDateNumeriqueFr(*dateEcheance_)
                                         : u"Choisir la date limite"_s);
    }
}

void EditeurPeriodeSheet::setBornes(const QDate& debut, const QDate& fin) {
    debut_ = debut;
    fin_ = fin;
    form_->choose(editeurCle(ClesPeriode::dateDebut), texteBornesPeriode(debut_, fin_));
    majVue();
}

void EditeurPeriodeSheet::setEcheance(const QDate& date) {
    dateEcheance_ = date;
    majVue();
}

void EditeurPeriodeSheet::chooseBornes() {
    launch(this, [this]() -> QCoro::Task<> {
        const QPointer<EditeurPeriodeSheet> vivant(this);
        const auto enInstant = [](const std::optional<QDate>& d) {
            return d ? std::optional<QDateTime>(QDateTime(*d, QTime(0, 0))) : std::nullopt;
        };
        auto choix =
            showDateRangePicker(this, enInstant(debut_), enInstant(fin_), ConventionJournee::civileMinuit);
        const std::optional<DateRangeSelection> plage = co_await choix;
        if (vivant && plage) {
            setBornes(plage->start.date(), plage->end.date());
        }
    });
}

void EditeurPeriodeSheet::chooseEcheance() {
    launch(this, [this]() -> QCoro::Task<> {
        const QPointer<EditeurPeriodeSheet> vivant(this);
        const QDate aujourdhui = scope_.read(clockProvider)->now().date();
        const QDate initiale = dateEcheance_.value_or(fin_.value_or(aujourdhui));
        const QDate premiere = fin_.value_or(QDate(initiale.year() - 1, 1, 1));
        const QDate derniere(initiale.year() + 3, 1, 1);
        auto choix =
            showDayPicker(this, initiale, premiere, derniere, DayPickerTexts{u"Date limite de dépôt"_s});
        const std::optional<QDate> date = co_await choix;
        if (vivant && date) {
            setEcheance(*date);
        }
    });
}

void EditeurPeriodeSheet::setEnregistrement(bool enCours) {
    enregistrement_ = enCours;
    footer_->setSubmitting(enCours);
    if (TavikModalOverlay* modal = TavikModalOverlay::of(this)) {
        modal->setBarrierDismissible(!enCours);
    }
}

void EditeurPeriodeSheet::enregistrer() {
    if (enregistrement_) {
        return;
    }
    const OrderedFormFieldErrors erreurs = form_->check();
    erreur_->hide();
    form_->showErrors(erreurs);
    if (!erreurs.isEmpty()) {
        return;
    }
    setEnregistrement(true);
    const QString texte = form_->text(editeurCle(ClesPeriode::notes)).trimmed();
    const std::optional<QString> notes = texte.isEmpty() ? std::nullopt : std::optional<QString>(texte);
    const std::optional<QDate> echeance = saisirEcheance_ ? dateEcheance_ : std::nullopt;
    launch(this, [this, notes, echeance]() -> QCoro::Task<> {
        const QPointer<EditeurPeriodeSheet> vivant(this);
        try {
            const std::shared_ptr<EditeurPeriodesApi> api = scope_.read(editeurPeriodesApiProvider);
            std::optional<EditeurPeriodeTva> resultat;
            if (periode_) {
                auto envoi = api->modifier(periode_->id, debut_, fin_, frequenceChoisie_, notes);
                resultat = co_await envoi;
            } else {
                auto envoi = api->creer(*debut_, *fin_, echeance, frequenceChoisie_, notes);
                resultat = co_await envoi;
            }
            if (vivant) {
                closeTavikModal(this, std::move(*resultat));
            }
        } catch (const std::exception& e) {
            // the refused bounds and notes under the form, the sentence in the banner
            qCWarning(lcTavik).noquote() << "Échec d’enregistrement d’une période de TVA :" << e.what();
            if (vivant) {
                setEnregistrement(false);
                form_->showErrors(champsInvalidesEditeur(e));
                erreur_->setMessage(messageErreurEditeur(e, u"Impossible d’enregistrer cette période."_s));
                erreur_->show();
            }
        }
    });
}

QSize EditeurPeriodeSheet::sizeHint() const {
    return {kLargeurMax, hauteurDansFenetre(this, QWidget::sizeHint().height())};
}

int EditeurPeriodeSheet::heightForWidth(int largeur) const {
    const int hauteur = QWidget::heightForWidth(largeur);
    return hauteur < 0 ? hauteur : hauteurDansFenetre(this, hauteur);
}

void EditeurPeriodeSheet::paintEvent(QPaintEvent*) {
    paintSheetSurface(this);
}

}  // namespace tavik::editeur
