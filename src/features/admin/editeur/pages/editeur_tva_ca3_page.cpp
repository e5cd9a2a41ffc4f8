#include "features/admin/editeur/pages/editeur_tva_ca3_page.h"

#include "core/utils/date_format.h"
#include "features/admin/editeur/data/editeur_erreurs.h"
#include "features/admin/editeur/data/editeur_regularisations_api.h"
#include "features/admin/editeur/models/editeur_json.h"
#include "features/admin/editeur/state/editeur_achats_providers.h"
#include "features/admin/editeur/state/editeur_corrections_providers.h"
#include "features/admin/editeur/state/editeur_periodes_providers.h"
#include "features/admin/editeur/utils/editeur_ca3_format.h"
#include "features/admin/editeur/utils/editeur_periodes_regles.h"
#include "features/admin/editeur/widgets/editeur_boutons.h"
#include "features/admin/editeur/widgets/editeur_ca3_vues.h"
#include "features/admin/editeur/widgets/editeur_chips.h"
#include "features/admin/editeur/widgets/editeur_corrections_bandeau.h"
#include "features/admin/editeur/widgets/editeur_depot_sheet.h"
#include "features/admin/editeur/widgets/editeur_document_tardif_bandeau.h"
#include "features/admin/editeur/widgets/editeur_echeance.h"
#include "features/admin/editeur/widgets/editeur_encadre.h"
#include "features/admin/editeur/widgets/editeur_page_header.h"
#include "features/admin/editeur/widgets/editeur_periode_selecteur.h"
#include "features/admin/editeur/widgets/editeur_periode_sheet.h"
#include "features/admin/editeur/widgets/editeur_pieces_ligne_sheet.h"
#include "features/admin/editeur/widgets/editeur_regularisation_sheet.h"
#include "features/admin/editeur/widgets/editeur_regularisations_panneau.h"
#include "features/admin/widgets/admin_error_block.h"
#include "features/admin/widgets/admin_loading_block.h"
#include "features/admin/widgets/admin_panel_card.h"
#include "features/admin/widgets/admin_status_chip.h"
#include "platform/async/launch.h"
#include "platform/async/logging.h"
#include "platform/time/clock_provider.h"
#include "router/app_router.h"
#include "router/route_names.h"
#include "shared/components/confirm_dialog.h"
#include "shared/components/glass/glass_card.h"
#include "shared/components/tavik_modal.h"
#include "shared/components/toast/toast.h"
#include "shared/layouts/flow_layout.h"
#include "shared/widgets/empty_state_widget.h"
#include "shared/widgets/tap_area.h"
#include "shared/widgets/vertical_scroll_area.h"
#include "theme/app_metrics.h"
#include "theme/context_extensions.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpacerItem>
#include <QTimer>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace tavik::editeur {

namespace {

constexpr int kLargeurCarteChiffre = 240;
constexpr int kLargeurLibelleHistorique = 600;

TavikModalOptions tvaSheetOptions() {
    TavikModalOptions options;
    options.isScrollControlled = true;
    return options;
}

QString statutPeriodeSentence(EditeurStatutPeriodeTva statut) {
    switch (statut) {
        case EditeurStatutPeriodeTva::brouillon:
            return u"Brouillon : la déclaration est recalculée en continu à chaque pièce saisie."_s;
        case EditeurStatutPeriodeTva::preparee:
            return u"Préparée : pré-clôture volontaire. Ce n’est PAS un cutoff fiscal — la période reste "
                   u"réouvrable et "
                   "recalculable."_s;
        case EditeurStatutPeriodeTva::deposee:
            return u"Déposée : le contenu est figé et scellé. Il ne sera plus jamais recalculé."_s;
        case EditeurStatutPeriodeTva::verrouillee:
            break;
    }
    return u"Verrouillée : clôture définitive. Le coffre documentaire reste ouvert."_s;
}

}  // namespace

EditeurTvaCa3Page::EditeurTvaCa3Page(Scope scope, std::optional<QString> periode, QWidget* parent)
    : QWidget(parent), scope_(std::move(scope)), selectionId_(std::move(periode)) {
    // Before its content: every button of it takes its look from this one sheet.
    setObjectName(u"EditeurTvaCa3Page"_s);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    historique_ =
        boutonEditeur(this, u"Historique"_s, ButtonKind::outlined, KitIcon::history,
                      u"editeurTvaHistorique"_s, [this] { pushRoute(RouteNames::adminEditeurCoffre); });
    historique_->setAccessibleName(u"Historique"_s);
    historique_->setToolTip(u"Historique"_s);
    nouvelle_ = boutonEditeur(this, u"Nouvelle période"_s, ButtonKind::filled, KitIcon::plus,
                              u"editeurTvaNouvellePeriode"_s, [this] { openPeriodeCreation(std::nullopt); });
    layout->addWidget(new EditeurPageHeader(u"TVA — CA3"_s, {historique_, nouvelle_}, this));
    zone_ = new QVBoxLayout;
    zone_->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(zone_, 1);
    watchPeriodes();
    build();
}

std::optional<EditeurPeriodeTva> EditeurTvaCa3Page::periodeResolue() const {
    if (!periodes_.hasValue()) {
        return std::nullopt;
    }
    const QList<EditeurPeriodeTva>& liste = periodes_.value().periodes;
    if (liste.isEmpty()) {
        return std::nullopt;
    }
    for (const EditeurPeriodeTva& p : liste) {
        if (selectionId_ && p.id == *selectionId_) {
            return p;
        }
    }
    for (const EditeurPeriodeTva& p : liste) {
        if (!p.estFigee) {
            return p;
        }
    }
    return liste.first();
}

void EditeurTvaCa3Page::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // On a phone the header keeps "Historique" as an icon.
    historique_->setText(width() < kLargeurLibelleHistorique ? QString() : historique_->accessibleName());
}

void EditeurTvaCa3Page::selectPeriode(const QString& periodeId) {
    selectionId_ = periodeId;
    // The chosen period's return and regularisations are asked for now, not at the next build:
    // what answers meanwhile shows at once, without the loading blocks in between (the return
    // shown would be hidden for them, then shown again whole).
    if (const std::optional<EditeurPeriodeTva> periode = periodeResolue()) {
        watchPeriode(periode->id);
    }
    scheduleBuild();
}

void EditeurTvaCa3Page::watchPeriodes() {
    abonnementPeriodes_ = scope_.listen(
        editeurPeriodesProvider(EditeurPeriodesFiltre{}),
        [this](const AsyncValue<EditeurPeriodeTvaListe>& v) {
            periodes_ = v;
            scheduleBuild();
        },
        FireImmediately);
    abonnementTardifs_ = scope_.listen(
        editeurDocumentsTardifsProvider(EditeurDocumentsTardifsCle{}),
        [this](const AsyncValue<EditeurDocumentsTardifsListe>& v) {
            if (v.hasValue() && !v.hasError()) {
                tardifs_ = v.value().documents;
            } else if (!v.isLoading()) {
                tardifs_.reset();
            }
            scheduleBuild();
        },
        FireImmediately);
}

