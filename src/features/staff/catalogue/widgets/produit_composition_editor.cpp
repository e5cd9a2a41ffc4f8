/*
 * Edits a product's sections and components without owning them: the values live in the form
 * notifier, and the widgets are a picture of its state. The page calls render() with a state,
 * which rebuilds the section cards when the mode or the sections differ from those last shown.
 * Buttons on the cards carry section and component indexes and call the notifier, either directly
 * for removals or after a sheet has returned a number, a name or an inventory item. Changes are
 * not written into the cards; they appear with the next render().
 */
#include "features/staff/catalogue/widgets/produit_composition_editor.h"

#include "core/utils/money.h"
#include "core/utils/number_format.h"
#include "features/staff/catalogue/sheets/new_section_name_sheet.h"
#include "features/staff/catalogue/state/produit_form_notifier.h"
#include "features/staff/catalogue/widgets/inventaire_picker_sheet.h"
#include "features/staff/catalogue/widgets/menu_page_cells.h"
#include "features/staff/catalogue/widgets/produit_help_sheets.h"
#include "platform/async/launch.h"
#include "shared/components/elided_label.h"
#include "shared/components/help_cards.h"
#include "shared/components/kit_button.h"
#include "shared/components/kit_divider.h"
#include "shared/components/kit_icon.h"
#include "shared/components/tavik_button_styles.h"
#include "shared/components/toggle_switch.h"
#include "shared/layouts/flow_layout.h"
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

// Returned without a parent: the layout it is added to adopts it. The object name is what links it
// to the style rules below.
QFrame* compositionOutlinedBox(const QString& name) {
    auto* box = new QFrame;
    box->setObjectName(name);
    return box;
}

// A small label over a quantity box.
QWidget* compositionLabelledQty(QWidget* context, const QString& label, QPushButton* box) {
    auto* host = new QWidget;
    auto* column = new QVBoxLayout(host);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(space::s4);
    auto* caption = new QLabel(label);
    textStyles(context).labelMedium.withColor(colors(context).textSecondary).applyTo(caption);
    column->addWidget(caption);
    // Adding the box to this layout makes the host its parent, so it is destroyed along with the
    // card that contains it.
    column->addWidget(box);
    return host;
}

}  // namespace

// The two literals are joined before arg() runs, so %1 and %2 are filled in both rules: the same
// background and border, with only the radius differing.
QString produitCompositionRules(const AppColors& c) {
    return u"#produitPersoBox { background: %1; border: 1px solid %2; border-radius: " TAVIK_SHEET_RADIUS(card) "; }\n"
           u"#produitSectionCard { background: %1; border: 1px solid %2; border-radius: " TAVIK_SHEET_RADIUS(tile) "; }\n"_s.arg(
               sheetColor(c.background), sheetColor(c.border));
}

ProduitCompositionEditor::ProduitCompositionEditor(Scope scope, QWidget* parent)
    : QWidget(parent), scope_(scope) {
    setObjectName(u"produitComposition"_s);
    const AppColors& c = colors(this);
    const AppTextStyles& t = textStyles(this);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(space::s14);

    // The sheet is passed as a factory, so a new one can be made for each opening instead of being
    // built with the page.
    column->addLayout(catalogueCompositionTitle(this, helpInfoButton(this, u"produitCompositionHelp"_s, [] {
                                                    return std::make_unique<InfoCompositionProduitSheet>();
                                                })));

    QFrame* persoBox = compositionOutlinedBox(u"produitPersoBox"_s);
    persoBox->setMinimumHeight(55);
    auto* persoRow = new QHBoxLayout(persoBox);
    persoRow->setContentsMargins(space::s16, space::s6, space::s14, space::s6);
    auto* persoLabel = new QLabel(u"Personnalisable par le client ?"_s);
    persoLabel->setWordWrap(true);
    t.bodyLarge.withColor(c.textPrimary).applyTo(persoLabel);
    persoRow->addWidget(persoLabel, 1);
    persoRow->addWidget(helpInfoButton(this, u"produitPersoHelp"_s,
                                       [] { return std::make_unique<InfoPersonnalisableSheet>(); }));
    perso_ = new ToggleSwitch;
    perso_->setObjectName(u"produitPerso"_s);
    perso_->setCheckable(true);
    connect(perso_, &QAbstractButton::toggled, this, [this](bool on) {
        // togglePerso() flips the mode and takes no target value, so it is called only when the
        // switch and the form disagree. With the form already customisable and the switch turning
        // on, a call would switch the mode off.
        if (on != form().state().isPerso) {
            form().togglePerso();
        }
    });
    persoRow->addWidget(perso_);
    column->addWidget(persoBox);

    // Stays empty here; the cards are added by render(), so the editor shows no section until its
    // first call.
    sectionsLayout_ = new QVBoxLayout;
    sectionsLayout_->setSpacing(space::s16);
    column->addLayout(sectionsLayout_);

    QPushButton* addSection = catalogueAddSectionButton(this, u"produitAddSection"_s);
    connect(addSection, &QPushButton::clicked, this, [this] { this->addSection(); });
    column->addWidget(addSection, 0, Qt::AlignLeft);
    addSection_ = addSection;
}

