/*
 * Shows the first-run steps one at a time, with a summary panel beside them on a wide window or
 * above them on a narrow one. The status provider drives everything: showStatus stores its value,
 * and buildFlow works out the steps from it and redraws the summary, the step body and the
 * buttons. index_ is the step asked for and shownPosition_ the one drawn; buttons change the first
 * through go(), and buildFlow brings the second in line. The server calls run as coroutines that
 * may outlive the page, so they check a QPointer before touching it again.
 */
#include "features/onboarding/pages/onboarding_flow_page.h"

#include "core/api/app_exception.h"
#include "core/utils/etablissement_email_notifier.h"
#include "features/onboarding/data/onboarding_api.h"
#include "features/onboarding/state/onboarding_status_provider.h"
#include "features/onboarding/widgets/legal_step.h"
#include "features/onboarding/widgets/onboarding_steps.h"
#include "platform/async/launch.h"
#include "platform/routing/router.h"
#include "router/app_router.h"
#include "router/route_names.h"
#include "shared/components/kit_button.h"
#include "shared/components/kit_icon.h"
#include "shared/components/spinner.h"
#include "shared/components/tavik_button_styles.h"
#include "shared/components/toast/toast.h"
#include "shared/utils/reduce_motion.h"
#include "shared/utils/rounded_drawing.h"
#include "shared/widgets/kit_page_states.h"
#include "shared/widgets/vertical_scroll_area.h"
#include "theme/app_breakpoints.h"
#include "theme/app_colors.h"
#include "theme/app_metrics.h"
#include "theme/context_extensions.h"

#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>
#include <QVariantAnimation>

namespace tavik::onboarding {

using namespace Qt::StringLiterals;

namespace {

constexpr int kContentMaxWidth = 560;
constexpr int kHeroWidth = 360;

// The panel behind the headers: the theme's hero gradient, rounded or square.
class HeroSummaryPanel : public QWidget {
  public:
    HeroSummaryPanel(int radius, QWidget* parent = nullptr) : QWidget(parent), radius_(radius) {}

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const AppColors& c = colors(this);
        // The gradient runs corner to corner over the current rectangle and is rebuilt at each
        // paint, so it follows the panel's size. The desktop hero passes a radius of 0, the mobile
        // header 20.
        QLinearGradient fill(rect().topLeft(), rect().bottomRight());
        fill.setColorAt(0.0, c.heroGradientStart);
        fill.setColorAt(0.5, c.heroGradientMiddle);
        fill.setColorAt(1.0, c.heroGradientEnd);
        p.setPen(Qt::NoPen);
        p.setBrush(fill);
        p.drawRoundedRect(rect(), radius_, radius_);
    }

