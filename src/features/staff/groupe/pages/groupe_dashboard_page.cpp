/*
 * Shows the group comparison for a chosen day and lets the user move to another establishment from
 * it. The page owns the header, the day rail and the role check; GroupeBody, made once the role
 * may read the group, draws groupeDashboardProvider as a table on desktop widths and as cards
 * elsewhere. A tap on an establishment goes back to the page, which ignores it, explains a refusal
 * or asks for confirmation, then runs the switch. The chosen day is shared through
 * groupeDashboardJourProvider, and the builder functions work from what they are handed, so new
 * data means new content widgets.
 */
#include "features/staff/groupe/pages/groupe_dashboard_page.h"

#include "core/api/app_exception.h"
#include "core/api/error_texts.h"
#include "core/observability/error_reporter.h"
#include "core/observability/log_names.h"
#include "core/permissions/groupe_predicates.h"
#include "core/state/current_context_providers.h"
#include "core/state/mes_etablissements_provider.h"
#include "core/utils/date_format.h"
#include "core/utils/money.h"
#include "features/staff/groupe/state/groupe_providers.h"
#include "features/staff/groupe/utils/groupe_error_message.h"
#include "features/staff/groupe/utils/groupe_textes.h"
#include "features/staff/groupe/widgets/groupe_shared_widgets.h"
#include "features/staff/shell/widgets/switch_offline_guard.h"
#include "platform/async/launch.h"
#include "platform/crash/crash_event.h"
#include "platform/time/clock.h"
#include "platform/time/clock_provider.h"
#include "router/app_router.h"
#include "router/route_names.h"
#include "shared/components/confirm_dialog.h"
#include "shared/components/elided_label.h"
#include "shared/components/kit_badge.h"
#include "shared/components/kit_choice_pill.h"
#include "shared/components/kit_divider.h"
#include "shared/components/kit_icon.h"
#include "shared/components/pull_to_refresh.h"
#include "shared/components/spinner.h"
#include "shared/components/tavik_button_styles.h"
#include "shared/components/toast/toast.h"
#include "shared/widgets/empty_state_widget.h"
#include "shared/widgets/part_rebuild.h"
#include "shared/widgets/tap_area.h"
#include "shared/widgets/vertical_scroll_area.h"
#include "theme/app_breakpoints.h"
#include "theme/app_metrics.h"
#include "theme/context_extensions.h"

#include <QAbstractButton>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QScroller>
#include <QSet>
#include <QShortcut>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace tavik::groupe {

using namespace Qt::StringLiterals;

