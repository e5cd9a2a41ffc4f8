#include "features/staff/achats/bc/create_modify_bon_commande_page.h"

#include "core/api/app_exception.h"
#include "core/observability/error_reporter.h"
#include "core/observability/log_names.h"
#include "core/utils/money.h"
#include "features/staff/achats/bc/data/bons_commande_api.h"
#include "features/staff/achats/bc/state/bon_commande_form_notifier.h"
#include "features/staff/achats/bc/state/bons_commande_providers.h"
#include "features/staff/achats/bc/utils/bon_commande_totals.h"
#include "features/staff/achats/bc/utils/envoi_bc.h"
#include "features/staff/achats/bc/widgets/bc_step_catalogue.h"
#include "features/staff/achats/bc/widgets/bc_step_fournisseur.h"
#include "features/staff/achats/bc/widgets/bc_step_recap.h"
#include "features/staff/achats/bc/widgets/confirmer_envoi_bc.h"
#include "features/staff/achats/bc/widgets/info_bon_commande_sheet.h"
#include "platform/async/launch.h"
#include "platform/time/clock_provider.h"
#include "platform/time/timer.h"
#include "router/app_router.h"
#include "router/route_names.h"
#include "shared/actions/run_action.h"
#include "shared/components/kit_icon.h"
#include "shared/components/media/file_opener.h"
#include "shared/components/spinner.h"
#include "shared/components/tavik_button_styles.h"
#include "shared/components/toast/toast.h"
#include "shared/layouts/flow_layout.h"
#include "shared/utils/painted_text.h"
#include "shared/utils/rounded_drawing.h"
#include "shared/widgets/icon_button.h"
#include "theme/app_breakpoints.h"
#include "theme/app_metrics.h"
#include "theme/context_extensions.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace tavik::achats {

using namespace Qt::StringLiterals;

namespace {

constexpr auto kNoteDelay = std::chrono::milliseconds(2000);
// The stepper's steps stand well apart on a wide window and wrap closer below this width.
constexpr int kStepperWideGap = 140;
constexpr int kStepperWideFrom = 700;

// One entry of the stepper: its numbered badge beside "ÉTAPE n" and the step's title.
class BcStepIndicator : public QWidget {
  public:
    BcStepIndicator(QString number, QString label, QString title, QWidget* parent)
        : QWidget(parent), number_(std::move(number)), label_(std::move(label)), title_(std::move(title)) {
        setObjectName(u"bcEtape"_s);
        setFixedSize(sizeHint());
        setProperty("shownTexts", QStringList{number_, label_, title_});
    }
    QSize sizeHint() const override {
        const QFontMetrics m(textStyles(this).bodyMedium.weight(700).font());
        return {46 + std::max(m.horizontalAdvance(title_), 70), 40};
    }
    void setLook(bool active, bool done) {
        if (active != active_ || done != done_) {
            active_ = active;
            done_ = done;
            setProperty("active", active);
            setProperty("done", done);
            update();
        }
    }

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const AppColors& c = colors(this);
        const AppTextStyles& t = textStyles(this);
        const QRectF badge(0, 2, 36, 36);
        p.setPen(Qt::NoPen);
        if (active_) {
            QLinearGradient gradient(badge.topLeft(), badge.bottomRight());
            gradient.setColorAt(0, c.heroGradientStart);
            gradient.setColorAt(1, c.accentStrong);
            p.setBrush(gradient);
        } else {
            p.setBrush(done_ ? c.success : c.neutralFill);
        }
        drawRounded(p, badge, radius::chip);
        p.setPen(active_ || done_ ? c.white : c.textSecondary);
        paintText(p, t.bodyMedium.weight(700).font(), badge.toRect(), Qt::AlignCenter, number_);
        p.setPen(c.textSecondary);
        paintText(p, t.labelSmall.weight(700).font(), QRect(46, 2, width() - 46, 16),
                  Qt::AlignLeft | Qt::AlignVCenter, label_);
        p.setPen(active_ || done_ ? c.textPrimary : c.textSecondary);
        paintText(p, t.bodyMedium.weight(700).font(), QRect(46, 18, width() - 46, 20),
                  Qt::AlignLeft | Qt::AlignVCenter, title_);
    }