void EditeurTvaCa3Page::watchPeriode(const QString& periodeId) {
    if (periodeId == periodeSuivie_) {
        return;
    }
    periodeSuivie_ = periodeId;
    ca3_ = {};
    regularisations_ = {};
    corrections_.reset();
    abonnementCorrections_ = {};
    if (periodeId.isEmpty()) {
        abonnementCa3_ = {};
        abonnementRegularisations_ = {};
        return;
    }
    abonnementCa3_ = scope_.listen(
        editeurCa3Provider(periodeId),
        [this](const AsyncValue<EditeurCa3>& v) {
            ca3_ = v;
            scheduleBuild();
        },
        FireImmediately);
    abonnementRegularisations_ = scope_.listen(
        editeurRegularisationsProvider(EditeurRegularisationsCle{periodeId}),
        [this](const AsyncValue<EditeurRegularisationListe>& v) {
            regularisations_ = v;
            scheduleBuild();
        },
        FireImmediately);
}

void EditeurTvaCa3Page::scheduleBuild() {
    // Several providers answer in one turn: the body is built once after them.
    if (planifie_) {
        return;
    }
    planifie_ = true;
    QTimer::singleShot(0, this, [this] {
        planifie_ = false;
        build();
    });
}

void EditeurTvaCa3Page::buildNow() {
    planifie_ = false;
    build();
}

void EditeurTvaCa3Page::build() {
    const int defilementAvant = defilement_ ? defilement_->verticalScrollBar()->value() : 0;
    const QString periodeAvant = periodeSuivie_;
    const std::optional<EditeurPeriodeTva> periode = periodeResolue();
    // What the new subscriptions give at once is shown by this build: they schedule no other.
    const bool planifieAvant = planifie_;
    planifie_ = true;
    watchPeriode(periode ? periode->id : QString());
    const bool corrections = periode && EditeurCorrectionsBandeau::aQuelqueChose(*periode);
    if (corrections && !abonnementCorrections_.isActive()) {
        abonnementCorrections_ = scope_.listen(
            editeurCorrectionsPeriodeProvider(periode->id),
            [this](const AsyncValue<EditeurCorrectionsPeriode>& v) {
                corrections_ = v.hasValue() && !v.hasError() ? std::optional(v.value()) : std::nullopt;
                scheduleBuild();
            },
            FireImmediately);
    } else if (!corrections) {
        abonnementCorrections_ = {};
        corrections_.reset();
    }
    planifie_ = planifieAvant;
    nouvelle_->setEnabled(!occupe_);

    const bool listeMontree =
        periodes_.hasValue() && !(periodes_.hasError() && !periodes_.isLoading()) && periode;
    if (listeMontree && corpsPeriode_ && defilement_ && corps_ == defilement_) {
        // The body of a period shown follows in place: another period (or the same one refreshed)
        // builds its sections again but keeps the return's lines, which take their new amounts.
        fillPeriodeBody(*periode);
        if (periodeAvant != periodeSuivie_) {
            defilement_->verticalScrollBar()->setValue(0);
        }
        return;
    }
    if (listeMontree && !corpsAttendu_ && periodeAvant != periodeSuivie_ && ca3_.isLoading() &&
        regularisations_.isLoading() && qobject_cast<admin::AdminLoadingBlock*>(corps_.data())) {
        // The period's return and regularisations were just asked for; read ones answer in the
        // next turn. The page's loading block waits that turn for them, so that the body is built
        // and shown once, whole, rather than with loading blocks laid out, shown, and replaced.
        corpsAttendu_ = true;
        scheduleBuild();
        return;
    }
    delete corps_;
    if (!periodes_.hasValue() || (periodes_.hasError() && !periodes_.isLoading())) {
        if (periodes_.hasError() && !periodes_.isLoading()) {
            auto* bloc = new QWidget(this);
            auto* marge = new QVBoxLayout(bloc);
            marge->setContentsMargins(space::s24, space::s24, space::s24, space::s24);
            marge->addWidget(new admin::AdminErrorBlock([this] { refreshPeriodes(); },
                                                        admin::AdminErrorBlock::kDefaultMessage, bloc));
            marge->addStretch(1);
            corps_ = bloc;
        } else {
            corps_ = new admin::AdminLoadingBlock(this);
        }
        zone_->addWidget(corps_);
        return;
    }
    if (!periode) {
        auto* vide = new QWidget(this);
        auto* col = new QVBoxLayout(vide);
        col->setContentsMargins(space::s24, space::s24, space::s24, space::s24);
        col->addStretch(1);
        col->addWidget(
            new EmptyStateWidget(KitIcon::calendar, u"Aucune période de TVA"_s,
                                 u"Créez la première période telle qu’elle figure dans votre dossier fiscal "
                                 "— y compris si elle est partielle."_s,
                                 vide));
        col->addSpacing(space::s12);
        col->addWidget(
            boutonEditeur(vide, u"Créer une période"_s, ButtonKind::filled, KitIcon::plus,
                          u"editeurTvaCreerPeriode"_s, [this] { openPeriodeCreation(std::nullopt); }),
            0, Qt::AlignHCenter);
        col->addStretch(2);
        corps_ = vide;
        zone_->addWidget(corps_);
        return;
    }
    auto* defilement = framelessScrollArea(this);
    defilement->setObjectName(u"editeurTvaDefilement"_s);
    corps_ = defilement;
    defilement_ = defilement;
    zone_->addWidget(defilement);
    auto* contenu = new QWidget(defilement);
    defilement->setWidget(contenu);
    auto* col = new QVBoxLayout(contenu);
    col->setContentsMargins(space::s24, space::s20, space::s24, space::s20);
    col->setSpacing(space::s16);
    auto* bloc = new QWidget(contenu);
    colonnePeriode_ = new QVBoxLayout(bloc);
    colonnePeriode_->setContentsMargins(0, 0, 0, 0);
    colonnePeriode_->setSpacing(space::s16);
    corpsPeriode_ = bloc;
    sectionsHaut_.clear();
    entreeHaut_.reset();
    entreeDeclaration_.reset();
    fillPeriodeBody(*periode);
    col->addWidget(bloc);
    col->addSpacing(space::s32);
    col->addStretch(1);
    if (periodeAvant == periodeSuivie_) {
        defilement->verticalScrollBar()->setValue(defilementAvant);
    }
}

