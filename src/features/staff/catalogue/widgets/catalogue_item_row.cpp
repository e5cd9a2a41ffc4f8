/*
 * Paints one catalogue item in a single widget and does its own hit testing, focus and press
 * handling for the two parts that take input, the availability box and the more button. A measured
 * placement, cached for one width, serves size hints, painting and hit tests alike, so what is
 * drawn and what is clicked agree. Permission listeners switch each part on or off, and mouse and
 * keyboard both end in `activate`. From there an availability change shows at once and rolls back
 * on failure, while editing and deleting run as coroutines that outlast the click. Those
 * coroutines check that the row still exists after a wait before they touch it, and a successful
 * edit or deletion invalidates the catalogue rather than patching the row.
 */
#include "features/staff/catalogue/widgets/catalogue_item_row.h"

#include "features/staff/catalogue/widgets/catalogue_row_accessibility.h"

#include "core/api/app_exception.h"
#include "core/api/media_base_url_provider.h"
#include "core/models/media_upload.h"
#include "core/observability/error_reporter.h"
#include "core/observability/log_names.h"
#include "core/permissions/current_permissions.h"
#include "core/utils/money.h"
#include "features/staff/catalogue/data/produits_api.h"
#include "features/staff/catalogue/pages/create_menu_page.h"
#include "features/staff/catalogue/pages/create_produit_page.h"
#include "features/staff/catalogue/state/catalogue_providers.h"
#include "platform/async/launch.h"
#include "shared/actions/run_action.h"
#include "shared/components/confirm_dialog.h"
#include "shared/components/kit_icon.h"
#include "shared/components/popover/tavik_popover.h"
#include "shared/components/tavik_modal.h"
#include "shared/components/toast/toast.h"
#include "shared/components/toggle_switch.h"
#include "shared/utils/painted_text.h"
#include "shared/utils/text_measure.h"
#include "shared/widgets/icon_button.h"
#include "shared/widgets/product_image.h"
#include "shared/widgets/product_image_placeholder.h"
#include "shared/widgets/sheet_polish.h"
#include "theme/app_metrics.h"
#include "theme/context_extensions.h"

#include <QAccessible>
#include <QCursor>
#include <QHash>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QToolTip>

#include <algorithm>

