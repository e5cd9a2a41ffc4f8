#include "features/staff/catalogue/pages/create_produit_page.h"
#include "core/api/media_base_url_provider.h"
#include "core/models/media_upload.h"
#include "core/utils/number_format.h"
#include "features/staff/etablissement/prep_stations/widgets/prep_stations_product_cell.h"
#include "theme/app_colors.h"
#include "theme/app_metrics.h"

#include "features/staff/catalogue/models/accounting_records.h"
#include "features/staff/catalogue/state/catalogue_providers.h"
#include "features/staff/catalogue/state/produit_form_fields.h"
#include "features/staff/catalogue/state/produit_form_notifier.h"
#include "features/staff/catalogue/widgets/accounting_list_sheets.h"
#include "features/staff/catalogue/widgets/allergenes_picker_sheet.h"
#include "features/staff/catalogue/widgets/catalogue_category_picker_sheet.h"
#include "features/staff/catalogue/widgets/catalogue_page_frame.h"
#include "features/staff/catalogue/widgets/confirmation_create_produit_sheet.h"
#include "features/staff/catalogue/widgets/inventaire_picker_sheet.h"
#include "features/staff/catalogue/widgets/menu_page_cells.h"
#include "features/staff/catalogue/widgets/produit_composition_editor.h"
#include "features/staff/catalogue/widgets/produit_help_sheets.h"
#include "platform/async/launch.h"
#include "platform/time/clock.h"
#include "platform/time/clock_provider.h"
#include "shared/components/button_height.h"
#include "shared/components/dirty_bar/unsaved_changes_guard.h"
#include "shared/components/elided_label.h"
#include "shared/components/help_cards.h"
#include "shared/components/kit_button.h"
#include "shared/components/kit_divider.h"
#include "shared/components/kit_icon.h"
#include "shared/components/kit_text_field.h"
#include "shared/components/media/media_picker.h"
#include "shared/components/spinner.h"
#include "shared/components/suggestion_list_panel.h"
#include "shared/components/tavik_button_styles.h"
#include "shared/components/tavik_modal.h"
#include "shared/components/toast/toast.h"
#include "shared/components/toggle_switch.h"
#include "shared/components/universal_round_checkbox.h"
#include "shared/forms/kit_form.h"
#include "shared/layouts/masonry_layout.h"
#include "shared/utils/style_property.h"
#include "shared/widgets/icon_button.h"
#include "shared/widgets/kit_drop_down.h"
#include "theme/app_breakpoints.h"
#include "theme/context_extensions.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QResizeEvent>
#include <QScopeGuard>
#include <QScrollArea>
#include <QStyle>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

namespace tavik::catalogue {

using namespace Qt::StringLiterals;

namespace {

// What the person changed, leaving out what the form fills in by itself as it loads (a rate's
// record behind its id, the account the server suggests, the loading flags, the errors).
bool hasUserChanges(const ProduitFormState& opened, const ProduitFormState& now) {
    const auto tvaId = [](const std::optional<Tva>& tva) { return tva ? tva->id : QString(); };
    // An account the form filled in from the type of sale is not the person's: the stored one it
    // replaced as the form loaded is no change of theirs either (the type of sale is compared).
    const auto compteChanged = [&] {
        return !now.ligneCompteRempliAutomatiquement && opened.ligneCompteId != now.ligneCompteId;
    };
    // Every text typed in a field, as the field's declaration reads it.
    const auto textChanged = [&] {
        return std::any_of(produitFields().cbegin(), produitFields().cend(), [&](const ProduitField& field) {
            return field.set && field.spec.read(opened) != field.spec.read(now);
        });
    };
    return textChanged() || opened.isHappyHour != now.isHappyHour ||
           tvaId(opened.tvaSelected) != tvaId(now.tvaSelected) ||
           tvaId(opened.tvaEmporterSelected) != tvaId(now.tvaEmporterSelected) ||
           opened.categorieId != now.categorieId || opened.allergenes.size() != now.allergenes.size() ||
           opened.disponible != now.disponible || opened.catalogVisibility != now.catalogVisibility ||
           opened.cuisine != now.cuisine || opened.prepStationIds != now.prepStationIds ||
           opened.typeVente != now.typeVente || compteChanged() || opened.pathImage != now.pathImage ||
           opened.isPerso != now.isPerso || opened.sections.size() != now.sections.size();
}

// Lays a row's name beside its list while both show whole, else the name over the list (the
// row then taller): a type of sale chosen reads whole on a phone.
class StackWhenNarrow : public QObject {
  public:
    StackWhenNarrow(QWidget* box, QBoxLayout* row, QLabel* caption, QWidget* list)
        : QObject(box), box_(box), row_(row), caption_(caption), list_(list) {}

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == box_ && event->type() == QEvent::Resize) {
            const QMargins m = row_->contentsMargins();
            const int needed = m.left() + caption_->sizeHint().width() + row_->spacing() +
                               list_->sizeHint().width() + m.right();
            const bool stacked = needed > box_->width();
            const auto direction = stacked ? QBoxLayout::TopToBottom : QBoxLayout::LeftToRight;
            if (row_->direction() != direction) {
                row_->setDirection(direction);
                row_->setContentsMargins(space::s16, stacked ? space::s8 : 0, space::s8,
                                         stacked ? space::s8 : 0);
                row_->setSpacing(stacked ? space::s2 : space::s8);
                box_->setFixedHeight(
                    stacked ? 8 + caption_->sizeHint().height() + 2 + list_->sizeHint().height() + 8 : 55);
            }
        }
        return false;
    }

