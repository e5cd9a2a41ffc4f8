/*
 * Paints one line of a goods-receipt check as a single widget and turns clicks into edits of that
 * line. place() works out, for a given width, the rectangles of the tiles, the buttons and the
 * banner; height requests, painting and hit tests rely on that result, which is cached with the
 * width it was made for. A left click is matched to a zone, then tap() opens a dialog or writes at
 * once through the check's notifier. The card does not alter its own copy of the line: new content
 * comes in through setLigne(), which places and repaints.
 */
#include "features/staff/stocks/entree_stock/widgets/pointage_ligne_card.h"

#include "core/utils/money.h"
#include "features/staff/stocks/entree_stock/state/entree_stock_notifier.h"
#include "features/staff/stocks/entree_stock/widgets/entree_stock_article_picker.h"
#include "platform/async/launch.h"
#include "shared/components/kit_icon.h"
#include "shared/components/toast/toast.h"
#include "shared/utils/text_measure.h"
#include "shared/widgets/sheets/note_edit_sheet.h"
#include "shared/widgets/sheets/qty_edit_sheet.h"
#include "theme/app_metrics.h"
#include "theme/context_extensions.h"

#include <QEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>

#include <cmath>

namespace tavik::stocks {

using namespace Qt::StringLiterals;

namespace {

constexpr int kPadding = space::s14;
constexpr int kGapX = space::item;
constexpr int kGapY = space::s10;
constexpr int kArticleMax = 240;
constexpr int kTileHeight = 44;
constexpr int kButtonHeight = 40;
constexpr int kIcon = 16;

// The fonts have a function each because they are needed twice, to measure in place() and to draw
// in paintEvent(). Measuring with another font than the one drawn would cut text or wrap it on
// more lines than the height allows for.
QFont titleFont() {
    return textStyles().bodyMedium.weight(600).font();
}
QFont smallFont() {
    return textStyles().bodySmall.font();
}
QFont tileLabelFont() {
    return textStyles().labelSmall.weight(700).font();
}
QFont tileValueFont() {
    return textStyles().titleSmall.weight(700).font();
}
QFont bannerFont() {
    return textStyles().bodySmall.weight(600).font();
}
QFont buttonFont() {
    return textStyles().labelMedium.weight(600).font();
}

int textWidth(const QFont& font, const QString& text) {
    return QFontMetrics(font).horizontalAdvance(text);
}

// A stroke is centred on its path, so the path is drawn in by half the pen: with a pen of 2 it is
// inset by 1 and the border ends on the edge of r. Without this, half the border would fall
// outside. A pen of 0 gives a plain fill, and `border` is then not read.
void fillBox(QPainter& p, const QRectF& r, qreal radius, const QColor& fill, const QColor& border,
             qreal pen) {
    QPainterPath path;
    const qreal inset = pen / 2.0;
    path.addRoundedRect(r.adjusted(inset, inset, -inset, -inset), radius, radius);
    p.fillPath(path, fill);
    if (pen > 0) {
        p.setPen(QPen(border, pen));
        p.drawPath(path);
    }
}

}  // namespace

PointageLigneCard::PointageLigneCard(Scope scope, EntreeStockArgs args, int index, LignePointage ligne,
                                     std::optional<QString> fournisseurId, QWidget* parent)
    : QWidget(parent),
      scope_(scope),
      args_(std::move(args)),
      index_(index),
      ligne_(std::move(ligne)),
      fournisseurId_(std::move(fournisseurId)) {
    setObjectName(u"pointageLigneCard"_s);
    // Fixed vertically, so that the layout gives the card the height that goes with its width and
    // does not stretch it when there is room to spare.
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    // The corners outside the rounded box are left unpainted, so the parent's ground has to be
    // drawn beneath the card.
    setAttribute(Qt::WA_OpaquePaintEvent, false);
    setCursor(Qt::ArrowCursor);
}

void PointageLigneCard::setLigne(int index, const LignePointage& ligne,
                                 const std::optional<QString>& fournisseurId) {
    // Stored before the comparison because the index can change alone. Later edits must then go to
    // the new index, yet nothing drawn depends on it, so there is no repaint.
    index_ = index;
    if (ligne == ligne_ && fournisseurId == fournisseurId_) {
        return;
    }
    // -1 when there is no valid placement. It cannot equal a computed height, which is positive,
    // so the layout is then asked again below.
    const int before = placedWidth_ >= 0 ? placement_.height : -1;
    ligne_ = ligne;
    fournisseurId_ = fournisseurId;
    // The cached placement was measured with the old texts. It has to be marked stale even when
    // the card has no width yet: nothing is placed here in that case, and the next resize or paint
    // must not reuse it.
    placedWidth_ = -1;
    if (width() > 0) {
        placement_ = place(width());
        placedWidth_ = width();
    }
    // A new layout is asked for only when the height moved. A gap that appears or goes leaves it
    // alone in the usual case, as the banner's room is reserved; a title that grows to a second
    // line can change it.
    if (before != placement_.height) {
        updateGeometry();
    }
    update();
}

QString PointageLigneCard::titre() const {
    if (!ligne_.aArticle()) {
        return u"Article à relier"_s;
    }
    return ligne_.inventoryItemLibelle.value_or(u"Article"_s);
}

// Nothing for a line not yet checked, whatever its gap, and nothing for an exact one. The sign
// picks the word and the figures lose it: a gap of -2 is shown as "Manquant" with 2, a gap of 3 as
// "Excédent" with 3.
std::optional<QString> PointageLigneCard::banniere() const {
    const double ecart = ligneEcartQuantite(ligne_);
    if (!ligne_.estPointee() || ecart == 0) {
        return std::nullopt;
    }
    return (ecart > 0 ? u"Excédent"_s : u"Manquant"_s) + u" de "_s + formatQuantitePointage(std::abs(ecart)) +
           u' ' + ligne_.inventoryItemUnite.value_or(QString()) + u" · "_s +
           formatPriceDoubleToFrench(std::abs(ligneEcartValeurHt(ligne_))) + u" HT"_s;
}

// Changes no member, so that a layout can ask for the height at several widths without disturbing
// what is on screen. A caller that stores the result must set placedWidth_ with it, or the cache
// would answer for the wrong width.
PointageLigneCard::Placement PointageLigneCard::place(int width) const {
    Placement out;
    const int inner = std::max(1, width - 2 * kPadding);
    const QFontMetrics small(smallFont());
    // The article block: its title on at most two lines, then its details.
    const int articleWidth = std::min(kArticleMax, inner);
    const int titleLine = QFontMetrics(titleFont()).lineSpacing();
    int articleHeight = std::min(
        measuredTextRect(titleFont(), titre(), articleWidth, Qt::TextWordWrap).height(), 2 * titleLine);
    // One small line for each detail present: a unit and an ordered quantity without a
    // contenantLibelle add two. paintEvent() draws under these same three conditions; a detail
    // added on one side only would run over the box or leave a hole.
    articleHeight +=
        small.lineSpacing() * ((ligne_.inventoryItemUnite ? 1 : 0) + (ligne_.quantiteCommandee ? 1 : 0) +
                               (ligne_.contenantLibelle ? 1 : 0));
    // The wider of the value and the label "PU HT", plus 24, but not less than the minimum. With a
    // minimum of 56 and a label of 30, a value of 40 gives 64, and a value of 20 gives 54, raised
    // to 56.
    const auto tileWidth = [](const QString& value, int minimum) {
        return std::max(
            minimum,
            std::max(textWidth(tileValueFont(), value), textWidth(tileLabelFont(), u"PU HT"_s)) + 24);
    };
    const auto buttonWidth = [](const QString& label) {
        return kIcon + 6 + textWidth(buttonFont(), label) + 28;
    };

    // The order here is the order on screen and the order of wrapping. Widths follow the text
    // shown, so "À saisir" and a typed quantity may differ; the minimums keep short values from
    // shifting the boxes that follow.
    QList<std::pair<Box::Kind, QSize>> sizes{
        {Box::article, {articleWidth, std::max(articleHeight, titleLine)}},
        {Box::reste, {tileWidth(formatQuantitePointage(ligneQuantiteAttendue(ligne_)), 56), kTileHeight}},
        {Box::recu,
         {tileWidth(ligne_.estPointee() ? formatQuantitePointage(ligne_.quantiteRecue) : u"À saisir"_s, 88),
          kTileHeight}},
        {Box::prix, {tileWidth(formatPriceDoubleToFrench(ligne_.prixUnitaire), 88), kTileHeight}},
    };
    // Without this box zoneRect() returns an empty rectangle for the zone, so no click reaches
    // changerArticle() on the other kinds of check.
    if (estEFacture(args_)) {
        sizes.append(
            {Box::relier, {buttonWidth(ligne_.aArticle() ? u"Changer"_s : u"Relier"_s), kButtonHeight}});
    }
    sizes.append({Box::note, {buttonWidth(u"Note"_s), kButtonHeight}});
    sizes.append({Box::conforme, {buttonWidth(u"Conforme"_s), kButtonHeight}});

    int x = kPadding;
    int y = kPadding;
    int rowHeight = 0;
    for (const auto& [kind, size] : sizes) {
        const int w = std::min(size.width(), inner);
        // The first test keeps a box at the start of a row from wrapping again; its width, capped
        // at `inner`, fits there. With an inner width of 300 and an article of 240, a tile of 64
        // would end at 304 plus the gap, so it opens a new row under the tallest box of the row
        // before.
        if (x > kPadding && x + w > kPadding + inner) {
            x = kPadding;
            y += rowHeight + kGapY;
            rowHeight = 0;
        }
        out.boxes.append(Box{kind, QRect(x, y, w, size.height())});
        x += w + kGapX;
        rowHeight = std::max(rowHeight, size.height());
    }
    y += rowHeight;
    // The gap's banner has its room whether it shows or not, as much as the longest gap of the
    // line takes: typing a quantity that makes one or mends it moves none of the lines below.
    {
        const QFont font = bannerFont();
        const QString longest = u"Excédent de "_s + formatQuantitePointage(99999.999) + u' ' +
                                ligne_.inventoryItemUnite.value_or(QString()) + u" · "_s +
                                formatPriceDoubleToFrench(99999.99) + u" HT"_s;
        // 44 is what paintEvent() keeps clear beside the text, 34 on the left for the icon and 10
        // on the right; the 16 added to the height are its 8 above and 8 below. These figures must
        // change together, or the wrapping measured is not the one drawn.
        int textHeight = measuredTextRect(font, longest, inner - 44, Qt::TextWordWrap).height();
        if (const std::optional<QString> text = banniere()) {
            textHeight =
                std::max(textHeight, measuredTextRect(font, *text, inner - 44, Qt::TextWordWrap).height());
        }
        textHeight = std::min(textHeight, 2 * QFontMetrics(font).lineSpacing());
        y += kGapY;
        out.banner = QRect(kPadding, y, inner, textHeight + 16);
        y += out.banner.height();
    }
    out.height = y + kPadding;
    return out;
}

// Answered from the cache for the width already placed; another width is measured afresh and not
// stored.
int PointageLigneCard::heightForWidth(int width) const {
    if (width == placedWidth_) {
        return placement_.height;
    }
    return place(width).height;
}

QSize PointageLigneCard::sizeHint() const {
    const int w = width() > 0 ? width() : 720;
    return {w, heightForWidth(w)};
}

// The height goes with the larger of 200 and the present width. A card 500 wide asks for its
// height at 500, not for the height at 200, where its boxes wrap on more rows.
QSize PointageLigneCard::minimumSizeHint() const {
    return {200, heightForWidth(std::max(200, width()))};
}

void PointageLigneCard::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    if (width() != placedWidth_) {
        placement_ = place(width());
        placedWidth_ = width();
    }
    // Laid out from a height for another width (its first layout, before it had its own): the
    // layout asks again, so that the lines below stand where they will stay.
    if (placement_.height != height()) {
        updateGeometry();
    }
}