namespace {

QString montant(double value) {
    return formatPriceDoubleToFrench(value);
}

QLabel* texte(const QString& text, const AppTextStyle& style, QWidget* parent,
              Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter) {
    auto* label = new QLabel(text, parent);
    style.applyTo(label);
    label->setAlignment(alignment);
    return label;
}

// One of the seven days of the rail; the chosen day is semi-bold, and the rail is drawn again
// when another is chosen.
KitChoicePill* newRailChip(const QString& label, bool selected, QWidget* parent) {
    // One weight fills all three fields since a chip is not meant to go from one state to the
    // other: showRail() makes new chips for a new choice, 600 for the chosen day and 500 for the
    // rest.
    const int weight = selected ? 600 : 500;
    auto* chip = new KitChoicePill(label,
                                   {.textStyle = &AppTextStyles::labelLarge,
                                    .weight = weight,
                                    .checkedWeight = weight,
                                    .measuredWeight = weight,
                                    .height = 32,
                                    .radius = 16,
                                    .normal = {.fill = &AppColors::surface,
                                               .border = &AppColors::chipBorder,
                                               .text = &AppColors::textPrimary},
                                    .checked = {.fill = &AppColors::accentSoft,
                                                .border = &AppColors::accent,
                                                .text = &AppColors::accent}},
                                   parent);
    chip->setChecked(selected);
    return chip;
}

// The change against the same day a week before, with its arrow.
QWidget* deltaLabel(std::optional<double> delta, QWidget* parent, Qt::Alignment alignment = Qt::AlignRight) {
    const AppColors& c = colors(parent);
    auto* holder = new QWidget(parent);
    holder->setObjectName(u"deltaLabel"_s);
    auto* row = new QHBoxLayout(holder);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(space::s2);
    // The stretch goes on the side away from the text: before it in the table's right-aligned
    // column, after it in the cards, which pass AlignLeft.
    if (alignment & Qt::AlignRight) {
        row->addStretch();
    }
    // No figure and an exact 0 both stay in the neutral colour without an arrow; 4.2 gives an
    // arrow up in the success colour and -3 an arrow down in the error colour. The presence test
    // comes first, so the value is read only when there is one.
    QColor color = c.textTertiary;
    if (delta && *delta != 0) {
        color = *delta > 0 ? c.success : c.error;
        auto* arrow = new QLabel(holder);
        arrow->setPixmap(kitIconPixmap(*delta > 0 ? KitIcon::arrowUp : KitIcon::arrowDown, 14, color));
        row->addWidget(arrow);
    }
    row->addWidget(
        texte(deltaText(delta), textStyles(parent).bodySmall.weight(600).withColor(color), holder));
    if (!(alignment & Qt::AlignRight)) {
        row->addStretch();
    }
    return holder;
}

// Three states, not two: no value means an establishment that issues no Z ticket and gives a dash,
// true gives a check for the day before, false a minus in the error colour. Note that !z tests for
// a missing value, while *z reads the answer.
QWidget* zIndicator(std::optional<bool> z, QWidget* parent) {
    const AppColors& c = colors(parent);
    QLabel* label = nullptr;
    if (!z) {
        label =
            texte(u"—"_s, textStyles(parent).bodySmall.withColor(c.textTertiary), parent, Qt::AlignCenter);
        label->setToolTip(u"Cet établissement n'émet pas de ticket Z"_s);
    } else {
        label = new QLabel(parent);
        label->setAlignment(Qt::AlignCenter);
        label->setPixmap(kitIconPixmap(*z ? KitIcon::checkCircleFilled : KitIcon::minusCircle, 18,
                                       *z ? c.success : c.error));
        label->setToolTip(*z ? u"Ticket Z de la veille émis"_s : u"Aucun ticket Z pour la veille"_s);
    }
    label->setObjectName(u"zIndicator"_s);
    return label;
}

// "Caisse ouverte", "Caisse fermée" or "Pas de caisse" on a small pill.
KitBadgeLabel* newCaisseBadge(std::optional<bool> ouverte, QWidget* parent) {
    const AppColors& c = colors(parent);
    // False for a closed till as well as for an establishment without one, so both get the muted
    // surface; the text and its colour below tell them apart.
    const bool open = ouverte && *ouverte;
    auto* badge = new KitBadgeLabel(!ouverte   ? u"Pas de caisse"_s
                                    : *ouverte ? u"Caisse ouverte"_s
                                               : u"Caisse fermée"_s,
                                    {.fill = open ? c.successSurface : c.surfaceMuted,
                                     .border = open ? c.successBorder : c.border,
                                     .radius = 10},
                                    parent);
    badge->setObjectName(u"caisseBadge"_s);
    badge->setAlignment(Qt::AlignCenter);
    badge->setContentsMargins(space::s8, space::s2, space::s8, space::s2);
    textStyles(parent)
        .labelSmall.weight(600)
        .withColor(!ouverte   ? c.textTertiary
                   : *ouverte ? c.successText
                              : c.textSecondary)
        .applyTo(badge);
    badge->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    return badge;
}

// addCells() lets a cell be stretched or squeezed to its share of the line; the holder takes that,
// and the badge inside keeps its fixed size in the middle.
QWidget* caisseCell(std::optional<bool> ouverte, QWidget* parent) {
    auto* holder = new QWidget(parent);
    auto* row = new QHBoxLayout(holder);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(newCaisseBadge(ouverte, holder), 0, Qt::AlignCenter);
    return holder;
}

QWidget* miniStat(const QString& label, const QString& value, QWidget* parent) {
    const AppColors& c = colors(parent);
    auto* stat = new QWidget(parent);
    auto* column = new QVBoxLayout(stat);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(space::s2);
    column->addWidget(texte(label, textStyles(parent).bodySmall.withColor(c.textTertiary), stat));
    column->addWidget(texte(value, textStyles(parent).bodyMedium.weight(600).withColor(c.textPrimary), stat));
    return stat;
}

// What the page knows of an establishment besides its figures.
struct EtablissementFlags {
    // Both flags come from outside the dashboard: this one from the current establishment's id,
    // the next from the user's own links. They are set independently, and nomEtablissement() lets
    // this one win.
    bool courant = false;
    bool rattache = false;
};

// A tappable row or card that paints its own background and border.
class EtablissementTap : public TapArea {
  public:
    EtablissementTap(std::function<void()> onTap, QColor fill, QColor border, double radius, QWidget* parent)
        : TapArea(std::move(onTap), parent), fill_(fill), border_(border), radius_(radius) {
        setCursor(Qt::PointingHandCursor);
    }

  protected:
    // The half-pixel inset keeps the whole 1-pixel pen inside the widget: a 100 by 40 card draws
    // its outline from 0.5 to 99.5 and from 0.5 to 39.5, so no side is cut off.
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        QPainterPath path;
        path.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), radius_, radius_);
        painter.fillPath(path, fill_);
        if (border_.alpha() > 0) {
            painter.setPen(QPen(border_, 1));
            painter.drawPath(path);
        }
    }

  private:
    QColor fill_;
    QColor border_;
    double radius_;
};

