/*
 * Shows one section of a menu draft as a card and turns clicks into calls on the form notifier.
 * The constructor lays out the header, the choice quantities and one row per product. Moves and
 * product removal go straight to the notifier, while deletion, quantities, extra prices and new
 * products first open a dialog in a coroutine and act on its answer. The handlers address the
 * draft by section and product position and don't refresh the card's widgets, so a card fits the
 * draft just as long as it matches what the card was built from.
 */
#include "features/staff/catalogue/widgets/menu_composition_section_card.h"

#include "core/utils/json.h"
#include "core/utils/money.h"
#include "core/utils/number_format.h"
#include "features/staff/catalogue/sheets/catalogue_products_picker_sheet.h"
#include "features/staff/catalogue/state/menu_form_notifier.h"
#include "features/staff/catalogue/widgets/menu_page_cells.h"
#include "platform/async/launch.h"
#include "shared/components/confirm_dialog.h"
#include "shared/components/kit_divider.h"
#include "shared/components/kit_icon.h"
#include "shared/components/tavik_button_styles.h"
#include "shared/widgets/icon_button.h"
#include "shared/widgets/sheets/qty_edit_sheet.h"
#include "theme/app_colors.h"
#include "theme/app_metrics.h"
#include "theme/context_extensions.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace tavik::catalogue {

using namespace Qt::StringLiterals;

namespace {

// Shared by the singular and plural messages, and starts with a space because it is glued to the
// verb. It is a plain UTF-16 literal, whose closing null is what fromUtf16 needs when it is given
// no length.
constexpr auto kCommonEnding =
    u" du menu, avec sa description et ses quantités de choix. Pour la remettre, il faudra tout ressaisir, "
    u"et la "
    u"section recréée repartira en fin de liste.";

QFrame* separatorLine(bool vertical = false) {
    return new KitDivider(nullptr, &AppColors::border, 1, vertical ? Qt::Vertical : Qt::Horizontal);
}

// The new label has no parent yet, so the theme is read through the context widget.
QLabel* sectionCaption(const QString& text, QWidget* context) {
    auto* label = new QLabel(text);
    textStyles(context).labelMedium.withColor(colors(context).textSecondary).applyTo(label);
    return label;
}

}  // namespace

QString prixExtraText(double prixExtra) {
    return formatPriceDoubleToFrench(prixExtra);
}

// The wording follows the number of products. 0 mentions just the description and quantities, 1
// gives "Son produit sera retiré du menu, …", and 3 gives "Ses 3 produits seront retirés du menu,
// …".
QString sectionDeletionMessage(qsizetype produits) {
    if (produits == 0) {
        return u"Sa description et ses quantités de choix seront perdues. Pour la remettre, il faudra tout "
               u"ressaisir, et la section recréée repartira en fin de liste."_s;
    }
    if (produits == 1) {
        return u"Son produit sera retiré"_s + QString::fromUtf16(kCommonEnding);
    }
    return u"Ses "_s + QString::number(produits) + u" produits seront retirés"_s +
           QString::fromUtf16(kCommonEnding);
}

// The card doesn't set this rule on itself: it has to be part of a style sheet that reaches the
// card, such as that of the page holding it, or the card shows no background or border of its own.
// The closing newline lets other rules follow.
QString menuSectionCardRules(const AppColors& c) {
    return u"#menuSectionCard { background: %1; border: 1px solid %2; border-radius: " TAVIK_SHEET_RADIUS(
               tile) "; }\n"_s.arg(sheetColor(c.surface), sheetColor(c.border));
}