  private:
    QWidget* box_;
    QBoxLayout* row_;
    QLabel* caption_;
    QWidget* list_;
};

struct TypeVenteLabel {
    TypeProduitVente value;
    const char16_t* label;
};
constexpr TypeVenteLabel kTypesVente[] = {
    {TypeProduitVente::boissonAlcoolisee, u"Boisson alcoolisée"},
    {TypeProduitVente::boissonNonAlcoolisee, u"Boisson non alcoolisée"},
    {TypeProduitVente::nourriture, u"Nourriture"},
    {TypeProduitVente::marchandise, u"Marchandise"},
    {TypeProduitVente::autre, u"Autre"},
};

struct VisibilityLabel {
    CatalogVisibility value;
    const char16_t* label;
    const char16_t* name;
};
constexpr VisibilityLabel kVisibilities[] = {
    {CatalogVisibility::soloAndMenu, u"Visible seul et dans les menus", u"produitVisibleSoloAndMenu"},
    {CatalogVisibility::onlyInMenu, u"Uniquement dans les menus", u"produitVisibleOnlyInMenu"},
    {CatalogVisibility::onlySolo, u"Uniquement seul", u"produitVisibleOnlySolo"},
};

// Two columns on a desktop or tablet-width window, one otherwise.
int produitGridColumns(const QWidget* page) {
    return isDesktop(page) || isTablet(page) ? 2 : 1;
}

QLabel* rowText(QWidget* context, const QString& text) {
    auto* label = new QLabel(text);
    textStyles(context).bodyLarge.withColor(colors(context).textPrimary).applyTo(label);
    return label;
}

// The page's help buttons, all with the same info glyph.
IconButton* helpButton(QWidget* page, const QString& name, std::function<QCoro::Task<>()> open) {
    auto* button = new IconButton(KitIcon::infoCircle, u"Comment ça marche ?"_s, nullptr, 30, 18);
    button->setObjectName(name);
    QObject::connect(button, &QToolButton::clicked, page,
                     [page, open = std::move(open)] { launch(page, open); });
    return button;
}

// An info icon that opens a help card as a centred dialog.
template <class Sheet>
IconButton* produitInfoButton(QWidget* page, const QString& name) {
    return helpInfoButton(page, name, [] { return std::make_unique<Sheet>(); });
}

// The sum of the component counts of every section.
qsizetype totalProduitComponents(const QList<SectionComponentRequest>& sections) {
    qsizetype total = 0;
    for (const SectionComponentRequest& section : sections) {
        total += section.components.size();
    }
    return total;
}

// The page's rules besides its frame's: the type of sale's list drawn inside its cell, and those
// of the cells, the composition and the stations cell it holds.
QString createProduitPageRules(const AppColors& c) {
    return u"#produitTypeVente, #produitTypeVente:focus { border: none; background: transparent; "
           u"padding: 0 30px 0 4px; }\n"_s +
           menuCellRules(c) + produitCompositionRules(c) + etablissement::prepStationsProductCellRules(c);
}

}  // namespace

QString CreateProduitPage::allergenesText(qsizetype count) {
    if (count <= 0) {
        return u"Allergène(s)"_s;
    }
    return u"Allergène(s) (%1 sélectionné%2)"_s.arg(count).arg(count >= 2 ? u"s"_s : QString());
}

QString CreateProduitPage::tvaText(const Tva& tva) {
    return tva.libelle + u" · "_s + formatNombreFr(tva.taux) + u'%';
}

