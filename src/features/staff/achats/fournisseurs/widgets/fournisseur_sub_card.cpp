/*
 * Provides the common frame and the building blocks from which list cards compose their content. A
 * card hands its AsyncValue to showList(), which picks a skeleton, an error block, an empty state
 * or the built tiles and passes the result to setBody(). Bodies live in a host widget of their
 * own, so swapping one never disturbs the header above or a footer below. Both the "Tout voir"
 * link and the tiles navigate through pushRoute().
 */
#include "features/staff/achats/fournisseurs/widgets/fournisseur_sub_card.h"

#include "core/api/app_exception.h"
#include "core/api/error_texts.h"
#include "platform/async/launch.h"
#include "router/app_router.h"
#include "shared/components/kit_icon.h"
#include "shared/components/tavik_button_styles.h"
#include "shared/utils/rounded_drawing.h"
#include "shared/widgets/tappable_card.h"
#include "theme/app_colors.h"
#include "theme/app_metrics.h"
#include "theme/context_extensions.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

namespace tavik::achats {

using namespace Qt::StringLiterals;

FournisseurSubCard::FournisseurSubCard(Scope scope, QWidget* title, const QString& subtitle,
                                       const QString& toutVoirRoute, QWidget* parent)
    : QWidget(parent), scope_(scope) {
    const AppColors& c = colors(this);
    const AppTextStyles& t = textStyles(this);
    column_ = new QVBoxLayout(this);
    column_->setContentsMargins(space::s24, space::s24, space::s24, space::s24);
    column_->setSpacing(space::s16);
    auto* top = new QHBoxLayout;
    top->setSpacing(space::s12);
    auto* titles = new QVBoxLayout;
    titles->setSpacing(space::s4);
    // The title is a widget made by the caller; from here on the card owns it.
    title->setParent(this);
    titles->addWidget(title);
    auto* sub = new QLabel(subtitle, this);
    sub->setWordWrap(true);
    t.bodySmall.withColor(c.textSecondary).applyTo(sub);
    titles->addWidget(sub);
    top->addLayout(titles, 1);
    auto* link = new QPushButton(u"Tout voir"_s, this);
    link->setObjectName(u"fournisseurToutVoir"_s);
    TavikButtonStyles::link(this).applyTo(link, ButtonKind::text);
    // Mirrors the button so that the chevron comes after the text instead of before it.
    link->setLayoutDirection(Qt::RightToLeft);
    link->setIcon(kitIconForButton(KitIcon::chevronRight, 16, c.primary, c.textTertiary));
    // The list pages open as they are: not narrowed to this supplier.
    connect(link, &QPushButton::clicked, this, [scope, toutVoirRoute] { pushRoute(scope, toutVoirRoute); });
    top->addWidget(link, 0, Qt::AlignTop);
    column_->addLayout(top);
    // A fixed place in the column for the body: replacing its content keeps the position even when
    // a footer was added after it.
    auto* host = new QWidget(this);
    bodyHost_ = new QVBoxLayout(host);
    bodyHost_->setContentsMargins(0, 0, 0, 0);
    column_->addWidget(host);
}

// `body` must be a new widget, not the current one, since the current one is scheduled for
// deletion before `body` is stored. Adding it to the host's layout gives it its parent.
void FournisseurSubCard::setBody(QWidget* body) {
    if (body_) {
        // Out of the tree at once (no search finds it), deleted once its own events are done.
        body_->hide();
        body_->setParent(nullptr);
        body_->deleteLater();
    }
    body_ = body;
    bodyHost_->addWidget(body);
}

// Appended after the body host, so it stays below whatever body is set later. A second call adds
// another footer rather than replacing the first.
void FournisseurSubCard::setFooter(QWidget* footer) {
    footer->setParent(this);
    column_->addWidget(footer);
}

void FournisseurSubCard::pushRoute(const Scope& scope, const QString& route) {
    // The router is read at the moment of the tap, not when the card is built.
    const std::shared_ptr<AppRouter> router = scope.read(appRouterProvider);
    launch(router.get(), router->router().push(route));
}

QWidget* FournisseurSubCard::iconBox(KitIcon icon, const QColor& color, const QColor& background,
                                     QWidget* parent) {
    auto* box = new QLabel(parent);
    box->setFixedSize(38, 38);
    box->setAlignment(Qt::AlignCenter);
    box->setPixmap(kitIconPixmap(icon, 20, color));
    box->setAutoFillBackground(true);
    QPalette p = box->palette();
    p.setColor(QPalette::Window, background);
    box->setPalette(p);
    return box;
}

QWidget* FournisseurSubCard::tile(QWidget* content, const std::optional<QString>& route,
                                  QWidget* parent) const {
    // A tile without a route still gets a callable, one that does nothing.
    std::function<void()> onTap = [] {};
    if (route) {
        // Copies the scope and the route instead of capturing the card, which works because
        // pushRoute() is static.
        onTap = [scope = scope_, target = *route] { pushRoute(scope, target); };
    }
    auto* tile = new TappableCard(std::move(onTap), 16, parent);
    tile->setObjectName(u"fournisseurSubTile"_s);
    auto* row = new QHBoxLayout(tile);
    row->setContentsMargins(space::s12, space::s12, space::s12, space::s12);
    row->setSpacing(space::s12);
    content->setParent(tile);
    // Lets presses fall through to the tile, so a tap on the text counts as a tap on the tile. The
    // attribute covers the children too: a button placed inside `content` would not react.
    content->setAttribute(Qt::WA_TransparentForMouseEvents);
    row->addWidget(content, 1);
    auto* arrow = new QLabel(tile);
    arrow->setPixmap(kitIconPixmap(KitIcon::chevronRight, 18, colors(tile).textSecondary));
    arrow->setAttribute(Qt::WA_TransparentForMouseEvents);
    row->addWidget(arrow);
    return tile;
}

QWidget* FournisseurSubCard::errorState(const QString& message, std::function<void()> retry,
                                        QWidget* parent) {
    const AppColors& c = colors(parent);
    auto* box = new QWidget(parent);
    box->setObjectName(u"fournisseurCardError"_s);
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(0, space::s8, 0, space::s8);
    column->setSpacing(space::s8);
    auto* icon = new QLabel(box);
    icon->setPixmap(kitIconPixmap(KitIcon::errorCircle, 32, c.error));
    icon->setAlignment(Qt::AlignCenter);
    column->addWidget(icon);
    auto* text = new QLabel(message, box);
    text->setWordWrap(true);
    text->setAlignment(Qt::AlignCenter);
    textStyles(box).bodyMedium.withColor(c.textSecondary).applyTo(text);
    column->addWidget(text);
    auto* button = new QPushButton(u"Réessayer"_s, box);
    button->setFlat(true);
    // The box is the context object, so the connection ends with it. Retrying may replace this
    // very box while its button is still handling the click, which holds because setBody() defers
    // the deletion. `retry` must hold a callable, as the click calls it unchecked.
    QObject::connect(button, &QPushButton::clicked, box, std::move(retry));
    column->addWidget(button, 0, Qt::AlignHCenter);
    return box;
}

// Draws the fill and outline under the children; the layout margins keep the content off the
// border.
void FournisseurSubCard::paintEvent(QPaintEvent*) {
    const AppColors& c = colors(this);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(c.border, 1));
    painter.setBrush(c.surfaceRaised);
    drawRounded(painter, QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), radius::sheet);
}

// Only the 404 text is left to the caller; the network and general texts are shared by the cards.
QString fournisseurCardErrorMessage(const std::exception_ptr& error, const QString& notFound) {
    return failureMessage(
        error, {.network = u"Erreur réseau"_s, .notFound = notFound, .fault = u"Une erreur est survenue."_s});
}

}  // namespace tavik::achats
