/*
 * Shows a customer's aged balance, its unpaid invoices page by page, and a note on automatic
 * reminders. `show` is the single way in: the balance provider, the reminder settings and a change
 * of width class all lead to it, and it swaps the whole body for an error, a skeleton, an empty
 * state or the data. Invoice rows change nothing themselves: they drive an action and, on success,
 * invalidate the balance, whose reload brings back rows with the new state. As rows and section
 * are thrown away on such a rebuild, the tab keeps the page offset, and the running actions keep
 * their own copies.
 */
#include "features/staff/clients_pro/widgets/client_pro_detail_balance_tab.h"

#include "core/api/app_exception.h"
#include "core/observability/error_reporter.h"
#include "core/observability/log_names.h"
#include "core/permissions/current_permissions.h"
#include "core/utils/money.h"
#include "features/staff/clients_pro/state/client_pro_detail_providers.h"
#include "features/staff/clients_pro/state/relances_config_controller.h"
#include "features/staff/clients_pro/state/relances_facture_providers.h"
#include "features/staff/clients_pro/widgets/balance_agee_ligne_row.h"
#include "features/staff/clients_pro/widgets/client_pro_detail_parts.h"
#include "features/staff/clients_pro/widgets/clients_pro_list_parts.h"
#include "features/staff/clients_pro/widgets/facture_litige_motif_sheet.h"
#include "features/staff/clients_pro/widgets/relances_historique_sheet.h"
#include "platform/async/launch.h"
#include "shared/components/confirm_dialog.h"
#include "shared/components/elided_label.h"
#include "shared/components/kit_divider.h"
#include "shared/components/kit_icon.h"
#include "shared/components/kit_label.h"
#include "shared/components/tavik_button_styles.h"
#include "shared/components/toast/toast.h"
#include "shared/components/wrap_label.h"
#include "shared/layouts/flow_layout.h"
#include "shared/widgets/empty_state_widget.h"
#include "shared/widgets/local_page.h"
#include "shared/widgets/pagination_bar.h"
#include "shared/widgets/skeleton_view.h"
#include "theme/app_breakpoints.h"
#include "theme/app_metrics.h"
#include "theme/context_extensions.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace tavik::clients_pro {

using namespace Qt::StringLiterals;

namespace {

// Sample figures for the skeleton. The buckets add up to the total: 0 + 500 + 400 + 200 + 134.56 =
// 1234.56.
BalanceAgeeLigne placeholderBalanceLigne() {
    BalanceAgeeLigne l;
    l.idClientPro = u"placeholder"_s;
    l.raisonSociale = u"Client exemple SARL"_s;
    l.totalDu = u"1234.56"_s;
    l.montantNonEchu = u"0"_s;
    l.montant030 = u"500"_s;
    l.montant3160 = u"400"_s;
    l.montant6190 = u"200"_s;
    l.montant90Plus = u"134.56"_s;
    return l;
}

// `parent` supplies the theme colours as well as ownership, so it can't be null. The second icon
// colour is the paler text tone.
QPushButton* outlinedAction(const QString& text, KitIcon icon, const QString& objectName, QWidget* parent) {
    const AppColors& c = colors(parent);
    auto* button = new QPushButton(text, parent);
    button->setObjectName(objectName);
    button->setIcon(kitIconForButton(icon, 16, c.textPrimary, c.textTertiary));
    TavikButtonStyles::small().applyTo(button, ButtonKind::outlined);
    return button;
}

}  // namespace

// An invoice due on 5 March 2024 and 1 day late reads "Échéance le 05/03/2024 · 1 jour de retard",
// or "05/03/24" when compact. With zero or negative days late, the text stops at the date.
QString echeanceLibelle(const FactureImpayee& facture, bool compact) {
    QString text =
        u"Échéance le "_s + facture.dateEcheance.toString(compact ? u"dd/MM/yy"_s : u"dd/MM/yyyy"_s);
    if (facture.joursRetard >= 1) {
        text += u" · %1 %2 de retard"_s.arg(facture.joursRetard)
                    .arg(facture.joursRetard == 1 ? u"jour"_s : u"jours"_s);
    }
    return text;
}