// index is the section's position from 0 and count the number of sections, which together decide
// what the move buttons allow. The card needs index below count, and a notifier that outlives its
// handlers.
MenuCompositionSectionCard::MenuCompositionSectionCard(Scope scope, qsizetype index, qsizetype count,
                                                       const MenuSectionDraft& section,
                                                       MenuFormNotifier& notifier, QWidget* parent)
    : QWidget(parent), scope_(scope), index_(index), section_(section), notifier_(notifier) {
    setObjectName(u"menuSectionCard"_s);
    // Needed for a QWidget subclass to paint the background and border that the style sheet gives
    // it.
    setAttribute(Qt::WA_StyledBackground);
    const AppColors& c = colors(this);
    const AppTextStyles& t = textStyles(this);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(space::s16, space::s14, space::s16, space::s14);
    column->setSpacing(space::s10);

    // Header: number and name, description, moves and deletion.
    auto* header = new QHBoxLayout;
    auto* titles = new QVBoxLayout;
    titles->setSpacing(space::s2);
    // Positions count from 0 and the title from 1: index 0 with the name "Entrées" reads "1.
    // Entrées".
    auto* title = new QLabel(QString::number(index + 1) + u". "_s + section.nom);
    title->setObjectName(u"sectionTitle"_s);
    title->setWordWrap(true);
    t.titleMedium.withColor(c.textPrimary).applyTo(title);
    titles->addWidget(title);
    // A section without a description gets no label, so no gap is left under the title. A
    // description that is present but empty still gets one.
    if (section.description) {
        auto* description = new QLabel(*section.description);
        description->setObjectName(u"sectionDescription"_s);
        description->setWordWrap(true);
        t.bodyMedium.withColor(c.textSecondary).applyTo(description);
        titles->addWidget(description);
    }
    header->addLayout(titles, 1);
    // A lone section has nowhere to go, so the arrows and their separator are left out. With three
    // sections, index 0 can only go down, index 1 both ways and index 2 only up.
    if (count >= 2) {
        auto* up = new IconButton(KitIcon::arrowUp, u"Monter la section"_s, nullptr, 44, 22);
        up->setObjectName(u"sectionUp"_s);
        up->setEnabled(index > 0);
        // The button is disabled at index 0, and a disabled button doesn't emit clicked, so the
        // target isn't negative. The down button is held below count in the same way.
        connect(up, &QToolButton::clicked, this, [this] { notifier_.moveSection(index_, index_ - 1); });
        auto* down = new IconButton(KitIcon::arrowDown, u"Descendre la section"_s, nullptr, 44, 22);
        down->setObjectName(u"sectionDown"_s);
        down->setEnabled(index < count - 1);
        connect(down, &QToolButton::clicked, this, [this] { notifier_.moveSection(index_, index_ + 1); });
        header->addWidget(up, 0, Qt::AlignTop);
        header->addWidget(down, 0, Qt::AlignTop);
        auto* separator = separatorLine(true);
        separator->setFixedHeight(28);
        header->addWidget(separator, 0, Qt::AlignTop);
    }
    auto* remove = new IconButton(KitIcon::trash, u"Supprimer la section"_s, nullptr, 44, 22);
    remove->setObjectName(u"sectionDelete"_s);
    connect(remove, &QToolButton::clicked, this, [this] { confirmDeletion(); });
    header->addWidget(remove, 0, Qt::AlignTop);
    column->addLayout(header);

    // Choice rules.
    auto* rules = new QHBoxLayout;
    rules->setSpacing(space::s16);
    // The helper captures by reference because it runs just within this constructor. The click
    // handler inside it lives on with the button, so it takes its own copy of minimum.
    const auto qtyColumn = [&](const QString& label, qint64 value, const QString& name, bool minimum) {
        auto* box = new QVBoxLayout;
        box->setSpacing(space::s4);
        box->addWidget(sectionCaption(label, this));
        QPushButton* edit = catalogueValueBox(QString::number(value), name, 70, this);
        edit->setFixedWidth(70);
        connect(edit, &QPushButton::clicked, this, [this, minimum] { editChoix(minimum); });
        box->addWidget(edit);
        rules->addLayout(box);
    };
    qtyColumn(u"Quantité min"_s, section.minChoix, u"sectionMin"_s, true);
    qtyColumn(u"Quantité max"_s, section.maxChoix, u"sectionMax"_s, false);
    rules->addStretch(1);
    column->addLayout(rules);
    // Created hidden, so the label takes no room in the column until setError gives it a message.
    error_ = new QLabel;
    error_->setObjectName(u"sectionError"_s);
    error_->setWordWrap(true);
    t.bodySmall.withColor(c.error).applyTo(error_);
    error_->hide();
    column->addWidget(error_);
    column->addWidget(separatorLine());

    // Products.
    for (qsizetype i = 0; i < section.produits.size(); ++i) {
        const MenuSectionProductDraft& produit = section.produits[i];
        auto* row = new QHBoxLayout;
        row->setSpacing(space::s12);
        // A product without a name keeps its row, with an empty label, so its price and removal
        // stay within reach.
        auto* name = new QLabel(produit.nom.value_or(QString()));
        name->setObjectName(u"sectionProduct"_s);
        name->setWordWrap(true);
        t.bodyLarge.weight(600).withColor(c.textPrimary).applyTo(name);
        row->addWidget(name, 1);
        auto* prix = new QVBoxLayout;
        prix->setSpacing(space::s4);
        prix->addWidget(sectionCaption(u"Prix extra"_s, this));
        QPushButton* edit = catalogueValueBox(prixExtraText(produit.prixExtra), u"prixExtra"_s, 100, this);
        connect(edit, &QPushButton::clicked, this, [this, i] { editPrixExtra(i); });
        prix->addWidget(edit);
        row->addLayout(prix);
        auto* drop = new IconButton(KitIcon::trash, u"Retirer le produit"_s, nullptr, 44, 20);
        drop->setObjectName(u"productRemove"_s);
        connect(drop, &QToolButton::clicked, this, [this, i] { notifier_.removeProductAt(index_, i); });
        row->addWidget(drop, 0, Qt::AlignBottom);
        column->addLayout(row);
        column->addWidget(separatorLine());
    }

    auto* add = new QPushButton(u"Ajouter un composant"_s);
    add->setObjectName(u"sectionAddProduct"_s);
    add->setIcon(kitIconForButton(KitIcon::plus, 18, c.primary, c.textTertiary));
    TavikButtonStyles::standard().applyTo(add, ButtonKind::text);
    connect(add, &QPushButton::clicked, this, [this] { addProduit(); });
    column->addWidget(add, 0, Qt::AlignLeft);
}