CreateProduitPage::CreateProduitPage(Scope scope, std::optional<ProduitDetail> produit,
                                     std::optional<CatalogueInventoryItem> inventoryItem, QWidget* parent)
    : QWidget(parent),
      scope_(scope),
      produit_(std::move(produit)),
      inventoryItem_(produit_ ? std::nullopt : std::move(inventoryItem)) {
    setObjectName(u"createProduitPage"_s);
    auto* column = buildCataloguePageFrame(this, u"createProduit"_s,
                                           produit_ ? u"Modifier le produit"_s : u"Créer un produit"_s,
                                           kMaxWidth, createProduitPageRules(colors(this)));

    // The grid of blocks. The text fields and the pickers that show a message are the form's
    // fields, by key; every change typed goes to the notifier through the field's declaration.
    fields_ = new KitForm(produitFieldSpecs(), ProduitFormState{}, this);
    const auto text = [this](const QString& key, const QString& name) {
        return fields_->make(key, nullptr, {.objectName = name});
    };
    KitTextField* nom = text(produit_keys::nom, u"produitNom"_s);
    KitTextField* description = text(produit_keys::description, u"produitDescription"_s);
    KitTextField* prix = text(produit_keys::prix, u"produitPrix"_s);
    hhPrix_ = text(produit_keys::hhPrix, u"produitHhPrix"_s);
    KitTextField* tempsPreparation = text(produit_keys::tempsPreparation, u"produitTempsPreparation"_s);
    KitTextField* tempsCuisson = text(produit_keys::tempsCuisson, u"produitTempsCuisson"_s);
    // A field mended takes its own message away; the others stay until theirs are.
    connect(fields_, &KitForm::mended, this, [this](const QString& key) { form().clearFieldError(key); });
    connect(fields_, &KitForm::edited, this, [this](const QString& key) {
        for (const ProduitField& field : produitFields()) {
            if (field.spec.key == key && field.set) {
                field.set(form(), fields_->text(key));
            }
        }
        if (key == produit_keys::nom) {
            nomDebounce_->start();
        }
    });
    const std::shared_ptr<Clock> clock = scope_.read(clockProvider);
    nomDebounce_ = clock->createTimer(this, TimerMode::SingleShot, kNomDelay,
                                      [this] { setNomQuery(fields_->text(produit_keys::nom)); });
    nomFocusTimer_ =
        clock->createTimer(this, TimerMode::SingleShot, kNomDelay, [this] { setNomQuery(QString()); });
    nom->edit()->installEventFilter(this);
    IconButton* prixHelp = helpButton(this, u"produitPrixHelp"_s, [this]() -> QCoro::Task<> {
        auto shown = showInfoPrixTvaTypeVenteHelp(this);
        co_await shown;
    });
    prix->addTrailing(prixHelp);
    tva_ = new CataloguePickerRow(u"produitTva"_s, u"produitTvaText"_s, u"produitTvaError"_s,
                                  [this] { pickTva(false); });
    categorie_ = new CataloguePickerRow(u"produitCategorie"_s, u"produitCategorieText"_s,
                                        u"produitCategorieError"_s, [this] { pickCategorie(); });
    allergenes_ = new CataloguePickerRow(u"produitAllergenes"_s, u"produitAllergenesText"_s,
                                         u"produitAllergenesError"_s, [this] { pickAllergenes(); });
    disponible_ = new MenuDisponibleCell([this](bool on) {
        if (on != form().state().disponible) {
            form().toggleDisponible();
        }
    });
    disponible_->toggle()->setObjectName(u"produitDisponible"_s);
    disponible_->addHelp(produitInfoButton<InfoVisibiliteProduitSheet>(this, u"produitDisponibleHelp"_s));
    image_ = new MenuImageCell([this] { uploadImage(); }, [this] { deleteImage(); });

    auto* gridHost = new QWidget;
    grid_ = new MasonryLayout(1, gridHost);
    grid_->setContentsMargins(0, 0, 0, 0);
    grid_->setSpacings(space::formGrid, space::formGrid);
    grid_->setKeepsColumns(true);
    for (QWidget* block : std::initializer_list<QWidget*>{
             buildNom(), description, prix, buildHappyHour(), tva_, buildTvaEmporter(), categorie_,
             allergenes_, buildTypeVente(), disponible_, buildVisibilite(), buildLieuPrep(),
             buildPostesPrep(), buildLigneCompte(), image_, buildTemps(tempsPreparation),
             buildTemps(tempsCuisson)}) {
        grid_->addWidget(block);
    }
    column->addWidget(gridHost);
    const std::pair<QString, CataloguePickerRow*> pickers[] = {{produit_keys::idTva, tva_},
                                                               {produit_keys::idCategorie, categorie_},
                                                               {produit_keys::idLigneCompte, compteManuel_}};
    for (const auto& picker : pickers) {
        CataloguePickerRow* row = picker.second;
        fields_->attach(
            picker.first,
            {.anchor = row,
             .showError = [row](const std::optional<QString>& message) { row->setError(message); },
             .message = row->errorLabel()});
    }

    composition_ = new ProduitCompositionEditor(scope_);
    column->addWidget(composition_);

    const CataloguePageFooter footer =
        addCataloguePageFooter(this, column, u"produit"_s, produit_ ? u"Modifier"_s : u"Créer"_s);
    cancel_ = footer.cancel;
    submit_ = footer.submit;
    connect(submit_, &QPushButton::clicked, this, [this] { submit(); });

    scope_.listen(
        produitFormNotifierProvider, this, [this](const ProduitFormState& state) { render(state); },
        FireImmediately);
    if (produit_) {
        // The saved line shows by its number again, as when it was picked.
        scope_.listen(
            lignesComptesByNumberProvider(7), this,
            [this](const AsyncValue<QList<LigneCompte>>& value) {
                if (!value.hasValue()) {
                    return;
                }
                for (const LigneCompte& ligne : value.value()) {
                    numerosDesLignes_.insert(ligne.id, ligne.numero);
                }
                render(scope_.read(produitFormNotifierProvider));
            },
            FireImmediately);
    }
    scope_.listen(
        catalogueInventaireProvider, this,
        [this](const AsyncValue<QList<CatalogueInventoryItem>>& value) {
            inventaire_ = value;
            renderSuggestions();
        },
        FireImmediately);
    QTimer::singleShot(0, this, [this] { start(); });
    QTimer::singleShot(0, nom->edit(), qOverload<>(&QWidget::setFocus));
}