  private:
    QString number_, label_, title_;
    bool active_ = false;
    bool done_ = false;
};

class BcBand : public QWidget {
  public:
    explicit BcBand(bool top, QWidget* parent) : QWidget(parent), top_(top) {}

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.fillRect(rect(), colors(this).surface);
        p.fillRect(top_ ? QRect(0, height() - 1, width(), 1) : QRect(0, 0, width(), 1), colors(this).border);
    }

  private:
    bool top_;
};

QWidget* bcSummaryCell(const QString& label, QLabel** value, QWidget* parent) {
    auto* cell = new QWidget(parent);
    auto* column = new QVBoxLayout(cell);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(space::s2);
    auto* caption = new QLabel(label, cell);
    textStyles(parent).labelSmall.weight(700).withColor(colors(parent).textSecondary).applyTo(caption);
    column->addWidget(caption);
    *value = new QLabel(cell);
    textStyles(parent).bodyMedium.weight(700).withColor(colors(parent).textPrimary).applyTo(*value);
    column->addWidget(*value);
    return cell;
}

}  // namespace

CreateModifyBonCommandePage::CreateModifyBonCommandePage(Scope scope, std::optional<BonCommandeFormArgs> args,
                                                         QWidget* parent)
    : QWidget(parent), scope_(scope), args_(args.value_or(BonCommandeFormArgs::create())) {
    setObjectName(u"createModifyBonCommandePage"_s);
    const AppColors& c = colors(this);
    const AppTextStyles& t = textStyles(this);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    auto* header = new BcBand(true, this);
    header->setFixedHeight(62);
    auto* headerRow = new QHBoxLayout(header);
    auto* title = new QLabel(u"Nouveau bon de commande"_s, header);
    title->setObjectName(u"bcWizardTitre"_s);
    headerRow->addWidget(title, 1);
    auto* help = new IconButton(KitIcon::helpCircle, u"Comment ça marche ?"_s, header, 40);
    help->setObjectName(u"bcWizardAide"_s);
    connect(help, &QToolButton::clicked, this, [this] { launch(this, showBonCommandeHelp(this)); });
    headerRow->addWidget(help);
    followWindowWidth(header, [headerRow, title, t, c](int width) {
        headerRow->setContentsMargins(isDesktop(width) ? space::s24 : space::s64, 0, space::s16, 0);
        AppTextStyle style = t.titleLarge.weight(600).withColor(c.textPrimary);
        style.size = isDesktop(width) ? 22 : (isTablet(width) ? 18 : 16);
        style.applyTo(title);
    });
    column->addWidget(header);

    auto* stepperBand = new BcBand(true, this);
    auto* stepperRow = new QHBoxLayout(stepperBand);
    stepperRow->setContentsMargins(space::s16, space::s12, space::s16, space::s12);
    stepper_ = new QWidget(stepperBand);
    auto* flow = new FlowLayout(stepper_, kStepperWideGap, space::s12);
    flow->setContentsMargins(0, 0, 0, 0);
    flow->addWidget(new BcStepIndicator(u"1"_s, u"ÉTAPE 1"_s, u"Fournisseur"_s, stepper_));
    flow->addWidget(new BcStepIndicator(u"2"_s, u"ÉTAPE 2"_s, u"Articles & quantités"_s, stepper_));
    flow->addWidget(new BcStepIndicator(u"3"_s, u"ÉTAPE 3"_s, u"Récapitulatif"_s, stepper_));
    followWindowWidth(stepper_, [flow](int width) {
        flow->setSpacing(width < kStepperWideFrom ? space::s24 : kStepperWideGap);
    });
    stepperRow->addStretch(1);
    stepperRow->addWidget(stepper_, 100);
    stepperRow->addStretch(1);
    column->addWidget(stepperBand);

    auto* bodyHolder = new QWidget(this);
    auto* bodyRow = new QHBoxLayout(bodyHolder);
    bodyRow->setContentsMargins(0, 0, 0, 0);
    auto* bodyInner = new QWidget(bodyHolder);
    bodyInner->setMaximumWidth(1300);
    body_ = new QVBoxLayout(bodyInner);
    body_->setContentsMargins(0, 0, 0, 0);
    bodyRow->addWidget(bodyInner, 1);
    column->addWidget(bodyHolder, 1);

    auto* footer = new BcBand(false, this);
    footer->setObjectName(u"bcWizardFooter"_s);
    auto* footerFlow = new QHBoxLayout(footer);
    footerFlow->setContentsMargins(space::s16, space::s12, space::s16, space::s12);
    footerFlow->setSpacing(space::s16);
    summary_ = new QWidget(footer);
    summary_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    auto* summaryRow = new QHBoxLayout(summary_);
    summaryRow->setContentsMargins(0, 0, 0, 0);
    summaryRow->setSpacing(space::s24);
    summaryRow->addWidget(bcSummaryCell(u"FOURNISSEUR"_s, &summaryFournisseur_, summary_));
    summaryRow->addWidget(bcSummaryCell(u"LIGNES"_s, &summaryLignes_, summary_));
    summaryRow->addWidget(bcSummaryCell(u"TOTAL HT"_s, &summaryTotal_, summary_));
    summaryRow->addStretch(1);
    summaryTotal_->setObjectName(u"bcWizardTotal"_s);
    // The summary takes the room the buttons leave (its own width asks for none, so that a
    // narrow window keeps the buttons whole).
    footerFlow->addWidget(summary_, 1);
    auto* buttons = new QWidget(footer);
    auto* buttonsRow = new QHBoxLayout(buttons);
    buttonsRow->setContentsMargins(0, 0, 0, 0);
    buttonsRow->setSpacing(space::s10);
    previous_ = new QPushButton(u"Précédent"_s, buttons);
    previous_->setObjectName(u"bcWizardPrecedent"_s);
    TavikButtonStyles::standard().applyTo(previous_, ButtonKind::outlined);
    connect(previous_, &QPushButton::clicked, this,
            [this] { scope_.notifier(bonCommandeFormNotifierProvider(args_)).goPrevious(); });
    buttonsRow->addWidget(previous_);
    primary_ = new QPushButton(buttons);
    primary_->setObjectName(u"bcWizardPrimaire"_s);
    primary_->setLayoutDirection(Qt::RightToLeft);
    TavikButtonStyles::standard().applyTo(primary_, ButtonKind::filled);
    connect(primary_, &QPushButton::clicked, this,
            [this] { onPrimary(scope_.read(bonCommandeFormNotifierProvider(args_))); });
    buttonsRow->addWidget(primary_);
    footerFlow->addWidget(buttons);
    column->addWidget(footer);

    noteTimer_ = scope_.read(clockProvider)->createTimer(this, TimerMode::SingleShot, kNoteDelay, [this] {
        scope_.notifier(bonCommandeFormNotifierProvider(args_)).setNote(noteText_);
    });
    followWindowWidth(this, [this](int width) {
        summary_->setVisible(!isMobile(width));
        if (last_) {
            refreshFooter(*last_);
        }
    });
    scope_.listen(
        bonCommandeFormNotifierProvider(args_), this,
        [this](const BonCommandeFormState& state) {
            const std::optional<BonCommandeFormState> previous = last_;
            last_ = state;
            onState(previous, state);
        },
        FireImmediately);
    // Once shown: a new order starts empty, a modified one loads.
    QPointer<CreateModifyBonCommandePage> self(this);
    QMetaObject::invokeMethod(
        this,
        [self] {
            if (self) {
                launch(self, self->scope_.notifier(bonCommandeFormNotifierProvider(self->args_))
                                 .initWithArgs(self->args_));
            }
        },
        Qt::QueuedConnection);
}

