/*
 * Draws the CA3 VAT return of the current establishment for a month or a quarter, or the state
 * that takes its place. rebuild() checks the preconditions, then listens to the tax settings; the
 * regime they carry leads either to a view without CA3 or to listenToPreview(), whose answers
 * showPreview() draws. Views are swapped whole through remplacer(), so whatever must outlast a
 * redraw, such as the chosen periods or the last failure toasted, lives in members. Amounts are
 * formatted as they arrive in the preview; the page adds up nothing itself.
 */
#include "features/staff/comptabilite/pages/tva_calcul_page.h"

#include "core/api/app_exception.h"
#include "core/permissions/current_permissions.h"
#include "core/state/current_context_providers.h"
#include "features/staff/comptabilite/sheets/info_comprendre_tva_sheet.h"
#include "features/staff/comptabilite/state/ca3_providers.h"
#include "features/staff/comptabilite/utils/montant_tva_format.h"
#include "features/staff/comptabilite/widgets/etats_vues.h"
#include "platform/async/launch.h"
#include "platform/time/clock_provider.h"
#include "router/app_router.h"
#include "router/route_names.h"
#include "shared/components/glass/glass_card.h"
#include "shared/components/gradients/feature_hero_background.h"
#include "shared/components/scale_down_label.h"
#include "shared/components/tavik_primary_button.h"
#include "shared/components/toast/toast.h"
#include "shared/layouts/flow_layout.h"
#include "shared/widgets/centered_scroll_column.h"
#include "shared/widgets/empty_state_widget.h"
#include "shared/widgets/icon_button.h"
#include "shared/widgets/kit_drop_down.h"
#include "shared/widgets/list_header_bar.h"
#include "theme/app_breakpoints.h"
#include "theme/app_colors.h"
#include "theme/app_metrics.h"
#include "theme/context_extensions.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace tavik::comptabilite {

namespace {

// Shown under both B-2 and B-3, since the result depends on the deductible total too.
const QString kNoteDeductible =
    u"La TVA déductible est calculée sur les achats consommables saisis dans Tavik. Pensez à ajouter le "
    u"reste "
    u"(loyer, abonnements, honoraires, frais etc.)"_s;

const QString kTexteLegal =
    u"Tavik produit votre comptabilité sur la base des opérations enregistrées dans l'application : ventes "
    u"encaissées, factures fournisseurs et leurs paiements, mouvements de stock, factures clients pro. Les "
    u"états "
    u"comptables, déclarations de TVA et FEC sont calculés à partir de ces données uniquement.\n\n"
    u"Toute opération non saisie dans Tavik n'apparaît dans aucun calcul et n'est pas couverte. Cela inclut "
    u"notamment :\n\n"
    u"   - les achats et investissements (matériel, mobilier, travaux, véhicule, etc.) ;\n"
    u"   - l'ensemble des mouvements de votre compte bancaire professionnel (loyer, énergie, assurance, "
    u"télécoms, honoraires, frais bancaires, emprunts, apports, etc.) ;\n"
    u"   - les opérations de paie et charges sociales ;\n"
    u"   - toute écriture ponctuelle saisie en dehors de Tavik.\n\n"
    u"En tant que gérant, vous restez seul responsable de l'exhaustivité et de l'exactitude de votre "
    u"comptabilité, ainsi que du dépôt et de la télétransmission de vos déclarations fiscales et sociales. "
    u"Nous "
    u"recommandons la revue annuelle de vos comptes par un expert-comptable, notamment avant le dépôt de "
    u"votre "
    u"liasse fiscale.\n\n"
    u"Pour la sécurisation des encaissements, Tavik délivre une attestation individuelle de l'éditeur "
    u"(article "
    u"286-I-3° bis du Code général des impôts)."_s;

QString descriptionErreurParametres(const AppException& e) {
    // A failure without a code becomes an empty string, which matches no case and so ends on the
    // general sentence.
    const QString code = e.code().value_or(QString());
    if (code == u"FORBIDDEN") {
        return u"Vous n'avez pas accès à la comptabilité de cet établissement."_s;
    }
    if (code == u"CA3_PARAMETRES_FISCAUX_ABSENTS") {
        return u"Les paramètres fiscaux de l'établissement ne sont pas encore configurés."_s;
    }
    return u"Le chargement du régime de TVA a échoué. Réessayez plus tard."_s;
}

// Turns a failed preview into a sentence for the toast. Several codes mean that the regime changed
// after the page read it, which is why their texts ask for a refresh or a retry. Codes are
// compared whole and with case; an unknown or absent one falls through to the general text after
// the loop.
QString descriptionErreurPreview(const AppException& e) {
    const QString code = e.code().value_or(QString());
    const struct {
        const char16_t* code;
        const char16_t* texte;
    } textes[] = {
        {u"EXERCICE_INTROUVABLE", u"Aucun exercice comptable ne couvre cette période."},
        {u"EXERCICE_CLOTURE", u"L'exercice de cette période est clôturé."},
        {u"FORBIDDEN", u"Vous n'avez pas accès à la comptabilité de cet établissement."},
        {u"CA3_REGIME_FRANCHISE",
         u"Votre établissement est passé en franchise en base : aucune CA3 à produire. Actualisez la page."},
        {u"CA3_REGIME_SIMPLIFIE",
         u"Votre établissement est passé au réel simplifié : la TVA se déclare via la "
         u"CA12 annuelle, pas la CA3. Actualisez la page."},
        {u"CA3_PARAMETRES_FISCAUX_ABSENTS",
         u"Les paramètres fiscaux de l'établissement ne sont pas encore configurés."},
        {u"CA3_PERIODE_FORMAT_INVALIDE",
         u"La période demandée ne correspond plus à la périodicité du régime actuel. "
         u"Réessayez pour resynchroniser."},
    };
    for (const auto& t : textes) {
        if (code == QStringView(t.code)) {
            return QString::fromUtf16(t.texte);
        }
    }
    return u"Le calcul de la TVA a échoué. Réessayez plus tard."_s;
}

// The regime is read from the preview's own metadata, not from trimestriel_, so the label
// describes the answer being shown. Regimes other than the two named ones are told apart by
// periodicity: quarterly gives "Régime trimestriel", anything else "Régime mensuel".
QString libelleRegime(const Ca3Metadata& metadata) {
    switch (metadata.regimeTva) {
        case RegimeTva::franchiseBase:
            return u"Franchise en base"_s;
        case RegimeTva::reelSimplifie:
            return u"Réel simplifié"_s;
        default:
            return u"Régime "_s + (metadata.periodicite == Ca3PeriodiciteType::trimestrielle
                                       ? u"trimestriel"_s
                                       : u"mensuel"_s);
    }
}

// One row of a frame: the box, the label and the amount, in the proportions 1, 3 and 2.
struct LigneCadre {
    QString caseNumero;
    QString libelle;
    // Not owned: points into the preview being drawn, so a row must be used before that preview
    // goes away.
    const Ca3Montant* montant;
    // Marks the total of a frame. Last and defaulted, so ordinary rows can leave it out of their
    // braces.
    bool accent = false;
};

}  // namespace

