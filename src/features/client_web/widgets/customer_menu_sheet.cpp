/*
 * Lets the guest compose a menu from its sections and send it to the cart or the list. The session
 * supplies the key of the details subscription; a changed menu rebuilds the page, while a change
 * of the composition updates just the radios and the cards' borders and badges. Taps write to the
 * shared customizationStateProvider, which radios and cards mirror. After a toggle or a closed
 * product sheet the menu-level verdict is recomputed, and add() recomputes it once more before
 * reading it. The composition is cleared by a queued call after construction and directly on
 * destruction.
 */
#include "features/client_web/widgets/customer_menu_sheet.h"

#include "core/api/media_base_url_provider.h"
#include "core/models/media_upload.h"
#include "core/utils/menu_utils.h"
#include "core/utils/money.h"
#include "features/client_web/state/current_client_state_notifier.h"
#include "features/client_web/state/customization_notifier.h"
#include "features/client_web/state/product_details_providers.h"
#include "features/client_web/widgets/customer_detail_sheet_frame.h"
#include "features/client_web/widgets/customer_product_sheets.h"
#include "features/client_web/widgets/order_session_rules.h"
#include "features/client_web/widgets/session_message_sheets.h"
#include "l10n/app_localizations.h"
#include "platform/async/launch.h"
#include "shared/components/elided_label.h"
#include "shared/components/kit_divider.h"
#include "shared/components/tavik_button_styles.h"
#include "shared/components/tavik_modal.h"
#include "shared/utils/rounded_drawing.h"
#include "shared/widgets/product_image.h"
#include "theme/app_metrics.h"
#include "theme/context_extensions.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace tavik::client_web {

namespace {

// A course's name set into a Japanese or Chinese sentence as one word: such a line may break
// between any two characters, which would cut the name in two. Its spaces still break.
QString unbrokenName(const QString& name) {
    static const QChar kWordJoiner(0x2060);
    QString out;
    // Each UTF-16 unit brings at most one joiner, so twice the length holds the longest result
    // without growing.
    out.reserve(name.size() * 2);
    for (qsizetype i = 0; i < name.size(); ++i) {
        // A joiner goes between two characters when neither is a space: "ab c" becomes a, joiner,
        // b, space, c. The low-surrogate test is needed because the index counts UTF-16 units; a
        // joiner inside a surrogate pair would destroy that character.
        const bool joins =
            i > 0 && !name.at(i).isSpace() && !name.at(i - 1).isSpace() && !name.at(i).isLowSurrogate();
        if (joins) {
            out.append(kWordJoiner);
        }
        out.append(name.at(i));
    }
    return out;
}

constexpr int kMenuSheetPadding = space::s20;

QLabel* menuSheetLabel(const QString& text, const AppTextStyle& style, const QString& name, QWidget* parent,
                       bool wrap = true) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setWordWrap(wrap);
    // The texts are menu data. With Qt's default automatic detection, a name that looks like
    // markup would be rendered as rich text instead of being shown as written.
    label->setTextFormat(Qt::PlainText);
    style.applyTo(label);
    return label;
}

// The fill is set as the palette's Window colour and painted through autoFillBackground, so no
// style sheet is involved. The size is a minimum, which lets a longer translation widen the badge;
// a caller that needs an exact size fixes it afterwards, as MenuProductCard does.
QLabel* menuSheetBadge(const QString& text, const QString& name, QColor fill, QColor ink, QSize size,
                       QWidget* parent) {
    auto* badge =
        menuSheetLabel(text, textStyles(parent).labelSmall.withColor(ink).weight(600), name, parent, false);
    badge->setAlignment(Qt::AlignCenter);
    badge->setMinimumSize(size);
    badge->setAutoFillBackground(true);
    QPalette palette = badge->palette();
    palette.setColor(QPalette::Window, fill);
    badge->setPalette(palette);
    return badge;
}

// White icon on a filled button, primary on the other kind. The fixed height repeats the style's
// minimum of 50, so a layout can neither squeeze nor stretch the button.
void styleMenuSheetButton(QPushButton* button, ButtonKind kind, KitIcon icon) {
    TavikButtonStyle style = TavikButtonStyles::large();
    style.minimumHeight = 50;
    style.applyTo(button, kind);
    const AppColors& c = colors(button);
    button->setIcon(
        kitIconForButton(icon, 20, kind == ButtonKind::filled ? c.white : c.primary, c.textTertiary));
    button->setIconSize({20, 20});
    button->setFixedHeight(50);
    button->setCursor(Qt::PointingHandCursor);
}

