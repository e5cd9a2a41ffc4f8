#include "features/staff/achats/factures/pages/nouvelle_facture_page.h"

#include "core/api/app_exception.h"
#include "core/observability/log_names.h"
#include "core/state/current_context_providers.h"
#include "core/utils/date_format.h"
#include "features/staff/achats/e_invoices/data/e_invoices_api.h"
#include "features/staff/achats/factures/data/factures_api.h"
#include "features/staff/achats/factures/state/facture_detail_providers.h"
#include "features/staff/achats/factures/state/saisie_facture_providers.h"
#include "features/staff/achats/factures/utils/montants_proclames.h"
#include "features/staff/achats/factures/utils/saisie_facture_messages.h"
#include "features/staff/achats/factures/widgets/document_apercu/confirmer_remplacement_piece_jointe.h"
#include "features/staff/achats/factures/widgets/document_apercu/document_apercu.h"
#include "features/staff/achats/factures/widgets/document_apercu/document_apercu_distant.h"
#include "features/staff/achats/factures/widgets/nouvelle_facture_import_modal.h"
#include "features/staff/achats/factures/widgets/pickers/periode_tva_sheet.h"
#include "features/staff/achats/factures/widgets/pickers/saisie_pickers.h"
#include "features/staff/achats/factures/widgets/pickers/taux_tva_picker_sheet.h"
#include "features/staff/achats/factures/widgets/saisie/champ_montant.h"
#include "features/staff/achats/factures/widgets/saisie/champ_selecteur.h"
#include "features/staff/achats/factures/widgets/saisie/ligne_tva_row.h"
#include "features/staff/achats/factures/widgets/saisie/saisie_bandeau.h"
#include "features/staff/achats/fournisseurs/state/fournisseurs_providers.h"
#include "features/staff/catalogue/state/catalogue_providers.h"
#include "platform/async/launch.h"
#include "platform/time/clock_provider.h"
#include "router/app_router.h"
#include "router/route_names.h"
#include "shared/components/dirty_bar/unsaved_changes_guard.h"
#include "shared/components/elided_label.h"
#include "shared/components/popover/tavik_popover.h"
#include "shared/components/tavik_button_styles.h"
#include "shared/components/tavik_modal.h"
#include "shared/components/tavik_sheet_footer.h"
#include "shared/components/toast/toast.h"
#include "shared/components/toggle_switch.h"
#include "shared/components/wrap_label.h"
#include "shared/utils/keyed_debouncer.h"
#include "shared/widgets/day_picker_sheet.h"
#include "shared/widgets/tap_area.h"
#include "theme/app_breakpoints.h"
#include "theme/context_extensions.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace tavik::achats {

QString routeFormulairePour(AchatDocumentKind kind, const QString& documentId) {
    return kind == AchatDocumentKind::avoir ? RouteNames::staffAchatsAvoirNouvelleFor(documentId)
                                            : RouteNames::staffAchatsFactureNouvelleFor(documentId);
}

namespace {

const QString kRechercheDoublon = u"rechercheDoublon"_s;

class SaisieFactureEnTete : public QWidget {
  public:
    explicit SaisieFactureEnTete(QWidget* parent) : QWidget(parent) { setFixedHeight(62); }

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.fillRect(QRect(0, height() - 1, width(), 1), colors(this).border);
    }
};

QLabel* titreSection(QWidget* parent, const QString& titre) {
    auto* label = new QLabel(titre.toUpper(), parent);
    AppTextStyle style = textStyles(parent).labelSmall.weight(700).withColor(colors(parent).textSecondary);
    style.letterSpacing = 0.8;
    style.applyTo(label);
    return label;
}

QLabel* texteAide(QWidget* parent, const QString& texte) {
    auto* label = new WrapLabel(texte, parent);
    label->setWordWrap(true);
    textStyles(parent).bodySmall.withColor(colors(parent).textSecondary).applyTo(label);
    return label;
}

// A switch with its title and a subtitle that follows its state.
QWidget* rangeeInterrupteur(QWidget* parent, const QString& titre, ToggleSwitch** interrupteur,
                            QLabel** sousTitre) {
    auto* rangee = new QWidget(parent);
    auto* h = new QHBoxLayout(rangee);
    h->setContentsMargins(0, 0, 0, 0);
    h->setSpacing(12);
    auto* textes = new QVBoxLayout;
    textes->setSpacing(2);
    auto* label = new QLabel(titre, rangee);
    textStyles(parent).bodyMedium.weight(600).withColor(colors(parent).textPrimary).applyTo(label);
    textes->addWidget(label);
    *sousTitre = texteAide(rangee, QString());
    textes->addWidget(*sousTitre);
    h->addLayout(textes, 1);
    *interrupteur = new ToggleSwitch(rangee);
    (*interrupteur)->setAccessibleName(titre);
    h->addWidget(*interrupteur, 0, Qt::AlignVCenter);
    return rangee;
}

QString dateTexte(const QDate& date) {
    return formatDateNumeriqueFr(date);
}

void journaliserModification(const std::exception_ptr& error) {
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        qCWarning(log_names::category(log_names::kTavik))
            << "Unhandled exception in _NouvelleFacturePageState._modifier" << e.what();
    } catch (...) {
        qCWarning(log_names::category(log_names::kTavik))
            << "Unhandled exception in _NouvelleFacturePageState._modifier";
    }
}

void journaliserCreation(const std::exception_ptr& error) {
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        qCWarning(log_names::category(log_names::kTavik))
            << "Unhandled exception in _NouvelleFacturePageState._enregistrer" << e.what();
    } catch (...) {
        qCWarning(log_names::category(log_names::kTavik))
            << "Unhandled exception in _NouvelleFacturePageState._enregistrer";
    }
}

}  // namespace

