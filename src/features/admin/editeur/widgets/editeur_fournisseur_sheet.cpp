#include "features/admin/editeur/widgets/editeur_fournisseur_sheet.h"

#include "features/admin/editeur/data/editeur_erreurs.h"
#include "features/admin/editeur/data/editeur_fournisseurs_api.h"
#include "features/admin/editeur/models/editeur_json.h"
#include "features/admin/editeur/state/editeur_fournisseurs_providers.h"
#include "features/admin/editeur/utils/editeur_pays.h"
#include "features/admin/editeur/widgets/editeur_bandeau_erreur.h"
#include "features/admin/editeur/widgets/editeur_cadre_sheet.h"
#include "features/admin/editeur/widgets/editeur_encadre.h"
#include "features/admin/editeur/widgets/editeur_selecteur.h"
#include "features/admin/editeur/widgets/editeur_text_field.h"
#include "platform/async/launch.h"
#include "platform/async/logging.h"
#include "platform/time/clock_provider.h"
#include "shared/components/check_box_label.h"
#include "shared/components/kit_icon.h"
#include "shared/components/kit_label.h"
#include "shared/components/suggestion_list_panel.h"
#include "shared/components/tavik_modal.h"
#include "shared/components/tavik_sheet_footer.h"
#include "shared/components/toast/toast.h"
#include "shared/components/toggle_switch.h"
#include "shared/components/wrap_label.h"
#include "theme/app_metrics.h"
#include "theme/context_extensions.h"

#include <QCheckBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QVBoxLayout>
#include "shared/forms/kit_form.h"
#include "shared/utils/rounded_drawing.h"
#include "shared/widgets/kit_drop_down.h"

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace tavik::editeur {

namespace {

using ClesFournisseur = EditeurFournisseurSaisie::Cles;

constexpr int kListeNom = 0;
constexpr int kListeSiret = 1;

// The tinted, bordered box of the zone block.
class BlocZone : public QWidget {
  public:
    using QWidget::QWidget;

  protected:
    void paintEvent(QPaintEvent*) override {
        const AppColors& c = colors(this);
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        QPainterPath forme;
        addRounded(forme, QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), radius::control);
        painter.fillPath(forme, c.surfaceMuted);
        painter.setPen(QPen(c.border, 1));
        painter.drawPath(forme);
    }
};

// A switch with its title and a subtitle that follows its state.
QWidget* ligneInterrupteur(ToggleSwitch* interrupteur, const QString& titre, QLabel*& sousTitre,
                           QWidget* parent) {
    const AppColors& c = colors(parent);
    auto* ligne = new QWidget(parent);
    auto* disposition = new QHBoxLayout(ligne);
    disposition->setContentsMargins(0, space::s4, 0, space::s4);
    disposition->setSpacing(space::s12);
    auto* textes = new QVBoxLayout;
    textes->setSpacing(space::s2);
    textes->addWidget(
        kitLabel(titre, textStyles(parent).bodyMedium.weight(600).withColor(c.textPrimary), ligne));
    sousTitre = kitLabel(QString(), textStyles(parent).bodySmall.withColor(c.textSecondary), ligne);
    textes->addWidget(sousTitre);
    disposition->addLayout(textes, 1);
    interrupteur->setParent(ligne);
    disposition->addWidget(interrupteur, 0, Qt::AlignVCenter);
    return ligne;
}

std::optional<QString> vide(const QString& texte) {
    return texte.isEmpty() ? std::nullopt : std::optional<QString>(texte);
}

bool blanc(const std::optional<QString>& texte) {
    return !texte || texte->trimmed().isEmpty();
}

}  // namespace

std::optional<QString> adresseComplete(const EditeurEntrepriseSuggestion& s) {
    if (!blanc(s.adresse)) {
        return s.adresse->trimmed();
    }
    QStringList parties;
    for (const std::optional<QString>& partie : {s.codePostal, s.ville}) {
        if (!blanc(partie)) {
            parties.append(partie->trimmed());
        }
    }
    return parties.isEmpty() ? std::nullopt : std::optional<QString>(parties.join(u' '));
}