// One product of a menu section: picture, name, supplement, description and its radio, framed by
// a border that tells whether the chosen product is complete; a tap opens the product's sheet.
class MenuProductCard : public QWidget {
  public:
    // The key must be the compositionKey of section and product, because refreshReadiness() uses
    // it to find this card's entry in menuProductReady. The same product offered in two sections
    // therefore has two cards with separate states.
    MenuProductCard(QString key, std::function<void()> onTap, QWidget* parent)
        : QWidget(parent), key_(std::move(key)), onTap_(std::move(onTap)) {
        setObjectName(QStringLiteral("menuProductCard"));
        setProperty("menuProductKey", key_);
        setCursor(Qt::PointingHandCursor);
    }

    const QString& key() const { return key_; }

    // True: complete, false: to complete, none: not chosen.
    void setReadiness(std::optional<bool> ready) {
        // The badge test lets the first call through. ready_ starts empty, so a first "not chosen"
        // would otherwise count as unchanged and leave the readiness property unset and the badge
        // uncreated.
        if (ready == ready_ && badge_) {
            return;
        }
        ready_ = ready;
        setProperty("readiness", !ready ? QStringLiteral("none")
                                        : (*ready ? QStringLiteral("ready") : QStringLiteral("incomplete")));
        if (!badge_) {
            const AppColors& c = colors(this);
            badge_ = menuSheetBadge(AppLocalizations::of(this).text("clientWebMenuDetailsToComplete"),
                                    QStringLiteral("toCompleteBadge"), c.accent, c.white, {100, 23}, this);
            badge_->setFixedSize(100, 23);
        }
        // Shown for a chosen product that is still incomplete; "not chosen" and "complete" both
        // hide it.
        badge_->setVisible(ready.has_value() && !*ready);
        placeBadge();
        update();
    }

  protected:
    void paintEvent(QPaintEvent*) override {
        const AppColors& c = colors(this);
        QColor border = c.border;
        if (ready_) {
            border = withOpacity(*ready_ ? c.success : c.error, 0.6);
        }
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(border, 1));
        painter.setBrush(c.surface);
        // The half pixels centre the 1-pixel pen on the pixel grid, which keeps the border sharp.
        // The top edge starts 8 pixels lower than the others so that the 23-pixel badge, placed at
        // y 0, straddles the card's upper border.
        drawRounded(painter, QRectF(rect()).adjusted(0.5, 8.5, -0.5, -0.5), radius::panel);
    }
    void resizeEvent(QResizeEvent* event) override {
        QWidget::resizeEvent(event);
        placeBadge();
    }
    // A tap is a press and a release on the card: a release alone (the end of a finger's touch
    // that pressed elsewhere, or that the scrolling took back) opens nothing.
    void mousePressEvent(QMouseEvent* event) override {
        // Other buttons are left unaccepted, so their press travels on to the parent widget.
        pressed_ = event->button() == Qt::LeftButton;
        event->setAccepted(pressed_);
    }
    void mouseReleaseEvent(QMouseEvent* event) override {
        // The release must also fall inside the card, so sliding off before letting go cancels the
        // tap.
        const bool tapped =
            pressed_ && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
        // Reset before the callback runs, so whatever the callback opens finds the card with no
        // press pending.
        pressed_ = false;
        if (tapped && onTap_) {
            onTap_();
        }
    }

  private:
    // Depends on the current width, hence the call from resizeEvent as well: on a 400-pixel card
    // the 100-pixel badge starts at 290, leaving 10 at the right. raise() keeps it above the
    // picture and texts, which are its siblings.
    void placeBadge() {
        if (badge_) {
            badge_->move(width() - badge_->width() - 10, 0);
            badge_->raise();
        }
    }

    QString key_;
    std::function<void()> onTap_;
    std::optional<bool> ready_;
    QLabel* badge_ = nullptr;
    bool pressed_ = false;
};

