#include "features/staff/achats/bc/widgets/bon_commande_card.h"

#include "core/utils/date_format.h"
#include "core/utils/money.h"
#include "features/staff/achats/bc/utils/envoi_bc.h"
#include "features/staff/achats/bc/widgets/bon_commande_statut_look.h"
#include "shared/components/elided_label.h"
#include "shared/components/kit_accessible.h"
#include "shared/components/kit_icon.h"
#include "shared/utils/rounded_drawing.h"
#include "theme/app_metrics.h"
#include "theme/context_extensions.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>

namespace tavik::achats {

using namespace Qt::StringLiterals;

double totalHtBonCommande(const BonCommande& bon) {
    double total = 0.0;
    for (const LigneBonCommande& l : bon.lignes) {
        total += l.quantiteCommandee * l.prixUnitaireEstime.value_or(0.0);
    }
    return total;
}

namespace {

QLabel* bcCardColumnCaption(const QString& text, QWidget* parent) {
    auto* caption = new QLabel(text, parent);
    QFont font = textStyles(parent).labelSmall.font();
    font.setPixelSize(10);
    font.setWeight(QFont::DemiBold);
    font.setLetterSpacing(QFont::AbsoluteSpacing, 0.3);
    caption->setFont(font);
    textStyles(parent).labelSmall.withColor(colors(parent).textSecondary).applyTo(caption);
    caption->setFont(font);
    return caption;
}

// A caption above its value, sharing the free width with the other columns.
QVBoxLayout* bcCardColumn(QHBoxLayout* row, const QString& caption, QWidget* parent, int stretch) {
    auto* col = new QVBoxLayout;
    col->setSpacing(space::s4);
    col->addWidget(bcCardColumnCaption(caption, parent));
    row->addLayout(col, stretch);
    return col;
}

// The e-mail icon and the mark's text, in the mark's colour.
QWidget* bcPastilleWidget(const PastilleEnvoiBc& mark, bool narrow, QWidget* parent) {
    auto* holder = new QWidget(parent);
    holder->setObjectName(u"bonCommandePastille"_s);
    holder->setAccessibleName(mark.accessibleLabel);
    auto* row = new QHBoxLayout(holder);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(space::s4);
    const QColor colour = mark.enErreur ? colors(parent).error : colors(parent).success;
    auto* icon = new QLabel(holder);
    icon->setPixmap(kitIconPixmap(KitIcon::mail, 12, colour));
    row->addWidget(icon);
    auto* text = new ElidedLabel(mark.texte, 1, holder);
    QFont font = textStyles(parent).labelSmall.font();
    font.setPixelSize(11);
    font.setWeight(QFont::DemiBold);
    font.setLetterSpacing(QFont::AbsoluteSpacing, 0.2);
    text->setTextStyle(textStyles(parent).labelSmall.withColor(colour));
    text->setFont(font);
    text->setMaximumWidth(narrow ? 116 : 190);
    row->addWidget(text);
    row->addStretch(1);
    return holder;
}

}  // namespace

BonCommandeCard::BonCommandeCard(const BonCommande& bon, bool narrow, std::function<void()> onTap,
                                 QWidget* parent)
    : QWidget(parent), id_(bon.id), onTap_(std::move(onTap)) {
    setObjectName(u"bonCommandeCard"_s);
    setCursor(Qt::PointingHandCursor);
    // Opened from the keyboard as by a tap, read as its texts.
    makeAccessiblePress(this, [this] {
        if (onTap_) {
            const auto tap = onTap_;
            tap();
        }
    });
    showKeyboardRing(this, radius::tile);
    const AppColors& c = colors(parent);
    const AppTextStyles& t = textStyles(parent);
    // Narrow, the status stands on a line of its own under the columns: beside the number and the
    // total, both as wide as their text, a long status ("REÇUE PARTIELL.") left no room.
    auto* card = new QVBoxLayout(this);
    card->setContentsMargins(space::s16, space::s14, space::s16, space::s14);
    card->setSpacing(space::s8);
    auto* row = new QHBoxLayout;
    row->setSpacing(narrow ? space::s10 : space::s16);
    card->addLayout(row);

    const BonCommandeStatutLook look = bonCommandeStatutLook(bon.statut, c);
    if (!narrow) {
        auto* square = new QLabel(this);
        square->setObjectName(u"bonCommandeIcone"_s);
        square->setFixedSize(38, 38);
        square->setAlignment(Qt::AlignCenter);
        square->setPixmap(kitIconPixmap(KitIcon::localShipping, 20, look.accent));
        square->setProperty("fill", look.background);
        row->addWidget(square, 0, Qt::AlignVCenter);
    }

    auto* ident = new QVBoxLayout;
    ident->setSpacing(space::s2);
    auto* numero = new ElidedLabel(bon.numero, 2, this);
    numero->setObjectName(u"bonCommandeNumero"_s);
    numero->setTextStyle(t.titleSmall.weight(800).withColor(c.textPrimary));
    // The number's column takes the width of the number itself, so that it is never folded to fit
    // the "lignes" line under it, nor, on a phone, the status beside it ("BC-2026-0" over "43").
    numero->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Preferred);
    ident->addWidget(numero);
    auto* lignes = new QLabel(phraseLignesBc(bon.lignes.size()), this);
    t.bodySmall.withColor(c.textSecondary).applyTo(lignes);
    ident->addWidget(lignes);
    const PastilleEnvoiBc mark = pastilleEnvoiBc(bon, narrow);
    if (mark.visible) {
        ident->addWidget(bcPastilleWidget(mark, narrow, this));
    }
    row->addLayout(ident, narrow ? 1 : 0);

