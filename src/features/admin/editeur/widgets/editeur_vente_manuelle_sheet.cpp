#include "features/admin/editeur/widgets/editeur_vente_manuelle_sheet.h"

#include "core/observability/error_reporter.h"
#include "core/observability/log_names.h"
#include "features/admin/editeur/data/editeur_erreurs.h"
#include "features/admin/editeur/data/editeur_ventes_manuelles_api.h"
#include "features/admin/editeur/models/editeur_json.h"
#include "features/admin/editeur/state/editeur_ventes_manuelles_providers.h"
#include "features/admin/editeur/utils/editeur_dates.h"
#include "features/admin/editeur/utils/editeur_montants.h"
#include "features/admin/editeur/utils/editeur_pays.h"
#include "features/admin/editeur/utils/editeur_vente_manuelle_champs.h"
#include "features/admin/editeur/widgets/editeur_bandeau_erreur.h"
#include "features/admin/editeur/widgets/editeur_boutons.h"
#include "features/admin/editeur/widgets/editeur_cadre_sheet.h"
#include "features/admin/editeur/widgets/editeur_encadre.h"
#include "features/admin/editeur/widgets/editeur_liste_choix.h"
#include "features/admin/editeur/widgets/editeur_selecteur.h"
#include "features/admin/editeur/widgets/editeur_text_field.h"
#include "platform/async/launch.h"
#include "platform/async/logging.h"
#include "platform/time/clock_provider.h"
#include "shared/components/check_box_label.h"
#include "shared/components/kit_icon.h"
#include "shared/components/tavik_modal.h"
#include "shared/components/tavik_sheet_footer.h"
#include "shared/forms/kit_form.h"
#include "shared/widgets/day_picker_sheet.h"
#include "shared/widgets/fitting_scroll_area.h"
#include "shared/widgets/icon_button.h"
#include "theme/app_metrics.h"
#include "theme/context_extensions.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace tavik::editeur {

namespace {

using ClesVente = EditeurVenteManuelleSaisie::Cles;

QStringList optionsDevises(const QString& courante) {
    QStringList codes;
    for (const auto& [code, libelle] : devisesEditeur()) {
        codes.append(code);
    }
    if (!courante.isEmpty() && !codes.contains(courante)) {
        codes.prepend(courante);
    }
    return codes;
}

}  // namespace

QStringList EditeurVenteManuelleSheet::optionsPays(const QString& courant) {
    QStringList codes = codesPaysEditeur();
    if (!courant.isEmpty() && !codes.contains(courant)) {
        codes.prepend(courant);
    }
    return codes;
}