// At most one badge follows the name. The current establishment wins, so the "not attached" badge
// appears just for one that is neither current nor among the user's links.
QWidget* nomEtablissement(const GroupeDashboardEtablissement& e, EtablissementFlags flags, int pastille,
                          QWidget* parent) {
    const AppColors& c = colors(parent);
    auto* holder = new QWidget(parent);
    auto* row = new QHBoxLayout(holder);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(space::s8);
    row->addWidget(new GroupePastille(e.nom, pastille, holder));
    auto* nom = new ElidedLabel(e.nom, 1, holder);
    nom->setObjectName(u"groupeEtablissementNom"_s);
    nom->setTextStyle(textStyles(parent).bodyMedium.weight(600).withColor(c.textPrimary));
    row->addWidget(nom, 1, Qt::AlignVCenter);
    if (flags.courant) {
        row->addWidget(badgeCourant(holder));
    } else if (!flags.rattache) {
        row->addWidget(badgeNonRattache(holder));
    }
    return holder;
}

// The seven columns' shares of the width.
constexpr int kShares[] = {5, 3, 2, 3, 3, 2, 3};

// Expects at most seven cells, one per entry of kShares, and relies on each line of the table
// passing exactly seven so that the columns line up. The shares add up to 21: with 1050 pixels to
// divide, the name gets 250, the CA 150 and the tickets 100.
void addCells(QHBoxLayout* row, const QList<QWidget*>& cells) {
    for (int i = 0; i < cells.size(); ++i) {
        // Every line has its own layout, so nothing but the shares ties the columns together.
        // Ignoring the cells' own widths, with a minimum of 0, keeps a long amount in one line
        // from widening its column there alone.
        cells.at(i)->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        cells.at(i)->setMinimumWidth(0);
        row->addWidget(cells.at(i), kShares[i]);
    }
}

// Holds the share of a column that has no figure in that line; leaving the cell out would give its
// width to the others and break the alignment.
QWidget* emptyCell(QWidget* parent) {
    return new QWidget(parent);
}

using EtablissementTapAction = std::function<void(const GroupeDashboardEtablissement&)>;

QWidget* desktopTable(const GroupeDashboard& d,
                      const std::function<EtablissementFlags(const QString&)>& flagsOf,
                      const EtablissementTapAction& onTap, QWidget* parent) {
    const AppColors& c = colors(parent);
    const AppTextStyles& t = textStyles(parent);
    auto* table = new GroupeCadre(parent);
    table->setObjectName(u"groupeDesktopTable"_s);
    auto* column = new QVBoxLayout(table);
    column->setContentsMargins(space::hairline, space::hairline, space::hairline, space::hairline);
    column->setSpacing(0);
    // Margins and spacing count for the column alignment as much as the shares do, so all lines of
    // the table get their layout here.
    const auto line = [&](QWidget* host) {
        auto* row = new QHBoxLayout(host);
        row->setContentsMargins(space::s16, space::s10, space::s16, space::s10);
        row->setSpacing(space::s8);
        return row;
    };
    auto* header = new QWidget(table);
    const AppTextStyle enTete = t.bodySmall.weight(600).withColor(c.textTertiary);
    addCells(line(header), {texte(u"Établissement"_s, enTete, header),
                            texte(u"CA TTC"_s, enTete, header, Qt::AlignRight | Qt::AlignVCenter),
                            texte(u"Tickets"_s, enTete, header, Qt::AlignRight | Qt::AlignVCenter),
                            texte(u"Panier moyen"_s, enTete, header, Qt::AlignRight | Qt::AlignVCenter),
                            texte(u"Δ vs J-7"_s, enTete, header, Qt::AlignRight | Qt::AlignVCenter),
                            texte(u"Z veille"_s, enTete, header, Qt::AlignCenter),
                            texte(u"Caisse"_s, enTete, header, Qt::AlignCenter)});
    column->addWidget(header);
    column->addWidget(new KitDivider(table));
    const AppTextStyle valeur = t.bodyMedium.withColor(c.textPrimary);
    for (const GroupeDashboardEtablissement& e : d.etablissements) {
        const EtablissementFlags flags = flagsOf(e.restoId);
        // The lambda copies onTap and e because the row outlives this call, while the dashboard
        // behind d is a local value of GroupeBody::refresh().
        auto* row = new EtablissementTap([onTap, e] { onTap(e); },
                                         flags.courant ? c.primaryTint : QColor(Qt::transparent),
                                         QColor(Qt::transparent), 0, table);
        row->setObjectName(u"groupeLigne_"_s + e.restoId);
        addCells(line(row),
                 {nomEtablissement(e, flags, 30, row),
                  texte(montant(e.caTtcJour), valeur.weight(600), row, Qt::AlignRight | Qt::AlignVCenter),
                  texte(QString::number(e.nbTickets), valeur, row, Qt::AlignRight | Qt::AlignVCenter),
                  texte(montant(e.panierMoyen), valeur, row, Qt::AlignRight | Qt::AlignVCenter),
                  deltaLabel(e.deltaPctJ7, row), zIndicator(e.zClotureVeille, row),
                  caisseCell(e.caisseOuverte, row)});
        column->addWidget(row);
    }
    column->addWidget(new KitDivider(table));
    auto* total = new QWidget(table);
    total->setObjectName(u"groupeTotalRow"_s);
    const AppTextStyle gras = t.bodyMedium.weight(700).withColor(c.textPrimary);
    // The totals are taken from the dashboard as they come and not worked out from the lines. For
    // the average basket, averaging the lines would give another result: 10 tickets at 20 and 30
    // tickets at 30 make 27.50 per ticket, not 25. The Z and till columns have no group figure and
    // stay blank.
    addCells(line(total),
             {texte(u"TOTAL groupe"_s, gras, total),
              texte(montant(d.totaux.caTtcJour), gras, total, Qt::AlignRight | Qt::AlignVCenter),
              texte(QString::number(d.totaux.nbTickets), gras, total, Qt::AlignRight | Qt::AlignVCenter),
              texte(montant(d.totaux.panierMoyen), gras, total, Qt::AlignRight | Qt::AlignVCenter),
              deltaLabel(d.totaux.deltaPctJ7, total), emptyCell(total), emptyCell(total)});
    column->addWidget(total);
    auto* moyenne = new QWidget(table);
    moyenne->setObjectName(u"groupeMoyenneRow"_s);
    const AppTextStyle petit = t.bodySmall.withColor(c.textTertiary);
    auto* moyenneNom = new ElidedLabel(
        u"Moyenne par établissement ("_s + QString::number(d.moyenneParc.nbEtablissements) + u")"_s, 2,
        moyenne);
    moyenneNom->setTextStyle(petit);
    addCells(line(moyenne),
             {moyenneNom,
              texte(montant(d.moyenneParc.caTtcJour), petit, moyenne, Qt::AlignRight | Qt::AlignVCenter),
              texte(moyenneTicketsText(d.moyenneParc.nbTickets), petit, moyenne,
                    Qt::AlignRight | Qt::AlignVCenter),
              texte(montant(d.moyenneParc.panierMoyen), petit, moyenne, Qt::AlignRight | Qt::AlignVCenter),
              emptyCell(moyenne), emptyCell(moyenne), emptyCell(moyenne)});
    column->addWidget(moyenne);
    return table;
}

