#include "features/admin/editeur/widgets/editeur_page_header.h"

#include "theme/context_extensions.h"

#include <QPainter>

namespace tavik::editeur {

namespace {

constexpr int kEcartAction = 10;

}  // namespace

EditeurPageHeader::EditeurPageHeader(const QString& titre, const QList<QWidget*>& actions, QWidget* parent)
    : AdminPageHeader(titre, nullptr, parent) {
    setObjectName(QStringLiteral("editeurPageHeader"));
    for (QWidget* action : actions) {
        addAction(action, kEcartAction);
    }
}

void EditeurPageHeader::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), colors(this).surface);
    painter.fillRect(QRect(0, height() - 1, width(), 1), colors(this).divider);
}

}  // namespace tavik::editeur