void EditeurTvaCa3Page::fillPeriodeBody(const EditeurPeriodeTva& periode) {
    periodeMontree_ = periode;
    std::optional<EditeurCa3> ca3;
    if (ca3_.hasValue() && !ca3_.hasError()) {
        ca3 = ca3_.value();
    }
    showTopSections(periode);
    showCa3Section(periode, ca3);
    showRegularisationsSection(periode);
}

void EditeurTvaCa3Page::placeSection(QPointer<QWidget>& ancienne, QWidget* section, int place) {
    if (ancienne && ancienne != section) {
        if (colonnePeriode_->indexOf(ancienne) >= 0) {
            place = colonnePeriode_->indexOf(ancienne);
        }
        delete ancienne.data();
    }
    if (colonnePeriode_->indexOf(section) < 0) {
        colonnePeriode_->insertWidget(place, section);
    }
    ancienne = section;
}

void EditeurTvaCa3Page::showTopSections(const EditeurPeriodeTva& periode) {
    const QDateTime maintenant = scope_.read(clockProvider)->now();
    EntreeHaut entree{periodes_.value().periodes,
                      periode,
                      tardifs_,
                      corrections_,
                      occupe_,
                      joursAvant(periode.dateLimiteDepot, maintenant)};
    if (entreeHaut_ == entree) {
        return;
    }
    QWidget* bloc = corpsPeriode_;
    for (const QPointer<QWidget>& section : std::as_const(sectionsHaut_)) {
        delete section.data();
    }
    sectionsHaut_.clear();
    const auto addSection = [&](QWidget* section) {
        colonnePeriode_->insertWidget(int(sectionsHaut_.size()), section);
        sectionsHaut_.append(section);
    };
    // Every return not filed after its deadline, whichever period is chosen.
    const QList<EditeurPeriodeTva> enRetard = periodesEnRetardDeDepot(entree.periodes, maintenant);
    if (!enRetard.isEmpty()) {
        auto* retard = new EditeurEncadre(EditeurTon::erreur, KitIcon::warningTriangle,
                                          enRetard.size() == 1 ? u"CA3 non déposée après son échéance"_s
                                                               : u"CA3 non déposées après leur échéance"_s,
                                          texteRetardDeDepot(enRetard, maintenant), bloc);
        retard->setObjectName(u"editeurTvaDepotEnRetard"_s);
        addSection(retard);
    }
    addSection(new EditeurPeriodeSelecteur(
        entree.periodes, periode,
        [page = QPointer<EditeurTvaCa3Page>(this)](const EditeurPeriodeTva& p) {
            if (page) {
                page->selectPeriode(p.id);
            }
        },
        bloc));
    if (tardifs_ && !tardifs_->isEmpty()) {
        addSection(new EditeurDocumentTardifBandeau(
            *tardifs_, [this](const EditeurDocumentTardif& d) { recalculateForTardif(d); },
            [this, periode](const EditeurDocumentTardif& d) { openRegularisation(periode, d); },
            [this](const EditeurDocumentTardif& d) { openAchat(d.achatId, EditeurAchatType::facture); },
            bloc));
    }
    if (EditeurCorrectionsBandeau::aQuelqueChose(periode)) {
        std::function<void()> rouvrir;
        if (periode.statut == EditeurStatutPeriodeTva::preparee) {
            rouvrir = [this, periode] {
                confirmThenRun(
                    u"Rouvrir "_s + periode.libelle + u" et recalculer ?"_s,
                    u"Une correction a été enregistrée après la préparation de la CA3. Rouvrir la période la "
                    u"fait "
                    "recalculer avec le traitement corrigé. Rien n’est déclaré tant que vous ne redéposez pas."_s,
                    u"Rouvrir et recalculer"_s,
                    [id = periode.id](std::shared_ptr<EditeurPeriodesApi> api) { return api->rouvrir(id); },
                    u"Impossible de rouvrir cette période."_s, periode.id, u"Période rouverte"_s,
                    u"La déclaration est recalculée avec la correction enregistrée depuis."_s);
            };
        }
        addSection(new EditeurCorrectionsBandeau(
            periode, corrections_, rouvrir, [this](const QString& id) { openPieceById(id); }, bloc));
    }
    std::function<void()> confirmer;
    std::function<void()> corriger;
    if (!occupe_) {
        confirmer = [this, periode] { openEcheance(periode, false); };
        corriger = [this, periode] { openEcheance(periode, true); };
    }
    addSection(new EditeurEcheanceCarte(periode, maintenant, confirmer, corriger, bloc));
    entreeHaut_ = std::move(entree);
}

void EditeurTvaCa3Page::showCa3Section(const EditeurPeriodeTva& periode,
                                       const std::optional<EditeurCa3>& ca3) {
    const int place = int(sectionsHaut_.size());
    if (ca3) {
        if (declaration_) {
            showDeclaration(periode, *ca3);
            placeSection(sectionCa3_, declaration_, place);
            setVisibleIfChanged(declaration_, true);
        } else {
            placeSection(sectionCa3_, buildDeclaration(periode, *ca3, corpsPeriode_), place);
        }
        delete cycleSansCa3_.data();
        return;
    }
    // While another period's return loads (or fails), the one shown waits hidden for it.
    if (declaration_) {
        setVisibleIfChanged(declaration_, false);
        if (sectionCa3_ == declaration_) {
            sectionCa3_ = nullptr;
        }
    }
    if (ca3_.hasError() && !ca3_.isLoading()) {
        placeSection(
            sectionCa3_,
            new admin::AdminErrorBlock([this, id = periode.id] { scope_.invalidate(editeurCa3Provider(id)); },
                                       admin::AdminErrorBlock::kDefaultMessage, corpsPeriode_),
            place);
    } else if (!qobject_cast<admin::AdminLoadingBlock*>(sectionCa3_.data())) {
        placeSection(sectionCa3_, new admin::AdminLoadingBlock(corpsPeriode_), place);
    }
    placeSection(cycleSansCa3_, buildLifecycleCard(periode, std::nullopt, corpsPeriode_),
                 colonnePeriode_->indexOf(sectionCa3_) + 1);
}