EditeurVenteManuelleSheet::EditeurVenteManuelleSheet(Scope scope, std::optional<EditeurVenteManuelle> vente,
                                                     QWidget* parent)
    : QWidget(parent), scope_(scope), vente_(std::move(vente)) {
    // Before its content: every button of it takes its look from this one sheet.
    setObjectName(u"editeurVenteManuelleSheet"_s);
    setMaximumSize(kLargeurMax, kHauteurMax);
    dateEncaissement_ = vente_ ? vente_->dateEncaissement : scope_.read(clockProvider)->now().date();
    dateFacture_ = vente_ ? vente_->dateFacture : std::nullopt;
    paysCode_ = vente_ ? vente_->clientPays : u"FR"_s;
    deviseCode_ = vente_ ? vente_->devise : u"EUR"_s;
    mecanismeValeur_ = vente_ ? vente_->mecanisme : EditeurMecanismeVente::venteFrance;
    form_ = new KitForm(champsVenteManuelle([this] { return mecanismeValeur_; }),
                        vente_.value_or(nouvelleVenteManuelle()), this);

    QVBoxLayout* colonne = colonneDefilanteSheet(this);
    QWidget* corps = colonne->parentWidget();
    colonne->setSpacing(space::s12);

    colonne->addWidget(texteEditeur(
        estEdition() ? u"Corriger la vente encaissée"_s : u"Enregistrer une vente encaissée hors Stripe"_s,
        EditeurStyleTexte::titre, corps));
    colonne->addWidget(
        texteEditeur(u"Prestation réglée par virement, chèque ou espèces, frais de mise en service, "
                     "accompagnement : tout ce que Tavik encaisse en dehors des abonnements Stripe. Sans "
                     "cette saisie, la TVA collectée de la déclaration est incomplète."_s,
                     EditeurStyleTexte::corps, corps, true));
    colonne->addWidget(
        new EditeurEncadre(EditeurTon::neutre, std::nullopt, QString(),
                           u"La date d’ENCAISSEMENT décide de la période : une prestation de services "
                           "est exigible à l’encaissement (CGI 269, 2-c). La date de facture ne sert "
                           "qu’à retrouver la pièce."_s,
                           corps));

    dateEncaissementBouton_ = boutonEditeur(
        corps, QString(), ButtonKind::outlined, KitIcon::calendar, u"editeurVenteEncaissement"_s,
        [this] { chooseDate(u"Date d’encaissement"_s, dateEncaissement_, true); });
    colonne->addWidget(dateEncaissementBouton_, 0, Qt::AlignLeft);
    auto* ligneFacture = new QHBoxLayout;
    ligneFacture->setSpacing(space::s6);
    dateFactureBouton_ =
        boutonEditeur(corps, QString(), ButtonKind::outlined, KitIcon::receipt, u"editeurVenteDateFacture"_s,
                      [this] { chooseDate(u"Date de la facture émise"_s, dateFacture_, false); });
    ligneFacture->addWidget(dateFactureBouton_);
    effacerFacture_ = new IconButton(KitIcon::close, u"Effacer la date de facture"_s, corps);
    effacerFacture_->setObjectName(u"editeurVenteEffacerDateFacture"_s);
    connect(effacerFacture_, &QAbstractButton::clicked, this, [this] {
        dateFacture_.reset();
        majDates();
    });
    ligneFacture->addWidget(effacerFacture_);
    ligneFacture->addStretch(1);
    colonne->addLayout(ligneFacture);
    majDates();

    const auto addField = [&](QBoxLayout* dans, std::string_view cle, KitTextField::Config config = {}) {
        KitTextField* champ = form_->make(editeurCle(cle), corps, editeurFieldConfig(std::move(config)));
        champ->setObjectName(u"editeurVenteChamp_"_s + editeurCle(cle));
        // Side by side, a field stays where it is as its neighbour's message takes more lines.
        dans->addWidget(champ, 1, Qt::AlignTop);
        return champ;
    };
    addField(colonne, ClesVente::libelle);
    addField(colonne, ClesVente::numeroFacture);

    auto* ligneAvoir = new QHBoxLayout;
    ligneAvoir->setSpacing(space::s8);
    avoir_ = new QCheckBox(corps);
    avoir_->setObjectName(u"editeurVenteAvoir"_s);
    avoir_->setAccessibleName(u"Avoir ou remboursement client"_s);
    avoir_->setChecked(vente_ && vente_->estAvoir);
    ligneAvoir->addWidget(avoir_, 0, Qt::AlignTop);
    auto* textesAvoir = new QWidget(corps);
    auto* colonneAvoir = new QVBoxLayout(textesAvoir);
    colonneAvoir->setContentsMargins(0, 0, 0, 0);
    colonneAvoir->setSpacing(space::s2);
    colonneAvoir->addWidget(
        texteEditeur(u"Avoir ou remboursement client"_s, EditeurStyleTexte::grasCorps, textesAvoir));
    colonneAvoir->addWidget(
        texteEditeur(u"Saisissez des montants POSITIFS : c’est le moteur qui inverse le sens (base "
                     "en ligne B5, taxe récupérée en ligne 21). La date d’encaissement est alors "
                     "celle du remboursement."_s,
                     EditeurStyleTexte::petit, textesAvoir, true));
    toggleOnLabelClick(avoir_, textesAvoir);
    ligneAvoir->addWidget(textesAvoir, 1);
    colonne->addLayout(ligneAvoir);

    addField(colonne, ClesVente::clientNom);
    pays_ = new EditeurSelecteur(
        u"Pays du client"_s,
        u"Il décide de la territorialité : un preneur hors de France sort l’opération du "
        "champ de la TVA française."_s,
        corps);
    pays_->liste()->setObjectName(u"editeurVentePays"_s);
    QList<std::pair<QString, QVariant>> pays;
    for (const QString& code : optionsPays(paysCode_)) {
        pays.append({libellePays(code), code});
    }
    pays_->setEntrees(pays, paysCode_);
    connect(pays_, &EditeurSelecteur::choisie, this, [this](const QVariant& v) {
        paysCode_ = v.toString();
        form_->choose(editeurCle(ClesVente::clientPays), paysCode_);
    });
    form_->attach(
        editeurCle(ClesVente::clientPays),
        {.anchor = pays_, .showError = [this](const std::optional<QString>& m) { pays_->setError(m); }});
    colonne->addWidget(pays_);
    addField(colonne, ClesVente::clientTvaIntra, {.counterFrom = 99});

    // A choice list: the mechanisms' labels are too long for a drop-down on a phone.
    QList<std::pair<QString, QVariant>> mecanismes;
    for (EditeurMecanismeVente m : editeurMembres<EditeurMecanismeVente>()) {
        mecanismes.append({editeurLibelle(m), editeurWire(m)});
    }
    mecanisme_ = new EditeurListeChoix(u"Mécanisme de TVA"_s, mecanismes, std::nullopt, corps);
    mecanisme_->setObjectName(u"editeurVenteMecanisme"_s);
    mecanisme_->setValeur(editeurWire(mecanismeValeur_));
    connect(mecanisme_, &EditeurListeChoix::choisie, this, [this](const QVariant& v) {
        mecanismeValeur_ = editeurDepuisWire<EditeurMecanismeVente>(v.toString()).value_or(mecanismeValeur_);
        form_->choose(editeurCle(ClesVente::mecanisme), editeurWire(mecanismeValeur_));
        // The VAT amount's message was about the mechanism as much as the amount: another
        // mechanism takes it away.
        FormFieldErrors restantes = form_->errors();
        if (restantes.remove(editeurCle(ClesVente::montantTva)) > 0) {
            form_->showErrors(restantes, KitForm::Reveal::nothing);
        }
        majMecanisme();
    });
    form_->attach(editeurCle(ClesVente::mecanisme),
                  {.anchor = mecanisme_,
                   .showError = [this](const std::optional<QString>& m) { mecanisme_->setErreur(m); }});
    colonne->addWidget(mecanisme_);
    explication_ = texteEditeur(QString(), EditeurStyleTexte::petit, corps, true);
    explication_->setObjectName(u"editeurVenteExplication"_s);
    colonne->addWidget(explication_);
    majMecanisme();

    auto* ligneMontants = new QHBoxLayout;
    ligneMontants->setSpacing(space::s12);
    addField(ligneMontants, ClesVente::montantHt);
    addField(ligneMontants, ClesVente::taux);
    colonne->addLayout(ligneMontants);
    auto* ligneTva = new QHBoxLayout;
    ligneTva->setSpacing(space::s12);
    addField(ligneTva, ClesVente::montantTva);
    devise_ = new EditeurSelecteur(u"Devise"_s, std::nullopt, corps);
    devise_->liste()->setObjectName(u"editeurVenteDevise"_s);
    QList<std::pair<QString, QVariant>> devises;
    for (const QString& code : optionsDevises(deviseCode_)) {
        devises.append({code, code});
    }
    devise_->setEntrees(devises, deviseCode_);
    connect(devise_, &EditeurSelecteur::choisie, this, [this](const QVariant& v) {
        deviseCode_ = v.toString();
        form_->choose(editeurCle(ClesVente::devise), deviseCode_);
        majDevise();
    });
    form_->attach(
        editeurCle(ClesVente::devise),
        {.anchor = devise_, .showError = [this](const std::optional<QString>& m) { devise_->setError(m); }});
    ligneTva->addWidget(devise_, 1, Qt::AlignTop);
    colonne->addLayout(ligneTva);
    proposer_ = boutonEditeur(corps, u"Proposer la TVA depuis le HT et le taux"_s, ButtonKind::text,
                              KitIcon::calculator, u"editeurVenteProposer"_s, [this] { proposerTva(); });
    colonne->addWidget(proposer_, 0, Qt::AlignLeft);
    // Its text names the currency: set by majDevise, never empty (the box builds its body label
    // only for a text).
    alerteDevise_ =
        new EditeurEncadre(EditeurTon::avertissement, std::nullopt, QString(), deviseCode_, corps);
    alerteDevise_->setObjectName(u"editeurVenteAlerteDevise"_s);
    colonne->addWidget(alerteDevise_);
    majDevise();
    const QString justificatif =
        vente_ && vente_->aPieceJointe()
            ? u"Justificatif enregistré : "_s + vente_->pieceNomOrigine.value_or(u"pièce jointe"_s) +
                  u". Le remplacement n’est pas encore possible depuis cette application."_s
            : u"Justificatif : conservez la facture émise dans votre dossier. Aucune route d’envoi n’est "
              u"encore ouverte "
              "pour les ventes — contrairement aux achats, aucune déduction n’en dépend : c’est une preuve "
              "du chiffre "
              "d’affaires, pas d’un droit à déduction."_s;
    colonne->addWidget(new EditeurEncadre(EditeurTon::neutre, std::nullopt, QString(), justificatif, corps));
    addField(colonne, ClesVente::notes, {.counterFrom = 4800});

    bandeau_ = new EditeurBandeauErreur(corps);
    bandeau_->hide();
    colonne->addWidget(bandeau_);
    TavikSheetFooter::Config pied;
    pied.primaryLabel = estEdition() ? u"Enregistrer"_s : u"Enregistrer la vente"_s;
    pied.onPrimary = [this] { enregistrer(); };
    pied.cancelLabel = u"Annuler"_s;
    pied.onCancel = [this] { closeTavikModal(this); };
    QVBoxLayout* piedFixe = piedFixeSheet(this);
    footer_ = new TavikSheetFooter(pied, piedFixe->parentWidget());
    piedFixe->addWidget(footer_);
}