void PointageLigneCard::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::FontChange || event->type() == QEvent::PaletteChange) {
        // The next paint finds the width no longer matching and measures again before it draws.
        placedWidth_ = -1;
        update();
    }
}

QRect PointageLigneCard::zoneRect(Zone zone) const {
    // A fresh placement is kept alive by the reference until the end of the call, so the answer
    // suits the present width even when the cache does not.
    const Placement& placed = placedWidth_ == width() ? placement_ : place(width());
    const Box::Kind wanted = zone == Zone::recu     ? Box::recu
                             : zone == Zone::prix   ? Box::prix
                             : zone == Zone::relier ? Box::relier
                             : zone == Zone::note   ? Box::note
                                                    : Box::conforme;
    for (const Box& box : placed.boxes) {
        if (box.kind == wanted) {
            return box.rect;
        }
    }
    return {};
}

// Follows the order of the boxes and the conditions of paintEvent(), but gives the title whole
// where the painting shortens it. A text added to the painting has to be added here by hand.
QStringList PointageLigneCard::shownTexts() const {
    QStringList out{titre()};
    if (ligne_.inventoryItemUnite) {
        out << *ligne_.inventoryItemUnite;
    }
    if (ligne_.quantiteCommandee) {
        out << u"Commandé %1 · déjà reçu %2"_s.arg(formatQuantitePointage(ligne_.quantiteCommandee),
                                                   formatQuantitePointage(ligne_.dejaRecu));
    }
    if (ligne_.contenantLibelle) {
        out << *ligne_.contenantLibelle;
    }
    out << u"RESTE"_s << formatQuantitePointage(ligneQuantiteAttendue(ligne_));
    out << u"REÇU"_s << (ligne_.estPointee() ? formatQuantitePointage(ligne_.quantiteRecue) : u"À saisir"_s);
    out << u"PU HT"_s << formatPriceDoubleToFrench(ligne_.prixUnitaire);
    if (estEFacture(args_)) {
        out << (ligne_.aArticle() ? u"Changer"_s : u"Relier"_s);
    }
    out << u"Note"_s << u"Conforme"_s;
    if (const std::optional<QString> text = banniere()) {
        out << *text;
    }
    return out;
}

