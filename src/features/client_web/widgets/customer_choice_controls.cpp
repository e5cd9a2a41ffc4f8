/*
 * Shows one option of a section as a circle or a stepper and turns taps into operations on the
 * shared customization state. A tap goes through the virtual choose() or setQty() to the notifier;
 * the changed state comes back through the listener set in start(), and refresh() redraws from it.
 * rebuildMode() picks the shape from the bounds and has to run before refresh(), which uses the
 * widgets it creates. The derived constructors call start(), and the derived classes differ in
 * which notifier operations they use.
 */
#include "features/client_web/widgets/customer_choice_controls.h"

#include "features/client_web/state/customization_notifier.h"
#include "shared/utils/reduce_motion.h"
#include "shared/widgets/choice_circle.h"
#include "shared/widgets/icon_button.h"
#include "theme/context_extensions.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QTimer>
#include <QVariantAnimation>

namespace tavik::client_web {

// Bounds (1, 1) give a circle, since the choice can move but not disappear. Bounds (0, 1) give a
// stepper, whose minus button can take the choice back to nothing.
bool isSingleChoice(int min, int max) {
    return min > 0 && max == 1;
}

CustomerChoiceCircle::CustomerChoiceCircle(QColor border, QWidget* parent)
    : QAbstractButton(parent), border_(border), fill_(new QVariantAnimation(this)) {
    setObjectName(QStringLiteral("choiceCircle"));
    setCheckable(true);
    setFixedSize(23, 23);
    setCursor(Qt::PointingHandCursor);
    setAccessibleName(QStringLiteral("Choisir"));
    // The animated value is the filled fraction of the circle, 0 for empty and 1 for chosen;
    // unchoosing plays the same animation backward.
    fill_->setDuration(160);
    fill_->setStartValue(0.0);
    fill_->setEndValue(1.0);
    fill_->setCurrentTime(0);
    connect(fill_, &QVariantAnimation::valueChanged, this, [this] { update(); });
}

// Returning early when nothing changes lets refresh() call this on every state change without
// restarting the animation.
void CustomerChoiceCircle::setChosen(bool chosen) {
    if (isChecked() == chosen) {
        return;
    }
    setChecked(chosen);
    // Starting from the stopped state rewinds to the end that the direction implies: 0 ms going
    // forward, 160 ms going backward. A change in the middle of a run therefore starts again from
    // a full or empty circle.
    fill_->stop();
    fill_->setDirection(chosen ? QAbstractAnimation::Forward : QAbstractAnimation::Backward);
    // With reduced motion, or while hidden, the circle jumps to its final state without running
    // the animation.
    if (reduceMotion() || !isVisible()) {
        fill_->setCurrentTime(chosen ? fill_->duration() : 0);
        update();
        return;
    }
    fill_->start();
}

void CustomerChoiceCircle::paintEvent(QPaintEvent*) {
    const AppColors& c = colors(this);
    QPainter painter(this);
    // The animated value counts only during a run. At rest the checked state decides, so the
    // drawing does not depend on where the animation last stopped.
    const qreal chosen = fill_->state() == QAbstractAnimation::Running ? fill_->currentValue().toDouble()
                                                                       : (isChecked() ? 1.0 : 0.0);
    // The 23-pixel square loses 1 pixel on each side, leaving 21. A mark 13.8 wide centred in it
    // has an inset of (21 - 13.8) / 2 = 3.6.
    paintChoiceCircle(painter, QRectF(rect()).adjusted(1, 1, -1, -1), chosen,
                      {.selected = c.primary,
                       .border = border_,
                       .mark = c.white,
                       .borderWidth = 2,
                       .markInset = (21 - 13.8) / 2});
}

CustomerChoiceControl::CustomerChoiceControl(Scope scope, CustomerChoicePlace place, QColor border,
                                             QWidget* parent)
    : QWidget(parent), place_(std::move(place)), scope_(scope), border_(border) {
    setObjectName(QStringLiteral("customerChoiceControl"));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
}

// Changes widgets only when the shape changes: going from (1, 1) to (1, 3) replaces the circle
// with a stepper, while (0, 2) to (0, 3) keeps the stepper and only refreshes it.
void CustomerChoiceControl::rebuildMode() {
    setProperty("inventoryItemId", place_.inventoryItemId);
    const bool wantsCircle = isSingleChoice(place_.min, place_.max);
    // The second half catches the first call: with no circle wanted and none present the shapes
    // seem to match, although no stepper has been built yet.
    if (wantsCircle == (circle_ != nullptr) && (circle_ || minus_)) {
        refresh();
        return;
    }
    // Only one of the two sets exists at a time, and deleting a null pointer does nothing. The
    // pointers must be cleared afterwards, because refresh() tells the shape from circle_.
    for (QWidget* old : std::initializer_list<QWidget*>{circle_, minus_, quantity_, plus_}) {
        delete old;
    }
    circle_ = nullptr;
    minus_ = plus_ = nullptr;
    quantity_ = nullptr;
    auto* row = static_cast<QHBoxLayout*>(layout());
    if (wantsCircle) {
        circle_ = new CustomerChoiceCircle(border_, this);
        // A required single choice moves but is never removed: a tap on the chosen circle does nothing.
        connect(circle_, &QAbstractButton::clicked, this, [this] {
            // Qt has already toggled the checkable button when clicked arrives, so this undoes it.
            // Otherwise setChosen() would find the circle checked already and skip the animation.
            circle_->setChecked(!circle_->isChecked());  // the state decides, not the click
            if (state().monoSelection.value(place_.sectionId) != place_.inventoryItemId) {
                choose();
            }
        });
        row->addWidget(circle_);
    } else {
        const AppColors& c = colors(this);
        minus_ = new IconButton(KitIcon::minus, QStringLiteral("Moins"), this, 30, 18);
        minus_->setObjectName(QStringLiteral("choiceMinus"));
        minus_->setIconColor(c.textPrimary);
        quantity_ = new QLabel(QStringLiteral("0"), this);
        quantity_->setObjectName(QStringLiteral("choiceQuantity"));
        quantity_->setAlignment(Qt::AlignCenter);
        quantity_->setFixedWidth(25);
        textStyles(this).bodyMedium.withColor(c.textPrimary).weight(600).applyTo(quantity_);
        plus_ = new IconButton(KitIcon::plus, QStringLiteral("Plus"), this, 30, 18);
        plus_->setObjectName(QStringLiteral("choicePlus"));
        plus_->setIconColor(c.textPrimary);
        // Neither button checks a bound here; refresh() disables minus at zero and plus once the
        // section is full.
        connect(minus_, &QAbstractButton::clicked, this, [this] { setQty(shownQty_ - 1); });
        connect(plus_, &QAbstractButton::clicked, this, [this] { setQty(shownQty_ + 1); });
        row->addWidget(minus_);
        row->addWidget(quantity_);
        row->addWidget(plus_);
    }
    refresh();
}

// The widgets are built before listening, because the listener's refresh() dereferences them.
void CustomerChoiceControl::start() {
    rebuildMode();
    scope_.listen(customizationStateProvider, this, [this](const CustomizationState&) { refresh(); });
    // After the first frame, so that a sheet's clearing scheduled before always comes first.
    QTimer::singleShot(0, this, [this] { registerBounds(); });
}

CustomizationNotifier& CustomerChoiceControl::customization() const {
    return scope_.notifier(customizationStateProvider);
}

const CustomizationState& CustomerChoiceControl::state() const {
    return customization().state();
}

// Quantities are stored per section and item together, so one inventory item offered in two
// sections is counted separately.
QString CustomerChoiceControl::itemKey() const {
    return compositionKey(place_.sectionId, place_.inventoryItemId);
}

void CustomerChoiceControl::refresh() {
    const CustomizationState& s = state();
    if (circle_) {
        circle_->setChosen(s.monoSelection.value(place_.sectionId) == place_.inventoryItemId);
        return;
    }
    // An item never touched has no entry and reads as 0.
    shownQty_ = s.qtyByItem.value(itemKey(), 0);
    const QString text = QString::number(shownQty_);
    if (quantity_->text() != text) {
        quantity_->setText(text);
    }
    minus_->setEnabled(shownQty_ >= 1);
    // A maximum of 0 or less means no limit. With a maximum of 3, a section total of 3 disables
    // plus on each of its rows, even one whose own quantity is 0.
    plus_->setEnabled(place_.max <= 0 || s.sectionTotals.value(place_.sectionId, 0) < place_.max);
}

// The border colour is read from the parent because this widget is not constructed yet when the
// base arguments are evaluated.
ProduitChoiceControl::ProduitChoiceControl(Scope scope, CustomerChoicePlace place, QWidget* parent)
    : CustomerChoiceControl(scope, std::move(place), colors(parent).border, parent) {
    start();
}

void ProduitChoiceControl::setPlace(CustomerChoicePlace place) {
    // Compared before place_ is overwritten. A different item in the same section with the same
    // bounds needs no registration, as the rule belongs to the section.
    const bool boundsChanged =
        place.min != place_.min || place.max != place_.max || place.sectionId != place_.sectionId;
    place_ = std::move(place);
    rebuildMode();
    if (boundsChanged) {
        registerBounds();
    }
}

void ProduitChoiceControl::registerBounds() {
    // The maximum comes before the minimum here, unlike in CustomerChoicePlace; both are int, so a
    // swap would compile. The rule is set first so that addability is recomputed with it.
    customization().ensureSectionRule(place_.max, place_.min, place_.sectionId);
    customization().recomputeIsAddable();
}

void ProduitChoiceControl::setQty(int quantity) {
    customization().setQty(place_.inventoryItemId, quantity, place_.max, place_.sectionId);
}

void ProduitChoiceControl::choose() {
    customization().writeMonoSelection(place_.inventoryItemId, place_.sectionId);
}

MenuChoiceControl::MenuChoiceControl(Scope scope, CustomerChoicePlace place, QWidget* parent)
    : CustomerChoiceControl(scope, std::move(place), colors(parent).borderStrong, parent) {
    start();
}

// The registration deferred by start() reads place_ when it fires, so a place set before then is
// the one registered.
void MenuChoiceControl::setPlace(CustomerChoicePlace place) {
    place_ = std::move(place);
    rebuildMode();
}

void MenuChoiceControl::registerBounds() {
    // The menu section and the product are passed along with the section, so the notifier is told
    // which part of the menu the bounds belong to.
    customization().initMenuSection(place_.menuSectionId, place_.produitId, place_.sectionId, place_.max,
                                    place_.min);
}

void MenuChoiceControl::setQty(int quantity) {
    customization().setMenuQty(place_.inventoryItemId, place_.menuSectionId, quantity, place_.produitId,
                               place_.sectionId, place_.max);
}

void MenuChoiceControl::choose() {
    customization().writeMenuMonoSelection(place_.inventoryItemId, place_.menuSectionId, place_.produitId,
                                           place_.sectionId);
}

}  // namespace tavik::client_web