void EditeurTvaCa3Page::showRegularisationsSection(const EditeurPeriodeTva& periode) {
    const int fin = colonnePeriode_->count();
    if (regularisations_.hasValue() && !regularisations_.hasError()) {
        QHash<QString, EditeurPeriodeTva> parId;
        for (const EditeurPeriodeTva& p : periodes_.value().periodes) {
            parId.insert(p.id, p);
        }
        if (panneau_) {
            panneau_->showRegularisations(regularisations_.value(), parId, periode);
            placeSection(sectionRegularisations_, panneau_, fin);
            setVisibleIfChanged(panneau_, true);
            return;
        }
        // Its buttons act on the period shown when they are pressed.
        panneau_ = new EditeurRegularisationsPanneau(
            scope_, regularisations_.value(), parId, periode,
            [this] {
                if (periodeMontree_) {
                    openRegularisation(*periodeMontree_, std::nullopt);
                }
            },
            [this](const EditeurRegularisation& r) { deleteRegularisation(r); }, corpsPeriode_);
        placeSection(sectionRegularisations_, panneau_, fin);
        return;
    }
    if (panneau_) {
        setVisibleIfChanged(panneau_, false);
        if (sectionRegularisations_ == panneau_) {
            sectionRegularisations_ = nullptr;
        }
    }
    if (regularisations_.hasError() && !regularisations_.isLoading()) {
        placeSection(sectionRegularisations_,
                     new admin::AdminErrorBlock(
                         [this, id = periode.id] {
                             scope_.invalidate(editeurRegularisationsProvider(EditeurRegularisationsCle{id}));
                         },
                         admin::AdminErrorBlock::kDefaultMessage, corpsPeriode_),
                     fin);
    } else if (!qobject_cast<admin::AdminLoadingBlock*>(sectionRegularisations_.data())) {
        placeSection(sectionRegularisations_, new admin::AdminLoadingBlock(corpsPeriode_), fin);
    }
}

QWidget* EditeurTvaCa3Page::buildDeclaration(const EditeurPeriodeTva& periode, const EditeurCa3& ca3,
                                             QWidget* parent) {
    auto* bloc = new QWidget(parent);
    bloc->setObjectName(u"editeurTvaDeclaration"_s);
    auto* col = new QVBoxLayout(bloc);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(0);
    declaration_ = bloc;
    declarationHaut_ = buildDeclarationTop(periode, ca3, bloc);
    col->addWidget(declarationHaut_);
    avertissements_ = new EditeurCa3Avertissements(
        ca3, [this](const QString& id) { openPieceById(id); }, bloc);
    col->addWidget(avertissements_);
    apresAvertissements_ =
        new QSpacerItem(0, ca3.avertissements.isEmpty() ? 0 : 16, QSizePolicy::Minimum, QSizePolicy::Fixed);
    col->addSpacerItem(apresAvertissements_);
    auto* tableau = new admin::AdminPanelCard(bloc);
    tableau_ = new EditeurCa3Tableau(
        ca3.lignes, [this](const EditeurLigneCa3& ligne) { openLignePieces(ligne); }, tableau);
    tableau->column()->addWidget(tableau_);
    col->addWidget(tableau);
    declarationBas_ = buildDeclarationBottom(periode, ca3, bloc);
    col->addWidget(declarationBas_);
    entreeDeclaration_ = EntreeDeclaration{
        periode, ca3, periodesAnterieuresNonDeposees(periodes_.value().periodes, periode), occupe_};
    return bloc;
}

void EditeurTvaCa3Page::showDeclaration(const EditeurPeriodeTva& periode, const EditeurCa3& ca3) {
    EntreeDeclaration entree{periode, ca3,
                             periodesAnterieuresNonDeposees(periodes_.value().periodes, periode), occupe_};
    if (entreeDeclaration_ == entree) {
        return;
    }
    auto* col = static_cast<QVBoxLayout*>(declaration_->layout());
    QWidget* haut = buildDeclarationTop(periode, ca3, declaration_);
    delete col->replaceWidget(declarationHaut_, haut);
    delete declarationHaut_.data();
    declarationHaut_ = haut;
    avertissements_->showAvertissements(ca3);
    apresAvertissements_->changeSize(0, ca3.avertissements.isEmpty() ? 0 : 16, QSizePolicy::Minimum,
                                     QSizePolicy::Fixed);
    col->invalidate();
    tableau_->showLignes(ca3.lignes);
    QWidget* bas = buildDeclarationBottom(periode, ca3, declaration_);
    delete col->replaceWidget(declarationBas_, bas);
    delete declarationBas_.data();
    declarationBas_ = bas;
    entreeDeclaration_ = std::move(entree);
}

QWidget* EditeurTvaCa3Page::buildDeclarationTop(const EditeurPeriodeTva& periode, const EditeurCa3& ca3,
                                                QWidget* parent) {
    const AppColors& c = colors(parent);
    auto* bloc = new QWidget(parent);
    auto* col = new QVBoxLayout(bloc);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(0);

    // Source banner.
    const bool figee = ca3.vientDuSnapshot();
    auto* source = new EditeurBoiteTeintee(figee ? c.primary : c.textSecondary, bloc, 8, 28);
    source->setObjectName(u"editeurTvaBandeauSource"_s);
    auto* r = new QHBoxLayout;
    r->setSpacing(space::s10);
    r->addWidget(iconeEditeur(figee ? KitIcon::box : KitIcon::calculator, 20,
                              figee ? c.primary : c.textSecondary, source),
                 0, Qt::AlignTop);
    auto* textes = new QVBoxLayout;
    textes->setSpacing(space::s2);
    textes->addWidget(texteEditeur(figee ? u"Déclaration déposée — lecture de la version figée"_s
                                         : u"Calcul en cours — recalculé à chaque consultation"_s,
                                   EditeurStyleTexte::grasCorps, source));
    textes->addWidget(texteEditeur(
        figee ? u"Aucune donnée mutable n’est relue : ces chiffres sont exactement ceux qui "
                "ont été déposés."_s
              : u"Formulaire "_s + QString::number(ca3.millesimeCa3) + u" · moteur "_s + ca3.versionMoteur,
        EditeurStyleTexte::petit, source, true));
    if (ca3.declarationNeant) {
        textes->addSpacing(space::s6);
        textes->addWidget(new admin::AdminStatusChip(u"Déclaration néant — à déposer quand même"_s,
                                                     c.textSecondary, source),
                          0, Qt::AlignLeft);
    }
    r->addLayout(textes, 1);
    if (!figee) {
        r->addWidget(boutonEditeur(source, u"Recalculer"_s, ButtonKind::text, KitIcon::refresh,
                                   u"editeurTvaRecalculer"_s,
                                   [this, id = periode.id] { scope_.invalidate(editeurCa3Provider(id)); }),
                     0, Qt::AlignTop);
    }
    source->colonne()->addLayout(r);
    col->addWidget(source);

    if (ca3.anomalieReportCredit) {
        col->addSpacing(space::s12);
        auto* report =
            new EditeurEncadre(EditeurTon::avertissement, KitIcon::folder,
                               u"Report de crédit de TVA — ligne 22"_s, *ca3.anomalieReportCredit, bloc);
        report->setObjectName(u"editeurTvaReportCredit"_s);
        const QList<EditeurPeriodeTva> anterieures =
            periodesAnterieuresNonDeposees(periodes_.value().periodes, periode);
        if (!anterieures.isEmpty()) {
            auto* puces = new QWidget(report);
            auto* flux = new FlowLayout(puces, 8, 6);
            flux->setContentsMargins(0, 0, 0, 0);
            for (const EditeurPeriodeTva& p : anterieures) {
                flux->addWidget(boutonEditeur(puces, u"Ouvrir "_s + p.libelle, ButtonKind::outlined,
                                              KitIcon::openInNew, u"editeurTvaOuvrirAnterieure"_s,
                                              [this, id = p.id] { selectPeriode(id); }));
            }
            report->colonne()->addWidget(puces);
        }
        col->addWidget(report);
    }

    // Key figures.
    col->addSpacing(space::s16);
    auto* chiffres = new QWidget(bloc);
    chiffres->setObjectName(u"editeurTvaChiffres"_s);
    auto* flux = new FlowLayout(chiffres, 12, 12);
    flux->setContentsMargins(0, 0, 0, 0);
    flux->setEqualLineHeights(true);
    const bool credit = !montantEstNul(ca3.credit);
    const auto addFigureCard = [&](const QString& libelle, const QString& valeur, const QString& sous) {
        GlassStatCard::Stat s;
        s.label = libelle;
        s.value = valeur;
        s.subtitle = sous;
        s.width = kLargeurCarteChiffre;
        flux->addWidget(GlassStatCard::stat(s, chiffres));
    };
    addFigureCard(u"TVA BRUTE"_s, formaterMontantEur(ca3.totalBrut), u"Collectée et autoliquidée"_s);
    addFigureCard(u"TVA DÉDUCTIBLE"_s, formaterMontantEur(ca3.totalDeductible),
                  u"Achats et immobilisations"_s);
    if (credit) {
        addFigureCard(u"CRÉDIT DE TVA"_s, formaterMontantEur(ca3.credit), u"Reportable ou remboursable"_s);
    } else {
        addFigureCard(u"NET À PAYER"_s, formaterMontantEur(ca3.netDu),
                      u"Payable au dépôt de la déclaration"_s);
    }
    addFigureCard(u"ÉLÉMENTS RETENUS"_s, QString::number(ca3.nbElementsContributeurs()),
                  u"Examinés : "_s + QString::number(ca3.nbPiecesAchat) + u" achat(s) · "_s +
                      QString::number(ca3.nbVentes) + u" vente(s) · "_s +
                      QString::number(ca3.nbRegularisations) + u" régularisation(s)"_s);
    col->addWidget(chiffres);

    // The warnings follow, in the return's column, where they stay from one period to the next.
    col->addSpacing(space::s16);
    return bloc;
}