  private:
    int radius_;
};

// A still picture in place of the welcome and finish animations: the glyph in a soft disc.
// Where a step stands in the desktop hero's list: done, the one shown, or still to come.
enum class HeroStep { done, current, upcoming };

QString heroStepName(HeroStep step) {
    switch (step) {
        case HeroStep::done:
            return u"done"_s;
        case HeroStep::current:
            return u"current"_s;
        case HeroStep::upcoming:
            break;
    }
    return u"upcoming"_s;
}

QColor heroStepForeground(const AppColors& c, HeroStep step) {
    QColor foreground = c.white;
    // The row's text and its ring share this colour, so both dim together: 0.82 once done, full
    // for the step shown, 0.4 for those to come.
    foreground.setAlphaF(step == HeroStep::done ? 0.82 : (step == HeroStep::current ? 1.0 : 0.4));
    return foreground;
}

// The step's number (or check) in a ring, filled for the step shown.
QString heroStepRules(const AppColors& c, HeroStep step) {
    QColor ring = c.white;
    ring.setAlphaF(step == HeroStep::current ? 0.22 : 0.0);
    const QString foreground = sheetColor(heroStepForeground(c, step));
    // The 13px radius is half of the 26 px label set in buildDesktopHero, which makes the ring a
    // circle; change both together. The rule matches on the "step" property, whose values come
    // from heroStepName, so the selector and the labels cannot drift apart.
    return u"QLabel#onboardingHeroStep[step=\"%1\"] { background: %2; border: 1.5px solid %3; border-radius: "
           u"13px;"
           u" color: %3; }"_s.arg(heroStepName(step), sheetColor(ring), foreground);
}

QString onboardingFlowPageSheet(const AppColors& c) {
    return u"#OnboardingFlowPage, #onboardingHolder { background: %1; }"
           u"#onboardingScroll, #onboardingScroll QScrollArea { background: transparent; }"_s.arg(
               sheetColor(c.background)) +
           heroStepRules(c, HeroStep::done) + heroStepRules(c, HeroStep::current) +
           heroStepRules(c, HeroStep::upcoming);
}

// Draws two discs around a centred glyph. On the 150 px square the outer disc is 134 wide, the
// inner one 90, and the 64 px glyph starts at 75 - 32 = 43. The inner disc is painted over the
// outer one, so its opacity adds up to 0.2 + 0.12 × 0.8 = 0.296.
QLabel* illustration(KitIcon icon, const QColor& color, QWidget* parent) {
    const int size = 150;
    // The pixmap is allocated in device pixels and then given the ratio, so the drawing below can
    // use logical coordinates and stays sharp on a dense screen.
    QPixmap picture(QSize(size, size) * parent->devicePixelRatioF());
    picture.setDevicePixelRatio(parent->devicePixelRatioF());
    picture.fill(Qt::transparent);
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    QColor disc = color;
    disc.setAlphaF(0.12);
    p.setPen(Qt::NoPen);
    p.setBrush(disc);
    p.drawEllipse(QRectF(8, 8, size - 16, size - 16));
    disc.setAlphaF(0.2);
    p.setBrush(disc);
    p.drawEllipse(QRectF(30, 30, size - 60, size - 60));
    p.drawPixmap(QPointF(size / 2.0 - 32, size / 2.0 - 32), kitIconPixmap(icon, 64, color));
    // Painting has to end before the pixmap is handed to the label.
    p.end();
    auto* label = new QLabel(parent);
    label->setObjectName(u"stepIllustration"_s);
    label->setPixmap(picture);
    label->setFixedSize(size, size);
    return label;
}

QLabel* flowLabel(const QString& content, const AppTextStyle& style, QWidget* parent,
                  const char* name = nullptr) {
    auto* label = new QLabel(content, parent);
    label->setWordWrap(true);
    style.applyTo(label);
    if (name) {
        label->setObjectName(QString::fromLatin1(name));
    }
    return label;
}

}  // namespace

OnboardingStepIndicator::OnboardingStepIndicator(int current, int count, QWidget* parent)
    : QWidget(parent), current_(current), count_(count) {
    setObjectName(u"onboardingStepIndicator"_s);
    setFixedHeight(6);
}

void OnboardingStepIndicator::paintEvent(QPaintEvent*) {
    // Without any step there is nothing to draw, and the division by count_ below needs a positive
    // count.
    if (count_ <= 0) {
        return;
    }
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const AppColors& c = colors(this);
    const qreal gap = 4;
    // The gaps are taken off first and the rest is shared out. With 360 px and 5 steps: (360 - 16)
    // / 5 = 68.8 per segment, one starting every 72.8, and the last ends at 4 × 72.8 + 68.8 = 360.
    const qreal segment = (width() - gap * (count_ - 1)) / count_;
    p.setPen(Qt::NoPen);
    for (int i = 0; i < count_; ++i) {
        // The current step counts as filled, so the first step already shows one bright segment.
        p.setBrush(i <= current_ ? c.white : withOpacity(c.white, 0.35));
        drawRounded(p, QRectF(i * (segment + gap), 0, segment, height()), pillRadius(height()));
    }
}

