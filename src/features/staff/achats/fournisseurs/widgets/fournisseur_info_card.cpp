/*
 * Lays out one supplier's header entirely in the constructor, from the identity row down to the
 * contact rows, and copies the supplier's fields into labels as it goes. The supplier itself is
 * not kept, so showing another one takes a new card. The only state held after construction is the
 * list of icon boxes, which contactRow() fills and setWide() later shows or hides. The page can
 * therefore follow a change of window width without rebuilding anything.
 */
#include "features/staff/achats/fournisseurs/widgets/fournisseur_info_card.h"

#include "features/staff/achats/fournisseurs/widgets/fournisseur_badge.h"
#include "shared/components/elided_label.h"
#include "shared/components/glass/glass_card.h"
#include "shared/components/gradients/feature_hero_background.h"
#include "shared/components/kit_icon.h"
#include "shared/components/tavik_primary_button.h"
#include "shared/components/wrap_label.h"
#include "shared/layouts/flow_layout.h"
#include "theme/app_metrics.h"
#include "theme/context_extensions.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace tavik::achats {

using namespace Qt::StringLiterals;

namespace {

// A one pixel high frame filled by its palette: white at a quarter of full opacity, so the hero
// background shows through.
QWidget* cardDivider(QWidget* parent) {
    auto* line = new QFrame(parent);
    line->setFixedHeight(1);
    // A frame without a shape draws nothing by itself; without this fill the Window colour set
    // below would not appear.
    line->setAutoFillBackground(true);
    QPalette p = line->palette();
    QColor faint = colors(parent).white;
    faint.setAlphaF(0.25);
    p.setColor(QPalette::Window, faint);
    line->setPalette(p);
    return line;
}

// Builds one icon, caption and value line, and appends its icon box to `boxes` for setWide(). The
// row owns the box; the list only borrows the pointer, so a row must not be deleted while its box
// is still listed.
QWidget* contactRow(KitIcon icon, const QString& label, const QString& value, QList<QWidget*>& boxes,
                    QWidget* parent) {
    const AppColors& c = colors(parent);
    const AppTextStyles& t = textStyles(parent);
    auto* row = new QWidget(parent);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(space::s12);
    auto* box = new QLabel(row);
    box->setObjectName(u"contactIconBox"_s);
    box->setFixedSize(38, 38);
    box->setAlignment(Qt::AlignCenter);
    box->setPixmap(kitIconPixmap(icon, 18, c.textPrimary));
    layout->addWidget(box);
    boxes.append(box);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(space::s2);
    auto* caption = new QLabel(label, row);
    t.labelSmall.weight(600).withColor(c.textSecondary).applyTo(caption);
    texts->addWidget(caption);
    auto* text = new ElidedLabel(value, 2, row);
    text->setTextStyle(t.bodyMedium.weight(600).withColor(c.textPrimary));
    texts->addWidget(text);
    // The stretch gives the texts all the width left by the box. A box layout skips a hidden
    // widget along with its spacing, so once the box is hidden the texts start at the left edge.
    layout->addLayout(texts, 1);
    return row;
}

}  // namespace

FournisseurInfoCard::FournisseurInfoCard(const Fournisseur& f, bool wide, std::function<void()> onNouveauBc,
                                         QWidget* parent)
    : QWidget(parent) {
    setObjectName(u"fournisseurInfoCard"_s);
    const AppColors& c = colors(this);
    const AppTextStyles& t = textStyles(this);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* content = new QWidget;
    auto* hero = new HeroSummaryContainer(content, 24, QMargins(24, 24, 24, 24), this);
    outer->addWidget(hero);
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(space::s20);

    auto* first = new QWidget(content);
    auto* firstFlow = new FlowLayout(first, 24, 24);
    firstFlow->setContentsMargins(0, 0, 0, 0);
    auto* identity = new QWidget(first);
    identity->setMinimumWidth(200);
    auto* identityRow = new QHBoxLayout(identity);
    identityRow->setContentsMargins(0, 0, 0, 0);
    identityRow->setSpacing(space::s16);
    identityRow->addWidget(new FournisseurAvatar(f.nom, 70, 18, identity));
    auto* names = new QVBoxLayout;
    names->setSpacing(space::s4);
    // An absent description becomes an empty string, so the single isEmpty() test below covers
    // both the absent and the empty case.
    const QString description = f.description.value_or(QString());
    auto* descriptionLabel =
        new ElidedLabel(description.isEmpty() ? u"Pas de données"_s : description, 2, identity);
    descriptionLabel->setTextStyle(t.labelMedium.weight(600).withColor(c.textPrimary));
    names->addWidget(descriptionLabel);
    auto* nom = new ElidedLabel(f.nom.isEmpty() ? u"Pas de données"_s : f.nom, 2, identity);
    nom->setObjectName(u"fournisseurInfoNom"_s);
    nom->setTextStyle(t.headlineSmall.weight(800).withColor(c.textPrimary));
    names->addWidget(nom);
    identityRow->addLayout(names, 1);
    firstFlow->addWidget(identity);
    // The callback is moved into the button here and must not be used further down.
    auto* nouveauBc = new TavikPrimaryButton(
        {.label = u"Nouveau BC"_s, .onPressed = std::move(onNouveauBc), .icon = KitIcon::bolt}, first);
    nouveauBc->setObjectName(u"fournisseurNouveauBc"_s);
    firstFlow->addWidget(nouveauBc);
    column->addWidget(first);
    column->addWidget(cardDivider(content));

    auto* tiles = new QWidget(content);
    auto* tilesFlow = new FlowLayout(tiles, 12, 12);
    tilesFlow->setContentsMargins(0, 0, 0, 0);
    // The braced list needs both pairs to have the same type, so the two counters must share one
    // numeric type. A count of 0 is shown as "0", not as a missing value.
    for (const auto& [label, value] : {std::pair{u"ARTICLES"_s, f.nbArticlesAssocies},
                                       std::pair{u"BC EN COURS"_s, f.nbBonsCommandeEnCours}}) {
        tilesFlow->addWidget(GlassStatCard::stat({.label = label,
                                                  .value = QString::number(value),
                                                  .compactValue = true,
                                                  .onRichBackground = true,
                                                  .width = 200},
                                                 tiles));
    }
    column->addWidget(tiles);
    column->addWidget(cardDivider(content));

    // Stands in only for an absent contact; a value that is present is shown as it is, even if
    // empty.
    const QString nonPrecise = u"Non précisé"_s;
    column->addWidget(
        contactRow(KitIcon::mail, u"EMAIL"_s, f.email.value_or(nonPrecise), iconBoxes_, content));
    column->addWidget(
        contactRow(KitIcon::tablet, u"TÉLÉPHONE"_s, f.telephone.value_or(nonPrecise), iconBoxes_, content));
    column->addWidget(contactRow(KitIcon::locationSearch, u"ADRESSE"_s, f.adresse.value_or(nonPrecise),
                                 iconBoxes_, content));
    // Has to follow the three contactRow() calls: before them the list is empty and this would
    // change nothing.
    setWide(wide);
}

void FournisseurInfoCard::setWide(bool wide) {
    // The const view keeps the loop from detaching the implicitly shared list.
    for (QWidget* box : std::as_const(iconBoxes_)) {
        box->setVisible(wide);
    }
}

}  // namespace tavik::achats