// The period options and racine_ have to be ready before rebuild(), which can run as far as
// listenToPreview() and always needs the layout to put a view in. The options are computed once
// here and are not refreshed while the page lives.
TvaCalculPage::TvaCalculPage(Scope scope, QWidget* parent) : QWidget(parent), scope_(scope) {
    setObjectName(u"tvaCalculPage"_s);
    const QDateTime maintenant = scope_.read(clockProvider)->now();
    optionsMois_ = ca3PeriodeOptions(maintenant);
    optionsTrimestres_ = ca3PeriodeTrimestreOptions(maintenant);
    const AppColors& c = colors(this);
    // A QWidget subclass does not paint a style sheet background by itself; without this attribute
    // the page's own background rule would have no effect.
    setAttribute(Qt::WA_StyledBackground);
    // One sheet for the page's cards, set once: the frames are styled by name.
    setStyleSheet(
        u"QWidget#tvaCalculPage { background: %1; }"
        "QFrame#tvaCadre { background: %2; border: 1px solid %3; border-radius: " TAVIK_SHEET_RADIUS(sheet) "; }"
        "QWidget#tvaCadreBande { background: %4; }"
        "QFrame#tvaTrait { background: %3; border: none; }"_s.arg(sheetColor(c.background),
                                                                  sheetColor(c.surface), sheetColor(c.border),
                                                                  sheetColor(c.surfaceMuted)));
    racine_ = new QVBoxLayout(this);
    racine_->setContentsMargins(0, 0, 0, 0);
    racine_->setSpacing(0);
    // These three listeners do not fire on registration, hence the explicit rebuild() at the end.
    // The user is watched as well because the view without CA3 offers a different way on to Tavik
    // staff.
    scope_.listen(currentPermissionsProvider, this, [this](const auto&) { rebuild(); });
    scope_.listen(currentRestoIdProvider, this, [this](const auto&) { rebuild(); });
    scope_.listen(currentUserProvider, this, [this](const auto&) { rebuild(); });
    // The summary's tiles sit side by side on a desktop only.
    new WidthClassWatcher(this, [this](WidthClass) { rebuild(); });
    rebuild();
}

// A press that no child consumed takes the focus away from the child holding it, then goes on to
// the default handling.
void TvaCalculPage::mousePressEvent(QMouseEvent* event) {
    if (QWidget* focused = focusWidget()) {
        focused->clearFocus();
    }
    QWidget::mousePressEvent(event);
}

// Takes over vue, wraps it with or without the title bar and puts it in place of the current view.
// Pass avecTitre as false when the view brings its own bar, as corpsDeclaration() does, or must
// stand alone.
void TvaCalculPage::remplacer(QWidget* vue, bool avecTitre) {
    if (vue_) {
        // Hidden at once so that the old view takes no space beside the new one, but deleted
        // later: the call may come from a click on one of its own buttons, whose handler must be
        // able to finish.
        vue_->hide();
        vue_->deleteLater();
    }
    auto* cadre = new QWidget(this);
    auto* column = new QVBoxLayout(cadre);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    if (avecTitre) {
        column->addWidget(barreTitre(cadre));
    }
    vue->setParent(cadre);
    column->addWidget(vue, 1);
    vue_ = cadre;
    racine_->addWidget(cadre);
}