QWidget* EditeurTvaCa3Page::buildDeclarationBottom(const EditeurPeriodeTva& periode, const EditeurCa3& ca3,
                                                   QWidget* parent) {
    auto* bloc = new QWidget(parent);
    auto* col = new QVBoxLayout(bloc);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(0);
    if (!ca3.divergencesExigibilite.isEmpty()) {
        col->addSpacing(space::s12);
        col->addWidget(
            texteEditeur(QString::number(ca3.divergencesExigibilite.size()) +
                             u" pièce(s) portent une date d’exigibilité différente de celle que le moteur "
                             "recalculerait. La date STOCKÉE fait foi : rien n’a été déplacé, l’écart est "
                             "seulement signalé."_s,
                         EditeurStyleTexte::petit, bloc, true));
    }
    col->addSpacing(space::s16);
    col->addWidget(buildLifecycleCard(periode, ca3, bloc));
    return bloc;
}

void EditeurTvaCa3Page::openLignePieces(const EditeurLigneCa3& ligne) {
    if (!periodeMontree_) {
        return;
    }
    const EditeurPeriodeTva periode = *periodeMontree_;
    launch(this, [this, periode, ligne]() -> QCoro::Task<> {
        const QPointer<EditeurTvaCa3Page> vivant(this);
        auto ouverture = showTavikModal(
            this,
            std::make_unique<EditeurPiecesLigneSheet>(scope_, ligne, periode.id, periode.libelle,
                                                      [this, vivant](const EditeurAchat& a) {
                                                          if (vivant) {
                                                              openAchat(a.id, a.type);
                                                          }
                                                      }),
            tvaSheetOptions());
        co_await ouverture;
    });
}