// `participe` ends the general sentence and has to agree with "les relances": "suspendues" or
// "reprises". The specific messages don't use it.
QString litigeFailureMessage(const std::exception_ptr& error, const QString& participe) {
    try {
        std::rethrow_exception(error);
    } catch (const AppException& e) {
        // Kinds without a sentence of their own leave the switch and get the general message
        // below, without being logged.
        switch (e.kind()) {
            case AppErrorKind::forbidden:
                return u"Vous n'avez pas l'autorisation de modifier les relances de cette facture."_s;
            case AppErrorKind::notFound:
                return u"Cette facture est introuvable."_s;
            case AppErrorKind::conflict:
                return u"Un motif de litige est obligatoire."_s;
            case AppErrorKind::network:
                return u"Connexion impossible. Vérifiez votre réseau et réessayez."_s;
            default:
                break;
        }
    } catch (...) {
        // An error that is not an AppException is unexpected here, so it is logged as well as
        // shown in general terms.
        ErrorReporter::log(u"Échec du changement de litige sur une facture"_s, log_names::kTavik, error);
    }
    return u"Une erreur est survenue, les relances n'ont pas été "_s + participe + u'.';
}

// The row works on its own copy of the invoice. Its flag, button and texts are fixed at
// construction and change only when the section builds a new row.
FactureImpayeeRow::FactureImpayeeRow(Scope scope, FactureImpayee facture, QString clientProId,
                                     QString restoId, QWidget* parent)
    : QWidget(parent),
      scope_(scope),
      facture_(std::move(facture)),
      clientProId_(std::move(clientProId)),
      restoId_(std::move(restoId)) {
    setObjectName(u"factureImpayeeRow"_s);
    const AppColors& c = colors(this);
    const AppTextStyles& t = textStyles(this);
    auto* column = new QVBoxLayout(this);
    // No bottom margin, because the row ends with its own divider, which has to touch the next
    // row.
    column->setContentsMargins(space::s16, space::s12, space::s16, 0);
    column->setSpacing(space::s8);
    auto* top = new QHBoxLayout;
    auto* left = new QVBoxLayout;
    left->setSpacing(space::s2);
    left->addWidget(
        detailElided(facture_.numeroFacture, 1, t.bodyMedium.weight(600).withColor(c.textPrimary), this));
    // Same threshold as in `echeanceLibelle`, so the date turns red exactly when the text mentions
    // a delay.
    const bool late = facture_.joursRetard >= 1;
    left->addWidget(kitLabel(echeanceLibelle(facture_, isMobile(this)),
                             t.bodySmall.withColor(late ? c.error : c.textSecondary), this));
    top->addLayout(left, 1);
    auto* right = new QVBoxLayout;
    right->setSpacing(space::s2);
    right->addWidget(detailAmountCell(formatPriceStringToFrench(facture_.montantRestant), this, true));
    auto* resteDu = new QLabel(u"reste dû TTC"_s, this);
    t.bodySmall.withColor(c.textSecondary).applyTo(resteDu);
    resteDu->setAlignment(Qt::AlignRight);
    right->addWidget(resteDu);
    top->addLayout(right);
    column->addLayout(top);
    if (facture_.relancesDesactivees) {
        auto* flag = new QHBoxLayout;
        flag->setSpacing(space::s6);
        auto* icon = new QLabel(this);
        icon->setPixmap(kitIconPixmap(KitIcon::stopCircle, 16, c.warning));
        flag->addWidget(icon);
        flag->addWidget(
            kitLabel(u"Relances suspendues (litige en cours)"_s, t.bodySmall.withColor(c.warning), this), 1);
        column->addLayout(flag);
    }
    // The buttons wrap on a narrow screen.
    auto* buttonsHost = new QWidget(this);
    auto* buttons = new FlowLayout(buttonsHost, 8, 8);
    // Without the permission `litige_` is never created, so code that uses it has to stay inside
    // this block. The history button below needs no such permission.
    if (readPermissionOptimistic(scope_, PermissionCode::relancesDeactivateFacture)) {
        litige_ = facture_.relancesDesactivees
                      ? outlinedAction(u"Reprendre les relances"_s, KitIcon::playCircle,
                                       u"factureReprendre"_s, this)
                      : outlinedAction(u"Suspendre les relances"_s, KitIcon::stopCircle,
                                       u"factureSuspendre"_s, this);
        buttons->addWidget(litige_);
        // The choice rests on the same flag as the label above, so the button does what it says.
        connect(litige_, &QPushButton::clicked, this,
                [this] { facture_.relancesDesactivees ? reprendre() : suspendre(); });
        // The state belongs to the invoice's action, not to this row: a row rebuilt while the
        // change is being sent starts disabled, and a second click can't start another one.
        scope_.listen(
            litigeFactureProvider(facture_.idFacture), this,
            [this](const ActionState& state) { litige_->setEnabled(!state.isLoading()); }, FireImmediately);
    }
    auto* historique =
        outlinedAction(u"Relances envoyées"_s, KitIcon::history, u"factureHistorique"_s, buttonsHost);
    connect(historique, &QPushButton::clicked, this, [this] {
        launch(this, showRelancesHistoriqueSheet(this, scope_, facture_.idFacture, facture_.numeroFacture));
    });
    buttons->addWidget(historique);
    column->addWidget(buttonsHost);
    column->addSpacing(space::s4);
    column->addWidget(new KitDivider(this, &AppColors::border));
}

