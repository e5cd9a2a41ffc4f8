#include "features/staff/pos/widgets/pos_products_grid.h"

#include "shared/utils/elide_text.h"
#include "theme/app_metrics.h"

#include "shared/utils/mnemonic_text.h"

#include "core/models/media_upload.h"
#include "core/utils/money.h"
#include "features/staff/pos/utils/pos_grid_rules.h"
#include "shared/components/kit_icon.h"
#include "shared/components/tavik_button_styles.h"
#include "shared/widgets/product_image.h"
#include "theme/context_extensions.h"
#include "theme/keyboard_focus.h"

#include <QEvent>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QScrollBar>
#include <QTextLayout>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace tavik::pos {
namespace {

constexpr int kGridSpacing = space::related;
constexpr int kCardRadius = radius::control;
constexpr int kPhoneCaptionHeight = 58;

QFont captionFont(const QWidget* context, int size, int weight) {
    AppTextStyle style = textStyles(context).bodyMedium;
    style.size = size;
    style.fontWeight = weight;
    return style.font();
}

// The name over at most two lines, the second ending with an ellipsis when it does not fit.
QStringList twoLinesOf(const QString& text, const QFont& font, int width) {
    QStringList lines;
    QTextLayout layout(text, font);
    // Lines break between words only: a word longer than the card is cut with an ellipsis rather
    // than split inside ("Cappuccin" over "o").
    QTextOption option;
    option.setWrapMode(QTextOption::WordWrap);
    layout.setTextOption(option);
    const QFontMetrics metrics(font);
    layout.beginLayout();
    while (lines.size() < 2) {
        QTextLine line = layout.createLine();
        if (!line.isValid()) {
            break;
        }
        line.setLineWidth(width);
        if (lines.size() == 1) {
            lines << elidedToFit(metrics, text.mid(line.textStart()).simplified(), width);
            break;
        }
        lines << elidedToFit(metrics, text.mid(line.textStart(), line.textLength()).trimmed(), width);
    }
    layout.endLayout();
    return lines;
}

}  // namespace

