/*
 * Shows the mirror's current snapshot as one of five full-area views under a top bar. Every mirror
 * state goes through showMirror, which refreshes the view in place when the screen kind is
 * unchanged, and otherwise builds and fills a new view and cross-fades to it. The kind and the
 * current view must change together, because the views are reached by unchecked casts chosen by
 * the kind. During a fade the previous view lives on as the outgoing one, and at most one such
 * view exists at a time.
 */
#include "features/staff/cfd/pages/cfd_page.h"

#include "core/state/current_context_providers.h"
#include "features/staff/cfd/state/cfd_mirror_notifier.h"
#include "features/staff/cfd/widgets/cfd_bill_view.h"
#include "features/staff/cfd/widgets/cfd_cart_view.h"
#include "features/staff/cfd/widgets/cfd_idle_view.h"
#include "features/staff/cfd/widgets/cfd_paying_view.h"
#include "features/staff/cfd/widgets/cfd_source_sheet.h"
#include "features/staff/cfd/widgets/cfd_thanks_view.h"
#include "features/staff/cfd/widgets/cfd_top_bar.h"
#include "platform/async/launch.h"
#include "shared/components/tavik_modal.h"
#include "theme/app_colors.h"
#include "theme/app_metrics.h"
#include "theme/context_extensions.h"

#include <QEasingCurve>
#include <QEvent>
#include <QGraphicsOpacityEffect>
#include <QVBoxLayout>
#include <QVariantAnimation>

namespace tavik::cfd {

namespace {

// Reuses the effect a view already has: when a fade is interrupted, its incoming view becomes the
// next outgoing one with its effect still attached. The view owns the effect, which is deleted
// along with it.
QGraphicsOpacityEffect* cfdFadeOf(QWidget* view) {
    auto* effect = qobject_cast<QGraphicsOpacityEffect*>(view->graphicsEffect());
    if (!effect) {
        effect = new QGraphicsOpacityEffect(view);
        view->setGraphicsEffect(effect);
    }
    return effect;
}

}  // namespace

CfdPage::CfdPage(Scope scope, QWidget* parent) : QWidget(parent), scope_(scope) {
    setObjectName(QStringLiteral("cfdPage"));
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, colors(this).background);
    setPalette(p);
    // The page's one sheet, for its top bar; each screen carries its own.
    setStyleSheet(
        QStringLiteral("#cfdTablePill { background: %1; border-radius: " TAVIK_SHEET_RADIUS(tile) "; }")
            .arg(sheetColor(colors(this).surfaceMuted)));

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    topBar_ = new CfdTopBar([this] { openSourceSheet(); }, this);
    column->addWidget(topBar_);
    body_ = new QWidget(this);
    body_->setObjectName(QStringLiteral("cfdScreenArea"));
    column->addWidget(body_, 1);
    // Installed before the first view exists, which is why the filter tolerates a null view.
    body_->installEventFilter(this);

    // The page starts on idle, matching the initial kind, so there is always a view to fill or to
    // fade from. Its geometry is provisional until the layout resizes the area.
    view_ = buildView(CfdScreen::idle);
    view_->setGeometry(body_->rect());
    view_->show();

    // Fires at once, inside the constructor, so the bar, the area and the first view must all
    // exist by now. If the mirror already holds a cart, the page opens with a fade from idle to
    // cart.
    scope_.listen(
        cfdMirrorProvider, this, [this](const CfdMirrorState& state) { showMirror(state); }, FireImmediately);
    // The restaurant may load or change after the idle view was built, without any new snapshot to
    // refill it. The other views do not show its name, and the next idle view reads it when built.
    scope_.listen(currentRestoInfoProvider, this, [this](const AsyncValue<std::optional<RestoModel>>&) {
        if (kind_ == CfdScreen::idle) {
            static_cast<CfdIdleView*>(view_)->setRestaurantName(restaurantName());
        }
    });
}

// The guarded pointer clears itself once the finished animation is deleted, hence the null test
// before the state.
bool CfdPage::isCrossFading() const {
    return fade_ && fade_->state() == QAbstractAnimation::Running;
}

bool CfdPage::eventFilter(QObject* watched, QEvent* event) {
    // The screens fill the area by hand: two of them lie over each other while they cross-fade.
    if (watched == body_ && event->type() == QEvent::Resize) {
        for (QWidget* view : {view_, outgoing_.data()}) {
            if (view) {
                view->setGeometry(body_->rect());
            }
        }
    }
    // The resize is only observed, not consumed, so the area still handles it.
    return QWidget::eventFilter(watched, event);
}

std::optional<QString> CfdPage::restaurantName() const {
    const AsyncValue<std::optional<RestoModel>> info = scope_.read(currentRestoInfoProvider);
    // Two levels of optional: the outer is empty while no value is available, the inner when the
    // value is that there is no restaurant. Both give no name.
    const std::optional<std::optional<RestoModel>>& value = info.valueOrNull();
    if (!value || !*value) {
        return std::nullopt;
    }
    return (*value)->nom;
}