void FactureImpayeeRow::suspendre() {
    // The tab rebuilds its rows as its data loads: what the user confirmed is sent even when the
    // row that asked is gone meanwhile, and its outcome shows in the window.
    launch(this, [this]() -> QCoro::Task<> {
        // The toast is tied to the window rather than the row, which may be gone by the time the
        // answer comes.
        const QPointer<QWidget> shownIn(window());
        // All that is needed later is copied before the first wait. After it the row may have been
        // deleted, so the rest of the coroutine has to use these locals and no member.
        const Scope scope = scope_;
        const FactureImpayee facture = facture_;
        const ClientProRestoKey key{restoId_, clientProId_};
        auto asking = showFactureLitigeMotifSheet(this, facture.numeroFacture);
        const std::optional<QString> motif = co_await asking;
        // The sheet was closed without a reason: nothing is sent and the invoice stays as it was.
        if (!motif) {
            co_return;
        }
        const auto& action = litigeFactureProvider(facture.idFacture);
        // Keeps the action listened to until the coroutine ends, so that its state can still be
        // read after the row and its own listener are gone.
        ProviderSubscription keep = scope.listen(action, [](const ActionState&) {});
        auto sending = scope.notifier(action).suspendre(*motif);
        const std::optional<QString> recorded = co_await sending;
        const ActionState state = scope.read(action);
        // Done before the window check: the balance has to reload after a successful change even
        // if no one is left to see the toast. A failure changes nothing, so it triggers no reload.
        if (!state.hasError()) {
            scope.invalidate(clientProBalanceProvider(key));
        }
        if (!shownIn) {
            co_return;
        }
        if (state.hasError()) {
            Toast::error(shownIn, u"Erreur"_s, litigeFailureMessage(state.error(), u"suspendues"_s));
            co_return;
        }
        // Shows the reason returned by the action, and the one typed in only when none came back.
        Toast::success(shownIn, u"Relances suspendues"_s,
                       u"Facture "_s + facture.numeroFacture + u" — motif : "_s + recorded.value_or(*motif));
    });
}

// Follows the same order as `suspendre`, for the same reasons: copy, ask, hold the action, send,
// invalidate, then report. It differs in asking for a plain confirmation, as no reason is needed
// to resume.
void FactureImpayeeRow::reprendre() {
    launch(this, [this]() -> QCoro::Task<> {
        const QPointer<QWidget> shownIn(window());
        const Scope scope = scope_;
        const FactureImpayee facture = facture_;
        const ClientProRestoKey key{restoId_, clientProId_};
        auto asking = showConfirmDialog(
            this,
            {.title = u"Reprendre les relances ?"_s,
             .message = u"La facture "_s + facture.numeroFacture +
                        u" repartira en relance automatique selon vos réglages, et pourra de nouveau être "
                        u"incluse dans une relance groupée."_s,
             .confirmLabel = u"Reprendre"_s});
        const bool confirmed = co_await asking;
        if (!confirmed) {
            co_return;
        }
        const auto& action = litigeFactureProvider(facture.idFacture);
        ProviderSubscription keep = scope.listen(action, [](const ActionState&) {});
        auto sending = scope.notifier(action).reprendre();
        co_await sending;
        const ActionState state = scope.read(action);
        // The reload replaces this row by one that offers to suspend again.
        if (!state.hasError()) {
            scope.invalidate(clientProBalanceProvider(key));
        }
        if (!shownIn) {
            co_return;
        }
        if (state.hasError()) {
            Toast::error(shownIn, u"Erreur"_s, litigeFailureMessage(state.error(), u"reprises"_s));
            co_return;
        }
        Toast::success(shownIn, u"Relances reprises"_s,
                       u"Facture "_s + facture.numeroFacture + u" — le client sera de nouveau relancé."_s);
    });
}

