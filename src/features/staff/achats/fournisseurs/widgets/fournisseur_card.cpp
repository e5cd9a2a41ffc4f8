#include "features/staff/achats/fournisseurs/widgets/fournisseur_card.h"

#include "features/staff/achats/fournisseurs/widgets/fournisseur_badge.h"
#include "shared/components/elided_label.h"
#include "theme/context_extensions.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace tavik::achats {

using namespace Qt::StringLiterals;

namespace {

// "ARTICLES" over its count, in the card's tinted box.
QWidget* statColumn(const QString& label, qint64 value, QWidget* parent) {
    const AppColors& c = colors(parent);
    const AppTextStyles& t = textStyles(parent);
    auto* column = new QWidget(parent);
    auto* layout = new QVBoxLayout(column);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    auto* caption = new QLabel(label, column);
    t.labelSmall.weight(600).withColor(c.textSecondary).applyTo(caption);
    layout->addWidget(caption);
    auto* number = new QLabel(QString::number(value), column);
    t.titleMedium.weight(700).withColor(c.textPrimary).applyTo(number);
    layout->addWidget(number);
    return column;
}

ElidedLabel* cardLine(const QString& text, int lines, const AppTextStyle& style, QWidget* parent) {
    auto* label = new ElidedLabel(text, lines, parent);
    label->setTextStyle(style);
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    return label;
}

}  // namespace

FournisseurCard::FournisseurCard(const Fournisseur& f, bool withSeparator, std::function<void()> onTap,
                                 QWidget* parent)
    : TappableCard(std::move(onTap), 24, parent) {
    setObjectName(u"fournisseurCard"_s);
    // Tappable as a whole, with no hover or press look: a veil would blend the counters' tinted box
    // into the card.
    setFeedbackVeil(false);
    const AppColors& c = colors(this);
    const AppTextStyles& t = textStyles(this);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(24, 24, 24, 24);
    column->setSpacing(0);

    auto* top = new QHBoxLayout;
    top->setSpacing(12);
    top->addWidget(new FournisseurAvatar(f.nom, 50, 14, this), 0, Qt::AlignTop);
    auto* identity = new QVBoxLayout;
    identity->setSpacing(4);
    auto* nameRow = new QHBoxLayout;
    nameRow->setSpacing(8);
    // Beside the avatar and the chip a four-column grid leaves the name little room: it wraps
    // between words only, a word too long for its line is cut with an ellipsis, and the pointer
    // over a cut name shows it whole.
    auto* name = cardLine(f.nom, 2, t.titleMedium.weight(700).withColor(c.textPrimary), this);
    name->setObjectName(u"fournisseurNom"_s);
    name->setBreaksWithinWords(false);
    name->setAttribute(Qt::WA_TransparentForMouseEvents, false);
    nameRow->addWidget(name, 1);
    auto* chip = f.actif ? new FournisseurBadge(u"ACTIF"_s, c.successText, c.successSurface, 8, this)
                         : new FournisseurBadge(u"INACTIF"_s, c.textSecondary, c.neutralFill, 8, this);
    chip->setObjectName(u"fournisseurStatut"_s);
    nameRow->addWidget(chip, 0, Qt::AlignTop);
    identity->addLayout(nameRow);
    identity->addWidget(
        cardLine(f.description.value_or(QString()), 2, t.bodyMedium.weight(700).withColor(c.accent), this));
    identity->addWidget(
        cardLine(f.adresse.value_or(QString()), 2, t.bodySmall.withColor(c.textSecondary), this));
    top->addLayout(identity, 1);
    column->addLayout(top);
    column->addSpacing(24);

    auto* stats = new QFrame(this);
    stats->setObjectName(u"fournisseurCardStats"_s);
    stats->setAutoFillBackground(true);
    QPalette tint = stats->palette();
    tint.setColor(QPalette::Window, c.surfaceMuted);
    stats->setPalette(tint);
    auto* statsRow = new QHBoxLayout(stats);
    statsRow->setContentsMargins(14, 10, 14, 10);
    statsRow->addWidget(statColumn(u"ARTICLES"_s, f.nbArticlesAssocies, stats), 1);
    statsRow->addWidget(statColumn(u"BC EN COURS"_s, f.nbBonsCommandeEnCours, stats), 1);
    stats->setAttribute(Qt::WA_TransparentForMouseEvents);
    column->addWidget(stats);

    if (withSeparator) {
        column->addSpacing(24);
        auto* line = new QFrame(this);
        line->setObjectName(u"fournisseurCardSeparator"_s);
        line->setFixedHeight(1);
        line->setAutoFillBackground(true);
        QPalette p = line->palette();
        p.setColor(QPalette::Window, c.divider);
        line->setPalette(p);
        column->addWidget(line);
        column->addSpacing(24);
    } else {
        column->addSpacing(16);
    }
    auto* overline = new QLabel(u"CONTACT"_s, this);
    t.labelSmall.weight(600).withColor(c.textSecondary).applyTo(overline);
    overline->setAttribute(Qt::WA_TransparentForMouseEvents);
    column->addWidget(overline);
    column->addSpacing(4);
    const QString nonPrecise = u"Non précisé"_s;
    column->addWidget(
        cardLine(f.telephone.value_or(nonPrecise), 1, t.bodyMedium.withColor(c.textPrimary), this));
    column->addWidget(cardLine(f.email.value_or(nonPrecise), 1, t.bodyMedium.withColor(c.textPrimary), this));
}

}  // namespace tavik::achats