void CreateProduitPage::start() {
    if (produit_) {
        form().init(*produit_);
        form().seedDefaultSection();
    } else if (inventoryItem_) {
        form().prefillFromInventoryItem(*inventoryItem_);
    } else {
        form().seedDefaultSection();
    }
    showTexts();
    pristine_ = form().state();
}

void CreateProduitPage::showTexts() {
    const ProduitFormState& state = form().state();
    for (const ProduitField& field : produitFields()) {
        if (field.set) {
            fields_->setText(field.spec.key, field.spec.read(state));
        }
    }
}

QWidget* CreateProduitPage::buildNom() {
    auto* host = new QWidget;
    auto* column = new QVBoxLayout(host);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(space::s6);
    column->addWidget(nomField());
    suggestions_ = new SuggestionListPanel(u"produitNomSuggestions"_s, u"produitNomSuggestion"_s,
                                           SuggestionListPanel::DetailPlacement::After, [this](qsizetype i) {
                                               if (i >= 0 && i < suggested_.size()) {
                                                   const CatalogueInventoryItem chosen = suggested_[i];
                                                   // After the click: the entry that was tapped goes with the
                                                   // list.
                                                   QTimer::singleShot(
                                                       0, this, [this, chosen] { applySuggestion(chosen); });
                                               }
                                           });
    suggestions_->hide();
    column->addWidget(suggestions_);
    return host;
}

bool CreateProduitPage::eventFilter(QObject* watched, QEvent* event) {
    if (watched == nomField()->edit()) {
        if (event->type() == QEvent::FocusOut) {
            nomFocusTimer_->start();
        }
    }
    return QWidget::eventFilter(watched, event);
}

void CreateProduitPage::setNomQuery(const QString& query) {
    nomQuery_ = query;
    renderSuggestions();
}

void CreateProduitPage::renderSuggestions() {
    const ProduitFormState& state = form().state();
    const QString query = nomQuery_.trimmed().toLower();
    QList<CatalogueInventoryItem> matches;
    if (!state.isPerso && totalProduitComponents(state.sections) <= 1 && query.size() >= 2 &&
        inventaire_.isData()) {
        for (const CatalogueInventoryItem& item : inventaire_.value()) {
            if (item.libelle.toLower().contains(query)) {
                matches.append(item);
            }
        }
    }
    if (matches != suggested_) {
        suggested_ = matches;
        QList<SuggestionEntry> entries;
        entries.reserve(matches.size());
        for (const CatalogueInventoryItem& item : matches) {
            entries.append({item.libelle, item.unite});
        }
        suggestions_->setEntries(entries);
    }
    suggestions_->setVisible(!suggested_.isEmpty());
}

void CreateProduitPage::applySuggestion(const CatalogueInventoryItem& item) {
    form().prefillFromInventoryItem(item);
    showTexts();
    nomDebounce_->stop();
    setNomQuery(QString());
    nomField()->edit()->clearFocus();
}

KitTextField* CreateProduitPage::nomField() const {
    return fields_->field(produit_keys::nom);
}

KitTextField* CreateProduitPage::prixField() const {
    return fields_->field(produit_keys::prix);
}

ProduitFormNotifier& CreateProduitPage::form() const {
    return scope_.notifier(produitFormNotifierProvider);
}

