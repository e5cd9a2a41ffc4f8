#include "features/staff/catalogue/widgets/catalogue_category_panel.h"

#include "features/staff/catalogue/widgets/catalogue_item_row.h"
#include "shared/components/anchors/anchor_registry.h"
#include "shared/components/kit_icon.h"
#include "theme/context_extensions.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

namespace tavik::catalogue {

CatalogueCategoryPanel::CatalogueCategoryPanel(Scope scope, const CatalogueCategorie& categorie,
                                               QWidget* parent)
    : QWidget(parent), body_(new QWidget(this)), toggle_(new QToolButton(this)) {
    setObjectName(QStringLiteral("categoryPanel-") + categorie.id);
    const AppColors& c = colors(this);
    const AppTextStyles& t = textStyles(this);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(16, 0, 16, 0);
    column->setSpacing(0);

    // The anchor sits in the title so that a collapsed section can still be scrolled to.
    auto* title = new QWidget(this);
    auto* titleColumn = new QVBoxLayout(title);
    titleColumn->setContentsMargins(0, 0, 0, 0);
    titleColumn->setSpacing(0);
    titleColumn->addWidget(new AnchorMarker(categorie.id, title));
    auto* titleRow = new QHBoxLayout;
    titleRow->setContentsMargins(0, 10, 0, 10);
    auto* name = new QLabel(categorie.libelle.toUpper(), title);
    name->setObjectName(QStringLiteral("categoryTitle"));
    name->setTextFormat(Qt::PlainText);
    name->setWordWrap(true);
    AppTextStyle nameStyle = t.bodyMedium.weight(600).withColor(c.textPrimary);
    nameStyle.size = 14;
    nameStyle.letterSpacing = 0.6;
    nameStyle.applyTo(name);
    titleRow->addWidget(name, 1);
    toggle_->setObjectName(QStringLiteral("categoryToggle"));
    toggle_->setAutoRaise(true);
    toggle_->setCursor(Qt::PointingHandCursor);
    titleRow->addWidget(toggle_);
    titleColumn->addLayout(titleRow);
    column->addWidget(title);
    connect(toggle_, &QToolButton::clicked, this, [this] { setExpanded(!isExpanded()); });

    auto* rows = new QVBoxLayout(body_);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(0);
    for (const CatalogueItem& item : categorie.items) {
        auto* row = new CatalogueItemRow(scope, item, body_);
        row->setProperty("itemId", item.id);
        rows->addWidget(row);
    }
    column->addWidget(body_);
    setExpanded(true);
}

bool CatalogueCategoryPanel::isExpanded() const {
    return !body_->isHidden();
}

void CatalogueCategoryPanel::setExpanded(bool expanded) {
    body_->setHidden(!expanded);
    const AppColors& c = colors(this);
    toggle_->setIcon(
        QIcon(kitIconPixmap(expanded ? KitIcon::arrowUp : KitIcon::chevronDown, 20, c.textSecondary)));
    toggle_->setToolTip(expanded ? QStringLiteral("Replier") : QStringLiteral("Déplier"));
}

}  // namespace tavik::catalogue