namespace tavik::catalogue {
namespace {

const QString kGenericErrorText = QStringLiteral("Une erreur est survenue. Réessayez plus tard.");
const QString kDispoText = QStringLiteral("DISPONIBLE");
const QString kMoreText = QStringLiteral("Plus d'options");

// The row's measures: the picture on the left, the texts beside it, the more button on the right
// and a divider under the texts.
constexpr int kRowPictureSide = 100;
constexpr int kRowPictureRadius = radius::card;
// The texts start at x = 100 + 16 = 116, which is also where the availability box and the divider
// start.
constexpr int kRowTextLeft = kRowPictureSide + 16;
constexpr int kRowTop = 8;
constexpr int kRowBottomGap = space::related;
constexpr int kRowNamePriceGap = space::s2;
constexpr int kRowPriceBoxGap = space::s10;
constexpr int kRowMoreSide = 40;
constexpr int kRowMoreGap = space::group;
constexpr int kMoreIconSide = 18;
// Inside the availability box: its 1 px frame, then the label and the switch.
constexpr int kDispoLabelLeft = 11;
// The switch stands in the middle of the box's height, and the label on the same line.
constexpr int kDispoInsetTop = (CatalogueItemRow::kDispoHeight - ToggleSwitch::kSize.height()) / 2;
// Counted from the box's outer right edge: in the 155 px box the switch ends at x = 148.
constexpr int kDispoSwitchRight = 7;

// Texts wrap at words and stand at the top of their box, as word-wrapped labels do.
constexpr int kRowTextMeasureFlags = Qt::AlignLeft | Qt::TextWordWrap;
// The paint boxes have the measured height of their text, so centring vertically inside them moves
// nothing. The wrapping flag has to match the measuring flags, or the painted lines would break
// elsewhere than the measured ones.
constexpr int kRowTextPaintFlags = Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap;

// The message of a refused availability change, by failure kind.
FailureText dispoFailureText() {
    // Built afresh for each call because the callers alter their copy: `changeDisponible` adds a
    // rollback, and `proposerRetraitDeLaCarte` replaces the title and the place reported.
    return {.title = QStringLiteral("Modification impossible"),
            .forbidden = QStringLiteral("Vous n'avez pas les droits pour modifier la disponibilité."),
            .notFound = QStringLiteral("Cet article n'existe plus."),
            .other = QStringLiteral("La disponibilité n’a pas pu être mise à jour. Réessayez."),
            .where = QStringLiteral("CatalogueItemRow::changeDisponible"),
            .fault = kGenericErrorText};
}

AppTextStyle itemNameStyle(const QWidget* context) {
    return textStyles(context).bodyLarge.weight(600).withColor(colors(context).textPrimary);
}

AppTextStyle itemPriceStyle(const QWidget* context) {
    return textStyles(context).bodyMedium.withColor(colors(context).textSecondary);
}

AppTextStyle dispoLabelStyle(const QWidget* context) {
    AppTextStyle style = textStyles(context).labelMedium.weight(600).withColor(colors(context).textPrimary);
    style.letterSpacing = 0.2;
    return style;
}

void paintRowText(QPainter& painter, const AppTextStyle& style, const QRect& box, int flags,
                  const QString& text) {
    painter.setPen(style.color);
    paintText(painter, style.font(), box, flags, text);
}

// The availability box's 1 px frame with its 10 px corners, as a sheet's rounded border draws it:
// each straight edge filled, each corner stroked as two arcs meeting at its middle, the edges
// bottom, right, left and top in turn, nothing past the box.
void drawDispoFrame(QPainter& into, const QColor& border) {
    constexpr int w = CatalogueItemRow::kDispoWidth;
    constexpr int h = CatalogueItemRow::kDispoHeight;
    constexpr qreal r = 10;
    const auto edge = [&into, &border](const QRectF& box) {
        into.save();
        into.setPen(Qt::NoPen);
        into.setBrush(border);
        into.drawRect(box);
        into.restore();
    };
    const auto arcs = [&into, &border](const QRectF& first, int firstStart, int firstSpan,
                                       const QRectF& second, int secondStart, int secondSpan) {
        into.save();
        into.setBrush(Qt::NoBrush);
        QPen pen(border, 1, Qt::SolidLine, Qt::FlatCap);
        // Square caps carry each stroke half a pixel past its ends, so the two arcs of a corner
        // overlap at its middle and run into the straight edges.
        pen.setCapStyle(Qt::SquareCap);
        into.setPen(pen);
        into.drawArc(first, firstStart, firstSpan);
        into.drawArc(second, secondStart, secondSpan);
        into.restore();
    };
    into.save();
    into.setClipRect(QRect(0, 0, w, h), Qt::IntersectClip);
    into.setRenderHint(QPainter::Antialiasing);
    // The rectangle follows the middle of the 1 px stroke: 0.5 in from the box and 19 wide, it
    // gives a radius of 9.5 around (10, 10), so the ink lies between radius 9 and 10. The other
    // corners are this one moved by 155 - 20 = 135 across and 36 - 20 = 16 down.
    const QRectF topLeftArc(0.5, 0.5, 2 * r - 1, 2 * r - 1);
    const QRectF topRightArc = topLeftArc.translated(w - 2 * r, 0);
    const QRectF bottomLeftArc = topLeftArc.translated(0, h - 2 * r);
    const QRectF bottomRightArc = topLeftArc.translated(w - 2 * r, h - 2 * r);
    edge(QRectF(r, h - 1, w - 2 * r, 1));
    // `drawArc` counts in sixteenths of a degree from three o'clock, counter-clockwise when
    // positive. Here both arcs start at the bottom (-90°): the left one runs clockwise to -135°,
    // the right one counter-clockwise to -45°, each stopping at the middle of its corner, where
    // the side edge's arcs take over.
    arcs(bottomLeftArc, -90 * 16, -45 * 16, bottomRightArc, -90 * 16, 45 * 16);
    edge(QRectF(w - 1, r, 1, h - 2 * r));
    arcs(topRightArc, 45 * 16, -45 * 16, bottomRightArc, 315 * 16, 45 * 16);
    edge(QRectF(0, r, 1, h - 2 * r));
    arcs(topLeftArc, 135 * 16, 45 * 16, bottomLeftArc, 180 * 16, 45 * 16);
    edge(QRectF(r, 0, w - 2 * r, 1));
    arcs(topLeftArc, 135 * 16, -45 * 16, topRightArc, 45 * 16, 45 * 16);
    into.restore();
}

// The frame over the ground it stands on. Its corners blend strokes over strokes, which a copy
// blended apart from its ground would round otherwise (paintCopied draws such a drawing afresh):
// the rows stand on the page's plain background, so the frame is drawn once over that colour and
// the box copied whole, opaque.
void paintDispoFrame(QPainter& painter, const QPoint& topLeft, const QColor& border, const QColor& ground) {
    // Shared by all rows, since the frame depends on its two colours only. A row repainted in
    // colours already seen costs one image copy instead of antialiased drawing.
    static QHash<QPair<QRgb, QRgb>, QImage> framesByColours;
    const QPair<QRgb, QRgb> key(border.rgba(), ground.rgba());
    auto it = framesByColours.constFind(key);
    if (it == framesByColours.cend()) {
        // Theme changes add colour pairs, so the cache is emptied when it holds 16. That
        // invalidates `it`, which the insert below sets again before it is read.
        if (framesByColours.size() >= 16) {
            framesByColours.clear();
        }
        QImage frame(CatalogueItemRow::kDispoWidth, CatalogueItemRow::kDispoHeight,
                     QImage::Format_ARGB32_Premultiplied);
        frame.fill(ground);
        QPainter into(&frame);
        drawDispoFrame(into, border);
        // The painter ends before the image goes into the hash: a QImage copied while it is still
        // being painted on is copied in full instead of shared.
        into.end();
        it = framesByColours.insert(key, frame);
    }
    // The image holds exactly 155 by 36 pixels with the ground already in it. It can stand in for
    // the drawing only if that ground is opaque, as a translucent one would be blended a second
    // time over the page, and if the painter neither scales, rotates nor fades. Otherwise the
    // frame is drawn directly, without the ground.
    if (ground.alpha() == 255 && painter.deviceTransform().type() <= QTransform::TxTranslate &&
        painter.opacity() == 1.0) {
        painter.drawImage(topLeft, *it);
        return;
    }
    painter.save();
    painter.translate(topLeft);
    drawDispoFrame(painter, border);
    painter.restore();
}

// Tells a screen reader, when one listens, what changed on a part of the row.
void announceStateChange(CatalogueItemRow* row, CatalogueItemRow::Part part, QAccessible::State changed) {
    // Nothing is built while no assistive technology listens, which keeps state changes cheap on a
    // page of many rows.
    if (QAccessible::isActive()) {
        QAccessibleStateChangeEvent event(row, changed);
        event.setChild(catalogueRowChildIndex(part));
        QAccessible::updateAccessibility(&event);
    }
}

// The row is one widget, so moving between its two parts gives Qt no focus change to report. The
// event names the part by its child index instead.
void announceFocus(CatalogueItemRow* row, CatalogueItemRow::Part part) {
    if (QAccessible::isActive()) {
        QAccessibleEvent event(row, QAccessible::Focus);
        event.setChild(catalogueRowChildIndex(part));
        QAccessible::updateAccessibility(&event);
    }
}

}  // namespace

// `item_` is declared before `price_` and `disponible_` in the class, so it is filled first. The
// two read the member, because the parameter has been moved from by then; reordering the fields
// would break this.
CatalogueItemRow::CatalogueItemRow(Scope scope, CatalogueItem item, QWidget* parent)
    : QWidget(parent),
      scope_(scope),
      item_(std::move(item)),
      price_(formatPriceDoubleToFrench(item_.prix)),
      disponible_(item_.disponible) {
    // Before the row's name, which makes its accessible element.
    installCatalogueRowAccessibility();
    setObjectName(QStringLiteral("catalogueItemRow"));
    setAccessibleName(item_.nom);
    setAccessibleDescription(price_);
    // No label widget holds these texts since they are painted, so the property lists them as
    // plain strings.
    setProperty("shownTexts", QStringList{item_.nom, price_, kDispoText});
    // Without this attribute Qt sends no hover events, and `event` could not follow the pointer
    // between the parts.
    setAttribute(Qt::WA_Hover);
    // Neither part takes input until its permission is granted; `updateFocusPolicy` opens the row
    // to the tab key then.
    setFocusPolicy(Qt::NoFocus);

    // Both permission flags start as false, so a first call with false returns early and one with
    // true switches the part on. A later change of permission goes through the same methods.
    scope_.listen(
        hasPermissionProvider(PermissionCode::productsDisponibility), this,
        [this](bool allowed) { enableDispo(allowed); }, FireImmediately);
    scope_.listen(
        hasPermissionProvider(PermissionCode::productsManage), this,
        [this](bool granted) { showMore(granted); }, FireImmediately);

    if (const auto address = resolveMediaUrl(item_.pathImage, scope_.read(mediaBaseUrlProvider))) {
        fetchProductImage(*address, this, [this](const QImage& image) {
            picture_ = image;
            // Only the picture's square is repainted: the row reserves those 100 by 100 pixels
            // from the start, so an arriving picture moves nothing and needs no new layout.
            update(QRect(0, kRowTop, kRowPictureSide, kRowPictureSide));
        });
    }
}

void CatalogueItemRow::enableDispo(bool allowed) {
    if (allowed == dispoEnabled_) {
        return;
    }
    dispoEnabled_ = allowed;
    if (!allowed) {
        // A press in progress is dropped with the permission, so the release that follows finds
        // nothing to activate.
        if (pressed_ == Part::dispo) {
            pressed_ = Part::none;
        }
    }
    updateFocusPolicy();
    updatePart(Part::dispo);
    QAccessible::State changed;
    // In a state change event the bits mark which states changed, not their new values. `disabled`
    // is therefore set both when the switch is enabled and when it is disabled.
    changed.disabled = true;
    announceStateChange(this, Part::dispo, changed);
}

void CatalogueItemRow::showMore(bool granted) {
    if (granted == moreGranted_) {
        return;
    }
    moreGranted_ = granted;
    // The part vanishes under the pointer, so its hover, press and hand cursor are cleared here
    // rather than left until the pointer next moves.
    if (!granted && (hovered_ == Part::more || pressed_ == Part::more)) {
        hovered_ = pressed_ = Part::none;
        unsetCursor();
    }
    updateFocusPolicy();
    // The texts take the button's room when it goes; a row not placed yet is measured once placed.
    placement_ = {};
    minimumWidth_ = -1;
    if (testAttribute(Qt::WA_Resized)) {
        updateGeometry();
        update();
    }
}

// Keeps one result, for the last width asked. The reference returned points into that cache, so a
// call with another width changes what it refers to. The initial width of -1 matches no real width
// and so forces a measurement; `showMore` resets to it because the button changes the room for the
// texts.
const CatalogueItemRow::Placement& CatalogueItemRow::placementFor(int width) const {
    if (placement_.width == width) {
        return placement_;
    }
    Placement p;
    p.width = width;
    // Without the more button a row 600 wide leaves 600 - 116 = 484 for the texts. A row 100 wide
    // would give -16, which is raised to 0.
    p.textWidth = std::max(0, width - kRowTextLeft - (moreGranted_ ? kRowMoreGap + kRowMoreSide : 0));
    const QRect name =
        measuredTextRect(itemNameStyle(this).font(), item_.nom, p.textWidth, kRowTextMeasureFlags);
    const QRect price =
        measuredTextRect(itemPriceStyle(this).font(), price_, p.textWidth, kRowTextMeasureFlags);
    p.nameHeight = name.height();
    p.priceHeight = price.height();
    p.nameWidth = name.width();
    p.priceWidth = price.width();
    // The picture's 100 px set the height until the two texts, their gaps and the 36 px box
    // together need more, as when a long name wraps over several lines.
    p.bodyHeight = std::max(kRowPictureSide,
                            p.nameHeight + kRowNamePriceGap + p.priceHeight + kRowPriceBoxGap + kDispoHeight);
    placement_ = p;
    return placement_;
}

int CatalogueItemRow::heightForWidth(int width) const {
    // The last pixel is the divider's, which `paintEvent` draws at the bottom of the widget.
    return kRowTop + placementFor(width).bodyHeight + kRowBottomGap + 1;
}

QSize CatalogueItemRow::minimumSizeHint() const {
    if (minimumWidth_ < 0) {
        // The texts wrap down to their longest word; the box keeps its width. Texts placed already
        // and no wider than the box have no word wider either: they are not measured again.
        int widest = kDispoWidth;
        if (placement_.width < 0 || placement_.nameWidth > widest || placement_.priceWidth > widest) {
            // Measured at width 0 every word wraps onto a line of its own, so the width that comes
            // back is that of the longest word.
            const int nameWidth =
                measuredTextRect(itemNameStyle(this).font(), item_.nom, 0, kRowTextMeasureFlags).width();
            const int priceWidth =
                measuredTextRect(itemPriceStyle(this).font(), price_, 0, kRowTextMeasureFlags).width();
            widest = std::max({widest, nameWidth, priceWidth});
        }
        // With no word wider than the box and no more button this gives 116 + 155 = 271. The
        // result is kept until `showMore` sets it back to -1.
        minimumWidth_ = kRowTextLeft + widest + (moreGranted_ ? kRowMoreGap + kRowMoreSide : 0);
    }
    // The height is a floor that counts the picture only; the height needed for wrapped texts
    // comes from `heightForWidth`.
    return {minimumWidth_, kRowTop + kRowPictureSide + kRowBottomGap + 1};
}

QSize CatalogueItemRow::sizeHint() const {
    // Takes the row's present width when that is above the minimum, so the height hinted belongs
    // to the texts as they wrap now.
    const int width = std::max(minimumSizeHint().width(), this->width());
    return {width, heightForWidth(width)};
}

QRect CatalogueItemRow::partRect(Part part) const {
    // Painting, hit tests, the tooltip and the popover's anchor all take their rectangles from
    // here. A change to the sums must keep step with the text boxes in `paintEvent`, which add up
    // the same heights and gaps.
    const Placement& p = placementFor(width());
    switch (part) {
        case Part::dispo:
            return {kRowTextLeft, kRowTop + p.nameHeight + kRowNamePriceGap + p.priceHeight + kRowPriceBoxGap,
                    kDispoWidth, kDispoHeight};
        case Part::more:
            if (!moreGranted_) {
                return {};
            }
            // Centred on the body rather than on the whole widget: with a body of 100 the button's
            // top is 8 + (100 - 40) / 2 = 38.
            return {width() - kRowMoreSide, kRowTop + (p.bodyHeight - kRowMoreSide) / 2, kRowMoreSide,
                    kRowMoreSide};
        case Part::none:
            break;
    }
    return {};
}

QString CatalogueItemRow::partName(Part part) const {
    switch (part) {
        case Part::dispo:
            return kDispoText;
        case Part::more:
            return kMoreText;
        case Part::none:
            break;
    }
    return {};
}

CatalogueItemRow::Part CatalogueItemRow::partAt(const QPoint& position) const {
    // Goes by geometry alone, so a disabled availability box is still found; whether it reacts is
    // for `takesInput`. A hidden more button has an empty rectangle, which contains no point.
    for (const Part part : {Part::dispo, Part::more}) {
        if (partRect(part).contains(position)) {
            return part;
        }
    }
    return Part::none;
}

bool CatalogueItemRow::takesInput(Part part) const {
    // `Part::none` gives false, so callers can pass a hit test's result or `focus_` without
    // checking it first.
    return part == Part::dispo ? dispoEnabled_ : part == Part::more && moreGranted_;
}

CatalogueItemRow::Part CatalogueItemRow::focusedPart() const {
    // `focus_` outlives the focus itself, so that the row can resume on the same part; callers who
    // want the real focus ask here.
    return hasFocus() ? focus_ : Part::none;
}

void CatalogueItemRow::updatePart(Part part) {
    // A row not shown yet is painted whole as it shows, and measured at the width it shows at.
    if (!isVisible()) {
        return;
    }
    // `Part::none` and a hidden more button have empty rectangles, so `setPressed` can pass its
    // old and new parts without sorting them out.
    const QRect area = partRect(part);
    if (!area.isEmpty()) {
        update(area);
    }
}

void CatalogueItemRow::updateFocusPolicy() {
    const bool any = takesInput(Part::dispo) || takesInput(Part::more);
    // Must run after a permission flag has changed. If the part holding the focus no longer takes
    // input, the focus goes to the other part when that one does, the switch being tried first.
    if (!takesInput(focus_)) {
        focus_ = takesInput(Part::dispo) ? Part::dispo : takesInput(Part::more) ? Part::more : Part::none;
    }
    // A click on the switch takes the focus (as a switch does), on the more button it does not:
    // the row takes it by the keyboard only, and the switch's press gives it.
    setFocusPolicy(any ? Qt::TabFocus : Qt::NoFocus);
    // A new policy does not take the focus from a widget that already has it, so it is given up
    // explicitly.
    if (!any && hasFocus()) {
        clearFocus();
    }
}

void CatalogueItemRow::setHovered(Part part) {
    // Hover moves arrive in numbers; those that stay within one part stop here, without a repaint
    // or a cursor change.
    if (part == hovered_) {
        return;
    }
    const Part before = std::exchange(hovered_, part);
    // Only the more button shows the pointer; both show the hand.
    if (before == Part::more || part == Part::more) {
        update(partRect(Part::more));
    }
    if (part == Part::none) {
        unsetCursor();
    } else {
        setCursor(Qt::PointingHandCursor);
    }
}

void CatalogueItemRow::setPressed(Part part) {
    if (part == pressed_) {
        return;
    }
    const Part before = std::exchange(pressed_, part);
    updatePart(before);
    updatePart(part);
}

void CatalogueItemRow::activate(Part part) {
    // Checked again at this point because the permission may have gone between press and release,
    // and because callers outside the class can name any part. `Part::none` fails the check too,
    // so the `else` below means the more button.
    if (!takesInput(part)) {
        return;
    }
    if (part == Part::dispo) {
        changeDisponible();
    } else {
        openMore();
    }
}

bool CatalogueItemRow::event(QEvent* event) {
    if (skipSheetPolish(this, event)) {
        return true;
    }
    switch (event->type()) {
        case QEvent::HoverEnter:
        case QEvent::HoverMove:
            setHovered(partAt(static_cast<QHoverEvent*>(event)->position().toPoint()));
            break;
        case QEvent::HoverLeave:
            setHovered(Part::none);
            break;
        case QEvent::ToolTip: {
            const auto* help = static_cast<QHelpEvent*>(event);
            if (partAt(help->pos()) == Part::more) {
                QToolTip::showText(help->globalPos(), kMoreText, this, partRect(Part::more));
            } else {
                QToolTip::hideText();
                // Qt offers an ignored tooltip event to the parent widget next, so a tooltip set
                // further up can still show over the rest of the row.
                event->ignore();
            }
            return true;
        }
        default:
            break;
    }
    return QWidget::event(event);
}

void CatalogueItemRow::mousePressEvent(QMouseEvent* event) {
    const Part part = partAt(event->position().toPoint());
    // The base class ignores the event, which lets a press on the plain row, on a disabled switch
    // or with another button reach the parent.
    if (event->button() != Qt::LeftButton || !takesInput(part)) {
        QWidget::mousePressEvent(event);
        return;
    }
    event->accept();
    if (part == Part::dispo) {
        // Set before `setFocus`, because `focusInEvent` keeps `focus_` for a mouse reason and
        // announces whatever part it finds there.
        focus_ = Part::dispo;
        setFocus(Qt::MouseFocusReason);
    }
    // A pointer press replaces one begun with the space bar, so losing the focus no longer cancels
    // it and the more button looks down only under the pointer.
    keyPressed_ = false;
    setPressed(part);
}

void CatalogueItemRow::mouseMoveEvent(QMouseEvent* event) {
    if (pressed_ == Part::none) {
        QWidget::mouseMoveEvent(event);
        return;
    }
    // The press follows the pointer in and out of its part, as a button's does.
    updatePart(pressed_);
    // The button's face is drawn down by comparing this with `pressed_`, so the pressed part is
    // repainted around the change.
    hovered_ = partAt(event->position().toPoint());
    updatePart(pressed_);
}

void CatalogueItemRow::mouseReleaseEvent(QMouseEvent* event) {
    const Part pressed = pressed_;
    if (event->button() != Qt::LeftButton || pressed == Part::none) {
        QWidget::mouseReleaseEvent(event);
        return;
    }
    event->accept();
    // The press ends before the action starts, so a popover or dialog opens over a row that is
    // already back at rest. Releasing over another part, say pressing the switch and letting go on
    // the more button, does nothing.
    setPressed(Part::none);
    if (partAt(event->position().toPoint()) == pressed) {
        activate(pressed);
    }
}

void CatalogueItemRow::keyPressEvent(QKeyEvent* event) {
    // A held key sends repeats; ignoring them makes one long press count once. The action waits
    // for the release, as with the mouse.
    if (event->key() == Qt::Key_Space && !event->isAutoRepeat() && takesInput(focus_)) {
        event->accept();
        keyPressed_ = true;
        setPressed(focus_);
        return;
    }
    QWidget::keyPressEvent(event);
}

void CatalogueItemRow::keyReleaseEvent(QKeyEvent* event) {
    // The press can be gone already: `focusOutEvent` and a withdrawn permission both cancel it,
    // and the release then falls through to the base class.
    if (event->key() == Qt::Key_Space && !event->isAutoRepeat() && pressed_ != Part::none) {
        event->accept();
        const Part pressed = std::exchange(pressed_, Part::none);
        keyPressed_ = false;
        updatePart(pressed);
        // Tab can move the focus within the row while the space bar is down. Pressed on the switch
        // and released on the more button, the key then activates neither.
        if (pressed == focus_) {
            activate(pressed);
        }
        return;
    }
    QWidget::keyReleaseEvent(event);
}

void CatalogueItemRow::focusInEvent(QFocusEvent* event) {
    // Tab enters at the first part that takes input and Shift+Tab at the last. One of them does,
    // or the policy would be `NoFocus`. For other reasons, such as a click or the window coming
    // back, `focus_` stays as it was.
    if (event->reason() == Qt::TabFocusReason) {
        focus_ = takesInput(Part::dispo) ? Part::dispo : Part::more;
    } else if (event->reason() == Qt::BacktabFocusReason) {
        focus_ = takesInput(Part::more) ? Part::more : Part::dispo;
    }
    updatePart(focus_);
    announceFocus(this, focus_);
    QWidget::focusInEvent(event);
}

void CatalogueItemRow::focusOutEvent(QFocusEvent* event) {
    // The key's release will go to another widget, so the press is cancelled here or the part
    // would stay down.
    if (keyPressed_) {
        keyPressed_ = false;
        setPressed(Part::none);
    }
    updatePart(focus_);
    QWidget::focusOutEvent(event);
}

bool CatalogueItemRow::focusNextPrevChild(bool next) {
    // The tab key goes from the switch to the more button within the row, then on.
    if (hasFocus()) {
        // From the switch, Tab stops at the more button if it is shown; from the more button,
        // Shift+Tab returns to the switch if it is enabled. Returning true tells Qt the key has
        // been dealt with; in the remaining cases the base class moves on to another widget.
        const Part target = next ? Part::more : Part::dispo;
        if (focus_ != target && takesInput(target)) {
            updatePart(focus_);
            focus_ = target;
            updatePart(focus_);
            announceFocus(this, focus_);
            return true;
        }
    }
    return QWidget::focusNextPrevChild(next);
}

void CatalogueItemRow::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // The parts move with the texts' heights: the one under the pointer may have changed.
    if (hovered_ != Part::none) {
        // The pointer itself has not moved, so no mouse event gives a position; it is read from
        // the screen and mapped into the row.
        setHovered(partAt(mapFromGlobal(QCursor::pos())));
    }
}