// The tiles become children of host, but the layout itself has no parent yet: the caller has to
// add it to one of its own, as both cards do with addLayout(). Equal stretches give each tile the
// same share of the width.
QHBoxLayout* miniStats(QWidget* host, const QList<QPair<QString, QString>>& stats) {
    auto* row = new QHBoxLayout;
    row->setSpacing(space::s8);
    for (const auto& [label, value] : stats) {
        row->addWidget(miniStat(label, value, host), 1);
    }
    return row;
}

// Shows the figures of one table line in another arrangement, from the same helpers, so a column
// added to desktopTable() has to be added here as well to appear on narrow widths.
QWidget* etablissementCard(const GroupeDashboardEtablissement& e, EtablissementFlags flags,
                           const EtablissementTapAction& onTap, QWidget* parent) {
    const AppColors& c = colors(parent);
    auto* card = new EtablissementTap([onTap, e] { onTap(e); }, flags.courant ? c.primaryTint : c.surface,
                                      flags.courant ? c.accent : c.border, 16, parent);
    card->setObjectName(u"groupeCarte_"_s + e.restoId);
    auto* column = new QVBoxLayout(card);
    column->setContentsMargins(space::s16, space::s16, space::s16, space::s16);
    column->setSpacing(space::s10);
    column->addWidget(nomEtablissement(e, flags, 36, card));
    column->addLayout(miniStats(card, {{u"CA TTC"_s, montant(e.caTtcJour)},
                                       {u"Tickets"_s, QString::number(e.nbTickets)},
                                       {u"Panier moyen"_s, montant(e.panierMoyen)}}));
    auto* details = new QHBoxLayout;
    details->setSpacing(space::s8);
    const AppTextStyle petit = textStyles(parent).bodySmall.withColor(c.textSecondary);
    details->addWidget(texte(u"Δ vs J-7 "_s, petit, card));
    details->addWidget(deltaLabel(e.deltaPctJ7, card, Qt::AlignLeft));
    details->addSpacing(space::s4);
    details->addWidget(texte(u"Z veille "_s, petit, card));
    details->addWidget(zIndicator(e.zClotureVeille, card));
    details->addStretch();
    column->addLayout(details);
    column->addWidget(newCaisseBadge(e.caisseOuverte, card), 0, Qt::AlignLeft);
    return card;
}