OnboardingFlowPage::OnboardingFlowPage(Scope scope, QWidget* parent) : QWidget(parent), scope_(scope) {
    setObjectName(u"OnboardingFlowPage"_s);
    setAttribute(Qt::WA_StyledBackground);
    const AppColors& c = colors(this);
    setStyleSheet(onboardingFlowPageSheet(c));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    stack_ = new KitPageStates(this);
    outer->addWidget(stack_);

    auto* loading = new QWidget;
    auto* loadingBox = new QVBoxLayout(loading);
    auto* spinner = new Spinner(32, 3.0);
    spinner->setColor(c.primary);
    loadingBox->addWidget(spinner, 0, Qt::AlignCenter);
    stack_->setLoading(loading);

    auto* error = new QWidget;
    error->setObjectName(u"onboardingError"_s);
    auto* errorBox = new QVBoxLayout(error);
    errorBox->addStretch(1);
    auto* errorText = flowLabel(u"Impossible de charger l'onboarding."_s, textStyles(this).bodyLarge, error);
    errorText->setAlignment(Qt::AlignCenter);
    errorBox->addWidget(errorText);
    auto* retry = new QPushButton(u"Réessayer"_s, error);
    retry->setObjectName(u"onboardingRetry"_s);
    TavikButtonStyles::standard().applyTo(retry, ButtonKind::filled);
    errorBox->addWidget(retry, 0, Qt::AlignCenter);
    errorBox->addStretch(1);
    stack_->setError(error);
    // Nothing is reloaded by hand here: the provider is invalidated, and its listener below
    // switches the page to whichever state comes next.
    connect(retry, &QPushButton::clicked, this, [this] { scope_.invalidate(onboardingStatusProvider); });

    flow_ = new QWidget;
    flowRow_ = new QHBoxLayout(flow_);
    flowRow_->setContentsMargins(0, 0, 0, 0);
    flowRow_->setSpacing(0);
    auto* scroll = framelessScrollArea(flow_);
    scroll->setObjectName(u"onboardingScroll"_s);
    auto* holder = new QWidget;
    holder->setObjectName(u"onboardingHolder"_s);
    auto* centre = new QHBoxLayout(holder);
    centre->setContentsMargins(space::s20, space::s28, space::s20, space::s28);
    auto* content = new QWidget(holder);
    // On a wide window the content stops growing at this width and the layout centres it in the
    // space left.
    content->setMaximumWidth(kContentMaxWidth);
    column_ = new QVBoxLayout(content);
    column_->setContentsMargins(0, 0, 0, 0);
    column_->setSpacing(space::s24);
    centre->addWidget(content);
    scroll->setWidget(holder);
    flowRow_->addWidget(scroll, 1);
    stack_->setContent(flow_);

    // This has to come before the listener below, which may call showStatus and so buildFlow at
    // once; the stack, the row and the column must exist by then for the same reason. The width is
    // provisional until the page is laid out, and resizeEvent corrects the choice.
    desktop_ = isDesktop(width());
    scope_.listen(
        onboardingStatusProvider, this,
        [this](const AsyncValue<OnboardingStatus>& value) { showStatus(value); }, FireImmediately);
    // The "Continuer" button of this step shows whether a save is running, so it is rebuilt when
    // the e-mail state changes. Passing false keeps the step body, and with it whatever the person
    // is typing.
    scope_.listen(etablissementEmailProvider, this, [this](const EtablissementEmailEtat&) {
        if (status_ && !steps_.isEmpty() &&
            steps_.value(shownPosition_) == OnboardingStepKind::etablissement) {
            buildFlow(false);
        }
    });
}

void OnboardingFlowPage::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    const bool desktop = isDesktop(width());
    // Rebuilds only when the width crosses the desktop limit, not at each pixel of a drag. The
    // body is kept, since only the place of the summary changes.
    if (desktop != desktop_) {
        desktop_ = desktop;
        if (status_) {
            buildFlow(false);
        }
    }
}