void CreateModifyBonCommandePage::onState(const std::optional<BonCommandeFormState>& previous,
                                          const BonCommandeFormState& state) {
    showStep(state);
    refreshStepper(state);
    refreshFooter(state);
    BonCommandeFormNotifier& form = scope_.notifier(bonCommandeFormNotifierProvider(args_));
    if (state.globalError && (!previous || previous->globalError != state.globalError)) {
        Toast::error(this, u"Erreur"_s, *state.globalError);
        form.clearGlobalError();
        return;
    }
    if (state.entryRefused && (!previous || !previous->entryRefused)) {
        Toast::warning(this, u"Impossible"_s,
                       u"Le bon de commande n'est plus au statut BROUILLON, impossible de le modifier."_s);
        form.clearEntryRefused();
    }
}

void CreateModifyBonCommandePage::showStep(const BonCommandeFormState& state) {
    const int step = state.isLoadingEntry ? 0 : std::clamp(state.etape, 1, 3);
    if (step == stepShown_ && stepView_) {
        return;
    }
    stepShown_ = step;
    if (stepView_) {
        stepView_->hide();
        stepView_->deleteLater();
    }
    QWidget* holder = body_->parentWidget();
    if (step == 0) {
        auto* loading = new QWidget(holder);
        auto* column = new QVBoxLayout(loading);
        column->addStretch(1);
        column->addWidget(new Spinner(32, 3.0, loading), 0, Qt::AlignHCenter);
        column->addStretch(1);
        stepView_ = loading;
    } else if (step == 1) {
        stepView_ = new BcStepFournisseur(scope_, args_, holder);
    } else if (step == 2) {
        stepView_ = new BcStepCatalogue(scope_, args_, holder);
    } else {
        stepView_ = new BcStepRecap(
            scope_, args_, noteText_, [this](const QString& text) { onNotesChanged(text); }, holder);
    }
    body_->addWidget(stepView_);
}

