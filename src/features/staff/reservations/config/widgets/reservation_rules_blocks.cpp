/*
 * Builds the widgets and surfaces that the rules screens share. The free functions return children
 * owned by the parent they are given, and colours are read from the theme when a piece is built or
 * painted. Lists are filled through the layout that rulesListArea returns and emptied with
 * clearRulesLayout, while showRulesError swaps the error view of a page's state stack.
 */
#include "features/staff/reservations/config/widgets/reservation_rules_blocks.h"

#include "platform/async/launch.h"
#include "router/app_router.h"
#include "shared/components/bare_retry_state.h"
#include "shared/components/kit_divider.h"
#include "shared/components/kit_text_field.h"
#include "shared/layouts/flow_layout.h"
#include "shared/layouts/page_inset.h"
#include "shared/widgets/icon_button.h"
#include "shared/widgets/vertical_scroll_area.h"
#include "theme/app_breakpoints.h"
#include "theme/app_metrics.h"
#include "theme/context_extensions.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QScrollArea>
#include <QVBoxLayout>
#include "shared/utils/rounded_drawing.h"
#include "shared/widgets/kit_page_states.h"

namespace tavik::reservations {

using namespace Qt::StringLiterals;

// color_ starts as an invalid colour, so the closing setText sees a change for any valid colour
// and draws the icon for the first time. Both labels must exist before that call.
RulesNotice::RulesNotice(KitIcon icon, const QColor& color, const QString& text, QWidget* parent)
    : QWidget(parent), kind_(icon) {
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(space::s8);
    icon_ = new QLabel(this);
    row->addWidget(icon_, 0, Qt::AlignTop);
    label_ = new QLabel(this);
    label_->setWordWrap(true);
    row->addWidget(label_, 1);
    setText(text, color);
}

void RulesNotice::setText(const QString& text, const QColor& color) {
    // Called at each keystroke of the page: the icon and the style are redone only for a new colour.
    if (color != color_) {
        color_ = color;
        icon_->setPixmap(kitIconPixmap(kind_, 16, color));
        textStyles(this).bodySmall.withColor(color).applyTo(label_);
    }
    if (label_->text() != text) {
        label_->setText(text);
    }
}

KitTextField* rulesDigitsField(const QString& label, const QString& objectName, QWidget* parent) {
    auto* field =
        new KitTextField({.label = label, .objectName = objectName, .hints = Qt::ImhDigitsOnly}, parent);
    // The digits hint only suggests a keyboard to the system; the validator is what refuses other
    // characters. Its pattern accepts an empty text and sets no length, so the reader of the field
    // must handle both a blank and a number too large for an int.
    field->lineEdit()->setValidator(
        new QRegularExpressionValidator(QRegularExpression(u"[0-9]*"_s), field->lineEdit()));
    // Long labels go to a second line on a phone rather than widen the card.
    if (auto* caption = field->findChild<QLabel*>(objectName + u"Label"_s)) {
        caption->setWordWrap(true);
    }
    return field;
}

QPushButton* rulesButton(const QString& text, std::optional<KitIcon> icon, ButtonKind kind, QWidget* parent,
                         const QString& objectName) {
    auto* button = new QPushButton(text, parent);
    button->setObjectName(objectName);
    TavikButtonStyles::standard().applyTo(button, kind);
    if (icon) {
        const AppColors& c = colors(parent);
        // The icon follows the button's surface: the on-accent colour over a filled button, the
        // primary colour for the other kinds.
        const QColor tint = kind == ButtonKind::filled ? c.onAccent : c.primary;
        button->setIcon(kitIconForButton(*icon, 18, tint, c.textTertiary));
    }
    return button;
}

QWidget* rulesPageHeader(Scope scope, const QString& title, bool withBack, QWidget* page, QWidget* trailing) {
    auto* box = new QWidget(page);
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto* bar = new QWidget(box);
    bar->setMinimumHeight(60);
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(pageTitleInset(page), space::s8, space::s16, space::s8);
    row->setSpacing(space::s8);
    if (withBack) {
        auto* back = new IconButton(KitIcon::arrowBack, u"Retour"_s, bar);
        back->setObjectName(u"rulesBack"_s);
        // The page is the context of the connection, so the handler goes away with it. The router
        // is read at the click, not when the header is built, and the shared pointer is handed to
        // the task that waits for the pop.
        QObject::connect(back, &QToolButton::clicked, page, [page, scope] {
            const std::shared_ptr<AppRouter> router = scope.read(appRouterProvider);
            launch(page, [router]() -> QCoro::Task<> {
                auto popping = router->router().pop();
                co_await popping;
            });
        });
        row->addWidget(back);
    }
    auto* heading = new QLabel(title, bar);
    heading->setObjectName(u"pageTitle"_s);
    heading->setWordWrap(true);
    textStyles(page).titleLarge.weight(600).withColor(colors(page).textPrimary).applyTo(heading);
    row->addWidget(heading, 1);
    if (trailing) {
        // The header takes over the trailing widget: it becomes a child of the bar, is deleted
        // with it, and must not be kept in another layout.
        trailing->setParent(bar);
        row->addWidget(trailing);
    }
    column->addWidget(bar);
    column->addWidget(new KitDivider(box, &AppColors::border));
    return box;
}

void paintRulesTile(QWidget* tile, bool highlighted) {
    const AppColors& c = colors(tile);
    QPainter painter(tile);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(highlighted ? c.primary : c.border, highlighted ? 2 : 1));
    painter.setBrush(highlighted ? c.primaryWash : c.surfaceRaised);
    // The inset is half the pen width, 1.0 for a pen of 2 and 0.5 for a pen of 1. A stroke is
    // centred on its path, so without the inset its outer half would be cut off at the widget's
    // edge.
    const qreal inset = highlighted ? 1.0 : 0.5;
    drawRounded(painter, QRectF(tile->rect()).adjusted(inset, inset, -inset, -inset), radius::card);
}

