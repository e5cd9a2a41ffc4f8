#include "features/staff/catalogue/pages/create_menu_page.h"

#include "features/staff/catalogue/sheets/new_section_name_sheet.h"
#include "features/staff/catalogue/state/categories_provider.h"
#include "features/staff/catalogue/state/menu_form_fields.h"
#include "features/staff/catalogue/state/menu_form_notifier.h"
#include "features/staff/catalogue/widgets/catalogue_category_picker_sheet.h"
#include "features/staff/catalogue/widgets/catalogue_page_frame.h"
#include "features/staff/catalogue/widgets/menu_composition_section_card.h"
#include "features/staff/catalogue/widgets/menu_help_sheets.h"
#include "features/staff/catalogue/widgets/menu_page_cells.h"
#include "platform/async/launch.h"
#include "shared/actions/run_action.h"
#include "shared/components/elided_label.h"
#include "shared/components/kit_button.h"
#include "shared/components/kit_icon.h"
#include "shared/components/kit_text_field.h"
#include "shared/components/media/media_picker.h"
#include "shared/components/tavik_button_styles.h"
#include "shared/components/tavik_modal.h"
#include "shared/components/toast/toast.h"
#include "shared/forms/kit_form.h"
#include "shared/layouts/masonry_layout.h"
#include "shared/widgets/icon_button.h"
#include "theme/app_breakpoints.h"
#include "theme/app_metrics.h"
#include "theme/context_extensions.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QResizeEvent>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>

namespace tavik::catalogue {

using namespace Qt::StringLiterals;

namespace {

QString title(const std::optional<MenuDetail>& menu) {
    return menu ? u"Modifier \""_s + menu->nom + u'"' : u"Créer un menu"_s;
}

// Two columns on a desktop-width window, one otherwise.
int menuGridColumns(const QWidget* page) {
    return isDesktop(page) ? 2 : 1;
}

}  // namespace

CreateMenuPage::CreateMenuPage(Scope scope, std::optional<MenuDetail> menu, QWidget* parent)
    : QWidget(parent), scope_(scope), menu_(std::move(menu)) {
    setObjectName(u"createMenuPage"_s);
    auto* column = buildCataloguePageFrame(this, u"createMenu"_s, title(menu_), kMaxWidth,
                                           menuCellRules(colors(this)) + menuSectionCardRules(colors(this)));

    // The grid of the seven cells. The three texts and the category are the form's fields, by key,
    // starting from the edited menu.
    fields_ = new KitForm(menuFieldSpecs(), menu_, this);
    const auto text = [this](const QString& key, const QString& name) {
        return fields_->make(key, nullptr, {.objectName = name});
    };
    KitTextField* nom = text(menu_keys::nom, u"menuNom"_s);
    KitTextField* description = text(menu_keys::description, u"menuDescription"_s);
    KitTextField* prix = text(menu_keys::prix, u"menuPrix"_s);
    categorie_ = new MenuCategorieCell([this] { pickCategorie(); });
    fields_->attach(
        menu_keys::idCategorie,
        {.anchor = categorie_,
         .showError = [this](const std::optional<QString>& message) { categorie_->setError(message); },
         .message = categorie_->errorLabel()});
    visibility_ = new MenuVisibilityCell([this](const QString& value) { form().setVisibility(value); },
                                         [this] {
                                             launch(this, [this]() -> QCoro::Task<> {
                                                 auto shown = showInfoVisibiliteMenuHelp(this);
                                                 co_await shown;
                                             });
                                         });
    image_ = new MenuImageCell([this] { uploadImage(); }, [this] { deleteImage(); });
    disponible_ = new MenuDisponibleCell([this](bool on) { form().setDisponible(on); });
    auto* gridHost = new QWidget;
    grid_ = new MasonryLayout(1, gridHost);
    grid_->setContentsMargins(0, 0, 0, 0);
    grid_->setSpacings(space::formGrid, space::formGrid);
    grid_->setKeepsColumns(true);
    for (QWidget* cell : std::initializer_list<QWidget*>{nom, description, prix, categorie_, visibility_,
                                                         image_, disponible_}) {
        grid_->addWidget(cell);
    }
    column->addWidget(gridHost);

    // Composition.
    IconButton* help = menuHelpIcon([this] {
        launch(this, [this]() -> QCoro::Task<> {
            auto shown = showInfoMenuSectionsHelp(this);
            co_await shown;
        });
    });
    help->setObjectName(u"menuSectionsHelp"_s);
    column->addLayout(catalogueCompositionTitle(this, help));
    sectionsLayout_ = new QVBoxLayout;
    sectionsLayout_->setSpacing(space::s24);
    column->addLayout(sectionsLayout_);
    QPushButton* addSectionButton = catalogueAddSectionButton(this, u"menuAddSection"_s);
    connect(addSectionButton, &QPushButton::clicked, this, [this] { addSection(); });
    column->addWidget(addSectionButton, 0, Qt::AlignLeft);

    submit_ = addCataloguePageFooter(this, column, u"menu"_s, menu_ ? u"Modifier"_s : u"Créer"_s).submit;
    connect(submit_, &QPushButton::clicked, this, [this] { submit(); });

    scope_.listen(
        menuFormNotifierProvider, this, [this](const MenuFormState& state) { render(state); },
        FireImmediately);
    if (menu_) {
        QTimer::singleShot(0, this, [this] { fillFromMenu(); });
    }
    QTimer::singleShot(0, nom->edit(), qOverload<>(&QWidget::setFocus));
}

KitTextField* CreateMenuPage::nomField() const {
    return fields_->field(menu_keys::nom);
}

KitTextField* CreateMenuPage::descriptionField() const {
    return fields_->field(menu_keys::description);
}

KitTextField* CreateMenuPage::prixField() const {
    return fields_->field(menu_keys::prix);
}

MenuFormNotifier& CreateMenuPage::form() const {
    return scope_.notifier(menuFormNotifierProvider);
}

void CreateMenuPage::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    if (event->size().width() != event->oldSize().width()) {
        grid_->repack();
    }
    fitColumns();
}

