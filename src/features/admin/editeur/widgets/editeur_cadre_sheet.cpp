#include "features/admin/editeur/widgets/editeur_cadre_sheet.h"

#include "shared/components/tavik_modal.h"
#include "shared/utils/rounded_drawing.h"
#include "shared/widgets/fitting_scroll_area.h"
#include "theme/app_metrics.h"
#include "theme/context_extensions.h"

#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

#include <algorithm>

namespace tavik::editeur {

namespace {
constexpr int kMargeFenetre = 24;
// The scroll bar starts below the card's rounded corner rather than across it; the column makes
// up the difference so that its content still starts 24 down.
constexpr int kSousLeCoin = 12;
}  // namespace

QVBoxLayout* colonneDefilanteSheet(QWidget* sheet) {
    auto* dehors = new QVBoxLayout(sheet);
    dehors->setContentsMargins(0, kSousLeCoin, 0, 0);
    dehors->setSpacing(0);
    auto* defilement = new FittingScrollArea(sheet);
    defilement->setFrameShape(QFrame::NoFrame);
    defilement->setWidgetResizable(true);
    defilement->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    defilement->viewport()->setAutoFillBackground(false);
    auto* corps = new QWidget;
    defilement->setWidget(corps);
    // setWidget fills the body with the window's colour: the card shows through instead.
    corps->setAutoFillBackground(false);
    dehors->addWidget(defilement);
    auto* colonne = new QVBoxLayout(corps);
    colonne->setContentsMargins(space::s24, space::s24 - kSousLeCoin, space::s24, space::s12);
    return colonne;
}

QVBoxLayout* piedFixeSheet(QWidget* sheet, int cote) {
    auto* dehors = static_cast<QVBoxLayout*>(sheet->layout());
    auto* pied = new QWidget(sheet);
    dehors->addWidget(pied);
    auto* colonne = new QVBoxLayout(pied);
    // 24 under the column's last field (12 of them the column's); a field scrolled under the
    // buttons stops 12 above them.
    colonne->setContentsMargins(cote, space::s12, cote, cote);
    colonne->setSpacing(space::s12);
    return colonne;
}

int hauteurDansFenetre(const QWidget* sheet, int hauteur) {
    const TavikModalOverlay* modal = TavikModalOverlay::of(sheet);
    if (hauteur < 0 || modal == nullptr || modal->presentation() != ModalPresentation::centeredDialog ||
        modal->height() <= 4 * kMargeFenetre) {
        return hauteur;
    }
    return std::min(hauteur, modal->height() - 2 * kMargeFenetre);
}

void paintSheetCard(QWidget* sheet) {
    const AppColors& c = colors(sheet);
    QPainter painter(sheet);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath forme;
    addRounded(forme, QRectF(sheet->rect()).adjusted(0.5, 0.5, -0.5, -0.5), radius::panel);
    painter.fillPath(forme, c.surface);
    painter.setPen(QPen(c.border, 1));
    painter.drawPath(forme);
}

}  // namespace tavik::editeur