void CfdPage::showMirror(const CfdMirrorState& state) {
    const CfdSnapshotPtr displayed = state.displayed();
    const CfdScreen kind = displayed ? displayed->screen : CfdScreen::idle;

    // The filter holds an id, and its readable label comes from the sources seen so far. Until the
    // chosen till is among them, the bar gets no filter label.
    std::optional<QString> filterLabel;
    if (!state.isAllSources()) {
        for (const auto& [id, label] : state.seenSources()) {
            if (id == state.sourceFilter) {
                filterLabel = label;
            }
        }
    }
    topBar_->setLabels(displayed ? displayed->tableLabel : std::nullopt, filterLabel);

    // Also right in the middle of a fade: the current view is then the incoming one, so a second
    // cart frame updates the cart that is appearing and starts no new fade.
    if (kind == kind_) {
        fill(view_, kind, displayed);
        return;
    }
    // Filled before the fade starts, so the view already has its content when it begins to appear.
    QWidget* incoming = buildView(kind);
    fill(incoming, kind, displayed);
    kind_ = kind;
    crossFadeTo(incoming);
}

// The new view is a child of the area but stays hidden, and has no useful geometry, until the
// caller sets both.
QWidget* CfdPage::buildView(CfdScreen kind) {
    switch (kind) {
        case CfdScreen::idle:
            break;
        case CfdScreen::cart:
            return new CfdCartView(body_);
        case CfdScreen::bill:
            return new CfdBillView(body_);
        case CfdScreen::paying:
            return new CfdPayingView(body_);
        case CfdScreen::thanks:
            return new CfdThanksView(body_);
    }
    auto* idle = new CfdIdleView(body_);
    idle->setRestaurantName(restaurantName());
    return idle;
}

// The kind must be the one the view was built for, since the casts are not checked.
void CfdPage::fill(QWidget* view, CfdScreen kind, const CfdSnapshotPtr& snapshot) {
    // Kept as a named local because the line below takes only a view of it, which must not outlive
    // the JSON it looks at.
    const Json empty = Json::object();
    const JsonView data = snapshot ? snapshot->data.view() : empty.view();
    switch (kind) {
        case CfdScreen::idle:
            static_cast<CfdIdleView*>(view)->setRestaurantName(restaurantName());
            break;
        case CfdScreen::cart:
            static_cast<CfdCartView*>(view)->setData(CfdCartData::fromData(data));
            break;
        case CfdScreen::bill:
            static_cast<CfdBillView*>(view)->setData(CfdBillData::fromData(data));
            break;
        case CfdScreen::paying:
            static_cast<CfdPayingView*>(view)->setData(CfdPayingData::fromData(data));
            break;
        case CfdScreen::thanks:
            static_cast<CfdThanksView*>(view)->setData(CfdThanksData::fromData(data));
            break;
    }
}

void CfdPage::crossFadeTo(QWidget* incoming) {
    // A fade still running ends at once: its outgoing screen goes.
    if (fade_) {
        // Stopped before the outgoing view is deleted: the animation's callback holds plain
        // pointers to the effects, which go with their views. Stopping early does not emit
        // finished, so the cleanup that signal would have done happens here.
        fade_->stop();
        fade_->deleteLater();
    }
    delete outgoing_.data();

    outgoing_ = view_;
    view_ = incoming;
    incoming->setGeometry(body_->rect());
    QGraphicsOpacityEffect* in = cfdFadeOf(incoming);
    QGraphicsOpacityEffect* out = cfdFadeOf(outgoing_);
    // Made transparent before it is shown, so it cannot flash at full opacity for a frame.
    in->setOpacity(0);
    incoming->show();
    incoming->raise();

    auto* fade = new QVariantAnimation(this);
    fade->setObjectName(QStringLiteral("cfdCrossFade"));
    fade->setDuration(kCrossFadeMs);
    fade->setStartValue(0.0);
    fade->setEndValue(1.0);
    // The curves overlap rather than mirror each other. Halfway, at t = 0.5, the incoming view is
    // at 1 - 0.5³ = 0.875 and the outgoing one at 1 - 0.5³ = 0.875 too, so the background barely
    // shows through.
    const QEasingCurve easeOut(QEasingCurve::OutCubic);
    const QEasingCurve easeIn(QEasingCurve::InCubic);
    connect(fade, &QVariantAnimation::valueChanged, this, [in, out, easeOut, easeIn](const QVariant& value) {
        const double t = value.toDouble();
        in->setOpacity(easeOut.valueForProgress(t));
        out->setOpacity(1.0 - easeIn.valueForProgress(t));
    });
    connect(fade, &QVariantAnimation::finished, this, [this, fade] {
        if (view_) {
            // Removing the effect deletes it and lets the view paint directly again. No further
            // value arrives after finished, so the callback's pointer to it is not used any more.
            view_->setGraphicsEffect(nullptr);
        }
        delete outgoing_.data();
        fade->deleteLater();
    });
    fade_ = fade;
    ++crossFades_;
    fade->start();
}

void CfdPage::openSourceSheet() {
    launch(this,
           showTavikModal(this, std::make_unique<CfdSourceSheet>(scope_), {.isScrollControlled = true}));
}

}  // namespace tavik::cfd
