#pragma once

// The cells of the menu page's grid besides its three text fields. They hold no state of their own:
// the page gives them what the form holds and they report the user's actions.

#include "theme/app_colors.h"

#include <QFrame>
#include <QString>

#include <functional>
#include <optional>

class QHBoxLayout;
class QLabel;
class QPushButton;
class QStackedLayout;

namespace tavik {
class UniversalRoundCheckbox;
}  // namespace tavik

namespace tavik {
class IconButton;
class ProductImage;
class Spinner;
class ToggleSwitch;
}  // namespace tavik

namespace tavik::catalogue {

// The 18-pixel help icon of the menu page (a question mark in a circle), "Comment ça marche ?".
IconButton* menuHelpIcon(std::function<void()> onTap, QWidget* parent = nullptr);

// A tappable box 45 high showing a number and an edit icon (a minimum, a maximum, a quantity or an
// extra price), at least `minWidth` wide.
QPushButton* catalogueValueBox(const QString& text, const QString& name, int minWidth, QWidget* context);

// "Composition" in the title style followed by its help icon, in a row that ends with a stretch.
QHBoxLayout* catalogueCompositionTitle(QWidget* context, QWidget* help);

// The outlined "Ajouter une section" button with a plus icon, at least 250 × 45.
QPushButton* catalogueAddSectionButton(QWidget* context, const QString& name);

// The rules of the value boxes, for the one sheet of the page that holds them.
QString menuCellRules(const AppColors& c);

// The framed box the cells share: 12-px corners, the border colour and the surface colour.
class MenuCellFrame : public QFrame {
    Q_OBJECT
  public:
    explicit MenuCellFrame(int height, QWidget* parent = nullptr);
    void setErrorBorder(bool error);
};

// A tappable outlined row: a text and a down arrow, a tap opens a picker. With an error the border
// takes the error colour and the message shows under it. The names are given to the row, its text
// and its error label.
class CataloguePickerRow : public QWidget {
    Q_OBJECT
  public:
    CataloguePickerRow(const QString& name, const QString& textName, const QString& errorName,
                       std::function<void()> onTap, QWidget* parent = nullptr);
    void setRow(const QString& text, const std::optional<QString>& error);
    void setText(const QString& text);
    // With a message the border takes the error colour and the message shows under the row.
    void setError(const std::optional<QString>& error);
    QLabel* errorLabel() const { return error_; }
    // Widgets placed before the down arrow (a clear button).
    void addTrailing(QWidget* widget);

  private:
    MenuCellFrame* frame_;
    QLabel* text_;
    QLabel* error_;
    QHBoxLayout* row_;
};

// "Catégorie", or "Catégorie : " and the chosen category's name, with a down arrow; a tap opens
// the picker. With an error the border takes the error colour and the message shows under it.
class MenuCategorieCell : public CataloguePickerRow {
    Q_OBJECT
  public:
    explicit MenuCategorieCell(std::function<void()> onTap, QWidget* parent = nullptr);
    void setValues(const std::optional<QString>& libelle, const std::optional<QString>& error);
    void setLibelle(const std::optional<QString>& libelle);
};

// "Visibilité sur la carte" with its help icon, then two round boxes: "Ne pas afficher"
// (only_in_menu) and "Affiché" (solo_and_menu). Ticking one reports its value; ticking the ticked
// one does nothing; any other value leaves both unticked.
class MenuVisibilityCell : public MenuCellFrame {
    Q_OBJECT
  public:
    MenuVisibilityCell(std::function<void(const QString&)> onChanged, std::function<void()> onHelp,
                       QWidget* parent = nullptr);
    void setVisibility(const QString& visibility);
    UniversalRoundCheckbox* nePasAfficher() const { return nePasAfficher_; }
    UniversalRoundCheckbox* affiche() const { return affiche_; }

  private:
    UniversalRoundCheckbox* nePasAfficher_;
    UniversalRoundCheckbox* affiche_;
};

// The picture's thumbnail when the page gives its address, "Image chargée avec succès" or
// "Sélectionnez une image", then the delete button (disabled while an upload runs), a spinner while
// uploading, or the add button.
class MenuImageCell : public MenuCellFrame {
    Q_OBJECT
  public:
    MenuImageCell(std::function<void()> onUpload, std::function<void()> onDelete, QWidget* parent = nullptr);
    void setValues(bool hasImage, bool uploading, const std::optional<QString>& address = std::nullopt);
    ProductImage* thumbnail() const { return thumbnail_; }

  private:
    ProductImage* thumbnail_;
    QLabel* text_;
    IconButton* delete_;
    IconButton* add_;
    Spinner* spinner_;
};

// "Disponible sur la carte" and a switch.
class MenuDisponibleCell : public MenuCellFrame {
    Q_OBJECT
  public:
    explicit MenuDisponibleCell(std::function<void(bool)> onChanged, QWidget* parent = nullptr);
    void setDisponible(bool disponible);
    ToggleSwitch* toggle() const { return switch_; }
    // Puts a help icon right after the text.
    void addHelp(QWidget* button);

  private:
    ToggleSwitch* switch_;
};

}  // namespace tavik::catalogue
