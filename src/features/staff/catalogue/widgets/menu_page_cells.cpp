#include "features/staff/catalogue/widgets/menu_page_cells.h"

#include "features/staff/catalogue/state/menu_form_state.h"
#include "shared/components/elided_label.h"
#include "shared/components/kit_accessible.h"
#include "shared/components/kit_divider.h"
#include "shared/components/kit_icon.h"
#include "shared/components/spinner.h"
#include "shared/components/tavik_button_styles.h"
#include "shared/components/toggle_switch.h"
#include "shared/components/universal_round_checkbox.h"
#include "shared/widgets/icon_button.h"
#include "shared/widgets/product_image.h"
#include "theme/app_colors.h"
#include "theme/app_metrics.h"
#include "theme/context_extensions.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace tavik::catalogue {

using namespace Qt::StringLiterals;

namespace {

constexpr int kCellHeight = 55;
constexpr int kVisibilityHeight = 105;

// A frame that reports a left click released inside it.
class TappableFrame : public MenuCellFrame {
  public:
    TappableFrame(int height, std::function<void()> onTap) : MenuCellFrame(height), onTap_(std::move(onTap)) {
        setCursor(Qt::PointingHandCursor);
        // Pressed from the keyboard and by a screen reader as by a tap, read as the texts it shows.
        makeAccessiblePress(this, [this] {
            if (onTap_) {
                const auto tap = onTap_;
                tap();
            }
        });
    }

  protected:
    void mouseReleaseEvent(QMouseEvent* event) override {
        if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && onTap_) {
            onTap_();
        }
    }

  private:
    std::function<void()> onTap_;
};

}  // namespace

IconButton* menuHelpIcon(std::function<void()> onTap, QWidget* parent) {
    auto* help = new IconButton(KitIcon::helpCircle, u"Comment ça marche ?"_s, parent, 30, 18);
    QObject::connect(help, &QToolButton::clicked, help, [onTap = std::move(onTap)] {
        if (onTap) {
            onTap();
        }
    });
    return help;
}

MenuCellFrame::MenuCellFrame(int height, QWidget* parent) : QFrame(parent) {
    setObjectName(u"menuCell"_s);
    setFixedHeight(height);
    setProperty("error", false);
    // Both looks at once, set here once: an error only flips the property the rules match. The
    // frame takes its look at its creation, before it joins its page, whose layout measures it.
    const AppColors& c = colors(this);
    setStyleSheet(
        u"#menuCell { background: %1; border: 1px solid %2; border-radius: " TAVIK_SHEET_RADIUS(card) "; }\n"
        u"#menuCell[error=\"true\"] { border: 1px solid %3; }"_s.arg(
            sheetColor(c.surface), sheetColor(c.border), sheetColor(c.error)));
}

QString menuCellRules(const AppColors& c) {
    return u"QPushButton[catalogueValueBox=\"true\"] { border: 1px solid %1; border-radius: " TAVIK_SHEET_RADIUS(chip) "; "
           u"background: %2; "
           u"color: %3; padding: 0 10px; font-weight: 600; }\n"_s.arg(
               sheetColor(c.border), sheetColor(c.surface), sheetColor(c.textPrimary));
}

void MenuCellFrame::setErrorBorder(bool error) {
    // The frame's sheet holds both looks: it is polished again to take the other one.
    setProperty("error", error);
    style()->unpolish(this);
    style()->polish(this);
    updateGeometry();
    update();
}

CataloguePickerRow::CataloguePickerRow(const QString& name, const QString& textName, const QString& errorName,
                                       std::function<void()> onTap, QWidget* parent)
    : QWidget(parent) {
    setObjectName(name);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(space::s6);
    frame_ = new TappableFrame(kCellHeight, std::move(onTap));
    row_ = new QHBoxLayout(frame_);
    row_->setContentsMargins(space::s16, 0, space::s14, 0);
    // Two lines on a narrow window, broken between words: an account's number or a rate goes to
    // the second line whole rather than cut ("Num. sous compte comptable : 70…").
    auto* text = new ElidedLabel(QString(), 2);
    text->setBreaksWithinWords(false);
    text_ = text;
    text_->setObjectName(textName);
    textStyles(this).bodyLarge.withColor(colors(this).textPrimary).applyTo(text_);
    QSizePolicy policy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    text_->setSizePolicy(policy);
    row_->addWidget(text_, 1, Qt::AlignVCenter);
    auto* arrow = new QLabel;
    arrow->setPixmap(kitIconPixmap(KitIcon::chevronDown, 20, colors(this).textSecondary));
    row_->addWidget(arrow);
    column->addWidget(frame_);
    error_ = new QLabel;
    error_->setObjectName(errorName);
    error_->setWordWrap(true);
    textStyles(this).bodySmall.withColor(colors(this).error).applyTo(error_);
    error_->hide();
    column->addWidget(error_);
}

