/*
 * Turns one kitchen order into a card of fixed size, a head over its lines, and later brings that
 * card to a new state. kdsCardStamp cuts the shared selection and cancel requests down to what
 * concerns one card. From its stamp the card derives a look for the head and one for each line,
 * which serve both to build the widgets and to tell which of them can be kept. showInPlace builds
 * those whose look changed and measures again; when it returns false, the caller has to put a
 * newly built card in place of this one. Taps leave through the callbacks in context_, read at the
 * moment of the tap.
 */
#include "features/staff/kds/widgets/kds_order_card.h"

#include "core/utils/date_format.h"
#include "core/utils/menu_utils.h"
#include "features/staff/kds/state/kds_selection_notifier.h"
#include "features/staff/kds/widgets/kds_carte_en_tete.h"
#include "features/staff/kds/widgets/kds_item_timer.h"
#include "features/staff/kds/widgets/kds_remarque_ligne.h"
#include "platform/time/clock_provider.h"
#include "shared/components/elided_label.h"
#include "shared/components/kit_accessible.h"
#include "shared/components/kit_button.h"
#include "shared/components/kit_divider.h"
#include "shared/components/kit_icon.h"
#include "shared/components/tavik_button_styles.h"
#include "shared/utils/rounded_box.h"
#include "shared/widgets/part_rebuild.h"
#include "shared/widgets/vertical_scroll_area.h"
#include "theme/app_colors.h"
#include "theme/app_metrics.h"
#include "theme/context_extensions.h"
#include "theme/keyboard_focus.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace tavik::kds {
namespace {

// A line's box: a tap anywhere that no button takes toggles its units. It stands inside its
// card, whose colour is its backdrop.
class KdsLineBox : public QFrame {
  public:
    // The colours are fixed for the life of the box: a line whose selection changes gets another
    // look and so another box. The card is borrowed, not owned; it is an ancestor of the box and
    // outlives it.
    KdsLineBox(std::function<void()> onTap, QColor fill, QColor border, const KdsOrderCard* card,
               QWidget* parent)
        : QFrame(parent), onTap_(std::move(onTap)), fill_(fill), border_(border), card_(card) {
        setCursor(Qt::PointingHandCursor);
    }

  protected:
    // Painted directly: hundreds of cards share the kitchen screen, and a style sheet per box costs
    // its parsing and its styled painting on every one.
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        paintRoundedBox(painter, rect(), fill_, border_, radius::chip, card_->insideColor());
        if (showsFocusRing(this)) {
            painter.setRenderHint(QPainter::Antialiasing);
            painter.setPen(QPen(colors(this).focusBorder, 2));
            painter.setBrush(Qt::NoBrush);
            // The ring runs one pixel inside the box's edge, so its corners one pixel tighter.
            const qreal ring = radius::chip - 1;
            painter.drawRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), ring, ring);
        }
    }
    void mouseReleaseEvent(QMouseEvent* event) override {
        // The tap counts on release and with the pointer still inside, so sliding off the box
        // before letting go cancels it.
        if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && onTap_) {
            onTap_();
        }
    }

  private:
    std::function<void()> onTap_;
    QColor fill_;
    QColor border_;
    const KdsOrderCard* card_;
};

QString kdsIngredientsText(const Component& component) {
    QStringList parts;
    // A missing quantity reads as 1, and a component without a list gives an empty text. Two
    // tomatoes and an onion without quantity give "2 tomate, 1 oignon".
    for (const Ingredient& i : component.ingredients.value_or(QList<Ingredient>())) {
        parts.append(QString::number(i.quantite.value_or(1)) + QLatin1Char(' ') +
                     i.ingredient.value_or(QString()));
    }
    return parts.join(QStringLiteral(", "));
}

// An answer to a cancel request: accepting it takes the order away.
QPushButton* kdsSmallButton(const QString& text, bool filled, QWidget* parent) {
    auto* button = new KitButton(text, parent);
    button->setObjectName(filled ? QStringLiteral("kdsCancelAccept") : QStringLiteral("kdsCancelRefuse"));
    if (filled) {
        TavikButtonStyles::danger(parent).applyTo(button, ButtonKind::filled);
    } else {
        TavikButtonStyles::cancel(parent).applyTo(button, ButtonKind::outlined);
    }
    return button;
}