NouvelleFacturePage::NouvelleFacturePage(Scope scope, Arguments arguments, std::optional<RouteState> route,
                                         QWidget* parent)
    : QWidget(parent),
      scope_(scope),
      args_(std::move(arguments)),
      draft_(args_.kind, scope_.read(clockProvider)->now().toLocalTime().date(), args_.facture) {
    setObjectName(u"nouvelleFacturePage"_s);
    debounce_ = new KeyedDebouncer(scope_.read(clockProvider), this);

    const AppColors& c = colors(this);
    const AppTextStyles& t = textStyles(this);
    auto* contenu = new QWidget;
    auto* colonne = new QVBoxLayout(contenu);
    colonne->setContentsMargins(0, 0, 0, 0);
    colonne->setSpacing(0);
    auto* entete = new SaisieFactureEnTete(contenu);
    auto* enteteLayout = new QHBoxLayout(entete);
    enteteLayout->setContentsMargins(isDesktop(this) ? 24 : 64, 0, 16, 0);
    auto* titre = new ElidedLabel(
        estEdition() ? (estAvoir() ? u"Modifier l'avoir fournisseur"_s : u"Modifier la facture d'achat"_s)
                     : (estAvoir() ? u"Nouvel avoir fournisseur"_s : u"Nouvelle facture d'achat"_s),
        1, entete);
    titre->setObjectName(u"saisieTitre"_s);
    // The title grows with the width: 16, 18 from 479, 22 from 767.
    const auto tailleTitre = [](int width) { return width < 479 ? 16 : (width < 767 ? 18 : 22); };
    const auto styleTitre = [c, t](int taille) {
        AppTextStyle style = t.titleMedium.weight(600).withColor(c.textPrimary);
        style.size = taille;
        return style;
    };
    titre->setTextStyle(styleTitre(tailleTitre(window() ? window()->width() : 1280)));
    new WindowWidthWatcher(titre, tailleTitre,
                           [titre, styleTitre](int taille) { titre->setTextStyle(styleTitre(taille)); });
    enteteLayout->addWidget(titre, 1, Qt::AlignVCenter);
    colonne->addWidget(entete);

    auto* corps = new QHBoxLayout;
    corps->setContentsMargins(0, 0, 0, 0);
    corps->setSpacing(0);
    panneauApercu_ = new QWidget(contenu);
    panneauApercu_->setObjectName(u"saisieApercuPanneau"_s);
    auto* panneau = new QVBoxLayout(panneauApercu_);
    panneau->setContentsMargins(20, 16, 20, 20);
    panneau->setSpacing(10);
    auto* panneauTete = new QHBoxLayout;
    auto* pieceJointe = new QLabel(u"Pièce jointe"_s, panneauApercu_);
    t.titleSmall.weight(700).withColor(c.textPrimary).applyTo(pieceJointe);
    panneauTete->addWidget(pieceJointe, 1);
    if (!estEdition()) {
        remplacer_ = new QPushButton(u"Remplacer"_s, panneauApercu_);
        remplacer_->setObjectName(u"saisieRemplacer"_s);
        remplacer_->setIcon(QIcon(kitIconPixmap(KitIcon::arrowsLeftRight, 16, c.textSecondary)));
        TavikButtonStyles::small().applyTo(remplacer_, ButtonKind::outlined);
        connect(remplacer_, &QPushButton::clicked, this, [this] { launch(this, remplacerPieceJointe()); });
        panneauTete->addWidget(remplacer_);
    }
    panneau->addLayout(panneauTete);
    panneauApercuHote_ = new QVBoxLayout;
    panneau->addLayout(panneauApercuHote_, 1);
    corps->addWidget(panneauApercu_, 4);
    separateur_ = new QWidget(contenu);
    separateur_->setFixedWidth(1);
    separateur_->setAutoFillBackground(true);
    QPalette palette = separateur_->palette();
    palette.setColor(QPalette::Window, c.divider);
    separateur_->setPalette(palette);
    corps->addWidget(separateur_);

    auto* droite = new QVBoxLayout;
    droite->setContentsMargins(0, 0, 0, 0);
    droite->setSpacing(0);
    repliable_ = new QWidget(contenu);
    repliable_->setObjectName(u"saisieApercuRepliable"_s);
    auto* repliableColonne = new QVBoxLayout(repliable_);
    repliableColonne->setContentsMargins(16, 8, 16, 8);
    repliableColonne->setSpacing(8);
    QString nomFichier = u"Pièce jointe"_s;
    if (args_.importee && !args_.importee->document.nomOriginal.isEmpty()) {
        nomFichier = args_.importee->document.nomOriginal;
    } else if (args_.importee && !args_.importee->fichier.filename.isEmpty()) {
        nomFichier = args_.importee->fichier.filename;
    }
    repliableBarre_ = new QPushButton(nomFichier, repliable_);
    repliableBarre_->setObjectName(u"saisieApercuBarre"_s);
    repliableBarre_->setIcon(QIcon(kitIconPixmap(KitIcon::document, 18, c.textSecondary)));
    TavikButtonStyles::standard().applyTo(repliableBarre_, ButtonKind::text);
    connect(repliableBarre_, &QPushButton::clicked, this, [this] {
        apercuDeplie_ = !apercuDeplie_;
        placeApercu(false);
    });
    repliableColonne->addWidget(repliableBarre_);
    repliableHote_ = new QVBoxLayout;
    repliableColonne->addLayout(repliableHote_);
    droite->addWidget(repliable_);

    auto* defilement = new QScrollArea(contenu);
    defilement->setObjectName(u"saisieFormulaire"_s);
    defilement->setFrameShape(QFrame::NoFrame);
    defilement->setWidgetResizable(true);
    defilement->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    droite->addWidget(defilement, 1);
    auto* formulaire = new QWidget;
    defilement->setWidget(formulaire);
    formulaire->setLayout(new QVBoxLayout);
    formulaire->layout()->setContentsMargins(0, 0, 0, 0);
    formulaire->layout()->addWidget(buildFormulaire());
    corps->addLayout(droite, 6);
    colonne->addLayout(corps, 1);

    QList<QWidget*> extras;
    if (!estEdition()) {
        enregistrerBrouillon_ = new QPushButton(u"Enregistrer"_s);
        enregistrerBrouillon_->setObjectName(u"saisieEnregistrerBrouillon"_s);
        TavikButtonStyles::sheetCancel(this).applyTo(enregistrerBrouillon_, ButtonKind::outlined);
        connect(enregistrerBrouillon_, &QPushButton::clicked, this, [this] { launch(this, save(false)); });
        extras << enregistrerBrouillon_;
    }
    footer_ = new TavikSheetFooter(
        {.primaryLabel = estEdition() ? u"Enregistrer les modifications"_s : u"Valider"_s,
         .onPrimary = [this] { launch(this, estEdition() ? modifier() : save(true)); },
         .onCancel = [this] { launch(this, annuler()); },
         .extraActions = extras,
         .insets = QMargins(16, 10, 16, 12)},
        contenu);
    colonne->addWidget(footer_);

    auto* dehors = new QVBoxLayout(this);
    dehors->setContentsMargins(0, 0, 0, 0);
    if (route && route->router) {
        garde_ = new UnsavedChangesGuard(scope_, *route, contenu, false, this);
        dehors->addWidget(garde_);
    } else {
        contenu->setParent(this);
        dehors->addWidget(contenu);
    }

    placeApercu(isDesktop(this));
    new WindowWidthWatcher(
        this, [](int width) { return isDesktop(width) ? 1 : 0; },
        [this, enteteLayout](int desktop) {
            enteteLayout->setContentsMargins(desktop ? 24 : 64, 0, 16, 0);
            placeApercu(desktop != 0);
        });
    refresh();

    // After the first frame: the rates reference, the electronic prefill or the stored links.
    QTimer::singleShot(0, this, [this] { launch(this, initialiserDepuisServeur()); });
}

NouvelleFacturePage::~NouvelleFacturePage() {
    debounce_->cancelAll();
}

QLineEdit* NouvelleFacturePage::numero() const {
    return numero_;
}

QWidget* NouvelleFacturePage::buildApercuContenu() {
    if (args_.importee && !args_.importee->fichier.bytes.isEmpty()) {
        const PickedMedia& fichier = args_.importee->fichier;
        return new DocumentApercu(fichier.bytes, fichier.filename, fichier.mimeType);
    }
    if (args_.documentId && !args_.documentId->isEmpty()) {
        return new DocumentApercuDistant(scope_, *args_.documentId);
    }
    auto* vide = new QWidget;
    auto* centre = new QVBoxLayout(vide);
    auto* texte =
        texteAide(vide,
                  u"Aucun justificatif n’est attaché à cette pièce. Vous pouvez en ajouter un depuis "
                  u"sa fiche, après enregistrement."_s);
    texte->setAlignment(Qt::AlignCenter);
    centre->addWidget(texte, 0, Qt::AlignCenter);
    return vide;
}

void NouvelleFacturePage::setDocumentId(const std::optional<QString>& documentId) {
    if (args_.documentId == documentId) {
        return;
    }
    args_.documentId = documentId;
    if (apercu_) {
        apercu_->hide();
        apercu_->deleteLater();
        apercu_ = nullptr;
    }
    placeApercu(panneauApercu_->isVisibleTo(this));
}

void NouvelleFacturePage::placeApercu(bool desktop) {
    panneauApercu_->setVisible(desktop);
    separateur_->setVisible(desktop);
    repliable_->setVisible(!desktop);
    repliableBarre_->setIcon(QIcon(kitIconPixmap(apercuDeplie_ ? KitIcon::chevronUp : KitIcon::chevronDown,
                                                 18, colors(this).textSecondary)));
    const bool montre = desktop || apercuDeplie_;
    if (!montre) {
        if (apercu_) {
            apercu_->hide();
        }
        return;
    }
    // The preview is built once, then moves between the panel and the strip.
    if (!apercu_) {
        apercu_ = buildApercuContenu();
        apercu_->setObjectName(u"saisieApercu"_s);
    }
    QVBoxLayout* hote = desktop ? panneauApercuHote_ : repliableHote_;
    if (apercu_->parentWidget() != hote->parentWidget() || hote->indexOf(apercu_) < 0) {
        apercu_->setParent(hote->parentWidget());
        hote->addWidget(apercu_, 1);
    }
    if (desktop) {
        apercu_->setMinimumHeight(0);
        apercu_->setMaximumHeight(QWIDGETSIZE_MAX);
    } else {
        apercu_->setFixedHeight(320);
    }
    apercu_->show();
}