void CataloguePickerRow::setRow(const QString& text, const std::optional<QString>& error) {
    setText(text);
    setError(error);
}

void CataloguePickerRow::setText(const QString& text) {
    text_->setText(text);
}

void CataloguePickerRow::setError(const std::optional<QString>& error) {
    frame_->setErrorBorder(error.has_value());
    error_->setText(error.value_or(QString()));
    error_->setVisible(error.has_value());
}

void CataloguePickerRow::addTrailing(QWidget* widget) {
    row_->insertWidget(row_->count() - 1, widget);
}

MenuCategorieCell::MenuCategorieCell(std::function<void()> onTap, QWidget* parent)
    : CataloguePickerRow(u"menuCategorieCell"_s, u"menuCategorieText"_s, u"menuCategorieError"_s,
                         std::move(onTap), parent) {
    setValues(std::nullopt, std::nullopt);
}

void MenuCategorieCell::setValues(const std::optional<QString>& libelle,
                                  const std::optional<QString>& error) {
    setLibelle(libelle);
    setError(error);
}

void MenuCategorieCell::setLibelle(const std::optional<QString>& libelle) {
    setText(libelle ? u"Catégorie : "_s + *libelle : u"Catégorie"_s);
}

MenuVisibilityCell::MenuVisibilityCell(std::function<void(const QString&)> onChanged,
                                       std::function<void()> onHelp, QWidget* parent)
    : MenuCellFrame(kVisibilityHeight, parent) {
    setObjectName(u"menuCell"_s);
    const AppColors& c = colors(this);
    const AppTextStyles& t = textStyles(this);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(space::s16, space::s8, space::s12, space::s8);
    column->setSpacing(space::s6);
    auto* header = new QHBoxLayout;
    auto* title = new QLabel(u"Visibilité sur la carte"_s);
    t.bodyLarge.weight(600).withColor(c.textPrimary).applyTo(title);
    header->addWidget(title, 1);
    IconButton* help = menuHelpIcon(std::move(onHelp));
    help->setObjectName(u"menuVisibilityHelp"_s);
    header->addWidget(help);
    column->addLayout(header);
    column->addWidget(new KitDivider(nullptr, &AppColors::border));
    auto* choices = new QHBoxLayout;
    choices->setSpacing(space::s10);
    const auto choice = [&](const QString& label, const QString& value, const QString& name) {
        auto* box = new UniversalRoundCheckbox(
            false, UniversalRoundCheckbox::Action([onChanged, value]() -> QCoro::Task<> {
                onChanged(value);
                co_return;
            }),
            UniversalRoundCheckbox::Action([]() -> QCoro::Task<> { co_return; }), 20);
        box->setObjectName(name);
        choices->addWidget(box);
        auto* text = new QLabel(label);
        t.bodyMedium.withColor(c.textPrimary).applyTo(text);
        choices->addWidget(text);
        choices->addSpacing(space::s12);
        return box;
    };
    nePasAfficher_ = choice(u"Ne pas afficher"_s, menu_visibility::kNePasAfficher, u"visibilityHidden"_s);
    affiche_ = choice(u"Affiché"_s, menu_visibility::kAffiche, u"visibilityShown"_s);
    choices->addStretch(1);
    column->addLayout(choices);
}

void MenuVisibilityCell::setVisibility(const QString& visibility) {
    nePasAfficher_->setValue(visibility == menu_visibility::kNePasAfficher);
    affiche_->setValue(visibility == menu_visibility::kAffiche);
}

