/*
 * Builds the card of one restaurant: the picture on top, then the name with its open badge, the
 * address and, if there is one, the city line. The tap is handed to the TappableCard base, and the
 * picture is a ProductImage subclass that keeps 16:9 and paints the placeholder itself. Texts get
 * their style here, but the badge's text relies on restoReservableCardStyleSheet being set on an
 * ancestor. That sheet finds the badge by its object name and its "open" property, so both must
 * match on the two sides.
 */
#include "features/reservation_public/widgets/resto_reservable_card.h"

#include "core/models/media_upload.h"
#include "shared/components/elided_label.h"
#include "shared/components/kit_badge.h"
#include "shared/widgets/product_image.h"
#include "shared/widgets/product_image_placeholder.h"
#include "theme/app_colors.h"
#include "theme/app_metrics.h"
#include "theme/context_extensions.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

namespace tavik::reservation_public {

using namespace Qt::StringLiterals;

namespace {

constexpr int kRestoCardRadius = radius::tile;
// The picture lies inside the card's 1 px border.
constexpr int kRestoCardInset = space::hairline;

// The picture keeps 16:9 at any card width, its top corners rounded as the card's inside its
// border. The placeholder, a widget of the picture's own that fills it square, is drawn here under
// the same rounded shape instead.
class RestoCardImage : public ProductImage {
  public:
    // The radius is the card's less its border, which keeps the picture's corner parallel to the
    // card's inner edge.
    explicit RestoCardImage(QWidget* parent) : ProductImage(kRestoCardRadius - kRestoCardInset, parent) {
        setRoundTopOnly(true);
        QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Preferred);
        policy.setHeightForWidth(true);
        setSizePolicy(policy);
        // The base constructor has already run, so a placeholder it made as a direct child is
        // found here. Without one the pointer stays null and painting is left to the base class.
        placeholder_ = findChild<ProductImagePlaceholder*>(QString(), Qt::FindDirectChildrenOnly);
        if (placeholder_) {
            placeholder_->installEventFilter(this);
        }
    }
    bool hasHeightForWidth() const override { return true; }
    // Whole-number division rounds down: 320 gives 180, and 321 gives 180 as well.
    int heightForWidth(int width) const override { return width * 9 / 16; }
    QSize sizeHint() const override { return {320, 180}; }
    QSize minimumSizeHint() const override { return {160, 90}; }

  protected:
    // Swallowing the placeholder's paint keeps it from covering the rounded drawing with its
    // square one. It is not hidden instead, because paintEvent reads its visibility to know
    // whether the placeholder is due.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == placeholder_ && event->type() == QEvent::Paint) {
            return true;
        }
        return ProductImage::eventFilter(watched, event);
    }
    void paintEvent(QPaintEvent* event) override {
        // An empty size also goes to the base class, since a painter cannot open on an image
        // without pixels.
        if (!placeholder_ || !placeholder_->isVisible() || size().isEmpty()) {
            ProductImage::paintEvent(event);
            return;
        }
        const qreal ratio = devicePixelRatioF();
        // The image is sized in device pixels and painted in logical ones: a 320 × 180 picture at
        // ratio 2 gets 640 × 360 pixels. A new QImage holds undefined pixels, hence the
        // transparent fill before painting.
        QImage ground(size() * ratio, QImage::Format_ARGB32_Premultiplied);
        ground.setDevicePixelRatio(ratio);
        ground.fill(Qt::transparent);
        QPainter into(&ground);
        ProductImagePlaceholder::paintInto(into, QRect(QPoint(0, 0), size()), this);
        // The painter must let go of the image before it is drawn from below.
        into.end();
        QPainter painter(this);
        paintCover(painter, QRectF(rect()), ground, kRestoCardRadius - kRestoCardInset, true);
    }

  private:
    ProductImagePlaceholder* placeholder_ = nullptr;
};

}  // namespace

// The separator only stands between parts that are kept: without a postal code the result is
// "Paris" with no leading space, and without both it is empty, which the card takes as no city
// line.
QString restoCityLine(const std::optional<QString>& codePostal, const std::optional<QString>& ville) {
    QStringList parts;
    for (const std::optional<QString>& part : {codePostal, ville}) {
        if (part && !part->isEmpty()) {
            parts.append(*part);
        }
    }
    return parts.join(u' ');
}