void fillRulesPageBackground(QWidget* page) {
    page->setAutoFillBackground(true);
    QPalette p = page->palette();
    p.setColor(QPalette::Window, colors(page).background);
    page->setPalette(p);
}

RulesListArea rulesListArea(QWidget* parent, const QMargins& margins) {
    auto* scroll = verticalScrollArea(parent);
    auto* canvas = new QWidget(scroll);
    auto* row = new QHBoxLayout(canvas);
    row->setContentsMargins(margins);
    auto* column = new QWidget(canvas);
    column->setMaximumWidth(720);
    auto* layout = new QVBoxLayout(column);
    layout->setContentsMargins(0, 0, 0, 0);
    // Stretches on both sides centre the column; no alignment, so that its wrapped texts get their height.
    row->addStretch(1);
    // The weight of 100 against 1 gives the column nearly all the width until its maximum stops
    // it. With 1000 between the margins, the column takes 720 and about 140 is left on each side.
    row->addWidget(column, 100);
    row->addStretch(1);
    scroll->setWidget(canvas);
    return {scroll, column, layout};
}

void clearRulesLayout(QVBoxLayout* layout) {
    while (QLayoutItem* item = layout->takeAt(0)) {
        if (QWidget* w = item->widget()) {
            // deleteLater waits for the event loop, so the widget is hidden now or it would stay
            // visible over the new content. The wait also lets a widget ask for this clearing from
            // inside its own signal. The layout item is no longer owned by the layout once taken,
            // hence the delete below.
            w->hide();
            w->deleteLater();
        }
        delete item;
    }
}

void showRulesError(KitPageStates* stack, QWidget*& slot, const QString& message, std::function<void()> retry,
                    const QString& objectName) {
    if (slot) {
        // Deleted later because the retry button of this very view may have started the call that
        // leads here. The slot must be null or point to a live view on entry; it is passed by
        // reference so that the caller then holds the new one.
        slot->deleteLater();
    }
    slot = new BareRetryState(message, std::move(retry), stack);
    slot->setObjectName(objectName);
    stack->setError(slot);
    stack->showError();
}

}  // namespace tavik::reservations
