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
    : QWidget(parent), scope_(scope), args_(std::move(arguments)) {
    setObjectName(u"nouvelleFacturePage"_s);
    debounce_ = new KeyedDebouncer(scope_.read(clockProvider), this);

    // First values: today, its due date 30 days later, the VAT period on this month.
    const QDate aujourdhui = scope_.read(clockProvider)->now().toLocalTime().date();
    dateEmission_ = aujourdhui;
    dateEcheance_ = aujourdhui.addDays(30);
    moisReception_ = premierDuMois(aujourdhui);
    periodeTva_ = moisReception_;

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
        connect(enregistrerBrouillon_, &QPushButton::clicked, this,
                [this] { launch(this, save(false)); });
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

    if (args_.facture) {
        prefillDepuisPieceExistante(*args_.facture);
    } else {
        addLigne(false);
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
        if (const std::optional<QString> id = doublonAchatId_ ? doublonAchatId_ : facturxAchatExistantId_) {
            openAchat(*id);
        }
    });
    bandeauOrigine_ = newSaisieBandeau(KitNotice::Kind::information, KitIcon::link, QString(), form);
    bandeauOrigine_->setObjectName(u"bandeauOrigineSuggeree"_s);
    bandeauOrigine_->setAction(u"Lier"_s, [this] {
        if (origineSuggeree_) {
            factureOrigine_ = origineSuggeree_;
            origineSuggeree_.reset();
            origineModifiee_ = true;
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
    connect(champFournisseur_, &ChampSelecteur::clicked, this,
            [this] { launch(this, chooseFournisseur()); });
    col->addWidget(champFournisseur_);
    numeroLabel_ = new QLabel(avoir ? u"Numéro de l'avoir"_s : u"Numéro de facture"_s, form);
    t.bodySmall.withColor(c.textSecondary).applyTo(numeroLabel_);
    col->addWidget(numeroLabel_);
    numero_ = new QLineEdit(form);
    numero_->setObjectName(u"saisieNumero"_s);
    numero_->setAccessibleName(numeroLabel_->text());
    connect(numero_, &QLineEdit::textEdited, this, [this] {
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
    connect(revenir, &QPushButton::clicked, this, [this] { resetPeriodeTva(); });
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
        tvaApplicable_ = tvaApplicableSwitch_->isChecked();
        setModifie();
        syncHtAuto();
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
                tvaReversementMode_ = choix;
                reversementModifie_ = true;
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
        htSaisiManuellement_ = !texte.trimmed().isEmpty();
        setModifie();
        syncTtcNetDeTaxe();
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
        htSaisiManuellement_ = false;
        syncHtAuto();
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
    connect(ttc_->edit(), &QLineEdit::textEdited, this, [this] {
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
    connect(champBonCommande_, &ChampSelecteur::clicked, this,
            [this] { launch(this, chooseBonCommande()); });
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

// ---- derived values ----

bool NouvelleFacturePage::echeanceEnregistree() const {
    if (estAvoir()) {
        return false;
    }
    return !estEdition() || echeanceSaisie_;
}

bool NouvelleFacturePage::netDeTaxeVerrouille() const {
    return estAvoir() && estEdition() && !avoirNetDeTaxe_ && !args_.facture->lignesTva.isEmpty();
}

bool NouvelleFacturePage::typeFacturxDiscordant() const {
    if (!facturxTypeDocument_) {
        return false;
    }
    return *facturxTypeDocument_ != (estAvoir() ? u"AVOIR"_s : u"FACTURE"_s);
}

std::optional<QString> NouvelleFacturePage::numeroFacture() const {
    const QString texte = numero_ ? numero_->text().trimmed() : QString();
    return texte.isEmpty() ? std::nullopt : std::optional<QString>(texte);
}

std::optional<QString> NouvelleFacturePage::fournisseurId() const {
    if (fournisseur_) {
        return fournisseur_->id;
    }
    if (fournisseurIdEnregistre_ && !fournisseurIdEnregistre_->isEmpty()) {
        return fournisseurIdEnregistre_;
    }
    return std::nullopt;
}

std::optional<QString> NouvelleFacturePage::bonCommandeLibelleEffectif() const {
    if (bonCommande_) {
        return u"N° "_s + bonCommande_->numero;
    }
    if (numeroBonCommandeEnregistre_) {
        return numeroBonCommandeEnregistre_;
    }
    return std::nullopt;
}

// ---- lines and amounts ----

QList<AchatLigneTvaRequest> NouvelleFacturePage::lignesPourCalcul() const {
    QList<AchatLigneTvaRequest> out;
    if (netDeTaxe()) {
        return out;
    }
    if (tvaApplicable_) {
        for (const auto& ligne : lignes_) {
            if (ligne->baseHt()) {
                out << ligne->toRequest();
            }
        }
        return out;
    }
    if (const std::optional<double> ht = parseMontantSaisi(ht_->texte())) {
        out << AchatLigneTvaRequest{.baseHt = *ht, .montantTva = 0.0, .regime = AchatRegimeTva::aucune};
    }
    return out;
}

std::optional<double> NouvelleFacturePage::montantHtEffectif() const {
    if (const std::optional<double> ht = parseMontantSaisi(ht_->texte())) {
        return ht;
    }
    const QList<AchatLigneTvaRequest> lignes = lignesPourCalcul();
    if (!lignes.isEmpty()) {
        return totalBasesHt(lignes);
    }
    return std::nullopt;
}

QList<AchatLigneTvaRequest> NouvelleFacturePage::lignesPourEnvoi(double ht) const {
    QList<AchatLigneTvaRequest> out;
    if (netDeTaxe()) {
        return out;
    }
    if (tvaApplicable_) {
        for (const auto& ligne : lignes_) {
            out << ligne->toRequest();
        }
        return out;
    }
    out << AchatLigneTvaRequest{.baseHt = ht, .montantTva = 0.0, .regime = AchatRegimeTva::aucune};
    return out;
}

void NouvelleFacturePage::addLigne(bool notifier) {
    ++compteurLignes_;
    std::optional<QString> taux;
    if (referentiel_) {
        taux = referentiel_->tauxDefaut;
    }
    lignes_.append(std::make_shared<LigneTvaDraft>(u"ligne-"_s + QString::number(compteurLignes_), taux));
    if (notifier) {
        setModifie();
        refresh();
    }
}

void NouvelleFacturePage::syncHtAuto() {
    if (netDeTaxe() || htSaisiManuellement_) {
        return;
    }
    const QList<AchatLigneTvaRequest> lignes = lignesPourCalcul();
    ht_->setTexte(lignes.isEmpty() ? QString() : formatMontantChamp(totalBasesHt(lignes)));
}

void NouvelleFacturePage::syncTtcNetDeTaxe() {
    if (netDeTaxe()) {
        ttc_->setTexte(ht_->texte());
    }
}

void NouvelleFacturePage::onBaseChanged(const std::shared_ptr<LigneTvaDraft>& ligne) {
    ligne->rafraichirTvaAuto();
    setModifie();
    syncHtAuto();
    if (LigneTvaRow* row = rows_.value(ligne->id())) {
        row->tva()->setTexte(ligne->tvaTexte);
    }
    refreshMontants();
}

void NouvelleFacturePage::onToggleCadenas(const std::shared_ptr<LigneTvaDraft>& ligne) {
    ligne->setAutoCalcul(!ligne->autoCalcul());
    ligne->rafraichirTvaAuto();
    setModifie();
    refresh();
}

void NouvelleFacturePage::removeLigne(const std::shared_ptr<LigneTvaDraft>& ligne) {
    if (lignes_.size() <= 1) {
        return;
    }
    lignes_.removeAll(ligne);
    setModifie();
    syncHtAuto();
    refresh();
}

void NouvelleFacturePage::toggleNetDeTaxe(bool valeur) {
    avoirNetDeTaxe_ = valeur;
    netDeTaxeModifie_ = true;
    if (valeur) {
        tvaReversementMode_.reset();
        reversementModifie_ = true;
    }
    setModifie();
    if (valeur) {
        syncTtcNetDeTaxe();
    } else {
        syncHtAuto();
    }
    refresh();
}

void NouvelleFacturePage::resetPeriodeTva() {
    periodeChoisieManuellement_ = false;
    periodeTva_ = estAvoir() ? moisReception_ : premierDuMois(dateEmission_);
    setModifie();
    refresh();
}

void NouvelleFacturePage::chooseDateEmission(QDate date) {
    dateEmission_ = date;
    if (!estAvoir() && !periodeChoisieManuellement_) {
        periodeTva_ = premierDuMois(date);
    }
    erreursChamps_.remove(u"dateEmission"_s);
    setModifie();
    refresh();
}

void NouvelleFacturePage::chooseDateEcheance(QDate date) {
    dateEcheance_ = date;
    echeanceSaisie_ = true;
    erreursChamps_.remove(u"dateEcheance"_s);
    setModifie();
    refresh();
}

void NouvelleFacturePage::applyPeriodeTva(QDate periode) {
    periodeTva_ = premierDuMois(periode);
    periodeChoisieManuellement_ = true;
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
    for (qsizetype i = 0; i < lignes_.size(); ++i) {
        const std::shared_ptr<LigneTvaDraft> ligne = lignes_.at(i);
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
                    l->baseTexte = texte;
                    onBaseChanged(l);
                }),
                .tvaSaisie = avec([this](const std::shared_ptr<LigneTvaDraft>& l, const QString& texte) {
                    l->tvaTexte = texte;
                    l->tvaSaisieManuellement = true;
                    setModifie();
                    refreshMontants();
                }),
                .toggleLock =
                    avec([this](const std::shared_ptr<LigneTvaDraft>& l) { onToggleCadenas(l); }),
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
                     lignes_.size() > 1, enCours);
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
    const bool net = netDeTaxe();
    const QList<AchatLigneTvaRequest> calcul = lignesPourCalcul();
    totalTva_->setText(u"Total TVA saisi : "_s + formatMontantChamp(totalTvaAffichee(calcul)) + u" €"_s);
    htAide_->setText(net ? u"Net de taxe : le TTC est identique"_s
                         : (htSaisiManuellement_ ? u"Saisi manuellement"_s : u"Calculé = Σ des bases"_s));
    htReset_->setVisible(htSaisiManuellement_ && !net);
    htReset_->setEnabled(!enregistrementEnCours_);
    std::optional<QString> avertissement;
    if (!net) {
        const std::optional<double> ttc = parseMontantSaisi(ttc_->texte());
        const std::optional<double> ht = montantHtEffectif();
        if (ttc && ht) {
            avertissement = coherenceWarningClient(calcul, *ht, *ttc);
        }
    }
    bandeauCoherence_->setText(avertissement.value_or(QString()));
    bandeauCoherence_->setVisible(avertissement.has_value());
}

void NouvelleFacturePage::refresh() {
    const bool avoir = estAvoir();
    const bool enCours = enregistrementEnCours_;
    const bool net = netDeTaxe();

    // Banners.
    const bool discordant = typeFacturxDiscordant();
    if (discordant) {
        const QString code = facturxTypeCode_ && !facturxTypeCode_->isEmpty()
                                 ? u" (code BT-3 "_s + *facturxTypeCode_ + u")"_s
                                 : QString();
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
    bandeauPrefill_->setVisible(prefillFacturx_);
    bandeauTauxNonDeduit_->setVisible(tauxNonDeduit_);
    bandeauAvoir_->setVisible(avoir);
    bandeauDejaRecue_->setVisible(doublonEinvoice_.has_value());
    bandeauDejaRecue_->action()->setEnabled(!ouvertureEinvoiceEnCours_);
    const bool doublon = doublonAchatId_ || facturxAchatExistantId_;
    if (doublon) {
        const QString numero = doublonNumero_           ? *doublonNumero_
                               : facturxNumeroExistant_ ? *facturxNumeroExistant_
                                                        : numeroFacture().value_or(QString());
        bandeauDoublon_->setText(
            (avoir ? u"Un avoir"_s : u"Une facture"_s) + u" n° "_s + numero +
            u" de ce fournisseur existe déjà. Enregistrez quand même si le doublon est légitime."_s);
    }
    bandeauDoublon_->setVisible(doublon);
    if (origineSuggeree_) {
        bandeauOrigine_->setText(
            u"La facture "_s + origineSuggeree_->libelle() +
            u" de ce fournisseur porte le même numéro : c'est probablement celle que cet avoir "
            u"corrige."_s);
    }
    bandeauOrigine_->setVisible(origineSuggeree_.has_value());
    bandeauOrigine_->action()->setEnabled(!enCours);

    // The piece.
    champFournisseur_->setValeur(
        fournisseur_ ? std::optional<QString>(fournisseur_->nom) : fournisseurNomEnregistre_,
        u"Choisir un fournisseur"_s);
    champFournisseur_->setErreur(erreursChamps_.contains(u"fournisseur"_s)
                                     ? std::optional<QString>(erreursChamps_.value(u"fournisseur"_s))
                                     : std::nullopt);
    champFournisseur_->setEnabled(!enCours);
    numero_->setEnabled(!enCours);
    const bool avecFournisseur = fournisseurConnu();
    if (champOrigine_) {
        champOrigine_->setValeur(
            factureOrigine_ ? std::optional<QString>(factureOrigine_->libelle()) : std::nullopt,
            avecFournisseur ? u"Aucune (facultatif)"_s : u"Choisissez d'abord un fournisseur"_s);
        champOrigine_->setEnabled(avecFournisseur && !enCours);
    }
    champDateEmission_->setValeur(dateTexte(dateEmission_), QString());
    champDateEmission_->setErreur(erreursChamps_.contains(u"dateEmission"_s)
                                      ? std::optional<QString>(erreursChamps_.value(u"dateEmission"_s))
                                      : std::nullopt);
    champDateEmission_->setEnabled(!enCours);
    if (champDateEcheance_) {
        const bool enregistree = echeanceEnregistree();
        champDateEcheance_->setRequis(enregistree);
        champDateEcheance_->setValeur(
            enregistree ? std::optional<QString>(dateTexte(dateEcheance_)) : std::nullopt, u"Aucune"_s);
        champDateEcheance_->setErreur(erreursChamps_.contains(u"dateEcheance"_s)
                                          ? std::optional<QString>(erreursChamps_.value(u"dateEcheance"_s))
                                          : std::nullopt);
        champDateEcheance_->setEnabled(!enCours);
    }
    champPeriode_->setValeur(libelleMois(periodeTva_), QString());
    champPeriode_->setEnabled(!enCours);
    periodeManuelle_->setVisible(!estEdition() && periodeChoisieManuellement_);
    periodeManuelle_->setEnabled(!enCours);

    // VAT.
    if (blocNetDeTaxe_) {
        const bool verrouille = netDeTaxeVerrouille();
        netDeTaxeSwitch_->setChecked(avoirNetDeTaxe_);
        netDeTaxeSwitch_->setEnabled(!enCours && !verrouille);
        netDeTaxeSousTitre_->setText(
            verrouille
                ? u"Cet avoir porte déjà une ventilation de TVA : la mention ne peut plus lui être ajoutée "
                  u"(BOI-TVA-DECLA-30-20-20-20 § 220). Si la pièce est réellement nette de taxe, supprimez "
                  u"l'avoir et ressaisissez-le."_s
            : avoirNetDeTaxe_
                ? u"Aucune TVA à reverser : le TTC est égal au HT et l'avoir ne touche pas votre TVA "
                  u"déductible."_s
                : u"À cocher seulement si l'avoir porte la mention « net de taxe » (ou « TVA non "
                  u"récupérée »)."_s);
        bandeauNetDeTaxe_->setVisible(avoirNetDeTaxe_);
    }
    blocTvaApplicable_->setVisible(!net);
    tvaApplicableSwitch_->setChecked(tvaApplicable_);
    tvaApplicableSwitch_->setEnabled(!enCours);
    tvaApplicableSousTitre_->setText(tvaApplicable_
                                         ? u"Ventilez "_s + (avoir ? u"l'avoir"_s : u"la facture"_s) +
                                               u" par taux et par régime."_s
                                         : u"Aucune TVA sur cette pièce : seul le HT sera enregistré."_s);
    blocLignes_->setVisible(tvaApplicable_ && !net);
    ajouterTva_->setEnabled(!enCours);
    refreshLignes();
    for (QPushButton* option : optionsReversement_) {
        const QString mode = option->property("mode").toString();
        const bool choisi = tvaReversementMode_ ? wire(*tvaReversementMode_) == mode : mode.isEmpty();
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
    champBonCommande_->setValeur(bonCommandeLibelleEffectif(), avecFournisseur
                                                                   ? u"Aucun (facultatif)"_s
                                                                   : u"Choisissez d'abord un fournisseur"_s);
    champBonCommande_->setEnabled(avecFournisseur && !enCours);
    champCategorie_->setValeur(categorie_                 ? std::optional<QString>(categorie_->libelle)
                               : ligneCompteIdEnregistre_ ? std::optional<QString>(u"Catégorie enregistrée"_s)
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

void NouvelleFacturePage::prefillDepuisPieceExistante(const Facture& f) {
    fournisseurIdEnregistre_ = f.fournisseurId;
    fournisseurNomEnregistre_ = f.fournisseurNom;
    bonCommandeIdEnregistre_ = f.bonCommandeId;
    numeroBonCommandeEnregistre_ = f.numeroBonCommande;
    ligneCompteIdEnregistre_ = f.idLigneCompte;
    numero_->setText(f.numeroFacture.value_or(QString()));
    dateEmission_ = f.dateHeure.moment().toLocalTime().date();
    if (f.dateEcheance) {
        dateEcheance_ = f.dateEcheance->moment().toLocalTime().date();
        echeanceSaisie_ = true;
    } else {
        dateEcheance_ = dateEmission_.addDays(30);
    }
    periodeTva_ = premierDuMois(f.periodeTva ? f.periodeTva->moment().toLocalTime().date() : dateEmission_);
    moisReception_ = periodeTva_;
    periodeChoisieManuellement_ = true;
    ht_->setTexte(formatMontantChamp(montantEnregistre(f.montantHt)));
    htSaisiManuellement_ = true;
    ttc_->setTexte(formatMontantChamp(montantEnregistre(f.montantTtc)));
    avoirNetDeTaxe_ = f.avoirNetDeTaxe.value_or(false);
    tvaReversementMode_ = reversementModeFromWire(f.tvaReversementMode);
    if (f.achatOrigineId) {
        factureOrigine_ = FactureOrigineChoisie{*f.achatOrigineId, f.numeroAchatOrigine};
    }
    QList<AchatLigneTva> stockees = f.lignesTva;
    std::stable_sort(stockees.begin(), stockees.end(),
                     [](const AchatLigneTva& a, const AchatLigneTva& b) { return a.ordre < b.ordre; });
    tvaApplicable_ = !(stockees.size() == 1 && stockees.first().regime == AchatRegimeTva::aucune);
    for (const AchatLigneTva& stockee : stockees) {
        ++compteurLignes_;
        const bool sansTva = stockee.regime == AchatRegimeTva::aucune;
        lignes_.append(std::make_shared<LigneTvaDraft>(
            u"ligne-"_s + QString::number(compteurLignes_),
            stockee.taux ? std::optional<QString>(formatTauxReferentiel(*stockee.taux)) : std::nullopt,
            LigneTvaDraft::Options{.autoCalcul = sansTva,
                                   .baseHt = formatMontantChamp(stockee.baseHt),
                                   .montantTva = formatMontantChamp(stockee.montantTva),
                                   .nature = stockee.nature,
                                   .regime = stockee.regime,
                                   .tvaSaisieManuellement = stockee.tvaSaisieManuellement}));
    }
    if (lignes_.isEmpty()) {
        addLigne(false);
    }
}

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
        referentiel_ = referentiel;
        for (const auto& ligne : lignes_) {
            if (ligne->regime != AchatRegimeTva::aucune && !ligne->taux) {
                ligne->taux = referentiel->tauxDefaut;
                ligne->rafraichirTvaAuto();
            }
        }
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
    if (document.facturxExistingAchatId && !document.facturxExistingAchatId->isEmpty()) {
        facturxAchatExistantId_ = document.facturxExistingAchatId;
        facturxNumeroExistant_ = document.facturxPreview
                                     ? std::optional<QString>(document.facturxPreview->numeroFacture)
                                     : std::nullopt;
        refresh();
    }
    if (!document.facturxPreview) {
        co_return;
    }
    const FacturXUploadPreview& preview = *document.facturxPreview;
    if (preview.doublonEinvoice) {
        doublonEinvoice_ = preview.doublonEinvoice;
    }
    prefillFacturx_ = true;
    facturxTypeDocument_ = preview.typeDocument;
    facturxTypeCode_ = preview.typeCode;
    numero_->setText(preview.numeroFacture);
    dateEmission_ = preview.dateFacture.moment().date();
    dateEcheance_ = dateEmission_.addDays(30);
    if (!estAvoir() && !periodeChoisieManuellement_) {
        periodeTva_ = premierDuMois(dateEmission_);
    }
    ht_->setTexte(formatMontantChamp(preview.montantHt));
    htSaisiManuellement_ = true;
    ttc_->setTexte(formatMontantChamp(preview.montantTtc));
    const std::shared_ptr<LigneTvaDraft>& premiere = lignes_.first();
    premiere->baseTexte = formatMontantChamp(preview.montantHt);
    premiere->tvaTexte = formatMontantChamp(preview.montantTva);
    if (const std::optional<QString> taux =
            tauxImplicite(referentiel, preview.montantHt, preview.montantTva)) {
        premiere->taux = taux;
        premiere->setAutoCalcul(true);
    } else {
        premiere->taux.reset();
        premiere->setAutoCalcul(false);
        tauxNonDeduit_ = true;
    }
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
            fournisseur_ = f;
            refresh();
            planifierRechercheDoublon();
            co_return;
        }
    }
}

QCoro::Task<> NouvelleFacturePage::resoudreLiensPieceExistante() {
    QPointer<NouvelleFacturePage> self(this);
    if (fournisseurIdEnregistre_) {
        try {
            auto loading = scope_.future(fournisseursByRestoProvider);
            const QList<Fournisseur> fournisseurs = co_await loading;
            if (!self) {
                co_return;
            }
            for (const Fournisseur& f : fournisseurs) {
                if (f.id == *fournisseurIdEnregistre_) {
                    fournisseur_ = f;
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
    if (ligneCompteIdEnregistre_) {
        try {
            auto loading = scope_.future(catalogue::lignesComptesByNumberProvider(6));
            const QList<LigneCompte> comptes = co_await loading;
            if (!self) {
                co_return;
            }
            for (const LigneCompte& compte : comptes) {
                if (compte.id == *ligneCompteIdEnregistre_) {
                    categorie_ = compte;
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
    const std::optional<QString> fournisseur = fournisseurId();
    const std::optional<QString> numero = numeroFacture();
    const std::optional<QString> restoId = scope_.read(currentRestoIdProvider);
    if (!fournisseur || !numero || !restoId || restoId->isEmpty()) {
        if (doublonAchatId_ || origineSuggeree_) {
            doublonAchatId_.reset();
            doublonNumero_.reset();
            origineSuggeree_.reset();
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
    if (fournisseurId() != fournisseur || numeroFacture() != numero) {
        co_return;
    }
    const bool meme = estEdition() && reponse.achatId == args_.facture->id;
    if (reponse.exists && !meme) {
        doublonAchatId_ = reponse.achatId;
        doublonNumero_ = reponse.numeroFacture ? reponse.numeroFacture : numero;
    } else {
        doublonAchatId_.reset();
        doublonNumero_.reset();
    }
    if (reponse.factureOrigineSuggeree && !factureOrigine_) {
        origineSuggeree_ = FactureOrigineChoisie{reponse.factureOrigineSuggeree->achatId,
                                                 reponse.factureOrigineSuggeree->numeroFacture};
    } else {
        origineSuggeree_.reset();
    }
    refresh();
}

// ---- the form's actions ----

QCoro::Task<> NouvelleFacturePage::chooseFournisseur() {
    if (enregistrementEnCours_) {
        co_return;
    }
    QPointer<NouvelleFacturePage> self(this);
    auto asking = chooseFournisseurAchat(this, scope_, fournisseur_);
    const std::optional<Fournisseur> choisi = co_await asking;
    if (!self || !choisi) {
        co_return;
    }
    const bool change = fournisseurId() != std::optional<QString>(choisi->id);
    applyFournisseur(*choisi);
    if (change) {
        auto offering = proposerPrefillDerniereFacture(choisi->id);
        co_await offering;
    }
}

void NouvelleFacturePage::applyFournisseur(const Fournisseur& choisi) {
    const bool change = fournisseurId() != std::optional<QString>(choisi.id);
    fournisseur_ = choisi;
    fournisseurIdEnregistre_.reset();
    fournisseurNomEnregistre_.reset();
    erreursChamps_.remove(u"fournisseur"_s);
    if (change) {
        bonCommande_.reset();
        bonCommandeIdEnregistre_.reset();
        numeroBonCommandeEnregistre_.reset();
        factureOrigine_.reset();
        origineSuggeree_.reset();
        if (estEdition() && estAvoir()) {
            origineModifiee_ = true;
        }
    }
    setModifie();
    refresh();
    planifierRechercheDoublon();
}

QCoro::Task<> NouvelleFacturePage::proposerPrefillDerniereFacture(QString fournisseurIdChoisi) {
    const auto toutesVides = [this] {
        return std::all_of(lignes_.begin(), lignes_.end(), [](const auto& l) { return l->estVide(); });
    };
    if (estEdition() || !toutesVides() || categorie_) {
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
    if (!self || !derniere || !toutesVides() || derniere->lignesTva.isEmpty()) {
        co_return;
    }
    QList<AchatLigneTva> stockees = derniere->lignesTva;
    std::stable_sort(stockees.begin(), stockees.end(),
                     [](const AchatLigneTva& a, const AchatLigneTva& b) { return a.ordre < b.ordre; });
    lignes_.clear();
    for (const AchatLigneTva& stockee : stockees) {
        ++compteurLignes_;
        lignes_.append(std::make_shared<LigneTvaDraft>(
            u"ligne-"_s + QString::number(compteurLignes_),
            stockee.taux ? std::optional<QString>(formatTauxReferentiel(*stockee.taux)) : std::nullopt,
            LigneTvaDraft::Options{.nature = stockee.nature, .regime = stockee.regime}));
        lignes_.last()->rafraichirTvaAuto();
    }
    bool echeanceReprise = false;
    if (!estAvoir() && !echeanceSaisie_ && derniere->dateEcheance) {
        const qint64 jours =
            derniere->dateHeure.moment().date().daysTo(derniere->dateEcheance->moment().date());
        if (jours >= 1 && jours <= 365) {
            dateEcheance_ = dateEmission_.addDays(jours);
            echeanceReprise = true;
        }
    }
    syncHtAuto();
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
    const std::optional<QString> id = fournisseurId();
    if (!id || enregistrementEnCours_) {
        co_return;
    }
    QPointer<NouvelleFacturePage> self(this);
    auto asking = achats::chooseFactureOrigine(this, scope_, *id, factureOrigine_);
    const std::optional<FactureOrigineSelection> choix = co_await asking;
    if (!self || !choix) {
        co_return;
    }
    factureOrigine_ = choix->origine;
    origineModifiee_ = true;
    origineSuggeree_.reset();
    setModifie();
    refresh();
}

QCoro::Task<> NouvelleFacturePage::chooseBonCommande() {
    const std::optional<QString> id = fournisseurId();
    if (!id || enregistrementEnCours_) {
        co_return;
    }
    QPointer<NouvelleFacturePage> self(this);
    auto asking = chooseBonCommandeAchat(this, scope_, *id, bonCommande_);
    const std::optional<BonCommandeSelection> choix = co_await asking;
    if (!self || !choix) {
        co_return;
    }
    bonCommande_ = choix->bonCommande;
    bonCommandeIdEnregistre_.reset();
    numeroBonCommandeEnregistre_.reset();
    setModifie();
    refresh();
}

QCoro::Task<> NouvelleFacturePage::chooseCategorie() {
    if (enregistrementEnCours_) {
        co_return;
    }
    QPointer<NouvelleFacturePage> self(this);
    auto asking = chooseCategorieAchat(this, scope_, categorie_);
    const std::optional<CategorieAchatSelection> choix = co_await asking;
    if (!self || !choix) {
        co_return;
    }
    categorie_ = choix->compte;
    ligneCompteIdEnregistre_.reset();
    setModifie();
    refresh();
}

QCoro::Task<> NouvelleFacturePage::chooseDate(bool emission) {
    if (enregistrementEnCours_) {
        co_return;
    }
    QPointer<NouvelleFacturePage> self(this);
    const QDate actuelle = emission ? dateEmission_ : dateEcheance_;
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
    auto asking = achats::choosePeriodeTva(this, periodeTva_, args_.kind);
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
    if (!self || !choix || !lignes_.contains(ligne)) {
        co_return;
    }
    ligne->regime = choix->regime;
    ligne->taux = choix->taux;
    if (choix->regime == AchatRegimeTva::aucune) {
        ligne->setAutoCalcul(true);
    }
    ligne->rafraichirTvaAuto();
    setModifie();
    syncHtAuto();
    refresh();
}

QCoro::Task<> NouvelleFacturePage::chooseNature(std::shared_ptr<LigneTvaDraft> ligne) {
    LigneTvaRow* row = rows_.value(ligne->id());
    if (!row || enregistrementEnCours_) {
        co_return;
    }
    QPointer<NouvelleFacturePage> self(this);
    const auto choisir = [this, self, ligne](AchatNatureTva nature) {
        if (self && lignes_.contains(ligne)) {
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
    if (!doublonEinvoice_ || ouvertureEinvoiceEnCours_) {
        co_return;
    }
    QPointer<NouvelleFacturePage> self(this);
    ouvertureEinvoiceEnCours_ = true;
    refresh();
    std::optional<EInvoiceDetail> einvoice;
    std::optional<bool> reseau;
    try {
        const std::shared_ptr<EInvoicesApi> api = scope_.read(eInvoicesApiProvider);
        auto loading = api->getById(doublonEinvoice_->id);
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
    QHash<QString, QString> erreurs;
    if (!fournisseurConnu()) {
        erreurs.insert(u"fournisseur"_s, u"Le fournisseur est requis."_s);
    }
    if (echeanceEnregistree() && dateEcheance_ < dateEmission_) {
        erreurs.insert(u"dateEcheance"_s, u"L'échéance ne peut pas précéder la date d'émission."_s);
    }
    if (!netDeTaxe()) {
        const std::optional<double> ttc = parseMontantSaisi(ttc_->texte());
        if (!ttc) {
            erreurs.insert(u"ttc"_s, u"Montant TTC manquant ou illisible."_s);
        } else if (!(*ttc > 0)) {
            erreurs.insert(u"ttc"_s, u"Le montant TTC doit être supérieur à 0."_s);
        }
        if (tvaApplicable_) {
            for (const auto& ligne : lignes_) {
                if (const std::optional<QString> probleme = ligne->valider()) {
                    erreurs.insert(u"ligne-"_s + ligne->id(), *probleme);
                }
            }
        }
    }
    const std::optional<double> ht = montantHtEffectif();
    if (!ht) {
        erreurs.insert(u"ht"_s, u"Montant HT manquant ou illisible."_s);
    } else if (!(*ht > 0)) {
        erreurs.insert(u"ht"_s, u"Le montant HT doit être supérieur à 0."_s);
    }
    erreursChamps_ = erreurs;
    erreurGlobale_ = erreurs.isEmpty()
                         ? std::nullopt
                         : std::optional<QString>(u"Corrigez les champs signalés avant d'enregistrer."_s);
    refresh();
    return erreurs.isEmpty();
}

std::optional<QDate> NouvelleFacturePage::periodeTvaAEnvoyer(const Facture& facture) const {
    const QDate enregistree =
        premierDuMois(facture.periodeTva ? facture.periodeTva->moment().toLocalTime().date() : dateEmission_);
    if (enregistree.year() == periodeTva_.year() && enregistree.month() == periodeTva_.month()) {
        return std::nullopt;
    }
    return periodeTva_;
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
        echecEnregistrement(refus(e, args_.kind, periodeTva_));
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
    const double ht = arrondiAuCentime(*montantHtEffectif());
    const double ttc = netDeTaxe() ? ht : arrondiAuCentime(*parseMontantSaisi(ttc_->texte()));
    CreationProclamee creation{.type = achatType(args_.kind),
                               .statut = valider ? u"VALIDEE"_s : u"BROUILLON"_s,
                               .restoId = *restoId,
                               .montantHt = ht,
                               .montantTtc = ttc,
                               .dateHeure = PreciseDateTime(dateEmission_.startOfDay()),
                               .periodeTva = periodeTva_,
                               .lignesTva = lignesPourEnvoi(ht),
                               .documentId = args_.documentId,
                               .numeroFacture = numeroFacture()};
    if (echeanceEnregistree()) {
        creation.dateEcheance = PreciseDateTime(dateEcheance_.startOfDay());
    }
    creation.fournisseurId = fournisseurId();
    if (bonCommande_) {
        creation.bonCommandeId = bonCommande_->id;
    }
    if (categorie_) {
        creation.idLigneCompte = categorie_->id;
    }
    if (estAvoir()) {
        if (tvaReversementMode_) {
            creation.tvaReversementMode = wire(*tvaReversementMode_);
        }
        if (factureOrigine_) {
            creation.achatOrigineId = factureOrigine_->achatId;
        }
        if (avoirNetDeTaxe_) {
            creation.avoirNetDeTaxe = true;
        }
    }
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
    const double ht = arrondiAuCentime(*montantHtEffectif());
    const double ttc = netDeTaxe() ? ht : arrondiAuCentime(*parseMontantSaisi(ttc_->texte()));
    CorrectionProclamee correction{
        .montantHt = ht, .montantTtc = ttc, .dateHeure = PreciseDateTime(dateEmission_.startOfDay())};
    if (echeanceEnregistree()) {
        correction.dateEcheance = PreciseDateTime(dateEcheance_.startOfDay());
    }
    correction.fournisseurId = fournisseurId();
    correction.periodeTva = periodeTvaAEnvoyer(facture);
    const QList<AchatLigneTvaRequest> lignes = lignesPourEnvoi(ht);
    if (!lignes.isEmpty()) {
        correction.lignesTva = lignes;
    }
    const std::optional<QString> numero = numeroFacture();
    correction.numeroFacture = numero ? LienCorrige::vers(*numero) : LienCorrige::efface();
    const std::optional<QString> bc =
        bonCommande_ ? std::optional<QString>(bonCommande_->id) : bonCommandeIdEnregistre_;
    correction.bonCommandeId = bc ? LienCorrige::vers(*bc) : LienCorrige::efface();
    const std::optional<QString> compte =
        categorie_ ? std::optional<QString>(categorie_->id) : ligneCompteIdEnregistre_;
    correction.idLigneCompte = compte ? LienCorrige::vers(*compte) : LienCorrige::efface();
    if (estAvoir()) {
        if (reversementModifie_) {
            correction.tvaReversementMode =
                tvaReversementMode_ ? LienCorrige::vers(wire(*tvaReversementMode_)) : LienCorrige::efface();
        }
        if (origineModifiee_) {
            correction.achatOrigineId =
                factureOrigine_ ? LienCorrige::vers(factureOrigine_->achatId) : LienCorrige::efface();
        }
        if (netDeTaxeModifie_) {
            correction.avoirNetDeTaxe = avoirNetDeTaxe_;
        }
    }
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