// The first course of the menu, in its order, whose choices fall short of (or beyond) its rule;
// empty when every course holds what it asks.
QString menuFirstCourseAmiss(const QList<MenuSectionEmbedded>& courses, const CustomizationState& state) {
    for (const MenuSectionEmbedded& course : courses) {
        // The guest cannot choose anything in a course without products, so such a course is
        // passed over even when it has a minimum.
        if (course.produitsMenu.isEmpty()) {
            continue;
        }
        // A course that does not appear in the payload counts as zero chosen: it is reported when
        // its minimum is 1 and accepted when its minimum is 0.
        qint64 chosen = 0;
        for (const Json& section : state.menuSectionsPayload) {
            if (section.isObject() && section["id_section"].toString() == course.id &&
                section["produits"].isArray()) {
                chosen = section["produits"].size();
            }
        }
        // A maximum of 0 sets no upper bound here. With a minimum of 1 and a maximum of 2, a count
        // of 0 or 3 returns the course's name, while 1 or 2 moves on to the next course.
        if (chosen < course.minChoix || (course.maxChoix > 0 && chosen > course.maxChoix)) {
            return course.nom;
        }
    }
    return {};
}

}  // namespace

// sectionRuleLine() has no text for a minimum above the maximum, so that case is answered first: 3
// and 2 give "2". After it value_or() merely unwraps the optional.
QString menuSectionRuleLine(const QWidget* context, qint64 min, qint64 max) {
    if (min > max) {
        return QString::number(max);
    }
    return sectionRuleLine(context, min, max).value_or(QString());
}

// --- MenuSectionProductRadio ---

MenuSectionProductRadio::MenuSectionProductRadio(Scope scope, Place place,
                                                 std::function<QCoro::Task<>()> beforeToggle, QWidget* parent)
    : QAbstractButton(parent),
      scope_(scope),
      place_(std::move(place)),
      beforeToggle_(std::move(beforeToggle)) {
    setObjectName(QStringLiteral("menuProductRadio"));
    setProperty("menuProductKey", compositionKey(place_.menuSectionId, place_.produitId));
    setCheckable(true);
    setFixedSize(23, 23);
    setCursor(Qt::PointingHandCursor);
    setAccessibleName(QStringLiteral("Choisir"));
    refresh();
    // A choice made through the card, in a product sheet or by another radio reaches this one
    // here, since each change of the composition makes it read its own state again.
    scope_.listen(customizationStateProvider, this, [this](const CustomizationState&) { refresh(); });
    // Queued because radios are created while the page is being built, often inside a provider's
    // callback; the notifier is changed once that has unwound. `this` is the timer's context, so a
    // radio deleted before then registers nothing.
    QTimer::singleShot(0, this, [this] {
        // The maximum comes first and the minimum last. Both are int, so swapping them would
        // compile without complaint.
        scope_.notifier(customizationStateProvider)
            .registerMenuSectionRule(place_.maxChoix, place_.menuSectionId, place_.minChoix);
    });
    // A checkable button has already flipped itself when clicked arrives. The handler puts the
    // mark back first, and it then changes through refresh() once the notifier has changed the
    // payload.
    connect(this, &QAbstractButton::clicked, this, [this] {
        setChecked(inPayload());  // the composition decides, not the click
        launch(this, [this]() -> QCoro::Task<> {
            auto toggling = toggle();
            co_await toggling;
        });
    });
}

// Read from the provider on each call rather than kept as a flag, so the answer is still current
// after the wait in toggle().
bool MenuSectionProductRadio::inPayload() const {
    const Json payload(scope_.read(customizationStateProvider).menuSectionsPayload);
    return isProductInMenuPayload(place_.menuSectionId, place_.produitId, payload);
}

void MenuSectionProductRadio::refresh() {
    const bool checked = inPayload();
    if (isChecked() != checked) {
        setChecked(checked);
        update();
    }
}