QString restoReservableCardStyleSheet(const QWidget* context) {
    const AppColors& c = colors(context);
    // A bool property is matched by its text, "true" or "false". %1 is the text colour of the open
    // badge, %2 that of the closed one.
    return uR"(
#restoOpenBadge { padding: 2px 10px; font-weight: 600; font-size: 12px; }
#restoOpenBadge[open="true"] { color: %1; }
#restoOpenBadge[open="false"] { color: %2; }
)"_s.arg(sheetColor(c.white), sheetColor(c.textSecondary));
}

namespace {

// "Ouvert" or "Fermé" on a pill: rounded by half its height, whatever its height.
// "Ouvert" on the primary or "Fermé" on the muted surface, as a stadium; its text is the page
// sheet's (by its name and "open").
KitBadgeLabel* newRestoOpenBadge(bool open, QWidget* parent) {
    auto* badge =
        new KitBadgeLabel(open ? u"Ouvert"_s : u"Fermé"_s,
                          {.fill = open ? colors(parent).primary : colors(parent).surfaceMuted}, parent);
    badge->setObjectName(u"restoOpenBadge"_s);
    // Qt does not restyle a widget when a property used in a selector changes, so this is set once
    // while the badge is built; a later change would need the badge polished again.
    badge->setProperty("open", open);
    return badge;
}

}  // namespace

RestoReservableCard::RestoReservableCard(const RestoReservable& resto, const QString& mediaBase,
                                         std::function<void()> onTap, QWidget* parent)
    : TappableCard(std::move(onTap), kRestoCardRadius, parent),
      resto_(resto),
      image_(new RestoCardImage(this)) {
    setObjectName(u"restoReservableCard"_s);
    const AppTextStyles& styles = textStyles(this);
    auto* column = new QVBoxLayout(this);
    // The column has only the border's inset at the sides so that the picture runs from edge to
    // edge; the text rows bring their own s14 margins.
    column->setContentsMargins(kRestoCardInset, kRestoCardInset, kRestoCardInset, space::s12);
    column->setSpacing(space::s4);
    // A missing or blank path is given as no address and is not resolved against the media base.
    // The trimming serves this test only; the path is passed on as it came.
    image_->setAddress(resto.pathImage && !resto.pathImage->trimmed().isEmpty()
                           ? resolveMediaUrl(*resto.pathImage, mediaBase)
                           : std::nullopt);
    column->addWidget(image_);
    column->addSpacing(space::s6);

    auto* nameRow = new QHBoxLayout;
    nameRow->setContentsMargins(space::s14, 0, space::s14, 0);
    nameRow->setSpacing(space::s8);
    auto* name = new ElidedLabel(resto.nom, 1, this);
    name->setObjectName(u"restoCardName"_s);
    name->setTextStyle(styles.titleMedium.weight(700));
    // The stretch gives the name the spare width, so a long name is elided and the badge keeps its
    // full width.
    nameRow->addWidget(name, 1);
    auto* badge = newRestoOpenBadge(resto.isOpen, this);
    nameRow->addWidget(badge, 0, Qt::AlignVCenter);
    column->addLayout(nameRow);

    auto* address = new ElidedLabel(resto.adresse, 1, this);
    address->setTextStyle(styles.bodyMedium.withColor(colors(this).textSecondary));
    address->setContentsMargins(space::s14, 0, space::s14, 0);
    column->addWidget(address);
    const QString city = restoCityLine(resto.codePostal, resto.ville);
    // An empty line gets no label, which would otherwise leave a blank row and its spacing under
    // the address.
    if (!city.isEmpty()) {
        auto* cityLine = new ElidedLabel(city, 1, this);
        cityLine->setObjectName(u"restoCardCity"_s);
        cityLine->setTextStyle(styles.bodySmall.withColor(colors(this).textSecondary));
        cityLine->setContentsMargins(space::s14, 0, space::s14, 0);
        column->addWidget(cityLine);
    }
}

}  // namespace tavik::reservation_public
