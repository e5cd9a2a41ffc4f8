/*
 * Builds a card from two rows of labels and hands its order to closeTavikModal() when picked.
 * Mouse release and keyboard press lead to that same call with the same sheet and order. The order
 * is held as std::any, so the card never looks inside it. Colours and text styles are read once,
 * during construction.
 */
#include "shared/widgets/order_pick_card.h"

#include "shared/components/kit_accessible.h"
#include "shared/components/tavik_modal.h"
#include "theme/app_colors.h"
#include "theme/app_metrics.h"
#include "theme/context_extensions.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QVBoxLayout>

namespace tavik {

OrderPickCard::OrderPickCard(const QString& name, const Texts& texts, std::any order, QWidget* sheet,
                             QWidget* parent)
    : QFrame(parent), order_(std::move(order)), sheet_(sheet) {
    setObjectName(name);
    setCursor(Qt::PointingHandCursor);
    // Picked from the keyboard as by a tap: Tab reaches it, Space or Return picks it.
    makeAccessiblePress(this, [this] { closeTavikModal(sheet_, order_); });
    const AppColors& c = colors(this);
    const AppTextStyles& t = textStyles(this);
    // The rules select by object name because QLabel is itself a QFrame: a bare QFrame rule would
    // also draw the background and border around the labels inside. The name must therefore be
    // usable as a style sheet identifier.
    setStyleSheet(
        QStringLiteral("QFrame#%1 { background: %2; border: 1px solid %3; border-radius: " TAVIK_SHEET_RADIUS(
                           control) "; }\nQFrame#%1:focus { border: 2px solid %4; }")
            .arg(name, sheetColor(c.card), sheetColor(c.border), sheetColor(c.focusBorder)));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(space::s14, space::s10, space::s14, space::s10);
    column->setSpacing(space::s6);
    auto* top = new QHBoxLayout();
    auto* title = new QLabel(texts.title, this);
    title->setObjectName(name + QStringLiteral("Title"));
    title->setWordWrap(true);
    t.bodyMedium.weight(700).withColor(c.textPrimary).applyTo(title);
    // The stretch gives the title the spare width, and a long title wraps while the badge stays
    // level with its first line.
    top->addWidget(title, 1);
    // Left without text here; the caller fills it through badge().
    badge_ = new QLabel(this);
    badge_->setObjectName(name + QStringLiteral("Badge"));
    top->addWidget(badge_, 0, Qt::AlignTop);
    column->addLayout(top);
    auto* bottom = new QHBoxLayout();
    auto* date = new QLabel(texts.date, this);
    t.bodySmall.withColor(c.textSecondary).applyTo(date);
    bottom->addWidget(date, 1);
    auto* amount = new QLabel(texts.amount, this);
    amount->setObjectName(name + QStringLiteral("Amount"));
    t.bodyMedium.weight(600).withColor(c.textPrimary).applyTo(amount);
    bottom->addWidget(amount);
    column->addLayout(bottom);
}

void OrderPickCard::mousePressEvent(QMouseEvent* event) {
    // Accepting the press makes the card receive the matching release; QWidget's default handler
    // would ignore it and pass it to the parent.
    event->accept();
}

void OrderPickCard::mouseReleaseEvent(QMouseEvent* event) {
    // Letting go outside the card cancels the pick, and buttons other than the left one do
    // nothing.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) {
        closeTavikModal(sheet_, order_);
    }
}

}  // namespace tavik