void PointageLigneCard::paintEvent(QPaintEvent*) {
    if (placedWidth_ != width()) {
        placement_ = place(width());
        placedWidth_ = width();
    }
    const AppColors& c = colors(this);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const bool conforme = ligneEstConforme(ligne_);
    fillBox(p, rect(), 16, conforme ? c.successSurface : c.card, conforme ? c.success : c.border,
            conforme ? 2 : 1);

    // An invalid fill means no box: the remaining quantity, which cannot be tapped, is drawn as
    // bare text, while the received and price tiles have a ground.
    const auto drawTile = [&](const QRect& r, const QString& label, const QString& value, const QColor& fill,
                              const QColor& border, const QColor& valueColor) {
        if (fill.isValid()) {
            fillBox(p, r, 12, fill, border, 1);
        }
        p.setFont(tileLabelFont());
        p.setPen(c.textSecondary);
        const QFontMetrics lm(tileLabelFont());
        p.drawText(QRect(r.left(), r.top() + 5, r.width(), lm.height()), Qt::AlignHCenter | Qt::AlignTop,
                   label);
        p.setFont(tileValueFont());
        p.setPen(valueColor);
        p.drawText(
            QRect(r.left() + 4, r.top() + 5 + lm.height(), r.width() - 8, r.height() - 8 - lm.height()),
            Qt::AlignCenter, value);
    };
    // Icon and label are centred as one block. A label of 60 makes a block of 82 (16 + 6 + 60),
    // which starts 14 from the left in the 110 that place() reserves. save() and restore() keep
    // the opacity from reaching the boxes drawn next.
    const auto drawButton = [&](const QRect& r, KitIcon icon, const QString& label, const QColor& fill,
                                const QColor& border, const QColor& content, qreal opacity) {
        p.save();
        p.setOpacity(opacity);
        fillBox(p, r, 12, fill, border, border.isValid() ? 1 : 0);
        const int labelWidth = textWidth(buttonFont(), label);
        const int total = kIcon + 6 + labelWidth;
        const int left = r.left() + (r.width() - total) / 2;
        paintKitIcon(p, icon, QRectF(left, r.center().y() - kIcon / 2.0 + 0.5, kIcon, kIcon), content);
        p.setFont(buttonFont());
        p.setPen(content);
        p.drawText(QRect(left + kIcon + 6, r.top(), labelWidth + 2, r.height()),
                   Qt::AlignVCenter | Qt::AlignLeft, label);
        p.restore();
    };

    for (const Box& box : placement_.boxes) {
        const QRect& r = box.rect;
        switch (box.kind) {
            case Box::article: {
                const QFont tf = titleFont();
                const QFontMetrics tm(tf);
                const int titleHeight =
                    std::min(measuredTextRect(tf, titre(), r.width(), Qt::TextWordWrap).height(),
                             2 * tm.lineSpacing());
                p.setFont(tf);
                p.setPen(ligne_.aArticle() ? c.textPrimary : c.warning);
                // A full text taller than the height kept has passed two lines. It is shortened to
                // twice the width less 8, so 472 pixels in a box of 240, the 8 leaving some slack
                // for the line break.
                const QString shown =
                    titleHeight < measuredTextRect(tf, titre(), r.width(), Qt::TextWordWrap).height()
                        ? tm.elidedText(titre(), Qt::ElideRight, r.width() * 2 - 8)
                        : titre();
                p.drawText(QRect(r.left(), r.top(), r.width(), titleHeight), Qt::TextWordWrap, shown);
                int y = r.top() + titleHeight;
                const QFontMetrics sm(smallFont());
                p.setFont(smallFont());
                p.setPen(c.textSecondary);
                const auto line = [&](const QString& text) {
                    p.drawText(QRect(r.left(), y, r.width(), sm.lineSpacing()),
                               Qt::AlignLeft | Qt::AlignVCenter,
                               sm.elidedText(text, Qt::ElideRight, r.width()));
                    y += sm.lineSpacing();
                };
                if (ligne_.inventoryItemUnite) {
                    line(*ligne_.inventoryItemUnite);
                }
                if (ligne_.quantiteCommandee) {
                    line(u"Commandé %1 · déjà reçu %2"_s.arg(formatQuantitePointage(ligne_.quantiteCommandee),
                                                             formatQuantitePointage(ligne_.dejaRecu)));
                }
                if (ligne_.contenantLibelle) {
                    line(*ligne_.contenantLibelle);
                }
                break;
            }
            case Box::reste:
                drawTile(r, u"RESTE"_s, formatQuantitePointage(ligneQuantiteAttendue(ligne_)), QColor(),
                         QColor(), c.textPrimary);
                break;
            case Box::recu:
                if (ligne_.estPointee()) {
                    drawTile(r, u"REÇU"_s, formatQuantitePointage(ligne_.quantiteRecue), c.accentSoft,
                             c.accent, c.accent);
                } else {
                    drawTile(r, u"REÇU"_s, u"À saisir"_s, c.surface, c.border, c.textSecondary);
                }
                break;
            case Box::prix:
                drawTile(r, u"PU HT"_s, formatPriceDoubleToFrench(ligne_.prixUnitaire), c.surface, c.border,
                         c.textPrimary);
                break;
            case Box::relier: {
                const bool highlighted = !ligne_.aArticle();
                drawButton(r, KitIcon::arrowsLeftRight, ligne_.aArticle() ? u"Changer"_s : u"Relier"_s,
                           highlighted ? c.accentSoft : c.surface, highlighted ? c.accent : c.border,
                           highlighted ? c.accent : c.textSecondary, 1.0);
                break;
            }
            case Box::note: {
                // A note made only of spaces counts as none and leaves the button plain.
                const bool highlighted = ligne_.notes && !ligne_.notes->trimmed().isEmpty();
                drawButton(r, KitIcon::speechBubble, u"Note"_s, highlighted ? c.accentSoft : c.surface,
                           highlighted ? c.accent : c.border, highlighted ? c.accent : c.textSecondary, 1.0);
                break;
            }
            case Box::conforme:
                // Half transparent without an article, in step with tap(), which then ignores the
                // zone. A conforming line gets a filled button with no border, hence the invalid
                // colour.
                drawButton(r, KitIcon::check, u"Conforme"_s, conforme ? c.success : c.surface,
                           conforme ? QColor() : c.border, conforme ? c.white : c.success,
                           ligne_.aArticle() ? 1.0 : 0.5);
                break;
        }
    }
    if (const std::optional<QString> text = banniere(); text && !placement_.banner.isEmpty()) {
        const QRect& r = placement_.banner;
        fillBox(p, r, 10, c.warningSurface, c.warningBorder, 1);
        const double ecart = ligneEcartQuantite(ligne_);
        paintKitIcon(p, ecart > 0 ? KitIcon::arrowUpRight : KitIcon::trendingDown,
                     QRectF(r.left() + 10, r.center().y() - 8, 16, 16), c.warningText);
        p.setFont(bannerFont());
        p.setPen(c.warningText);
        p.drawText(r.adjusted(34, 8, -10, -8), Qt::TextWordWrap | Qt::AlignVCenter, *text);
    }
}