QWidget* TvaCalculPage::barreTitre(QWidget* parent) {
    auto* aide = new IconButton(KitIcon::helpCircle, u"Comment ça marche ?"_s, nullptr);
    aide->setObjectName(u"tvaAide"_s);
    connect(aide, &QToolButton::clicked, this, [this] { launch(this, showInfoComprendreTvaHelp(this)); });
    auto* barre = new ListHeaderBar(u"TVA — CA3"_s, {aide}, parent);
    barre->setObjectName(u"tvaTitre"_s);
    return barre;
}

// Starts the page again from the preconditions. Both subscriptions close first, so that no answer
// for the former establishment or user can replace the view chosen here. The chosen periods are
// left alone: a change of width or of establishment keeps the month or quarter picked earlier.
void TvaCalculPage::rebuild() {
    abonnementParametres_.close();
    abonnementPreview_.close();
    // A null result lets the page go on, and the code below dereferences restoId_ without a test,
    // so null has to imply that restoId_ is set.
    if (QWidget* etat = etatsAvantTva(
            scope_, restoId_,
            u"Vous n'avez pas l'autorisation de consulter la déclaration de TVA de cet établissement."_s,
            u"Sélectionnez un établissement pour consulter sa déclaration de TVA."_s)) {
        remplacer(etat);
        return;
    }
    // FireImmediately hands over the present state during the call, so a view is put up straight
    // away even if the settings are already loaded and do not change again.
    abonnementParametres_ = scope_.listen(
        ca3ParametresFiscauxProvider(*restoId_),
        [this](const AsyncValue<ParametresFiscaux>& valeur) { showParametres(valeur); }, FireImmediately);
}

// Chooses the view from the state of the tax settings. It runs again on each change of them, so
// the preview is closed first: otherwise a preview of the former regime could still arrive and
// cover the loading, error or no-CA3 view.
void TvaCalculPage::showParametres(const AsyncValue<ParametresFiscaux>& valeur) {
    abonnementPreview_.close();
    if (valeur.isLoading()) {
        remplacer(etatsChargement());
        return;
    }
    if (valeur.hasError()) {
        // The retry invalidates the settings while abonnementParametres_ stays open, so the new
        // state comes back through this same method.
        remplacer(etatsVueErreur(
            u"Régime de TVA indisponible"_s, u"Le régime de TVA de l'établissement n'a pas pu être chargé."_s,
            [this] { scope_.invalidate(ca3ParametresFiscauxProvider(restoId_.value_or(QString()))); }));
        toasterUneFois(valeur.error(), descriptionErreurParametres);
        return;
    }
    const RegimeTva regime = valeur.value().regimeTva;
    if (regime == RegimeTva::franchiseBase || regime == RegimeTva::reelSimplifie) {
        remplacer(vueRegimeSansCa3(regime));
        return;
    }
    // The two regimes without a CA3 have returned above; of the rest, the quarterly one uses
    // quarters and any other uses months.
    trimestriel_ = regime == RegimeTva::reelNormalTrimestriel;
    listenToPreview();
}

// Settles the period to show and subscribes to its preview. The month and the quarter are
// remembered apart, so a regime that goes from monthly to quarterly and back finds its month
// again. restoId_ must be set: rebuild() has checked it on the way here, and choosePeriode() tests
// it before calling.
void TvaCalculPage::listenToPreview() {
    abonnementPreview_.close();
    const QList<Ca3PeriodeOption>& options = trimestriel_ ? optionsTrimestres_ : optionsMois_;
    // A reference to the member, so the default or the replacement chosen below is remembered for
    // the next call.
    std::optional<QString>& choisie = trimestriel_ ? periodeTrimestrielle_ : periodeMensuelle_;
    if (!choisie) {
        const QDateTime maintenant = scope_.read(clockProvider)->now();
        choisie = trimestriel_ ? defaultCa3PeriodeTrimestre(maintenant) : defaultCa3Periode(maintenant);
    }
    // The default is computed from the clock now, the options from the clock at construction. If a
    // month ended in between, the default may be absent from the list; the first option then
    // replaces it, so the drop-down and the request agree. With no options at all the value is
    // kept as it is.
    const bool offerte = std::any_of(options.begin(), options.end(),
                                     [&](const Ca3PeriodeOption& o) { return o.value == *choisie; });
    if (!offerte && !options.isEmpty()) {
        choisie = options.first().value;
    }
    // The period actually requested. The drop-down, recalculer() and reessayer() read this one,
    // not the two remembered choices.
    periodeCourante_ = *choisie;
    abonnementPreview_ = scope_.listen(
        ca3PreviewProvider(Ca3PreviewCle{periodeCourante_, *restoId_}),
        [this](const AsyncValue<Ca3Preview>& valeur) { showPreview(valeur); }, FireImmediately);
}

// Stores the choice under the current periodicity, even when no establishment is set. The call is
// deferred by the drop-down, so the regime may have changed meanwhile; a month stored as a quarter
// would not be among the quarters, and listenToPreview() would replace it.
void TvaCalculPage::choosePeriode(const QString& valeur) {
    (trimestriel_ ? periodeTrimestrielle_ : periodeMensuelle_) = valeur;
    if (restoId_) {
        listenToPreview();
    }
}

