#include "features/staff/catalogue/widgets/catalogue_category_panel.h"

#include "features/staff/catalogue/models/record_hash.h"
#include "features/staff/catalogue/widgets/catalogue_item_row.h"
#include "shared/components/anchors/anchor_registry.h"
#include "shared/components/kit_icon.h"
#include "shared/utils/painted_text.h"
#include "shared/utils/text_measure.h"
#include "shared/widgets/lazy_column.h"
#include "shared/widgets/sheet_polish.h"
#include "theme/app_metrics.h"
#include "theme/context_extensions.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QToolButton>
#include <QVBoxLayout>

namespace tavik::catalogue {

namespace {

// A row of one product: its picture, two lines of text and its availability box, and the divider.
constexpr int kCatalogueRowEstimate = 117;

size_t optionalHash(const std::optional<QString>& value, size_t seed) {
    return value ? qHashMulti(seed, 1, *value) : qHashMulti(seed, 0);
}

template <class T>
size_t optionalNumberHash(const std::optional<T>& value, size_t seed) {
    return value ? qHashMulti(seed, 1, *value) : qHashMulti(seed, 0);
}

// Every field of the item, the ones a row of the card holds field by field and the nested lists
// (seldom filled on the card) through their records' hash: the record's JSON form, which a
// thousand rows would write out on every fill.
size_t catalogueRowStamp(const CatalogueItem& item) {
    size_t seed = qHashMulti(0, item.id, item.nom, item.prix, int(item.disponible), item.idResto,
                             item.createdAt, item.updatedAt, int(item.isMenu), int(item.cuisine),
                             int(item.estPersonnalisable), int(item.isHappyHour));
    for (const auto* text : {&item.description, &item.pathImage, &item.idTva, &item.idLigneCompte}) {
        seed = optionalHash(*text, seed);
    }
    seed = optionalNumberHash(item.hhPrix, seed);
    seed = optionalNumberHash(item.tempsPreparation, seed);
    seed = optionalNumberHash(item.tempsCuisson, seed);
    seed = qHashRange(item.allergenes.cbegin(), item.allergenes.cend(), seed);
    seed = qHashRange(item.sectionsMenu.cbegin(), item.sectionsMenu.cend(), seed);
    return qHashRange(item.sectionsProduit.cbegin(), item.sectionsProduit.cend(), seed);
}

// Texts wrap at words and stand in the middle of their box, as a word-wrapped label's do.
constexpr int kCategoryTitleFlags = Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap;

// The section's title, painted as a word-wrapped label paints its text: a label per section was
// its polish against the application's sheet and its text measured again at each question of the
// page's layout, a fifth of building the page's sections.
class CategoryTitle : public QWidget {
  public:
    CategoryTitle(QString text, const AppTextStyle& style, QWidget* parent)
        : QWidget(parent), text_(std::move(text)), font_(style.font()), color_(style.color) {
        setObjectName(QStringLiteral("categoryTitle"));
        setProperty("shownTexts", QStringList{text_});
        QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
        policy.setHeightForWidth(true);
        setSizePolicy(policy);
    }

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override {
        return measuredTextRect(font_, text_, width, kCategoryTitleFlags).height();
    }
    QSize sizeHint() const override {
        const QRect line = measuredTextRect(font_, text_, 0, kCategoryTitleFlags & ~Qt::TextWordWrap);
        return {line.width(), heightForWidth(line.width())};
    }
    // As a word-wrapped label: as narrow as its longest word, as low as one line.
    QSize minimumSizeHint() const override {
        const QRect words = measuredTextRect(font_, text_, 0, kCategoryTitleFlags);
        const QRect line = measuredTextRect(font_, text_, 0, kCategoryTitleFlags & ~Qt::TextWordWrap);
        return {words.width(), line.height()};
    }

  protected:
    // Painted whole: not polished against the application's sheet.
    bool event(QEvent* event) override { return skipSheetPolish(this, event) || QWidget::event(event); }
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setPen(color_);
        paintText(painter, font_, rect(), kCategoryTitleFlags, text_);
    }

  private:
    QString text_;
    QFont font_;
    QColor color_;
};

}  // namespace

CatalogueCategoryPanel::CatalogueCategoryPanel(Scope scope, const CatalogueCategorie& categorie,
                                               std::shared_ptr<LazyRowHeights> heights, QWidget* parent)
    : QWidget(parent), scope_(scope), body_(new LazyColumn(this)), toggle_(new QToolButton(this)) {
    setObjectName(QStringLiteral("categoryPanel-") + categorie.id);
    const AppColors& c = colors(this);
    const AppTextStyles& t = textStyles(this);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(space::s16, 0, space::s16, 0);
    column->setSpacing(0);

    // The anchor sits in the title so that a collapsed section can still be scrolled to.
    auto* title = new QWidget(this);
    auto* titleColumn = new QVBoxLayout(title);
    titleColumn->setContentsMargins(0, 0, 0, 0);
    titleColumn->setSpacing(0);
    titleColumn->addWidget(new AnchorMarker(categorie.id, title));
    auto* titleRow = new QHBoxLayout;
    titleRow->setContentsMargins(0, space::s10, 0, space::s10);
    AppTextStyle nameStyle = t.bodyMedium.weight(600).withColor(c.textPrimary);
    nameStyle.size = 14;
    nameStyle.letterSpacing = 0.6;
    titleRow->addWidget(new CategoryTitle(categorie.libelle.toUpper(), nameStyle, title), 1);
    toggle_->setObjectName(QStringLiteral("categoryToggle"));
    toggle_->setAutoRaise(true);
    toggle_->setCursor(Qt::PointingHandCursor);
    titleRow->addWidget(toggle_);
    titleColumn->addLayout(titleRow);
    column->addWidget(title);
    connect(toggle_, &QToolButton::clicked, this, [this] { setExpanded(!isExpanded()); });

    body_->setRowHeights(std::move(heights), kCatalogueRowEstimate);
    column->addWidget(body_);
    setExpanded(true);
    setItems(categorie.items);
}

void CatalogueCategoryPanel::setItems(const QList<CatalogueItem>& items) {
    QList<LazyColumn::Entry> entries;
    entries.reserve(items.size());
    for (const CatalogueItem& item : items) {
        // Every field counts: the row's actions act on the item it holds.
        entries.append({.key = item.id,
                        .stamp = catalogueRowStamp(item),
                        .build = [scope = scope_, item](QWidget* parent) {
                            auto* row = new CatalogueItemRow(scope, item, parent);
                            row->setProperty("itemId", item.id);
                            return row;
                        }});
    }
    body_->setEntries(std::move(entries));
}

bool CatalogueCategoryPanel::isExpanded() const {
    return !body_->isHidden();
}

void CatalogueCategoryPanel::setExpanded(bool expanded) {
    // The icon is drawn anew only when the state changes.
    if (lookShown_ && expanded == isExpanded()) {
        return;
    }
    lookShown_ = true;
    body_->setHidden(!expanded);
    const AppColors& c = colors(this);
    toggle_->setIcon(
        QIcon(kitIconPixmap(expanded ? KitIcon::arrowUp : KitIcon::chevronDown, 20, c.textSecondary)));
    toggle_->setToolTip(expanded ? QStringLiteral("Replier") : QStringLiteral("Déplier"));
}

}  // namespace tavik::catalogue