EditeurFournisseurSheet::EditeurFournisseurSheet(Scope scope, std::optional<EditeurFournisseur> fournisseur,
                                                 QWidget* parent)
    : QWidget(parent), scope_(scope), fournisseur_(std::move(fournisseur)) {
    setObjectName(u"editeurFournisseurSheet"_s);
    setMaximumWidth(kLargeurMax);
    const AppColors& c = colors(this);
    const AppTextStyles& t = textStyles(this);
    paysCode_ = fournisseur_ ? fournisseur_->pays : u"FR"_s;
    deviseCode_ = fournisseur_ ? fournisseur_->deviseDefaut : u"EUR"_s;
    natureDefaut_ = fournisseur_ && fournisseur_->natureDefaut == EditeurNatureAchat::biens
                        ? EditeurNatureAchat::biens
                        : EditeurNatureAchat::services;
    form_ = new KitForm(champsFournisseurEditeur(), fournisseur_.value_or(nouveauFournisseurEditeur()), this);
    if (fournisseur_ && fournisseur_->zone != zoneDeriveePour(fournisseur_->pays)) {
        zoneForcee_ = true;
        zoneRetenueValeur_ = fournisseur_->zone;
    }

    QVBoxLayout* colonne = colonneDefilanteSheet(this);
    QWidget* corps = colonne->parentWidget();
    colonne->setSpacing(0);
    colonne->addWidget(kitLabel(estEdition() ? u"Modifier le fournisseur"_s : u"Nouveau fournisseur"_s,
                                t.titleMedium.weight(700).withColor(c.textPrimary), corps));
    colonne->addSpacing(space::s4);
    colonne->addWidget(
        kitLabel(u"Fournisseur de la société Tavik — la zone TVA déterminée ici propose le "
                 "mécanisme de TVA de chaque pièce."_s,
                 t.bodyMedium.withColor(c.textSecondary), corps));
    colonne->addSpacing(space::s20);

    const auto addField = [&](const QString& cle, KitTextField::Config config = {}) {
        KitTextField* champ = form_->make(cle, corps, editeurFieldConfig(std::move(config)));
        champ->setObjectName(u"editeurFournisseurChamp_"_s + cle);
        colonne->addWidget(champ);
        return champ;
    };
    const auto addSuggestions = [&](int liste, const QString& cle, const QString& nom) {
        KitTextField* champ = form_->field(cle);
        auto* panneau = new SuggestionListPanel(
            nom, nom + u"Entree"_s, SuggestionListPanel::DetailPlacement::Below,
            [this, liste](qsizetype i) { applySuggestion(liste, i); }, corps);
        panneau->hide();
        colonne->addSpacing(space::s6);
        colonne->addWidget(panneau);
        listes_[liste].panneau = panneau;
        const std::shared_ptr<Clock> horloge = scope_.read(clockProvider);
        listes_[liste].saisie =
            horloge->createTimer(this, TimerMode::SingleShot, 350ms, [this, liste, champ] {
                const QString texte = champ->text();
                if (liste == kListeNom) {
                    setRequete(liste, texte);
                } else {
                    const QString chiffres = chiffresDe(texte);
                    setRequete(liste, chiffres.size() >= 9 ? chiffres.left(9) : QString());
                }
            });
        listes_[liste].focus = horloge->createTimer(this, TimerMode::SingleShot, 250ms,
                                                    [this, liste] { setRequete(liste, QString()); });
        champ->edit()->installEventFilter(this);
        connect(form_, &KitForm::edited, this, [this, liste, cle](const QString& edite) {
            if (edite == cle && autocompleteDisponible()) {
                listes_[liste].saisie->start();
            }
        });
    };

    addField(editeurCle(ClesFournisseur::nom));
    addSuggestions(kListeNom, editeurCle(ClesFournisseur::nom), u"editeurSuggestionsNom"_s);
    colonne->addSpacing(space::s16);
    addField(editeurCle(ClesFournisseur::siret));
    addSuggestions(kListeSiret, editeurCle(ClesFournisseur::siret), u"editeurSuggestionsSiret"_s);

    colonne->addSpacing(space::s16);
    pays_ = new EditeurSelecteur(u"Pays"_s, std::nullopt, corps);
    pays_->liste()->setObjectName(u"editeurFournisseurPays"_s);
    connect(pays_, &EditeurSelecteur::choisie, this, [this](const QVariant& v) {
        setPays(v.toString());
        form_->choose(editeurCle(ClesFournisseur::pays), v.toString());
    });
    form_->attach(
        editeurCle(ClesFournisseur::pays),
        {.anchor = pays_, .showError = [this](const std::optional<QString>& m) { pays_->setError(m); }});
    colonne->addWidget(pays_);
    majPays();

    colonne->addSpacing(space::s12);
    auto* bloc = new BlocZone(corps);
    bloc->setObjectName(u"editeurBlocZone"_s);
    auto* colonneZone = new QVBoxLayout(bloc);
    colonneZone->setContentsMargins(space::s14, space::s14, space::s14, space::s14);
    colonneZone->setSpacing(0);
    auto* teteZone = new QHBoxLayout;
    teteZone->setSpacing(space::s8);
    auto* globe = new QLabel(bloc);
    globe->setPixmap(kitIconPixmap(KitIcon::translate, 18, c.textSecondary));
    teteZone->addWidget(globe, 0, Qt::AlignTop);
    titreZone_ = kitLabel(QString(), t.bodyMedium.weight(600).withColor(c.textPrimary), bloc);
    titreZone_->setObjectName(u"editeurZoneTitre"_s);
    teteZone->addWidget(titreZone_, 1);
    colonneZone->addLayout(teteZone);
    colonneZone->addSpacing(space::s4);
    explicationZone_ = kitLabel(QString(), t.bodySmall.withColor(c.textSecondary), bloc);
    explicationZone_->setObjectName(u"editeurZoneExplication"_s);
    colonneZone->addWidget(explicationZone_);
    colonneZone->addSpacing(space::s6);
    auto* ligneCase = new QHBoxLayout;
    ligneCase->setSpacing(space::s8);
    forcer_ = new QCheckBox(bloc);
    forcer_->setObjectName(u"editeurZoneForcer"_s);
    forcer_->setAccessibleName(u"Forcer la zone (territoire à statut particulier)"_s);
    forcer_->setChecked(zoneForcee_);
    ligneCase->addWidget(forcer_, 0, Qt::AlignTop);
    auto* textesCase = new QWidget(bloc);
    auto* colonneCase = new QVBoxLayout(textesCase);
    colonneCase->setContentsMargins(0, 0, 0, 0);
    colonneCase->setSpacing(space::s2);
    colonneCase->addWidget(kitLabel(u"Forcer la zone (territoire à statut particulier)"_s,
                                    t.bodyMedium.weight(600).withColor(c.textPrimary), textesCase));
    colonneCase->addWidget(
        kitLabel(u"Monaco, DOM, Canaries, Livigno, Åland, Irlande du Nord… : aucune règle "
                 "automatique n’est appliquée à ces territoires."_s,
                 t.bodySmall.withColor(c.textSecondary), textesCase));
    toggleOnLabelClick(forcer_, textesCase);
    ligneCase->addWidget(textesCase, 1);
    colonneZone->addLayout(ligneCase);
    connect(forcer_, &QCheckBox::toggled, this, [this](bool coche) {
        zoneForcee_ = coche;
        if (!zoneRetenueValeur_) {
            zoneRetenueValeur_ = zoneDeriveePour(paysCode_);
        }
        majZone();
    });
    colonneZone->addSpacing(space::s8);
    zoneRetenue_ = new EditeurSelecteur(u"Zone retenue"_s, std::nullopt, bloc);
    zoneRetenue_->liste()->setObjectName(u"editeurZoneRetenue"_s);
    connect(zoneRetenue_, &EditeurSelecteur::choisie, this, [this](const QVariant& v) {
        zoneRetenueValeur_ = editeurDepuisWire<EditeurZoneFournisseur>(v.toString());
        majZone();
    });
    colonneZone->addWidget(zoneRetenue_);
    colonne->addWidget(bloc);
    majZone();

    colonne->addSpacing(space::s16);
    addField(editeurCle(ClesFournisseur::tvaIntra), {.counterFrom = 0});
    colonne->addSpacing(space::s16);
    addField(editeurCle(ClesFournisseur::adresse));

    colonne->addSpacing(space::s16);
    devise_ = new EditeurSelecteur(u"Devise par défaut"_s, std::nullopt, corps);
    devise_->liste()->setObjectName(u"editeurFournisseurDevise"_s);
    QList<std::pair<QString, QVariant>> devises;
    bool deviseConnue = false;
    for (const auto& [code, libelle] : devisesEditeur()) {
        devises.append({libelle, code});
        deviseConnue = deviseConnue || code == deviseCode_;
    }
    if (!deviseConnue) {
        devises.prepend({deviseCode_, deviseCode_});
    }
    devise_->setEntrees(devises, deviseCode_);
    connect(devise_, &EditeurSelecteur::choisie, this, [this](const QVariant& v) {
        deviseCode_ = v.toString();
        form_->choose(editeurCle(ClesFournisseur::deviseDefaut), deviseCode_);
    });
    form_->attach(
        editeurCle(ClesFournisseur::deviseDefaut),
        {.anchor = devise_, .showError = [this](const std::optional<QString>& m) { devise_->setError(m); }});
    colonne->addWidget(devise_);

    colonne->addSpacing(space::s12);
    nature_ = new EditeurSelecteur(u"Nature par défaut des achats"_s,
                                   u"Un bien français est exigible à la livraison, un service au paiement. "
                                   "« Immobilisation » qualifie une pièce, pas un fournisseur."_s,
                                   corps);
    nature_->liste()->setObjectName(u"editeurFournisseurNature"_s);
    nature_->setEntrees({{u"Biens"_s, editeurWire(EditeurNatureAchat::biens)},
                         {u"Services"_s, editeurWire(EditeurNatureAchat::services)}},
                        editeurWire(natureDefaut_));
    connect(nature_, &EditeurSelecteur::choisie, this, [this](const QVariant& v) {
        natureDefaut_ =
            editeurDepuisWire<EditeurNatureAchat>(v.toString()).value_or(EditeurNatureAchat::services);
    });
    colonne->addWidget(nature_);

    colonne->addSpacing(space::s12);
    mention_ = new ToggleSwitch(corps);
    mention_->setObjectName(u"editeurFournisseurMention"_s);
    mention_->setChecked(fournisseur_ && fournisseur_->mentionOptionDebits);
    colonne->addWidget(ligneInterrupteur(mention_, u"Mention « option pour les débits » sur ses factures"_s,
                                         mentionSousTitre_, corps));
    const auto majMention = [this] {
        mentionSousTitre_->setText(
            mention_->isChecked() ? u"La TVA de ses prestations sera exigible à la date de facture."_s
                                  : u"Par défaut : la TVA de ses prestations est déductible à la date de "
                                    "paiement."_s);
    };
    connect(mention_, &QAbstractButton::toggled, this, majMention);
    majMention();
    if (estEdition()) {
        colonne->addSpacing(space::s4);
        actif_ = new ToggleSwitch(corps);
        actif_->setObjectName(u"editeurFournisseurActif"_s);
        actif_->setChecked(fournisseur_->actif);
        colonne->addWidget(ligneInterrupteur(actif_, u"Fournisseur actif"_s, actifSousTitre_, corps));
        const auto majActif = [this] {
            actifSousTitre_->setText(actif_->isChecked()
                                         ? u"Proposé à la saisie des pièces d’achat."_s
                                         : u"Masqué à la saisie ; ses pièces existantes sont conservées."_s);
        };
        connect(actif_, &QAbstractButton::toggled, this, majActif);
        majActif();
    }

    colonne->addSpacing(space::s16);
    addField(editeurCle(ClesFournisseur::notes));

    bandeau_ = new EditeurBandeauErreur(corps);
    bandeau_->hide();
    colonne->addSpacing(space::s16);
    colonne->addWidget(bandeau_);
    TavikSheetFooter::Config pied;
    pied.primaryLabel = estEdition() ? u"Enregistrer"_s : u"Créer"_s;
    pied.onPrimary = [this] { enregistrer(); };
    pied.cancelLabel = u"Annuler"_s;
    pied.onCancel = [this] { closeTavikModal(this); };
    QVBoxLayout* piedFixe = piedFixeSheet(this);
    footer_ = new TavikSheetFooter(pied, piedFixe->parentWidget());
    piedFixe->addWidget(footer_);
}

