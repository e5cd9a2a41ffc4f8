/*
 * Draws a clickable box that looks like a text input, and wraps it with a label above and an error
 * line below. The box keeps the last icon, value and placeholder it was given and paints them by
 * hand, so new content shows only through a repaint. The wrapper keeps no value: it sends values
 * down to the box together with its own fixed icon, and sends the box's click up as its own
 * signal. Whoever listens to that signal makes the choice and pushes the result back in.
 */
#include "features/staff/achats/factures/widgets/saisie/champ_selecteur.h"

#include "shared/utils/painted_text.h"
#include "shared/utils/rounded_drawing.h"
#include "theme/app_metrics.h"
#include "theme/context_extensions.h"

#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace tavik::achats {

ChampSelecteurBoite::ChampSelecteurBoite(QWidget* parent) : QAbstractButton(parent) {
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void ChampSelecteurBoite::setContenu(std::optional<KitIcon> icone, const std::optional<QString>& valeur,
                                     const QString& placeholder) {
    // Identical content stops here, so a form that pushes its whole state again causes no repaint.
    if (icone_ == icone && valeur_ == valeur && placeholder_ == placeholder) {
        return;
    }
    icone_ = icone;
    valeur_ = valeur;
    placeholder_ = placeholder;
    // The text is painted and no child widget holds it, so it is also published as a property and
    // as the accessible description.
    setProperty("shownTexts", QStringList{valeur ? *valeur : placeholder});
    setAccessibleDescription(valeur ? *valeur : placeholder);
    update();
}

void ChampSelecteurBoite::paintEvent(QPaintEvent*) {
    const AppColors& c = colors(this);
    const AppTextStyles& t = textStyles(this);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath forme;
    // A 1 px pen is centred on its path, so the half-pixel inset keeps the whole stroke inside the
    // widget.
    addRounded(forme, QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), radius::card);
    painter.fillPath(forme, isEnabled() ? c.surfaceRaised : c.surfaceMuted);
    painter.setPen(QPen(hasFocus() ? c.focusBorder : c.border, 1));
    painter.drawPath(forme);
    int gauche = 12;
    if (icone_) {
        paintKitIcon(painter, *icone_, QRectF(gauche, (height() - 16) / 2.0, 16, 16), c.textSecondary);
        gauche += 24;
    }
    // The right margin of 36 covers the arrow, which starts 30 px from the edge, plus a 6 px gap.
    // At a width of 200 the text gets 152 px, or 128 px after an icon.
    const QRect zone(gauche, 0, width() - gauche - 36, height());
    const QFont font = valeur_ ? t.bodyMedium.font() : t.bodySmall.font();
    painter.setPen(valeur_ && isEnabled() ? c.textPrimary : c.textSecondary);
    const QString texte = valeur_ ? *valeur_ : placeholder_;
    paintText(painter, font, zone, Qt::AlignVCenter | Qt::AlignLeft,
              QFontMetrics(font).elidedText(texte, Qt::ElideRight, zone.width()));
    paintKitIcon(painter, KitIcon::chevronDown, QRectF(width() - 30, (height() - 18) / 2.0, 18, 18),
                 c.textSecondary);
}

ChampSelecteur::ChampSelecteur(const QString& libelle, std::optional<KitIcon> icone, QWidget* parent)
    : QWidget(parent), libelle_(libelle), icone_(icone) {
    const AppColors& c = colors(this);
    const AppTextStyles& t = textStyles(this);
    auto* colonne = new QVBoxLayout(this);
    colonne->setContentsMargins(0, 0, 0, 0);
    colonne->setSpacing(space::s4);
    label_ = new QLabel(libelle, this);
    t.bodySmall.withColor(c.textSecondary).applyTo(label_);
    colonne->addWidget(label_);
    boite_ = new ChampSelecteurBoite(this);
    boite_->setAccessibleName(libelle);
    connect(boite_, &QAbstractButton::clicked, this, &ChampSelecteur::clicked);
    colonne->addWidget(boite_);
    erreur_ = new QLabel(this);
    erreur_->setWordWrap(true);
    t.bodySmall.withColor(c.error).applyTo(erreur_);
    erreur_->hide();
    colonne->addWidget(erreur_);
}

void ChampSelecteur::setRequis(bool requis) {
    // The star is added to the stored bare label, so repeated calls never pile up stars.
    const QString texte = requis ? libelle_ + u" *"_s : libelle_;
    if (label_->text() != texte) {
        label_->setText(texte);
    }
}

void ChampSelecteur::setValeur(const std::optional<QString>& valeur, const QString& placeholder) {
    boite_->setContenu(icone_, valeur, placeholder);
}

void ChampSelecteur::setErreur(const std::optional<QString>& erreur) {
    erreur_->setText(erreur.value_or(QString()));
    erreur_->setVisible(erreur.has_value());
}

}  // namespace tavik::achats