void TvaCalculPage::showPreview(const AsyncValue<Ca3Preview>& valeur) {
    if (valeur.isLoading()) {
        // The real layout is built on placeholder figures and handed over as loading. The period
        // list does not come from the preview, so it already carries the requested period.
        remplacer(corpsDeclaration(Ca3Preview::placeholder(), true), false);
        return;
    }
    if (valeur.hasError()) {
        // Alone: the only ways on are "Réessayer" or leaving the page.
        remplacer(etatsVueErreur(u"Calcul indisponible"_s,
                                 u"Le calcul de la TVA n'a pas pu être effectué pour cette période."_s,
                                 [this] { reessayer(); }),
                  false);
        toasterUneFois(valeur.error(), descriptionErreurPreview);
        return;
    }
    remplacer(corpsDeclaration(valeur.value(), false), false);
}

// Shows a failure as a toast, with the sentence that description makes of it. One memory serves
// the settings and the preview alike, so a failure of one replaces the other's as the last one
// toasted.
void TvaCalculPage::toasterUneFois(const std::exception_ptr& erreur,
                                   const std::function<QString(const AppException&)>& description) {
    // A rebuild over the same failure shows no second toast; a new failure does. A failure that
    // is not the server's (an answer that does not read) shows its view without a toast.
    if (erreur == dernierToast_) {
        return;
    }
    QString texte;
    // An exception_ptr cannot be inspected directly; rethrowing it is the way to reach its type
    // and its code.
    try {
        std::rethrow_exception(erreur);
    } catch (const AppException& e) {
        texte = description(e);
    } catch (const std::exception&) {
        return;
    }
    dernierToast_ = erreur;
    // Put off to the next turn of the event loop because a failure can be delivered while the
    // constructor is still running, before the page is visible. The timer is bound to the page and
    // is dropped if the page is destroyed first; a hidden page shows nothing.
    QTimer::singleShot(0, this, [this, texte] {
        if (isVisible()) {
            Toast::error(this, u"Erreur"_s, texte);
        }
    });
}

// Asks for the same period again. The subscription stays open, so the states that follow are drawn
// by showPreview().
void TvaCalculPage::recalculer() {
    if (restoId_) {
        scope_.invalidate(ca3PreviewProvider(Ca3PreviewCle{periodeCourante_, *restoId_}));
    }
}

void TvaCalculPage::reessayer() {
    if (!restoId_) {
        return;
    }
    // The regime first, in case it changed meanwhile, then the preview.
    const Ca3PreviewCle cle{periodeCourante_, *restoId_};
    scope_.invalidate(ca3ParametresFiscauxProvider(*restoId_));
    scope_.invalidate(ca3PreviewProvider(cle));
}

// The view for the two regimes that file no CA3. Whatever is not franchiseBase gets the simplified
// regime's texts, so call it for these two alone. Staff get a button to the legal and tax
// settings, others a text saying whom to contact.
QWidget* TvaCalculPage::vueRegimeSansCa3(RegimeTva regime) {
    const bool franchise = regime == RegimeTva::franchiseBase;
    auto* vue = new QWidget;
    vue->setObjectName(u"tvaRegimeSansCa3"_s);
    vue->setMaximumWidth(640);
    auto* column = new QVBoxLayout(vue);
    column->setContentsMargins(space::s16, space::s24, space::s16, space::s24);
    column->setSpacing(space::s16);
    column->addWidget(new EmptyStateWidget(franchise ? KitIcon::verifiedSeal : KitIcon::history,
                                           franchise ? u"Aucune déclaration de TVA à déposer"_s
                                                     : u"Réel simplifié : déclaration annuelle CA12"_s,
                                           franchise
                                               ? u"Votre établissement est en franchise en base de TVA (art. "
                                                 u"293 B du CGI) : vous ne facturez pas de "
                                                 u"TVA et n'avez pas de CA3 à transmettre. Si votre chiffre "
                                                 u"d'affaires dépasse les seuils, votre "
                                                 u"service des impôts vous fera sortir de la franchise : "
                                                 u"contactez alors le support Tavik pour que nous "
                                                 u"mettions votre régime à jour."_s
                                               : u"Votre TVA se déclare via la CA12 annuelle, complétée de "
                                                 u"deux acomptes (juillet et décembre). Tavik "
                                                 u"ne calcule pas la CA12 aujourd'hui. Ce régime disparaît "
                                                 u"au 1er janvier 2027 : vous basculerez alors "
                                                 u"en déclaration trimestrielle. Si le régime affiché ici "
                                                 u"n'est pas celui de votre dossier fiscal, "
                                                 u"contactez le support Tavik."_s,
                                           vue));
    // Read once while building; the listener on the current user in the constructor rebuilds the
    // page when this answer changes.
    const std::optional<UserModel> user = scope_.read(currentUserProvider);
    if (user && user->isTavikStaff) {
        QPushButton* modifier = etatsBoutonContour(u"Modifier le régime de TVA"_s, KitIcon::sliders, vue);
        modifier->setObjectName(u"tvaModifierRegime"_s);
        connect(modifier, &QPushButton::clicked, this, [this] {
            launch(this, scope_.read(appRouterProvider)->router().go(RouteNames::staffParametresLegalFiscal));
        });
        column->addWidget(modifier, 0, Qt::AlignHCenter);
    } else {
        QLabel* texte = etatsTexte(
            u"Votre régime de TVA est fixé par votre service des impôts : il ne se modifie pas "
            u"dans Tavik. Si celui qui est affiché ici ne correspond pas au vôtre, contactez le "
            u"support Tavik — nous le corrigeons pour vous."_s,
            vue);
        texte->setObjectName(u"tvaRegimeFixe"_s);
        texte->setAlignment(Qt::AlignCenter);
        texte->setMaximumWidth(520);
        textStyles(this).bodyMedium.withColor(colors(this).textSecondary).applyTo(texte);
        // The text takes nearly all the width, 100 parts against 1 on either side, until it
        // reaches its maximum of 520; the width left over then goes to the two stretches, which
        // keep it centred.
        auto* rang = new QHBoxLayout;
        rang->addStretch(1);
        rang->addWidget(texte, 100);
        rang->addStretch(1);
        column->addLayout(rang);
    }
    return etatsCentre(vue);
}