QWidget* totauxCard(const GroupeDashboard& d, QWidget* parent) {
    const AppColors& c = colors(parent);
    auto* card = new EtablissementTap({}, c.surface, c.border, 16, parent);
    card->setObjectName(u"groupeTotauxCard"_s);
    // The constructor gives every instance the hand cursor; this card has an empty tap action, so
    // the arrow is put back.
    card->setCursor(Qt::ArrowCursor);
    auto* column = new QVBoxLayout(card);
    column->setContentsMargins(space::s16, space::s16, space::s16, space::s16);
    column->setSpacing(space::s10);
    column->addWidget(
        texte(u"TOTAL groupe"_s, textStyles(parent).bodyMedium.weight(700).withColor(c.textPrimary), card));
    column->addLayout(miniStats(card, {{u"CA TTC"_s, montant(d.totaux.caTtcJour)},
                                       {u"Tickets"_s, QString::number(d.totaux.nbTickets)},
                                       {u"Panier moyen"_s, montant(d.totaux.panierMoyen)}}));
    auto* delta = new QHBoxLayout;
    delta->addWidget(texte(u"Δ vs J-7 "_s, textStyles(parent).bodySmall.withColor(c.textSecondary), card));
    delta->addWidget(deltaLabel(d.totaux.deltaPctJ7, card, Qt::AlignLeft));
    delta->addStretch();
    column->addLayout(delta);
    column->addWidget(new KitDivider(card));
    auto* moyenne = new QLabel(
        u"Moyenne par établissement ("_s + QString::number(d.moyenneParc.nbEtablissements) + u")"_s, card);
    moyenne->setWordWrap(true);
    textStyles(parent).bodyMedium.weight(600).withColor(c.textPrimary).applyTo(moyenne);
    column->addWidget(moyenne);
    column->addLayout(miniStats(card, {{u"CA TTC"_s, montant(d.moyenneParc.caTtcJour)},
                                       {u"Tickets"_s, moyenneTicketsText(d.moyenneParc.nbTickets)},
                                       {u"Panier moyen"_s, montant(d.moyenneParc.panierMoyen)}}));
    return card;
}

// The dashboard under the read-only banner, by the state of its load.
class GroupeBody : public QWidget {
  public:
    // The banner sits above the stack, so it stays in view during a load or an error. Besides the
    // dashboard, the body follows the current establishment and the user's links, because the tint
    // and the badges depend on them and a switch must redraw them.
    GroupeBody(Scope scope, GroupeDashboardPage* page, QWidget* parent)
        : QWidget(parent), scope_(scope), page_(page) {
        setObjectName(u"groupeBody"_s);
        auto* column = new QVBoxLayout(this);
        column->setContentsMargins(0, 0, 0, 0);
        column->setSpacing(0);
        column->addWidget(new GroupeLectureSeuleBanner(this));
        stack_ = new QStackedWidget(this);
        column->addWidget(stack_, 1);
        new WidthClassWatcher(this, [this](WidthClass) { refresh(); });
        const auto changed = [this](const auto&) { refresh(); };
        scope_.listen(groupeDashboardProvider, this, changed);
        scope_.listen(currentRestoIdProvider, this, changed);
        scope_.listen(mesEtablissementsProvider, this, changed);
        auto* f5 = new QShortcut(QKeySequence::Refresh, this);
        connect(f5, &QShortcut::activated, this, [this] {
            // pull_ is set only while content is shown. Going through it lets its own indicator
            // run for the reload; behind a spinner, an error or an empty group the provider is
            // invalidated directly.
            if (pull_) {
                pull_->refresh();
            } else {
                scope_.invalidate(groupeDashboardProvider);
            }
        });
        refresh();
    }

  private:
    // Rebuilds what is shown from the state of the load, testing loading, then error, then an
    // empty group; value() is reached only past the first two tests.
    void refresh() {
        const AsyncValue<GroupeDashboard> dashboard = scope_.read(groupeDashboardProvider);
        // During a pull the old content has to stay, because the pull's indicator goes with its
        // scroll area. Once the load has ended, the next call goes past this test and draws the
        // result.
        if (pull_ && pull_->isRefreshing() && dashboard.isLoading()) {
            return;  // the pull's own indicator shows the reload
        }
        QWidget* shown = nullptr;
        // Points to the helper of the content about to be replaced, so it is cleared first;
        // content() sets it again. F5 and the test above would otherwise use the old one.
        pull_ = nullptr;
        // A new day loads behind the spinner: the figures kept are the previous day's.
        if (dashboard.isLoading() && (dashboard.showsLoading() || !dashboard.hasValue() || !shownOnce_)) {
            // Also reached when a value exists but no content has been drawn yet. A plain reload
            // after that, neither pulled nor announced by showsLoading(), falls through and draws
            // the figures kept.
            shown = groupeSpinner(stack_);
            shown->setObjectName(u"groupeChargement"_s);
        } else if (dashboard.hasError()) {
            shown = new GroupeErrorState(
                groupeErrorMessageOr(dashboard.error(), u"Impossible de charger le comparatif du groupe."_s),
                [scope = scope_] { scope.invalidate(groupeDashboardProvider); }, stack_);
        } else if (dashboard.value().etablissements.isEmpty()) {
            shown =
                new EmptyStateWidget(KitIcon::storefront, u"Aucun établissement"_s,
                                     u"Ce groupe ne compte encore aucun établissement à comparer."_s, stack_);
        } else {
            shown = content(dashboard.value());
            // Set here only: a load after an error or an empty group, with no content shown
            // before, still gets the spinner.
            shownOnce_ = true;
        }
        groupeMontrer(stack_, current_, shown);
    }