QWidget* CreateProduitPage::buildHappyHour() {
    auto* box = new MenuCellFrame(0);
    box->setMinimumHeight(55);
    box->setMaximumHeight(QWIDGETSIZE_MAX);
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(space::s16, space::s8, space::s14, space::s8);
    auto* row = new QHBoxLayout;
    row->addWidget(rowText(this, u"Happy Hour"_s), 1);
    happyHour_ = new ToggleSwitch;
    happyHour_->setObjectName(u"produitHappyHour"_s);
    happyHour_->setCheckable(true);
    connect(happyHour_, &QAbstractButton::toggled, this, [this](bool on) {
        if (on != form().state().isHappyHour) {
            form().toggleHappyHour();
        }
    });
    row->addWidget(happyHour_);
    column->addLayout(row);
    hhLine_ = new KitDivider(nullptr, &AppColors::border);
    column->addWidget(hhLine_);
    column->addWidget(hhPrix_);
    return box;
}

QWidget* CreateProduitPage::buildTvaEmporter() {
    tvaEmporter_ = new CataloguePickerRow(u"produitTvaEmporter"_s, u"produitTvaEmporterText"_s,
                                          u"produitTvaEmporterError"_s, [this] { pickTva(true); });
    tvaEmporterClear_ = new IconButton(KitIcon::close, u"Effacer — identique sur place"_s, nullptr, 30, 18);
    tvaEmporterClear_->setObjectName(u"produitTvaEmporterClear"_s);
    connect(tvaEmporterClear_, &QToolButton::clicked, this, [this] { form().setTvaEmporter(std::nullopt); });
    tvaEmporter_->addTrailing(tvaEmporterClear_);
    auto* host = new QWidget;
    auto* column = new QVBoxLayout(host);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(space::s4);
    column->addWidget(tvaEmporter_);
    auto* caption = new QLabel(u"Optionnelle — identique sur place si vide"_s);
    textStyles(this).bodySmall.withColor(colors(this).textSecondary).applyTo(caption);
    column->addWidget(caption);
    return host;
}

QWidget* CreateProduitPage::buildTypeVente() {
    auto* box = new MenuCellFrame(55);
    auto* row = new QBoxLayout(QBoxLayout::LeftToRight, box);
    row->setContentsMargins(space::s16, 0, space::s8, 0);
    row->setSpacing(space::s8);
    // Named like the rows around it; the list itself has no frame of its own inside the row's.
    // Where the name and the longest type do not fit side by side (a phone), the name goes over
    // the list, each whole.
    auto* caption = rowText(this, u"Type de vente"_s);
    caption->setObjectName(u"produitTypeVenteLabel"_s);
    // Its width decides nothing of the page's: the row chooses where it goes (StackWhenNarrow).
    caption->setMinimumWidth(1);
    row->addWidget(caption);
    typeVente_ = new KitDropDown;
    typeVente_->setObjectName(u"produitTypeVente"_s);
    // Never narrower than its longest type, so that the one chosen always reads whole.
    typeVente_->setSizeAdjustPolicy(KitDropDown::AdjustToContents);
    typeVente_->setFont(textStyles(this).bodyLarge.font());
    typeVente_->setPlaceholderText(u"Type de vente"_s);
    for (const TypeVenteLabel& type : kTypesVente) {
        typeVente_->addItem(QString::fromUtf16(type.label), static_cast<int>(type.value));
    }
    connect(typeVente_, &KitDropDown::activated, this, [this](int index) {
        const auto type = static_cast<TypeProduitVente>(typeVente_->itemData(index).toInt());
        if (type != form().state().typeVente) {
            form().setTypeVente(type);
        }
    });
    row->addWidget(typeVente_, 1);
    box->installEventFilter(new StackWhenNarrow(box, row, caption, typeVente_));
    return box;
}

QWidget* CreateProduitPage::buildVisibilite() {
    auto* box = new MenuCellFrame(0);
    box->setMinimumHeight(55);
    box->setMaximumHeight(QWIDGETSIZE_MAX);
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(space::s16, space::s8, space::s14, space::s10);
    column->setSpacing(space::s8);
    auto* header = new QHBoxLayout;
    auto* title = rowText(this, u"Visibilité sur la carte"_s);
    header->addWidget(title);
    header->addWidget(produitInfoButton<InfoVisibiliteProduitSheet>(this, u"produitVisibiliteHelp"_s));
    header->addStretch(1);
    column->addLayout(header);
    column->addWidget(new KitDivider(nullptr, &AppColors::border));
    for (const VisibilityLabel& entry : kVisibilities) {
        const CatalogVisibility value = entry.value;
        auto* row = new QHBoxLayout;
        row->setSpacing(space::s10);
        auto* box20 = new UniversalRoundCheckbox(
            false,
            [this, value]() -> QCoro::Task<> {
                form().setCatalogVisibility(value);
                co_return;
            },
            []() -> QCoro::Task<> { co_return; });
        box20->setObjectName(QString::fromUtf16(entry.name));
        // Named by its row's text, one row of three in the cell.
        box20->setAccessibleName(QString::fromUtf16(entry.label));
        visibilityBoxes_ << box20;
        row->addWidget(box20);
        row->addWidget(rowText(this, QString::fromUtf16(entry.label)), 1);
        column->addLayout(row);
    }
    return box;
}