QWidget* NouvelleFacturePage::buildFormulaire() {
    const AppColors& c = colors(this);
    const AppTextStyles& t = textStyles(this);
    auto* form = new QWidget;
    form->setObjectName(u"saisieFormulaireContenu"_s);
    auto* col = new QVBoxLayout(form);
    col->setContentsMargins(20, 16, 20, 24);
    col->setSpacing(12);
    const bool avoir = estAvoir();

    // Banners, in their order.
    bandeauType_ = newSaisieBandeau(KitNotice::Kind::warning, KitIcon::arrowsLeftRight, QString(), form);
    bandeauType_->setObjectName(u"bandeauTypeDiscordant"_s);
    if (!avoir) {
        bandeauType_->setAction(u"Saisir un avoir"_s, [this] { launch(this, switchToAvoir()); });
    }
    bandeauPrefill_ =
        newSaisieBandeau(KitNotice::Kind::information, KitIcon::bolt,
                         u"Champs pré-remplis depuis la facture électronique. Vérifiez-les : ce sont "
                         u"eux qui seront déclarés."_s,
                         form);
    bandeauTauxNonDeduit_ =
        newSaisieBandeau(KitNotice::Kind::warning, KitIcon::warningTriangle,
                         u"Le taux n'a pas pu être déduit de la facture électronique (plusieurs taux, "
                         u"probablement) : choisissez-le "
                         u"et ventilez les lignes. Le montant de TVA repris est celui de la facture."_s,
                         form);
    bandeauAvoir_ =
        newSaisieBandeau(KitNotice::Kind::information, KitIcon::infoCircle,
                         u"Un avoir RÉDUIT votre TVA déductible : la TVA qu’il porte est reversée au "
                         u"Trésor. Saisissez les montants tels qu'ils figurent sur la pièce, en POSITIF "
                         u"— Tavik applique le sens comptable."_s,
                         form);
    bandeauDejaRecue_ =
        newSaisieBandeau(KitNotice::Kind::warning, KitIcon::bolt,
                         u"Cette facture est déjà arrivée par la Plateforme Agréée : elle existe "
                         u"dans Tavik avec son suivi électronique. La saisir ici en créerait une "
                         u"seconde."_s,
                         form);
    bandeauDejaRecue_->setAction(u"Ouvrir"_s, [this] { launch(this, openDoublonEinvoice()); });
    bandeauDoublon_ = newSaisieBandeau(KitNotice::Kind::warning, KitIcon::document, QString(), form);
    bandeauDoublon_->setObjectName(u"bandeauDoublon"_s);
    bandeauDoublon_->setAction(u"Voir"_s, [this] {
        if (const std::optional<QString> id = draft_.achatDoublonId()) {
            openAchat(*id);
        }
    });
    bandeauOrigine_ = newSaisieBandeau(KitNotice::Kind::information, KitIcon::link, QString(), form);
    bandeauOrigine_->setObjectName(u"bandeauOrigineSuggeree"_s);
    bandeauOrigine_->setAction(u"Lier"_s, [this] {
        if (draft_.linkOrigineSuggeree()) {
            setModifie();
            refresh();
        }
    });
    for (KitNotice* b : {bandeauType_, bandeauPrefill_, bandeauTauxNonDeduit_, bandeauAvoir_,
                         bandeauDejaRecue_, bandeauDoublon_, bandeauOrigine_}) {
        col->addWidget(b);
    }

    // The piece.
    col->addWidget(titreSection(form, avoir ? u"Avoir"_s : u"Facture"_s));
    champFournisseur_ = new ChampSelecteur(u"Fournisseur"_s, KitIcon::storefront, form);
    champFournisseur_->setObjectName(u"champFournisseur"_s);
    champFournisseur_->setRequis(true);
    connect(champFournisseur_, &ChampSelecteur::clicked, this, [this] { launch(this, chooseFournisseur()); });
    col->addWidget(champFournisseur_);
    numeroLabel_ = new QLabel(avoir ? u"Numéro de l'avoir"_s : u"Numéro de facture"_s, form);
    t.bodySmall.withColor(c.textSecondary).applyTo(numeroLabel_);
    col->addWidget(numeroLabel_);
    numero_ = new QLineEdit(form);
    numero_->setObjectName(u"saisieNumero"_s);
    numero_->setAccessibleName(numeroLabel_->text());
    connect(numero_, &QLineEdit::textEdited, this, [this](const QString& texte) {
        draft_.setNumeroTexte(texte);
        setModifie();
        planifierRechercheDoublon();
        refresh();
    });
    col->addWidget(numero_);
    if (avoir) {
        blocOrigine_ = new QWidget(form);
        auto* origine = new QVBoxLayout(blocOrigine_);
        origine->setContentsMargins(0, 0, 0, 0);
        origine->setSpacing(4);
        champOrigine_ = new ChampSelecteur(u"Facture d'origine"_s, KitIcon::receipt, blocOrigine_);
        champOrigine_->setObjectName(u"champOrigine"_s);
        connect(champOrigine_, &ChampSelecteur::clicked, this,
                [this] { launch(this, chooseFactureOrigine()); });
        origine->addWidget(champOrigine_);
        origine->addWidget(texteAide(blocOrigine_,
                                     u"La facture que cet avoir corrige. Facultatif, mais c'est elle qui "
                                     u"justifie la régularisation de TVA en cas de contrôle."_s));
        col->addWidget(blocOrigine_);
    }
    auto* dates = new QHBoxLayout;
    dates->setSpacing(12);
    champDateEmission_ =
        new ChampSelecteur(avoir ? u"Date de l'avoir"_s : u"Date d'émission"_s, KitIcon::calendar, form);
    champDateEmission_->setObjectName(u"champDateEmission"_s);
    champDateEmission_->setRequis(true);
    connect(champDateEmission_, &ChampSelecteur::clicked, this, [this] { launch(this, chooseDate(true)); });
    dates->addWidget(champDateEmission_, 1);
    if (!avoir) {
        champDateEcheance_ = new ChampSelecteur(u"Date d'échéance"_s, KitIcon::clock, form);
        champDateEcheance_->setObjectName(u"champDateEcheance"_s);
        connect(champDateEcheance_, &ChampSelecteur::clicked, this,
                [this] { launch(this, chooseDate(false)); });
        dates->addWidget(champDateEcheance_, 1);
    }
    col->addLayout(dates);
    champPeriode_ = new ChampSelecteur(u"Période de TVA"_s, KitIcon::calendar, form);
    champPeriode_->setObjectName(u"champPeriode"_s);
    connect(champPeriode_, &ChampSelecteur::clicked, this, [this] { launch(this, choosePeriodeTva()); });
    col->addWidget(champPeriode_);
    col->addWidget(texteAide(form, explicationPeriodeTva(args_.kind)));
    periodeEnregistree_ = texteAide(
        form,
        u"Période enregistrée. Elle ne suit pas la date de la pièce : changez-la seulement si elle est "
        u"fausse."_s);
    periodeEnregistree_->setVisible(estEdition());
    col->addWidget(periodeEnregistree_);
    periodeManuelle_ = new QWidget(form);
    auto* manuelle = new QHBoxLayout(periodeManuelle_);
    manuelle->setContentsMargins(0, 0, 0, 0);
    manuelle->addWidget(texteAide(periodeManuelle_,
                                  u"Choisie manuellement : elle ne suivra plus "_s +
                                      (avoir ? u"le mois de réception"_s : u"la date d'émission"_s) + u"."_s),
                        1);
    auto* revenir = new QPushButton(
        avoir ? u"Revenir au mois de réception"_s : u"Revenir au mois d'émission"_s, periodeManuelle_);
    revenir->setObjectName(u"periodeRevenir"_s);
    TavikButtonStyles::small().applyTo(revenir, ButtonKind::text);
    connect(revenir, &QPushButton::clicked, this, [this] {
        draft_.resetPeriodeTva();
        setModifie();
        refresh();
    });
    manuelle->addWidget(revenir);
    col->addWidget(periodeManuelle_);

    // VAT.
    col->addWidget(titreSection(form, u"TVA"_s));
    if (avoir) {
        blocNetDeTaxe_ = new QWidget(form);
        auto* net = new QVBoxLayout(blocNetDeTaxe_);
        net->setContentsMargins(0, 0, 0, 0);
        net->setSpacing(8);
        net->addWidget(rangeeInterrupteur(blocNetDeTaxe_, u"Avoir net de taxe"_s, &netDeTaxeSwitch_,
                                          &netDeTaxeSousTitre_));
        netDeTaxeSwitch_->setObjectName(u"switchNetDeTaxe"_s);
        connect(netDeTaxeSwitch_, &QAbstractButton::clicked, this,
                [this] { toggleNetDeTaxe(netDeTaxeSwitch_->isChecked()); });
        bandeauNetDeTaxe_ = newSaisieBandeau(
            KitNotice::Kind::information, KitIcon::infoCircle,
            u"Un avoir portant la mention « net de taxe » ne donne lieu à aucun reversement de TVA "
            u"(BOI-TVA-DECLA-30-20-20-20 § 220). Ne cochez cette case que si la mention figure bien sur la pièce."_s,
            blocNetDeTaxe_);
        net->addWidget(bandeauNetDeTaxe_);
        col->addWidget(blocNetDeTaxe_);
    }
    blocTvaApplicable_ =
        rangeeInterrupteur(form, u"TVA applicable"_s, &tvaApplicableSwitch_, &tvaApplicableSousTitre_);
    tvaApplicableSwitch_->setObjectName(u"switchTvaApplicable"_s);
    connect(tvaApplicableSwitch_, &QAbstractButton::clicked, this, [this] {
        draft_.setTvaApplicable(tvaApplicableSwitch_->isChecked());
        setModifie();
        refresh();
    });
    col->addWidget(blocTvaApplicable_);
    blocLignes_ = new QWidget(form);
    auto* lignes = new QVBoxLayout(blocLignes_);
    lignes->setContentsMargins(0, 0, 0, 0);
    lignes->setSpacing(10);
    lignesHote_ = new QVBoxLayout;
    lignesHote_->setSpacing(10);
    lignes->addLayout(lignesHote_);
    ajouterTva_ = new QPushButton(u"Ajouter une TVA"_s, blocLignes_);
    ajouterTva_->setObjectName(u"ajouterTva"_s);
    ajouterTva_->setIcon(QIcon(kitIconPixmap(KitIcon::plus, 16, c.primary)));
    TavikButtonStyles::small().applyTo(ajouterTva_, ButtonKind::text);
    connect(ajouterTva_, &QPushButton::clicked, this, [this] { addLigne(true); });
    lignes->addWidget(ajouterTva_, 0, Qt::AlignLeft);
    totalTva_ = new QLabel(blocLignes_);
    totalTva_->setObjectName(u"totalTvaSaisi"_s);
    t.bodyMedium.weight(600).withColor(c.textPrimary).applyTo(totalTva_);
    lignes->addWidget(totalTva_);
    if (avoir) {
        blocReversement_ = new QWidget(blocLignes_);
        blocReversement_->setObjectName(u"blocReversementTva"_s);
        auto* rev = new QVBoxLayout(blocReversement_);
        rev->setContentsMargins(0, 6, 0, 0);
        rev->setSpacing(6);
        auto* revTitre = new QLabel(u"Reversement de la TVA"_s, blocReversement_);
        t.bodyMedium.weight(700).withColor(c.textPrimary).applyTo(revTitre);
        rev->addWidget(revTitre);
        rev->addWidget(
            texteAide(blocReversement_,
                      u"La TVA d’un avoir reçu doit être rendue au Trésor. Deux façons de la déclarer, selon "
                      u"que le mois de la facture corrigée est déjà déposé ou non."_s));
        const QList<std::tuple<std::optional<AchatTvaReversementMode>, QString, QString>> options{
            {std::nullopt, u"Laisser Tavik décider (recommandé)"_s,
             u"Tavik choisit à partir de la facture d’origine et des déclarations déjà déposées. Le mode "
             u"retenu est "
             u"affiché sur l’avoir une fois enregistré."_s},
            {AchatTvaReversementMode::reversementLigne15, u"TVA à reverser (ligne 15)"_s,
             u"Le mois de la facture corrigée est déjà déclaré : la TVA part en ligne 15 « TVA "
             u"antérieurement déduite "
             u"à reverser » de la prochaine CA3. Aucune déclaration passée n’est rouverte."_s},
            {AchatTvaReversementMode::netLigne20, u"TVA déduite en net (ligne 20)"_s,
             u"L’avoir corrige une facture du MÊME mois, pas encore déclaré : la TVA vient simplement en "
             u"moins de "
             u"votre TVA déductible du mois."_s}};
        for (const auto& [mode, titreOption, description] : options) {
            auto* option = new QPushButton(titreOption, blocReversement_);
            option->setObjectName(u"optionReversement"_s);
            option->setCheckable(true);
            option->setToolTip(description);
            TavikButtonStyles::standard().applyTo(option, ButtonKind::outlined);
            option->setProperty("mode", mode ? wire(*mode) : QString());
            connect(option, &QPushButton::clicked, this, [this, choix = mode] {
                draft_.chooseReversementMode(choix);
                setModifie();
                refresh();
            });
            rev->addWidget(option);
            rev->addWidget(texteAide(blocReversement_, description));
            optionsReversement_ << option;
        }
        lignes->addWidget(blocReversement_);
    }
    col->addWidget(blocLignes_);

    // Amounts.
    col->addWidget(titreSection(form, u"Montants"_s));
    auto* montants = new QHBoxLayout;
    montants->setSpacing(12);
    auto* blocHt = new QVBoxLayout;
    blocHt->setSpacing(4);
    auto* htLabel = new QLabel(u"Montant HT"_s, form);
    t.bodySmall.withColor(c.textSecondary).applyTo(htLabel);
    blocHt->addWidget(htLabel);
    auto* htRangee = new QHBoxLayout;
    ht_ = new ChampMontant(u"saisieHt"_s, form);
    ht_->edit()->setAccessibleName(u"Montant HT"_s);
    connect(ht_->edit(), &QLineEdit::textEdited, this, [this](const QString& texte) {
        draft_.editHt(texte);
        setModifie();
        refreshMontants();
    });
    htRangee->addWidget(ht_, 1);
    htReset_ = new QPushButton(form);
    htReset_->setObjectName(u"htReset"_s);
    htReset_->setToolTip(u"Revenir à la somme des bases"_s);
    htReset_->setIcon(QIcon(kitIconPixmap(KitIcon::refresh, 16, c.textSecondary)));
    htReset_->setFlat(true);
    htReset_->setCursor(Qt::PointingHandCursor);
    connect(htReset_, &QPushButton::clicked, this, [this] {
        draft_.resetHt();
        refreshMontants();
    });
    htRangee->addWidget(htReset_);
    blocHt->addLayout(htRangee);
    htAide_ = texteAide(form, QString());
    blocHt->addWidget(htAide_);
    htErreur_ = new QLabel(form);
    t.bodySmall.withColor(c.error).applyTo(htErreur_);
    htErreur_->setWordWrap(true);
    blocHt->addWidget(htErreur_);
    montants->addLayout(blocHt, 1);
    auto* blocTtc = new QVBoxLayout;
    blocTtc->setSpacing(4);
    auto* ttcLabel = new QLabel(avoir ? u"Montant TTC de l'avoir *"_s : u"Montant TTC *"_s, form);
    t.bodySmall.withColor(c.textSecondary).applyTo(ttcLabel);
    blocTtc->addWidget(ttcLabel);
    ttc_ = new ChampMontant(u"saisieTtc"_s, form);
    ttc_->edit()->setAccessibleName(ttcLabel->text());
    connect(ttc_->edit(), &QLineEdit::textEdited, this, [this](const QString& texte) {
        draft_.editTtc(texte);
        setModifie();
        refreshMontants();
    });
    blocTtc->addWidget(ttc_);
    blocTtc->addWidget(texteAide(form, u" "_s));
    ttcErreur_ = new QLabel(form);
    t.bodySmall.withColor(c.error).applyTo(ttcErreur_);
    ttcErreur_->setWordWrap(true);
    blocTtc->addWidget(ttcErreur_);
    montants->addLayout(blocTtc, 1);
    col->addLayout(montants);
    if (avoir) {
        col->addWidget(
            texteAide(form,
                      u"Saisissez les montants tels qu'ils figurent sur l'avoir, en POSITIF. Le sens "
                      u"comptable est appliqué automatiquement : l'avoir s'affichera ensuite précédé "
                      u"d'un « − »."_s));
    }
    bandeauCoherence_ = newSaisieBandeau(KitNotice::Kind::warning, KitIcon::warningTriangle, QString(), form);
    bandeauCoherence_->setObjectName(u"bandeauCoherence"_s);
    col->addWidget(bandeauCoherence_);

    // Filing.
    col->addWidget(titreSection(form, u"Classement"_s));
    champBonCommande_ = new ChampSelecteur(u"Bon de commande"_s, KitIcon::listCheck, form);
    champBonCommande_->setObjectName(u"champBonCommande"_s);
    connect(champBonCommande_, &ChampSelecteur::clicked, this, [this] { launch(this, chooseBonCommande()); });
    col->addWidget(champBonCommande_);
    champCategorie_ = new ChampSelecteur(u"Catégorie"_s, KitIcon::folder, form);
    champCategorie_->setObjectName(u"champCategorie"_s);
    connect(champCategorie_, &ChampSelecteur::clicked, this, [this] { launch(this, chooseCategorie()); });
    col->addWidget(champCategorie_);

    QString info;
    if (estEdition()) {
        info = avoir
                   ? u"L'avoir reste au statut « À vérifier » : l'enregistrement corrige la saisie, il ne "
                     u"l'envoie "
                     u"pas en comptabilité. Pour cela, utilisez « Valider » sur sa fiche."_s
                   : u"La facture reste au statut « À vérifier » : l'enregistrement corrige la saisie, il ne "
                     u"l'envoie pas en comptabilité. Pour cela, utilisez « Valider » sur sa fiche."_s;
    } else {
        info = avoir ? u"Statut à l'enregistrement : « À vérifier ». L'avoir part en comptabilité seulement "
                       u"quand vous "
                       u"cliquez sur « Valider »."_s
                     : u"Statut à l'enregistrement : « À vérifier ». La facture part en comptabilité "
                       u"seulement quand "
                       u"vous cliquez sur « Valider »."_s;
    }
    col->addWidget(newSaisieBandeau(KitNotice::Kind::information, KitIcon::infoCircle, info, form));
    bandeauErreur_ = newSaisieBandeau(KitNotice::Kind::error, KitIcon::errorCircle, QString(), form);
    bandeauErreur_->setObjectName(u"bandeauErreurGlobale"_s);
    col->addWidget(bandeauErreur_);
    col->addStretch(1);
    return form;
}

