#include "features/staff/pos/widgets/choice_controls.h"

#include "features/staff/pos/state/pos_menu_composition_notifier.h"
#include "features/staff/pos/widgets/pos_widget_parts.h"
#include "shared/components/kit_accessible.h"
#include "shared/components/kit_icon.h"
#include "shared/components/kit_square_button.h"
#include "shared/widgets/choice_circle.h"
#include "theme/app_colors.h"
#include "theme/app_metrics.h"
#include "theme/context_extensions.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QTimer>

namespace tavik::pos {
namespace {

QPushButton* stepperButton(KitIcon icon, const QString& name, const QString& tip, QWidget* parent) {
    auto* button = new KitSquareButton(icon, tip, SquareButtonTone::outlined, 32, 16, parent);
    button->setObjectName(name);
    return button;
}

}  // namespace

ChoiceCheckMark::ChoiceCheckMark(QWidget* parent) : QAbstractButton(parent) {
    setObjectName(QStringLiteral("choiceCheckMark"));
    setCheckable(true);
    setFixedSize(23, 23);
    setCursor(Qt::PointingHandCursor);
    setAccessibleName(QStringLiteral("Choisir"));
}

void ChoiceCheckMark::paintEvent(QPaintEvent*) {
    const AppColors& c = colors(this);
    QPainter painter(this);
    paintChoiceCircle(
        painter, QRectF(rect()).adjusted(1, 1, -1, -1), isChecked() ? 1 : 0,
        {.selected = c.accent, .border = c.border, .mark = c.white, .borderWidth = 2, .markInset = 3});
}

ChoiceControl::ChoiceControl(Scope scope, ChoiceControlPlace place, QWidget* parent)
    : QWidget(parent), scope_(scope), place_(std::move(place)) {
    setObjectName(QStringLiteral("choiceControl"));
    setProperty("componentId", place_.componentId);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(space::s6);
    if (place_.quantiteMin > 0 && place_.quantiteMax == 1) {
        check_ = new ChoiceCheckMark(this);
        if (!place_.label.isEmpty()) {
            check_->setAccessibleName(place_.label);
        }
        // A required single choice can be changed but not removed: a tap on the chosen mark does
        // nothing. The section's marks read as one of a set, the chosen one checked.
        setAccessibleOneOfASet(check_, false);
        connect(check_, &QAbstractButton::clicked, this, [this] {
            if (monoSelection() != place_.componentId) {
                writeMonoSelection();
            }
            refresh();
        });
        row->addWidget(check_);
        return;
    }
    minus_ = stepperButton(KitIcon::minus, QStringLiteral("choiceMinus"), QStringLiteral("Moins"), this);
    quantity_ = new QLabel(QStringLiteral("0"), this);
    quantity_->setObjectName(QStringLiteral("choiceQuantity"));
    quantity_->setAlignment(Qt::AlignCenter);
    quantity_->setMinimumWidth(22);
    textStyles(this).bodyMedium.withColor(colors(this).textPrimary).weight(600).applyTo(quantity_);
    plus_ = stepperButton(KitIcon::plus, QStringLiteral("choicePlus"), QStringLiteral("Plus"), this);
    if (!place_.label.isEmpty()) {
        // Each row's stepper says which supplement it counts.
        minus_->setAccessibleName(QStringLiteral("Retirer ") + place_.label);
        plus_->setAccessibleName(QStringLiteral("Ajouter ") + place_.label);
        quantity_->setAccessibleName(place_.label + QStringLiteral(" : ") + quantity_->text());
        minus_->setAccessibleDescription(quantity_->accessibleName());
        plus_->setAccessibleDescription(quantity_->accessibleName());
    }
    connect(minus_, &QPushButton::clicked, this, [this] { setQuantity(quantity() - 1); });
    connect(plus_, &QPushButton::clicked, this, [this] { setQuantity(quantity() + 1); });
    row->addWidget(minus_);
    row->addWidget(quantity_);
    row->addWidget(plus_);
}

void ChoiceControl::start() {
    refresh();
    scope_.listen(posMenuCompositionProvider, this, [this](const PosMenuCompositionState&) { refresh(); });
    // Registered after the first frame, so that a sheet's reset scheduled before always comes first.
    QTimer::singleShot(0, this, [this] { registerRule(); });
}

PosMenuCompositionNotifier& ChoiceControl::composition() const {
    return scope_.notifier(posMenuCompositionProvider);
}

void ChoiceControl::refresh() {
    if (check_) {
        setAccessibleOneOfASet(check_, monoSelection() == place_.componentId);
        return;
    }
    const qint64 qty = quantity();
    const QString text = QString::number(qty);
    if (quantity_->text() != text) {
        const bool changed = !quantity_->accessibleName().isEmpty();
        quantity_->setText(text);
        if (!place_.label.isEmpty()) {
            quantity_->setAccessibleName(place_.label + QStringLiteral(" : ") + text);
            // The steppers say the count they leave, and a new count is spoken at once.
            minus_->setAccessibleDescription(quantity_->accessibleName());
            plus_->setAccessibleDescription(quantity_->accessibleName());
            if (changed && (minus_->hasFocus() || plus_->hasFocus())) {
                announceAccessibly(quantity_);
            }
        }
    }
    minus_->setEnabled(qty >= 1);
    plus_->setEnabled(place_.quantiteMax <= 0 || sectionTotal() < place_.quantiteMax);
}

ProduitChoiceControl::ProduitChoiceControl(Scope scope, ChoiceControlPlace place, QWidget* parent)
    : ChoiceControl(scope, std::move(place), parent) {
    start();
}

void ProduitChoiceControl::registerRule() {
    composition().ensureProductSectionRule(place().quantiteMax, place().quantiteMin, place().sectionId);
}

void ProduitChoiceControl::setQuantity(qint64 quantity) {
    composition().productSetQty(place().componentId, quantity, place().quantiteMax, place().sectionId);
}

void ProduitChoiceControl::writeMonoSelection() {
    composition().productWriteMonoSelection(place().componentId, place().sectionId);
}

qint64 ProduitChoiceControl::quantity() const {
    return composition().readQtyFor(
        PosMenuCompositionNotifier::componentKey(place().sectionId, place().componentId));
}

qint64 ProduitChoiceControl::sectionTotal() const {
    return composition().readSectionTotalFor(place().sectionId);
}

QString ProduitChoiceControl::monoSelection() const {
    const JsonView value = composition().state().monoSelection[place().sectionId.toStdString()];
    return value.isString() ? value.toString() : QString();
}

MenuChoiceControl::MenuChoiceControl(Scope scope, ChoiceControlPlace place, QWidget* parent)
    : ChoiceControl(scope, std::move(place), parent) {
    start();
}

void MenuChoiceControl::registerRule() {
    composition().menuInitAll(place().menuSectionId, place().productId, place().sectionId,
                              place().quantiteMax, place().quantiteMin);
}

void MenuChoiceControl::setQuantity(qint64 quantity) {
    composition().menuSetQty(place().componentId, place().menuSectionId, quantity, place().productId,
                             place().sectionId, place().quantiteMax);
}

void MenuChoiceControl::writeMonoSelection() {
    composition().menuWriteMonoSelection(place().componentId, place().menuSectionId, place().productId,
                                         place().sectionId);
}

qint64 MenuChoiceControl::quantity() const {
    return composition().menuQtyFor(place().menuSectionId, place().productId, place().sectionId,
                                    place().componentId);
}

qint64 MenuChoiceControl::sectionTotal() const {
    return composition().menuSectionTotalFor(place().menuSectionId, place().productId, place().sectionId);
}

QString MenuChoiceControl::monoSelection() const {
    return composition().menuMonoSelectionFor(place().menuSectionId, place().productId, place().sectionId);
}

}  // namespace tavik::pos