// What a screen reader says of a line a cook selects: the dish, what goes with it, its table.
QString kdsLineSpokenName(const WsOrderItem& item, const QString& table) {
    // The table comes as the badge's text. Two pizzas with one olive and the remark "sans sel" at
    // table T4 read "Pizza x2, 1 olive, remarque : sans sel, table T4". A remark made of spaces is
    // left out, and line breaks inside one become single spaces.
    QStringList parts{item.quantite != 1
                          ? item.nomProduit + QStringLiteral(" x") + QString::number(item.quantite)
                          : item.nomProduit};
    for (const Component& component : item.component) {
        const QString ingredients = kdsIngredientsText(component);
        if (!ingredients.isEmpty()) {
            parts << ingredients;
        }
    }
    if (!item.remarques.trimmed().isEmpty()) {
        parts << QStringLiteral("remarque : ") + item.remarques.simplified();
    }
    parts << QStringLiteral("table ") + table;
    return parts.join(QStringLiteral(", "));
}

// The keyboard on `from` (a line or a head about to go) moves to the widget of the same name in
// `to`, the one built in its place.
void kdsCarryFocus(QWidget* from, QWidget* to) {
    // Nothing moves unless the focus is on the old widget or inside it, so that an update does not
    // take the keyboard from another part of the window.
    QWidget* focused = QApplication::focusWidget();
    if (from == nullptr || to == nullptr || focused == nullptr ||
        (focused != from && !from->isAncestorOf(focused))) {
        return;
    }
    QWidget* same =
        focused->objectName().isEmpty() ? nullptr : to->findChild<QWidget*>(focused->objectName());
    QWidget* target = same != nullptr ? same : to;
    // The widget of that name may be gone. After a launch the rebuilt line has a timer where
    // "Lancer" was: the search falls back on the line's wrapper, which takes no focus, and so the
    // line's box gets it.
    if (target->focusPolicy() == Qt::NoFocus) {
        target = to->findChild<QWidget*>(QStringLiteral("kdsLineBox"));
    }
    if (target != nullptr) {
        target->setFocus(Qt::OtherFocusReason);
    }
}

// The rules of the card's head and lines, set once on the card rather than on each line's pieces:
// the head's badge and pills, the quantity, the remarks and the cancel request's banner.
QString kdsCardSheet(const AppColors& c) {
    // These selectors go by object name: kdsQuantite and kdsCancelBanner have to stay the names
    // buildLine gives, or the pieces lose their colours and padding without any error.
    return QStringLiteral(
               "QLabel#kdsQuantite { background: %1; color: %2; border-radius: " TAVIK_SHEET_RADIUS(field) "; padding: 1px 7px; }\n"
               "QFrame#kdsCancelBanner { background: %3; border: 1px solid %4; border-radius: " TAVIK_SHEET_RADIUS(field) "; }\n")
               .arg(sheetColor(c.accent), sheetColor(c.onAccent), sheetColor(c.errorSurface),
                    sheetColor(c.errorBorder)) +
           kdsCarteEnTeteRules(c);
}

}  // namespace

// Read from the parent at each call, so the corners follow the canvas's palette. A card without a
// parent uses its own.
QColor KdsOrderCard::backdrop() const {
    const QWidget* canvas = parentWidget();
    return (canvas ? canvas : this)->palette().color(QPalette::Window);
}

// The line boxes paint the outside of their corners with this colour. It comes from the same fill
// and backdrop as the card's own painting, so the corners leave no visible squares.
QColor KdsOrderCard::insideColor() const {
    return roundedBoxInside(fill_, backdrop());
}

void KdsOrderCard::paintEvent(QPaintEvent*) {
    // Opaque: round its corners, the canvas's colour it stands on.
    QPainter painter(this);
    // With WA_OpaquePaintEvent Qt erases nothing beforehand: a pixel left unpainted here would
    // keep whatever was there before.
    paintRoundedBox(painter, rect(), fill_, border_, 14, backdrop());
}