// The direction is decided after beforeToggle_ has finished, from the composition as it stands
// then, not as it was at the click.
QCoro::Task<> MenuSectionProductRadio::toggle() {
    // The wait lasts as long as a product sheet stays open, and this radio may be destroyed
    // meanwhile. The guarded pointer turns null in that case, and the coroutine ends without
    // touching a member.
    QPointer<MenuSectionProductRadio> self(this);
    if (beforeToggle_) {
        auto before = beforeToggle_();
        co_await before;
    }
    if (!self) {
        co_return;
    }
    CustomizationNotifier& customization = scope_.notifier(customizationStateProvider);
    if (inPayload()) {
        customization.menuDeselectProduct(place_.menuSectionId, place_.produitId, place_.maxChoix);
    } else {
        customization.menuSelectProduct(place_.estPersonnalisable, place_.menuSectionId, place_.produitId,
                                        place_.maxChoix);
    }
    // Left to the next turn of the event loop, so that the verdict is computed after the change
    // above and the reactions to it have run.
    QTimer::singleShot(0, this,
                       [this] { scope_.notifier(customizationStateProvider).recomputeAddableMenuLevel(); });
}

void MenuSectionProductRadio::paintEvent(QPaintEvent*) {
    const AppColors& c = colors(this);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor ring = isChecked() ? c.primary : c.border;
    painter.setPen(QPen(ring, 2));
    painter.setBrush(Qt::NoBrush);
    // Insets within the 23-pixel square: 2 leaves a ring 19 across whose 2-pixel pen is not
    // clipped at the edge, and the 6.5 used for the dot leaves it 10 across.
    painter.drawEllipse(QRectF(rect()).adjusted(2, 2, -2, -2));
    if (isChecked()) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(c.primary);
        painter.drawEllipse(QRectF(rect()).adjusted(6.5, 6.5, -6.5, -6.5));
    }
}

// --- MenuDetailsSheet ---

MenuDetailsSheet::MenuDetailsSheet(Scope scope, MenuItem item, QWidget* parent)
    : QWidget(parent), scope_(scope), item_(std::move(item)) {
    setObjectName(QStringLiteral("menuDetailsSheet"));
    // The frame paints the card. The sheet itself stays see-through so that the frame's rounded
    // top corners show what lies behind them.
    setAttribute(Qt::WA_TranslucentBackground);
    setMaximumWidth(CustomerDetailSheetFrame::kMaxWidth);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    frame_ = new CustomerDetailSheetFrame(this);
    outer->addWidget(frame_);
    // Posted before follow() can build a page, so this clear runs ahead of the rules that the
    // radios register in their own posted calls. Moving it below follow() would reverse that
    // order.
    QTimer::singleShot(0, this, [this] { scope_.notifier(customizationStateProvider).clear(); });
    scope_.listen(currentClientStateProvider, this, [this](const auto&) { follow(); });
    scope_.listen(customizationStateProvider, this,
                  [this](const CustomizationState&) { refreshReadiness(); });
    // Starts the subscription now, without waiting for the session to change.
    follow();
}

MenuDetailsSheet::~MenuDetailsSheet() {
    // Called directly, not queued as in the constructor: a queued call with this widget as context
    // would be dropped along with it, and the choices would stay behind for the next sheet.
    scope_.notifier(customizationStateProvider).clear();
}

QSize MenuDetailsSheet::sizeHint() const {
    return frame_->sizeHint();
}

// The session ids are part of the key, so joining or changing a table leads to a new subscription.
// Without a session a default ClientInfosState supplies the ids, and the menu is requested all the
// same.
void MenuDetailsSheet::follow() {
    const ClientInfosState session =
        scope_.read(currentClientStateProvider).valueOrNull().value_or(ClientInfosState{});
    const MenuDetailsKey key{.menuId = item_.id, .restoId = session.restoId(), .tableId = session.tableId()};
    // Overwriting the member leaves the sheet with one subscription, that of the latest key.
    // FireImmediately delivers the present value at once, so the frame shows either the progress
    // circle or the page from the start.
    menuSubscription_ = scope_.listen(
        menuDetailsProvider(key),
        [this](const AsyncValue<std::optional<MenuItem>>& value) {
            // Loading, failed, or no such menu: the progress circle, no message, no retry.
            const std::optional<MenuItem> menu =
                value.hasError() ? std::nullopt : value.valueOrNull().value_or(std::nullopt);
            if (!menu) {
                frame_->showProgress();
                // Forgotten so that the next menu is built even if it equals the one shown before.
                shown_.reset();
                return;
            }
            // An equal menu is ignored while its page is visible, which keeps the scroll position
            // and the cards when a reload brings the same data.
            if (shown_ == *menu && frame_->showsContent()) {
                return;
            }
            shown_ = *menu;
            build(*shown_);
        },
        FireImmediately);
}

