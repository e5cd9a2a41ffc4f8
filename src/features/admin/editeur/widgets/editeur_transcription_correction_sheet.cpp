#include "features/admin/editeur/widgets/editeur_transcription_correction_sheet.h"

#include "features/admin/editeur/data/editeur_erreurs.h"
#include "features/admin/editeur/models/editeur_json.h"
#include "features/admin/editeur/utils/editeur_pays.h"
#include "features/admin/editeur/widgets/editeur_bandeau_erreur.h"
#include "features/admin/editeur/widgets/editeur_base_juridique.h"
#include "features/admin/editeur/widgets/editeur_cadre_sheet.h"
#include "features/admin/editeur/widgets/editeur_encadre.h"
#include "features/admin/editeur/widgets/editeur_ligne_date.h"
#include "features/admin/editeur/widgets/editeur_selecteur.h"
#include "features/admin/editeur/widgets/editeur_text_field.h"
#include "platform/async/launch.h"
#include "platform/async/logging.h"
#include "shared/components/confirm_dialog.h"
#include "shared/components/elided_label.h"
#include "shared/components/tavik_modal.h"
#include "shared/components/tavik_sheet_footer.h"
#include "shared/components/toggle_switch.h"
#include "shared/widgets/day_picker_sheet.h"
#include "shared/widgets/tap_area.h"
#include "shared/widgets/touch_scrolling.h"
#include "theme/app_metrics.h"
#include "theme/context_extensions.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QVBoxLayout>
#include "shared/forms/field_errors.h"
#include "shared/widgets/kit_drop_down.h"

using namespace Qt::StringLiterals;