bool EditeurFournisseurSheet::autocompleteDisponible() const {
    return !estEdition() && paysCode_ == u"FR";
}

EditeurZoneFournisseur EditeurFournisseurSheet::zoneAffichee() const {
    return zoneForcee_ && zoneRetenueValeur_ ? *zoneRetenueValeur_ : zoneDeriveePour(paysCode_);
}

void EditeurFournisseurSheet::majPays() {
    QList<std::pair<QString, QVariant>> entrees;
    const QStringList codes = codesPaysEditeur();
    if (!codes.contains(paysCode_)) {
        entrees.append({libellePays(paysCode_) + u" ("_s + paysCode_ + u")"_s, paysCode_});
    }
    for (const QString& code : codes) {
        entrees.append({libellePays(code) + u" ("_s + code + u")"_s, code});
    }
    pays_->setEntrees(entrees, paysCode_);
}

void EditeurFournisseurSheet::setPays(const QString& pays) {
    paysCode_ = pays;
    setRequete(kListeNom, QString());
    setRequete(kListeSiret, QString());
    majZone();
}

void EditeurFournisseurSheet::majZone() {
    titreZone_->setText(u"Zone TVA : "_s + editeurLibelleLong(zoneAffichee()));
    explicationZone_->setText(
        zoneForcee_
            ? u"Zone forcée manuellement. La dérivation du pays donnerait « "_s +
                  editeurLibelleLong(zoneDeriveePour(paysCode_)) + u" »."_s
            : u"Déduite du pays. Elle propose le mécanisme de TVA de chaque pièce, qui reste modifiable au "
              "cas par cas."_s);
    QList<std::pair<QString, QVariant>> zones;
    for (EditeurZoneFournisseur z : editeurMembres<EditeurZoneFournisseur>()) {
        zones.append({editeurLibelleLong(z), editeurWire(z)});
    }
    zoneRetenue_->setEntrees(zones, editeurWire(zoneRetenueValeur_.value_or(zoneDeriveePour(paysCode_))));
    zoneRetenue_->setVisible(zoneForcee_);
}