// ---- lines and dates ----

void NouvelleFacturePage::addLigne(bool notifier) {
    draft_.addLigne();
    if (notifier) {
        setModifie();
        refresh();
    }
}

void NouvelleFacturePage::onBaseChanged(const std::shared_ptr<LigneTvaDraft>& ligne) {
    setModifie();
    if (LigneTvaRow* row = rows_.value(ligne->id())) {
        row->tva()->setTexte(ligne->tvaTexte);
    }
    refreshMontants();
}

void NouvelleFacturePage::removeLigne(const std::shared_ptr<LigneTvaDraft>& ligne) {
    if (!draft_.removeLigne(ligne)) {
        return;
    }
    setModifie();
    refresh();
}

void NouvelleFacturePage::toggleNetDeTaxe(bool valeur) {
    draft_.toggleNetDeTaxe(valeur);
    setModifie();
    refresh();
}

void NouvelleFacturePage::chooseDateEmission(QDate date) {
    draft_.chooseDateEmission(date);
    erreursChamps_.remove(u"dateEmission"_s);
    setModifie();
    refresh();
}

void NouvelleFacturePage::chooseDateEcheance(QDate date) {
    draft_.chooseDateEcheance(date);
    erreursChamps_.remove(u"dateEcheance"_s);
    setModifie();
    refresh();
}