void CreateModifyBonCommandePage::refreshStepper(const BonCommandeFormState& state) {
    const QList<BcStepIndicator*> steps = stepper_->findChildren<BcStepIndicator*>();
    if (steps.size() != 3) {
        return;
    }
    steps[0]->setLook(state.etape == 1, state.fournisseurChoisi());
    steps[1]->setLook(state.etape == 2, !state.lignesSelectioned.isEmpty() && state.etape == 3);
    steps[2]->setLook(state.etape == 3, false);
}

void CreateModifyBonCommandePage::refreshFooter(const BonCommandeFormState& state) {
    summaryFournisseur_->setText(state.checkedFournisseur ? state.checkedFournisseur->nom : u"Non précisé"_s);
    summaryLignes_->setText(QString::number(state.lignesSelectioned.size()));
    summaryTotal_->setText(formatPriceDoubleToFrench(computeTotalHt(state.lignesSelectioned)));
    previous_->setVisible(state.etape >= 2);
    previous_->setEnabled(!state.isSubmitting);
    primary_->setVisible(state.fournisseurChoisi());
    primary_->setEnabled(!state.isSubmitting);
    const QString label =
        state.etape < 3 ? u"Suivant"_s : (state.doSendMail ? u"Créer et envoyer"_s : u"Créer"_s);
    if (primary_->text() != label) {
        primary_->setText(label);
    }
    primary_->setIcon(state.isSubmitting ? QIcon()
                                         : kitIconForButton(KitIcon::chevronRight, 18, colors(this).white,
                                                            colors(this).textTertiary));
}

void CreateModifyBonCommandePage::onNotesChanged(const QString& text) {
    noteText_ = text;
    noteTimer_->start();
}

void CreateModifyBonCommandePage::applyPendingNote() {
    // A note typed just before saving is part of what is saved.
    if (noteTimer_->isActive()) {
        noteTimer_->stop();
        scope_.notifier(bonCommandeFormNotifierProvider(args_)).setNote(noteText_);
    }
}