namespace tavik::editeur {

namespace {

const QString kMotifTranscriptionManquant = u"Le motif est obligatoire : dites pourquoi vous corrigez."_s;

// An amount as the field shows it: the decimal comma, empty for none.
QString pourChamp(const std::optional<QString>& montant) {
    return montant ? QString(*montant).replace(u'.', u',') : QString();
}

template <typename E>
QList<std::pair<QString, QVariant>> entreesEnum(bool avecAucune, const QString& aucune = QString()) {
    QList<std::pair<QString, QVariant>> entrees;
    if (avecAucune) {
        entrees.append({aucune, QVariant()});
    }
    for (E valeur : editeurMembres<E>()) {
        entrees.append({editeurLibelle(valeur), editeurWire(valeur)});
    }
    return entrees;
}

// A titled block on the neutral surface, its content going into the returned column.
QVBoxLayout* blocTranscription(const QString& titre, QWidget* parent, QVBoxLayout* colonne) {
    auto* bloc = new EditeurEncadre(EditeurTon::neutre, std::nullopt, titre, QString(), parent);
    bloc->colonne()->setSpacing(space::s10);
    colonne->addWidget(bloc);
    return bloc->colonne();
}

// A switch after its title, the title taking the room.
ToggleSwitch* interrupteurTranscription(const QString& titre, bool valeur, QWidget* parent,
                                        QVBoxLayout* colonne) {
    auto* rangee = new QHBoxLayout;
    rangee->setSpacing(space::s12);
    rangee->addWidget(texteEditeur(titre, EditeurStyleTexte::corps, parent), 1);
    auto* bascule = new ToggleSwitch(parent);
    bascule->setAccessibleName(titre);
    bascule->setChecked(valeur);
    rangee->addWidget(bascule, 0, Qt::AlignVCenter);
    colonne->addLayout(rangee);
    return bascule;
}

}  // namespace

std::optional<QString> EditeurTranscriptionCorrectionSheet::montantSiChange(
    const QString& saisie, const std::optional<QString>& stocke) {
    const std::optional<QString> normalise = normaliserSaisieMontant(saisie);
    if (!normalise) {
        return std::nullopt;
    }
    if (!stocke) {
        return normalise;
    }
    return decimalNormalise(normalise) == decimalNormalise(stocke) ? std::nullopt : normalise;
}

bool EditeurTranscriptionCorrectionSheet::memeJour(const std::optional<QDate>& a,
                                                   const std::optional<QDate>& b) {
    if (!a || !b) {
        return !a && !b;
    }
    return a->year() == b->year() && a->month() == b->month() && a->day() == b->day();
}

EditeurTranscriptionCorrectionSheet::EditeurTranscriptionCorrectionSheet(
    EditeurAchat piece, std::optional<EditeurReferentielQualification> referentiel, Soumettre soumettre,
    std::optional<QString> nomFournisseur, ChoisirFournisseur chooseFournisseur, QWidget* parent)
    : QWidget(parent),
      piece_(std::move(piece)),
      referentiel_(std::move(referentiel)),
      soumettre_(std::move(soumettre)),
      choisirFournisseur_(std::move(chooseFournisseur)),
      fournisseurId_(piece_.fournisseurId),
      fournisseurNomChoisi_(std::move(nomFournisseur)),
      deviseCode_(piece_.devise),
      natureChoisie_(piece_.nature),
      sourceChoisie_(piece_.sourceTaux) {
    setObjectName(u"editeurTranscriptionCorrectionSheet"_s);
    setMaximumWidth(kLargeurMax);
    QVBoxLayout* colonne = colonneDefilanteSheet(this);
    QWidget* corps = colonne->parentWidget();
    colonne->setSpacing(space::s14);
    colonne->addWidget(texteEditeur(u"Corriger la transcription"_s, EditeurStyleTexte::titre, corps));
    colonne->addWidget(texteEditeur(
        u"Les faits transcrits du document — ce que vous avez recopié de la facture. Pièce validée : la "
        "correction est enregistrée dans l’historique avec son motif, son auteur et sa date."_s,
        EditeurStyleTexte::corps, corps, true));
    colonne->addWidget(new EditeurEncadre(
        EditeurTon::info, KitIcon::lockOutline, QString(),
        u"Le fichier joint et son empreinte ne changent pas : c’est la seule chose immuable d’une pièce "
        "validée. Si le document lui-même est faux, c’est au fournisseur d’émettre un avoir ou une nouvelle "
        "facture — jamais à Tavik de fabriquer une pièce."_s,
        corps));
    buildBlocks(corps, colonne);

    colonne->addWidget(texteEditeur(u"Motif et base juridique"_s, EditeurStyleTexte::grasCorps, corps));
    auto* motif = new KitTextField(
        editeurReasonFieldConfig(
            u"Motif de la correction (obligatoire)"_s,
            u"Pourquoi vous corrigez — c’est ce qu’un contrôle lira six ans plus tard. Ex. « date de "
            "règlement mal recopiée »."_s),
        corps);
    motif->setObjectName(u"editeurTranscriptionMotif"_s);
    champs_.insert(u"motif"_s, motif);
    motif->onChanged([this, motif](const QString&) {
        motif->setError(std::nullopt);
        apresChoix(true);
    });
    colonne->addWidget(motif);
    baseJuridique_ = new EditeurSelecteurBaseJuridique(
        referentiel_,
        {.aide = u"Choisie parmi les références servies par le serveur."_s,
         .indisponible = u"La table des références légales n’est pas servie par le serveur : la base "
                         "juridique de cette correction restera vide."_s,
         .icone = KitIcon::infoCircle},
        corps);
    connect(baseJuridique_, &EditeurSelecteurBaseJuridique::choisie, this, [this] { apresChoix(true); });
    colonne->addWidget(baseJuridique_);

    bandeau_ = new EditeurBandeauErreur(corps);
    bandeau_->setObjectName(u"editeurTranscriptionErreur"_s);
    bandeau_->hide();
    colonne->addWidget(bandeau_);
    TavikSheetFooter::Config pied;
    pied.primaryLabel = u"Enregistrer la correction"_s;
    pied.primaryIcon = KitIcon::history;
    pied.cancelLabel = u"Annuler"_s;
    // Leaving by the button is a choice of its own: nothing is asked.
    pied.onCancel = [this] { closeTavikModal(this); };
    QVBoxLayout* piedFixe = piedFixeSheet(this);
    footer_ = new TavikSheetFooter(pied, piedFixe->parentWidget());
    piedFixe->addWidget(footer_);
    piedFixe->addWidget(
        texteEditeur(u"Seuls les faits modifiés sont envoyés. L’entrée du journal porte l’avant, l’après, le "
                     "motif, l’auteur et la date ; la version précédente reste lisible dans l’historique."_s,
                     EditeurStyleTexte::petit, piedFixe->parentWidget(), true));
    majVue();
}

void EditeurTranscriptionCorrectionSheet::buildBlocks(QWidget* corps, QVBoxLayout* colonne) {
    // Identity.
    QVBoxLayout* identite = blocTranscription(u"Identité de la pièce"_s, corps, colonne);
    identite->addWidget(champTexte(corps, u"Numéro de la pièce"_s, u"numero"_s, piece_.numero, 255));
    fournisseur_ = new TapArea([this] { chooseFournisseur(); }, corps);
    fournisseur_->setObjectName(u"editeurTranscriptionFournisseur"_s);
    fournisseur_->setCursor(Qt::PointingHandCursor);
    fournisseur_->setAccessibleName(u"Fournisseur"_s);
    {
        const AppColors& c = colors(corps);
        auto* rangee = new QHBoxLayout(fournisseur_);
        rangee->setContentsMargins(0, space::s4, 0, space::s4);
        rangee->setSpacing(space::s10);
        rangee->addWidget(iconeEditeur(KitIcon::storefront, 18, c.textSecondary, fournisseur_), 0,
                          Qt::AlignTop);
        auto* textes = new QVBoxLayout;
        textes->setSpacing(space::s2);
        textes->addWidget(texteEditeur(u"Fournisseur"_s, EditeurStyleTexte::petit, fournisseur_, true));
        auto* nom = new ElidedLabel(QString(), 1, fournisseur_);
        nom->setObjectName(u"editeurTranscriptionFournisseurNom"_s);
        textStyles(corps).bodyMedium.weight(600).applyTo(nom);
        fournisseurNom_ = nom;
        textes->addWidget(nom);
        textes->addWidget(
            texteEditeur(u"Changer de fournisseur (ex. FR → IE) fait REJOUER la qualification par "
                         "le serveur, consignée dans la même correction."_s,
                         EditeurStyleTexte::petit, fournisseur_, true));
        rangee->addLayout(textes, 1);
        rangee->addWidget(iconeEditeur(KitIcon::chevronRight, 18, c.textSecondary, fournisseur_), 0,
                          Qt::AlignVCenter);
    }
    identite->addWidget(fournisseur_);

    // Dates.
    QVBoxLayout* dates = blocTranscription(u"Dates"_s, corps, colonne);
    const auto addDate = [&](const QString& cle, const QString& libelle, const QString& titrePicker,
                             const std::optional<QDate>& date, bool effacable,
                             const std::optional<QString>& aide = std::nullopt) {
        EditeurLigneDate* ligne = ligneDateSaisie(corps, libelle, titrePicker, date, effacable, aide);
        dates_.insert(cle, ligne);
        dates->addWidget(ligne);
    };
    addDate(u"date_facture"_s, u"Date de facture"_s, u"Date de la facture"_s, piece_.dateFacture, false);
    addDate(u"date_reception"_s, u"Date de réception"_s, u"Date de réception"_s, piece_.dateReception, false);
    addDate(u"date_fait_generateur"_s, u"Fait générateur"_s, u"Date du fait générateur"_s,
            piece_.dateFaitGenerateur, true,
            u"Une pièce déjà déposée n’est pas re-datée : un déplacement d’exigibilité produit un écart à "
            "régulariser, présenté par le serveur."_s);
    addDate(u"date_livraison"_s, u"Livraison"_s, u"Date de livraison"_s, piece_.dateLivraison, true);
    addDate(u"date_import"_s, u"Mise à la consommation"_s, u"Date de mise à la consommation"_s,
            piece_.dateImport, true);

    // Currency.
    QVBoxLayout* devise = blocTranscription(u"Devise"_s, corps, colonne);
    devise_ = new EditeurSelecteur(u"Devise de la facture"_s, std::nullopt, corps);
    devise_->liste()->setObjectName(u"editeurTranscriptionDevise"_s);
    {
        QList<std::pair<QString, QVariant>> codes;
        for (const auto& [code, libelle] : devisesEditeur()) {
            codes.append({code, code});
        }
        if (std::none_of(codes.cbegin(), codes.cend(),
                         [&](const auto& e) { return e.first == deviseCode_; })) {
            codes.append({deviseCode_, deviseCode_});
        }
        devise_->setEntrees(codes, deviseCode_);
    }
    connect(devise_, &EditeurSelecteur::choisie, this, [this](const QVariant& valeur) {
        if (valeur.isValid()) {
            deviseCode_ = valeur.toString();
            apresChoix(true);
        }
    });
    devise->addWidget(devise_);
    blocTaux_ = new QWidget(corps);
    auto* taux = new QVBoxLayout(blocTaux_);
    taux->setContentsMargins(0, 0, 0, 0);
    taux->setSpacing(space::s10);
    taux->addWidget(champTexte(blocTaux_, u"Montant HT en "_s + deviseCode_, u"montant_ht_devise"_s,
                               pourChamp(piece_.montantHtDevise)));
    auto* rangeeTaux = new QHBoxLayout;
    rangeeTaux->setSpacing(space::s12);
    rangeeTaux->addWidget(
        champTexte(blocTaux_, u"Taux de change"_s, u"taux_change"_s, pourChamp(piece_.tauxChange)), 1,
        Qt::AlignTop);
    auto* dateTaux =
        ligneDateSaisie(blocTaux_, u"Date du taux"_s, u"Date de la cotation"_s, piece_.dateTauxChange, false);
    dates_.insert(u"date_taux_change"_s, dateTaux);
    rangeeTaux->addWidget(dateTaux, 1, Qt::AlignTop);
    taux->addLayout(rangeeTaux);
    sourceTaux_ = new EditeurSelecteur(u"Source du taux"_s, std::nullopt, blocTaux_);
    sourceTaux_->liste()->setObjectName(u"editeurTranscriptionSourceTaux"_s);
    sourceTaux_->setEntrees(entreesEnum<EditeurSourceTauxChange>(false), editeurValeurChoix(sourceChoisie_));
    if (!sourceChoisie_) {
        sourceTaux_->liste()->setCurrentIndex(-1);
    }
    connect(sourceTaux_, &EditeurSelecteur::choisie, this, [this](const QVariant& valeur) {
        if (const auto source = editeurDepuisChoix<EditeurSourceTauxChange>(valeur)) {
            sourceChoisie_ = source;
            apresChoix(true);
        }
    });
    taux->addWidget(sourceTaux_);
    devise->addWidget(blocTaux_);

    // Proclaimed totals.
    QVBoxLayout* totaux = blocTranscription(u"Totaux de la pièce (montants proclamés)"_s, corps, colonne);
    auto* rangeeTotaux = new QHBoxLayout;
    rangeeTotaux->setSpacing(space::s10);
    rangeeTotaux->addWidget(
        champTexte(corps, u"Total HT"_s, u"montant_ht_eur"_s, pourChamp(piece_.montantHtEur), 0, u"€"_s), 1,
        Qt::AlignTop);
    rangeeTotaux->addWidget(
        champTexte(corps, u"Total TVA"_s, u"montant_tva_eur"_s, pourChamp(piece_.montantTvaEur), 0, u"€"_s),
        1, Qt::AlignTop);
    rangeeTotaux->addWidget(
        champTexte(corps, u"Total TTC"_s, u"montant_ttc_eur"_s, pourChamp(piece_.montantTtcEur), 0, u"€"_s),
        1, Qt::AlignTop);
    totaux->addLayout(rangeeTotaux);

    // Nature and special cases.
    QVBoxLayout* natureBloc = blocTranscription(u"Nature et cas particuliers"_s, corps, colonne);
    nature_ =
        new EditeurSelecteur(u"Nature de la dépense"_s,
                             u"Entre dans la qualification : la changer fait rejouer le moteur."_s, corps);
    nature_->liste()->setObjectName(u"editeurTranscriptionNature"_s);
    nature_->setEntrees(entreesEnum<EditeurNatureAchat>(false), editeurWire(natureChoisie_));
    connect(nature_, &EditeurSelecteur::choisie, this, [this](const QVariant& valeur) {
        if (const auto nature = editeurDepuisChoix<EditeurNatureAchat>(valeur)) {
            natureChoisie_ = *nature;
            apresChoix(true);
        }
    });
    natureBloc->addWidget(nature_);
    mentionOptionDebits_ = interrupteurTranscription(u"Mention « option pour les débits » sur la facture"_s,
                                                     piece_.mentionOptionDebits, corps, natureBloc);
    mentionOptionDebits_->setObjectName(u"editeurTranscriptionOptionDebits"_s);
    factureAcompte_ =
        interrupteurTranscription(u"Facture d’acompte"_s, piece_.estFactureAcompte, corps, natureBloc);
    factureAcompte_->setObjectName(u"editeurTranscriptionAcompte"_s);
    for (ToggleSwitch* bascule : {mentionOptionDebits_, factureAcompte_}) {
        connect(bascule, &QAbstractButton::toggled, this, [this] { apresChoix(false); });
    }

    // VAT lines.
    if (!piece_.lignesTva.isEmpty()) {
        QVBoxLayout* lignes = blocTranscription(u"Lignes — base HT et nature"_s, corps, colonne);
        lignes->addWidget(
            texteEditeur(u"La TVA des lignes n’est pas ici : imprimée sur une facture française, c’est une "
                         u"donnée du document "
                         "; auto-liquidée, c’est un traitement — « Corriger la qualification TVA »."_s,
                         EditeurStyleTexte::petit, corps, true));
        for (qsizetype i = 0; i < piece_.lignesTva.size(); ++i) {
            const EditeurAchatLigneTva& l = piece_.lignesTva[i];
            LigneSaisie saisie{l.id, nullptr, nullptr, l.nature};
            lignes->addWidget(
                texteEditeur(u"Ligne "_s + QString::number(i + 1), EditeurStyleTexte::grasCorps, corps));
            auto* rangee = new QHBoxLayout;
            rangee->setSpacing(space::s12);
            saisie.base = champTexte(corps, u"Base HT"_s, u"lignes"_s, pourChamp(l.baseHt), 0, u"€"_s);
            rangee->addWidget(saisie.base, 1, Qt::AlignTop);
            saisie.nature = new EditeurSelecteur(u"Nature"_s, std::nullopt, corps);
            saisie.nature->setEntrees(entreesEnum<EditeurNatureAchat>(false), editeurWire(l.nature));
            const int index = int(i);
            connect(saisie.nature, &EditeurSelecteur::choisie, this, [this, index](const QVariant& valeur) {
                if (const auto nature = editeurDepuisChoix<EditeurNatureAchat>(valeur)) {
                    lignes_[index].natureChoisie = nature;
                    apresChoix(true);
                }
            });
            rangee->addWidget(saisie.nature, 1, Qt::AlignTop);
            lignes->addLayout(rangee);
            lignes_.append(saisie);
        }
    }

    // Settlements.
    if (!piece_.paiements.isEmpty()) {
        QVBoxLayout* reglements = blocTranscription(u"Règlements"_s, corps, colonne);
        reglements->addWidget(texteEditeur(
            u"Un règlement dont la fraction est déjà déclarée sur une période déposée n’est pas re-daté : "
            "l’écart est présenté, à régulariser."_s,
            EditeurStyleTexte::petit, corps, true));
        for (qsizetype i = 0; i < piece_.paiements.size(); ++i) {
            const EditeurAchatPaiement& p = piece_.paiements[i];
            PaiementSaisie saisie{p.id, nullptr, nullptr, nullptr, nullptr, p.moyenPaiement};
            auto* haut = new QHBoxLayout;
            haut->setSpacing(space::s12);
            saisie.date =
                ligneDateSaisie(corps, u"Date de règlement"_s, u"Date du règlement"_s, p.datePaiement, false);
            haut->addWidget(saisie.date, 1, Qt::AlignTop);
            saisie.montant = champTexte(corps, u"Montant"_s, u"paiements"_s, pourChamp(p.montant), 0, u"€"_s);
            haut->addWidget(saisie.montant, 1, Qt::AlignTop);
            reglements->addLayout(haut);
            auto* bas = new QHBoxLayout;
            bas->setSpacing(space::s12);
            saisie.moyen = new EditeurSelecteur(u"Moyen de paiement"_s, std::nullopt, corps);
            saisie.moyen->setEntrees(entreesEnum<EditeurMoyenPaiement>(true, u"Non renseigné"_s),
                                     editeurValeurChoix(p.moyenPaiement));
            const int index = int(i);
            connect(saisie.moyen, &EditeurSelecteur::choisie, this, [this, index](const QVariant& valeur) {
                paiements_[index].moyenChoisi = editeurDepuisChoix<EditeurMoyenPaiement>(valeur);
                apresChoix(true);
            });
            bas->addWidget(saisie.moyen, 1, Qt::AlignTop);
            saisie.reference =
                champTexte(corps, u"Référence"_s, std::nullopt, p.reference.value_or(QString()), 255);
            bas->addWidget(saisie.reference, 1, Qt::AlignTop);
            reglements->addLayout(bas);
            paiements_.append(saisie);
        }
    }
}

KitTextField* EditeurTranscriptionCorrectionSheet::champTexte(QWidget* parent, const QString& libelle,
                                                              const std::optional<QString>& nomServeur,
                                                              const QString& valeur, int limite,
                                                              const std::optional<QString>& suffixe) {
    auto* champ = new KitTextField(
        editeurFieldConfig({.label = libelle, .maxLength = limite, .suffix = suffixe.value_or(QString())}),
        parent);
    champ->setText(valeur);
    if (nomServeur) {
        champ->setObjectName(u"editeurTranscription_"_s + *nomServeur);
        champsServeur_.append({*nomServeur, champ});
        if (!champs_.contains(*nomServeur)) {
            champs_.insert(*nomServeur, champ);
        }
    }
    champ->onChanged([this](const QString&) { apresChoix(true); });
    return champ;
}

EditeurLigneDate* EditeurTranscriptionCorrectionSheet::ligneDateSaisie(
    QWidget* parent, const QString& libelle, const QString& titrePicker, const std::optional<QDate>& date,
    bool effacable, const std::optional<QString>& aide) {
    auto* ligne = new EditeurLigneDate(libelle, aide, effacable, parent);
    ligne->setDate(date);
    connect(ligne, &EditeurLigneDate::touchee, this,
            [this, ligne, titrePicker] { chooseDate(ligne, titrePicker); });
    connect(ligne, &EditeurLigneDate::effacee, this, [this] { apresChoix(false); });
    return ligne;
}

void EditeurTranscriptionCorrectionSheet::chooseDate(EditeurLigneDate* ligne, const QString& titrePicker) {
    if (enCours_) {
        return;
    }
    const QDate initiale =
        ligne->date().value_or(dates_.value(u"date_facture"_s)->date().value_or(piece_.dateFacture));
    launch(this, [this, ligne, titrePicker, initiale]() -> QCoro::Task<> {
        const QPointer<EditeurTranscriptionCorrectionSheet> vivant(this);
        DayPickerTexts textes;
        textes.help = titrePicker;
        auto choix = showDayPicker(this, initiale, QDate(initiale.year() - 10, 1, 1),
                                   QDate(initiale.year() + 10, 1, 1), textes);
        const std::optional<QDate> date = co_await choix;
        if (!vivant || !date) {
            co_return;
        }
        ligne->setDate(date);
        apresChoix(true);
    });
}

void EditeurTranscriptionCorrectionSheet::chooseFournisseur() {
    if (enCours_ || !choisirFournisseur_) {
        return;
    }
    launch(this, [this]() -> QCoro::Task<> {
        const QPointer<EditeurTranscriptionCorrectionSheet> vivant(this);
        auto choix = choisirFournisseur_();
        const std::optional<EditeurFournisseur> choisi = co_await choix;
        if (!vivant || !choisi) {
            co_return;
        }
        fournisseurId_ = choisi->id;
        fournisseurNomChoisi_ = choisi->nom;
        apresChoix(true);
    });
}

void EditeurTranscriptionCorrectionSheet::apresChoix(bool effacerErreurGenerale) {
    if (effacerErreurGenerale) {
        showGeneralError(std::nullopt);
    }
    majVue();
}

void EditeurTranscriptionCorrectionSheet::majVue() {
    fournisseurNom_->setText(fournisseurNomChoisi_ ? *fournisseurNomChoisi_
                             : fournisseurId_      ? *fournisseurId_
                                                   : u"Non renseigné"_s);
    blocTaux_->setVisible(deviseCode_.toUpper() != u"EUR");
    champ(u"montant_ht_devise"_s)->setCaption(u"Montant HT en "_s + deviseCode_);
    footer_->setOnPrimary(aUnDelta() && !enCours_ ? TavikSheetFooter::Action([this] { soumettre(); })
                                                  : TavikSheetFooter::Action());
}

void EditeurTranscriptionCorrectionSheet::showGeneralError(const std::optional<QString>& message) {
    erreurGenerale_ = message;
    if (message) {
        bandeau_->setMessage(*message);
    }
    bandeau_->setVisible(message.has_value());
}

void EditeurTranscriptionCorrectionSheet::majErreursChamps() {
    showFieldErrors(champsServeur_, erreursChamps_);
}

EditeurCorrectionTranscriptionInput EditeurTranscriptionCorrectionSheet::construire() const {
    EditeurCorrectionTranscriptionInput in;
    in.motif = champ(u"motif"_s)->text();
    in.baseJuridique = baseJuridique_->cle();
    const QString numero = champ(u"numero"_s)->text().trimmed();
    if (numero != piece_.numero) {
        in.numero = numero;
    }
    if (fournisseurId_ && fournisseurId_ != piece_.fournisseurId) {
        in.fournisseurId = fournisseurId_;
    }
    const auto date = [this](const QString& cle) { return dates_.value(cle)->date(); };
    if (!memeJour(date(u"date_facture"_s), piece_.dateFacture)) {
        in.dateFacture = date(u"date_facture"_s);
    }
    const auto dateSiChangee = [&](const QString& cle, const std::optional<QDate>& stockee) {
        const std::optional<QDate> d = date(cle);
        return d && !memeJour(d, stockee) ? d : std::nullopt;
    };
    in.dateReception = dateSiChangee(u"date_reception"_s, piece_.dateReception);
    in.dateFaitGenerateur = dateSiChangee(u"date_fait_generateur"_s, piece_.dateFaitGenerateur);
    in.dateLivraison = dateSiChangee(u"date_livraison"_s, piece_.dateLivraison);
    in.dateImport = dateSiChangee(u"date_import"_s, piece_.dateImport);
    in.dateTauxChange = dateSiChangee(u"date_taux_change"_s, piece_.dateTauxChange);
    in.effacerDateFaitGenerateur = !date(u"date_fait_generateur"_s) && piece_.dateFaitGenerateur;
    in.effacerDateLivraison = !date(u"date_livraison"_s) && piece_.dateLivraison;
    in.effacerDateImport = !date(u"date_import"_s) && piece_.dateImport;
    if (deviseCode_.toUpper() != piece_.devise.toUpper()) {
        in.devise = deviseCode_.toUpper();
    }
    in.montantHtDevise = montantSiChange(champ(u"montant_ht_devise"_s)->text(), piece_.montantHtDevise);
    in.tauxChange = montantSiChange(champ(u"taux_change"_s)->text(), piece_.tauxChange);
    if (sourceChoisie_ && sourceChoisie_ != piece_.sourceTaux) {
        in.sourceTaux = sourceChoisie_;
    }
    in.montantHtEur = montantSiChange(champ(u"montant_ht_eur"_s)->text(), piece_.montantHtEur);
    in.montantTvaEur = montantSiChange(champ(u"montant_tva_eur"_s)->text(), piece_.montantTvaEur);
    in.montantTtcEur = montantSiChange(champ(u"montant_ttc_eur"_s)->text(), piece_.montantTtcEur);
    if (natureChoisie_ != piece_.nature) {
        in.nature = natureChoisie_;
    }
    if (mentionOptionDebits_->isChecked() != piece_.mentionOptionDebits) {
        in.mentionOptionDebits = mentionOptionDebits_->isChecked();
    }
    if (factureAcompte_->isChecked() != piece_.estFactureAcompte) {
        in.estFactureAcompte = factureAcompte_->isChecked();
    }
    for (qsizetype i = 0; i < lignes_.size(); ++i) {
        const EditeurAchatLigneTva& l = piece_.lignesTva[i];
        EditeurCorrectionLigneTranscriptionInput ligne;
        ligne.id = lignes_[i].id;
        ligne.baseHt = montantSiChange(lignes_[i].base->text(), l.baseHt);
        if (lignes_[i].natureChoisie && lignes_[i].natureChoisie != l.nature) {
            ligne.nature = lignes_[i].natureChoisie;
        }
        in.lignes.append(ligne);
    }
    for (qsizetype i = 0; i < paiements_.size(); ++i) {
        const EditeurAchatPaiement& p = piece_.paiements[i];
        const PaiementSaisie& s = paiements_[i];
        EditeurCorrectionPaiementTranscriptionInput paiement;
        paiement.id = s.id;
        if (s.date->date() && !memeJour(s.date->date(), p.datePaiement)) {
            paiement.datePaiement = s.date->date();
        }
        paiement.montant = montantSiChange(s.montant->text(), p.montant);
        if (s.moyenChoisi && s.moyenChoisi != p.moyenPaiement) {
            paiement.moyenPaiement = s.moyenChoisi;
        }
        const QString reference = s.reference->text().trimmed();
        if (reference != p.reference.value_or(QString()).trimmed()) {
            paiement.reference = reference;
        }
        in.paiements.append(paiement);
    }
    return in;
}

bool EditeurTranscriptionCorrectionSheet::aUnDelta() const {
    return !construire().estVide();
}

bool EditeurTranscriptionCorrectionSheet::saisieEnCours() const {
    return !champ(u"motif"_s)->text().trimmed().isEmpty() || aUnDelta();
}

void EditeurTranscriptionCorrectionSheet::setEnCours(bool enCours) {
    enCours_ = enCours;
    footer_->setSubmitting(enCours);
    for (KitTextField* champ : findChildren<KitTextField*>()) {
        champ->edit()->setEnabled(!enCours);
    }
    for (EditeurSelecteur* selecteur : findChildren<EditeurSelecteur*>()) {
        selecteur->liste()->setEnabled(!enCours);
    }
    for (EditeurLigneDate* ligne : findChildren<EditeurLigneDate*>()) {
        ligne->setActif(!enCours);
    }
    for (QWidget* w : {static_cast<QWidget*>(fournisseur_), static_cast<QWidget*>(mentionOptionDebits_),
                       static_cast<QWidget*>(factureAcompte_)}) {
        w->setEnabled(!enCours);
    }
    majVue();
}

void EditeurTranscriptionCorrectionSheet::soumettre() {
    if (enCours_) {
        return;
    }
    const EditeurCorrectionTranscriptionInput input = construire();
    const bool motifManquant = input.motif.trimmed().isEmpty();
    const std::optional<QString> refus = input.valider();
    champ(u"motif"_s)->setError(motifManquant ? std::optional(kMotifTranscriptionManquant) : std::nullopt);
    showGeneralError(motifManquant ? std::nullopt : refus);
    erreursChamps_.clear();
    majErreursChamps();
    // The first error in view, where the column scrolls: the button pressed is far below it.
    if (motifManquant) {
        champ(u"motif"_s)->edit()->setFocus(Qt::OtherFocusReason);
        bringIntoView(champ(u"motif"_s));
    } else if (refus) {
        bringIntoView(bandeau_);
    }
    if (motifManquant || refus) {
        return;
    }
    setEnCours(true);
    launch(this, [this, input]() -> QCoro::Task<> {
        const QPointer<EditeurTranscriptionCorrectionSheet> vivant(this);
        try {
            auto envoi = soumettre_(input);
            EditeurCorrectionResultat resultat = co_await envoi;
            if (vivant) {
                closeTavikModal(this, std::move(resultat));
            }
        } catch (const std::exception& erreur) {
            // the refused facts under their fields, the sentence in the banner
            qCWarning(lcTavik).noquote() << "Échec d’une correction de transcription :" << erreur.what();
            if (!vivant) {
                co_return;
            }
            setEnCours(false);
            erreursChamps_ = champsInvalidesEditeur(erreur);
            majErreursChamps();
            showFieldErrors({{u"motif"_s, champ(u"motif"_s)}}, erreursChamps_);
            showGeneralError(messageErreurEditeur(erreur, u"La correction n’a pas pu être enregistrée."_s));
        }
    });
}

void EditeurTranscriptionCorrectionSheet::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (gardeInstallee_) {
        return;
    }
    if (TavikModalOverlay* modal = TavikModalOverlay::of(this)) {
        modal->setDismissHandler([this] { demandeFermeture(); });
        gardeInstallee_ = true;
    }
}