MenuImageCell::MenuImageCell(std::function<void()> onUpload, std::function<void()> onDelete, QWidget* parent)
    : MenuCellFrame(kCellHeight, parent) {
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(space::s16, 0, space::s8, 0);
    row->setSpacing(space::s10);
    thumbnail_ = new ProductImage(6);
    thumbnail_->setObjectName(u"menuImageThumbnail"_s);
    thumbnail_->setFixedSize(40, 40);
    thumbnail_->setShowsProgress(true);
    thumbnail_->setOnFailure(ProductImage::OnFailure::brokenImage);
    thumbnail_->hide();
    row->addWidget(thumbnail_);
    // On two lines beside its buttons on a phone rather than holding the form wider than it.
    auto* text = new ElidedLabel(u"Sélectionnez une image"_s, 2);
    text->setBreaksWithinWords(false);
    QSizePolicy policy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    text->setSizePolicy(policy);
    text_ = text;
    text_->setObjectName(u"menuImageText"_s);
    textStyles(this).bodyLarge.withColor(colors(this).textPrimary).applyTo(text_);
    row->addWidget(text_, 1);
    QFrame* separator = new KitDivider(nullptr, &AppColors::border, 1, Qt::Vertical);
    separator->setFixedHeight(30);
    row->addWidget(separator);
    delete_ = new IconButton(KitIcon::close, u"Supprimer l'image"_s);
    delete_->setObjectName(u"menuImageDelete"_s);
    connect(delete_, &QToolButton::clicked, this, [onDelete = std::move(onDelete)] { onDelete(); });
    add_ = new IconButton(KitIcon::upload, u"Ajouter une image"_s);
    add_->setObjectName(u"menuImageAdd"_s);
    connect(add_, &QToolButton::clicked, this, [onUpload = std::move(onUpload)] { onUpload(); });
    spinner_ = new Spinner(24, 2.0);
    spinner_->setColor(colors(this).primary);
    row->addWidget(delete_);
    row->addWidget(add_);
    row->addWidget(spinner_);
    setValues(false, false);
}

void MenuImageCell::setValues(bool hasImage, bool uploading, const std::optional<QString>& address) {
    thumbnail_->setVisible(hasImage && address.has_value());
    if (hasImage && address) {
        thumbnail_->setAddress(address);
    }
    text_->setText(hasImage ? u"Image chargée avec succès"_s : u"Sélectionnez une image"_s);
    delete_->setVisible(hasImage);
    delete_->setEnabled(!uploading);
    spinner_->setVisible(!hasImage && uploading);
    add_->setVisible(!hasImage && !uploading);
}

QPushButton* catalogueValueBox(const QString& text, const QString& name, int minWidth, QWidget* context) {
    const AppColors& c = colors(context);
    auto* box = new QPushButton(text);
    box->setObjectName(name);
    box->setMinimumSize(minWidth, 45);
    box->setIcon(kitIconForButton(KitIcon::editNote, 16, c.textSecondary, c.textTertiary));
    box->setLayoutDirection(Qt::RightToLeft);
    box->setCursor(Qt::PointingHandCursor);
    box->setProperty("catalogueValueBox", true);
    return box;
}

QHBoxLayout* catalogueCompositionTitle(QWidget* context, QWidget* help) {
    auto* row = new QHBoxLayout;
    row->setSpacing(space::s6);
    auto* title = new QLabel(u"Composition"_s);
    textStyles(context).titleLarge.withColor(colors(context).textPrimary).applyTo(title);
    row->addWidget(title);
    row->addWidget(help);
    row->addStretch(1);
    return row;
}

QPushButton* catalogueAddSectionButton(QWidget* context, const QString& name) {
    const AppColors& c = colors(context);
    auto* button = new QPushButton(u"Ajouter une section"_s);
    button->setObjectName(name);
    button->setIcon(kitIconForButton(KitIcon::plus, 18, c.textPrimary, c.textTertiary));
    TavikButtonStyles::standard().applyTo(button, ButtonKind::outlined);
    button->setMinimumSize(250, 45);
    return button;
}

MenuDisponibleCell::MenuDisponibleCell(std::function<void(bool)> onChanged, QWidget* parent)
    : MenuCellFrame(kCellHeight, parent) {
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(space::s16, 0, space::s14, 0);
    auto* text = new ElidedLabel(u"Disponible sur la carte"_s);
    textStyles(this).bodyLarge.withColor(colors(this).textPrimary).applyTo(text);
    text->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    row->addWidget(text, 1, Qt::AlignVCenter);
    switch_ = new ToggleSwitch;
    switch_->setObjectName(u"menuDisponible"_s);
    switch_->setCheckable(true);
    connect(switch_, &QAbstractButton::toggled, this,
            [onChanged = std::move(onChanged)](bool on) { onChanged(on); });
    row->addWidget(switch_);
}

void MenuDisponibleCell::addHelp(QWidget* button) {
    static_cast<QHBoxLayout*>(layout())->insertWidget(1, button);
}

void MenuDisponibleCell::setDisponible(bool disponible) {
    const QSignalBlocker block(switch_);
    switch_->setChecked(disponible);
    switch_->update();
}

}  // namespace tavik::catalogue
