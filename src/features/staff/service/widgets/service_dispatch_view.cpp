#include "features/staff/service/widgets/service_dispatch_view.h"

#include "core/models/component.h"
#include "core/models/media_upload.h"
#include "core/ws/dispatch/service_dispatch_view_builder.h"
#include "features/staff/service/utils/service_dispatch_helpers.h"
#include "features/staff/service/widgets/minute_countdown_text.h"
#include "features/staff/service/widgets/service_view_rules.h"
#include "features/staff/service/widgets/service_widget_kit.h"
#include "platform/time/clock.h"
#include "platform/time/timer.h"
#include "shared/components/button_height.h"
#include "shared/components/elided_label.h"
#include "shared/components/kit_divider.h"
#include "shared/components/kit_icon.h"
#include "shared/components/kit_square_button.h"
#include "shared/components/wrap_label.h"
#include "shared/layouts/flow_layout.h"
#include "shared/widgets/empty_state_widget.h"
#include "shared/widgets/product_image.h"
#include "theme/app_breakpoints.h"
#include "theme/app_metrics.h"
#include "theme/context_extensions.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QSet>
#include <QVBoxLayout>

#include <algorithm>

namespace tavik::service {

using Section = ServiceDispatchView::Section;

struct ServiceDispatchView::Context {
    QSet<QString> countdownKeys;
    QStringList cardCountdownKeys;  // of the card being built
};

namespace {

constexpr int kDispatchCardWidth = 650;

struct DispatchSectionLook {
    const char* title;
    KitIcon emptyIcon;
    const char* emptyTitle;
    const char* objectName;
};

DispatchSectionLook dispatchSectionLook(Section section) {
    switch (section) {
        case Section::readyNow:
            return {"À SERVIR À TABLE", KitIcon::cutlery, "Aucun article prêt", "serviceSectionReadyNow"};
        case Section::servedCounter:
            return {"À RETIRER AU COMPTOIR", KitIcon::shoppingCart, "Aucun retrait au comptoir",
                    "serviceSectionServedCounter"};
        case Section::clickAndCollect:
            return {"À RETIRER — CLICK & COLLECT", KitIcon::takeout,
                    "Aucune commande Click & Collect à retirer", "serviceSectionClickAndCollect"};
        case Section::readySoon:
            return {"BIENTÔT PRÊT", KitIcon::cutlery, "Aucun article bientôt prêt",
                    "serviceSectionReadySoon"};
    }
    return {"", KitIcon::cutlery, "", ""};
}

const std::optional<WsServiceDispatchTournees>& dispatchRunsOf(const WsServiceDispatch& view,
                                                               Section section) {
    switch (section) {
        case Section::readyNow:
            return view.readyNow;
        case Section::servedCounter:
            return view.servedCounter;
        case Section::clickAndCollect:
            return view.clickAndCollect;
        case Section::readySoon:
            break;
    }
    return view.readySoon;
}

bool dispatchIsCounter(Section section) {
    return section == Section::servedCounter || section == Section::clickAndCollect;
}

// A card as wide as the view allows, up to its width of 650.
class ServiceDispatchCard : public QFrame {
  public:
    using QFrame::QFrame;
    QSize sizeHint() const override { return {kDispatchCardWidth, QFrame::sizeHint().height()}; }
};

}  // namespace

ServiceDispatchView::ServiceDispatchView(std::shared_ptr<Clock> clock, QString mediaBase,
                                         ServiceDispatchActions actions, QWidget* parent)
    : QScrollArea(parent),
      clock_(std::move(clock)),
      mediaBase_(std::move(mediaBase)),
      actions_(std::move(actions)) {
    // Not a Tab stop of its own: Tab goes from control to control and the area scrolls to the one reached.
    setFocusPolicy(Qt::NoFocus);
    setObjectName(QStringLiteral("serviceDispatchView"));
    // The view's one sheet, set once: its cards, rows and switches, rebuilt on every pushed event,
    // carry none of their own. It is the view's rather than its page's, for the view is shown on
    // its own too.
    setStyleSheet(serviceCardKitStyleSheet(this) + serviceDispatchViewRules(colors(this)));
    setWidgetResizable(true);
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    rebuild();
    // Between pushed events the runs' ages follow the clock: a refill draws again only the cards
    // whose "il y a" now reads otherwise.
    clock_
        ->createTimer(this, TimerMode::Repeating, kServiceAgeRefresh,
                      [this] {
                          if (shownOnce_) {
                              refill();
                          }
                      })
        ->start();
}

bool ServiceDispatchView::expanded(Section section) const {
    return expanded_[int(section)];
}

void ServiceDispatchView::setExpanded(Section section, bool expanded) {
    expanded_[int(section)] = expanded;
    rebuild();
}

void ServiceDispatchView::showDispatch(const std::optional<WsServiceDispatch>& view, const QString& mode,
                                       const QStringList& selectedTableIds) {
    if (shownOnce_ && view == view_ && mode == mode_ && selectedTableIds == selectedTableIds_) {
        return;
    }
    // Another mode draws every card otherwise; a new dispatch or table choice keeps the cards
    // whose run did not change.
    const bool sameCards = shownOnce_ && mode == mode_;
    shownOnce_ = true;
    view_ = view;
    mode_ = mode;
    selectedTableIds_ = selectedTableIds;
    if (sameCards) {
        refill();
    } else {
        rebuild();
    }
}

QString ServiceDispatchView::relativeDate(const std::optional<QString>& iso) const {
    if (!refillNow_) {
        return serviceRelativeDate(iso, isMobile(this), clock_->now());
    }
    // Within a refill the runs are dated against one moment, each date read once: most runs of a
    // service share a handful of dates, and reading one costs a parse and a time-zone lookup.
    const QString key = iso ? u'+' + *iso : QString();
    auto it = refillDates_.constFind(key);
    if (it == refillDates_.cend()) {
        it = refillDates_.insert(key, serviceRelativeDate(iso, isMobile(this), *refillNow_));
    }
    return *it;
}

void ServiceDispatchView::rebuild() {
    const int scrollY = verticalScrollBar() ? verticalScrollBar()->value() : 0;
    auto* content = new QWidget();
    content->setObjectName(QStringLiteral("serviceDispatchContent"));
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(space::s16, space::s12, space::s16, space::s24);
    column->setSpacing(space::s16);
    column->addWidget(buildModePill(content), 0, Qt::AlignHCenter);
    for (SectionSlot& slot : sections_) {
        slot = SectionSlot();
    }
    for (Section section :
         {Section::readyNow, Section::servedCounter, Section::clickAndCollect, Section::readySoon}) {
        column->addWidget(buildSection(section, content));
    }
    column->addStretch(1);
    refill();
    // The former content may hold the button whose click brought us here: deleted later.
    if (QWidget* former = takeWidget()) {
        former->deleteLater();
    }
    setWidget(content);
    if (verticalScrollBar()) {
        verticalScrollBar()->setValue(scrollY);
    }
}

void ServiceDispatchView::refill() {
    built_ = 0;
    refillNow_ = clock_->now();
    refillDates_.clear();
    Context context;
    const WsServiceDispatch view = view_.value_or(WsServiceDispatch());
    for (Section section :
         {Section::readyNow, Section::servedCounter, Section::clickAndCollect, Section::readySoon}) {
        const WsServiceDispatchTournees runs =
            dispatchRunsOf(view, section).value_or(WsServiceDispatchTournees());
        if (selectedTableIds_.isEmpty()) {
            // Every table is shown: the runs as they came, without copying each.
            refillSection(section, runs, context);
            continue;
        }
        WsServiceDispatchTournees shown;
        for (const WsServiceDispatchTournee& run : runs) {
            if (tourneeDansMesTables(selectedTableIds_, run.tableId, run.tableIds)) {
                shown.append(run);
            }
        }
        refillSection(section, shown, context);
    }
    anchors_.keepOnly(context.countdownKeys);
    refillNow_.reset();
    refillDates_.clear();
}

ServiceDispatchView::CardStamp ServiceDispatchView::stampOf(Section section,
                                                            const WsServiceDispatchTournee& run) const {
    // The dates a card shows are relative to now: a card whose "il y a" changed is drawn again.
    CardStamp stamp{.run = run, .dates = {}};
    if (section == Section::readySoon) {
        return stamp;
    }
    if (mode_ == QLatin1StringView(kServiceViewModeTournee)) {
        stamp.dates.append(relativeDate(run.firstUpdatedAt));
        return stamp;
    }
    for (qsizetype i = 0; i < run.items.size(); ++i) {
        if (startsTournee(run.items, i)) {
            stamp.dates.append(relativeDate(run.items.at(i).tourneeFirstUpdatedAt));
        }
    }
    return stamp;
}

void ServiceDispatchView::refillSection(Section section, const WsServiceDispatchTournees& runs,
                                        Context& context) {
    SectionSlot& slot = sections_[int(section)];
    if (!slot.column || !expanded(section)) {
        return;
    }
    const auto replaceBody = [&slot](QWidget* body) {
        if (slot.body) {
            slot.body->hide();
            slot.body->deleteLater();
        }
        slot.body = body;
        slot.column->addWidget(body);
    };
    QWidget* box = slot.column->parentWidget();
    if (runs.isEmpty()) {
        if (slot.cards || !slot.body) {
            const DispatchSectionLook look = dispatchSectionLook(section);
            replaceBody(
                new EmptyStateWidget(look.emptyIcon, QString::fromUtf8(look.emptyTitle), std::nullopt, box));
            slot.cards = nullptr;
            slot.flow = nullptr;
            slot.kept.clear();
        }
        return;
    }
    if (!slot.cards) {
        auto* cards = new QWidget(box);
        slot.flow = new FlowLayout(cards, 12, 12);
        slot.flow->setContentsMargins(0, 0, 0, 0);
        replaceBody(cards);
        slot.cards = cards;
    }
    // The cards are placed again only when their sequence changed: taking them out and back
    // lays the whole section out anew.
    QList<QWidget*> placed;
    placed.reserve(slot.flow->count());
    for (int i = 0; i < slot.flow->count(); ++i) {
        placed.append(slot.flow->itemAt(i)->widget());
    }
    QList<QWidget*> sequence;
    sequence.reserve(runs.size());
    QMultiHash<QString, KeptCard> next;
    for (const WsServiceDispatchTournee& run : runs) {
        const QString key =
            run.tourneeId.value_or(QString()) + QLatin1Char('|') + run.commandeId.value_or(QString());
        CardStamp stamp = stampOf(section, run);
        std::optional<KeptCard> card;
        for (auto it = slot.kept.find(key); it != slot.kept.end() && it.key() == key; ++it) {
            if (it->stamp == stamp) {
                card = *it;
                slot.kept.erase(it);
                break;
            }
        }
        if (!card) {
            // The same run changed (a line served, an estimate moved): the card follows when its
            // head stays as it was, which spares building, styling and measuring a whole card.
            auto it = slot.kept.find(key);
            if (it != slot.kept.end() && followInPlace(section, *it, run, stamp, context)) {
                card = *it;
                slot.kept.erase(it);
            }
        }
        if (!card) {
            card = buildCard(section, run, std::move(stamp), slot.cards, context);
            ++built_;
        }
        for (const QString& countdown : card->countdownKeys()) {
            context.countdownKeys.insert(countdown);
        }
        sequence.append(card->widget);
        next.insert(key, *card);
    }
    if (sequence != placed) {
        // New cards where former ones were take their places; the cards kept keep their items,
        // whose remembered sizes spare measuring the whole section again.
        bool inPlace = sequence.size() == placed.size();
        if (inPlace) {
            const QSet<QWidget*> former(placed.cbegin(), placed.cend());
            for (qsizetype i = 0; i < sequence.size() && inPlace; ++i) {
                inPlace = sequence.at(i) == placed.at(i) || !former.contains(sequence.at(i));
            }
        }
        if (inPlace) {
            for (qsizetype i = 0; i < sequence.size(); ++i) {
                if (sequence.at(i) != placed.at(i)) {
                    delete slot.flow->replaceWidget(placed.at(i), sequence.at(i));
                }
            }
        } else {
            while (QLayoutItem* item = slot.flow->takeAt(0)) {
                delete item;
            }
            for (QWidget* card : std::as_const(sequence)) {
                slot.flow->addWidget(card);
            }
        }
    }
    for (QWidget* card : std::as_const(sequence)) {
        if (card->isHidden()) {
            card->show();
        }
    }
    // The card whose button was clicked may be among those gone: deleted later.
    for (const KeptCard& gone : std::as_const(slot.kept)) {
        gone.widget->hide();
        gone.widget->deleteLater();
    }
    slot.kept = std::move(next);
}

QWidget* ServiceDispatchView::buildModePill(QWidget* parent) {
    auto* pill = new QFrame(parent);
    pill->setObjectName(QStringLiteral("serviceModePill"));
    auto* row = new QHBoxLayout(pill);
    row->setContentsMargins(space::trackInset, space::trackInset, space::trackInset, space::trackInset);
    row->setSpacing(space::s2);
    const std::tuple<QString, const char*, KitIcon> modes[] = {
        {QStringLiteral("Tournées"), kServiceViewModeTournee, KitIcon::menuLines},
        {QStringLiteral("Commandes"), kServiceViewModeCommande, KitIcon::dashboard},
    };
    for (const auto& [label, mode, icon] : modes) {
        const bool on = mode_ == QLatin1StringView(mode);
        auto* button = serviceSegmentButton(label, icon, on, pill);
        button->setObjectName(QStringLiteral("serviceModeSegment"));
        connect(button, &QPushButton::clicked, this, [this, mode = QString::fromLatin1(mode)] {
            if (actions_.setMode) {
                actions_.setMode(mode);
            }
        });
        row->addWidget(button);
    }
    return pill;
}

QWidget* ServiceDispatchView::buildSection(Section section, QWidget* parent) {
    const AppColors& c = colors(this);
    const DispatchSectionLook look = dispatchSectionLook(section);
    auto* box = new QWidget(parent);
    box->setObjectName(QString::fromLatin1(look.objectName));
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(space::s8);
    auto* header = new QHBoxLayout();
    auto* title = new QLabel(QString::fromUtf8(look.title), box);
    textStyles(this).titleSmall.weight(800).withColor(c.textPrimary).applyTo(title);
    header->addWidget(title, 1);
    const bool open = expanded(section);
    auto* fold = new KitSquareButton(open ? KitIcon::chevronUp : KitIcon::chevronDown,
                                     open ? QStringLiteral("Replier") : QStringLiteral("Déplier"),
                                     SquareButtonTone::outlined, 32, 16, box);
    fold->setObjectName(QStringLiteral("serviceSectionFold"));
    fold->setFocusPolicy(Qt::TabFocus);  // reached by Tab; a tap leaves the focus where it was
    fold->setFixedSize(32, 28);
    connect(fold, &QPushButton::clicked, this, [this, section] { setExpanded(section, !expanded(section)); });
    header->addWidget(fold);
    column->addLayout(header);
    column->addWidget(new KitDivider(box));
    if (open) {
        sections_[int(section)].column = column;
    }
    return box;
}

QStringList ServiceDispatchView::KeptCard::countdownKeys() const {
    QStringList keys = headCountdownKeys;
    for (const CardBlock& block : blocks) {
        keys += block.countdownKeys;
    }
    return keys;
}

QStringList ServiceDispatchView::headLookOf(Section section, const WsServiceDispatchTournee& run,
                                            const CardStamp& stamp) const {
    QStringList look{libelleBadgeTableService(run), run.numeroCommande.value_or(QString())};
    if (mode_ != QLatin1StringView(kServiceViewModeTournee)) {
        return look;
    }
    if (section == Section::readySoon) {
        look << run.tourneeId.value_or(QString()) << QString::number(run.etaSeconds.value_or(0));
        return look;
    }
    if (dispatchIsCounter(section)) {
        look << (run.items.isEmpty() ? QString() : run.items.first().pickupCode.value_or(QString()));
    }
    // The run's relative date, as the stamp holds it.
    look << stamp.dates.value(0);
    return look;
}

QList<ServiceDispatchView::CardBlockLook> ServiceDispatchView::blockLooksOf(
    Section section, const WsServiceDispatchTournee& run) const {
    const bool byRun = mode_ == QLatin1StringView(kServiceViewModeTournee);
    QList<CardBlockLook> looks;
    looks.reserve(run.items.size());
    for (qsizetype i = 0; i < run.items.size(); ++i) {
        const WsServiceDispatchItem& item = run.items.at(i);
        if (!byRun && startsTournee(run.items, i)) {
            // What a sub-header shows of its run's first line.
            CardBlockLook head{.subHeader = true};
            head.item.tourneeId = item.tourneeId;
            head.item.tourneeFirstUpdatedAt = item.tourneeFirstUpdatedAt;
            head.item.etaSeconds = item.etaSeconds;
            head.item.pickupCode = item.pickupCode;
            if (section != Section::readySoon) {
                head.date = relativeDate(item.tourneeFirstUpdatedAt);
            }
            looks.append(std::move(head));
        }
        looks.append(CardBlockLook{.subHeader = false, .item = item});
    }
    return looks;
}

ServiceDispatchView::CardBlock ServiceDispatchView::buildBlock(Section section, const CardBlockLook& look,
                                                               const QString& commandeId, QWidget* card,
                                                               Context& context) {
    context.cardCountdownKeys.clear();
    if (look.subHeader) {
        QWidget* header = buildSubHeader(section, look.item, commandeId, card, context);
        return CardBlock{.look = look, .widget = header, .countdownKeys = context.cardCountdownKeys};
    }
    QWidget* row = buildProductRow(section, look.item, card);
    if (section == Section::readyNow) {
        auto* servi = qobject_cast<QPushButton*>(row->property("serviButton").value<QObject*>());
        connect(servi, &QPushButton::clicked, this, [this, commandeId, ids = look.item.contenirIds] {
            if (actions_.markServi) {
                actions_.markServi(commandeId, ids);
            }
        });
    }
    return CardBlock{.look = look, .widget = row, .countdownKeys = {}};
}

ServiceDispatchView::KeptCard ServiceDispatchView::buildCard(Section section,
                                                             const WsServiceDispatchTournee& run,
                                                             CardStamp stamp, QWidget* parent,
                                                             Context& context) {
    const AppColors& c = colors(this);
    const AppTextStyles& t = textStyles(this);
    const bool byRun = mode_ == QLatin1StringView(kServiceViewModeTournee);
    auto* card = new ServiceDispatchCard(parent);
    styleServiceCard(card);
    card->setProperty("tourneeId", run.tourneeId.value_or(QString()));
    card->setMaximumWidth(kDispatchCardWidth);
    card->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    auto* column = new QVBoxLayout(card);
    column->setContentsMargins(space::s14, space::s12, space::s14, space::s12);
    column->setSpacing(space::s8);
    context.cardCountdownKeys.clear();

    auto* head = new QHBoxLayout();
    head->setSpacing(space::s10);
    head->addWidget(serviceTableBadge(libelleBadgeTableService(run), card), 0, Qt::AlignTop);
    auto* titles = new QVBoxLayout();
    titles->setSpacing(space::s2);
    auto* title =
        new ElidedLabel(QStringLiteral("Commande #") + run.numeroCommande.value_or(QString()), 1, card);
    title->setTextStyle(t.titleSmall.weight(700).withColor(c.textPrimary));
    titles->addWidget(title);
    if (byRun) {
        if (section == Section::readySoon) {
            titles->addLayout(etaLine(QStringLiteral("temps estimé : "), t.caption.withColor(c.textSecondary),
                                      u"run:" + run.tourneeId.value_or(QString()), run.etaSeconds.value_or(0),
                                      card, context));
        } else {
            if (dispatchIsCounter(section)) {
                const QString code =
                    run.items.isEmpty() ? QString() : run.items.first().pickupCode.value_or(QString());
                auto* pickup = new QLabel(QStringLiteral("CODE RETRAIT : ") + code, card);
                t.labelMedium.weight(800).withColor(c.accent).applyTo(pickup);
                titles->addWidget(pickup);
            }
            auto* when = new QLabel(relativeDate(run.firstUpdatedAt), card);
            t.caption.withColor(c.textSecondary).applyTo(when);
            titles->addWidget(when);
        }
    }
    head->addLayout(titles, 1);
    if (section == Section::readyNow || (dispatchIsCounter(section) && byRun)) {
        const bool counter = dispatchIsCounter(section);
        const QString action = counter ? QStringLiteral("Récupéré") : QStringLiteral("Tout servir");
        auto* all = serviceActionButton(action, KitIcon::listCheck, card);
        all->setObjectName(counter ? QStringLiteral("serviceRecupere") : QStringLiteral("serviceToutServir"));
        // Said with the order it acts on, among the cards of the page.
        all->setAccessibleName(action + QStringLiteral(" : commande #") +
                               run.numeroCommande.value_or(QString()));
        // The run's ids are read from the view at the click: a card that followed a change sends
        // what it shows.
        connect(
            all, &QPushButton::clicked, this,
            [this, key = WsServiceDispatchTournee{.tourneeId = run.tourneeId, .commandeId = run.commandeId},
             counter] {
                if (actions_.markServi) {
                    actions_.markServi(key.commandeId.value_or(QString()),
                                       contenirIdsForCard(view_, key, mode_, counter));
                }
            });
        head->addWidget(all, 0, Qt::AlignTop);
    }
    column->addLayout(head);
    column->addWidget(new KitDivider(card));

    KeptCard kept{.widget = card,
                  .stamp = {},
                  .headLook = headLookOf(section, run, stamp),
                  .headCountdownKeys = context.cardCountdownKeys,
                  .column = column,
                  .blocks = {}};
    kept.stamp = std::move(stamp);
    const QString commandeId = run.commandeId.value_or(QString());
    for (const CardBlockLook& look : blockLooksOf(section, run)) {
        CardBlock block = buildBlock(section, look, commandeId, card, context);
        column->addWidget(block.widget);
        kept.blocks.append(std::move(block));
    }
    return kept;
}

bool ServiceDispatchView::followInPlace(Section section, KeptCard& card, const WsServiceDispatchTournee& run,
                                        const CardStamp& stamp, Context& context) {
    if (!card.column || headLookOf(section, run, stamp) != card.headLook) {
        return false;
    }
    QList<CardBlock> former = std::move(card.blocks);
    QList<CardBlock> next;
    const QString commandeId = run.commandeId.value_or(QString());
    for (const CardBlockLook& look : blockLooksOf(section, run)) {
        const auto same = std::find_if(former.begin(), former.end(),
                                       [&look](const CardBlock& block) { return block.look == look; });
        if (same != former.end()) {
            next.append(std::move(*same));
            former.erase(same);
        } else {
            next.append(buildBlock(section, look, commandeId, card.widget, context));
        }
    }
    // A button of a line gone may be the one whose click brought us here: deleted later.
    for (const CardBlock& gone : std::as_const(former)) {
        card.column->removeWidget(gone.widget);
        gone.widget->hide();
        gone.widget->deleteLater();
    }
    // Below the head and its divider, in the run's order; the lines kept keep their sizes.
    constexpr int kFirstBlockIndex = 2;
    for (qsizetype i = 0; i < next.size(); ++i) {
        QWidget* widget = next.at(i).widget;
        const QLayoutItem* placed = card.column->itemAt(kFirstBlockIndex + int(i));
        if (!placed || placed->widget() != widget) {
            card.column->removeWidget(widget);
            card.column->insertWidget(kFirstBlockIndex + int(i), widget);
        }
        if (widget->isHidden()) {
            widget->show();
        }
    }
    card.blocks = std::move(next);
    card.stamp = stamp;
    return true;
}

QHBoxLayout* ServiceDispatchView::etaLine(const QString& caption, const AppTextStyle& style,
                                          const QString& key, qint64 seconds, QWidget* parent,
                                          Context& context) {
    auto* line = new QHBoxLayout();
    line->setSpacing(space::s4);
    auto* label = new QLabel(caption, parent);
    style.applyTo(label);
    line->addWidget(label);
    auto* eta = new MinuteCountdownText(clock_, parent);
    // Kept across refills: the countdown restarts only when its estimate changes.
    context.cardCountdownKeys.append(key);
    eta->setSeconds(seconds, anchors_.endFor(key, seconds, clock_->now()));
    line->addWidget(eta);
    line->addStretch(1);
    return line;
}

QWidget* ServiceDispatchView::buildSubHeader(Section section, const WsServiceDispatchItem& item,
                                             const QString& commandeId, QWidget* parent, Context& context) {
    const AppColors& c = colors(this);
    const AppTextStyles& t = textStyles(this);
    auto* box = new QWidget(parent);
    box->setObjectName(QStringLiteral("serviceTourneeHeader"));
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(0, space::s4, 0, 0);
    row->setSpacing(space::s6);
    auto* texts = new QVBoxLayout();
    texts->setSpacing(space::s2);
    if (section == Section::readySoon) {
        texts->addLayout(etaLine(
            QStringLiteral("TOURNÉE • temps estimé : "), t.labelSmall.weight(700).withColor(c.textSecondary),
            u"line:" + item.tourneeId.value_or(QString()), item.etaSeconds.value_or(0), box, context));
    } else {
        auto* label =
            new QLabel(QStringLiteral("TOURNÉE • ") + relativeDate(item.tourneeFirstUpdatedAt), box);
        t.labelSmall.weight(700).withColor(c.textSecondary).applyTo(label);
        texts->addWidget(label);
        if (dispatchIsCounter(section)) {
            auto* pickup =
                new QLabel(QStringLiteral("CODE RETRAIT : ") + item.pickupCode.value_or(QString()), box);
            t.labelSmall.weight(800).withColor(c.accent).applyTo(pickup);
            texts->addWidget(pickup);
        }
    }
    row->addLayout(texts, 1);
    if (section != Section::readySoon) {
        const bool counter = dispatchIsCounter(section);
        auto* button = serviceSmallPill(
            counter ? QStringLiteral("Tournée récupérée") : QStringLiteral("Servir tournée"), true, box);
        button->setObjectName(counter ? QStringLiteral("serviceTourneeRecuperee")
                                      : QStringLiteral("serviceServirTournee"));
        const QString tourneeId = item.tourneeId.value_or(QString());
        connect(button, &QPushButton::clicked, this, [this, tourneeId, commandeId, counter] {
            if (actions_.markServi) {
                const WsServiceDispatch source =
                    counter ? counterContenirSource(view_) : view_.value_or(WsServiceDispatch());
                actions_.markServi(commandeId, getContenirIdsByTourneeId(tourneeId, source));
            }
        });
        row->addWidget(button, 0, Qt::AlignVCenter);
    }
    return box;
}

QWidget* ServiceDispatchView::buildProductRow(Section section, const WsServiceDispatchItem& item,
                                              QWidget* parent) {
    const AppColors& c = colors(this);
    const AppTextStyles& t = textStyles(this);
    auto* box = new QWidget(parent);
    box->setObjectName(QStringLiteral("serviceProductRow"));
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(0, space::s2, 0, space::s2);
    row->setSpacing(space::s10);
    auto* image = new ProductImage(12, box);
    image->setObjectName(QStringLiteral("serviceProductImage"));
    image->setFixedSize(50, 50);
    image->setAddress(resolveMediaUrl(item.photoUrl, mediaBase_));
    row->addWidget(image, 0, Qt::AlignTop);
    auto* info = new QVBoxLayout();
    info->setSpacing(space::s2);
    auto* name = new ElidedLabel(item.nomProduit.value_or(QString()), 2, box);
    name->setTextStyle(t.bodyMedium.weight(700).withColor(c.textPrimary));
    info->addWidget(name);
    if (section == Section::readyNow) {
        // Whole, however many lines they take: a waiter reads the remark before serving.
        const auto addInfo = [&](const QString& text) {
            auto* label = new WrapLabel(text, box);
            label->setTextFormat(Qt::PlainText);
            label->setWordWrap(true);
            t.caption.withColor(c.textSecondary).applyTo(label);
            info->addWidget(label);
        };
        if (item.isMenu.value_or(false)) {
            addInfo(QStringLiteral("Menu : ") + item.nomMenu.value_or(QStringLiteral("Menu")));
        }
        // The cooking and the sauce tell two steaks apart at the pass.
        for (const QString& chosen : compositionTexts(item.component)) {
            addInfo(chosen);
        }
        if (!item.clients.isEmpty()) {
            addInfo(QStringLiteral("Pris par : ") + item.clients.join(QStringLiteral(", ")));
        }
        if (item.remarques && !item.remarques->isEmpty()) {
            addInfo(QStringLiteral("Remarque : ") + *item.remarques);
        }
    }
    info->addStretch(1);
    row->addLayout(info, 1);
    if (item.quantite.value_or(0) != 1) {
        row->addWidget(serviceQtyBadge(QStringLiteral("x") + QString::number(item.quantite.value_or(0)), box),
                       0, Qt::AlignVCenter);
    }
    if (section == Section::readyNow) {
        auto* servi = serviceSmallPill(QStringLiteral("Servi"), false, box);
        servi->setObjectName(QStringLiteral("serviceServi"));
        // Said with the dish it marks, among the lines of the run.
        servi->setAccessibleName(QStringLiteral("Servi : ") + item.nomProduit.value_or(QString()));
        box->setProperty("serviButton", QVariant::fromValue<QObject*>(servi));
        row->addWidget(servi, 0, Qt::AlignVCenter);
    }
    return box;
}

}  // namespace tavik::service
