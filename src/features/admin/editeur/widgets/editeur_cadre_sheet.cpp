#include "features/admin/editeur/widgets/editeur_cadre_sheet.h"

#include "shared/widgets/fitting_scroll_area.h"
#include "theme/context_extensions.h"

#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace tavik::editeur {

QVBoxLayout* colonneDefilanteSheet(QWidget* sheet) {
    auto* dehors = new QVBoxLayout(sheet);
    dehors->setContentsMargins(0, 0, 0, 0);
    auto* defilement = new FittingScrollArea(sheet);
    defilement->setFrameShape(QFrame::NoFrame);
    defilement->setWidgetResizable(true);
    defilement->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    defilement->viewport()->setAutoFillBackground(false);
    auto* corps = new QWidget;
    corps->setAutoFillBackground(false);
    defilement->setWidget(corps);
    dehors->addWidget(defilement);
    auto* colonne = new QVBoxLayout(corps);
    colonne->setContentsMargins(24, 24, 24, 24);
    return colonne;
}

void peindreCarteSheet(QWidget* sheet) {
    const AppColors& c = colors(sheet);
    QPainter painter(sheet);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath forme;
    forme.addRoundedRect(QRectF(sheet->rect()).adjusted(0.5, 0.5, -0.5, -0.5), 18, 18);
    painter.fillPath(forme, c.surface);
    painter.setPen(QPen(c.border, 1));
    painter.drawPath(forme);
}

}  // namespace tavik::editeur