QWidget* CreateProduitPage::buildLieuPrep() {
    auto* box = new MenuCellFrame(55);
    auto* row = new QHBoxLayout(box);
    // The buttons stay inside the cell's border and its rounded corner.
    row->setContentsMargins(space::s16, space::hairline, space::s6, space::hairline);
    row->setSpacing(0);
    // On a phone the title takes two lines rather than pushing the buttons out of the row.
    auto* title = rowText(this, u"Lieu de préparation"_s);
    title->setWordWrap(true);
    row->addWidget(title, 1);
    row->addWidget(produitInfoButton<InfoLieuDePrepSheet>(this, u"produitLieuPrepHelp"_s));
    const auto lieu = [this](const QString& text, const QString& name, bool cuisine) {
        auto* button = new KitButton(text);
        button->setObjectName(name);
        TavikButtonStyles::segment(this).applyTo(button, ButtonKind::text);
        button->setMinimumWidth(84);
        connect(button, &QPushButton::clicked, this, [this, cuisine] {
            if (form().state().cuisine != cuisine) {
                form().toggleCuisine();
            }
        });
        return button;
    };
    bar_ = lieu(u"BAR"_s, u"produitBar"_s, false);
    cuisine_ = lieu(u"CUISINE"_s, u"produitCuisine"_s, true);
    row->addWidget(new KitDivider(nullptr, &AppColors::border, 1, Qt::Vertical));
    row->addWidget(bar_);
    row->addWidget(new KitDivider(nullptr, &AppColors::border, 1, Qt::Vertical));
    row->addWidget(cuisine_);
    return box;
}

QWidget* CreateProduitPage::buildPostesPrep() {
    postesPrep_ = new etablissement::PrepStationsProductCell(
        scope_, produitInfoButton<InfoPostePreparationSheet>(this, u"produitPostesPrepHelp"_s),
        [this](const QStringList& ids) { form().setPrepStations(ids); });
    return postesPrep_;
}

QWidget* CreateProduitPage::buildLigneCompte() {
    auto* host = new QWidget;
    auto* column = new QVBoxLayout(host);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(space::s4);
    compteImpose_ = new QWidget;
    compteImpose_->setObjectName(u"produitCompteImpose"_s);
    auto* imposed = new QVBoxLayout(compteImpose_);
    imposed->setContentsMargins(0, 0, 0, 0);
    imposed->setSpacing(space::s4);
    auto* frame = new MenuCellFrame(55);
    frame->setStyleSheet(
        u"#menuCell { background: %1; border: 1px solid %2; border-radius: " TAVIK_SHEET_RADIUS(
            card) "; }"_s.arg(sheetColor(colors(this).card), sheetColor(colors(this).border)));
    auto* row = new QHBoxLayout(frame);
    row->setContentsMargins(space::s16, 0, space::s14, 0);
    compteImposeText_ = new ElidedLabel(QString(), 2);
    compteImposeText_->setObjectName(u"produitCompteImposeText"_s);
    textStyles(this).bodyLarge.withColor(colors(this).textPrimary).applyTo(compteImposeText_);
    compteImposeText_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    // Its lines are drawn from its top: centred in the cell at the height they take.
    row->addWidget(compteImposeText_, 1, Qt::AlignVCenter);
    compteSpinner_ = new Spinner(16);
    row->addWidget(compteSpinner_);
    compteLock_ = new QLabel;
    compteLock_->setPixmap(kitIconPixmap(KitIcon::padlock, 18, colors(this).textSecondary));
    row->addWidget(compteLock_);
    imposed->addWidget(frame);
    auto* caption = new QLabel(u"Déterminé automatiquement par le type de vente"_s);
    textStyles(this).bodySmall.withColor(colors(this).textSecondary).applyTo(caption);
    imposed->addWidget(caption);
    column->addWidget(compteImpose_);
    compteManuel_ = new CataloguePickerRow(u"produitLigneCompte"_s, u"produitLigneCompteText"_s,
                                           u"produitLigneCompteError"_s, [this] { pickLigneCompte(); });
    column->addWidget(compteManuel_);
    return host;
}

QWidget* CreateProduitPage::buildTemps(KitTextField* field) {
    field->addTrailing(
        produitInfoButton<InfoTempsPrepCuissonSheet>(this, field->lineEdit()->objectName() + u"Help"_s));
    return field;
}

void CreateProduitPage::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    if (event->size().width() != event->oldSize().width()) {
        grid_->repack();
    }
    fitColumns();
}