QWidget* EditeurTvaCa3Page::buildLifecycleCard(const EditeurPeriodeTva& periode,
                                               const std::optional<EditeurCa3>& ca3, QWidget* parent) {
    auto* carte = new admin::AdminPanelCard(parent, 16);
    carte->setObjectName(u"editeurTvaCycleDeVie"_s);
    QVBoxLayout* col = carte->column();
    col->setSpacing(0);
    auto* tete = new QHBoxLayout;
    tete->addWidget(texteEditeur(u"Cycle de vie de la déclaration"_s, EditeurStyleTexte::grasCorps, carte),
                    1);
    tete->addWidget(chipStatutPeriode(carte, periode.statut));
    col->addLayout(tete);
    col->addSpacing(space::s8);
    col->addWidget(
        texteEditeur(statutPeriodeSentence(periode.statut), EditeurStyleTexte::corps, carte, true));
    if (periode.filedAt) {
        QString depot = u"Déposée le "_s + formatDateNumeriqueFr(periode.filedAt->date());
        if (periode.hashSnapshot) {
            depot += u" · empreinte "_s + periode.hashSnapshot->left(12) + u"…"_s;
        }
        col->addSpacing(space::s6);
        QLabel* l = texteEditeur(depot, EditeurStyleTexte::petit, carte, true);
        l->setObjectName(u"editeurTvaDeposeeLe"_s);
        col->addWidget(l);
    }
    auto* boutons = new QWidget(carte);
    auto* flux = new FlowLayout(boutons, 10, 10);
    flux->setContentsMargins(0, 0, 0, 0);
    bool unBouton = false;
    if (periode.peutPreparer()) {
        QPushButton* b = boutonEditeur(boutons, u"Préparer la déclaration"_s, ButtonKind::filled,
                                       KitIcon::listCheck, u"editeurTvaPreparer"_s, [this, periode, ca3] {
                                           if (ca3) {
                                               prepare(periode, *ca3);
                                           }
                                       });
        b->setEnabled(!occupe_ && periode.peutPreparerMaintenant() && ca3.has_value());
        b->setToolTip(
            periode.peutPreparerMaintenant()
                ? QString()
                : u"Confirmez d’abord la date limite de dépôt : c’est celle de votre espace professionnel "
                  "qui fait foi."_s);
        flux->addWidget(b);
        unBouton = true;
    }
    if (periode.peutRouvrir()) {
        QPushButton* b = boutonEditeur(
            boutons, u"Rouvrir"_s, ButtonKind::outlined, KitIcon::lockOpen, u"editeurTvaRouvrir"_s,
            [this, periode] {
                confirmThenRun(
                    u"Rouvrir la déclaration ?"_s,
                    u"La période repasse en brouillon et sera recalculée à partir des pièces à jour. "
                    "C’est le geste normal quand une facture arrive après la pré-clôture."_s,
                    u"Rouvrir"_s,
                    [id = periode.id](std::shared_ptr<EditeurPeriodesApi> api) { return api->rouvrir(id); },
                    u"Impossible de rouvrir cette déclaration."_s, periode.id, u"Déclaration rouverte"_s,
                    std::nullopt);
            });
        b->setEnabled(!occupe_);
        flux->addWidget(b);
        unBouton = true;
    }
    if (periode.peutDeposer()) {
        QPushButton* b = boutonEditeur(boutons, u"Déposer"_s, ButtonKind::filled, KitIcon::send,
                                       u"editeurTvaDeposer"_s, [this, periode, ca3] {
                                           if (ca3) {
                                               fileDeclaration(periode, *ca3);
                                           }
                                       });
        b->setEnabled(!occupe_ && ca3.has_value());
        flux->addWidget(b);
        unBouton = true;
    }
    if (periode.peutVerrouiller()) {
        QPushButton* b = boutonEditeur(
            boutons, u"Verrouiller"_s, ButtonKind::outlined, KitIcon::padlock, u"editeurTvaVerrouiller"_s,
            [this, periode] {
                confirmThenRun(
                    u"Verrouiller définitivement ?"_s,
                    u"La période ne pourra plus changer d’état. Le coffre reste ouvert : les documents "
                    "(accusé de réception, justificatif de paiement) peuvent toujours y être "
                    "déposés."_s,
                    u"Verrouiller"_s,
                    [id = periode.id](std::shared_ptr<EditeurPeriodesApi> api) {
                        return api->verrouiller(id);
                    },
                    u"Impossible de verrouiller cette période."_s, periode.id, u"Période verrouillée"_s,
                    std::nullopt);
            });
        b->setEnabled(!occupe_);
        flux->addWidget(b);
        unBouton = true;
    }
    if (periode.statut == EditeurStatutPeriodeTva::brouillon) {
        QPushButton* b =
            boutonEditeur(boutons, u"Corriger les bornes"_s, ButtonKind::text, KitIcon::calendar,
                          u"editeurTvaCorrigerBornes"_s, [this, periode] { openPeriodeCreation(periode); });
        b->setEnabled(!occupe_);
        flux->addWidget(b);
        unBouton = true;
    }
    if (unBouton) {
        col->addSpacing(space::s14);
        col->addWidget(boutons);
    } else {
        delete boutons;
        col->addSpacing(space::s12);
        col->addWidget(texteEditeur(u"Aucune transition disponible dans cet état."_s,
                                    EditeurStyleTexte::corps, carte, true));
    }
    if (periode.estFigee) {
        col->addSpacing(space::s12);
        col->addWidget(
            texteEditeur(u"Une pièce qui relèverait de cette période et qui arriverait maintenant ne la "
                         "modifiera pas : elle se rattrape par une régularisation sur une période "
                         "ultérieure."_s,
                         EditeurStyleTexte::corps, carte, true));
    }
    return carte;
}

void EditeurTvaCa3Page::setOccupe(bool occupe) {
    if (occupe_ != occupe) {
        occupe_ = occupe;
        scheduleBuild();
    }
}

void EditeurTvaCa3Page::runCall(Appel appel, QString repli, QString periodeId, QString titre,
                                std::optional<QString> description,
                                std::function<bool(const std::exception&)> refus,
                                std::function<QCoro::Task<>(std::exception_ptr)> forcer,
                                std::function<void()> ensuite) {
    setOccupe(true);
    launch(
        this, [this, appel, repli, periodeId, titre, description, refus, forcer, ensuite]() -> QCoro::Task<> {
            const QPointer<EditeurTvaCa3Page> vivant(this);
            std::exception_ptr aForcer;
            try {
                auto envoi = appel(scope_.read(editeurPeriodesApiProvider));
                co_await envoi;
                if (vivant) {
                    refreshPeriode(periodeId);
                    Toast::success(this, titre, description);
                }
            } catch (const std::exception& e) {
                // a refusal the user may override is held for the question that follows
                if (refus && refus(e)) {
                    qCWarning(lcTavik).noquote() << "Dépôt refusé, sortie explicite proposée :" << e.what();
                    aForcer = std::current_exception();
                } else {
                    qCWarning(lcTavik).noquote() << "Action CA3 éditeur en échec :" << e.what();
                    if (vivant) {
                        showFailure(e, repli);
                    }
                }
            }
            if (!vivant) {
                co_return;
            }
            setOccupe(false);
            if (ensuite) {
                ensuite();
            }
            if (aForcer && forcer) {
                auto forcage = forcer(aForcer);
                co_await forcage;
            }
        });
}

void EditeurTvaCa3Page::showFailure(const std::exception& e, const QString& repli) {
    QString titre = u"Action impossible"_s;
    if (estCa3Bloquante(e)) {
        titre = u"Avertissements critiques"_s;
    } else if (estDroitPerimeAuDepot(e)) {
        titre = u"Droit de récupération expiré"_s;
    } else if (estDepotHorsOrdre(e)) {
        titre = u"Déclaration antérieure manquante"_s;
    } else if (estPeriodeFigee(e)) {
        titre = u"Période figée"_s;
    }
    Toast::error(this, titre, messageErreurEditeur(e, repli));
}

void EditeurTvaCa3Page::confirmThenRun(QString titreDialogue, QString message, QString libelle, Appel appel,
                                       QString repli, QString periodeId, QString titre,
                                       std::optional<QString> description, bool destructif) {
    launch(this, [=, this]() -> QCoro::Task<> {
        const QPointer<EditeurTvaCa3Page> vivant(this);
        auto question = showConfirmDialog(
            this, ConfirmQuestion{titreDialogue, message, libelle, u"Annuler"_s, destructif}, true,
            TavikModalVariant::centeredDialog);
        const bool oui = co_await question;
        if (vivant && oui) {
            runCall(appel, repli, periodeId, titre, description);
        }
    });
}