KdsCardStamp kdsCardStamp(const WsOrderTournee& tournee, const QSet<QString>& selection,
                          const KdsCardContext& context) {
    KdsCardStamp stamp;
    stamp.tournee = tournee;
    QSet<QString> firstUnits;
    for (const WsOrderItem& item : tournee.items) {
        // The selected units are gathered in the order of the lines and not of the set, whose
        // order is unspecified. The same selection therefore gives the same list, and stamps can
        // be compared.
        for (const QString& id : item.contenirIds) {
            if (selection.contains(id)) {
                stamp.selected.append(id);
            }
        }
        // A request is tied to a line by the line's first unit, as in lineLooks. For a line of
        // units "a1" and "a2", a request on "a1" is kept and one on "a2" is not. A line without
        // units has no first one to read.
        if (!item.contenirIds.isEmpty()) {
            firstUnits.insert(item.contenirIds.first());
        }
    }
    for (const WsOrderCancelRequest& r : context.cancelRequests) {
        if (firstUnits.contains(r.contenirId)) {
            stamp.requests.append(r);
        }
    }
    stamp.viewMode = context.viewMode;
    stamp.timingHelp = context.timingHelp;
    stamp.compact = context.compact;
    return stamp;
}

KdsOrderCard::KdsOrderCard(Scope scope, KdsCardStamp stamp, const KdsCardContext& context, int width,
                           int maxHeight, QWidget* parent)
    : QFrame(parent),
      scope_(scope),
      stamp_(std::move(stamp)),
      context_(context),
      width_(width),
      maxHeight_(maxHeight) {
    setObjectName(QStringLiteral("kdsOrderCard"));
    // It paints every pixel of its box: moved along the strip, it is copied rather than painted.
    setAttribute(Qt::WA_OpaquePaintEvent);
    const AppColors& c = colors(this);
    // Before any line is made: the lines take their rules from here.
    setStyleSheet(kdsCardSheet(c));
    fill_ = c.surfaceRaised;
    border_ = c.border;
    setFixedWidth(width);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(space::hairline, space::hairline, space::hairline, space::hairline);
    column->setSpacing(0);

    // Kept beside the head it describes, for showInPlace to compare with the next one.
    headerLook_ = headerLook();
    header_ = buildHeader();
    column->addWidget(header_);
    // The line under the head.
    column->addWidget(new KitDivider(this));

    // Every widget is made under its final parent: moving a built subtree under another parent
    // styles it again, which costs more than building it on a screen of hundreds of cards. For the
    // same reason only a card taller than the strip gets a scroll area for its lines.
    lines_ = new QWidget(this);
    lines_->setObjectName(QStringLiteral("kdsCardLines"));
    lineColumn_ = new QVBoxLayout(lines_);
    lineColumn_->setContentsMargins(space::s10, space::s8, space::s10, space::s8);
    lineColumn_->setSpacing(space::s6);
    // Slot i and item i of the layout are the same line, and the closing space comes after them
    // all. measure and showInPlace count on this, so nothing may be put into the column before or
    // between the lines.
    for (const LineLook& look : lineLooks()) {
        QWidget* line = buildLine(look, lines_);
        lineSlots_.append({look, line});
        lineColumn_->addWidget(line);
    }
    lineColumn_->addSpacing(space::s8);

    measure();
    // The chrome is the head, one pixel for the line under it and two for the hairline margins at
    // top and bottom. With a head of 57 and a limit of 600 it is 60: lines up to 540 high stand
    // directly in the card, and from 541 they scroll.
    const int chrome = headerHeight_ + 1 + 2;
    scrolls_ = linesHeight_ > maxHeight - chrome;
    if (!scrolls_) {
        column->addWidget(lines_);
        height_ = chrome + linesHeight_;
    } else {
        auto* scroll = verticalScrollArea(this);
        scroll->setObjectName(QStringLiteral("kdsCardScroll"));
        scroll->setWidget(lines_);
        // The card's own fill shows through.
        scroll->viewport()->setAutoFillBackground(false);
        // After setWidget, which turns the widget's background filling on.
        lines_->setAutoFillBackground(false);
        // A limit smaller than the chrome gives a scroll area of no height rather than a negative
        // one; the card is then as tall as its chrome.
        const int scrollHeight = std::max(0, maxHeight - chrome);
        scroll->setFixedHeight(scrollHeight);
        column->addWidget(scroll);
        scroll_ = scroll;
        height_ = chrome + scrollHeight;
    }
    setFixedHeight(height_);
}