void CreateMenuPage::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    fitColumns();
}

void CreateMenuPage::fitColumns() {
    if (grid_->columns() != menuGridColumns(this)) {
        grid_->setColumns(menuGridColumns(this));
    }
}

void CreateMenuPage::fillFromMenu() {
    form().init(*menu_);
    // The menu names its category by id only: its name, for the category cell, comes from the
    // restaurant's categories once they are known (the category itself is kept either way).
    if (!menu_->idCategorie.isEmpty()) {
        const QString id = menu_->idCategorie;
        scope_.listen(
            categoriesProvider, this,
            [this, id](const AsyncValue<QList<CatalogueCategorie>>& value) {
                if (!value.hasValue() || form().state().categorie || form().state().idCategorie != id) {
                    return;
                }
                for (const CatalogueCategorie& categorie : value.value()) {
                    if (categorie.id == id) {
                        form().setCategorie(categorie);
                        return;
                    }
                }
            },
            FireImmediately);
    }
}

void CreateMenuPage::render(const MenuFormState& state) {
    categorie_->setLibelle(state.categorie ? std::optional(state.categorie->libelle) : std::nullopt);
    visibility_->setVisibility(state.visibility);
    image_->setValues(state.hasImage(), uploading_);
    disponible_->setDisponible(state.isDisponible);
    submit_->setBusy(state.isSubmitting);
    submit_->setEnabled(!state.isSubmitting);
    if (!renderedSections_ || *renderedSections_ != state.sections) {
        renderSections(state.sections);
    }
    for (qsizetype i = 0; i < sectionCards_.size(); ++i) {
        const QString key = u"section_"_s + QString::number(i);
        sectionCards_[i]->setError(
            state.fieldErrors.contains(key) ? std::optional(state.fieldErrors.value(key)) : std::nullopt);
    }
    // A new failure text shows once.
    if (state.globalError && state.globalError != lastGlobalError_) {
        Toast::error(this, u"Échec"_s, *state.globalError);
    }
    lastGlobalError_ = state.globalError;
}

void CreateMenuPage::renderSections(const QList<MenuSectionDraft>& sections) {
    renderedSections_ = sections;
    // Later: the card whose button changed the form may still be running its click.
    while (QLayoutItem* item = sectionsLayout_->takeAt(0)) {
        if (QWidget* card = item->widget()) {
            card->hide();
            card->deleteLater();
        }
        delete item;
    }
    sectionCards_.clear();
    for (qsizetype i = 0; i < sections.size(); ++i) {
        auto* card = new MenuCompositionSectionCard(scope_, i, sections.size(), sections[i], form());
        sectionCards_.append(card);
        sectionsLayout_->addWidget(card);
    }
}