void CreateProduitPage::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    fitColumns();
    if (!leaveGuardInstalled_) {
        if (TavikModalOverlay* modal = TavikModalOverlay::of(this)) {
            modal->setDismissHandler([this] { askToLeave(); });
            leaveGuardInstalled_ = true;
        }
    }
}

void CreateProduitPage::askToLeave() {
    if (askingToLeave_) {
        return;
    }
    if (!pristine_ || !hasUserChanges(*pristine_, form().state())) {
        closeTavikModal(this);
        return;
    }
    askingToLeave_ = true;
    launch(this, [this]() -> QCoro::Task<> {
        const QPointer<CreateProduitPage> alive(this);
        auto asking = askLeaveWithoutSaving(this);
        const bool leave = co_await asking;
        if (!alive) {
            co_return;
        }
        askingToLeave_ = false;
        if (leave) {
            closeTavikModal(this);
        }
    });
}

void CreateProduitPage::fitColumns() {
    if (grid_->columns() != produitGridColumns(this)) {
        grid_->setColumns(produitGridColumns(this));
    }
}

void CreateProduitPage::render(const ProduitFormState& state) {
    // The rates come after the form opened: the one the record names is no change of the person's.
    if (pristine_ && !tvaChosen_) {
        pristine_->tvaSelected = state.tvaSelected;
        pristine_->tvaEmporterSelected = state.tvaEmporterSelected;
    }
    postesPrep_->setSelection(state.prepStationIds);
    {
        const QSignalBlocker block(happyHour_);
        happyHour_->setChecked(state.isHappyHour);
        happyHour_->update();
    }
    hhLine_->setVisible(state.isHappyHour);
    hhPrix_->setVisible(state.isHappyHour);
    tva_->setText(state.tvaSelected ? u"TVA : "_s + tvaText(*state.tvaSelected) : u"TVA : Sélectionnez"_s);
    tvaEmporter_->setRow(state.tvaEmporterSelected
                             ? u"TVA à emporter : "_s + tvaText(*state.tvaEmporterSelected)
                             : u"TVA à emporter : Sélectionnez"_s,
                         std::nullopt);
    tvaEmporterClear_->setVisible(state.tvaEmporterSelected.has_value());
    categorie_->setText(u"Catégorie : "_s + state.categorieLibelle.value_or(u"Sélectionnez"_s));
    allergenes_->setRow(allergenesText(state.allergenes.size()), std::nullopt);
    for (int i = 0; i < typeVente_->count(); ++i) {
        if (typeVente_->itemData(i).toInt() == static_cast<int>(state.typeVente)) {
            typeVente_->setCurrentIndex(i);
        }
    }
    disponible_->setDisponible(state.disponible);
    for (qsizetype i = 0; i < visibilityBoxes_.size(); ++i) {
        visibilityBoxes_[i]->setValue(kVisibilities[i].value == state.catalogVisibility);
    }
    bar_->setSelected(!state.cuisine);
    cuisine_->setSelected(state.cuisine);
    const bool imposed = state.typeVente != TypeProduitVente::autre && !state.compteVenteAutoIndisponible;
    compteImpose_->setVisible(imposed);
    compteManuel_->setVisible(!imposed);
    if (imposed) {
        QString text = u"Compte de vente : en cours de détermination…"_s;
        if (state.compteVenteAuto) {
            text = u"Compte de vente : "_s + state.compteVenteAuto->compteNumero.value_or(QString());
            const QString libelle = state.compteVenteAuto->compteLibelle.value_or(QString());
            if (!libelle.isEmpty()) {
                text += u" · "_s + libelle;
            }
        }
        compteImposeText_->setText(text);
        compteSpinner_->setVisible(state.isCompteVenteAutoLoading);
        compteLock_->setVisible(!state.isCompteVenteAutoLoading);
    } else {
        const QString numero =
            state.ligneCompteLabel.value_or(numerosDesLignes_.value(state.ligneCompteId.value_or(QString())));
        compteManuel_->setText(state.ligneCompteId ? u"Num. sous compte comptable : "_s + numero
                                                   : u"Numéro sous compte comptable"_s);
    }
    // Shown as the state has them; the page moves to the first only after a refused save.
    fields_->showErrors(state.fieldErrors, KitForm::Reveal::nothing);
    image_->setValues(state.pathImage.has_value() && !state.pathImage->isEmpty(), state.isImageUploading,
                      resolveMediaUrl(state.pathImage, scope_.read(mediaBaseUrlProvider)));
    submit_->setBusy(state.isSubmitting);
    submit_->setEnabled(!state.isSubmitting);
    cancel_->setEnabled(!state.isSubmitting);
    composition_->render(state);
    renderSuggestions();
}