void MenuDetailsSheet::build(const MenuItem& menu) {
    const AppLocalizations l10n = AppLocalizations::of(this);
    const AppColors& c = colors(this);
    const AppTextStyles& t = textStyles(this);
    const QString mediaBase = scope_.read(mediaBaseUrlProvider);
    // These are bare pointers to widgets of the page about to be replaced. They are dropped first,
    // so that refreshReadiness() cannot walk over deleted cards.
    cards_.clear();

    QVBoxLayout* page = frame_->showScrollingColumn(QStringLiteral("menuSheetScroll"));
    QWidget* content = page->parentWidget();

    // The picture fills the upper edge of a margin-free column, so it is rounded at the top alone
    // and by the same 24 as the frame; a smaller radius would stick out of the frame's corners.
    auto* picture = new ProductImage(24, content);
    picture->setObjectName(QStringLiteral("menuSheetPicture"));
    picture->setRoundTopOnly(true);
    picture->setFixedHeight(200);
    picture->setAddress(resolveMediaUrl(menu.pathImage, mediaBase));
    page->addWidget(picture);

    auto* body = new QWidget(content);
    page->addWidget(body);
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(kMenuSheetPadding, space::s16, kMenuSheetPadding, 0);
    column->setSpacing(space::s10);
    AppTextStyle nameStyle = t.headlineSmall.withColor(c.textPrimary);
    nameStyle.size = 28;
    nameStyle.fontWeight = 600;
    column->addWidget(menuSheetLabel(menu.nom, nameStyle, QStringLiteral("menuSheetName"), body));
    auto* description = new ElidedLabel(menu.description.value_or(QString()), 3, body);
    description->setObjectName(QStringLiteral("menuSheetDescription"));
    description->setTextStyle(t.bodyMedium.withColor(c.textSecondary));
    column->addWidget(description);
    column->addWidget(menuSheetLabel(formatPriceDoubleToFrench(menu.prix),
                                     t.titleLarge.withColor(c.primary).weight(700),
                                     QStringLiteral("menuSheetPrice"), body, false));

    for (const MenuSectionEmbedded& section : menu.sectionsMenu) {
        column->addSpacing(space::s8);
        column->addWidget(new KitDivider(body, &AppColors::border, 3));
        auto* head = new QHBoxLayout;
        head->setSpacing(space::s10);
        head->addWidget(menuSheetLabel(section.nom, t.titleMedium.withColor(c.textPrimary).weight(600),
                                       QStringLiteral("menuSectionName"), body),
                        1);
        // A minimum of 0 makes the course optional, so it gets no badge.
        if (section.minChoix > 0) {
            auto* badge =
                menuSheetBadge(l10n.text("clientWebProductDetailsRequired"), QStringLiteral("requiredBadge"),
                               c.primaryWash, c.primary, {80, 25}, body);
            head->addWidget(badge, 0, Qt::AlignTop);
        }
        column->addLayout(head);
        column->addWidget(menuSheetLabel(menuSectionRuleLine(this, section.minChoix, section.maxChoix),
                                         t.bodySmall.withColor(c.textSecondary),
                                         QStringLiteral("menuSectionRule"), body));
        for (const ProduitMenuEmbedded& produit : section.produitsMenu) {
            // The tap handler outlives this loop, and `menu` refers to shown_, which a later value
            // overwrites. Section and product are therefore copied into the handler, and again
            // into its coroutine.
            const MenuSectionEmbedded sectionCopy = section;
            auto* card = new MenuProductCard(
                compositionKey(section.id, produit.id),
                [this, sectionCopy, produit] {
                    launch(this, [this, sectionCopy, produit]() -> QCoro::Task<> {
                        auto opening = openProduct(sectionCopy, produit);
                        co_await opening;
                    });
                },
                body);
            auto* row = new QHBoxLayout(card);
            // The painted card begins about 8 pixels below the widget's top, so a top margin of 20
            // gives the same inner gap of about 12 as on the other sides.
            row->setContentsMargins(space::s12, space::s20, space::s12, space::s12);
            row->setSpacing(space::s12);
            auto* image = new ProductImage(12, card);
            image->setObjectName(QStringLiteral("menuProductPicture"));
            image->setFixedSize(70, 70);
            image->setAddress(resolveMediaUrl(produit.image, mediaBase));
            row->addWidget(image, 0, Qt::AlignTop);
            auto* middle = new QVBoxLayout;
            middle->setSpacing(space::s4);
            auto* name = new ElidedLabel(produit.nom, 2, card);
            name->setObjectName(QStringLiteral("menuProductName"));
            name->setTextStyle(t.bodyLarge.withColor(c.textPrimary).weight(600));
            middle->addWidget(name);
            // A missing supplement is treated like 0, and neither gets a line.
            if (produit.prixExtra.value_or(0) > 0) {
                middle->addWidget(
                    menuSheetLabel(QStringLiteral("+") + formatPriceDoubleToFrench(produit.prixExtra),
                                   t.bodySmall.withColor(c.primary).weight(600),
                                   QStringLiteral("menuProductExtra"), card, false));
            }
            middle->addWidget(menuSheetLabel(produit.description.value_or(QString()),
                                             t.bodySmall.withColor(c.textSecondary),
                                             QStringLiteral("menuProductDescription"), card));
            row->addLayout(middle, 1);
            const MenuSectionProductRadio::Place place{.menuSectionId = section.id,
                                                       .produitId = produit.id,
                                                       .minChoix = int(section.minChoix),
                                                       .maxChoix = int(section.maxChoix),
                                                       .estPersonnalisable = produit.estPersonnalisable};
            const QString produitId = produit.id;
            const QString sectionId = section.id;
            const bool customisable = produit.estPersonnalisable;
            auto* radio = new MenuSectionProductRadio(
                scope_, place,
                [this, produitId, sectionId, customisable]() -> QCoro::Task<> {
                    const Json payload(scope_.read(customizationStateProvider).menuSectionsPayload);
                    // The product's sheet precedes the selection of a customisable product. Taking
                    // a product out again, or toggling one without options, opens nothing.
                    if (customisable && !isProductInMenuPayload(sectionId, produitId, payload)) {
                        auto showing = showProductDetailsSheet(this, scope_, true, produitId, sectionId);
                        co_await showing;
                    }
                },
                card);
            row->addWidget(radio, 0, Qt::AlignVCenter);
            column->addWidget(card);
            cards_.append(card);
        }
    }

    column->addSpacing(space::s8);
    column->addWidget(new KitDivider(body, &AppColors::border));
    column->addSpacing(space::s8);
    auto* toCart = new QPushButton(l10n.text("clientWebCatalogueAddToCart"), body);
    toCart->setObjectName(QStringLiteral("menuSheetAddToCart"));
    styleMenuSheetButton(toCart, ButtonKind::filled, KitIcon::shoppingCart);
    auto* toList = new QPushButton(l10n.text("clientWebMenuDetailsAddToList"), body);
    toList->setObjectName(QStringLiteral("menuSheetAddToList"));
    styleMenuSheetButton(toList, ButtonKind::outlined, KitIcon::bookmark);
    // The flag is what add() receives: false for the cart, true for the list. Both buttons share
    // that one path and its adding_ guard.
    for (const auto& [button, toListFlag] : {std::pair{toCart, false}, std::pair{toList, true}}) {
        const bool list = toListFlag;
        connect(button, &QPushButton::clicked, this, [this, list] {
            launch(this, [this, list]() -> QCoro::Task<> {
                auto adding = add(list);
                co_await adding;
            });
        });
    }
    column->addWidget(toCart);
    column->addWidget(toList);
    column->addSpacing(space::s32);
    column->addSpacing(space::sheetEnd);
    // Fresh cards know no state yet, and after a reload the composition may already hold choices,
    // so they are brought in line at once. This call also creates their badges.
    refreshReadiness();
}