void EditeurVenteManuelleSheet::majDates() {
    dateEncaissementBouton_->setText(u"Encaissement : "_s + formaterDateFr(dateEncaissement_));
    dateFactureBouton_->setText(dateFacture_ ? u"Facture : "_s + formaterDateFr(dateFacture_)
                                             : u"Date de facture (facultative)"_s);
    effacerFacture_->setVisible(dateFacture_.has_value());
}

void EditeurVenteManuelleSheet::majMecanisme() {
    explication_->setText(editeurDescription(mecanismeValeur_));
}

void EditeurVenteManuelleSheet::majDevise() {
    alerteDevise_->corps()->setText(
        u"Vente libellée en "_s + deviseCode_ +
        u" : les montants saisis alimentent la déclaration TELS QUELS, sans conversion. "
        "Saisissez la contre-valeur en euros au taux du jour de l’encaissement (CGI art. "
        "266, 1 bis)."_s);
    alerteDevise_->setVisible(deviseCode_ != u"EUR");
}

KitTextField* EditeurVenteManuelleSheet::champ(const QString& cle) const {
    return form_->field(cle);
}

void EditeurVenteManuelleSheet::chooseDate(const QString& titre, std::optional<QDate> courante,
                                           bool encaissement) {
    launch(this, [this, titre, courante, encaissement]() -> QCoro::Task<> {
        const QPointer<EditeurVenteManuelleSheet> vivant(this);
        const QDate depart = courante.value_or(scope_.read(clockProvider)->now().date());
        DayPickerTexts textes;
        textes.help = titre;
        auto choix = showDayPicker(this, depart, QDate(depart.year() - 10, 1, 1),
                                   QDate(depart.year() + 5, 1, 1), textes);
        const std::optional<QDate> date = co_await choix;
        if (!vivant || !date) {
            co_return;
        }
        if (encaissement) {
            dateEncaissement_ = *date;
        } else {
            dateFacture_ = *date;
        }
        majDates();
    });
}