void EditeurFournisseurSheet::setRequete(int liste, const QString& requete) {
    ListeSuggestions& l = listes_[liste];
    const QString texte = requete.trimmed();
    // The same query keeps its list: a tenth SIRET digit asks nothing new.
    const bool memeRequete = l.abonnement.isActive() && l.requete.trimmed() == texte;
    l.requete = requete;
    if (memeRequete && autocompleteDisponible()) {
        return;
    }
    if (!autocompleteDisponible() || texte.size() <= 2) {
        l.abonnement = ProviderSubscription();
        l.entreprises.clear();
        l.panneau->hide();
        return;
    }
    l.abonnement = scope_.listen(
        editeurRechercheEntreprisesProvider(texte),
        [this, liste](const AsyncValue<QList<EditeurEntrepriseSuggestion>>& v) { showSuggestions(liste, v); },
        FireImmediately);
}

void EditeurFournisseurSheet::showSuggestions(int liste,
                                              const AsyncValue<QList<EditeurEntrepriseSuggestion>>& valeur) {
    ListeSuggestions& l = listes_[liste];
    l.entreprises = valeur.hasValue() && !valeur.isLoading() && !valeur.hasError()
                        ? valeur.value()
                        : QList<EditeurEntrepriseSuggestion>{};
    if (l.entreprises.isEmpty()) {
        l.panneau->hide();
        return;
    }
    QList<SuggestionEntry> entrees;
    for (const EditeurEntrepriseSuggestion& s : l.entreprises) {
        std::optional<QString> detail;
        for (const std::optional<QString>& candidat : {s.siret, s.adresse, s.tvaIntra}) {
            if (candidat) {
                if (!candidat->trimmed().isEmpty()) {
                    detail = *candidat;
                }
                break;
            }
        }
        entrees.append({s.nom, detail, s.libelleSource()});
    }
    l.panneau->setEntries(entrees);
    l.panneau->show();
}