void MenuDetailsSheet::refreshReadiness() {
    const CustomizationState& state = scope_.read(customizationStateProvider);
    for (QWidget* widget : std::as_const(cards_)) {
        // cards_ is a list of QWidget* because MenuProductCard is local to this source and unknown
        // to the header. build() appends nothing but MenuProductCard, which is what makes this
        // cast valid; keep it so.
        auto* card = static_cast<MenuProductCard*>(widget);
        // A key absent from the map means "not chosen"; a key that is present says whether the
        // product is complete.
        const auto found = state.menuProductReady.constFind(card->key());
        card->setReadiness(found == state.menuProductReady.cend() ? std::nullopt
                                                                  : std::optional<bool>(*found));
    }
}

QCoro::Task<> MenuDetailsSheet::openProduct(const MenuSectionEmbedded& section,
                                            const ProduitMenuEmbedded& produit) {
    QPointer<MenuDetailsSheet> self(this);
    // Selected before its sheet opens, so the sheet works on a product that the composition
    // already knows, and a product without options needs nothing more than its remark.
    scope_.notifier(customizationStateProvider)
        .menuSelectProduct(produit.estPersonnalisable, section.id, produit.id, int(section.maxChoix));
    if (produit.estPersonnalisable) {
        auto showing = showProductDetailsSheet(this, scope_, true, produit.id, section.id);
        co_await showing;
    } else {
        auto showing = showProductNoCustomDetailsSheet(this, scope_, true, produit.id, section.id);
        co_await showing;
    }
    // Reached however the product's sheet was closed. Its options may have changed, so the
    // menu-level verdict is brought up to date.
    if (self) {
        scope_.notifier(customizationStateProvider).recomputeAddableMenuLevel();
    }
}