void EditeurTvaCa3Page::prepare(EditeurPeriodeTva periode, EditeurCa3 ca3) {
    const auto appelPreparer = [id = periode.id](bool forcer) {
        return [id, forcer](std::shared_ptr<EditeurPeriodesApi> api) { return api->preparer(id, forcer); };
    };
    const QString repli = u"Impossible de préparer cette déclaration."_s;
    const QString titre = u"Déclaration préparée"_s;
    const QString description =
        u"La pré-clôture est un brouillon : elle reste recalculable tant que la déclaration n’est pas déposée."_s;
    if (!ca3.estBloquante) {
        runCall(appelPreparer(false), repli, periode.id, titre, description);
        return;
    }
    confirmThenRun(
        u"Préparer malgré les avertissements critiques ?"_s,
        u"Cette déclaration porte "_s + QString::number(ca3.critiques().size()) +
            u" avertissement(s) critique(s). Les forcer est possible, mais le forçage est enregistré "
            "et devra être justifié."_s,
        u"Préparer quand même"_s, appelPreparer(true), repli, periode.id, titre, description);
}

void EditeurTvaCa3Page::fileDeclaration(EditeurPeriodeTva periode, EditeurCa3 ca3) {
    const QList<EditeurPeriodeTva> anterieures =
        periodesAnterieuresNonDeposees(periodes_.value().periodes, periode);
    launch(this, [this, periode, ca3, anterieures]() -> QCoro::Task<> {
        const QPointer<EditeurTvaCa3Page> vivant(this);
        auto ouverture = showTavikModal<EditeurDepotConfirmation>(
            this, std::make_unique<EditeurDepotSheet>(periode, ca3, anterieures), tvaSheetOptions());
        const std::optional<EditeurDepotConfirmation> depot = co_await ouverture;
        if (!vivant || !depot) {
            co_return;
        }
        runCall([id = periode.id,
                 d = *depot](std::shared_ptr<EditeurPeriodesApi> api) { return api->deposer(id, d); },
                u"Impossible de déposer cette déclaration."_s, periode.id, u"Déclaration déposée"_s,
                u"Le contenu est figé et scellé. Pensez à ranger l’accusé de réception dans le coffre dès sa "
                "réception."_s,
                [](const std::exception& e) { return estDepotHorsOrdre(e); },
                [this, periode, d = *depot, anterieures](std::exception_ptr refus) {
                    return forceDepotHorsOrdre(periode, d, refus, anterieures);
                });
    });
}

QCoro::Task<> EditeurTvaCa3Page::forceDepotHorsOrdre(EditeurPeriodeTva periode, EditeurDepotOptions depot,
                                                     std::exception_ptr refus,
                                                     QList<EditeurPeriodeTva> anterieures) {
    const QPointer<EditeurTvaCa3Page> vivant(this);
    QStringList lignes;
    try {
        std::rethrow_exception(refus);
    } catch (const std::exception& e) {
        // reads the refusal's missing periods into the question
        for (const EditeurPeriodeManquante& m : periodesManquantesDuRefus(e)) {
            lignes << u"• "_s + m.libelle +
                          (m.statut.isEmpty() ? QString() : u" ("_s + m.statut.toLower() + u")"_s);
        }
    }
    if (lignes.isEmpty()) {
        for (const EditeurPeriodeTva& p : anterieures) {
            lignes << u"• "_s + p.libelle + u" ("_s + editeurLibelle(p.statut).toLower() + u")"_s;
        }
    }
    QString message = lignes.join(u'\n');
    if (!lignes.isEmpty()) {
        message += u"\n\n"_s;
    }
    message +=
        u"Le crédit de TVA de la ligne 27 d’une période devient la ligne 22 de la suivante : déposer dans le "
        "désordre déclare un report qui n’existe pas encore, ou en perd un. Ne poursuivez que si ces "
        "périodes ne "
        "seront jamais déposées dans Tavik (déclaration papier, reprise d’historique incomplète). La "
        "confirmation est figée dans la déclaration."_s;
    auto question =
        showConfirmDialog(this,
                          ConfirmQuestion{u"Déposer alors qu’une déclaration antérieure manque ?"_s, message,
                                          u"Déposer hors ordre"_s, u"Annuler"_s, true},
                          true, TavikModalVariant::centeredDialog);
    const bool oui = co_await question;
    if (!vivant || !oui) {
        co_return;
    }
    depot.confirmerDepotHorsOrdre = true;
    runCall(
        [id = periode.id, depot](std::shared_ptr<EditeurPeriodesApi> api) { return api->deposer(id, depot); },
        u"Impossible de déposer cette déclaration."_s, periode.id, u"Déclaration déposée hors ordre"_s,
        u"Le dépôt hors ordre est enregistré dans la déclaration scellée, avec la liste des périodes "
        "manquantes."_s);
}

void EditeurTvaCa3Page::openEcheance(EditeurPeriodeTva periode, bool corriger) {
    launch(this, [this, periode, corriger]() -> QCoro::Task<> {
        const QPointer<EditeurTvaCa3Page> vivant(this);
        auto ouverture = showTavikModal<EditeurEcheanceConfirmation>(
            this, std::make_unique<EditeurEcheanceSheet>(periode, corriger), tvaSheetOptions());
        const std::optional<EditeurEcheanceConfirmation> r = co_await ouverture;
        if (!vivant || !r) {
            co_return;
        }
        setOccupe(true);
        try {
            auto envoi = scope_.read(editeurPeriodesApiProvider)
                             ->confirmerEcheance(periode.id, r->date, r->note, r->source);
            co_await envoi;
            if (vivant) {
                refreshPeriode(periode.id);
                Toast::success(this, u"Échéance confirmée"_s,
                               u"La préparation de la déclaration est débloquée."_s);
            }
        } catch (const std::exception& e) {
            // logged on the returns' own line before the page's failure
            qCWarning(lcTavik).noquote() << "Action CA3 éditeur en échec :" << e.what();
            if (vivant) {
                showFailure(e, u"Impossible d’enregistrer cette échéance."_s);
            }
        }
        if (vivant) {
            setOccupe(false);
        }
    });
}

void EditeurTvaCa3Page::openPeriodeCreation(std::optional<EditeurPeriodeTva> periode) {
    launch(this, [this, periode]() -> QCoro::Task<> {
        const QPointer<EditeurTvaCa3Page> vivant(this);
        auto ouverture = showTavikModal<EditeurPeriodeTva>(
            this, std::make_unique<EditeurPeriodeSheet>(scope_, periode), tvaSheetOptions());
        const std::optional<EditeurPeriodeTva> r = co_await ouverture;
        if (!vivant || !r) {
            co_return;
        }
        selectPeriode(r->id);
        if (periode) {
            refreshPeriode(r->id);
        } else {
            refreshPeriodes();
        }
        if (periode && periode->echeanceConfirmee && !r->echeanceConfirmee) {
            Toast::warning(
                this, u"Échéance à reconfirmer"_s,
                u"Les bornes ont changé : la confirmation de la date limite de dépôt est annulée. Vérifiez "
                "la date dans votre espace professionnel, puis confirmez-la — la préparation de la "
                "déclaration reste bloquée jusque-là."_s);
            co_return;
        }
        Toast::success(this, periode ? u"Période corrigée"_s : u"Période créée"_s, r->libelle);
    });
}