void CatalogueItemRow::showDisponible(bool value) {
    // Changes what the row shows and sends nothing. Setting the value already shown neither
    // repaints nor announces.
    if (value == disponible_) {
        return;
    }
    disponible_ = value;
    updatePart(Part::dispo);
    QAccessible::State changed;
    changed.checked = true;
    announceStateChange(this, Part::dispo, changed);
}

void CatalogueItemRow::changeDisponible() {
    // Each change puts back what it found if its own call fails: the last failure decides.
    const bool value = !disponible_;
    const bool before = disponible_;
    showDisponible(value);
    FailureText failure = dispoFailureText();
    // Suppose the row shows true and is clicked twice: the first call sends false and would
    // restore true, the second sends true and would restore false. If only the first fails, the
    // row already shows true and stays so; if only the second fails, it goes back to false.
    failure.afterFailure = [this, before] { showDisponible(before); };
    runAction(
        this,
        [this, value]() -> QCoro::Task<> {
            auto sent = scope_.read(catalogueApiProvider)->setDispo(item_.id, value);
            co_await sent;
        },
        std::move(failure));
}

void CatalogueItemRow::paintEvent(QPaintEvent*) {
    const Placement& p = placementFor(width());
    const AppColors& c = colors(this);
    QPainter painter(this);
    const QRect picture(0, kRowTop, kRowPictureSide, kRowPictureSide);
    if (picture_.isNull()) {
        ProductImagePlaceholder::paintInto(painter, picture, this);
    } else {
        ProductImage::paintCover(painter, QRectF(picture), picture_, kRowPictureRadius);
    }
    paintRowText(painter, itemNameStyle(this), QRect(kRowTextLeft, kRowTop, p.textWidth, p.nameHeight),
                 kRowTextPaintFlags, item_.nom);
    paintRowText(painter, itemPriceStyle(this),
                 QRect(kRowTextLeft, kRowTop + p.nameHeight + kRowNamePriceGap, p.textWidth, p.priceHeight),
                 kRowTextPaintFlags, price_);
    // Drawn at the widget's last line rather than below the body, so it stays at the bottom if a
    // layout gives the row more height than it asked for.
    painter.fillRect(QRect(kRowTextLeft, height() - 1, width() - kRowTextLeft, 1), c.border);

    // The availability box: its frame, "DISPONIBLE" and the switch at its right.
    const QRect box = partRect(Part::dispo);
    paintDispoFrame(painter, box.topLeft(), c.border, c.background);
    const QSize track = ToggleSwitch::kSize;
    const QRect area(box.topLeft() + QPoint(kDispoWidth - kDispoSwitchRight - track.width(), kDispoInsetTop),
                     track);
    // The label gets the room between its left inset and the switch, and shares the switch's top
    // and height so that both sit on one line.
    const QRect label(box.x() + kDispoLabelLeft, box.y() + kDispoInsetTop,
                      area.x() - box.x() - kDispoLabelLeft, area.height());
    paintRowText(painter, dispoLabelStyle(this), label, Qt::AlignLeft | Qt::AlignVCenter, kDispoText);
    ToggleSwitch::paintFace(painter, area, c, disponible_, dispoEnabled_);

    if (moreGranted_) {
        const Part focused = focusedPart();
        paintRoundIconFace(painter, partRect(Part::more), KitIcon::moreVertical, std::nullopt, kMoreIconSide,
                           c,
                           {.enabled = true,
                            .hovered = hovered_ == Part::more,
                            .down = pressed_ == Part::more && (keyPressed_ || hovered_ == Part::more),
                            .focused = focused == Part::more});
    }
}