    QWidget* content(const GroupeDashboard& d) {
        const std::optional<QString> courant = scope_.read(currentRestoIdProvider);
        // Stays empty while the user's establishments are not available; the listener on that
        // provider draws the content again when they arrive.
        QSet<QString> rattaches;
        if (const std::optional<MesEtablissements> mes =
                scope_.read(mesEtablissementsProvider).valueOrNull()) {
            for (const EtablissementLien& lien : mes->etablissements) {
                rattaches.insert(lien.restoId);
            }
        }
        const auto flagsOf = [courant, rattaches](const QString& restoId) {
            return EtablissementFlags{courant && *courant == restoId, rattaches.contains(restoId)};
        };
        QPointer<GroupeDashboardPage> page = page_;
        // The body does no switching itself: the tap goes to the page, through a guarded pointer
        // because the rows and cards keep copies of this action.
        const EtablissementTapAction onTap = [page](const GroupeDashboardEtablissement& e) {
            if (page) {
                page->onEtablissement(e);
            }
        };
        auto* scroll = verticalScrollArea(stack_);
        scroll->setObjectName(u"groupeContent"_s);
        scroll->viewport()->setAutoFillBackground(false);
        auto* inner = new QWidget(scroll);
        inner->setAutoFillBackground(false);
        scroll->setWidget(inner);
        auto* column = new QVBoxLayout(inner);
        column->setContentsMargins(space::s16, space::s16, space::s16, space::s32);
        column->setSpacing(0);
        // Both dates come from the dashboard, so the line names the days the figures belong to,
        // whatever the rail shows as chosen.
        auto* comparaison =
            texte(formatJourCourtFr(d.date) + u" — comparé au "_s + formatJourCourtFr(d.dateJ7),
                  textStyles(this).bodySmall.withColor(colors(this).textTertiary), inner);
        comparaison->setObjectName(u"groupeComparaison"_s);
        comparaison->setWordWrap(true);
        column->addWidget(comparaison);
        column->addSpacing(space::s16);
        if (isDesktop(this)) {
            column->addWidget(desktopTable(d, flagsOf, onTap, inner));
        } else {
            for (const GroupeDashboardEtablissement& e : d.etablissements) {
                column->addWidget(etablissementCard(e, flagsOf(e.restoId), onTap, inner));
                column->addSpacing(space::s8);
            }
            column->addSpacing(space::s4);
            column->addWidget(totauxCard(d, inner));
        }
        column->addStretch();
        // Set last, on the finished scroll area. The pull asks for the reload by invalidating the
        // provider, and refresh() then sees isRefreshing() and leaves this content in place.
        pull_ = new PullToRefresh(scroll, [scope = scope_] { scope.invalidate(groupeDashboardProvider); });
        return scroll;
    }

    Scope scope_;
    QPointer<GroupeDashboardPage> page_;
    QStackedWidget* stack_;
    QWidget* current_ = nullptr;
    PullToRefresh* pull_ = nullptr;
    bool shownOnce_ = false;
};

}  // namespace