void CreateModifyBonCommandePage::onPrimary(BonCommandeFormState state) {
    BonCommandeFormNotifier& form = scope_.notifier(bonCommandeFormNotifierProvider(args_));
    if (state.etape < 3) {
        form.goNext();
        return;
    }
    if (!form.canSubmitStep3()) {
        Toast::warning(this, u"Attention"_s, u"Veuillez sélectionner une date"_s);
        if (auto* recap = qobject_cast<BcStepRecap*>(stepView_)) {
            recap->markDateMissing();
        }
        return;
    }
    launch(this, [this, state]() -> QCoro::Task<> {
        QPointer<CreateModifyBonCommandePage> self(this);
        BonCommandeFormNotifier& notifier = scope_.notifier(bonCommandeFormNotifierProvider(args_));
        const std::optional<BonCommande> loaded = notifier.loadedBonCommande();
        if (state.doSendMail && loaded && (loaded->lastEmailSentAt || loaded->emailSendErrors)) {
            auto asking = confirmerNouvelEnvoiBc(this, *loaded);
            const std::optional<bool> answer = co_await asking;
            if (!self || answer != true) {
                co_return;
            }
        }
        applyPendingNote();
        const bool download = state.doTelecharger;
        auto submitting = scope_.notifier(bonCommandeFormNotifierProvider(args_)).submit(false);
        const std::optional<BonCommande> saved = co_await submitting;
        if (!self || !saved) {
            co_return;
        }
        switch (verdictEnvoiEmail(state.doSendMail, *saved)) {
            case VerdictEnvoiEmail::nonParti:
                Toast::warning(
                    this, u"Envoyé, e-mail non confirmé"_s,
                    u"Le bon de commande a été créé et transmis, mais l'envoi de l'e-mail n'a pas pu être "
                    u"confirmé. Voyez sa fiche pour le renvoyer."_s);
                break;
            case VerdictEnvoiEmail::parti:
                Toast::success(this, u"Succès"_s, u"Le bon de commande a été créé et envoyé par email"_s);
                break;
            case VerdictEnvoiEmail::nonDemande:
                Toast::success(this, u"Succès"_s, u"Le bon de commande a été créé"_s);
                break;
        }
        if (download) {
            auto downloading = downloadPdf(saved->id);
            co_await downloading;
        }
        if (!self) {
            co_return;
        }
        const Scope scope = scope_;
        scope.invalidate(bonsCommandeListProvider);
        scope.invalidate(bonCommandeDetailProvider(saved->id));
        showSaved(saved->id);
    });
}

void CreateModifyBonCommandePage::showSaved(const QString& bonCommandeId) {
    // The order made is what the manager looks at next: its page takes the wizard's place. A
    // modified order goes back to the page it was opened from, which reads it again. The router
    // runs the move, which closes this page.
    const std::shared_ptr<AppRouter> router = scope_.read(appRouterProvider);
    launch(router.get(),
           [](std::shared_ptr<AppRouter> router, QString location, bool backFirst) -> QCoro::Task<> {
               if (backFirst) {
                   auto popping = router->router().pop();
                   if (co_await popping) {
                       co_return;
                   }
               }
               auto replacing = router->router().replace(location);
               co_await replacing;
           }(router, RouteNames::staffAchatsBonCommandeDetailFor(bonCommandeId), args_.isModify()));
}

QCoro::Task<> CreateModifyBonCommandePage::downloadPdf(QString bonCommandeId) {
    QPointer<CreateModifyBonCommandePage> self(this);
    const Scope scope = scope_;
    auto downloading = attemptAction(
        this,
        [](QPointer<CreateModifyBonCommandePage> self, Scope scope, QString id) -> QCoro::Task<> {
            const std::shared_ptr<BonsCommandeApi> api = scope.read(bonsCommandeApiProvider);
            auto fetching = api->getPdf(id);
            const BonCommandePdf pdf = co_await fetching;
            if (!self) {
                co_return;
            }
            auto opening = openFromBase64(scope, pdf.pdfBase64, pdf.filename);
            const bool opened = co_await opening;
            if (self && !opened) {
                Toast::error(self, u"Impossible d'ouvrir le PDF"_s,
                             u"Aucune application disponible pour ce type de fichier."_s);
            }
        }(self, scope, bonCommandeId),
        {.other = u"Impossible de récupérer le PDF, réessaie."_s,
         .faultLine = u"Unhandled exception in CreateModifyBonCommandePage::downloadPdf"_s});
    co_await downloading;
}

}  // namespace tavik::achats