void CreateMenuPage::pickCategorie() {
    launch(this, [this]() -> QCoro::Task<> {
        QPointer<CreateMenuPage> guard(this);
        auto picked = showCatalogueCategoryPicker(this, scope_, form().state().categorie);
        const std::optional<CatalogueCategorie> categorie = co_await picked;
        // Closed without an answer: the menu keeps its category.
        if (guard && categorie) {
            form().setCategorie(categorie);
            fields_->choose(menu_keys::idCategorie, categorie->id);
        }
    });
}

void CreateMenuPage::addSection() {
    launch(this, [this]() -> QCoro::Task<> {
        QPointer<CreateMenuPage> guard(this);
        auto asked = showNewMenuSectionSheet(this);
        const std::optional<NewMenuSection> section = co_await asked;
        if (guard && section) {
            form().addSection(section->nom, section->description);
        }
    });
}

void CreateMenuPage::submit() {
    if (form().state().isSubmitting) {
        return;
    }
    launch(this, [this]() -> QCoro::Task<> {
        QPointer<CreateMenuPage> guard(this);
        const Scope scope = scope_;
        const bool editing = menu_.has_value();
        auto submitting = form().submit(fields_->text(menu_keys::nom), fields_->text(menu_keys::description),
                                        fields_->text(menu_keys::prix), menu_);
        const bool ok = co_await submitting;
        if (!guard) {
            co_return;
        }
        if (!ok) {
            // The messages of this try, each under its field: shown once, so that a field mended
            // since keeps its message gone whatever else the person changes before the next try.
            fields_->showErrors(form().state().fieldErrors);
            co_return;
        }
        closeTavikModal(this);
        Toast::show(scope, ToastConfig::success(u"Succès"_s, editing ? u"Menu modifié"_s : u"Menu créé"_s));
    });
}

void CreateMenuPage::setUploading(bool uploading) {
    uploading_ = uploading;
    image_->setValues(form().state().hasImage(), uploading_);
}

void CreateMenuPage::uploadImage() {
    if (uploading_) {
        return;
    }
    launch(this, [this]() -> QCoro::Task<> {
        QPointer<CreateMenuPage> guard(this);
        auto picking = MediaPicker::pickImageWithSourceSheet(this);
        const std::optional<PickedMedia> picked = co_await picking;
        if (!guard || !picked) {
            co_return;
        }
        setUploading(true);
        auto upload = [this, guard, picked = *picked]() -> QCoro::Task<> {
            auto uploading = form().uploadMenuImage(picked.bytes, picked.filename);
            const MediaUpload uploaded = co_await uploading;
            if (guard) {
                uploadedUrl_ = uploaded.url;
                uploadedPath_ = uploaded.path;
            }
        };
        auto attempt = attemptAction(this, upload(),
                                     {.title = u"Échec"_s,
                                      .network = u"Impossible d'uploader l'image, réessayez."_s,
                                      .forbidden = u"Vous n'avez pas les droits pour uploader une image."_s,
                                      .titles = {{FailureKind::network, u"Erreur réseau"_s},
                                                 {FailureKind::forbidden, u"Action non autorisée"_s}},
                                      .where = u"_CreateMenuPageState._onUploadImage"_s});
        co_await attempt;
        if (guard) {
            setUploading(false);
        }
    });
}

void CreateMenuPage::deleteImage() {
    std::optional<QString> path;
    std::optional<QString> url;
    if (uploadedUrl_ || uploadedPath_) {
        path = uploadedPath_;
        url = uploadedUrl_;
    } else {
        path = form().state().imageUrl;
    }
    if (!path && !url) {
        return;
    }
    runAction(this,
              [this, path, url]() -> QCoro::Task<> {
                  QPointer<CreateMenuPage> guard(this);
                  auto deletion = form().deleteMenuImage(path, url);
                  const bool deleted = co_await deletion;
                  if (deleted && guard) {
                      uploadedUrl_.reset();
                      uploadedPath_.reset();
                  }
              },
              {.title = u"Échec"_s,
               .network = u"Impossible de supprimer l'image, réessayez."_s,
               .titles = {{FailureKind::network, u"Erreur réseau"_s}},
               .where = u"_CreateMenuPageState._onDeleteImage"_s});
}

}  // namespace tavik::catalogue