void EditeurFournisseurSheet::applySuggestion(int liste, qsizetype index) {
    if (index < 0 || index >= listes_[liste].entreprises.size()) {
        return;
    }
    const EditeurEntrepriseSuggestion s = listes_[liste].entreprises.at(index);
    // The empty fields take the company's values, as if the user had typed them.
    const auto vide = [this](const QString& cle) { return form_->text(cle).trimmed().isEmpty(); };
    if (liste == kListeSiret) {
        if (chiffresDe(form_->text(editeurCle(ClesFournisseur::siret))).size() < 14) {
            form_->choose(editeurCle(ClesFournisseur::siret), s.siret ? s.siret->trimmed() : QString());
        }
        if (vide(editeurCle(ClesFournisseur::nom)) && !blanc(s.nom)) {
            form_->choose(editeurCle(ClesFournisseur::nom), s.nom);
        }
    } else {
        form_->choose(editeurCle(ClesFournisseur::nom), s.nom);
        if (vide(editeurCle(ClesFournisseur::siret)) && !blanc(s.siret)) {
            form_->choose(editeurCle(ClesFournisseur::siret), *s.siret);
        }
    }
    if (vide(editeurCle(ClesFournisseur::tvaIntra)) && !blanc(s.tvaIntra)) {
        form_->choose(editeurCle(ClesFournisseur::tvaIntra), *s.tvaIntra);
    }
    if (const std::optional<QString> composee = adresseComplete(s);
        vide(editeurCle(ClesFournisseur::adresse)) && composee) {
        form_->choose(editeurCle(ClesFournisseur::adresse), *composee);
    }
    for (ListeSuggestions& l : listes_) {
        l.saisie->stop();
    }
    setRequete(kListeNom, QString());
    setRequete(kListeSiret, QString());
    champ(liste == kListeNom ? editeurCle(ClesFournisseur::nom) : editeurCle(ClesFournisseur::siret))
        ->edit()
        ->clearFocus();
}