// An absent message clears and hides the label. Visibility follows the presence of a message and
// not its length, so an empty string would show an empty line.
void MenuCompositionSectionCard::setError(const std::optional<QString>& message) {
    error_->setText(message.value_or(QString()));
    error_->setVisible(message.has_value());
}

void MenuCompositionSectionCard::confirmDeletion() {
    launch(this, [this]() -> QCoro::Task<> {
        // The card may be destroyed while the dialog is open. The guard turns null in that case
        // and is tested after the wait, before index_ and notifier_ are read.
        QPointer<MenuCompositionSectionCard> guard(this);
        auto asked =
            showConfirmDialog(this, {.title = u"Supprimer la section « "_s + section_.nom + u" » ?"_s,
                                     .message = sectionDeletionMessage(section_.produits.size()),
                                     .confirmLabel = u"Supprimer"_s,
                                     .isDestructive = true});
        const bool confirmed = co_await asked;
        if (guard && confirmed) {
            notifier_.removeSectionAt(index_);
        }
    });
}

// Serves both quantities: minimum picks the texts and starting value of the sheet, and later the
// setter. The counts are widened to double because the sheet works with doubles, and the answer is
// passed on as a double, with no rounding or comparison of the two quantities here.
void MenuCompositionSectionCard::editChoix(bool minimum) {
    launch(this, [this, minimum]() -> QCoro::Task<> {
        QPointer<MenuCompositionSectionCard> guard(this);
        // The conditional evaluates one branch, so just one sheet is opened.
        auto asked = minimum ? showQtyEditSheet(this, u"Nombre de choix minimum par le client"_s,
                                                static_cast<double>(section_.minChoix),
                                                u"Quantité minimale"_s, u"Quantité"_s)
                             : showQtyEditSheet(this, u"Nombre de choix max par le client"_s,
                                                static_cast<double>(section_.maxChoix),
                                                u"Quantité maximale"_s, u"Quantité"_s);
        const std::optional<double> value = co_await asked;
        // The test is for the presence of a value, so an entered 0 goes on to the setter, while a
        // sheet closed without an answer changes nothing.
        if (!guard || !value) {
            co_return;
        }
        if (minimum) {
            notifier_.setMinChoix(index_, *value);
        } else {
            notifier_.setMaxChoix(index_, *value);
        }
    });
}

void MenuCompositionSectionCard::editPrixExtra(qsizetype produitIndex) {
    // value() returns a default product when the position is out of range, where indexing would be
    // invalid. The coroutine gets its own copy, so the sheet's title and starting price come from
    // the moment of the click.
    const MenuSectionProductDraft produit = section_.produits.value(produitIndex);
    launch(this, [this, produitIndex, produit]() -> QCoro::Task<> {
        QPointer<MenuCompositionSectionCard> guard(this);
        auto asked = showQtyEditSheet(
            this,
            u"Si le client sélectionne ce produit, le prix extra sera ajouté en plus au montant total du produit"_s,
            produit.prixExtra, u"Prix supplémentaire ("_s + produit.nom.value_or(QString()) + u')',
            u"Prix"_s);
        const std::optional<double> value = co_await asked;
        // An extra price of 0 is still a value, so it is applied and can cancel an earlier
        // supplement. The position used is the one from the click, not one looked up again after
        // the wait.
        if (guard && value) {
            notifier_.setPrixExtraAt(index_, produitIndex, *value);
        }
    });
}

// The picker is given the card's scope and returns at most one product, so several products take
// several openings. Closing it without a choice leaves the section as it was, and no check for a
// product already in the section is made here.
void MenuCompositionSectionCard::addProduit() {
    launch(this, [this]() -> QCoro::Task<> {
        QPointer<MenuCompositionSectionCard> guard(this);
        auto picked = showCatalogueProductsPicker(this, scope_);
        const std::optional<MenuSectionProductDraft> produit = co_await picked;
        if (guard && produit) {
            notifier_.addProductAt(index_, *produit);
        }
    });
}

}  // namespace tavik::catalogue