void PointageLigneCard::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        return;
    }
    const QPoint at = event->position().toPoint();
    // The article and the remaining quantity are not among the zones, so a click on them, or
    // between two boxes, does nothing.
    for (const Zone zone : {Zone::recu, Zone::prix, Zone::relier, Zone::note, Zone::conforme}) {
        if (zoneRect(zone).contains(at)) {
            tap(zone);
            return;
        }
    }
}

void PointageLigneCard::tap(Zone zone) {
    switch (zone) {
        case Zone::recu:
            editQuantite();
            break;
        case Zone::prix:
            editPrix();
            break;
        case Zone::relier:
            changerArticle();
            break;
        case Zone::note:
            editNote();
            break;
        case Zone::conforme:
            // Records the expected quantity with no dialog: with 10 expected, the line is received
            // for 10.
            if (ligne_.aArticle()) {
                scope_.notifier(entreeStockNotifierProvider(args_))
                    .updateLigneQty(index_, ligneQuantiteAttendue(ligne_));
            }
            break;
    }
}

void PointageLigneCard::editQuantite() {
    launch(this, [this]() -> QCoro::Task<> {
        // The line and its index are copied because setLigne() can replace both while the dialog
        // is open; the answer goes to the index the card had when tapped. `alive` turns null if
        // the card is destroyed meanwhile, so it is tested before `this` or scope_ is used again.
        QPointer<PointageLigneCard> alive(this);
        const LignePointage ligne = ligne_;
        const int index = index_;
        auto asking =
            showQtyEditSheet(this, ligne.inventoryItemLibelle.value_or(u"Article"_s),
                             ligne.estPointee() ? std::optional<double>(ligne.quantiteRecue) : std::nullopt,
                             u"Quantité reçue"_s, u"0"_s);
        const std::optional<double> quantite = co_await asking;
        if (!alive || !quantite) {
            co_return;
        }
        if (*quantite < 0) {
            Toast::error(this, u"Quantité invalide"_s, u"La quantité reçue ne peut pas être négative."_s);
            co_return;
        }
        // The same quantity again needs no write. A line not yet checked skips this test: its
        // first entry counts whatever the value, 0 included, and marks a line where nothing came.
        if (ligne.estPointee() && *quantite == ligne.quantiteRecue) {
            co_return;
        }
        if (*quantite == 0) {
            Toast::neutral(
                this, u"Rien reçu enregistré"_s,
                u"La ligne est pointée avec une quantité reçue de 0. Le stock ne sera pas modifié pour "
                u"cette ligne."_s);
        }
        scope_.notifier(entreeStockNotifierProvider(args_)).updateLigneQty(index, *quantite);
    });
}