// Works out the heights for the card's width without waiting for a layout pass, so the card knows
// its size before it is shown. It needs the head and the lines in their final places, and is
// called again after each change of them.
void KdsOrderCard::measure() {
    const int innerWidth = width_ - 2;
    // heightForWidth answers -1 when the height does not depend on the width; the size hint then
    // stands in.
    headerHeight_ = header_->heightForWidth(innerWidth) > 0 ? header_->heightForWidth(innerWidth)
                                                            : header_->sizeHint().height();
    linesHeight_ =
        lines_->hasHeightForWidth() ? lines_->heightForWidth(innerWidth) : lines_->sizeHint().height();
    const QMargins lineMargins = lineColumn_->contentsMargins();
    // A card 300 wide has 298 inside its border; with margins of 10 on both sides the lines are
    // measured at 278. The heights kept per line leave out the spacing between lines and the
    // column's margins.
    const int lineWidth = innerWidth - lineMargins.left() - lineMargins.right();
    lineHeights_.clear();
    lineHeights_.reserve(lineSlots_.size());
    for (qsizetype i = 0; i < lineSlots_.size(); ++i) {
        QLayoutItem* line = lineColumn_->itemAt(int(i));
        lineHeights_.append(line->hasHeightForWidth() ? line->heightForWidth(lineWidth)
                                                      : line->sizeHint().height());
    }
}