// The strip above the figures: regime, period list and link to the history. The items wrap in a
// flow layout, so a narrow window puts them on several lines instead of squeezing them.
QWidget* TvaCalculPage::bandeau(const Ca3Preview& preview, QWidget* parent) {
    const AppColors& c = colors(this);
    const AppTextStyles& t = textStyles(this);
    auto* bande = new QWidget(parent);
    bande->setObjectName(u"tvaBandeau"_s);
    bande->setMinimumHeight(85);
    auto* flow = new FlowLayout(bande, 24, 16);
    flow->setContentsMargins(space::s24, space::s16, space::s24, space::s16);
    const auto groupe = [&](const QString& legende, QWidget* contenu) {
        flow->addWidget(etatsGroupeLegende(legende, contenu, bande));
    };
    auto* regime = new QLabel(libelleRegime(preview.metadata));
    regime->setObjectName(u"tvaRegime"_s);
    t.bodyMedium.weight(600).withColor(c.textPrimary).applyTo(regime);
    groupe(u"RÉGIME FISCAL"_s, regime);

    const QList<Ca3PeriodeOption>& options = trimestriel_ ? optionsTrimestres_ : optionsMois_;
    auto* liste = new KitDropDown;
    liste->setObjectName(u"tvaPeriode"_s);
    // 200 wide, more when a quarter's label needs it: never cut.
    liste->setMinimumWidth(200);
    liste->setFixedHeight(40);
    liste->setSizeAdjustPolicy(KitDropDown::AdjustToContents);
    for (const Ca3PeriodeOption& option : options) {
        liste->addItem(option.label, option.value);
    }
    // Selected by value, not by label, and before the connection below, so putting the current
    // period in place cannot pass for a choice.
    liste->setCurrentIndex(liste->findData(periodeCourante_));
    connect(liste, &KitDropDown::activated, this, [this, liste](int index) {
        const QString valeur = liste->itemData(index).toString();
        // Picking the period already shown does nothing; asking for the same figures again is the
        // job of "Recalculer".
        if (valeur != periodeCourante_) {
            // Later: the list goes with the view this choice replaces.
            QTimer::singleShot(0, this, [this, valeur] { choosePeriode(valeur); });
        }
    });
    groupe(trimestriel_ ? u"PÉRIODE (TRIMESTRE)"_s : u"PÉRIODE (MOIS)"_s, liste);

    QPushButton* historique = etatsBoutonContour(u"Voir l'historique"_s, KitIcon::history, bande);
    historique->setObjectName(u"tvaHistorique"_s);
    historique->setMinimumSize(240, 44);
    connect(historique, &QPushButton::clicked, this, [this] {
        launch(this,
               scope_.read(appRouterProvider)->router().go(RouteNames::staffComptabiliteTvaCa3Historique));
    });
    flow->addWidget(historique);
    return bande;
}