    QVBoxLayout* fournisseur = bcCardColumn(row, u"FOURNISSEUR"_s, this, 1);
    auto* nom = new ElidedLabel(bon.fournisseurNom.value_or(u"Non précisé"_s), 2, this);
    nom->setTextStyle(t.bodyMedium.weight(700).withColor(c.textPrimary));
    nom->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    fournisseur->addWidget(nom);

    if (!narrow) {
        QVBoxLayout* date = bcCardColumn(
            row, bon.statut == BonCommandeStatut::brouillon ? u"CRÉÉ"_s : u"COMMANDÉ"_s, this, 1);
        const PreciseDateTime& quand =
            bon.statut == BonCommandeStatut::envoyee ? bon.dateCommande : bon.createdAt;
        auto* when = new ElidedLabel(formatSmartDateFr(quand.toIso()), 1, this);
        when->setTextStyle(t.bodyMedium.withColor(c.textPrimary));
        date->addWidget(when);
    }

    if (narrow) {
        card->addWidget(newBonCommandeStatutBadge(bon.statut, this), 0, Qt::AlignLeft);
    } else {
        QVBoxLayout* statut = bcCardColumn(row, u"STATUT"_s, this, 1);
        statut->addWidget(newBonCommandeStatutBadge(bon.statut, this), 0, Qt::AlignLeft);
    }

    QVBoxLayout* total = bcCardColumn(row, u"TOTAL HT"_s, this, 0);
    total->itemAt(0)->widget()->setProperty("alignRight", true);
    static_cast<QLabel*>(total->itemAt(0)->widget())->setAlignment(Qt::AlignRight);
    auto* montant = new QLabel(formatPriceDoubleToFrench(totalHtBonCommande(bon)), this);
    montant->setObjectName(u"bonCommandeTotal"_s);
    montant->setAlignment(Qt::AlignRight);
    t.bodyMedium.weight(700).withColor(c.textPrimary).applyTo(montant);
    total->addWidget(montant);
}

void BonCommandeCard::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const AppColors& c = colors(this);
    p.setPen(QPen(c.border, 1));
    p.setBrush(c.surfaceRaised);
    drawRounded(p, QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), radius::tile);
    // The status square behind its icon.
    if (auto* square = findChild<QLabel*>(u"bonCommandeIcone"_s)) {
        p.setPen(Qt::NoPen);
        p.setBrush(square->property("fill").value<QColor>());
        drawRounded(p, QRectF(square->geometry()), radius::chip);
    }
}

void BonCommandeCard::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && onTap_) {
        onTap_();
    }
    QWidget::mouseReleaseEvent(event);
}

}  // namespace tavik::achats
