/*
 * Turns a list of guest requests into a row of tabs over a grid of cards, and passes each button
 * press to the callbacks it was given. showInbox stores the new state and calls rebuild, which
 * replaces the whole tab row and the whole grid from shown_ alone; the builders read that same
 * state and return widgets for rebuild to install. A click does not touch shown_, so the cards
 * change only when showInbox is next called with something different. Between two such calls a
 * repeating timer rewrites the age labels in place, finding them by the object name and the
 * property that buildHeader puts on them.
 */
#include "features/staff/service/widgets/service_inbox_view.h"

#include "features/staff/exploitation/utils/resume_card_texts.h"
#include "features/staff/service/utils/encaisser_demande.h"
#include "features/staff/service/utils/service_dispatch_helpers.h"
#include "features/staff/service/utils/service_inbox_helpers.h"
#include "features/staff/service/widgets/service_widget_kit.h"
#include "platform/time/clock.h"
#include "platform/time/timer.h"
#include "shared/components/button_height.h"
#include "shared/components/elided_label.h"
#include "shared/components/kit_accessible.h"
#include "shared/components/kit_button.h"
#include "shared/components/kit_divider.h"
#include "shared/components/kit_icon.h"
#include "shared/components/spinner.h"
#include "shared/components/tavik_button_styles.h"
#include "shared/layouts/masonry_layout.h"
#include "shared/utils/style_property.h"
#include "shared/widgets/empty_state_widget.h"
#include "shared/widgets/vertical_scroll_area.h"
#include "theme/app_breakpoints.h"
#include "theme/app_button_rules.h"
#include "theme/app_metrics.h"
#include "theme/context_extensions.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QVBoxLayout>