bool EditeurFournisseurSheet::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusOut) {
        for (int i = 0; i < 2; ++i) {
            if (watched ==
                champ(i == kListeNom ? editeurCle(ClesFournisseur::nom) : editeurCle(ClesFournisseur::siret))
                    ->edit()) {
                listes_[i].focus->start();
            }
        }
    }
    return QWidget::eventFilter(watched, event);
}

KitTextField* EditeurFournisseurSheet::champ(const QString& cle) const {
    return form_->field(cle);
}

void EditeurFournisseurSheet::setEnregistrement(bool enCours) {
    enregistrement_ = enCours;
    footer_->setSubmitting(enCours);
    if (TavikModalOverlay* modal = TavikModalOverlay::of(this)) {
        modal->setBarrierDismissible(!enCours);
    }
}

void EditeurFournisseurSheet::enregistrer() {
    if (enregistrement_) {
        return;
    }
    const OrderedFormFieldErrors erreurs = form_->check();
    if (!erreurs.isEmpty()) {
        form_->showErrors(erreurs);
        bandeau_->hide();
        return;
    }
    setEnregistrement(true);
    bandeau_->hide();
    EditeurFournisseurSaisie saisie;
    saisie.nom = form_->text(editeurCle(ClesFournisseur::nom)).trimmed();
    saisie.pays = paysCode_;
    saisie.zone = zoneForcee_ ? zoneRetenueValeur_ : std::nullopt;
    saisie.siret = vide(chiffresDe(form_->text(editeurCle(ClesFournisseur::siret))));
    saisie.tvaIntra = vide(form_->text(editeurCle(ClesFournisseur::tvaIntra)).trimmed());
    saisie.adresse = vide(form_->text(editeurCle(ClesFournisseur::adresse)).trimmed());
    saisie.notes = vide(form_->text(editeurCle(ClesFournisseur::notes)).trimmed());
    saisie.deviseDefaut = deviseCode_;
    saisie.mentionOptionDebits = mention_->isChecked();
    saisie.natureDefaut = natureDefaut_;
    saisie.actif = actif_ ? actif_->isChecked() : true;
    launch(this, [this, saisie]() -> QCoro::Task<> {
        const QPointer<EditeurFournisseurSheet> vivant(this);
        const bool edition = estEdition();
        try {
            const std::shared_ptr<EditeurFournisseursApi> api = scope_.read(editeurFournisseursApiProvider);
            std::optional<EditeurFournisseurMutation> resultat;
            if (edition) {
                // An emptied text is sent as null, so that the server empties it.
                const EditeurFournisseurEffacements effacer{!saisie.tvaIntra, !saisie.siret, !saisie.adresse,
                                                            !saisie.notes};
                auto envoi = api->modifier(fournisseur_->id, saisie, effacer);
                resultat = co_await envoi;
            } else {
                auto envoi = api->creer(saisie);
                resultat = co_await envoi;
            }
            if (vivant) {
                closeTavikModal(this, std::move(*resultat));
            }
        } catch (const std::exception& erreur) {
            // the refused fields under the form, the sentence in the banner and a toast
            qCWarning(lcTavik).noquote() << "Échec de mutation fournisseur éditeur :" << erreur.what();
            if (vivant) {
                setEnregistrement(false);
                form_->showErrors(champsInvalidesEditeur(erreur));
                const QString message =
                    messageErreurEditeur(erreur, edition ? u"Impossible d’enregistrer ce fournisseur."_s
                                                         : u"Impossible de créer ce fournisseur."_s);
                bandeau_->setMessage(message);
                bandeau_->show();
                Toast::error(this, u"Enregistrement impossible"_s, message);
            }
        }
    });
}

QSize EditeurFournisseurSheet::sizeHint() const {
    return {kLargeurMax, hauteurDansFenetre(this, QWidget::sizeHint().height())};
}

int EditeurFournisseurSheet::heightForWidth(int largeur) const {
    return hauteurDansFenetre(this, QWidget::heightForWidth(largeur));
}

void EditeurFournisseurSheet::paintEvent(QPaintEvent*) {
    paintSheetSurface(this);
}

}  // namespace tavik::editeur