void CreateProduitPage::pickTva(bool emporter) {
    tvaChosen_ = true;
    launch(this, [this, emporter]() -> QCoro::Task<> {
        QPointer<CreateProduitPage> guard(this);
        auto picked = showTvaListeSheet(this, scope_);
        const std::optional<Tva> tva = co_await picked;
        if (!guard || !tva) {
            co_return;
        }
        if (emporter) {
            form().setTvaEmporter(tva);
        } else {
            form().setTva(*tva);
            fields_->choose(produit_keys::idTva, tva->id);
        }
    });
}

void CreateProduitPage::pickCategorie() {
    launch(this, [this]() -> QCoro::Task<> {
        QPointer<CreateProduitPage> guard(this);
        auto picked = showCatalogueCategoryPicker(this, scope_);
        const std::optional<CatalogueCategorie> categorie = co_await picked;
        if (guard && categorie) {
            form().setCategorie(categorie->id, categorie->libelle);
            fields_->choose(produit_keys::idCategorie, categorie->id);
        }
    });
}

void CreateProduitPage::pickAllergenes() {
    launch(this, [this]() -> QCoro::Task<> {
        QPointer<CreateProduitPage> guard(this);
        auto picked = showAllergenesPicker(this, scope_, form().state().allergenes);
        const std::optional<QList<CatalogueAllergene>> allergenes = co_await picked;
        if (guard && allergenes) {
            form().setAllergenes(*allergenes);
        }
    });
}

void CreateProduitPage::pickLigneCompte() {
    launch(this, [this]() -> QCoro::Task<> {
        QPointer<CreateProduitPage> guard(this);
        auto picked = showLignesComptesListeSheet(this, scope_, 7);
        const std::optional<LigneCompte> ligne = co_await picked;
        if (guard && ligne) {
            form().setLigneCompte(ligne->id, ligne->numero);
            fields_->choose(produit_keys::idLigneCompte, ligne->id);
        }
    });
}

void CreateProduitPage::submit() {
    // From the tap to the answer: while the sales account is still being read, or the question is
    // up, a second tap would ask again and create a second product.
    if (form().state().isSubmitting || submitRunning_) {
        return;
    }
    submitRunning_ = true;
    launch(this, [this]() -> QCoro::Task<> {
        QPointer<CreateProduitPage> guard(this);
        const auto done = qScopeGuard([guard] {
            if (guard) {
                guard->submitRunning_ = false;
            }
        });
        const Scope scope = scope_;
        auto resolving = form().ensureCompteVenteResolu();
        co_await resolving;
        if (!guard) {
            co_return;
        }
        if (!form().validate()) {
            fields_->showErrors(form().state().fieldErrors, KitForm::Reveal::firstError);
            Toast::error(this, u"Vérifiez les champs"_s, form().state().firstFieldError());
            co_return;
        }
        if (!produit_) {
            auto confirming = showConfirmationCreateProduitSheet(this);
            const std::optional<bool> confirmed = co_await confirming;
            if (!guard || confirmed != true) {
                co_return;
            }
        }
        auto submitting = form().submit(produit_);
        const bool ok = co_await submitting;
        if (!guard) {
            co_return;
        }
        if (ok) {
            Toast::show(scope, ToastConfig::success(produit_ ? u"Produit modifié"_s : u"Produit créé"_s));
            closeTavikModal(this);
            co_return;
        }
        const ProduitFormState& state = form().state();
        if (!state.fieldErrors.isEmpty()) {
            fields_->showErrors(state.fieldErrors, KitForm::Reveal::firstError);
            Toast::error(this, u"Vérifiez les champs"_s, state.firstFieldError());
        } else {
            Toast::error(this, u"Erreur"_s,
                         state.globalError.value_or(u"Une erreur est survenue, réessayez"_s));
        }
    });
}

void CreateProduitPage::uploadImage() {
    if (form().state().isImageUploading) {
        return;
    }
    launch(this, [this]() -> QCoro::Task<> {
        QPointer<CreateProduitPage> guard(this);
        auto picking = MediaPicker::pickImageNative(this);
        const std::optional<PickedMedia> picked = co_await picking;
        if (!guard || !picked) {
            co_return;
        }
        auto upload = form().uploadImage(picked->bytes, picked->filename, picked->mimeType);
        const bool ok = co_await upload;
        if (!ok && guard) {
            Toast::error(this, u"Échec de l'upload"_s, u"Impossible de charger l'image, réessayez."_s);
        }
    });
}

void CreateProduitPage::deleteImage() {
    launch(this, [this]() -> QCoro::Task<> {
        QPointer<CreateProduitPage> guard(this);
        auto deletion = form().deleteImage();
        const bool ok = co_await deletion;
        if (!ok && guard) {
            Toast::error(this, u"Échec de la suppression"_s, u"Réessayez."_s);
        }
    });
}

}  // namespace tavik::catalogue