// What lies over the picture: the caption band with the name and the price, and the card's
// border. A layer of its own, since the picture is a child drawn over the card.
class ProductCardCaption : public QWidget {
  public:
    ProductCardCaption(const PosProductCard* card, PosCatalogVariant variant)
        : QWidget(const_cast<PosProductCard*>(card)), card_(card), variant_(variant) {
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

  protected:
    void paintEvent(QPaintEvent*) override {
        const AppColors& c = colors(this);
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        QPainterPath shape;
        shape.addRoundedRect(box, kCardRadius, kCardRadius);

        const QFont nameFont = captionFont(this, 14, 700);
        const QFont priceFont = captionFont(this, 15, 700);
        const int padding = 8;
        const int textWidth = std::max(10, width() - 2 * padding);
        const QStringList nameLines = twoLinesOf(card_->item().nom, nameFont, textWidth);
        const QFontMetrics nameMetrics(nameFont);
        const QFontMetrics priceMetrics(priceFont);
        const int contentHeight =
            padding + int(nameLines.size()) * nameMetrics.height() + 2 + priceMetrics.height() + padding;
        const bool desktop = variant_ == PosCatalogVariant::desktop;
        const int bandHeight =
            std::min(height(), desktop ? contentHeight : std::max(kPhoneCaptionHeight, contentHeight));
        const QRectF band(box.left(), box.bottom() - bandHeight, box.width(), bandHeight);

        painter.save();
        painter.setClipPath(shape);
        QColor shade = colors(this).black;
        shade.setAlpha(desktop ? 171 : 204);
        painter.fillRect(band, shade);
        painter.restore();

        painter.setPen(colors(this).white);
        painter.setFont(nameFont);
        int y = int(band.top()) + padding;
        for (const QString& line : nameLines) {
            painter.drawText(QRect(padding, y, textWidth, nameMetrics.height()),
                             Qt::AlignLeft | Qt::AlignVCenter, line);
            y += nameMetrics.height();
        }
        painter.setFont(priceFont);
        const int priceTop = desktop ? y + 2 : int(band.bottom()) - padding - priceMetrics.height();
        painter.drawText(QRect(padding, priceTop, textWidth, priceMetrics.height()),
                         Qt::AlignLeft | Qt::AlignVCenter,
                         elidedToFit(priceMetrics, card_->priceText(), textWidth));

        // The keyboard's ring in place of the outline while Tab has reached the card.
        const bool ring = showsFocusRing(card_);
        painter.setPen(ring ? QPen(c.focusBorder, 3) : QPen(c.border, 1));
        painter.setBrush(Qt::NoBrush);
        painter.drawPath(ring ? [&] {
            QPainterPath inset;
            inset.addRoundedRect(QRectF(rect()).adjusted(1.5, 1.5, -1.5, -1.5), kCardRadius - 1, kCardRadius - 1);
            return inset;
        }()
                              : shape);
    }

  private:
    const PosProductCard* card_;
    PosCatalogVariant variant_;
};

PosProductCard::PosProductCard(const CatalogItem& item, const std::optional<QString>& imageAddress,
                               PosCatalogVariant variant, QWidget* parent)
    : QAbstractButton(parent), item_(item) {
    setObjectName(QStringLiteral("productCard"));
    setText(escapeMnemonic(item.nom));
    // Read as the caption shows it: the name and the price.
    setAccessibleName(item.nom + QStringLiteral(", ") + formatPriceDoubleToFrench(item.prix));
    setCursor(Qt::PointingHandCursor);
    // Reached by Tab, added with Space or Return; a tap leaves the focus where it was.
    setFocusPolicy(Qt::TabFocus);
    image_ = new ProductImage(kCardRadius, this);
    image_->setAddress(imageAddress);
    caption_ = new ProductCardCaption(this, variant);
}

QString PosProductCard::priceText() const {
    return formatPriceDoubleToFrench(item_.prix);
}

void PosProductCard::resizeEvent(QResizeEvent*) {
    image_->setGeometry(rect());
    caption_->setGeometry(rect());
}

void PosProductCard::paintEvent(QPaintEvent*) {
    // The picture and the caption are drawn by the card's two layers.
}

PosProductsGrid::PosProductsGrid(PosCatalogVariant variant, std::function<void(const CatalogItem&)> onTap,
                                 QWidget* parent)
    : QScrollArea(parent), variant_(variant), onTap_(std::move(onTap)) {
    setObjectName(QStringLiteral("productsGrid"));
    // Not a Tab stop of its own: Tab goes from control to control and the area scrolls to the one reached.
    setFocusPolicy(Qt::NoFocus);
    setFrameShape(QFrame::NoFrame);
    setWidgetResizable(false);
    canvas_ = new QWidget(this);
    canvas_->setObjectName(QStringLiteral("productsGridCanvas"));
    setWidget(canvas_);
}

void PosProductsGrid::setCategory(const CategoryWithProducts& category, const QString& mediaBase) {
    QList<CatalogItem> items = category.items;
    if (variant_ == PosCatalogVariant::desktop) {
        std::stable_sort(items.begin(), items.end(),
                         [](const CatalogItem& a, const CatalogItem& b) { return a.prix < b.prix; });
    }
    if (items == items_ && mediaBase == mediaBase_) {
        return;
    }
    items_ = items;
    mediaBase_ = mediaBase;
    qDeleteAll(cards_);
    cards_.clear();
    cards_.reserve(items_.size());
    for (const CatalogItem& item : std::as_const(items_)) {
        auto* card = new PosProductCard(item, resolveMediaUrl(item.pathImage, mediaBase_), variant_, canvas_);
        connect(card, &QAbstractButton::clicked, this, [this, card] { onTap_(card->item()); });
        card->show();
        cards_ << card;
    }
    horizontalScrollBar()->setValue(0);
    verticalScrollBar()->setValue(0);
    layOutCards();
}

void PosProductsGrid::setSettings(const ComptoirSettings& settings) {
    if (settings == settings_) {
        return;
    }
    settings_ = settings;
    layOutCards();
}

int PosProductsGrid::crossAxisCount() const {
    const QWidget* screen = window();
    return posGridCrossAxisCount(settings_.nbProduitsParLigneChoisi ? settings_.nbProduitsParLigne : 0,
                                 screen ? screen->width() : width());
}

bool PosProductsGrid::scrollsHorizontally() const {
    return posGridScrollsHorizontally(settings_.scrollDirection);
}

void PosProductsGrid::resizeEvent(QResizeEvent* event) {
    QScrollArea::resizeEvent(event);
    layOutCards();
}

bool PosProductsGrid::event(QEvent* event) {
    // The count follows the window's width, which may change without this area resizing.
    if (event->type() == QEvent::Show || event->type() == QEvent::ParentChange) {
        layOutCards();
    }
    return QScrollArea::event(event);
}

void PosProductsGrid::layOutCards() {
    const int count = std::max(1, crossAxisCount());
    const double ratio = posGridCardRatio(settings_.ratioItem);
    const bool horizontal = scrollsHorizontally();
    setHorizontalScrollBarPolicy(horizontal ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(horizontal ? Qt::ScrollBarAlwaysOff : Qt::ScrollBarAsNeeded);
    const QSize room = maximumViewportSize();
    const int n = int(cards_.size());
    if (horizontal) {
        const int cardHeight = std::max(20, (room.height() - horizontalScrollBar()->sizeHint().height() -
                                             2 * kGridSpacing - (count - 1) * kGridSpacing) /
                                                count);
        const int cardWidth = std::max(20, int(std::lround(cardHeight * ratio)));
        const int columns = (n + count - 1) / count;
        for (int i = 0; i < n; ++i) {
            const int column = i / count;
            const int row = i % count;
            cards_[i]->setGeometry(kGridSpacing + column * (cardWidth + kGridSpacing),
                                   kGridSpacing + row * (cardHeight + kGridSpacing), cardWidth, cardHeight);
        }
        canvas_->resize(
            std::max(room.width(), 2 * kGridSpacing + columns * (cardWidth + kGridSpacing) - kGridSpacing),
            room.height() - horizontalScrollBar()->sizeHint().height());
        return;
    }
    const int scrollBar = verticalScrollBar()->sizeHint().width();
    const int usable = room.width() - scrollBar - 2 * kGridSpacing - (count - 1) * kGridSpacing;
    const int cardWidth = std::max(20, usable / count);
    const int cardHeight = std::max(20, int(std::lround(cardWidth / ratio)));
    const int rows = (n + count - 1) / count;
    for (int i = 0; i < n; ++i) {
        const int row = i / count;
        const int column = i % count;
        cards_[i]->setGeometry(kGridSpacing + column * (cardWidth + kGridSpacing),
                               kGridSpacing + row * (cardHeight + kGridSpacing), cardWidth, cardHeight);
    }
    canvas_->resize(
        room.width() - scrollBar,
        std::max(room.height(), 2 * kGridSpacing + rows * (cardHeight + kGridSpacing) - kGridSpacing));
}

PosCatalogErrorState::PosCatalogErrorState(std::function<void()> onRetry, QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("catalogErrorState"));
    const AppColors& c = colors(this);
    const AppTextStyles& t = textStyles(this);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(space::s24, space::s24, space::s24, space::s24);
    column->setSpacing(space::s10);
    column->addStretch();
    auto* icon = new QLabel(this);
    icon->setPixmap(kitIconPixmap(KitIcon::errorCircle, 48, c.error));
    icon->setAlignment(Qt::AlignCenter);
    column->addWidget(icon);
    auto* title = new QLabel(QStringLiteral("Impossible de charger le menu"), this);
    title->setAlignment(Qt::AlignCenter);
    title->setWordWrap(true);
    AppTextStyle titleStyle = t.bodyMedium.withColor(c.textPrimary).weight(600);
    titleStyle.size = 14;
    titleStyle.applyTo(title);
    column->addWidget(title);
    auto* text = new QLabel(QStringLiteral("Une erreur est survenue. Réessaie dans un instant."), this);
    text->setAlignment(Qt::AlignCenter);
    text->setWordWrap(true);
    AppTextStyle textStyle = t.bodyMedium.withColor(c.textSecondary);
    textStyle.size = 14;
    textStyle.applyTo(text);
    column->addWidget(text);
    auto* retry = new QPushButton(QStringLiteral("Réessayer"), this);
    retry->setObjectName(QStringLiteral("catalogRetryButton"));
    retry->setIcon(kitIconForButton(KitIcon::refresh, 18, c.textPrimary, c.textTertiary));
    TavikButtonStyles::standard().applyTo(retry, ButtonKind::outlined);
    connect(retry, &QPushButton::clicked, this, [onRetry = std::move(onRetry)] { onRetry(); });
    column->addWidget(retry, 0, Qt::AlignHCenter);
    column->addStretch();
}

}  // namespace tavik::pos
