/*
 * Builds a filter button from child widgets in a row and paints its frame by hand, since
 * QAbstractButton brings clicks, focus and keyboard handling but no look. The value label is the
 * one child kept after construction: setValeur writes to it and valeur reads it back, so its text
 * is the button's state. The width follows the row layout, while the height is a constant.
 */
#include "features/staff/comptabilite/journal/widgets/journal_bouton_filtre.h"

#include "shared/components/elided_label.h"
#include "shared/components/kit_divider.h"
#include "shared/components/kit_icon.h"
#include "theme/app_metrics.h"
#include "theme/context_extensions.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>

using namespace Qt::StringLiterals;

namespace tavik::comptabilite {

namespace {
constexpr int kBoutonFiltreHauteur = 44;
constexpr int kBoutonFiltreRayon = 14;
}  // namespace

JournalBoutonFiltre::JournalBoutonFiltre(const QString& titre, const QString& valeur, QWidget* parent)
    : QAbstractButton(parent) {
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    // The button's own text stays unset, so assistive tools get the title from here.
    setAccessibleName(titre);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    const AppColors& c = colors(this);
    const AppTextStyles& t = textStyles(this);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(space::s14, 0, space::s10, 0);
    row->setSpacing(space::s10);
    auto* titreLabel = new QLabel(titre, this);
    t.bodySmall.withColor(c.textSecondary).applyTo(titreLabel);
    // The labels let the mouse through, so that presses and releases on them land on the button.
    titreLabel->setAttribute(Qt::WA_TransparentForMouseEvents);
    row->addWidget(titreLabel);
    auto* trait = new KitDivider(this, &AppColors::border, 1, Qt::Vertical);
    trait->setFixedHeight(18);
    row->addWidget(trait);
    valeur_ = new ElidedLabel(valeur, 1, this);
    valeur_->setTextStyle(t.bodyMedium.weight(600).withColor(c.accent));
    valeur_->setAttribute(Qt::WA_TransparentForMouseEvents);
    row->addWidget(valeur_, 1, Qt::AlignVCenter);
    auto* fleche = new QLabel(this);
    fleche->setPixmap(kitIconPixmap(KitIcon::chevronDown, 18, c.textSecondary));
    fleche->setAttribute(Qt::WA_TransparentForMouseEvents);
    row->addWidget(fleche);
}

void JournalBoutonFiltre::setValeur(const QString& valeur) {
    valeur_->setText(valeur);
    // A new value changes the width the row wants; this makes the parent layout ask for the size
    // hints again.
    updateGeometry();
}

QString JournalBoutonFiltre::valeur() const {
    return valeur_->text();
}

QSize JournalBoutonFiltre::sizeHint() const {
    return {layout()->sizeHint().width(), kBoutonFiltreHauteur};
}

QSize JournalBoutonFiltre::minimumSizeHint() const {
    return {layout()->minimumSize().width(), kBoutonFiltreHauteur};
}

void JournalBoutonFiltre::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath cadre;
    // Half a pixel in from each edge puts the 1-pixel pen on pixel centres: the outline stays
    // sharp and is not cut at the widget's border.
    cadre.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), kBoutonFiltreRayon,
                         kBoutonFiltreRayon);
    const AppColors& c = colors(this);
    painter.fillPath(cadre, underMouse() ? c.surfaceMuted : c.surfaceRaised);
    painter.setPen(QPen(hasFocus() ? c.primaryBorder : c.border, 1));
    painter.drawPath(cadre);
}

}  // namespace tavik::comptabilite