void EditeurTranscriptionCorrectionSheet::demandeFermeture() {
    if (enCours_ || abandonDemande_) {
        return;
    }
    if (!saisieEnCours()) {
        closeTavikModal(this);
        return;
    }
    confirmAbandon();
}

void EditeurTranscriptionCorrectionSheet::confirmAbandon() {
    abandonDemande_ = true;
    launch(this, [this]() -> QCoro::Task<> {
        const QPointer<EditeurTranscriptionCorrectionSheet> vivant(this);
        auto question = showConfirmDialog(
            this,
            {.title = u"Abandonner cette correction ?"_s,
             .message = u"Votre saisie n’est pas enregistrée : les faits corrigés et le motif seront perdus. "
                        "La pièce, elle, ne change pas."_s,
             .confirmLabel = u"Abandonner"_s,
             .cancelLabel = u"Continuer la saisie"_s,
             .isDestructive = true});
        const bool abandonner = co_await question;
        if (!vivant) {
            co_return;
        }
        abandonDemande_ = false;
        if (abandonner) {
            closeTavikModal(this);
        }
    });
}

QSize EditeurTranscriptionCorrectionSheet::sizeHint() const {
    return {QWidget::sizeHint().width(), hauteurDansFenetre(this, QWidget::sizeHint().height())};
}

int EditeurTranscriptionCorrectionSheet::heightForWidth(int largeur) const {
    return hauteurDansFenetre(this, QWidget::heightForWidth(largeur));
}

void EditeurTranscriptionCorrectionSheet::paintEvent(QPaintEvent*) {
    paintSheetCard(this);
}

}  // namespace tavik::editeur