// Runs like editQuantite(), except that the sheet starts from the present price in each case and
// that a price left unchanged is still written. Zero passes; a negative price is refused.
void PointageLigneCard::editPrix() {
    launch(this, [this]() -> QCoro::Task<> {
        QPointer<PointageLigneCard> alive(this);
        const LignePointage ligne = ligne_;
        const int index = index_;
        auto asking = showQtyEditSheet(this, ligne.inventoryItemLibelle.value_or(u"Article"_s),
                                       ligne.prixUnitaire, u"Prix unitaire HT"_s, u"0,00"_s);
        const std::optional<double> prix = co_await asking;
        if (!alive || !prix) {
            co_return;
        }
        if (*prix < 0) {
            Toast::error(this, u"Prix invalide"_s, u"Le prix unitaire ne peut pas être négatif."_s);
            co_return;
        }
        scope_.notifier(entreeStockNotifierProvider(args_)).updateLignePrix(index, *prix);
    });
}

void PointageLigneCard::editNote() {
    launch(this, [this]() -> QCoro::Task<> {
        QPointer<PointageLigneCard> alive(this);
        const LignePointage ligne = ligne_;
        const int index = index_;
        auto asking = showNoteEditSheet(
            this, u"Écrivez une note pour : "_s + ligne.inventoryItemLibelle.value_or(u"cet article"_s),
            ligne.notes);
        const std::optional<QString> note = co_await asking;
        // No value leaves the note as it is. An empty text is still a value and is written.
        if (!alive || !note) {
            co_return;
        }
        scope_.notifier(entreeStockNotifierProvider(args_)).updateLigneNote(index, *note);
    });
}

void PointageLigneCard::changerArticle() {
    // The picker is given one supplier's id, so there is nothing to open without it. The test also
    // has to come before the optional is dereferenced below.
    if (!fournisseurId_ || fournisseurId_->isEmpty()) {
        Toast::error(
            this, u"Fournisseur inconnu"_s,
            u"Impossible de lister les articles : cette facture n'est rattachée à aucun fournisseur."_s);
        return;
    }
    launch(this, [this]() -> QCoro::Task<> {
        QPointer<PointageLigneCard> alive(this);
        const int index = index_;
        auto picking = showEntreeStockArticlePicker(this, scope_, *fournisseurId_);
        const std::optional<InventoryItem> article = co_await picking;
        if (!alive || !article) {
            co_return;
        }
        scope_.notifier(entreeStockNotifierProvider(args_))
            .updateLigneArticle(index, article->id, article->libelle, article->unite);
    });
}

}  // namespace tavik::stocks