void NouvelleFacturePage::applyPeriodeTva(QDate periode) {
    draft_.applyPeriodeTva(periode);
    setModifie();
    refresh();
}

void NouvelleFacturePage::setModifie() {
    if (!modifie_) {
        modifie_ = true;
        reportGuard();
    }
}

void NouvelleFacturePage::reportGuard() {
    const bool armee = modifie_ && !enregistrementEnCours_;
    if (garde_) {
        garde_->setDirty(armee);
    }
    Q_EMIT gardeChangee(armee);
}

// ---- showing ----

void NouvelleFacturePage::refreshLignes() {
    const bool enCours = enregistrementEnCours_;
    QSet<QString> gardes;
    const QList<std::shared_ptr<LigneTvaDraft>>& lignes = draft_.lignes();
    for (qsizetype i = 0; i < lignes.size(); ++i) {
        const std::shared_ptr<LigneTvaDraft> ligne = lignes.at(i);
        gardes.insert(ligne->id());
        LigneTvaRow* row = rows_.value(ligne->id());
        if (!row) {
            const std::weak_ptr<LigneTvaDraft> faible = ligne;
            const auto avec = [faible](auto action) {
                return [faible, action](auto&&... args) {
                    if (const std::shared_ptr<LigneTvaDraft> l = faible.lock()) {
                        action(l, args...);
                    }
                };
            };
            LigneTvaRow::Actions actions{
                .chooseTaux =
                    avec([this](const std::shared_ptr<LigneTvaDraft>& l) { launch(this, chooseTaux(l)); }),
                .baseModifiee = avec([this](const std::shared_ptr<LigneTvaDraft>& l, const QString& texte) {
                    draft_.changeBase(l, texte);
                    onBaseChanged(l);
                }),
                .tvaSaisie = avec([this](const std::shared_ptr<LigneTvaDraft>& l, const QString& texte) {
                    draft_.typeTva(l, texte);
                    setModifie();
                    refreshMontants();
                }),
                .toggleLock = avec([this](const std::shared_ptr<LigneTvaDraft>& l) {
                    draft_.toggleCadenas(l);
                    setModifie();
                    refresh();
                }),
                .chooseNature =
                    avec([this](const std::shared_ptr<LigneTvaDraft>& l) { launch(this, chooseNature(l)); }),
                .supprimer = avec([this](const std::shared_ptr<LigneTvaDraft>& l) { removeLigne(l); })};
            row = new LigneTvaRow(std::move(actions), blocLignes_);
            rows_.insert(ligne->id(), row);
        }
        if (lignesHote_->indexOf(row) != i) {
            lignesHote_->insertWidget(int(i), row);
        }
        row->display(*ligne, int(i) + 1,
                     erreursChamps_.contains(u"ligne-"_s + ligne->id())
                         ? std::optional<QString>(erreursChamps_.value(u"ligne-"_s + ligne->id()))
                         : std::nullopt,
                     lignes.size() > 1, enCours);
    }
    // A removed line's row goes after the current events: it may still be the sender.
    for (auto it = rows_.begin(); it != rows_.end();) {
        if (!gardes.contains(it.key())) {
            it.value()->hide();
            it.value()->deleteLater();
            it = rows_.erase(it);
        } else {
            ++it;
        }
    }
}

void NouvelleFacturePage::refreshMontants() {
    // The draft may have moved the HT (the sum of the bases) or the TTC (net of tax).
    ht_->setTexte(draft_.htTexte());
    ttc_->setTexte(draft_.ttcTexte());
    const bool net = netDeTaxe();
    const bool htSaisi = draft_.htSaisiManuellement();
    totalTva_->setText(u"Total TVA saisi : "_s + formatMontantChamp(draft_.totalTva()) + u" €"_s);
    htAide_->setText(net ? u"Net de taxe : le TTC est identique"_s
                         : (htSaisi ? u"Saisi manuellement"_s : u"Calculé = Σ des bases"_s));
    htReset_->setVisible(htSaisi && !net);
    htReset_->setEnabled(!enregistrementEnCours_);
    const std::optional<QString> avertissement = draft_.avertissementCoherence();
    bandeauCoherence_->setText(avertissement.value_or(QString()));
    bandeauCoherence_->setVisible(avertissement.has_value());
}