ClientProFacturesImpayeesSection::ClientProFacturesImpayeesSection(Scope scope, QString clientProId,
                                                                   QString restoId,
                                                                   QList<FactureImpayee> factures,
                                                                   QWidget* parent)
    : QWidget(parent),
      scope_(scope),
      clientProId_(std::move(clientProId)),
      restoId_(std::move(restoId)),
      factures_(std::move(factures)) {
    setObjectName(u"facturesImpayeesSection"_s);
    column_ = new QVBoxLayout(this);
    column_->setContentsMargins(0, 0, 0, 0);
    rebuild();
}

// The page offset is kept on purpose, so new data doesn't send the user back to the first page;
// `rebuild` deals with an offset the new list no longer reaches.
void ClientProFacturesImpayeesSection::setFactures(QList<FactureImpayee> factures) {
    factures_ = std::move(factures);
    rebuild();
}

void ClientProFacturesImpayeesSection::setOffset(qsizetype offset) {
    offset_ = offset;
    rebuild();
}

// Builds the whole card again for a change of list or page. With no invoices the section hides
// itself.
void ClientProFacturesImpayeesSection::rebuild() {
    setVisible(!factures_.isEmpty());
    if (factures_.isEmpty()) {
        // An empty widget takes the place of the old card, so rows of invoices that have been
        // settled don't stay behind.
        swapBodyContent(column_, content_, new QWidget);
        return;
    }
    const AppColors& c = colors(this);
    const AppTextStyles& t = textStyles(this);
    auto* card = detailCard(nullptr);
    auto* column = new QVBoxLayout(card);
    column->setContentsMargins(space::hairline, space::s14, space::hairline, space::s8);
    column->setSpacing(space::s6);
    auto* title = kitLabel(u"Factures impayées"_s, t.titleMedium.weight(600).withColor(c.textPrimary), card);
    title->setContentsMargins(space::s16, 0, space::s16, 0);
    column->addWidget(title);
    auto* hint = kitLabel(
        u"Suspendez les relances d’une facture contestée : elle reste due, mais le client "
        u"ne reçoit plus de rappel tant que le litige n’est pas réglé."_s,
        t.bodySmall.withColor(c.textSecondary), card);
    hint->setContentsMargins(space::s16, 0, space::s16, space::s6);
    column->addWidget(hint);
    column->addWidget(new KitDivider(card, &AppColors::border));
    const qsizetype n = factures_.size();
    // `offset_` may be out of date, for instance after the list became shorter, so the code below
    // uses only the adjusted value.
    const qsizetype offset = localPageOffset(offset_, n, kPageSize);
    // The last page may be partial: if a page held 10, 23 invoices at offset 20 would show 3.
    const qsizetype shown = std::min<qsizetype>(kPageSize, n - offset);
    // The card enters the section before its rows are made: they read the theme and the width
    // class in their constructor, and until now the card had no parent to take them from.
    swapBodyContent(column_, content_, card);
    column->setSpacing(0);
    for (qsizetype i = offset; i < offset + shown; ++i) {
        column->addWidget(new FactureImpayeeRow(scope_, factures_.at(i), clientProId_, restoId_, card));
    }
    auto* bar = new PaginationBar(offset, shown, n, kPageSize, card);
    bar->setObjectName(u"facturesImpayeesPagination"_s);
    bar->setContentsMargins(space::s16, space::s8, space::s16, 0);
    // Both handlers start from the adjusted offset captured here and not from `offset_`, so a
    // click moves exactly one page from what is on screen.
    connect(bar, &PaginationBar::nextRequested, this, [this, offset] {
        offset_ = offset + kPageSize;
        rebuild();
    });
    connect(bar, &PaginationBar::previousRequested, this, [this, offset] {
        // Going back from less than one full page in lands on the first page, never on a negative
        // offset.
        offset_ = std::max<qsizetype>(0, offset - kPageSize);
        rebuild();
    });
    column->addWidget(bar);
}

