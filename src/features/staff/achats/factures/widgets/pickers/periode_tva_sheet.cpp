/*
 * Lets the user pick a VAT month as a year and a month number, and hands the result to a waiting
 * coroutine. The arrows and the month chips change only those two numbers, then call refresh,
 * which brings the label and the chips back in line with them. Nothing reaches the caller until
 * Appliquer closes the modal with the date built from both numbers.
 */
#include "features/staff/achats/factures/widgets/pickers/periode_tva_sheet.h"

#include "features/staff/achats/factures/utils/montants_proclames.h"
#include "features/staff/achats/factures/widgets/pickers/saisie_choix_chip.h"
#include "shared/components/tavik_button_styles.h"
#include "shared/components/tavik_modal.h"
#include "shared/components/tavik_primary_button.h"
#include "shared/components/wrap_label.h"
#include "shared/layouts/flow_layout.h"
#include "shared/utils/rounded_drawing.h"
#include "shared/widgets/icon_button.h"
#include "theme/app_metrics.h"
#include "theme/context_extensions.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace tavik::achats {

// Avoir has its own text; every other kind gets the invoice wording, so a new kind added to the
// enum would fall under it too.
QString explicationPeriodeTva(AchatDocumentKind kind) {
    if (kind == AchatDocumentKind::avoir) {
        return u"Mois sur lequel la TVA sera régularisée : celui où vous RECEVEZ l'avoir. On ne redépose "
               u"jamais une "
               u"déclaration passée pour un avoir — la correction se fait sur le mois courant."_s;
    }
    return u"Mois sur lequel la TVA sera déclarée. Marchandises et matériel : mois de la livraison. Services "
           u": le "
           u"mois où vous PAYEZ — sauf si la facture porte la mention « Option pour le paiement de la taxe "
           u"d'après "
           u"les débits », et c'est alors le mois de la facture. C'est le régime du FOURNISSEUR qui décide, "
           u"jamais "
           u"le vôtre : déduire avant qu'il ait encaissé, c'est déduire trop tôt."_s;
}

// Only the year and month of periode are kept: 17 March 2024 is held as 2024 and 3, and comes back
// as 1 March 2024. periode should be a valid date, since an invalid QDate gives month 0, which
// matches no chip.
PeriodeTvaSheet::PeriodeTvaSheet(QDate periode, AchatDocumentKind kind, QWidget* parent)
    : QWidget(parent), annee_(periode.year()), mois_(periode.month()) {
    setObjectName(u"periodeTvaSheet"_s);
    setMaximumWidth(420);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    const AppColors& c = colors(this);
    const AppTextStyles& t = textStyles(this);
    auto* colonne = new QVBoxLayout(this);
    colonne->setContentsMargins(space::s20, space::s20, space::s20, space::s20);
    colonne->setSpacing(space::s12);
    auto* titre = new QLabel(u"Période de TVA"_s, this);
    t.titleMedium.weight(700).withColor(c.textPrimary).applyTo(titre);
    colonne->addWidget(titre);
    auto* explication = new WrapLabel(explicationPeriodeTva(kind), this);
    explication->setWordWrap(true);
    t.bodySmall.withColor(c.textSecondary).applyTo(explication);
    colonne->addWidget(explication);
    auto* rangee = new QHBoxLayout;
    auto* precedente = new IconButton(KitIcon::chevronLeft, u"Année précédente"_s, this);
    precedente->setObjectName(u"anneePrecedente"_s);
    // Changing the year leaves the month alone, so going back from March 2024 holds March 2023.
    connect(precedente, &QToolButton::clicked, this, [this] {
        --annee_;
        refresh();
    });
    annee_label_ = new QLabel(this);
    annee_label_->setObjectName(u"periodeAnnee"_s);
    annee_label_->setAlignment(Qt::AlignCenter);
    t.titleMedium.weight(700).withColor(c.textPrimary).applyTo(annee_label_);
    auto* suivante = new IconButton(KitIcon::chevronRight, u"Année suivante"_s, this);
    suivante->setObjectName(u"anneeSuivante"_s);
    connect(suivante, &QToolButton::clicked, this, [this] {
        ++annee_;
        refresh();
    });
    rangee->addWidget(precedente);
    // The label takes all the spare width, which keeps the arrows at the two edges whatever the
    // year's text measures.
    rangee->addWidget(annee_label_, 1);
    rangee->addWidget(suivante);
    colonne->addLayout(rangee);
    auto* grille = new QWidget(this);
    auto* flot = new FlowLayout(grille);
    // Chips are appended in calendar order, so index i in mois_chips_ stands for month i + 1;
    // refresh relies on this. Each handler captures m by value and so keeps its own month.
    for (int m = 1; m <= 12; ++m) {
        auto* chip = newSaisieChoixChip(nomMois(m), grille);
        chip->setObjectName(u"mois_%1"_s.arg(m));
        connect(chip, &QAbstractButton::clicked, this, [this, m] {
            mois_ = m;
            refresh();
        });
        flot->addWidget(chip);
        mois_chips_ << chip;
    }
    colonne->addWidget(grille);
    auto* pied = new QHBoxLayout;
    auto* annuler = new QPushButton(u"Annuler"_s, this);
    annuler->setObjectName(u"periodeAnnuler"_s);
    TavikButtonStyles::cancel(this).applyTo(annuler, ButtonKind::outlined);
    // Closing without a value is what gives the caller an empty optional.
    connect(annuler, &QPushButton::clicked, this, [this] { closeTavikModal(this); });
    pied->addWidget(annuler);
    pied->addStretch(1);
    // periodeTenue() is read when the button is pressed, not when it is built, so it reflects the
    // last arrow or chip used.
    auto* appliquer = new TavikPrimaryButton({.label = u"Appliquer"_s,
                                              .onPressed = [this] { closeTavikModal(this, periodeTenue()); },
                                              .size = TavikPrimaryButtonSize::large},
                                             this);
    appliquer->setObjectName(u"periodeAppliquer"_s);
    pied->addWidget(appliquer);
    colonne->addLayout(pied);
    // The label has no text and no chip is checked until this first call, which must come after
    // both have been created.
    refresh();
}

// Sets every chip from mois_ rather than only the one clicked, so exactly one stays checked for a
// month from 1 to 12. With mois_ at 3, index 2 is checked and the other eleven are cleared.
void PeriodeTvaSheet::refresh() {
    annee_label_->setText(QString::number(annee_));
    for (int i = 0; i < mois_chips_.size(); ++i) {
        mois_chips_.at(i)->setChecked(i + 1 == mois_);
    }
}

void PeriodeTvaSheet::paintEvent(QPaintEvent*) {
    const AppColors& c = colors(this);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath forme;
    // The half-pixel inset centres the one-pixel border on whole pixels and keeps it inside the
    // widget, where it would otherwise be cut at the edges.
    addRounded(forme, QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), radius::block);
    painter.fillPath(forme, c.surfaceRaised);
    painter.setPen(QPen(c.border, 1));
    painter.drawPath(forme);
}

// The sheet is handed over without a parent, as a unique_ptr. The QDate given to showTavikModal is
// the type Appliquer closes with, so the two must change together.
QCoro::Task<std::optional<QDate>> choosePeriodeTva(QWidget* context, QDate periode, AchatDocumentKind kind) {
    auto asking = showTavikModal<QDate>(context, std::make_unique<PeriodeTvaSheet>(periode, kind),
                                        {.isScrollControlled = true, .variant = TavikModalVariant::adaptive});
    co_return co_await asking;
}

}  // namespace tavik::achats