void CatalogueItemRow::openMore() {
    // Each entry starts a task of its own through `onModifier` or `onSupprimer`, so the popover's
    // task does not wait for an edit or a deletion to end.
    launch(this, showTavikPopover(this,
                                  {{KitIcon::editNote, QStringLiteral("Modifier"), [this] { onModifier(); }},
                                   {KitIcon::trash, QStringLiteral("Supprimer"), [this] { onSupprimer(); }}},
                                  partRect(Part::more)));
}

void CatalogueItemRow::onModifier() {
    launch(this, [this]() -> QCoro::Task<> { co_await modifier(); });
}

void CatalogueItemRow::onSupprimer() {
    launch(this, [this]() -> QCoro::Task<> { co_await supprimer(); });
}

QCoro::Task<> CatalogueItemRow::modifier() {
    // The catalogue can be rebuilt while this waits, which may destroy the row. `alive` tells
    // whether it still exists, and `scope` and `isMenu` are copies, so they stay readable either
    // way.
    QPointer<CatalogueItemRow> alive(this);
    const Scope scope = scope_;
    const bool isMenu = item_.isMenu;
    // A coroutine lambda reads its captures from the closure object, not from its own frame.
    // `edit` must therefore stay a named local that lives until `editing` has been awaited;
    // calling a temporary lambda would leave the captures dangling.
    auto edit = [this, alive, scope, isMenu, id = item_.id]() -> QCoro::Task<> {
        std::unique_ptr<QWidget> page;
        if (isMenu) {
            auto read = scope.read(catalogueApiProvider)->getMenuDetail(id);
            // The detail is loaded before a page is made, so a failed load ends in the messages
            // below without an empty form appearing first.
            MenuDetail menu = co_await read;
            if (!alive) {
                co_return;
            }
            page = std::make_unique<CreateMenuPage>(scope, std::move(menu));
        } else {
            auto read = scope.read(produitsApiProvider)->getDetail(id);
            ProduitDetail produit = co_await read;
            if (!alive) {
                co_return;
            }
            page = std::make_unique<CreateProduitPage>(scope, std::move(produit));
        }
        auto shown = showTavikModalAny(this, std::move(page), {.isScrollControlled = true});
        co_await shown;
        // Saved or not, the card is read again.
        if (alive) {
            scope.invalidate(catalogueProvider);
        }
    };
    auto editing = attemptAction(
        this, edit(),
        {.title = QStringLiteral("Édition impossible"),
         .forbidden = isMenu ? QStringLiteral("Vous n'avez pas les droits pour modifier ce menu.")
                             : QStringLiteral("Vous n'avez pas les droits pour modifier ce produit."),
         .notFound =
             isMenu ? QStringLiteral("Ce menu n'existe plus.") : QStringLiteral("Ce produit n'existe plus."),
         .other = isMenu ? QStringLiteral("Impossible de charger ce menu. Réessayez plus tard.")
                         : QStringLiteral("Impossible de charger ce produit. Réessayez plus tard."),
         .where = isMenu ? QStringLiteral("CatalogueItemRow._onModifier (menu)")
                         : QStringLiteral("CatalogueItemRow._onModifier"),
         .fault = kGenericErrorText});
    co_await editing;
}