ClientProDetailBalanceTab::ClientProDetailBalanceTab(Scope scope, QString clientProId, QWidget* parent)
    : QWidget(parent), scope_(scope), clientProId_(std::move(clientProId)) {
    setObjectName(u"clientProDetailBalanceTab"_s);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    outer->addWidget(new KitDivider(this, &AppColors::border));
    body_ = new QVBoxLayout;
    outer->addLayout(body_, 1);
    restoId_ = currentRestoIdOf(scope_);
    // Without an establishment the constructor ends before a listener is set, so `show` never
    // runs. That is what lets the methods below read `*restoId_` without a test.
    if (!restoId_) {
        auto* empty = new EmptyStateWidget(KitIcon::storefront, u"Établissement introuvable"_s,
                                           u"Impossible de charger la balance âgée sans établissement."_s);
        empty->setObjectName(u"balanceTabSansEtablissement"_s);
        swapBodyContent(body_, content_, empty);
        return;
    }
    // The bucket columns show on desktop widths only.
    new WidthClassWatcher(this, [this](WidthClass) {
        show(scope_.read(clientProBalanceProvider({*restoId_, clientProId_})));
    });
    // The immediate call draws the first body, usually the skeleton while the balance loads.
    scope_.listen(
        clientProBalanceProvider({*restoId_, clientProId_}), this,
        [this](const AsyncValue<std::optional<BalanceAgeeLigne>>& value) { show(value); }, FireImmediately);
    // The panel follows the settings as they load.
    scope_.listen(relancesConfigControllerProvider, this, [this](const AsyncValue<RelancesConfig>&) {
        show(scope_.read(clientProBalanceProvider({*restoId_, clientProId_})));
    });
}

// The order of the tests matters: a finished error wins over an older value, a missing value means
// the first load, and only then can the value be looked into.
void ClientProDetailBalanceTab::show(const AsyncValue<std::optional<BalanceAgeeLigne>>& value) {
    // During a refresh the current data stays on screen, which spares the user a flicker and a
    // lost scroll position. The listener calls again when the new value arrives.
    if (value.isRefreshing() && value.hasValue() && section_) {
        return;
    }
    // Saved before the swap, as the section goes away with the old body; `buildData` gives the
    // offset to the next one.
    if (section_) {
        sectionOffset_ = section_->offset();
    }
    // Cleared for the branches that create no section, which would otherwise leave a pointer to a
    // removed widget.
    section_ = nullptr;
    if (value.hasError() && !value.isLoading()) {
        // The retry captures copies of the scope and the key, so it doesn't depend on the tab's
        // members.
        auto* error = new ClientsProErrorView(
            value.error(), [scope = scope_, key = ClientProRestoKey{*restoId_, clientProId_}] {
                scope.invalidate(clientProBalanceProvider(key));
            });
        error->setObjectName(u"balanceTabError"_s);
        swapBodyContent(body_, content_, error);
        return;
    }
    if (!value.hasValue()) {
        // The skeleton is drawn over the real layout filled with sample figures, so the page keeps
        // its shape when the data arrives.
        auto* skeleton = new SkeletonView(buildData(placeholderBalanceLigne(), true));
        skeleton->setObjectName(u"balanceTabSkeleton"_s);
        swapBodyContent(body_, content_, skeleton);
        return;
    }
    // The loaded value is itself optional: loaded but empty means the customer has no line in the
    // aged balance, which is a good result and not a failure.
    if (!value.value()) {
        auto* none = new EmptyStateWidget(KitIcon::checkCircle, u"Aucune créance"_s,
                                          u"Ce client professionnel n’a aucune facture impayée."_s);
        none->setObjectName(u"balanceTabAucuneCreance"_s);
        swapBodyContent(body_, content_, none);
        return;
    }
    swapBodyContent(body_, content_, buildData(*value.value(), false));
}