void OnboardingFlowPage::showStatus(const AsyncValue<OnboardingStatus>& value) {
    // A value is tested first, so it wins over an error or a loading state that comes with it, and
    // the steps stay on screen.
    if (value.hasValue()) {
        // The first value always differs from the empty status_, so the flow gets built. Later, an
        // equal status leaves the widgets alone, and a reload that brings nothing new does not
        // reset the step shown. status_ is stored before buildFlow, which reads it.
        const bool changed = status_ != value.value();
        status_ = value.value();
        stack_->showContent();
        if (changed) {
            buildFlow(true);
        }
        return;
    }
    if (value.hasError()) {
        stack_->showError();
        return;
    }
    stack_->showLoading();
}

// The summary and the buttons are rebuilt at each call because they depend on the position, the
// ticks and the busy flag. The step body is costlier to lose, as it holds what the person entered:
// it is replaced only on request or when the position changes. status_ must hold a value and the
// computed steps must number at least one.
void OnboardingFlowPage::buildFlow(bool bodyToo) {
    steps_ = computeOnboardingSteps(*status_);
    // The list can get shorter when the status changes, so the wanted index is brought back into
    // range: index 6 with 4 steps shows position 3.
    const int position = std::clamp(index_, 0, int(steps_.size()) - 1);
    const OnboardingStepKind kind = steps_.at(position);
    if (position != shownPosition_) {
        bodyToo = true;
    }
    // Set before any of the builders below run, as they read shownPosition_ rather than take it as
    // a parameter.
    shownPosition_ = position;

    // Deleting a widget also takes it out of its layout, so the indexes used below start from what
    // is left.
    delete hero_;
    hero_ = nullptr;
    if (desktop_) {
        hero_ = buildDesktopHero();
        flowRow_->insertWidget(0, hero_);
        hero_->show();
    }
    delete header_;
    header_ = desktop_ ? nullptr : buildMobileHeader(kind);
    if (header_) {
        column_->insertWidget(0, header_);
        header_->show();
    }
    if (bodyToo) {
        delete body_;
        body_ = buildStepBody(kind);
        body_->setObjectName(u"onboardingStepBody"_s);
        body_->setProperty("position", position);
        // The body follows the header when there is one: header 0, body 1, buttons 2 on a narrow
        // window; body 0, buttons 1 on a desktop one.
        column_->insertWidget(header_ ? 1 : 0, body_);
        body_->show();
        if (!reduceMotion()) {
            // Each new step fades in and slides up from 4 % of its height, over 260 ms.
            auto* fade = new QGraphicsOpacityEffect(body_);
            // Starts transparent, so the step does not flash at full strength before the first
            // tick of the animation. The effect and the animation both belong to the body and go
            // with it if the step changes midway.
            fade->setOpacity(0.0);
            body_->setGraphicsEffect(fade);
            auto* entrance = new QVariantAnimation(body_);
            entrance->setStartValue(0.0);
            entrance->setEndValue(1.0);
            entrance->setDuration(260);
            entrance->setEasingCurve(QEasingCurve::OutCubic);
            // A local copy, because body_ may already point to the next step while this animation
            // is still running.
            QWidget* body = body_;
            connect(entrance, &QVariantAnimation::valueChanged, body, [fade, body](const QVariant& v) {
                fade->setOpacity(v.toDouble());
                // For a body 500 px high the shift is 20 px at the start, 10 at the halfway value
                // and 0 at the end.
                const int shift = int((1.0 - v.toDouble()) * 0.04 * body->height());
                body->setContentsMargins(0, shift, 0, 0);
            });
            connect(entrance, &QVariantAnimation::finished, body, [body] {
                // Removing the effect deletes it and returns the body to direct painting. The
                // margins of the body widget itself go back to 0, so a step has to keep its own
                // margins in its layout.
                body->setGraphicsEffect(nullptr);
                body->setContentsMargins(0, 0, 0, 0);
            });
            entrance->start(QAbstractAnimation::DeleteWhenStopped);
        }
    }
    delete nav_;
    nav_ = buildNav(kind);
    column_->insertWidget(column_->indexOf(body_) + 1, nav_);
    nav_->show();
    // The stretch pushes the content to the top. It is added on the first build only: later
    // insertions go in front of it, so it is still the last item and is found here.
    if (column_->count() == 0 || column_->itemAt(column_->count() - 1)->spacerItem() == nullptr) {
        column_->addStretch(1);
    }
}