// Looks the notifier up on each call instead of storing a reference, so code that resumes after a
// sheet gets it from the scope at that moment.
ProduitFormNotifier& ProduitCompositionEditor::form() const {
    return scope_.notifier(produitFormNotifierProvider);
}

void ProduitCompositionEditor::render(const ProduitFormState& state) {
    {
        // setChecked() would emit toggled and run the handler from the constructor. Blocking it
        // keeps display and user input apart.
        const QSignalBlocker block(perso_);
        perso_->setChecked(state.isPerso);
        perso_->update();
    }
    addSection_->setVisible(state.isPerso);
    // The parts of the form that the cards depend on. A change to any other field leaves this pair
    // equal and the existing cards in place.
    const std::pair<bool, QList<SectionComponentRequest>> shown{state.isPerso, state.sections};
    // rendered_ is empty before the first call and an empty optional equals no value, so the first
    // render always goes on, even for a product without sections.
    if (rendered_ == shown) {
        return;
    }
    rendered_ = shown;
    // Later: the card whose button changed the form may still be running its click.
    while (QLayoutItem* item = sectionsLayout_->takeAt(0)) {
        if (QWidget* widget = item->widget()) {
            // Deletion waits for the event loop, and a widget taken out of a layout stays visible
            // where it was. Hiding it keeps the old cards from showing along with the new ones.
            widget->hide();
            widget->deleteLater();
        }
        // takeAt() hands over the layout item, which must be deleted here; this does not delete
        // the widget it refers to.
        delete item;
    }
    // Rebuilding every card also renews the indexes their buttons captured. After section 0 of
    // three is removed, the former section 1 is drawn as section 0 and its buttons act on 0.
    for (int s = 0; s < state.sections.size(); ++s) {
        sectionsLayout_->addWidget(buildSectionCard(state, s));
    }
}