// Brings the card to a new stamp and returns true, or returns false when it cannot follow. View
// mode, timing help and compactness touch the whole card, so a change of one of them is turned
// down before anything is modified.
bool KdsOrderCard::showInPlace(KdsCardStamp stamp, const KdsCardContext& context) {
    if (stamp.viewMode != stamp_.viewMode || stamp.timingHelp != stamp_.timingHelp ||
        stamp.compact != stamp_.compact) {
        return false;
    }
    KdsCardStamp before = std::exchange(stamp_, std::move(stamp));
    context_ = context;
    // headerLook and lineLooks read stamp_, so the new stamp has to be in place before either is
    // called.
    const HeaderLook look = headerLook();
    KdsCarteEnTete* formerHeader = nullptr;
    if (look != headerLook_) {
        auto* column = static_cast<QVBoxLayout*>(layout());
        formerHeader = header_;
        header_ = buildHeader();
        // replaceWidget hands back the layout item of the old head, which is now the caller's to
        // delete. The old head itself lives on until it is retired below.
        delete column->replaceWidget(formerHeader, header_);
        formerHeader->hide();
        // A hidden widget counts as empty to a layout: shown before the card measures itself.
        header_->show();
    }
    // Lines of the same look are kept, in their new order; the others are built.
    QList<LineSlot> former = std::move(lineSlots_);
    lineSlots_.clear();
    QList<QWidget*> built;
    for (const LineLook& lineLook : lineLooks()) {
        const auto kept = std::find_if(former.begin(), former.end(), [&](const LineSlot& slot) {
            return slot.widget && slot.look == lineLook;
        });
        if (kept != former.end()) {
            // Emptying the slot keeps two identical lines from claiming the same widget. With
            // former looks A, A, C and new ones A, B, A, both A widgets are reused, B is built,
            // and C is left in former as a line that has gone.
            lineSlots_.append(std::exchange(*kept, LineSlot{}));
        } else {
            QWidget* line = buildLine(lineLook, lines_);
            line->show();
            built.append(line);
            lineSlots_.append({lineLook, line});
        }
    }
    // The layout's items of kept lines stay (they remember their heights); those gone are taken
    // out and the new ones put in at their places. Kept lines that changed order: all put again.
    for (const LineSlot& slot : std::as_const(former)) {
        if (slot.widget) {
            lineColumn_->removeWidget(slot.widget);
        }
    }
    // Walks the kept lines in their new order beside what is left in the layout. From A, B, C to
    // A, X, C the layout holds A and C, which match, and X goes in at place 1. From A, B to B, A
    // the first item is A where B is expected, so all of them are put again.
    bool sameOrder = true;
    for (qsizetype i = 0, k = 0; i < lineSlots_.size() && sameOrder; ++i) {
        if (!built.contains(lineSlots_.at(i).widget)) {
            QLayoutItem* item = lineColumn_->itemAt(int(k++));
            sameOrder = item && item->widget() == lineSlots_.at(i).widget;
        }
    }
    if (sameOrder) {
        // Going upwards, the places before i are already filled when a line is inserted, so its
        // index in the slots is also its index in the layout. The closing space moves down and
        // stays last.
        for (qsizetype i = 0; i < lineSlots_.size(); ++i) {
            if (built.contains(lineSlots_.at(i).widget)) {
                lineColumn_->insertWidget(int(i), lineSlots_.at(i).widget);
            }
        }
    } else {
        // Deleting a layout item leaves its widget alive. The closing space is an item of its own
        // and goes with the rest, which is why it is added again after the lines.
        while (QLayoutItem* item = lineColumn_->takeAt(0)) {
            delete item;
        }
        for (const LineSlot& slot : std::as_const(lineSlots_)) {
            lineColumn_->addWidget(slot.widget);
        }
        lineColumn_->addSpacing(space::s8);
    }
    if (!built.isEmpty() || !sameOrder) {
        // A line built now would come last in the window's Tab order: the lines go by Tab as the
        // card shows them.
        QList<QWidget*> shown;
        for (const LineSlot& slot : std::as_const(lineSlots_)) {
            shown.append(slot.widget);
        }
        PartRebuild::orderTabStops(lines_, shown);
    }
    // After the layout has reached its final order, since the heights are read by pairing slot i
    // with item i.
    measure();
    const int chrome = headerHeight_ + 1 + 2;
    const bool scrolls = linesHeight_ > maxHeight_ - chrome;
    // The lines' tap targets may be among those gone: deleted later.
    const auto retire = [](QWidget* widget) {
        widget->hide();
        widget->deleteLater();
    };
    // Whether the lines stand in the card or in a scroll area is settled in the constructor, so
    // crossing the limit in either direction cannot be followed here.
    if (scrolls != scrolls_) {
        // Put back as it was: the card is replaced by one built for its new size.
        for (QWidget* line : std::as_const(built)) {
            retire(line);
        }
        if (formerHeader) {
            retire(header_);
        }
        stamp_ = std::move(before);
        return false;
    }
    for (const LineSlot& slot : std::as_const(former)) {
        if (slot.widget) {
            // A line that was rebuilt is recognised by its units, which stay the same when its
            // remark, selection or request changes. A line whose units are no longer on the card
            // has no successor to receive the focus.
            const auto same = std::find_if(lineSlots_.cbegin(), lineSlots_.cend(), [&](const LineSlot& now) {
                return now.look.item.contenirIds == slot.look.item.contenirIds;
            });
            if (same != lineSlots_.cend()) {
                // Before the line is hidden: Qt takes the focus away from a widget being hidden,
                // and there would be nothing left to carry.
                kdsCarryFocus(slot.widget, same->widget);
            }
            retire(slot.widget);
        }
    }
    if (formerHeader) {
        kdsCarryFocus(formerHeader, header_);
        retire(formerHeader);
        headerLook_ = look;
    }
    if (scrolls_) {
        const int scrollHeight = std::max(0, maxHeight_ - chrome);
        scroll_->setFixedHeight(scrollHeight);
        height_ = chrome + scrollHeight;
    } else {
        height_ = chrome + linesHeight_;
    }
    setFixedHeight(height_);
    return true;
}

QDateTime KdsOrderCard::now() const {
    // In local time, for the wording of ages. buildHeader passes the clock's instant as it is,
    // because the head converts it itself.
    return scope_.read(clockProvider)->now().toLocalTime();
}

// The key by which showInPlace decides to rebuild the head: whatever KdsCarteEnTete comes to show
// has to be reflected here, or a change of it would leave the old head standing.
KdsOrderCard::HeaderLook KdsOrderCard::headerLook() const {
    const WsOrderTournee& tournee = stamp_.tournee;
    HeaderLook look;
    look.badgeText = libelleBadgeTableKds(tournee);
    look.fullySelected = isOrderCardFullySelected(tournee.items, stamp_.selected);
    look.numero = tournee.numeroCommande.value_or(QString());
    // The age is kept as worded, not as a date, so a head is rebuilt for the passing of time when
    // its text changes and not at each instant. In the order view the head shows no time; the age
    // stays empty and causes no rebuild.
    if (stamp_.viewMode != kViewModeCommande) {
        look.age = tournee.date.value_or(QString());
        look.age = look.age.isEmpty() ? QStringLiteral("il y a 2 min")
                                      : formatRelativeDateFr(look.age, stamp_.compact, now());
    }
    look.emporter = tournee.isEmporter;
    look.corrected = std::any_of(tournee.items.cbegin(), tournee.items.cend(),
                                 [](const WsOrderItem& i) { return i.remarqueCorrigee; });
    return look;
}

