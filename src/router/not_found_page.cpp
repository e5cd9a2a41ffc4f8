/*
 * Shows a centred "Page introuvable" label, or leaves the failure to RouteErrorPage when its kind
 * is anything but NotFound.
 */
#include "router/not_found_page.h"

#include "platform/routing/route_error_page.h"
#include "theme/context_extensions.h"

#include <QLabel>
#include <QVBoxLayout>

namespace tavik {

NotFoundPage::NotFoundPage(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("notFoundPage"));
    auto* text = new QLabel(QStringLiteral("Page introuvable"), this);
    text->setAlignment(Qt::AlignCenter);
    textStyles(this).titleMedium.applyTo(text);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(text);
}

QWidget* NotFoundPage::forError(const RoutingError& error) {
    if (error.kind == RoutingError::Kind::NotFound) {
        // Built without a parent, so whoever receives the pointer has to place it in a widget or
        // delete it.
        return new NotFoundPage;
    }
    return new RouteErrorPage(error);
}

}  // namespace tavik
