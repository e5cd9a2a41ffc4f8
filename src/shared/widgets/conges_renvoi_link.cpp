/*
 * Lays out a sentence and a text button in a flowing row, then hands that row to a permission
 * guard for the given scope and the products permission; a click on the button runs the callback
 * received at construction.
 */
#include "shared/widgets/conges_renvoi_link.h"

#include "shared/components/tavik_button_styles.h"
#include "shared/layouts/flow_layout.h"
#include "shared/widgets/gated_page.h"
#include "theme/context_extensions.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

namespace tavik {

CongesRenvoiLink::CongesRenvoiLink(Scope scope, std::function<void()> open, QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("congesRenvoiLink"));
    auto* line = new QWidget;
    // The button goes under the text when the width is short.
    auto* row = new FlowLayout(line, 6, 2);
    row->setContentsMargins(0, 0, 0, 0);
    auto* text = new QLabel(QStringLiteral("Vous préparez une fermeture exceptionnelle ?"), line);
    textStyles(this).bodySmall.withColor(colors(this).textSecondary).applyTo(text);
    row->addWidget(text);
    auto* go = new QPushButton(QStringLiteral("Rendez-vous ici"), line);
    go->setObjectName(QStringLiteral("congesRenvoiButton"));
    // Styled before the size hint is read below: the hint depends on the button's font and
    // padding, and it sets the sentence's minimum height.
    TavikButtonStyles::small().applyTo(go, ButtonKind::text);
    go->setCursor(Qt::PointingHandCursor);
    row->addWidget(go);
    // The sentence stands at the height of the button, its text on the button's line.
    text->setMinimumHeight(go->sizeHint().height());
    text->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // `open` must hold a callable, because the click calls it without testing it. It is moved into
    // the connection, which lives as long as the button and this widget.
    connect(go, &QPushButton::clicked, this, [open = std::move(open)] { open(); });
    auto* column = new QHBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(new PermissionGuard(scope, PermissionCode::productsManage, line, nullptr, this));
}

}  // namespace tavik