QCoro::Task<> CatalogueItemRow::supprimer() {
    QPointer<CatalogueItemRow> alive(this);
    const Scope scope = scope_;
    // Copied because the name, id and kind are needed after waits during which the row may go
    // away.
    const CatalogueItem item = item_;
    const ConfirmQuestion question{
        .title =
            item.isMenu ? QStringLiteral("Supprimer le menu ?") : QStringLiteral("Supprimer le produit ?"),
        .message = QStringLiteral("Voulez-vous vraiment supprimer ") +
                   (item.isMenu ? QStringLiteral("ce menu") : QStringLiteral("ce produit")) +
                   QStringLiteral(" « ") + item.nom + QStringLiteral(" » ? Cette action est irréversible."),
        .confirmLabel = QStringLiteral("Supprimer"),
        .isDestructive = true};
    auto asked = showConfirmDialog(this, question, false);
    const bool confirmed = co_await asked;
    if (!confirmed || !alive) {
        co_return;
    }
    // Three states: empty when there is nothing to propose, false when the item is refused
    // deletion but still on the card, true when it is already off it.
    std::optional<bool> dejaRetire;
    try {
        if (item.isMenu) {
            auto deleted = scope.read(catalogueApiProvider)->deleteMenu(item.id);
            co_await deleted;
        } else {
            auto deleted = scope.read(catalogueApiProvider)->deleteProduit(item.id);
            co_await deleted;
        }
        if (!alive) {
            co_return;
        }
        Toast::success(
            this, item.isMenu ? QStringLiteral("Menu supprimé") : QStringLiteral("Produit supprimé"),
            QStringLiteral("« ") + item.nom + QStringLiteral(" » a été supprimé de votre catalogue."));
        scope.invalidate(catalogueProvider);
        co_return;
    } catch (const AppException& e) {
        if (!alive) {
            co_return;
        }
        // Other conflicts are treated as plain failures: only these two codes mean that past
        // orders hold the item.
        const bool dejaCommande =
            e.kind() == AppErrorKind::conflict && (e.code() == QStringLiteral("PRODUIT_DEJA_COMMANDE") ||
                                                   e.code() == QStringLiteral("FORMULE_DEJA_COMMANDEE"));
        if (dejaCommande) {
            // The server's word on the availability wins over the row's, which may be stale.
            bool disponible = item.disponible;
            // Each level is checked before it is read; if the field is missing or not a boolean,
            // the value copied from the item stands. An answer holding `disponible: false` makes
            // `dejaRetire` true.
            if (e.extra() && e.extra()->isObject() && (*e.extra())["disponible"].isBool()) {
                disponible = (*e.extra())["disponible"].toBool();
            }
            dejaRetire = !disponible;
        } else {
            QString text = QStringLiteral("La suppression a échoué. Réessayez plus tard.");
            // For a menu, a forbidden deletion can also mean that an unpaid order uses it, so its
            // message gives both reasons; a product's speaks of rights only.
            if (e.kind() == AppErrorKind::forbidden) {
                text = item.isMenu ? QStringLiteral(
                                         "Ce menu ne peut pas être supprimé car il est utilisé dans une "
                                         "commande non payée, ou vous n’avez pas les droits.")
                                   : QStringLiteral("Vous n'avez pas les droits pour supprimer ce produit.");
            } else if (e.kind() == AppErrorKind::notFound) {
                text = item.isMenu ? QStringLiteral("Ce menu n'existe plus.")
                                   : QStringLiteral("Ce produit n'existe plus.");
            }
            Toast::error(this, QStringLiteral("Suppression impossible"), text);
            co_return;
        }
    } catch (const std::exception&) {
        // Logged even if the row is gone, while the toast needs the row. `std::current_exception`
        // has to be called here, inside the handler, to have an exception to return.
        ErrorReporter::log(QStringLiteral("Unhandled exception in CatalogueItemRow._onSupprimer"),
                           log_names::kTavik, std::current_exception());
        if (alive) {
            Toast::error(this, QStringLiteral("Erreur"), kGenericErrorText);
        }
        co_return;
    }
    // Tests whether a value is present, not what it is: false must also lead to the proposal. The
    // wait stands after the handlers because C++ does not allow `co_await` inside a `catch` block.
    if (dejaRetire) {
        auto proposed = proposerRetraitDeLaCarte(*dejaRetire);
        co_await proposed;
    }
}