// The section reference is only used while the card is being built. The click handlers copy
// indexes and values instead, since they run long after the state passed in may be gone.
QWidget* ProduitCompositionEditor::buildSectionCard(const ProduitFormState& state, int sectionIndex) {
    const SectionComponentRequest& section = state.sections[sectionIndex];
    const AppColors& c = colors(this);
    QFrame* card = compositionOutlinedBox(u"produitSectionCard"_s);
    auto* column = new QVBoxLayout(card);
    column->setContentsMargins(space::s16, space::s12, space::s12, space::s12);
    column->setSpacing(space::s10);

    auto* header = new QHBoxLayout;
    auto* name = new QLabel(section.nom);
    name->setObjectName(u"produitSectionNom"_s);
    name->setWordWrap(true);
    textStyles(this).titleMedium.withColor(c.textPrimary).applyTo(name);
    header->addWidget(name, 1);
    // Deleting a section and setting its bounds belong to the customisable mode; otherwise the
    // card keeps its name, its components and the add button.
    if (state.isPerso) {
        auto* remove = new IconButton(KitIcon::trash, u"Supprimer la section"_s, nullptr, 36, 20);
        remove->setObjectName(u"produitSectionDelete"_s);
        remove->setIconColor(c.error);
        connect(remove, &QToolButton::clicked, this,
                [this, sectionIndex] { form().removeSection(sectionIndex); });
        header->addWidget(remove, 0, Qt::AlignTop);
    }
    column->addLayout(header);

    if (state.isPerso) {
        auto* bounds = new QWidget;
        auto* flow = new FlowLayout(bounds, 16, 8);
        flow->setContentsMargins(0, 0, 0, 0);
        // Capturing by reference is fine for this helper because it is only called within this
        // function. The click handler inside it outlives the function, so it lists its captures by
        // value.
        const auto bound = [&](const QString& label, qint64 value, const QString& objectName, bool minimum) {
            QPushButton* box = catalogueValueBox(QString::number(value), objectName, 70, this);
            // `value` is the bound at build time and serves as the sheet's starting number. It
            // cannot go stale after an edit: a changed bound makes the sections differ, and
            // render() builds a new box.
            connect(box, &QPushButton::clicked, this, [this, sectionIndex, value, minimum] {
                askNumber(minimum ? u"Quantité minimale"_s : u"Quantité maximale"_s,
                          minimum ? u"Nombre de choix minimum par le client"_s
                                  : u"Nombre de choix maximum par le client"_s,
                          static_cast<double>(value), u"Quantité"_s,
                          [sectionIndex, minimum](ProduitFormNotifier& f, double v) {
                              // One handler serves both boxes; `minimum` selects the setter as
                              // well as the title and subtitle above.
                              if (minimum) {
                                  f.setSectionQtyMin(sectionIndex, v);
                              } else {
                                  f.setSectionQtyMax(sectionIndex, v);
                              }
                          });
            });
            flow->addWidget(compositionLabelledQty(this, label, box));
        };
        bound(u"Quantité min"_s, section.quantiteMin, u"produitSectionMin"_s, true);
        bound(u"Quantité max"_s, section.quantiteMax, u"produitSectionMax"_s, false);
        column->addWidget(bounds);
    }

    for (int j = 0; j < section.components.size(); ++j) {
        column->addWidget(buildComponentRow(section, sectionIndex, j, state.isPerso));
        column->addWidget(new KitDivider(nullptr, &AppColors::border));
    }

    auto* add = new KitButton(u"Ajouter un composant"_s);
    add->setObjectName(u"produitAddComponent"_s);
    TavikButtonStyles::row(this).applyTo(add, ButtonKind::outlined);
    add->setIcon(kitIconForButton(KitIcon::plus, 18, c.primary, c.textTertiary));
    connect(add, &QPushButton::clicked, this, [this, sectionIndex] { addComponent(sectionIndex); });
    column->addWidget(add);
    return card;
}