QWidget* OnboardingFlowPage::buildMobileHeader(OnboardingStepKind kind) {
    // Created without a parent, as buildFlow inserts it in the column, which adopts it. Colours
    // and text styles are therefore looked up from the page.
    auto* panel = new HeroSummaryPanel(20);
    panel->setObjectName(u"onboardingMobileHeader"_s);
    auto* column = new QVBoxLayout(panel);
    column->setContentsMargins(space::s20, space::s18, space::s20, space::s18);
    column->setSpacing(space::s8);
    const AppColors& c = colors(this);
    column->addWidget(
        flowLabel(u"Tavik"_s, textStyles(this).titleLarge.weight(900).withColor(c.white), panel));
    // Positions count from 0 and the text from 1: position 1 of 5 steps reads "Étape 2 sur 5".
    column->addWidget(
        flowLabel(u"Étape %1 sur %2 · %3"_s.arg(shownPosition_ + 1).arg(steps_.size()).arg(stepLabel(kind)),
                  textStyles(this).labelLarge.weight(600).withColor(c.white), panel, "stepCounter"));
    column->addWidget(new OnboardingStepIndicator(shownPosition_, int(steps_.size()), panel));
    return panel;
}

QWidget* OnboardingFlowPage::buildDesktopHero() {
    auto* panel = new HeroSummaryPanel(0);
    panel->setObjectName(u"onboardingHero"_s);
    panel->setFixedWidth(kHeroWidth);
    const AppColors& c = colors(this);
    auto* column = new QVBoxLayout(panel);
    column->setContentsMargins(space::s36, space::s40, space::s28, space::s28);
    column->setSpacing(space::s10);
    column->addWidget(
        flowLabel(u"Tavik"_s, textStyles(this).headlineMedium.weight(900).withColor(c.white), panel));
    column->addWidget(flowLabel(u"Configurons votre établissement"_s,
                                textStyles(this).titleMedium.withColor(c.white), panel));
    column->addSpacing(space::s18);
    // One row per step: a check for the steps done, the number in a ring for the current one.
    for (int i = 0; i < steps_.size(); ++i) {
        auto* row = new QHBoxLayout;
        row->setSpacing(space::s12);
        const HeroStep step = i < shownPosition_
                                  ? HeroStep::done
                                  : (i == shownPosition_ ? HeroStep::current : HeroStep::upcoming);
        const QColor foreground = heroStepForeground(c, step);
        auto* circle = new QLabel(panel);
        circle->setObjectName(u"onboardingHeroStep"_s);
        // The property is in place before the label is first shown, so the style sheet rule
        // applies to it. It is not changed afterwards: a change of step rebuilds the whole panel.
        circle->setProperty("step", heroStepName(step));
        circle->setFixedSize(26, 26);
        circle->setAlignment(Qt::AlignCenter);
        if (i < shownPosition_) {
            circle->setPixmap(kitIconPixmap(KitIcon::check, 14, foreground));
        } else {
            circle->setText(QString::number(i + 1));
            circle->setFont(textStyles(this).labelSmall.weight(700).font());
        }
        row->addWidget(circle);
        AppTextStyle style = textStyles(this).bodyMedium.withColor(foreground);
        style.size = 14;
        if (i == shownPosition_) {
            style = style.weight(700);
        }
        row->addWidget(flowLabel(stepLabel(steps_.at(i)), style, panel), 1);
        column->addLayout(row);
    }
    column->addStretch(1);
    return panel;
}