QCoro::Task<> MenuDetailsSheet::add(bool toList) {
    // One add at a time: a second tap while the first runs would put the menu twice in the cart.
    if (adding_) {
        co_return;
    }
    QPointer<MenuDetailsSheet> self(this);
    // A course left out is said at once, by its name, before the guest joins the table or gives
    // a name for a menu that cannot go to the cart.
    scope_.notifier(customizationStateProvider).recomputeAddableMenuLevel();
    // A copy taken after the recompute, so the verdict and the payload searched for the missing
    // course belong to the same state.
    const CustomizationState composition = scope_.read(customizationStateProvider);
    if (!composition.isAddableToCart) {
        // When no single course is at fault, for example because a chosen product is still
        // incomplete, the name is empty and the message is left unset.
        const QString course = menuFirstCourseAmiss(item_.sectionsMenu, composition);
        std::optional<QString> message;
        if (!course.isEmpty()) {
            const AppLocalizations l10n = AppLocalizations::of(this);
            const bool breaksAnywhere = l10n.localeName() == u"ja" || l10n.localeName() == u"zh";
            message =
                l10n.text("clientWebMenuCourseMissing", {breaksAnywhere ? unbrokenName(course) : course});
        }
        auto telling = showGuestChoiceMessage(this, message);
        co_await telling;
        co_return;
    }
    // Set after the check above, so a refused attempt does not block the next one.
    adding_ = true;
    // Copies kept in the coroutine itself: the sheet may be destroyed during the wait, and its
    // members with it.
    const Scope scope = scope_;
    const QString menuId = item_.id;
    bool added = false;
    try {
        auto adding = runAddMenuToCart(this, scope, toList, menuId);
        added = co_await adding;
    } catch (...) {
        // The flag must be released on failure too, or the test at the top would turn away each
        // later attempt. The exception then continues to the caller.
        if (self) {
            self->adding_ = false;
        }
        throw;
    }
    if (!self) {
        co_return;
    }
    adding_ = false;
    // Closing destroys the sheet and with it the composition, so it happens after a successful
    // add; otherwise the guest keeps the choices and can try again.
    if (added) {
        closeTavikModal(this);
    }
}

QCoro::Task<> showMenuDetailsSheet(QWidget* context, Scope scope, MenuItem item) {
    TavikModalOptions options;
    options.isScrollControlled = true;
    options.transparentSheet = true;
    options.bottomSheetAtEveryWidth = true;
    // The sheet is created under the context's window, or without a parent when there is no
    // context, and is then handed to the modal by unique_ptr.
    auto showing = showTavikModalAny(
        context,
        std::make_unique<MenuDetailsSheet>(scope, std::move(item), context ? context->window() : nullptr),
        options);
    co_await showing;
}

}  // namespace tavik::client_web