void NouvelleFacturePage::refresh() {
    const bool avoir = estAvoir();
    const bool enCours = enregistrementEnCours_;
    const bool net = netDeTaxe();

    // Banners.
    const bool discordant = draft_.typeFacturxDiscordant();
    if (discordant) {
        const std::optional<QString>& typeCode = draft_.facturxTypeCode();
        const QString code =
            typeCode && !typeCode->isEmpty() ? u" (code BT-3 "_s + *typeCode + u")"_s : QString();
        bandeauType_->setText(
            u"La pièce électronique déposée"_s + code +
            (avoir ? u" est une FACTURE, alors que vous saisissez un avoir. Enregistrée ainsi, sa TVA serait "
                     u"REVERSÉE au "
                     u"Trésor au lieu d’être déduite. Reprenez son import depuis « Nouvelle facture »."_s
                   : u" est un AVOIR, alors que vous saisissez une facture. Enregistré ainsi, sa TVA serait "
                     u"DÉDUITE au "
                     u"lieu d’être reversée, et le fournisseur apparaîtrait comme un créancier."_s));
    }
    bandeauType_->setVisible(discordant);
    if (bandeauType_->action()) {
        bandeauType_->action()->setEnabled(!enCours);
    }
    bandeauPrefill_->setVisible(draft_.prefillFacturx());
    bandeauTauxNonDeduit_->setVisible(draft_.tauxNonDeduit());
    bandeauAvoir_->setVisible(avoir);
    bandeauDejaRecue_->setVisible(draft_.doublonEinvoice().has_value());
    bandeauDejaRecue_->action()->setEnabled(!ouvertureEinvoiceEnCours_);
    const bool doublon = draft_.doublonSignale();
    if (doublon) {
        bandeauDoublon_->setText(
            (avoir ? u"Un avoir"_s : u"Une facture"_s) + u" n° "_s + draft_.numeroDoublon() +
            u" de ce fournisseur existe déjà. Enregistrez quand même si le doublon est légitime."_s);
    }
    bandeauDoublon_->setVisible(doublon);
    const std::optional<FactureOrigineChoisie>& suggeree = draft_.origineSuggeree();
    if (suggeree) {
        bandeauOrigine_->setText(
            u"La facture "_s + suggeree->libelle() +
            u" de ce fournisseur porte le même numéro : c'est probablement celle que cet avoir "
            u"corrige."_s);
    }
    bandeauOrigine_->setVisible(suggeree.has_value());
    bandeauOrigine_->action()->setEnabled(!enCours);

    // The piece.
    champFournisseur_->setValeur(draft_.fournisseurLibelle(), u"Choisir un fournisseur"_s);
    champFournisseur_->setErreur(erreursChamps_.contains(u"fournisseur"_s)
                                     ? std::optional<QString>(erreursChamps_.value(u"fournisseur"_s))
                                     : std::nullopt);
    champFournisseur_->setEnabled(!enCours);
    // The draft's number comes from the stored piece or the electronic invoice, or was typed here.
    if (numero_->text() != draft_.numeroTexte()) {
        numero_->setText(draft_.numeroTexte());
    }
    numero_->setEnabled(!enCours);
    const bool avecFournisseur = draft_.fournisseurConnu();
    if (champOrigine_) {
        champOrigine_->setValeur(
            draft_.factureOrigine() ? std::optional<QString>(draft_.factureOrigine()->libelle())
                                    : std::nullopt,
            avecFournisseur ? u"Aucune (facultatif)"_s : u"Choisissez d'abord un fournisseur"_s);
        champOrigine_->setEnabled(avecFournisseur && !enCours);
    }
    champDateEmission_->setValeur(dateTexte(draft_.dateEmission()), QString());
    champDateEmission_->setErreur(erreursChamps_.contains(u"dateEmission"_s)
                                      ? std::optional<QString>(erreursChamps_.value(u"dateEmission"_s))
                                      : std::nullopt);
    champDateEmission_->setEnabled(!enCours);
    if (champDateEcheance_) {
        const bool enregistree = draft_.echeanceEnregistree();
        champDateEcheance_->setRequis(enregistree);
        champDateEcheance_->setValeur(
            enregistree ? std::optional<QString>(dateTexte(draft_.dateEcheance())) : std::nullopt,
            u"Aucune"_s);
        champDateEcheance_->setErreur(erreursChamps_.contains(u"dateEcheance"_s)
                                          ? std::optional<QString>(erreursChamps_.value(u"dateEcheance"_s))
                                          : std::nullopt);
        champDateEcheance_->setEnabled(!enCours);
    }
    champPeriode_->setValeur(libelleMois(draft_.periodeTva()), QString());
    champPeriode_->setEnabled(!enCours);
    periodeManuelle_->setVisible(!estEdition() && draft_.periodeChoisieManuellement());
    periodeManuelle_->setEnabled(!enCours);

    // VAT.
    if (blocNetDeTaxe_) {
        const bool verrouille = draft_.netDeTaxeVerrouille();
        const bool avoirNetDeTaxe = draft_.avoirNetDeTaxe();
        netDeTaxeSwitch_->setChecked(avoirNetDeTaxe);
        netDeTaxeSwitch_->setEnabled(!enCours && !verrouille);
        netDeTaxeSousTitre_->setText(
            verrouille
                ? u"Cet avoir porte déjà une ventilation de TVA : la mention ne peut plus lui être ajoutée "
                  u"(BOI-TVA-DECLA-30-20-20-20 § 220). Si la pièce est réellement nette de taxe, supprimez "
                  u"l'avoir et ressaisissez-le."_s
            : avoirNetDeTaxe
                ? u"Aucune TVA à reverser : le TTC est égal au HT et l'avoir ne touche pas votre TVA "
                  u"déductible."_s
                : u"À cocher seulement si l'avoir porte la mention « net de taxe » (ou « TVA non "
                  u"récupérée »)."_s);
        bandeauNetDeTaxe_->setVisible(avoirNetDeTaxe);
    }
    blocTvaApplicable_->setVisible(!net);
    const bool tvaApplicable = draft_.tvaApplicable();
    tvaApplicableSwitch_->setChecked(tvaApplicable);
    tvaApplicableSwitch_->setEnabled(!enCours);
    tvaApplicableSousTitre_->setText(tvaApplicable
                                         ? u"Ventilez "_s + (avoir ? u"l'avoir"_s : u"la facture"_s) +
                                               u" par taux et par régime."_s
                                         : u"Aucune TVA sur cette pièce : seul le HT sera enregistré."_s);
    blocLignes_->setVisible(tvaApplicable && !net);
    ajouterTva_->setEnabled(!enCours);
    refreshLignes();
    for (QPushButton* option : optionsReversement_) {
        const QString mode = option->property("mode").toString();
        const std::optional<AchatTvaReversementMode>& reversement = draft_.tvaReversementMode();
        const bool choisi = reversement ? wire(*reversement) == mode : mode.isEmpty();
        option->setChecked(choisi);
        option->setIcon(QIcon(kitIconPixmap(choisi ? KitIcon::checkCircleFilled : KitIcon::emptyCircle, 16,
                                            choisi ? colors(this).primary : colors(this).textSecondary)));
        option->setEnabled(!enCours);
    }

    // Amounts.
    ht_->edit()->setEnabled(!enCours);
    ttc_->edit()->setEnabled(!enCours && !net);
    htErreur_->setText(erreursChamps_.value(u"ht"_s));
    htErreur_->setVisible(erreursChamps_.contains(u"ht"_s));
    ttcErreur_->setText(erreursChamps_.value(u"ttc"_s));
    ttcErreur_->setVisible(erreursChamps_.contains(u"ttc"_s));
    refreshMontants();

    // Filing.
    champBonCommande_->setValeur(draft_.bonCommandeLibelle(), avecFournisseur
                                                                  ? u"Aucun (facultatif)"_s
                                                                  : u"Choisissez d'abord un fournisseur"_s);
    champBonCommande_->setEnabled(avecFournisseur && !enCours);
    const std::optional<LigneCompte>& categorie = draft_.categorie();
    champCategorie_->setValeur(categorie ? std::optional<QString>(categorie->libelle)
                               : draft_.ligneCompteIdEnregistre()
                                   ? std::optional<QString>(u"Catégorie enregistrée"_s)
                                   : std::nullopt,
                               u"Aucune (compte par défaut)"_s);
    champCategorie_->setEnabled(!enCours);
    bandeauErreur_->setText(erreurGlobale_.value_or(QString()));
    bandeauErreur_->setVisible(erreurGlobale_.has_value());

    footer_->setSubmitting(enCours);
    if (enregistrerBrouillon_) {
        enregistrerBrouillon_->setEnabled(!enCours);
    }
    if (remplacer_) {
        remplacer_->setEnabled(!enCours);
    }
}

// ---- opening ----

QCoro::Task<> NouvelleFacturePage::initialiserDepuisServeur() {
    QPointer<NouvelleFacturePage> self(this);
    std::optional<TauxTvaReferentiel> referentiel;
    try {
        auto loading = scope_.future(tauxTvaReferentielProvider);
        referentiel = co_await loading;
    } catch (const AppException&) {
    }
    if (!self) {
        co_return;
    }
    if (referentiel) {
        draft_.applyReferentiel(*referentiel);
        refresh();
    }
    if (estEdition()) {
        auto resolving = resoudreLiensPieceExistante();
        co_await resolving;
    } else {
        auto prefilling = applyFacturxPrefill(referentiel);
        co_await prefilling;
    }
    if (self) {
        initialise_ = true;
    }
}

QCoro::Task<> NouvelleFacturePage::applyFacturxPrefill(std::optional<TauxTvaReferentiel> referentiel) {
    if (!args_.importee) {
        co_return;
    }
    const DocumentStock& document = args_.importee->document;
    if (draft_.noteAchatExistant(document)) {
        refresh();
    }
    if (!document.facturxPreview) {
        co_return;
    }
    const FacturXUploadPreview& preview = *document.facturxPreview;
    draft_.applyFacturxPreview(preview, referentiel);
    refresh();
    auto preselecting = preselectionnerFournisseurFacturx(preview.fournisseurNom);
    co_await preselecting;
}

QCoro::Task<> NouvelleFacturePage::preselectionnerFournisseurFacturx(QString nom) {
    const QString cherche = nom.trimmed().toLower();
    if (cherche.isEmpty()) {
        co_return;
    }
    QPointer<NouvelleFacturePage> self(this);
    QList<Fournisseur> fournisseurs;
    try {
        auto loading = scope_.future(fournisseursByRestoProvider);
        fournisseurs = co_await loading;
    } catch (const AppException&) {
        co_return;
    }
    if (!self) {
        co_return;
    }
    for (const Fournisseur& f : fournisseurs) {
        if (f.nom.trimmed().toLower() == cherche) {
            draft_.resolveFournisseur(f);
            refresh();
            planifierRechercheDoublon();
            co_return;
        }
    }
}

QCoro::Task<> NouvelleFacturePage::resoudreLiensPieceExistante() {
    QPointer<NouvelleFacturePage> self(this);
    if (const std::optional<QString> fournisseurId = draft_.fournisseurIdEnregistre()) {
        try {
            auto loading = scope_.future(fournisseursByRestoProvider);
            const QList<Fournisseur> fournisseurs = co_await loading;
            if (!self) {
                co_return;
            }
            for (const Fournisseur& f : fournisseurs) {
                if (f.id == *fournisseurId) {
                    draft_.resolveFournisseur(f);
                    refresh();
                    break;
                }
            }
        } catch (const AppException&) {
        }
        if (!self) {
            co_return;
        }
    }
    if (const std::optional<QString> compteId = draft_.ligneCompteIdEnregistre()) {
        try {
            auto loading = scope_.future(catalogue::lignesComptesByNumberProvider(6));
            const QList<LigneCompte> comptes = co_await loading;
            if (!self) {
                co_return;
            }
            for (const LigneCompte& compte : comptes) {
                if (compte.id == *compteId) {
                    draft_.resolveCategorie(compte);
                    refresh();
                    break;
                }
            }
        } catch (const AppException&) {
        }
    }
}