QWidget* TvaCalculPage::hero(const Ca3Preview& preview, QWidget* parent) {
    const AppColors& c = colors(this);
    const AppTextStyles& t = textStyles(this);
    auto* grille = new QWidget;
    auto* layout = new QGridLayout(grille);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(space::s10);

    auto* montant = new QWidget(grille);
    auto* montantColumn = new QVBoxLayout(montant);
    montantColumn->setContentsMargins(0, 0, 0, 0);
    montantColumn->setSpacing(space::s8);
    auto* legende = new QLabel(u"TVA À PAYER"_s, montant);
    // Takes the font alone from the style and leaves the colour unset, so the label keeps the one
    // it inherits.
    QFont f = t.bodyMedium.weight(700).font();
    f.setPixelSize(14);
    legende->setFont(f);
    montantColumn->addWidget(legende);
    auto* total =
        new ScaleDownLabel(formatMontantTvaFr(preview.resultat.case32TotalAPayer.decimalPrecis), montant);
    total->setObjectName(u"tvaTotalAPayer"_s);
    AppTextStyle grand = t.displaySmall.weight(700);
    grand.size = 46;
    total->setTextStyle(grand);
    montantColumn->addWidget(total);
    auto* recalculer = new TavikPrimaryButton({.label = u"Recalculer"_s,
                                               .onPressed = [this] { this->recalculer(); },
                                               .icon = KitIcon::bolt,
                                               .size = TavikPrimaryButtonSize::large},
                                              montant);
    recalculer->setObjectName(u"tvaRecalculer"_s);
    montantColumn->addWidget(recalculer, 0, Qt::AlignLeft);
    montantColumn->addStretch(1);

    auto* details = new QWidget;
    auto* detailsColumn = new QVBoxLayout(details);
    detailsColumn->setContentsMargins(0, 0, 0, 0);
    detailsColumn->setSpacing(space::s8);
    auto* titreDetails = new QLabel(u"DÉTAILS"_s, details);
    QFont fd = t.labelSmall.weight(600).font();
    fd.setPixelSize(12);
    fd.setLetterSpacing(QFont::AbsoluteSpacing, 0.6);
    titreDetails->setFont(fd);
    detailsColumn->addWidget(titreDetails);
    const auto ligneDetail = [&](const QString& libelle, const Ca3Montant& valeur) {
        auto* ligne = new QHBoxLayout;
        ligne->addWidget(etatsTexte(libelle, details), 1);
        auto* chiffre = new QLabel(formatMontantTvaFr(valeur.decimalPrecis), details);
        t.bodyMedium.weight(700).applyTo(chiffre);
        ligne->addWidget(chiffre, 0, Qt::AlignRight);
        detailsColumn->addLayout(ligne);
    };
    ligneDetail(u"TVA collectée"_s, preview.cadreBTvaBrute.ligne16TotalTvaBrute);
    ligneDetail(u"TVA déductible"_s, preview.cadreBTvaDeductible.ligne23TotalTvaDeductible);
    auto* trait = new QFrame(details);
    trait->setObjectName(u"tvaTrait"_s);
    trait->setFixedHeight(2);
    detailsColumn->addWidget(trait);
    ligneDetail(u"TVA due"_s, preview.resultat.case28TvaDue);
    auto* carte =
        new GlassCard(details, {.radius = 16, .padding = {16, 16, 16, 16}, .richBackground = true}, grille);

    // Two columns of equal width on a desktop, otherwise the card under the amount. The choice is
    // made once per build; the width watcher set up in the constructor rebuilds the page when the
    // class changes.
    if (isDesktop(this)) {
        layout->addWidget(montant, 0, 0);
        layout->addWidget(carte, 0, 1);
        layout->setColumnStretch(0, 1);
        layout->setColumnStretch(1, 1);
    } else {
        layout->addWidget(montant, 0, 0);
        layout->addWidget(carte, 1, 0);
    }
    Q_UNUSED(c);
    auto* fond = new HeroSummaryContainer(grille, 24, QMargins(24, 24, 24, 24), parent);
    fond->setObjectName(u"tvaHero"_s);
    fond->setMaximumSize(1300, 750);
    return fond;
}