// Builds the scrolling page for real data and for the skeleton. `placeholder` turns off whatever
// would act on the sample customer: the reminder action, the invoices section and the reading of
// the settings.
QWidget* ClientProDetailBalanceTab::buildData(const BalanceAgeeLigne& ligne, bool placeholder) {
    const AppColors& c = colors(this);
    const AppTextStyles& t = textStyles(this);
    const bool desktop = isDesktop(this);
    auto [scroll, column] =
        detailScrollColumn(placeholder ? u"balanceTabSkeletonScroll"_s : u"balanceTabScroll"_s);
    QWidget* inner = scroll->widget();
    auto* table = new QFrame(inner);
    table->setObjectName(u"balanceAgeeTable"_s);
    auto* rows = new QVBoxLayout(table);
    rows->setContentsMargins(space::hairline, space::hairline, space::hairline, space::hairline);
    rows->setSpacing(0);
    auto* title =
        kitLabel(u"Détail des sommes dues"_s, t.titleMedium.weight(600).withColor(c.textPrimary), table);
    title->setContentsMargins(space::s16, space::s14, space::s16, space::s14);
    rows->addWidget(title);
    rows->addWidget(new KitDivider(table, &AppColors::border));
    rows->addWidget(balanceAgeeHeaderRow(desktop, table));
    rows->addWidget(new KitDivider(table, &AppColors::border));
    // `canSendManual` only allows the button; the row still leaves it out when the total due is
    // not a debt. No `onTap` is set, since this is already the customer's page.
    BalanceAgeeLigneRow::Config config{
        .ligne = ligne, .canSendManual = true, .desktop = desktop, .showEmail = false};
    if (placeholder) {
        // A fixed state keeps the row from listening to a reminder action for the made-up customer
        // id.
        config.busy = false;
    } else {
        config.onRelancer = [this] { launch(this, relancerClientPro(this, scope_, clientProId_)); };
    }
    rows->addWidget(new BalanceAgeeLigneRow(scope_, std::move(config), table));
    column->addWidget(table);
    // The skeleton leaves `section_` null, so the early return in `show` can't mistake it for data
    // worth keeping.
    if (!placeholder) {
        section_ =
            new ClientProFacturesImpayeesSection(scope_, clientProId_, *restoId_, ligne.factures, inner);
        // The section has already drawn its first page in its constructor; only a later page is
        // worth drawing a second time.
        if (sectionOffset_ > 0) {
            section_->setOffset(sectionOffset_);
        }
        column->addWidget(section_);
    }
    column->addWidget(buildInfoPanel(placeholder, inner));
    column->addSpacing(space::pageEnd);
    // Takes up the height left over, so a short page stays at the top.
    column->addStretch(1);
    return scroll;
}

// The text is chosen when the panel is built. It follows the settings because the constructor's
// listener calls `show`, which builds a new panel.
QWidget* ClientProDetailBalanceTab::buildInfoPanel(bool placeholder, QWidget* parent) {
    const AppColors& c = colors(this);
    const AppTextStyles& t = textStyles(this);
    auto* panel = detailCard(parent);
    panel->setObjectName(u"clientProDetailCard"_s);
    auto* row = new QHBoxLayout(panel);
    row->setContentsMargins(space::s16, space::s14, space::s16, space::s14);
    row->setSpacing(space::s10);
    auto* icon = new QLabel(panel);
    icon->setPixmap(kitIconPixmap(KitIcon::infoCircle, 20, c.textSecondary));
    row->addWidget(icon, 0, Qt::AlignTop);
    const AsyncValue<RelancesConfig> config = scope_.read(relancesConfigControllerProvider);
    // The "not activated" text needs settings that have finished loading and say so. While they
    // load, when they hold no value, or in the skeleton, the other text is used.
    const bool off =
        !placeholder && config.hasValue() && !config.isLoading() && !config.value().relancesActives;
    const QString text =
        off ? u"Vous n'avez pas activé la relance automatique. Vous devez donc relancer manuellement."_s
            : u"La relance automatique est activée, vos clients recevront des mails de relances en fonction "
              u"de ce "
              u"que vous avez configuré dans la page \"Relances auto\". Cependant vous pouvez tout de même "
              u"relancer "
              u"manuellement via le bouton \"Relancer\"."_s;
    auto* label = kitLabel(text, t.bodySmall.withColor(c.textSecondary), panel);
    label->setObjectName(u"balanceTabInfoPanel"_s);
    row->addWidget(label, 1);
    return panel;
}

}  // namespace tavik::clients_pro