void NouvelleFacturePage::planifierRechercheDoublon() {
    debounce_->debounce(kRechercheDoublon, 450ms, [this] { launch(this, rechercherDoublon()); });
}

QCoro::Task<> NouvelleFacturePage::rechercherDoublon() {
    QPointer<NouvelleFacturePage> self(this);
    const std::optional<QString> fournisseur = draft_.fournisseurId();
    const std::optional<QString> numero = draft_.numeroFacture();
    const std::optional<QString> restoId = scope_.read(currentRestoIdProvider);
    if (!fournisseur || !numero || !restoId || restoId->isEmpty()) {
        if (draft_.clearDoublon()) {
            refresh();
        }
        co_return;
    }
    AchatExists reponse;
    try {
        const std::shared_ptr<FacturesApi> api = scope_.read(facturesApiProvider);
        auto checking = api->exists(*fournisseur, *restoId, *numero, achatType(args_.kind));
        reponse = co_await checking;
    } catch (const AppException&) {
        co_return;
    }
    if (!self) {
        co_return;
    }
    // A slower answer for an earlier input does not overwrite the newer one.
    if (draft_.fournisseurId() != fournisseur || draft_.numeroFacture() != numero) {
        co_return;
    }
    draft_.applyExists(reponse, *numero);
    refresh();
}

// ---- the form's actions ----

QCoro::Task<> NouvelleFacturePage::chooseFournisseur() {
    if (enregistrementEnCours_) {
        co_return;
    }
    QPointer<NouvelleFacturePage> self(this);
    auto asking = chooseFournisseurAchat(this, scope_, draft_.fournisseur());
    const std::optional<Fournisseur> choisi = co_await asking;
    if (!self || !choisi) {
        co_return;
    }
    const bool change = draft_.fournisseurId() != std::optional<QString>(choisi->id);
    applyFournisseur(*choisi);
    if (change) {
        auto offering = proposerPrefillDerniereFacture(choisi->id);
        co_await offering;
    }
}

void NouvelleFacturePage::applyFournisseur(const Fournisseur& choisi) {
    draft_.applyFournisseur(choisi);
    erreursChamps_.remove(u"fournisseur"_s);
    setModifie();
    refresh();
    planifierRechercheDoublon();
}

QCoro::Task<> NouvelleFacturePage::proposerPrefillDerniereFacture(QString fournisseurIdChoisi) {
    if (estEdition() || !draft_.lignesToutesVides() || draft_.categorie()) {
        co_return;
    }
    QPointer<NouvelleFacturePage> self(this);
    std::optional<Facture> derniere;
    try {
        auto loading = scope_.future(derniereFactureFournisseurProvider(fournisseurIdChoisi));
        derniere = co_await loading;
    } catch (const AppException&) {
        co_return;
    }
    if (!self || !derniere || !draft_.lignesToutesVides() || derniere->lignesTva.isEmpty()) {
        co_return;
    }
    const bool echeanceReprise = draft_.copyVentilation(*derniere);
    refresh();
    Toast::info(
        this, u"Ventilation reprise"_s,
        estAvoir()
            ? u"Taux et régimes repris de la dernière facture de ce fournisseur. Les montants restent à "
              u"saisir."_s
        : echeanceReprise
            ? u"Taux, régimes et échéance repris de la dernière facture de ce fournisseur. Les "
              u"montants restent à saisir."_s
            : u"Taux et régimes repris de la dernière facture de ce fournisseur. Votre échéance "
              u"est conservée, les montants restent à saisir."_s);
}

QCoro::Task<> NouvelleFacturePage::chooseFactureOrigine() {
    const std::optional<QString> id = draft_.fournisseurId();
    if (!id || enregistrementEnCours_) {
        co_return;
    }
    QPointer<NouvelleFacturePage> self(this);
    auto asking = achats::chooseFactureOrigine(this, scope_, *id, draft_.factureOrigine());
    const std::optional<FactureOrigineSelection> choix = co_await asking;
    if (!self || !choix) {
        co_return;
    }
    draft_.chooseFactureOrigine(choix->origine);
    setModifie();
    refresh();
}

QCoro::Task<> NouvelleFacturePage::chooseBonCommande() {
    const std::optional<QString> id = draft_.fournisseurId();
    if (!id || enregistrementEnCours_) {
        co_return;
    }
    QPointer<NouvelleFacturePage> self(this);
    auto asking = chooseBonCommandeAchat(this, scope_, *id, draft_.bonCommande());
    const std::optional<BonCommandeSelection> choix = co_await asking;
    if (!self || !choix) {
        co_return;
    }
    draft_.chooseBonCommande(choix->bonCommande);
    setModifie();
    refresh();
}

QCoro::Task<> NouvelleFacturePage::chooseCategorie() {
    if (enregistrementEnCours_) {
        co_return;
    }
    QPointer<NouvelleFacturePage> self(this);
    auto asking = chooseCategorieAchat(this, scope_, draft_.categorie());
    const std::optional<CategorieAchatSelection> choix = co_await asking;
    if (!self || !choix) {
        co_return;
    }
    draft_.chooseCategorie(choix->compte);
    setModifie();
    refresh();
}

QCoro::Task<> NouvelleFacturePage::chooseDate(bool emission) {
    if (enregistrementEnCours_) {
        co_return;
    }
    QPointer<NouvelleFacturePage> self(this);
    const QDate actuelle = emission ? draft_.dateEmission() : draft_.dateEcheance();
    auto asking =
        showDayPicker(this, actuelle, QDate(actuelle.year() - 5, 1, 1), QDate(actuelle.year() + 5, 1, 1));
    const std::optional<QDate> date = co_await asking;
    if (!self || !date) {
        co_return;
    }
    if (emission) {
        chooseDateEmission(*date);
    } else {
        chooseDateEcheance(*date);
    }
}

QCoro::Task<> NouvelleFacturePage::choosePeriodeTva() {
    if (enregistrementEnCours_) {
        co_return;
    }
    QPointer<NouvelleFacturePage> self(this);
    auto asking = achats::choosePeriodeTva(this, draft_.periodeTva(), args_.kind);
    const std::optional<QDate> periode = co_await asking;
    if (self && periode) {
        applyPeriodeTva(*periode);
    }
}

QCoro::Task<> NouvelleFacturePage::chooseTaux(std::shared_ptr<LigneTvaDraft> ligne) {
    if (enregistrementEnCours_) {
        co_return;
    }
    QPointer<NouvelleFacturePage> self(this);
    auto asking = chooseTauxTva(this, scope_, ligne->regime, ligne->taux);
    const std::optional<TauxTvaSelection> choix = co_await asking;
    if (!self || !choix || !draft_.contient(ligne)) {
        co_return;
    }
    draft_.applyTaux(ligne, choix->regime, choix->taux);
    setModifie();
    refresh();
}

QCoro::Task<> NouvelleFacturePage::chooseNature(std::shared_ptr<LigneTvaDraft> ligne) {
    LigneTvaRow* row = rows_.value(ligne->id());
    if (!row || enregistrementEnCours_) {
        co_return;
    }
    QPointer<NouvelleFacturePage> self(this);
    const auto choisir = [this, self, ligne](AchatNatureTva nature) {
        if (self && draft_.contient(ligne)) {
            ligne->nature = nature;
            setModifie();
            refresh();
        }
    };
    const bool biens = ligne->nature == AchatNatureTva::biensServices;
    // Each entry says where its VAT goes on the return.
    QList<TavikPopoverItem> entrees{
        {.icon = biens ? std::optional<KitIcon>(KitIcon::check) : std::nullopt,
         .label = u"Biens & services — Achats courants — CA3 ligne 20, compte 44566."_s,
         .onTap = [choisir] { choisir(AchatNatureTva::biensServices); }},
        {.icon = biens ? std::nullopt : std::optional<KitIcon>(KitIcon::check),
         .label = u"Immobilisation — Matériel durable (four, mobilier…) — CA3 ligne 19, compte 44562."_s,
         .onTap = [choisir] { choisir(AchatNatureTva::immobilisation); }}};
    auto showing = showTavikPopover(row->nature(), entrees);
    co_await showing;
}

QCoro::Task<> NouvelleFacturePage::annuler() {
    QPointer<NouvelleFacturePage> self(this);
    auto asking = confirmLeaveIfDirty(this, scope_);
    const bool quitter = co_await asking;
    if (!self || !quitter) {
        co_return;
    }
    const QString lieu = estEdition() ? RouteNames::staffAchatsFactureAchatDetailFor(args_.facture->id)
                         : estAvoir() ? RouteNames::staffAchatsFacturesAvoir
                                      : RouteNames::staffAchatsFacturesAchats;
    // Answered "leave" above: the guard lets this navigation through.
    modifie_ = false;
    reportGuard();
    const std::shared_ptr<AppRouter> router = scope_.read(appRouterProvider);
    launch(router.get(), router->router().go(lieu));
}