// Returns a new widget without a parent for buildFlow to place. The simple steps come from their
// own builders; the welcome and finish pages are put together here, the latter after the switch.
QWidget* OnboardingFlowPage::buildStepBody(OnboardingStepKind kind) {
    const AppColors& c = colors(this);
    const OnboardingStatus& status = *status_;
    const bool reacceptation = estUneReacceptationLegale(status);
    switch (kind) {
        case OnboardingStepKind::welcome: {
            auto* body = new QWidget;
            auto* column = new QVBoxLayout(body);
            column->setContentsMargins(0, 0, 0, 0);
            column->setSpacing(space::s14);
            column->addWidget(illustration(KitIcon::waveHand, c.primary, body), 0, Qt::AlignHCenter);
            column->addWidget(flowLabel(u"Bienvenue sur Tavik"_s, textStyles(this).headlineSmall.weight(800),
                                        body, "stepTitle"));
            column->addWidget(flowLabel(
                status.isPatron
                    ? u"Quelques étapes pour préparer votre établissement : accepter les conditions, "
                      u"configurer vos "
                      u"infos, vos paiements, votre carte et vos QR codes. Tout reste modifiable "
                      u"ensuite depuis votre "
                      u"tableau de bord."_s
                    : u"Quelques instants pour valider les conditions d'utilisation de votre espace "_s +
                          roleLabel(status.role) + u" avant de commencer."_s,
                textStyles(this).bodyMedium.withColor(c.textSecondary), body, "stepText"));
            return body;
        }
        case OnboardingStepKind::legal:
            // The ticks live in the page, keyed by wire text, so they survive when this step is
            // destroyed and built again, and a document kind the application does not know can be
            // ticked too.
            return new LegalStep(
                scope_, status, reacceptation, ticked_,
                [this](const LegalDocumentType& type, bool value) {
                    if (value) {
                        ticked_.insert(type.wire());
                    } else {
                        ticked_.remove(type.wire());
                    }
                    // Refreshes the accept button, which depends on the ticks. The body must be
                    // kept here: rebuilding it would delete the LegalStep in the middle of its own
                    // callback.
                    buildFlow(false);
                },
                [this](const LegalDocEntry& entry) { launch(this, showLegalDocViewer(this, entry)); });
        case OnboardingStepKind::etablissement:
            return buildEtablissementStep(scope_);
        case OnboardingStepKind::stripe:
            return new StripeStep(scope_);
        case OnboardingStepKind::einvoice:
            return buildEinvoiceStep();
        case OnboardingStepKind::comptoir:
            return buildComptoirStep(scope_);
        case OnboardingStepKind::table:
            return buildTableStep(scope_);
        case OnboardingStepKind::article:
            return buildArticleStep(scope_);
        case OnboardingStepKind::contenant:
            return buildContenantStep(scope_);
        case OnboardingStepKind::produit:
            return buildProduitStep(scope_);
        case OnboardingStepKind::qr:
            return buildQrStep(scope_);
        case OnboardingStepKind::finish:
            break;
    }
    auto* body = new QWidget;
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(space::s14);
    column->addWidget(illustration(KitIcon::checkCircle, c.success, body), 0, Qt::AlignHCenter);
    QString title = u"Bienvenue !"_s;
    QString message = u"Votre espace est prêt. Vous pouvez maintenant accéder à Tavik."_s;
    // Tested before the owner case, so an owner who only accepts renewed documents is thanked and
    // is not told that the establishment has just been set up. Anyone else on a first run keeps
    // the general welcome.
    if (reacceptation) {
        title = u"Merci"_s;
        message =
            u"Vos documents sont à jour. Rien n'a changé dans votre établissement : vous retrouvez votre "
            u"espace "
            u"tel que vous l'avez laissé."_s;
    } else if (status.isPatron) {
        title = u"Tout est prêt"_s;
        message =
            u"Votre établissement est prêt. Vous pourrez configurer et ajuster votre carte, vos tables, vos "
            u"paiements et vos QR codes à tout moment depuis votre tableau de bord."_s;
    }
    column->addWidget(flowLabel(title, textStyles(this).headlineSmall.weight(800), body, "stepTitle"));
    column->addWidget(
        flowLabel(message, textStyles(this).bodyMedium.withColor(c.textSecondary), body, "stepText"));
    return body;
}