KdsCarteEnTete* KdsOrderCard::buildHeader() {
    const QList<WsOrderItem>& items = stamp_.tournee.items;
    return new KdsCarteEnTete(stamp_.tournee,
                              {.badgeText = libelleBadgeTableKds(stamp_.tournee),
                               .fullySelected = isOrderCardFullySelected(items, stamp_.selected),
                               .onBadge =
                                   [this] {
                                       // Copies: the call may bring this card a new state.
                                       const auto toggle = context_.toggleCard;
                                       const QList<WsOrderItem> shown = stamp_.tournee.items;
                                       if (toggle) {
                                           toggle(shown);
                                       }
                                   },
                               .showTime = stamp_.viewMode != kViewModeCommande,
                               .compact = stamp_.compact,
                               .now = scope_.read(clockProvider)->now()},
                              this);
}

QList<KdsOrderCard::LineLook> KdsOrderCard::lineLooks() const {
    const QList<WsOrderItem>& items = stamp_.tournee.items;
    QList<LineLook> looks;
    looks.reserve(items.size());
    for (qsizetype i = 0; i < items.size(); ++i) {
        const WsOrderItem& item = items.at(i);
        LineLook look{.item = item};
        // A heading opens the card and each change of run from one line to the next. Runs 1, 1, 2
        // give headings on the first and third lines; runs 1, 2, 1 would give three, so the lines
        // of a run need to be adjacent. The heading belongs to the look of its line: when its age
        // is worded differently, that line is rebuilt.
        if (stamp_.viewMode != kViewModeTournee && (i == 0 || items.at(i - 1).tourneeId != item.tourneeId)) {
            look.heading =
                QStringLiteral("TOURNÉE • ") + formatRelativeDateFr(item.tourneeDate, stamp_.compact, now());
            look.runSelected = isOrderTourneeSelected(items, stamp_.selected, item.tourneeId);
        }
        look.selected = isOrderItemSelected(item.contenirIds, stamp_.selected);
        const QString firstUnit = item.contenirIds.value(0);
        // If several requests name the same unit, the first one in the list is shown.
        const auto request =
            std::find_if(stamp_.requests.cbegin(), stamp_.requests.cend(),
                         [&](const WsOrderCancelRequest& r) { return r.contenirId == firstUnit; });
        if (request != stamp_.requests.cend()) {
            look.request = *request;
        }
        looks.append(std::move(look));
    }
    return looks;
}