namespace tavik::service {
namespace {

// The guest's request types in the words the table summary gives them, never the code itself.
QString requestTypeLabel(const std::optional<QString>& type) {
    // A missing type and an empty one read the same, so the shared label helper is only asked
    // about a type that holds text.
    if (!type || type->isEmpty()) {
        return QStringLiteral("Demande non spécifiée");
    }
    return exploitation::paymentRequestSourceLabel(type);
}

// The title points to a string literal, which lives as long as the program, so the struct can be
// copied and returned freely. It holds UTF-8 and must be read with fromUtf8.
struct InboxKindLook {
    KitIcon icon;
    const char* title;
};

// Matches the kind exactly, case included. An unknown kind gives nullopt, and buildHeader then
// leaves the card's header blank; the card itself is still built, with its buttons.
std::optional<InboxKindLook> inboxKindLook(const QString& kind) {
    if (kind == QLatin1StringView(kInboxKindService)) {
        return InboxKindLook{KitIcon::speechBubble, "Demande d'aide"};
    }
    if (kind == QLatin1StringView(kInboxKindCommandeOpen)) {
        return InboxKindLook{KitIcon::fastfood, "Demande d'ouverture de commande"};
    }
    if (kind == QLatin1StringView(kInboxKindCancel)) {
        return InboxKindLook{KitIcon::send, "Demande d'annulation article"};
    }
    return std::nullopt;
}

// A card's button; its look is a rule of the page's sheet, under the name its caller gives it.
// The quiet answer beside a card's action: "Refuser" or "Annuler" read as one thing wherever they
// stand.
KitButton* inboxButton(const QString& label, QWidget* parent) {
    auto* button = new KitButton(label, parent);
    TavikButtonStyles::cancel(parent).applyTo(button, ButtonKind::outlined);
    button->setFocusPolicy(Qt::TabFocus);  // reached by Tab; a tap leaves the focus where it was
    return button;
}

}  // namespace

// Both scroll areas must exist before rebuild runs, since it reads the grid's scroll bar and swaps
// the content of each. This first drawing uses the default state: no requests, so the grid shows
// "Aucune demande", and an empty onglet.
ServiceInboxView::ServiceInboxView(std::shared_ptr<Clock> clock, ServiceInboxActions actions, QWidget* parent)
    : QWidget(parent), clock_(std::move(clock)), actions_(std::move(actions)) {
    setObjectName(QStringLiteral("serviceInboxView"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, space::s8, 0, 0);
    column->setSpacing(space::s10);
    tabsScroll_ = framelessScrollArea(this);
    tabsScroll_->setObjectName(QStringLiteral("serviceInboxTabs"));
    tabsScroll_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    tabsScroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // The row's height is not left to the layout: rebuild sets it from the tabs it has just made,
    // and the grid, the only item with a stretch, takes the rest.
    tabsScroll_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    column->addWidget(tabsScroll_);
    grid_ = verticalScrollArea(this);
    grid_->setObjectName(QStringLiteral("serviceInboxGrid"));
    column->addWidget(grid_, 1);
    rebuild();
    // The callback holds a bare pointer to the view, so the timer must not fire once the view is
    // gone.
    clock_->createTimer(this, TimerMode::Repeating, kServiceAgeRefresh, [this] { followClock(); })->start();
}

void ServiceInboxView::followClock() {
    // Each request's age follows the clock between pushed events; the label's text alone changes.
    const QDateTime now = clock_->now();
    // The search goes down the whole tree, so it reaches the cards inside the grid. Content that
    // rebuild has taken out no longer has this view as an ancestor and is not visited, even while
    // it waits for deletion.
    for (QLabel* when : findChildren<QLabel*>(QStringLiteral("serviceInboxWhen"))) {
        const QVariant createdAt = when->property("createdAt");
        // A label whose request had no creation date carries no such property; it keeps the text
        // buildHeader gave it.
        if (createdAt.isValid()) {
            const QString text = serviceRelativeDate(createdAt.toString(), isMobile(this), now);
            if (when->text() != text) {
                when->setText(text);
            }
        }
    }
}

// The comparison covers every field of the state, so a change of busyKeys or of windowWidth alone
// also redraws everything, even when the number of columns stays the same. shownOnce_ lets the
// first call through even if it equals the default state the constructor drew.
void ServiceInboxView::showInbox(const ServiceInboxShown& shown) {
    if (shownOnce_ && shown == shown_) {
        return;
    }
    shownOnce_ = true;
    shown_ = shown;
    rebuild();
}

// Returns a row without a parent; rebuild hands it to the scroll area, which then owns it. The
// counts are taken over all the requests, not over those of the shown tab, so the other tabs keep
// their numbers when one is chosen.
QWidget* ServiceInboxView::buildTabs() {
    auto* row = new QWidget();
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(space::s16, 0, space::s16, space::s4);
    layout->setSpacing(space::s6);
    const InboxCounts counts = countInbox(shown_.items);
    // Each key serves three times: to look up the count, to compare with the shown tab, and as the
    // value given to selectOnglet. The captions stop at the open bracket, so "Divers (" with a
    // count of 3 becomes "Divers (3)".
    const std::pair<const char*, const char*> tabs[] = {
        {kOngletToutes, "Toutes ("},
        {kInboxKindCommandeOpen, "Ouvertures commandes ("},
        {kInboxKindCancel, "Annulations d'articles ("},
        {kInboxKindService, "Divers ("},
    };
    for (const auto& [key, prefix] : tabs) {
        const QString onglet = QString::fromLatin1(key);
        const bool on = shown_.onglet == onglet;
        auto* button =
            new KitButton(QString::fromUtf8(prefix) + QString::number(counts.forOnglet(onglet)) + u')', row);
        button->setObjectName(QStringLiteral("serviceOngletButton"));
        TavikButtonStyles::segment(this).applyTo(button, ButtonKind::outlined);
        button->setSelected(on);
        // The tabs read as radio buttons, the shown one checked; a click, a key or a screen
        // reader's toggle action checks a tab, and each is a choice.
        setAccessibleChosen(button, on);
        // Exclusive among the buttons of the same parent, which is why all the tabs are created
        // directly in row: checking one unchecks the other.
        button->setAutoExclusive(true);
        button->setFocusPolicy(Qt::TabFocus);  // reached by Tab; a tap leaves the focus where it was
        keepButtonHeight(button, 32);
        // Connected after the shown tab has been set, so a rebuild cannot itself report a choice.
        // A choice makes two buttons toggle, the new one on and the former one off; the test on
        // checked keeps only the first, so the callback runs once.
        connect(button, &QAbstractButton::toggled, this, [this, onglet](bool checked) {
            if (checked && actions_.selectOnglet) {
                actions_.selectOnglet(onglet);
            }
        });
        layout->addWidget(button);
    }
    layout->addStretch(1);
    return row;
}

// Replaces everything rather than updating it, so nothing kept in a tab or a card survives a call:
// whatever must last belongs in shown_, or is carried over by hand as the scroll position is.
void ServiceInboxView::rebuild() {
    QWidget* tabs = buildTabs();
    // The former rows may hold the button whose click brought us here: deleted later.
    if (QWidget* former = tabsScroll_->takeWidget()) {
        former->deleteLater();
    }
    tabsScroll_->setWidget(tabs);
    // When the tabs are wider than the view, 12 pixels are added for the horizontal scroll bar.
    // With tabs 600 wide and 40 high, a view 400 wide gives a height of 52, and a view 700 wide
    // gives 40. The width is the one the view has at the time of the rebuild.
    tabsScroll_->setFixedHeight(tabs->sizeHint().height() + (tabs->sizeHint().width() > width() ? 12 : 0));

    // Read before the former content is taken out, because the scroll bar's range follows the
    // content and the position would be lost with it.
    const int scrollY = grid_->verticalScrollBar()->value();
    const QList<WsServiceInboxItem> kept =
        filterInboxByOnglet(sortInboxBySortDate(shown_.items), shown_.onglet);
    auto* content = new QWidget();
    content->setObjectName(QStringLiteral("serviceInboxContent"));
    if (kept.isEmpty()) {
        auto* column = new QVBoxLayout(content);
        column->addWidget(
            new EmptyStateWidget(KitIcon::inbox, QStringLiteral("Aucune demande"), std::nullopt, content));
        column->addStretch(1);
    } else {
        // The count depends on the window's width handed over in the state, not on this widget's
        // own width, so the caller has to supply it: it is 0 by default.
        columns_ = inboxCrossAxisCount(shown_.windowWidth);
        auto* masonry = new MasonryLayout(columns_, content);
        masonry->setSpacings(12, 12);
        masonry->setContentsMargins(space::s16, space::s4, space::s16, space::s24);
        for (const WsServiceInboxItem& item : kept) {
            if (!inboxItemHidden(item)) {
                masonry->addWidget(buildCard(item, content));
            }
        }
    }
    // As with the tabs, the click that led here may come from a button of a former card, so the
    // content must outlive the current call.
    if (QWidget* former = grid_->takeWidget()) {
        former->deleteLater();
    }
    grid_->setWidget(content);
    // A scroll bar keeps its value within its range, so if the new list is shorter than the old
    // position, the grid stops at the lowest position allowed.
    grid_->verticalScrollBar()->setValue(scrollY);
}

QWidget* ServiceInboxView::buildHeader(const WsServiceInboxItem& item, QWidget* parent) {
    const AppColors& c = colors(this);
    const AppTextStyles& t = textStyles(this);
    auto* header = new QWidget(parent);
    const std::optional<InboxKindLook> look = inboxKindLook(item.kind.value_or(QString()));
    // Beyond this test the kind is one of the three known ones, so the last branch of tone and of
    // ink can only mean an order opening.
    if (!look) {
        return header;
    }
    auto* row = new QHBoxLayout(header);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(space::s10);
    const QString kind = item.kind.value_or(QString());
    // The tile's tint is the page sheet's rule of its tone.
    const QString tone = kind == QLatin1StringView(kInboxKindCancel)    ? QStringLiteral("error")
                         : kind == QLatin1StringView(kInboxKindService) ? QStringLiteral("warning")
                                                                        : QStringLiteral("success");
    // The icon is painted into a pixmap, which a style sheet cannot recolour, so its colour is
    // chosen here. The branches must stay in step with those of tone, or the icon and its tile
    // would no longer match.
    const QColor ink = kind == QLatin1StringView(kInboxKindCancel)    ? c.errorText
                       : kind == QLatin1StringView(kInboxKindService) ? c.warningText
                                                                      : c.successText;
    auto* tile = new QLabel(header);
    tile->setObjectName(QStringLiteral("serviceInboxTile"));
    // Set before the tile is first shown, so the sheet's rule on this property applies at once;
    // changed later, it would need the style to be applied again.
    tile->setProperty("tone", tone);
    tile->setFixedSize(40, 40);
    tile->setAlignment(Qt::AlignCenter);
    tile->setPixmap(kitIconPixmap(look->icon, 22, ink));
    row->addWidget(tile, 0, Qt::AlignTop);
    auto* texts = new QVBoxLayout();
    texts->setSpacing(space::s4);
    auto* title = new ElidedLabel(QString::fromUtf8(look->title), 2, header);
    title->setTextStyle(t.titleSmall.weight(700).withColor(c.textPrimary));
    texts->addWidget(title);
    auto* pill = new QFrame(header);
    pill->setObjectName(QStringLiteral("serviceInboxPill"));
    auto* pillRow = new QHBoxLayout(pill);
    pillRow->setContentsMargins(space::s8, space::s2, space::s8, space::s2);
    pillRow->setSpacing(space::s8);
    auto* where = new QLabel(libellePastilleInboxService(item), pill);
    t.labelMedium.weight(700).withColor(c.textPrimary).applyTo(where);
    pillRow->addWidget(where);
    // The same function and arguments as in followClock, so the first tick does not reword an age
    // that has not changed.
    auto* when = new QLabel(serviceRelativeDate(item.createdAt, isMobile(this), clock_->now()), pill);
    when->setObjectName(QStringLiteral("serviceInboxWhen"));
    if (item.createdAt) {
        // Counted again as the clock runs (followClock).
        when->setProperty("createdAt", *item.createdAt);
    }
    t.caption.withColor(c.textSecondary).applyTo(when);
    pillRow->addWidget(when);
    texts->addWidget(pill, 0, Qt::AlignLeft);
    row->addLayout(texts, 1);
    return header;
}

// Stacks each caption over its value, in the order of the list, with a small gap after each pair
// to keep a value from reading as the next caption's.
QWidget* ServiceInboxView::buildBody(const QList<std::pair<QString, QString>>& pairs, QWidget* parent) {
    const AppColors& c = colors(this);
    const AppTextStyles& t = textStyles(this);
    auto* body = new QWidget(parent);
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(space::s2);
    for (const auto& [caption, value] : pairs) {
        auto* captionLabel = new QLabel(caption, body);
        t.caption.withColor(c.textSecondary).applyTo(captionLabel);
        column->addWidget(captionLabel);
        auto* valueLabel = new ElidedLabel(value, 3, body);
        valueLabel->setTextStyle(t.bodyMedium.weight(700).withColor(c.textPrimary));
        column->addWidget(valueLabel);
        column->addSpacing(space::s4);
    }
    return body;
}

// The kind decides the body and the words on the buttons. An order opening has no body and so only
// the divider under its header; an aid request and a cancellation get a second one below their
// details.
QWidget* ServiceInboxView::buildCard(const WsServiceInboxItem& item, QWidget* parent) {
    const AppColors& c = colors(this);
    auto* card = new QFrame(parent);
    card->setObjectName(QStringLiteral("serviceInboxCard"));
    card->setProperty("itemId", item.id.value_or(QString()));
    auto* column = new QVBoxLayout(card);
    column->setContentsMargins(space::s12, space::s12, space::s12, space::s12);
    column->setSpacing(space::s8);
    column->addWidget(buildHeader(item, card));
    column->addWidget(new KitDivider(card));
    const QString kind = item.kind.value_or(QString());
    if (kind == QLatin1StringView(kInboxKindCancel)) {
        // Each fallback stands in for a field the request does not carry, so a cancellation
        // without a reason still shows "Raison non précisée" under its caption.
        column->addWidget(buildBody(
            {{QStringLiteral("Canal :"), item.badge.value_or(QStringLiteral("Bar"))},
             {QStringLiteral("Article concerné :"), item.produitNom.value_or(QStringLiteral("Article"))},
             {QStringLiteral("Raison :"), item.reason.value_or(QStringLiteral("Raison non précisée"))}},
            card));
        column->addWidget(new KitDivider(card));
    } else if (kind == QLatin1StringView(kInboxKindService)) {
        column->addWidget(buildBody(
            {{QStringLiteral("Type :"), requestTypeLabel(item.requestType)},
             {QStringLiteral("Message :"), item.customReason.value_or(QStringLiteral("Pas de message"))}},
            card));
        column->addWidget(new KitDivider(card));
    }
    column->addSpacing(space::s8);
    auto* buttons = new QHBoxLayout();
    buttons->setSpacing(space::s10);
    // Anything that is neither a service request nor a cancellation falls to the last choice,
    // "Refuser" and "Ouvrir la session", which also covers an unknown kind.
    const bool service = kind == QLatin1StringView(kInboxKindService);
    const bool cancel = kind == QLatin1StringView(kInboxKindCancel);
    auto* refuse = inboxButton(service ? QStringLiteral("Annuler") : QStringLiteral("Refuser"), card);
    refuse->setObjectName(QStringLiteral("serviceInboxRefuse"));
    auto* primary = new KitButton(service  ? QStringLiteral("Traiter")
                                  : cancel ? QStringLiteral("Transférer")
                                           : QStringLiteral("Ouvrir la session"),
                                  card);
    primary->setObjectName(QStringLiteral("serviceInboxPrimary"));
    TavikButtonStyles::standard().applyTo(primary, ButtonKind::filled);
    primary->setFocusPolicy(Qt::TabFocus);  // reached by Tab; a tap leaves the focus where it was
    // The request is captured by copy, since the list in shown_ may be replaced while the card
    // still exists. The callback thus receives the request as it was drawn. The same holds for the
    // other two buttons.
    connect(refuse, &QPushButton::clicked, this, [this, item] {
        if (actions_.refuse) {
            actions_.refuse(item);
        }
    });
    connect(primary, &QPushButton::clicked, this, [this, item] {
        if (actions_.primary) {
            actions_.primary(item);
        }
    });
    // Equal stretches make the two buttons share the width evenly, whatever the length of their
    // words.
    buttons->addWidget(refuse, 1);
    buttons->addWidget(primary, 1);
    column->addLayout(buttons);
    // This button comes on top of the other two. The test looks at the request itself and not at
    // the branches above, and both conditions must hold.
    if (shown_.mayCash && estDemandePaiement(item)) {
        column->addSpacing(space::s2);
        // The caller must fill busyKeys with keys made by this same function, otherwise the button
        // would stay active while the cashing runs.
        const bool busy = shown_.busyKeys.contains(cleDemande(item));
        auto* encaisser = new KitButton(QStringLiteral("Encaisser"), card);
        encaisser->setObjectName(QStringLiteral("service-demande-encaisser"));
        TavikButtonStyles::standard().applyTo(encaisser, ButtonKind::filled);
        encaisser->setFocusPolicy(Qt::TabFocus);  // reached by Tab; a tap leaves the focus where it was
        encaisser->setIcon(kitIconForButton(KitIcon::till, 18, c.white, c.white));
        // Busy: the kit's spinner over its fill, which it keeps while disabled.
        setStyleProperty(encaisser, kButtonBusyProperty, busy);
        encaisser->setBusy(busy);
        // A disabled button emits no click, so the same cashing cannot be started again from this
        // card until a state without its key is shown.
        encaisser->setEnabled(!busy);
        connect(encaisser, &QPushButton::clicked, this, [this, item] {
            if (actions_.encaisser) {
                actions_.encaisser(item);
            }
        });
        column->addWidget(encaisser);
    }
    return card;
}

}  // namespace tavik::service
