/*
 * Ties the status filter and the view mode to the shared chips and icon buttons. The chips are
 * keyed by the enum's number written as text, and the functions that build, update and look up a
 * chip all form the key the same way. In the view switch a tap only reports the choice through its
 * callback; the highlight moves when setMode is called.
 */
#include "features/staff/stocks/articles_inventaire/widgets/inventory_list_controls.h"

#include "shared/components/kit_filter_chips.h"
#include "shared/utils/rounded_drawing.h"
#include "shared/widgets/icon_button.h"
#include "theme/app_metrics.h"
#include "theme/context_extensions.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

namespace tavik::stocks {

using namespace Qt::StringLiterals;

KitFilterChips* inventoryStatusChips(std::function<void(InventoryStatusFilter)> onSelect, QWidget* parent) {
    auto* chips = new KitFilterChips(
        {{QString::number(int(InventoryStatusFilter::tous)), u"Tous"_s, u"segmentTous"_s},
         {QString::number(int(InventoryStatusFilter::sousSeuil)), u"Sous seuil"_s, u"segmentSousSeuil"_s},
         {QString::number(int(InventoryStatusFilter::enStock)), u"En stock"_s, u"segmentEnStock"_s}},
        parent);
    chips->setObjectName(u"inventoryStatSegments"_s);
    // Turns the chip's key back into the status: a status numbered 1 travels as "1" and returns as
    // 1. The callback is called without a test, so it must not be empty.
    chips->onChosen([onSelect = std::move(onSelect)](const QString& value) {
        onSelect(static_cast<InventoryStatusFilter>(value.toInt()));
    });
    // Selects "Tous" with default counts, to be replaced by the owner's next call.
    showInventoryStatusChips(chips, {}, InventoryStatusFilter::tous);
    return chips;
}

void showInventoryStatusChips(KitFilterChips* chips, const InventoryStatusCounts& counts,
                              InventoryStatusFilter selected) {
    chips->setCurrent(QString::number(int(selected)));
    chips->setCount(QString::number(int(InventoryStatusFilter::tous)), counts.tous);
    chips->setCount(QString::number(int(InventoryStatusFilter::sousSeuil)), counts.sousSeuil);
    chips->setCount(QString::number(int(InventoryStatusFilter::enStock)), counts.enStock);
}

KitFilterChip* inventoryStatusChip(const KitFilterChips* chips, InventoryStatusFilter status) {
    return chips->chip(QString::number(int(status)));
}

InventoryViewModeToggle::InventoryViewModeToggle(std::function<void(InventoryViewMode)> onSelect,
                                                 QWidget* parent)
    : QWidget(parent) {
    setObjectName(u"inventoryViewModeToggle"_s);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(space::trackInset, space::trackInset, space::trackInset, space::trackInset);
    row->setSpacing(space::s2);
    grille_ = new IconButton(KitIcon::dashboard, u"Affichage en grille"_s, this, 34, 18);
    grille_->setObjectName(u"inventoryViewGrille"_s);
    liste_ = new IconButton(KitIcon::menuLines, u"Affichage en liste"_s, this, 34, 18);
    liste_->setObjectName(u"inventoryViewListe"_s);
    // Each button keeps its own copy of the callback, which must not be empty. A tap on the button
    // of the current mode is reported too.
    connect(grille_, &QToolButton::clicked, this, [onSelect] { onSelect(InventoryViewMode::grille); });
    connect(liste_, &QToolButton::clicked, this, [onSelect] { onSelect(InventoryViewMode::liste); });
    row->addWidget(grille_);
    row->addWidget(liste_);
    // Needs both buttons, since it colours the two of them.
    setMode(InventoryViewMode::grille);
}

void InventoryViewModeToggle::setMode(InventoryViewMode mode) {
    // Stored for paintEvent, which picks the button to shade from it; the update below schedules
    // that repaint.
    mode_ = mode;
    const AppColors& c = colors(this);
    grille_->setIconColor(mode == InventoryViewMode::grille ? c.primary : c.textSecondary);
    liste_->setIconColor(mode == InventoryViewMode::liste ? c.primary : c.textSecondary);
    update();
}

void InventoryViewModeToggle::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const AppColors& c = colors(this);
    QPainterPath frame;
    // The half pixel inset puts the 1 px pen on pixel centres. On the bare rectangle the stroke
    // would straddle the edge and lose its outer half.
    addRounded(frame, QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), radius::chip);
    painter.setPen(QPen(c.border, 1));
    painter.drawPath(frame);
    // The shade is drawn by the parent, hence underneath the button's icon, and follows the
    // button's geometry, which is already in the toggle's coordinates.
    const QWidget* on = mode_ == InventoryViewMode::grille ? grille_ : liste_;
    QPainterPath shade;
    addRounded(shade, QRectF(on->geometry()), radius::field);
    painter.fillPath(shade, c.primaryTint);
}

}  // namespace tavik::stocks