// Makes one line: a wrapper holding the run's heading, if there is one, above the tappable box.
// The widgets are created and shown by the caller's choice of place; adding the wrapper to the
// column is left to the constructor and showInPlace.
QWidget* KdsOrderCard::buildLine(const LineLook& look, QWidget* parent) {
    const AppColors& c = colors(this);
    const AppTextStyles& t = textStyles(this);
    const WsOrderItem& item = look.item;
    auto* wrapper = new QWidget(parent);
    auto* wrap = new QVBoxLayout(wrapper);
    wrap->setContentsMargins(0, 0, 0, 0);
    wrap->setSpacing(space::s4);

    if (!look.heading.isEmpty()) {
        auto* headingRow = new QHBoxLayout();
        auto* heading = new QLabel(look.heading, wrapper);
        heading->setObjectName(QStringLiteral("kdsTourneeHeading"));
        t.labelSmall.weight(700).withColor(c.textSecondary).applyTo(heading);
        headingRow->addWidget(heading, 1);
        // Selected while the run is.
        auto* select = new KitButton(QStringLiteral("Sélect."), wrapper);
        select->setObjectName(QStringLiteral("kdsTourneeSelect"));
        TavikButtonStyles::segment(this).applyTo(select, ButtonKind::outlined);
        select->setSelected(look.runSelected);
        select->setAccessibleName(QStringLiteral("Sélectionner la tournée"));
        setAccessibleChosen(select, look.runSelected);
        // The connection captures the run's id but reads the callback and the items from the card
        // at the click. A line kept through showInPlace thus uses the latest context without being
        // connected again.
        connect(select, &QPushButton::clicked, this, [this, id = item.tourneeId] {
            // Copies: the call may bring this card a new state.
            const auto toggle = context_.toggleTournee;
            const QList<WsOrderItem> items = stamp_.tournee.items;
            if (toggle) {
                toggle(items, id);
            }
        });
        headingRow->addWidget(select);
        wrap->addLayout(headingRow);
    }

    const bool selected = look.selected;
    auto* box = new KdsLineBox(
        [this, ids = item.contenirIds] {
            // Held in a local because the toggle may lead to showInPlace, which assigns context_:
            // the function would otherwise be destroyed while it runs.
            const auto toggle = context_.toggleItem;
            if (toggle) {
                toggle(ids);
            }
        },
        selected ? c.primaryContainer : c.surface, selected ? c.accent : c.border, this, wrapper);
    box->setObjectName(QStringLiteral("kdsLineBox"));
    box->setProperty("selected", selected);
    // A tick to the keyboard and a screen reader, as to a tap: Space selects it for "Prêt à servir".
    makeAccessibleTick(box, [this, ids = item.contenirIds] {
        const auto toggle = context_.toggleItem;
        if (toggle) {
            toggle(ids);
        }
    });
    setAccessibleChosen(box, selected);
    setAccessibleTextsInName(box);
    box->setAccessibleName(kdsLineSpokenName(item, libelleBadgeTableKds(stamp_.tournee)));
    auto* boxColumn = new QVBoxLayout(box);
    boxColumn->setContentsMargins(space::s10, space::s8, space::s10, space::s8);
    boxColumn->setSpacing(space::s6);
    auto* row = new QHBoxLayout();
    row->setSpacing(space::s8);
    auto* details = new QVBoxLayout();
    details->setSpacing(space::lineGap);
    auto* nameRow = new QHBoxLayout();
    nameRow->setSpacing(space::s6);
    auto* name = new ElidedLabel(item.nomProduit, 1, box);
    name->setObjectName(QStringLiteral("kdsProduitNom"));
    t.titleSmall.weight(700).withColor(c.textPrimary).applyTo(name);
    nameRow->addWidget(name, 1);
    if (item.quantite != 1) {
        auto* quantity = new QLabel(QStringLiteral("x") + QString::number(item.quantite), box);
        quantity->setObjectName(QStringLiteral("kdsQuantite"));
        // The font alone is set here; colours, corners and padding come from the card's sheet
        // through the object name.
        quantity->setFont(t.labelMedium.weight(800).font());
        nameRow->addWidget(quantity);
    }
    details->addLayout(nameRow);
    for (const Component& component : item.component) {
        // An empty label would still take a row and its spacing.
        if (component.ingredients.value_or(QList<Ingredient>()).isEmpty()) {
            continue;
        }
        auto* ingredients = new QLabel(kdsIngredientsText(component), box);
        ingredients->setWordWrap(true);
        t.bodySmall.withColor(c.textSecondary).applyTo(ingredients);
        details->addWidget(ingredients);
    }
    // A remark emptied by a correction still gets its row, so that the correction does not pass
    // unseen.
    if (!item.remarques.isEmpty() || item.remarqueCorrigee) {
        details->addWidget(new KdsRemarqueLigne(item.remarques, item.remarqueCorrigee, box));
    }
    row->addLayout(details, 1);

    // Nothing is added for a line without cooking time or with the timing help off. Otherwise a
    // launch time gives the ring, and its absence the launch button above the expected duration.
    // lineLooks does not put timingHelp into the look, so kept lines are right because showInPlace
    // turns down a change of it.
    if (item.tempsCuisson > 0 && stamp_.timingHelp) {
        if (!item.launchedAt.isEmpty()) {
            row->addWidget(new KdsItemTimer(scope_, 48, 48, item.launchedAt, item.tempsCuisson, box), 0,
                           Qt::AlignTop);
        } else {
            auto* launchColumn = new QVBoxLayout();
            launchColumn->setSpacing(space::s2);
            auto* launch = new KitButton(QStringLiteral("Lancer"), box);
            launch->setObjectName(QStringLiteral("kdsLancer"));
            TavikButtonStyles::small().applyTo(launch, ButtonKind::outlined);
            launch->setIcon(kitIconForButton(KitIcon::bolt, 14, c.accent, c.textTertiary));
            launch->setAccessibleName(QStringLiteral("Lancer ") + item.nomProduit);
            // The units belong to the line and are captured; the order's id is read from the stamp
            // at the click, and is empty when the order has none.
            connect(launch, &QPushButton::clicked, this, [this, ids = item.contenirIds] {
                const auto go = context_.launch;
                const QString commande = stamp_.tournee.commandeId.value_or(QString());
                if (go) {
                    go(commande, ids);
                }
            });
            launchColumn->addWidget(launch);
            auto* duration = new QLabel(formatDurationHuman(item.tempsCuisson), box);
            duration->setAlignment(Qt::AlignHCenter);
            t.labelSmall.withColor(c.textSecondary).applyTo(duration);
            launchColumn->addWidget(duration);
            row->addLayout(launchColumn);
        }
    }
    boxColumn->addLayout(row);

    if (look.request) {
        // A copy, since the look may be gone by the time a button is pressed: both answers send
        // back the whole request as this line showed it.
        const WsOrderCancelRequest req = *look.request;
        auto* banner = new QFrame(box);
        banner->setObjectName(QStringLiteral("kdsCancelBanner"));
        auto* bannerColumn = new QVBoxLayout(banner);
        bannerColumn->setContentsMargins(space::s8, space::s6, space::s8, space::s6);
        bannerColumn->setSpacing(space::s6);
        auto* bannerRow = new QHBoxLayout();
        bannerRow->setSpacing(space::s8);
        bannerColumn->addLayout(bannerRow);
        auto* icon = new QLabel(banner);
        icon->setPixmap(kitIconPixmap(KitIcon::warningTriangle, 16, c.errorText));
        icon->setFixedSize(16, 16);
        bannerRow->addWidget(icon, 0, Qt::AlignTop);
        auto* texts = new QVBoxLayout();
        texts->setSpacing(space::s2);
        auto* title = new QLabel(QStringLiteral("DEMANDE D'ANNULATION"), banner);
        t.labelSmall.weight(800).withColor(c.errorText).applyTo(title);
        texts->addWidget(title);
        auto* reason =
            new QLabel(req.reason.isEmpty() ? QStringLiteral("Motif non précisé") : req.reason, banner);
        reason->setObjectName(QStringLiteral("kdsCancelReason"));
        // The reason is free text. By default QLabel guesses the format, and a reason containing
        // something like "<b>" would lose those characters to markup.
        reason->setTextFormat(Qt::PlainText);
        reason->setWordWrap(true);
        t.bodySmall.withColor(c.textPrimary).applyTo(reason);
        texts->addWidget(reason);
        bannerRow->addLayout(texts, 1);
        auto* refuse = kdsSmallButton(QStringLiteral("Refuser"), false, banner);
        auto* accept = kdsSmallButton(QStringLiteral("Accepter"), true, banner);
        refuse->setAccessibleName(QStringLiteral("Refuser l'annulation de ") + item.nomProduit);
        accept->setAccessibleName(QStringLiteral("Accepter l'annulation de ") + item.nomProduit);
        connect(refuse, &QPushButton::clicked, this, [this, req] {
            const auto go = context_.refuse;
            if (go) {
                go(req);
            }
        });
        connect(accept, &QPushButton::clicked, this, [this, req] {
            const auto go = context_.accept;
            if (go) {
                go(req);
            }
        });
        // A card narrower than usual (a phone) puts the two buttons under the reason.
        QHBoxLayout* buttonRow = bannerRow;
        // The width is already final here: the constructor fixes it before building any line, and
        // setFixedWidth resizes the card at once. At the usual width the buttons stay in the row
        // of the icon and the reason.
        if (width() < kWidth) {
            buttonRow = new QHBoxLayout();
            buttonRow->setSpacing(space::s8);
            buttonRow->addStretch();
            bannerColumn->addLayout(buttonRow);
        }
        buttonRow->addWidget(refuse, 0, Qt::AlignVCenter);
        buttonRow->addWidget(accept, 0, Qt::AlignVCenter);
        boxColumn->addWidget(banner);
    }
    wrap->addWidget(box);
    return wrapper;
}

}  // namespace tavik::kds
