#include "platform/routing/route_error_page.h"

#include <QLabel>
#include <QVBoxLayout>

namespace tavik {

RouteErrorPage::RouteErrorPage(const RoutingError& error, QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("routeErrorPage"));
    auto* title = new QLabel(error.title(), this);
    title->setObjectName(QStringLiteral("routeErrorTitle"));
    title->setAlignment(Qt::AlignCenter);
    QFont font = title->font();
    font.setBold(true);
    font.setPointSizeF(font.pointSizeF() * 1.4);
    title->setFont(font);

    auto* detail = new QLabel(error.detail, this);
    detail->setObjectName(QStringLiteral("routeErrorDetail"));
    detail->setAlignment(Qt::AlignCenter);
    detail->setWordWrap(true);
    detail->setTextFormat(Qt::PlainText);  // the location comes from outside

    auto* layout = new QVBoxLayout(this);
    layout->addStretch();
    layout->addWidget(title);
    layout->addSpacing(8);
    layout->addWidget(detail);
    layout->addStretch();
}

}  // namespace tavik
