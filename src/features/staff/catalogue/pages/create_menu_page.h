#pragma once

#include "features/staff/catalogue/models/menu_detail.h"
#include "features/staff/catalogue/state/menu_form_state.h"
#include "platform/state/state.h"

#include <QList>
#include <QWidget>

#include <optional>

class QLabel;
class QPushButton;
class QVBoxLayout;

namespace tavik {
class KitForm;
class KitTextField;
}  // namespace tavik

namespace tavik {
class KitButton;
class MasonryLayout;
}  // namespace tavik

namespace tavik::catalogue {

class MenuCategorieCell;
class MenuCompositionSectionCard;
class MenuDisponibleCell;
class MenuFormNotifier;
class MenuImageCell;
class MenuVisibilityCell;

// The page that creates a menu, or edits the one it is given: name, description, price, category,
// visibility, image and availability in a staggered grid (two columns on a desktop-width window),
// then the composition's section cards, "Ajouter une section", and "Annuler" and "Créer" /
// "Modifier". It is opened through showTavikModal and closes without a result; on success it shows
// "Menu créé" or "Menu modifié". The three texts stay in its fields (a KitForm of the menu's field
// declarations); everything else is the menu form's, which lives as long as the page.
class CreateMenuPage : public QWidget {
    Q_OBJECT
  public:
    explicit CreateMenuPage(Scope scope, std::optional<MenuDetail> menu = std::nullopt,
                            QWidget* parent = nullptr);

    KitTextField* nomField() const;
    KitTextField* descriptionField() const;
    KitTextField* prixField() const;
    MasonryLayout* grid() const { return grid_; }

    // As wide as allowed (at most kMaxWidth) and as tall as the window: the page scrolls inside.
    QSize sizeHint() const override { return {kMaxWidth, 100000}; }
    static constexpr int kMaxWidth = 1100;

  protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

  private:
    MenuFormNotifier& form() const;
    void render(const MenuFormState& state);
    void renderSections(const QList<MenuSectionDraft>& sections);
    void fillFromMenu();
    void fitColumns();
    void pickCategorie();
    void addSection();
    void submit();
    void uploadImage();
    void deleteImage();
    void setUploading(bool uploading);

    Scope scope_;
    std::optional<MenuDetail> menu_;
    KitForm* fields_;
    MenuCategorieCell* categorie_;
    MenuVisibilityCell* visibility_;
    MenuImageCell* image_;
    MenuDisponibleCell* disponible_;
    MasonryLayout* grid_;
    QVBoxLayout* sectionsLayout_;
    QList<MenuCompositionSectionCard*> sectionCards_;
    KitButton* submit_;
    std::optional<QList<MenuSectionDraft>> renderedSections_;
    std::optional<QString> lastGlobalError_;
    bool uploading_ = false;
    // The image uploaded during this visit, deleted by both when it goes.
    std::optional<QString> uploadedUrl_;
    std::optional<QString> uploadedPath_;
};

}  // namespace tavik::catalogue