// Builds the header, the rail and an empty stack once, then fills them through showHeader(),
// showRail() and showRole(). The same three run again from the listeners, so they have to work on
// widgets that are already filled.
GroupeDashboardPage::GroupeDashboardPage(Scope scope, QWidget* parent) : QWidget(parent), scope_(scope) {
    setObjectName(u"GroupeDashboardPage"_s);
    groupePageBackground(this);
    // The page's one sheet: its read-only strip.
    setStyleSheet(groupeLectureSeuleBannerRules(colors(this)));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    auto* header = new QWidget(this);
    header->setObjectName(u"groupeHeader"_s);
    auto* headerColumn = new QVBoxLayout(header);
    headerColumn->setContentsMargins(0, 0, 0, 0);
    headerColumn->setSpacing(0);
    auto* titleBar = new QWidget(header);
    titleBar->setFixedHeight(62);
    auto* titleRow = new QHBoxLayout(titleBar);
    auto* title = new ElidedLabel(QString(), 1, titleBar);
    title->setObjectName(u"groupeTitle"_s);
    title->setTextStyle(textStyles(this).titleLarge.weight(600).withColor(colors(this).textPrimary));
    title_ = title;
    titleRow->addWidget(title_, 1, Qt::AlignVCenter);
    acces_ = new QPushButton(u"Accès"_s, titleBar);
    acces_->setObjectName(u"groupeAcces"_s);
    acces_->setIcon(
        kitIconForButton(KitIcon::switchAccount, 18, colors(this).accent, colors(this).textTertiary));
    TavikButtonStyles::standard().applyTo(acces_, ButtonKind::text);
    connect(acces_, &QPushButton::clicked, this, [this] {
        const std::shared_ptr<AppRouter> router = scope_.read(appRouterProvider);
        launch(router.get(), router->router().push(RouteNames::staffGroupeAcces));
    });
    titleRow->addWidget(acces_);
    headerColumn->addWidget(titleBar);

    auto* railScroll = verticalScrollArea(header);
    railScroll->setObjectName(u"groupeJourRail"_s);
    railScroll->setFixedHeight(46);
    railScroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    railScroll->viewport()->setAutoFillBackground(false);
    QScroller::grabGesture(railScroll->viewport(), QScroller::TouchGesture);
    railHost_ = new QWidget(railScroll);
    railHost_->setAutoFillBackground(false);
    railScroll->setWidget(railHost_);
    rail_ = new QHBoxLayout(railHost_);
    rail_->setSpacing(space::s4);
    headerColumn->addWidget(railScroll);
    // Title and rail share one left edge, 24 on desktop and 64 elsewhere, so both margins are set
    // together. It uses rail_, so it can run only after that layout has been made; the direct call
    // sets the first margins and the watcher the later ones.
    const auto inset = [titleRow, this](WidthClass width) {
        const int left = width == WidthClass::desktop ? 24 : 64;
        titleRow->setContentsMargins(left, 0, space::s16, 0);
        rail_->setContentsMargins(left, space::s4, space::s16, space::s10);
    };
    inset(widthClassOf(this));
    new WidthClassWatcher(header, inset);
    column->addWidget(header);
    column->addWidget(new KitDivider(this));
    stack_ = new QStackedWidget(this);
    column->addWidget(stack_, 1);

    scope_.listen(mesEtablissementsProvider, this, [this](const auto&) { showHeader(); });
    scope_.listen(monRoleGroupeProvider, this, [this](const auto&) {
        showHeader();
        showRole();
    });
    scope_.listen(groupeDashboardJourProvider, this, [this](const auto&) { showRail(); });
    showHeader();
    showRail();
    showRole();
}

void GroupeDashboardPage::showHeader() {
    const std::optional<MesEtablissements> mes = scope_.read(mesEtablissementsProvider).valueOrNull();
    title_->setText(mes && mes->groupe ? u"Vue groupe · "_s + mes->groupe->nom : u"Vue groupe"_s);
    // The role is an optional inside an optional: the outer one is empty while no role has been
    // loaded, the inner one for a user without a group role. The button stays hidden in the first
    // case and follows peutGererAccesGroupe() once a role is loaded.
    const std::optional<std::optional<QString>> role = scope_.read(monRoleGroupeProvider).valueOrNull();
    acces_->setVisible(role && peutGererAccesGroupe(*role));
}

void GroupeDashboardPage::showRail() {
    const QDate choisi = scope_.read(groupeDashboardJourProvider);
    const QList<QDate> jours = joursRail(jourCommercialCourant(scope_.read(clockProvider)->now()));
    // The key of the rail: the chosen day first, then the days offered. A new choice or a new
    // commercial day makes it differ, while a call with neither gives the same list.
    QStringList shown{choisi.toString(Qt::ISODate)};
    for (const QDate& jour : jours) {
        shown << jour.toString(Qt::ISODate);
    }
    // A day chosen builds the rail again (the chip tapped goes later, as its click returns): the
    // keyboard stays on that day's chip.
    PartRebuild::refill(rail_, shown, [this, &choisi, &jours] {
        // choisi and jours are captured by reference, so this has to run before showRail()
        // returns; the click handlers below run later and therefore copy jour.
        for (int i = 0; i < jours.size(); ++i) {
            const QDate jour = jours.at(i);
            auto* chip = newRailChip(labelRail(i, jour), jour == choisi, railHost_);
            chip->setObjectName(u"railJour_"_s + QString::number(i));
            connect(chip, &QAbstractButton::clicked, this, [this, jour] {
                // The new day goes into the shared provider first, because showRail() reads the
                // choice back from there.
                scope_.update(groupeDashboardJourProvider, jour);
                showRail();
            });
            rail_->addWidget(chip);
        }
        rail_->addStretch();
    });
}