QCoro::Task<> NouvelleFacturePage::remplacerPieceJointe() {
    if (enregistrementEnCours_) {
        co_return;
    }
    QPointer<NouvelleFacturePage> self(this);
    if (modifie_) {
        auto asking = askPieceJointeReplacement(this);
        const std::optional<bool> oui = co_await asking;
        if (!self || oui != std::optional<bool>(true)) {
            co_return;
        }
    }
    auto importing = showTavikModal<FactureImportee>(
        this, std::make_unique<NouvelleFactureImportModal>(scope_, args_.kind, false),
        {.isScrollControlled = true});
    const std::optional<FactureImportee> importee = co_await importing;
    if (!self || !importee) {
        co_return;
    }
    modifie_ = false;
    reportGuard();
    const std::shared_ptr<AppRouter> router = scope_.read(appRouterProvider);
    launch(router.get(), router->router().replace(routeFormulairePour(args_.kind, importee->document.id),
                                                  std::any(*importee)));
}

QCoro::Task<> NouvelleFacturePage::switchToAvoir() {
    if (!args_.documentId || enregistrementEnCours_) {
        co_return;
    }
    QPointer<NouvelleFacturePage> self(this);
    auto asking = confirmLeaveIfDirty(this, scope_);
    const bool quitter = co_await asking;
    if (!self || !quitter) {
        co_return;
    }
    modifie_ = false;
    reportGuard();
    const std::shared_ptr<AppRouter> router = scope_.read(appRouterProvider);
    std::any extra;
    if (args_.importee) {
        extra = *args_.importee;
    }
    launch(router.get(),
           router->router().replace(routeFormulairePour(AchatDocumentKind::avoir, *args_.documentId), extra));
}

QCoro::Task<> NouvelleFacturePage::openDoublonEinvoice() {
    if (!draft_.doublonEinvoice() || ouvertureEinvoiceEnCours_) {
        co_return;
    }
    QPointer<NouvelleFacturePage> self(this);
    ouvertureEinvoiceEnCours_ = true;
    refresh();
    std::optional<EInvoiceDetail> einvoice;
    std::optional<bool> reseau;
    try {
        const std::shared_ptr<EInvoicesApi> api = scope_.read(eInvoicesApiProvider);
        auto loading = api->getById(draft_.doublonEinvoice()->id);
        einvoice = co_await loading;
    } catch (const NetworkException&) {
        reseau = true;
    } catch (const AppException&) {
        reseau = false;
    }
    if (!self) {
        co_return;
    }
    ouvertureEinvoiceEnCours_ = false;
    refresh();
    if (reseau) {
        Toast::error(this, u"Ouverture impossible"_s,
                     *reseau ? u"Connexion impossible. Vérifiez votre réseau et réessayez."_s
                             : u"La facture électronique n'a pas pu être ouverte."_s);
        co_return;
    }
    if (einvoice->achatId && !einvoice->achatId->isEmpty()) {
        openAchat(*einvoice->achatId);
        co_return;
    }
    Toast::info(
        this, u"Aucune facture liée"_s,
        u"Cette facture électronique a été mise de côté ou refusée : elle n’a pas de pièce d’achat à ouvrir."_s);
}

void NouvelleFacturePage::openAchat(const QString& achatId) {
    const std::shared_ptr<AppRouter> router = scope_.read(appRouterProvider);
    launch(router.get(), router->router().push(RouteNames::staffAchatsFactureAchatDetailFor(achatId)));
}

// ---- checking and saving ----

bool NouvelleFacturePage::validateForm() {
    erreursChamps_ = draft_.validate();
    erreurGlobale_ = erreursChamps_.isEmpty()
                         ? std::nullopt
                         : std::optional<QString>(u"Corrigez les champs signalés avant d'enregistrer."_s);
    refresh();
    return erreursChamps_.isEmpty();
}

void NouvelleFacturePage::debutEnregistrement() {
    enregistrementEnCours_ = true;
    erreurGlobale_.reset();
    reportGuard();
    refresh();
}

void NouvelleFacturePage::finEnregistrement() {
    enregistrementEnCours_ = false;
    modifie_ = false;
    reportGuard();
    refresh();
}

void NouvelleFacturePage::echecEnvoi(const std::exception_ptr& erreur, MessageRefus refus,
                                     void (*journaliser)(const std::exception_ptr&),
                                     const QString& inattendu) {
    try {
        std::rethrow_exception(erreur);
    } catch (const AppException& e) {
        echecEnregistrement(refus(e, args_.kind, draft_.periodeTva()));
    } catch (...) {
        // Not a server answer: logged, and the input stays to be sent again.
        journaliser(erreur);
        echecEnregistrement(inattendu);
    }
}

void NouvelleFacturePage::echecEnregistrement(const QString& message) {
    enregistrementEnCours_ = false;
    erreurGlobale_ = message;
    reportGuard();
    refresh();
}

void NouvelleFacturePage::invaliderListes() {
    invaliderListesAchats(scope_, achatType(args_.kind));
}

QCoro::Task<> NouvelleFacturePage::save(bool valider) {
    if (enregistrementEnCours_ || !validateForm()) {
        co_return;
    }
    const std::optional<QString> restoId = scope_.read(currentRestoIdProvider);
    if (!restoId || restoId->isEmpty()) {
        erreurGlobale_ = u"Aucun établissement sélectionné."_s;
        refresh();
        co_return;
    }
    const CreationProclamee creation = draft_.buildCreation(valider, *restoId, args_.documentId);
    debutEnregistrement();
    QPointer<NouvelleFacturePage> self(this);
    std::exception_ptr erreur;
    QString achatId;
    try {
        const std::shared_ptr<FacturesApi> api = scope_.read(facturesApiProvider);
        auto creating = api->createProclame(creation);
        achatId = co_await creating;
    } catch (...) {
        erreur = std::current_exception();
    }
    if (!self) {
        co_return;
    }
    if (erreur) {
        echecEnvoi(erreur, &messageEchecCreation, &journaliserCreation, messageEchecCreationInattendu());
        co_return;
    }
    finEnregistrement();
    invaliderListes();
    const bool avoir = estAvoir();
    if (valider) {
        Toast::success(
            this, avoir ? u"Avoir validé"_s : u"Facture validée"_s,
            avoir ? u"Il est envoyé en comptabilité : la TVA qu’il porte est reversée, et le fournisseur "
                    u"vous doit ce montant."_s
                  : u"Elle est envoyée en comptabilité et prête à être payée."_s);
    } else {
        Toast::success(this, u"Brouillon enregistré"_s,
                       avoir ? u"Il reste au statut « À vérifier » tant que vous ne l'avez pas validé."_s
                             : u"Elle reste au statut « À vérifier » tant que vous ne l'avez pas validée."_s);
    }
    const std::shared_ptr<AppRouter> router = scope_.read(appRouterProvider);
    launch(router.get(), router->router().go(RouteNames::staffAchatsFactureAchatDetailFor(achatId)));
}

QCoro::Task<> NouvelleFacturePage::modifier() {
    if (enregistrementEnCours_ || !args_.facture || !validateForm()) {
        co_return;
    }
    const Facture& facture = *args_.facture;
    const CorrectionProclamee correction = draft_.buildCorrection(facture);
    debutEnregistrement();
    QPointer<NouvelleFacturePage> self(this);
    std::exception_ptr erreur;
    try {
        const std::shared_ptr<FacturesApi> api = scope_.read(facturesApiProvider);
        auto patching = api->patch(facture.id, correction);
        co_await patching;
    } catch (...) {
        erreur = std::current_exception();
    }
    if (!self) {
        co_return;
    }
    if (erreur) {
        echecEnvoi(erreur, &messageEchecModification, &journaliserModification,
                   messageEchecModificationInattendu());
        co_return;
    }
    finEnregistrement();
    scope_.invalidate(factureDetailProvider(facture.id));
    invaliderListes();
    const bool avoir = estAvoir();
    Toast::success(this, avoir ? u"Avoir modifié"_s : u"Facture modifiée"_s,
                   avoir
                       ? u"Vos corrections sont enregistrées. L'avoir reste au statut « À vérifier »."_s
                       : u"Vos corrections sont enregistrées. La facture reste au statut « À vérifier »."_s);
    const std::shared_ptr<AppRouter> router = scope_.read(appRouterProvider);
    launch(router.get(), router->router().go(RouteNames::staffAchatsFactureAchatDetailFor(facture.id)));
}

}  // namespace tavik::achats