// Builds the title bar and the whole scrolling declaration, in both the loading and the loaded
// case; chargement matters at the very end. The bar is added to the outer column, not to the
// scrolling one, so it stays in place while the frames scroll. The helpers below hold references
// to locals and to preview and are run before the method returns; none may be kept for later.
QWidget* TvaCalculPage::corpsDeclaration(const Ca3Preview& preview, bool chargement) {
    const AppColors& c = colors(this);
    const AppTextStyles& t = textStyles(this);
    auto* corps = new QWidget;
    auto* corpsColumn = new QVBoxLayout(corps);
    corpsColumn->setContentsMargins(0, 0, 0, 0);
    corpsColumn->setSpacing(0);
    corpsColumn->addWidget(barreTitre(corps));

    auto* scroll = new CenteredScrollColumn(1300);
    scroll->setObjectName(u"tvaScroll"_s);
    QVBoxLayout* column = scroll->column();
    column->setSpacing(space::s24);
    QWidget* contenu = column->parentWidget();
    column->addWidget(bandeau(preview, contenu));
    auto* trait = new QFrame(contenu);
    trait->setObjectName(u"tvaTrait"_s);
    trait->setFixedHeight(1);
    column->addWidget(trait);
    column->addWidget(hero(preview, contenu));

    const auto legende = [&](const QString& texte, QWidget* parent,
                             Qt::Alignment alignement = Qt::AlignLeft) {
        auto* label = new QLabel(texte, parent);
        label->setAlignment(alignement | Qt::AlignVCenter);
        QFont f = t.labelSmall.weight(700).withColor(c.textSecondary).font();
        t.labelSmall.weight(700).withColor(c.textSecondary).applyTo(label);
        // The spacing is added to the font read back from the label after the style was applied,
        // so it keeps the style's size and weight and is not overwritten by it.
        f = label->font();
        f.setLetterSpacing(QFont::AbsoluteSpacing, 0.5);
        label->setFont(f);
        return label;
    };
    // The frame card: title, the band of headings, the rows, an optional note.
    const auto cadre = [&](const QString& titre, const QStringList& entetes, const QList<int>& poids,
                           const std::function<void(QWidget*, QVBoxLayout*)>& lignes, const QString& note) {
        auto* carte = new QFrame(contenu);
        carte->setObjectName(u"tvaCadre"_s);
        carte->setMaximumWidth(1300);
        auto* carteColumn = new QVBoxLayout(carte);
        // Keeps the children a hairline inside the card, so the filled band of headings does not
        // cover its border.
        carteColumn->setContentsMargins(space::hairline, space::hairline, space::hairline, space::hairline);
        carteColumn->setSpacing(0);
        auto* teteBloc = new QWidget(carte);
        auto* teteLigne = new QVBoxLayout(teteBloc);
        teteLigne->setContentsMargins(space::s16, space::s16, space::s16, space::s16);
        auto* tete = legende(titre, teteBloc);
        tete->setWordWrap(true);
        teteLigne->addWidget(tete);
        carteColumn->addWidget(teteBloc);
        auto* bande = new QWidget(carte);
        bande->setObjectName(u"tvaCadreBande"_s);
        bande->setAttribute(Qt::WA_StyledBackground);
        bande->setFixedHeight(45);
        auto* bandeLigne = new QHBoxLayout(bande);
        bandeLigne->setContentsMargins(space::s16, 0, space::s16, 0);
        bandeLigne->setSpacing(space::s12);
        for (int i = 0; i < entetes.size(); ++i) {
            // Amount headings sit over their amounts, at the end.
            const bool fin =
                entetes.size() > 1 && (i == entetes.size() - 1 || (i > 0 && poids[0] == poids[1]));
            bandeLigne->addWidget(legende(entetes[i], bande, fin ? Qt::AlignRight : Qt::AlignLeft),
                                  poids.value(i, 1));
        }
        carteColumn->addWidget(bande);
        auto* rangs = new QWidget(carte);
        auto* rangsColumn = new QVBoxLayout(rangs);
        rangsColumn->setContentsMargins(space::s16, space::s16, space::s16, space::s16);
        rangsColumn->setSpacing(space::s16);
        // The rows are added during this call, which is what lets the callbacks use references and
        // pointers into the preview. The note comes after them, in the same column.
        lignes(rangs, rangsColumn);
        if (!note.isEmpty()) {
            auto* info = new QHBoxLayout;
            info->setSpacing(space::s8);
            auto* icone = new QLabel(rangs);
            icone->setPixmap(kitIconPixmap(KitIcon::infoCircle, 16, c.textSecondary));
            info->addWidget(icone, 0, Qt::AlignTop);
            QLabel* texte = etatsTexte(note, rangs);
            t.bodySmall.withColor(c.textSecondary).applyTo(texte);
            info->addWidget(texte, 1);
            rangsColumn->addLayout(info);
        }
        carteColumn->addWidget(rangs);
        column->addWidget(carte);
    };
    const auto lignesCadre = [&](const QList<LigneCadre>& lignes) {
        // The list is captured by copy because the parameter is gone once the lambda is returned;
        // the rest can be captured by reference, since cadre() runs the lambda at once.
        return [&, lignes](QWidget* parent, QVBoxLayout* rangs) {
            for (const LigneCadre& l : lignes) {
                auto* ligne = new QHBoxLayout;
                ligne->setSpacing(space::s12);
                QLabel* numero = etatsTexte(l.caseNumero, parent);
                t.bodyMedium.weight(600).withColor(c.accent).applyTo(numero);
                // The stretches 1, 3 and 2 used in this row must match the weights given to
                // cadre() for the headings, or the columns no longer line up.
                ligne->addWidget(numero, 1, Qt::AlignTop);
                QLabel* libelle = etatsTexte(l.libelle, parent);
                // The accent changes the label's weight and colour but only the amount's colour:
                // amounts are bold in every row, and box numbers have the accent colour in every
                // row.
                t.bodyMedium.weight(l.accent ? 700 : 400)
                    .withColor(l.accent ? c.accent : c.textPrimary)
                    .applyTo(libelle);
                ligne->addWidget(libelle, 3, Qt::AlignTop);
                QLabel* montant = etatsTexte(formatMontantTvaFr(l.montant->decimalPrecis), parent);
                montant->setAlignment(Qt::AlignRight | Qt::AlignTop);
                t.bodyMedium.weight(700).withColor(l.accent ? c.accent : c.textPrimary).applyTo(montant);
                ligne->addWidget(montant, 2, Qt::AlignTop);
                rangs->addLayout(ligne);
            }
        };
    };
    const QStringList entetesMontant{u"LIGNE"_s, u"LIBELLÉ"_s, u"MONTANT HT"_s};
    const QStringList entetesTva{u"LIGNE"_s, u"LIBELLÉ"_s, u"TVA"_s};
    const Ca3CadreA& a = preview.cadreA;
    cadre(
        u"CADRE A — OPÉRATIONS RÉALISÉES"_s, entetesMontant, {1, 3, 2},
        lignesCadre({{u"01"_s, u"Ventes et prestations de services"_s, &a.ligne01VentesPrestationsHt},
                     {u"03"_s, u"Acquisitions intracommunautaires HT"_s, &a.ligne03AcquisitionsIntracomHt}}),
        u"Tavik ne détecte pas automatiquement vos acquisitions intracommunautaires."_s);

    const Ca3CadreBTvaBrute& b1 = preview.cadreBTvaBrute;
    cadre(u"CADRE B-1 — TVA BRUTE (COLLECTÉE)"_s, {u"TAUX"_s, u"BASE HT"_s, u"TVA"_s}, {1, 1, 1},
          [&](QWidget* parent, QVBoxLayout* rangs) {
              // Pairs each rate with its line in the preview. This frame builds its own rows
              // because it has two amounts per row, which LigneCadre cannot hold.
              const struct {
                  QString taux;
                  const Ca3LigneTaxe* ligne;
              } taux[] = {{u"20 %"_s, &b1.ligne08TauxNormal20},
                          {u"10 %"_s, &b1.ligne9bTauxIntermediaire10},
                          {u"5,5 %"_s, &b1.ligne10TauxReduit55},
                          {u"2,1 %"_s, &b1.ligne11TauxParticulier21}};
              for (const auto& tx : taux) {
                  auto* ligne = new QHBoxLayout;
                  ligne->setSpacing(space::s12);
                  auto* libelle = new QLabel(tx.taux, parent);
                  t.bodyMedium.weight(600).applyTo(libelle);
                  ligne->addWidget(libelle, 1);
                  for (const Ca3Montant* m : {&tx.ligne->baseHt, &tx.ligne->taxe}) {
                      QLabel* chiffre = etatsTexte(formatMontantTvaFr(m->decimalPrecis), parent);
                      chiffre->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
                      t.bodyMedium.applyTo(chiffre);
                      ligne->addWidget(chiffre, 1);
                  }
                  rangs->addLayout(ligne);
              }
              auto* separation = new QFrame(parent);
              separation->setObjectName(u"tvaTrait"_s);
              separation->setFixedHeight(1);
              rangs->addWidget(separation);
              auto* totalLigne = new QHBoxLayout;
              QLabel* totalLibelle = etatsTexte(u"16 • Total TVA brute"_s, parent);
              t.bodyMedium.weight(700).withColor(c.accent).applyTo(totalLibelle);
              // Stretch 2 against 1: the label spans the rate and base columns, which puts the
              // total under the tax column of the rows above.
              totalLigne->addWidget(totalLibelle, 2);
              QLabel* totalMontant =
                  etatsTexte(formatMontantTvaFr(b1.ligne16TotalTvaBrute.decimalPrecis), parent);
              totalMontant->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
              t.bodyMedium.weight(700).withColor(c.accent).applyTo(totalMontant);
              totalLigne->addWidget(totalMontant, 1);
              rangs->addLayout(totalLigne);
          },
          {});

    const Ca3CadreBTvaDeductible& b2 = preview.cadreBTvaDeductible;
    cadre(u"CADRE B-2 —  TVA DÉDUCTIBLE"_s, entetesTva, {1, 3, 2},
          lignesCadre({{u"19"_s, u"TVA sur immobilisations"_s, &b2.ligne19Immobilisations},
                       {u"20"_s, u"TVA sur autres biens et services"_s, &b2.ligne20AutresBiensServices},
                       {u"21"_s, u"Autre TVA à déduire"_s, &b2.ligne21AutreTvaADeduire},
                       {u"22"_s, u"Report du crédit de TVA antérieur"_s, &b2.ligne22ReportCreditAnterieur},
                       {u"23"_s, u"Total TVA déductible"_s, &b2.ligne23TotalTvaDeductible, true}}),
          kNoteDeductible);

    const Ca3Resultat& r = preview.resultat;
    cadre(u"CADRE B-3 — RÉSULTAT"_s, entetesTva, {1, 3, 2},
          lignesCadre({{u"28"_s, u"TVA due"_s, &r.case28TvaDue},
                       {u"25"_s, u"Crédit à reporter"_s, &r.case25CreditAReporter},
                       {u"26"_s, u"Remboursement demandé"_s, &r.case26RemboursementDemande},
                       {u"32"_s, u"Total à payer"_s, &r.case32TotalAPayer, true}}),
          kNoteDeductible);

    // One heading with one weight, and a text in place of rows. The empty last argument means no
    // note is added.
    cadre(u"CADRE LÉGAL"_s, {u"INFORMATIONS IMPORTANTES"_s}, {1},
          [&](QWidget* parent, QVBoxLayout* rangs) {
              QLabel* texte = etatsTexte(kTexteLegal, parent);
              texte->setObjectName(u"tvaCadreLegal"_s);
              texte->setAlignment(Qt::AlignJustify);
              t.bodySmall.withColor(c.textPrimary).applyTo(texte);
              rangs->addWidget(texte);
          },
          {});
    // Absorbs the spare height, so the frames stay together at the top when they are shorter than
    // the window.
    column->addStretch(1);

    // The one place where loading and loaded differ: the finished content is handed over with the
    // flag, below the title bar already in corpsColumn.
    etatsContenuOuSquelette(corpsColumn, scroll, chargement, u"tvaSquelette"_s);
    return corps;
}

}  // namespace tavik::comptabilite