// Builds the buttons for one step. The position is copied into each action, so a button always
// leads to the neighbour of the step it was built for.
QWidget* OnboardingFlowPage::buildNav(OnboardingStepKind kind) {
    auto* nav = new QWidget;
    nav->setObjectName(u"onboardingNav"_s);
    auto* column = new QVBoxLayout(nav);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(space::s6);
    const AppColors& c = colors(this);
    const int position = shownPosition_;
    auto primary = [&](const QString& label, std::function<void()> action, bool enabled, bool busy) {
        auto* button = new KitButton(label, nav);
        button->setObjectName(u"onboardingPrimary"_s);
        TavikButtonStyle style = TavikButtonStyles::large();
        style.fullWidth = true;
        style.applyTo(button, ButtonKind::filled);
        button->setSpinnerStyle(20, c.white);
        button->setBusy(busy);
        button->setEnabled(enabled && action && !busy);
        if (action) {
            // The slot keeps its own copy of the action: the parameter is gone by the time the
            // button is clicked.
            connect(button, &QPushButton::clicked, nav, [action] { action(); });
        }
        column->addWidget(button);
    };
    auto back = [&] {
        auto* button = new QPushButton(u"Retour"_s, nav);
        button->setObjectName(u"onboardingBack"_s);
        TavikButtonStyle style = TavikButtonStyles::standard();
        style.fullWidth = true;
        style.foreground = c.textTertiary;
        style.applyTo(button, ButtonKind::text);
        connect(button, &QPushButton::clicked, this, [this, position] { go(position - 1); });
        column->addWidget(button);
    };
    const bool reacceptation = estUneReacceptationLegale(*status_);
    switch (kind) {
        case OnboardingStepKind::welcome:
            primary(
                u"Commencer"_s, [this, position] { go(position + 1); }, true, false);
            return nav;
        case OnboardingStepKind::legal: {
            QList<LegalDocumentType> types;
            // All pending documents must be ticked: with CGU and DPA pending and only CGU ticked,
            // the button stays disabled. With none pending it is enabled at once, and acceptLegal
            // then moves on without a request.
            bool allTicked = true;
            for (const PendingLegalDocument& doc : status_->legal.pending) {
                types << doc.documentType;
                allTicked = allTicked && ticked_.contains(doc.documentType.wire());
            }
            primary(
                u"J'accepte et je continue"_s, [this, types, position] { acceptLegal(types, position + 1); },
                allTicked && !busy_, busy_);
            // The legal step can come first, without a welcome page before it, and then there is
            // nothing to go back to.
            if (position > 0) {
                back();
            }
            return nav;
        }
        case OnboardingStepKind::etablissement: {
            // A one-time read: the button follows later changes because the listener set up in the
            // constructor rebuilds the buttons.
            const bool saving = scope_.read(etablissementEmailProvider).enCours;
            primary(
                u"Continuer"_s, [this, position] { continuerEtablissement(position + 1); }, !saving, saving);
            back();
            return nav;
        }
        case OnboardingStepKind::finish: {
            // The same condition decides in finish() whether the establishment is reported as
            // complete, so the label and the action have to change together.
            const bool ownerFirstRun = status_->isPatron && !reacceptation;
            primary(
                ownerFirstRun ? u"Terminer et accéder à mon espace"_s : u"Accéder à mon espace"_s,
                [this] { finish(); }, !busy_, busy_);
            back();
            return nav;
        }
        default:
            primary(
                u"Continuer"_s, [this, position] { go(position + 1); }, true, false);
            back();
            return nav;
    }
}