// Builds one component's row. Both indexes are needed by its handlers, because a component is
// addressed by its position inside its section.
QWidget* ProduitCompositionEditor::buildComponentRow(const SectionComponentRequest& section, int sectionIndex,
                                                     int componentIndex, bool isPerso) {
    const ProductComponentRequest& component = section.components[componentIndex];
    const AppColors& c = colors(this);
    auto* row = new QWidget;
    row->setObjectName(u"produitComponent"_s);
    auto* line = new QHBoxLayout(row);
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(space::s8);
    auto* body = new QVBoxLayout;
    body->setSpacing(space::s6);
    auto* name = new ElidedLabel(component.libelle.value_or(QString()));
    name->setObjectName(u"produitComponentNom"_s);
    // Ignored makes the layout disregard the name's own width, so a long name does not push the
    // row wider than the card.
    name->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    textStyles(this).bodyLarge.weight(600).withColor(c.textPrimary).applyTo(name);
    body->addWidget(name);
    auto* values = new QWidget;
    auto* flow = new FlowLayout(values, 16, 8);
    flow->setContentsMargins(0, 0, 0, 0);
    if (isPerso) {
        // A component without an extra price shows and starts from 0, meaning no supplement.
        const double prix = component.prixUnitaire.value_or(0.0);
        QPushButton* box =
            catalogueValueBox(formatPriceDoubleToFrench(prix), u"produitComponentPrixExtra"_s, 100, this);
        connect(box, &QPushButton::clicked, this, [this, sectionIndex, componentIndex, prix] {
            askNumber(u"Prix extra"_s, u"Prix supplémentaire de ce composant"_s, prix, u"Prix"_s,
                      [sectionIndex, componentIndex](ProduitFormNotifier& f, double v) {
                          f.setComponentPrixExtra(sectionIndex, componentIndex, v);
                      });
        });
        flow->addWidget(compositionLabelledQty(this, u"Prix extra"_s, box));
    }
    // A missing quantity counts as 1, not 0. The box then reads 1 and the sheet opens on 1, but
    // nothing is written to the form unless a number is returned.
    const double quantite = component.quantite.value_or(1.0);
    QPushButton* qty =
        catalogueValueBox(formatNombreExactFr(quantite), u"produitComponentQuantite"_s, 70, this);
    // Copied because the handler needs the name for the sheet's title after the component
    // reference is no longer usable.
    const QString libelle = component.libelle.value_or(QString());
    connect(qty, &QPushButton::clicked, this, [this, sectionIndex, componentIndex, quantite, libelle] {
        askNumber(u"Quantité de "_s + libelle,
                  u"Cette quantité sera décomptée des stocks à chaque produit commandé"_s, quantite,
                  u"Quantité"_s, [sectionIndex, componentIndex](ProduitFormNotifier& f, double v) {
                      f.setComponentQuantite(sectionIndex, componentIndex, v);
                  });
    });
    flow->addWidget(
        compositionLabelledQty(this, u"Quantité en "_s + component.unite.value_or(QString()), qty));
    body->addWidget(values);
    line->addLayout(body, 1);
    auto* remove = new IconButton(KitIcon::trash, u"Retirer le composant"_s, nullptr, 36, 20);
    remove->setObjectName(u"produitComponentRemove"_s);
    remove->setIconColor(c.error);
    connect(remove, &QToolButton::clicked, this,
            [this, sectionIndex, componentIndex] { form().removeComponent(sectionIndex, componentIndex); });
    line->addWidget(remove, 0, Qt::AlignVCenter);
    return row;
}

// Shared by the bounds, the extra price and the quantity. The caller's `apply` knows which setter
// to use and receives the notifier as an argument, so it needs only indexes of its own.
void ProduitCompositionEditor::askNumber(QString title, QString subtitle, double initial, QString hint,
                                         std::function<void(ProduitFormNotifier&, double)> apply) {
    launch(this, [this, title, subtitle, initial, hint, apply]() -> QCoro::Task<> {
        QPointer<ProduitCompositionEditor> guard(this);
        auto asked = showQtyEditSheet(this, subtitle, initial, title, hint);
        const std::optional<double> value = co_await asked;
        // The guard comes first because form() goes through `this`, which may have been destroyed
        // while the sheet was open. The second test is for presence, not for a non-zero number: a
        // returned 0 is applied, while a dismissed sheet changes nothing.
        if (guard && value) {
            apply(form(), *value);
        }
    });
}

void ProduitCompositionEditor::addSection() {
    launch(this, [this]() -> QCoro::Task<> {
        QPointer<ProduitCompositionEditor> guard(this);
        auto asked = showNewSectionNameSheet(this);
        const std::optional<QString> nom = co_await asked;
        // Trimming serves the test only. A name made of spaces is dropped, while " Sauces " is
        // passed on as typed, with its spaces. The guard is tested before anything else, as the
        // editor may be gone by now.
        if (!guard || !nom || nom->trimmed().isEmpty()) {
            co_return;
        }
        form().addSection(*nom);
    });
}

// The picker returns a whole inventory item and the notifier turns it into a component of this
// section; closing the picker without a choice adds nothing.
void ProduitCompositionEditor::addComponent(int sectionIndex) {
    launch(this, [this, sectionIndex]() -> QCoro::Task<> {
        QPointer<ProduitCompositionEditor> guard(this);
        auto picked = showInventairePicker(this, scope_);
        const std::optional<CatalogueInventoryItem> item = co_await picked;
        if (guard && item) {
            form().addComponent(sectionIndex, *item);
        }
    });
}

}  // namespace tavik::catalogue