// Same order of cases as on the access page, with the test for reading the group instead of
// managing it. A role kept during a reload avoids the spinner, and the retry invalidates
// mesEtablissementsProvider, not the role provider.
void GroupeDashboardPage::showRole() {
    const AsyncValue<std::optional<QString>> role = scope_.read(monRoleGroupeProvider);
    QWidget* shown = nullptr;
    if (role.isLoading() && !role.hasValue()) {
        shown = groupeSpinner(stack_);
    } else if (role.hasError()) {
        shown = new GroupeErrorState(
            groupeErrorMessageOr(role.error(), u"Impossible de charger votre contexte de groupe."_s),
            [scope = scope_] { scope.invalidate(mesEtablissementsProvider); }, stack_);
    } else if (role.hasValue() && peutLireGroupe(*role.valueOrNull())) {
        // Keeps the existing body, with its scroll position, its pull and shownOnce_. The name has
        // to be the one GroupeBody gives itself.
        if (body_ && body_->objectName() == u"groupeBody"_s) {
            return;
        }
        shown = new GroupeBody(scope_, this, stack_);
    } else {
        shown = groupeAccesReserve(
            u"La vue groupe est réservée aux propriétaires et superviseurs du groupe."_s, stack_);
    }
    groupeMontrer(stack_, body_, shown);
}

// Sorts out the taps that must not lead to a switch: a tap during a running switch or on the
// current establishment is ignored in silence, while an establishment without a link gets a
// message saying whom to ask. What is left goes on to confirmerEtBasculer().
void GroupeDashboardPage::onEtablissement(const GroupeDashboardEtablissement& etablissement) {
    if (scope_.read(etablissementSwitchControllerProvider).switching) {
        return;
    }
    const std::optional<QString> courant = scope_.read(currentRestoIdProvider);
    if (courant && *courant == etablissement.restoId) {
        return;
    }
    bool rattache = false;
    if (const std::optional<MesEtablissements> mes = scope_.read(mesEtablissementsProvider).valueOrNull()) {
        for (const EtablissementLien& lien : mes->etablissements) {
            rattache = rattache || lien.restoId == etablissement.restoId;
        }
    }
    if (!rattache) {
        Toast::info(this, u"Bascule impossible"_s,
                    u"Vous n'êtes pas rattaché à "_s + etablissement.nom +
                        u". Demandez au propriétaire du groupe de vous y rattacher."_s);
        return;
    }
    launch(this, confirmerEtBasculer(etablissement.restoId, etablissement.nom));
}

// The strings are taken by value and the scope is copied because the coroutine goes on after the
// question and after the switch, and the page may be destroyed during either wait.
QCoro::Task<> GroupeDashboardPage::confirmerEtBasculer(QString restoId, QString nom) {
    QPointer<GroupeDashboardPage> alive(this);
    const Scope scope = scope_;
    // Offline sales of the current establishment would be stranded by the switch.
    if (shell::refuserBasculeHorsLigne(scope)) {
        co_return;
    }
    ConfirmQuestion question;
    question.title = u"Basculer sur "_s + nom + u" ?"_s;
    question.message =
        u"Vous quitterez votre établissement actuel : toute l'application (caisse, catalogue, "
        u"comptabilité) passera sur "_s +
        nom + u"."_s;
    question.confirmLabel = u"Basculer"_s;
    auto asking = showGroupeConfirm(this, question);
    const bool oui = co_await asking;
    if (!oui || !alive) {
        co_return;
    }
    // Holds the failure past the try block, so that the switch alone is covered by it; an error in
    // the navigation or the toast below is not taken for a failed switch.
    std::exception_ptr failure;
    try {
        auto switching = scope.notifier(etablissementSwitchControllerProvider).switchTo(restoId);
        co_await switching;
    } catch (...) {
        failure = std::current_exception();
    }
    if (!failure) {
        if (alive) {
            // The navigation runs on the router and the toast on the scope, not on the page, since
            // going to the dashboard leaves it. With the page already gone, the switch stands but
            // neither happens.
            const std::shared_ptr<AppRouter> router = scope.read(appRouterProvider);
            launch(router.get(), router->router().go(RouteNames::staffDashboard));
            Toast::show(scope,
                        ToastConfig::success(u"Établissement"_s, u"Vous êtes maintenant sur "_s + nom));
        }
        co_return;
    }
    const QString impossible = u"Changement d'établissement impossible"_s;
    // Thrown again just to sort it by type: an AppException is put into words for the user,
    // anything else is logged.
    try {
        std::rethrow_exception(failure);
    } catch (const AppException& e) {
        if (!alive) {
            co_return;
        }
        // switchRefusalMessage() has the first word on the error's code; when it returns nothing,
        // the general group message is used.
        const QString description =
            shell::switchRefusalMessage(e.code().value_or(QString())).value_or(groupeErrorMessage(e));
        Toast::error(this, impossible, description);
    } catch (...) {
        // Logged even when the page is gone, so the failure leaves a trace; the toast alone
        // depends on the page.
        ErrorReporter::log(u"GroupeDashboardPage: switch etablissement echoue"_s, log_names::kTavik, failure,
                           CrashStackTrace::current());
        if (alive) {
            Toast::error(this, impossible, unexpectedFailureMessage());
        }
    }
}

}  // namespace tavik::groupe