void EditeurVenteManuelleSheet::proposerTva() {
    // Base and rate as typed: a decimal comma or a blank inside gives no proposal.
    const std::optional<QString> proposee =
        tvaProposee(form_->text(editeurCle(ClesVente::montantHt)), form_->text(editeurCle(ClesVente::taux)));
    if (!proposee) {
        return;
    }
    // Asked for: the amount goes in as if typed.
    form_->choose(editeurCle(ClesVente::montantTva), *proposee);
}

void EditeurVenteManuelleSheet::setEnregistrement(bool enCours) {
    enregistrement_ = enCours;
    footer_->setSubmitting(enCours);
    for (QWidget* w :
         {static_cast<QWidget*>(dateEncaissementBouton_), static_cast<QWidget*>(dateFactureBouton_),
          static_cast<QWidget*>(effacerFacture_), static_cast<QWidget*>(avoir_), static_cast<QWidget*>(pays_),
          static_cast<QWidget*>(mecanisme_), static_cast<QWidget*>(devise_),
          static_cast<QWidget*>(proposer_)}) {
        w->setEnabled(!enCours);
    }
    if (TavikModalOverlay* modal = TavikModalOverlay::of(this)) {
        modal->setBarrierDismissible(!enCours);
    }
}

void EditeurVenteManuelleSheet::enregistrer() {
    if (enregistrement_) {
        return;
    }
    const OrderedFormFieldErrors erreurs = form_->check();
    bandeau_->hide();
    form_->showErrors(erreurs);
    if (!erreurs.isEmpty()) {
        return;
    }
    const auto texte = [this](std::string_view cle) { return form_->text(editeurCle(cle)); };
    const QString libelle = texte(ClesVente::libelle).trimmed();
    const std::optional<QString> base = normaliserSaisieMontant(texte(ClesVente::montantHt));
    const std::optional<QString> taux = normaliserSaisieMontant(texte(ClesVente::taux));
    const QString tva = normaliserSaisieMontant(texte(ClesVente::montantTva)).value_or(u"0"_s);
    setEnregistrement(true);
    EditeurVenteManuelleSaisie saisie;
    saisie.dateEncaissement = dateEncaissement_;
    saisie.dateFacture = dateFacture_;
    saisie.numeroFacture = texte(ClesVente::numeroFacture);
    saisie.libelle = libelle;
    saisie.estAvoir = avoir_->isChecked();
    saisie.clientNom = texte(ClesVente::clientNom);
    saisie.clientPays = paysCode_;
    saisie.clientTvaIntra = texte(ClesVente::clientTvaIntra);
    saisie.montantHt = base.value_or(QString());
    saisie.taux = taux;
    saisie.montantTva = tva;
    saisie.devise = deviseCode_;
    saisie.mecanisme = mecanismeValeur_;
    saisie.notes = texte(ClesVente::notes);
    launch(this, [this, saisie]() -> QCoro::Task<> {
        const QPointer<EditeurVenteManuelleSheet> vivant(this);
        try {
            const std::shared_ptr<EditeurVentesManuellesApi> api =
                scope_.read(editeurVentesManuellesApiProvider);
            std::optional<EditeurVenteManuelleDetail> detail;
            if (vente_) {
                auto envoi = api->modifier(vente_->id, saisie);
                detail = co_await envoi;
            } else {
                auto envoi = api->creer(saisie);
                detail = co_await envoi;
            }
            if (vivant) {
                closeTavikModal(this, std::move(*detail));
            }
        } catch (const std::exception& erreur) {
            // the refused fields under the form, the sentence in the banner
            ErrorReporter::log(u"Échec d’enregistrement d’une vente encaissée hors Stripe"_s,
                               log_names::kTavik, std::current_exception(), CrashStackTrace::current());
            if (!vivant) {
                co_return;
            }
            setEnregistrement(false);
            form_->showErrors(champsInvalidesEditeur(erreur));
            bandeau_->setMessage(messageErreurEditeur(erreur, u"Impossible d’enregistrer cette vente."_s));
            bandeau_->show();
        }
    });
}

QSize EditeurVenteManuelleSheet::sizeHint() const {
    return {kLargeurMax, hauteurDansFenetre(this, std::min(kHauteurMax, QWidget::sizeHint().height()))};
}

int EditeurVenteManuelleSheet::heightForWidth(int largeur) const {
    const int hauteur = QWidget::heightForWidth(largeur);
    return hauteur < 0 ? hauteur : hauteurDansFenetre(this, std::min(kHauteurMax, hauteur));
}

void EditeurVenteManuelleSheet::paintEvent(QPaintEvent*) {
    paintSheetCard(this);
}

}  // namespace tavik::editeur