void EditeurTvaCa3Page::openRegularisation(EditeurPeriodeTva periode,
                                           std::optional<EditeurDocumentTardif> document) {
    if (regularisationEnCours_) {
        return;
    }
    EditeurRegularisationOuverture o;
    o.periodes = periodes_.hasValue() ? periodes_.value().periodes : QList<EditeurPeriodeTva>();
    if (document) {
        for (const EditeurPeriodeTva& p : o.periodes) {
            if (p.id == document->periodeId) {
                o.periodeOrigine = p;
                break;
            }
        }
        o.achatId = document->achatId;
        o.montantInitial = document->montantTva;
        o.dateExigibiliteOrigine = document->dateExigibilite;
    }
    o.typeInitial = EditeurTypeRegularisation::omissionTvaDeductible;
    if (!periode.estFigee) {
        o.periodeRattrapageId = periode.id;
    }
    regularisationEnCours_ = true;
    launch(this, [this, o]() -> QCoro::Task<> {
        const QPointer<EditeurTvaCa3Page> vivant(this);
        auto ouverture = showTavikModal<EditeurRegularisation>(
            this, std::make_unique<EditeurRegularisationSheet>(scope_, o), tvaSheetOptions());
        const std::optional<EditeurRegularisation> r = co_await ouverture;
        if (!vivant) {
            co_return;
        }
        regularisationEnCours_ = false;
        if (!r) {
            co_return;
        }
        refreshPeriode(r->periodeRattrapageId);
        if (!r->avertissements.isEmpty()) {
            const EditeurAvertissement& a = r->avertissements.first();
            Toast::warning(this,
                           titreBandeauAvertissementEditeur(a.code).value_or(
                               u"Régularisation ouverte — un point à vérifier"_s),
                           a.message);
            co_return;
        }
        Toast::success(this, u"Régularisation ouverte"_s,
                       u"Ligne "_s + r->numeroAffiche + u" de "_s + r->periodeRattrapageLibelle + u"."_s);
    });
}

void EditeurTvaCa3Page::deleteRegularisation(EditeurRegularisation regularisation) {
    launch(this, [this, regularisation]() -> QCoro::Task<> {
        const QPointer<EditeurTvaCa3Page> vivant(this);
        auto question =
            showConfirmDialog(this,
                              ConfirmQuestion{u"Supprimer cette régularisation ?"_s,
                                              u"Elle ne sera plus reprise sur la période de rattrapage. La "
                                              "pièce d’origine, elle, ne bouge pas."_s,
                                              u"Supprimer"_s, u"Annuler"_s, true},
                              true, TavikModalVariant::centeredDialog);
        const bool oui = co_await question;
        if (!vivant || !oui) {
            co_return;
        }
        setOccupe(true);
        try {
            auto envoi = scope_.read(editeurRegularisationsApiProvider)->supprimer(regularisation.id);
            co_await envoi;
            if (vivant) {
                refreshPeriode(regularisation.periodeRattrapageId);
                Toast::success(this, u"Régularisation supprimée"_s);
            }
        } catch (const std::exception& e) {
            // logged on the returns' own line before the page's failure
            qCWarning(lcTavik).noquote() << "Action CA3 éditeur en échec :" << e.what();
            if (vivant) {
                showFailure(e, u"Impossible de supprimer cette régularisation."_s);
            }
        }
        if (vivant) {
            setOccupe(false);
        }
    });
}

void EditeurTvaCa3Page::recalculateForTardif(EditeurDocumentTardif d) {
    launch(this, [this, d]() -> QCoro::Task<> {
        const QPointer<EditeurTvaCa3Page> vivant(this);
        auto question = showConfirmDialog(
            this,
            ConfirmQuestion{u"Rouvrir "_s + d.periodeLibelle + u" et recalculer ?"_s,
                            u"La pièce reste rattachée à cette période : la rouvrir la fait "
                            "entrer dans le calcul, comme elle aurait dû l’être."_s,
                            u"Rouvrir et recalculer"_s},
            true, TavikModalVariant::centeredDialog);
        const bool oui = co_await question;
        if (!vivant || !oui) {
            co_return;
        }
        // Once the reopening has answered, the document's period is shown whatever it gave.
        runCall([id = d.periodeId](std::shared_ptr<EditeurPeriodesApi> api) { return api->rouvrir(id); },
                u"Impossible de rouvrir cette période."_s, d.periodeId, u"Période rouverte"_s,
                u"La déclaration est recalculée avec la pièce arrivée depuis."_s, {}, {},
                [this, id = d.periodeId] { selectPeriode(id); });
    });
}

void EditeurTvaCa3Page::openPieceById(const QString& achatId) {
    launch(this, [this, achatId]() -> QCoro::Task<> {
        const QPointer<EditeurTvaCa3Page> vivant(this);
        try {
            auto lecture = scope_.future(editeurAchatDetailProvider(achatId));
            const EditeurAchatDetail detail = co_await lecture;
            if (vivant) {
                openAchat(detail.achat.id, detail.achat.type);
            }
        } catch (const std::exception& e) {
            // logged on the returns' own line before the toast
            qCWarning(lcTavik).noquote() << "Pièce illisible :" << e.what();
            if (vivant) {
                Toast::error(this, u"Pièce illisible"_s, messageErreurEditeur(e));
            }
        }
    });
}

void EditeurTvaCa3Page::openAchat(const QString& achatId, EditeurAchatType type) {
    const QString lieu = type == EditeurAchatType::avoir ? RouteNames::adminEditeurAvoirDetailFor(achatId)
                                                         : RouteNames::adminEditeurAchatDetailFor(achatId);
    pushRoute(lieu);
}

void EditeurTvaCa3Page::pushRoute(const QString& lieu) {
    launch(this, [this, lieu]() -> QCoro::Task<> {
        auto ouverture = scope_.read(appRouterProvider)->router().push(lieu);
        co_await ouverture;
    });
}

void EditeurTvaCa3Page::refreshPeriode(const QString& periodeId) {
    scope_.invalidate(editeurPeriodeProvider(periodeId));
    scope_.invalidate(editeurCa3Provider(periodeId));
    scope_.invalidate(editeurRegularisationsProvider(EditeurRegularisationsCle{periodeId}));
    refreshPeriodes();
}

void EditeurTvaCa3Page::refreshPeriodes() {
    scope_.invalidate(editeurPeriodesProvider(EditeurPeriodesFiltre{}));
    scope_.invalidate(editeurDocumentsTardifsProvider(EditeurDocumentsTardifsCle{}));
}

}  // namespace tavik::editeur