QCoro::Task<> CatalogueItemRow::proposerRetraitDeLaCarte(bool dejaRetire) {
    QPointer<CatalogueItemRow> alive(this);
    const Scope scope = scope_;
    const CatalogueItem item = item_;
    // Runs before the first wait, so `this` is used without a check; the caller has tested `alive`
    // and not suspended since.
    if (dejaRetire) {
        Toast::info(this, QStringLiteral("Suppression impossible"),
                    item.isMenu
                        ? QStringLiteral("Cette formule a déjà été commandée : on la garde pour l’historique "
                                         "des ventes. Elle est déjà retirée de la carte.")
                        : QStringLiteral("Ce produit a déjà été commandé : on le garde pour l’historique des "
                                         "ventes. Il est déjà retiré de la carte."));
        co_return;
    }
    const QString message =
        item.isMenu
            ? QStringLiteral("La formule « ") + item.nom +
                  QStringLiteral(
                      " » a déjà été commandée. Pour garder l’historique de vos ventes complet, elle ne "
                      "peut pas être supprimée.\n\nVous pouvez la retirer de la carte : vos clients et "
                      "votre équipe ne pourront plus la commander, et ses ventes passées restent intactes.")
            : QStringLiteral("Le produit « ") + item.nom +
                  QStringLiteral(
                      " » a déjà été commandé. Pour garder l’historique de vos ventes complet, il ne "
                      "peut pas être supprimé.\n\nVous pouvez le retirer de la carte : vos clients et "
                      "votre équipe ne pourront plus le commander, et ses ventes passées restent intactes.");
    const ConfirmQuestion question{.title = QStringLiteral("Suppression impossible"),
                                   .message = message,
                                   .confirmLabel = QStringLiteral("Retirer de la carte")};
    auto asked = showConfirmDialog(this, question);
    const bool confirmed = co_await asked;
    if (!confirmed || !alive) {
        co_return;
    }
    // Taking an item off the card is the same availability call as the switch makes, so the same
    // messages serve, with another title. No rollback is added, since the row shows no change
    // before the server has accepted it.
    FailureText failure = dispoFailureText();
    failure.title = QStringLiteral("Retrait impossible");
    failure.where = QStringLiteral("CatalogueItemRow._proposerRetraitDeLaCarte");
    auto sent =
        attemptAction(this, scope.read(catalogueApiProvider)->setDispo(item.id, false), std::move(failure));
    const bool retire = co_await sent;
    // A false result means the call failed and `attemptAction` was given the texts for it, so
    // nothing more is said here.
    if (!retire || !alive) {
        co_return;
    }
    Toast::success(
        this, QStringLiteral("Retiré de la carte"),
        QStringLiteral("« ") + item.nom +
            QStringLiteral(" » n’est plus proposé à vos clients. Son historique de ventes est conservé."));
    // `disponible_` is left alone: the new availability comes with the catalogue when it is read
    // again.
    scope.invalidate(catalogueProvider);
}

}  // namespace tavik::catalogue
