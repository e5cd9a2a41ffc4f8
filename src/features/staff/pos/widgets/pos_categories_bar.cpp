#include "features/staff/pos/widgets/pos_categories_bar.h"

#include "shared/components/kit_accessible.h"
#include "shared/components/kit_button.h"
#include "shared/components/kit_square_button.h"
#include "shared/components/tavik_button_styles.h"
#include "shared/utils/mnemonic_text.h"
#include "shared/utils/style_property.h"
#include "shared/widgets/vertical_scroll_area.h"
#include "theme/app_colors.h"
#include "theme/app_metrics.h"

#include "features/staff/pos/widgets/pos_catalog_rules.h"
#include "features/staff/pos/widgets/pos_widget_parts.h"
#include "platform/async/launch.h"
#include "shared/components/kit_icon.h"
#include "shared/components/tavik_modal.h"
#include "shared/widgets/icon_button.h"
#include "shared/widgets/kit_card.h"
#include "theme/context_extensions.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>

namespace tavik::pos {

PosCategoriesBar::PosCategoriesBar(PosCatalogVariant variant, std::function<void(int)> onSelect,
                                   QWidget* parent)
    : QWidget(parent), variant_(variant), onSelect_(std::move(onSelect)) {
    setObjectName(QStringLiteral("posCategoriesBar"));
    auto* outer = new QHBoxLayout(this);
    outer->setContentsMargins(space::s8, space::s8, space::s8, space::s8);
    outer->setSpacing(space::s6);

    const int height = variant == PosCatalogVariant::desktop ? 44 : 38;
    pickerButton_ =
        new KitSquareButton(variant == PosCatalogVariant::desktop ? KitIcon::menuLines : KitIcon::unfoldMore,
                            QStringLiteral("Catégories"), SquareButtonTone::outlined, height, 20, this);
    pickerButton_->setObjectName(QStringLiteral("categoriesPickerButton"));
    connect(pickerButton_, &QPushButton::clicked, this, [this] { openPicker(); });
    outer->addWidget(pickerButton_);

    scroll_ = framelessScrollArea(this);
    QScrollArea* scroll = scroll_;
    scroll->setObjectName(QStringLiteral("categoriesScroll"));
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    scroll->setFixedHeight(height + 12);
    auto* strip = new QWidget(scroll);
    strip->setObjectName(QStringLiteral("categoriesStrip"));
    row_ = new QHBoxLayout(strip);
    row_->setContentsMargins(0, 0, 0, 0);
    row_->setSpacing(space::s6);
    row_->addStretch();
    scroll->setWidget(strip);
    outer->addWidget(scroll, 1);
}

void PosCategoriesBar::styleButton(KitButton* button, bool selected) const {
    // The chosen category is the checked one of the row's radio buttons (checked, it shows as
    // selected); checked quietly, since a check by hand is a choice.
    setAccessibleChosen(button, selected);
    button->setSelected(selected);
}

void PosCategoriesBar::setCategories(const QList<CategoryWithProducts>& categories, int selectedIndex) {
    QStringList labels;
    labels.reserve(categories.size());
    for (const CategoryWithProducts& category : categories) {
        labels << category.libelle;
    }
    if (labels != labels_) {
        labels_ = labels;
        qDeleteAll(buttons_);
        buttons_.clear();
        selected_ = -1;
        const int height = variant_ == PosCatalogVariant::desktop ? 44 : 38;
        for (int i = 0; i < labels.size(); ++i) {
            auto* button = new KitButton(labels[i], row_->parentWidget());
            button->setObjectName(QStringLiteral("categoryButton"));
            TavikButtonStyles::segment(this).applyTo(button, ButtonKind::outlined);
            button->setFixedHeight(height);
            button->setCheckable(true);
            button->setAutoExclusive(true);
            // A click, a key or a screen reader's toggle action checks the category: each is a
            // choice (a click on the chosen one leaves it checked).
            connect(button, &QAbstractButton::toggled, this, [this, i](bool on) {
                if (on) {
                    onSelect_(i);
                }
            });
            row_->insertWidget(i, button);
            buttons_ << button;
        }
    }
    if (selected_ != selectedIndex) {
        if (selected_ >= 0 && selected_ < buttons_.size()) {
            styleButton(buttons_[selected_], false);
        }
        if (selectedIndex >= 0 && selectedIndex < buttons_.size()) {
            styleButton(buttons_[selectedIndex], true);
        }
        selected_ = selectedIndex;
        revealSelected();
    }
}

void PosCategoriesBar::revealSelected() {
    // A category picked from the list, far along the row, comes into view; once the row is laid
    // out, since its buttons may have just been made.
    QTimer::singleShot(0, this, [self = QPointer<PosCategoriesBar>(this)] {
        if (self && self->selected_ >= 0 && self->selected_ < self->buttons_.size()) {
            self->scroll_->ensureWidgetVisible(self->buttons_[self->selected_], 8, 0);
        }
    });
}

void PosCategoriesBar::openPicker() {
    QPointer<PosCategoriesBar> self(this);
    launch(this, [self, labels = labels_]() -> QCoro::Task<> {
        TavikModalOptions options;
        options.variant = TavikModalVariant::centeredDialog;
        const std::optional<int> index =
            co_await showTavikModal<int>(self, std::make_unique<PosCategoriesPicker>(labels), options);
        if (self && index) {
            self->onSelect_(*index);
        }
    });
}

PosCategoriesPicker::PosCategoriesPicker(const QStringList& labels, QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("categoriesPicker"));
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    setMaximumWidth(500 + 2 * KitCard::kShadowRoom);
    const AppColors& c = colors(this);
    const AppTextStyles& t = textStyles(this);

    auto* body = new QWidget;
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(space::s16, space::s12, space::s12, space::s16);
    column->setSpacing(space::s8);
    auto* header = new QHBoxLayout;
    auto* title = new QLabel(QStringLiteral("Catégories"), body);
    title->setObjectName(QStringLiteral("categoriesPickerTitle"));
    AppTextStyle titleStyle = t.titleMedium.withColor(c.textPrimary).weight(600);
    titleStyle.size = 15;
    titleStyle.applyTo(title);
    header->addWidget(title, 1);
    auto* close = new IconButton(KitIcon::close, QStringLiteral("Fermer"), body);
    close->setObjectName(QStringLiteral("categoriesPickerClose"));
    connect(close, &QToolButton::clicked, this, [this] { closeTavikModal(this); });
    header->addWidget(close);
    column->addLayout(header);

    auto* scroll = verticalScrollArea(body);
    auto* list = new QWidget(scroll);
    auto* rows = new QVBoxLayout(list);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(space::s6);
    for (int i = 0; i < labels.size(); ++i) {
        auto* row = new KitButton(labels[i], list);
        row->setObjectName(QStringLiteral("categoriesPickerRow"));
        TavikButtonStyles::row(this).applyTo(row, ButtonKind::outlined);
        connect(row, &QPushButton::clicked, this, [this, i] { closeTavikModal(this, i); });
        rows->addWidget(row);
    }
    rows->addStretch();
    scroll->setWidget(list);
    column->addWidget(scroll, 1);

    auto* card = new KitCard(body, KitCard::Fill::card, 500, 20, this);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(card);
}

QSize PosCategoriesPicker::sizeHint() const {
    const QSize natural = QWidget::sizeHint();
    const int screenHeight = window() && window() != this ? window()->height() : 800;
    const int cap = screenHeight * 7 / 10;
    return {390 + 2 * KitCard::kShadowRoom, std::min(std::max(natural.height(), 200), cap)};
}

}  // namespace tavik::pos