void OnboardingFlowPage::go(int target) {
    // Out-of-range targets stop at the ends: with 5 steps, -1 gives 0 and 7 gives 4. The inner max
    // keeps the upper bound from falling below the lower one when the list is empty, which
    // std::clamp does not allow.
    index_ = std::clamp(target, 0, std::max(0, int(steps_.size()) - 1));
    // False is enough, since buildFlow replaces the body by itself when the position has changed.
    buildFlow(false);
}

void OnboardingFlowPage::setBusy(bool busy) {
    busy_ = busy;
    buildFlow(false);
}

void OnboardingFlowPage::continuerEtablissement(int next) {
    launch(this, [this, next]() -> QCoro::Task<> {
        // Taken before the first suspension. The page can be destroyed while the save runs, and
        // the pointer then reads as null on return.
        QPointer<OnboardingFlowPage> guard(this);
        const Scope scope = scope_;
        auto save = scope.notifier(etablissementEmailProvider).validerEtEnregistrer();
        const bool saved = co_await save;
        if (!guard) {
            co_return;
        }
        if (saved) {
            go(next);
            co_return;
        }
        // A refused save keeps the person on this step, and a message appears only if the notifier
        // left one. The busy look comes from the provider's own enCours, so busy_ is not used
        // here.
        if (const auto message = scope.read(etablissementEmailProvider).erreur) {
            Toast::error(this, u"Adresse e-mail de l'établissement"_s, *message);
        }
    });
}

void OnboardingFlowPage::acceptLegal(QList<LegalDocumentType> types, int next) {
    setBusy(true);
    launch(this, [this, types, next]() -> QCoro::Task<> {
        QPointer<OnboardingFlowPage> guard(this);
        const Scope scope = scope_;
        try {
            if (!types.isEmpty()) {
                auto accept = scope.read(onboardingApiProvider)->acceptLegal(types);
                co_await accept;
            }
            if (guard) {
                // Cleared directly instead of through setBusy, because go() rebuilds the buttons
                // anyway and one rebuild is enough.
                busy_ = false;
                go(next);
            }
        } catch (const AppException& e) {
            if (guard) {
                Toast::error(this, u"Erreur"_s, onboardingErrorMessage(e));
                // The step stays in place with its ticks, and the button becomes usable again for
                // another try.
                setBusy(false);
            }
        }
    });
}

void OnboardingFlowPage::finish() {
    setBusy(true);
    launch(this, [this]() -> QCoro::Task<> {
        QPointer<OnboardingFlowPage> guard(this);
        // A copy in the coroutine, because the provider is still refreshed below when the page is
        // gone and scope_ can no longer be read.
        const Scope scope = scope_;
        const OnboardingStatus status = *status_;
        // The completion is sent only for an owner's first run. Staff members and renewed consents
        // go straight to the reload.
        if (status.isPatron && !estUneReacceptationLegale(status)) {
            try {
                auto complete = scope.read(onboardingApiProvider)->patchResto();
                co_await complete;
            } catch (const AppException& e) {
                if (guard) {
                    Toast::error(this, u"Erreur"_s, onboardingErrorMessage(e));
                    setBusy(false);
                }
                // A failed call stops here, so the person stays on the last step and the status is
                // not reloaded.
                co_return;
            }
        }
        // Comes after the completion call, so that the reload can pick up its result. The reload
        // is awaited before leaving, so the dashboard does not open while the status is still on
        // its way.
        scope.invalidate(onboardingStatusProvider);
        try {
            auto reload = scope.future(onboardingStatusProvider);
            co_await reload;
        } catch (const std::exception&) {
            // The dashboard opens anyway.
        }
        if (guard) {
            auto leave = scope.read(appRouterProvider)->router().go(RouteNames::staffDashboard);
            co_await leave;
        }
    });
}

}  // namespace tavik::onboarding
