/*
 * Builds the loading, error, empty and line views once, then redraws them from the single state
 * held by the notifier for `args_`. The check's data is changed through that notifier, and the new
 * state comes back through the listener to `render`. Questions to the user run in launched
 * coroutines, which go on after a wait only if the page still exists. Validation passes from
 * `confirmerPuisValider` to `valider`, then to `sortir` once the entry is recorded. `enregistree_`
 * and `leaving_` are set on that way out, so that neither the loss question nor the leave guard
 * holds the page back.
 */
#include "features/staff/stocks/entree_stock/entree_stock_pointage_page.h"

#include "core/state/current_context_providers.h"
#include "core/state/inventory_items_provider.h"
#include "features/staff/achats/bc/state/bons_commande_providers.h"
#include "features/staff/achats/e_invoices/state/e_invoices_providers.h"
#include "features/staff/stocks/entree_stock/state/entree_stock_notifier.h"
#include "features/staff/stocks/entree_stock/state/entree_stock_providers.h"
#include "features/staff/stocks/entree_stock/widgets/pointage_cards.h"
#include "features/staff/stocks/entree_stock/widgets/pointage_ligne_card.h"
#include "features/staff/stocks/mouvements_stock/state/mouvements_stock_providers.h"
#include "platform/async/launch.h"
#include "platform/routing/router.h"
#include "platform/time/clock_provider.h"
#include "router/route_names.h"
#include "shared/components/kit_icon.h"
#include "shared/components/spinner.h"
#include "shared/components/tavik_button_styles.h"
#include "shared/components/toast/toast.h"
#include "shared/components/wrap_label.h"
#include "shared/layouts/page_inset.h"
#include "shared/widgets/empty_state_widget.h"
#include "shared/widgets/icon_button.h"
#include "shared/widgets/kit_page_states.h"
#include "shared/widgets/sheets/avertissement_sheets.h"
#include "shared/widgets/vertical_scroll_area.h"
#include "theme/app_metrics.h"
#include "theme/context_extensions.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>

namespace tavik::stocks {

using namespace Qt::StringLiterals;

namespace {

constexpr int kMaxContentWidth = 1100;

// The bar across the bottom of the page, above a divider.
class FooterBar : public QWidget {
  public:
    explicit FooterBar(QWidget* parent) : QWidget(parent) { setObjectName(u"pointageFooter"_s); }

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.fillRect(rect(), colors(this).surfaceRaised);
        p.fillRect(QRect(0, 0, width(), 1), colors(this).border);
    }
};

// The page's top bar: back, title and subtitle, clear of the shell's menu button on narrow windows,
// over a divider.
class PointageHeader : public QWidget {
  public:
    explicit PointageHeader(QWidget* parent) : QWidget(parent) { setObjectName(u"pointageHeader"_s); }

  protected:
    // The inset depends on the window, so the margins are worked out again at each resize. 12 px
    // come off the title inset, with a floor of 8: an inset of 24 gives a left margin of 12, and
    // one of 16 gives 8 rather than 4.
    void resizeEvent(QResizeEvent* event) override {
        QWidget::resizeEvent(event);
        if (layout()) {
            layout()->setContentsMargins(std::max(8, pageTitleInset(this) - 12), space::s10, space::s24,
                                         space::s10);
        }
    }
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.fillRect(QRect(0, height() - 1, width(), 1), colors(this).border);
    }
};

// Centres `content` at most kMaxContentWidth wide.
QWidget* centred(QWidget* content, QWidget* parent) {
    auto* holder = new QWidget(parent);
    auto* row = new QHBoxLayout(holder);
    row->setContentsMargins(0, 0, 0, 0);
    row->addStretch(0);
    content->setParent(holder);
    content->setMaximumWidth(kMaxContentWidth);
    row->addWidget(content, 1);
    row->addStretch(0);
    return holder;
}

// First name and the first letter of the last name, as in "Marie D". The trim removes the space
// left over when either part is empty; no user at all gives a dash.
QString recuPar(const std::optional<UserModel>& user) {
    if (!user) {
        return u"—"_s;
    }
    const QString initiale = user->lastName.isEmpty() ? QString() : user->lastName.left(1);
    return QString(user->firstName + u' ' + initiale).trimmed();
}

}  // namespace

// An order origin without an order id falls back to the list of orders, since there is no detail
// page to name. The movements case leaves the switch and shares the final return.
QString routeDeRepliEntreeStock(EntreeStockOrigine origine, const std::optional<QString>& bonCommandeId) {
    switch (origine) {
        case EntreeStockOrigine::mouvements:
            break;
        case EntreeStockOrigine::bonCommande:
            return bonCommandeId ? RouteNames::staffAchatsBonCommandeDetailFor(*bonCommandeId)
                                 : RouteNames::staffAchatsBonsCommande;
        case EntreeStockOrigine::eFactures:
            return RouteNames::staffAchatsFacturesAchats;
    }
    return RouteNames::staffStocksMouvements;
}

// The two order-bound providers come last and only when an order is known, so the list of names
// has seven entries without an order and nine with one.
QStringList invaliderApresEntree(const Scope& scope, const std::optional<QString>& bonCommandeId) {
    QStringList done;
    const auto invalidate = [&](const ProviderBase& provider) {
        scope.invalidate(provider);
        done << provider.name();
    };
    invalidate(stockMovementsProvider);
    invalidate(mouvementsStockStatsProvider);
    invalidate(inventoryItemsProvider);
    invalidate(achats::bonsCommandeListProvider);
    invalidate(bonsCommandeEligiblesProvider);
    invalidate(eFacturesEligiblesProvider);
    // The e-invoice list is a family, so each of its members is invalidated in turn, while the
    // family's name goes into the result just once, however many members there are.
    achats::eInvoicesListProvider.forEachMember(
        [&scope](const ProviderBase& member) { scope.invalidate(member); });
    done << u"eInvoicesListProvider"_s;
    if (bonCommandeId) {
        invalidate(achats::bonCommandeDetailProvider(*bonCommandeId));
        invalidate(achats::receptionsByBonCommandeProvider(*bonCommandeId));
    }
    return done;
}

// The order of the steps matters: all widgets are built first, then the leave guard is set, then
// the state is listened to, because the first render happens during construction and touches
// nearly every widget member.
EntreeStockPointagePage::EntreeStockPointagePage(Scope scope, EntreeStockArgs args,
                                                 EntreeStockOrigine origine, const RouteState& route,
                                                 QWidget* parent)
    : QWidget(parent), scope_(scope), args_(std::move(args)), origine_(origine), route_(route) {
    setObjectName(u"entreeStockPointagePage"_s);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    // Header: back, title and the source's number.
    auto* header = new PointageHeader(this);
    auto* headerRow = new QHBoxLayout(header);
    // The same margins as in `resizeEvent`, set here too because the header had no layout yet for
    // an earlier resize to act on.
    headerRow->setContentsMargins(std::max(8, pageTitleInset(this) - 12), space::s10, space::s24, space::s10);
    headerRow->setSpacing(space::s8);
    back_ = new IconButton(KitIcon::arrowBack, u"Retour"_s, header);
    back_->setObjectName(u"pointageBack"_s);
    connect(back_, &IconButton::clicked, this, [this] { quitter(); });
    headerRow->addWidget(back_, 0, Qt::AlignVCenter);
    auto* titles = new QVBoxLayout;
    titles->setSpacing(0);
    auto* title = new QLabel(u"Entrée de stock"_s, header);
    textStyles(this).titleLarge.weight(700).withColor(colors(this).textPrimary).applyTo(title);
    titles->addWidget(title);
    subtitle_ = new QLabel(header);
    subtitle_->setObjectName(u"pointageSubtitle"_s);
    textStyles(this).bodySmall.withColor(colors(this).textSecondary).applyTo(subtitle_);
    subtitle_->hide();
    titles->addWidget(subtitle_);
    headerRow->addLayout(titles, 1);
    column->addWidget(header);

    body_ = new KitPageStates(this);
    column->addWidget(body_, 1);

    loading_ = new QWidget(body_);
    auto* loadingColumn = new QVBoxLayout(loading_);
    loadingColumn->addStretch(1);
    loadingColumn->addWidget(new Spinner(32, 3.0, loading_), 0, Qt::AlignHCenter);
    loadingColumn->addStretch(1);
    body_->setLoading(loading_);

    errorView_ = new QWidget(body_);
    errorView_->setObjectName(u"pointageErreur"_s);
    auto* errorColumn = new QVBoxLayout(errorView_);
    errorColumn->setContentsMargins(space::s24, space::s24, space::s24, space::s24);
    errorColumn->setSpacing(space::s14);
    errorColumn->addStretch(1);
    auto* errorIcon = new QLabel(errorView_);
    errorIcon->setPixmap(kitIconPixmap(KitIcon::errorCircle, 48, colors(this).error));
    errorColumn->addWidget(errorIcon, 0, Qt::AlignHCenter);
    errorText_ = new WrapLabel(errorView_);
    errorText_->setObjectName(u"pointageErreurTexte"_s);
    errorText_->setWordWrap(true);
    errorText_->setAlignment(Qt::AlignCenter);
    textStyles(this).bodyLarge.withColor(colors(this).textPrimary).applyTo(errorText_);
    errorColumn->addWidget(errorText_);
    auto* errorButtons = new QHBoxLayout;
    errorButtons->addStretch(1);
    auto* retry = new QPushButton(u"Réessayer"_s, errorView_);
    retry->setObjectName(u"pointageReessayer"_s);
    TavikButtonStyles::standard().applyTo(retry, ButtonKind::outlined);
    // The notifier is looked up at the click rather than kept, and the task is launched with the
    // page as its owner.
    connect(retry, &QPushButton::clicked, this,
            [this] { launch(this, scope_.notifier(entreeStockNotifierProvider(args_)).recharger()); });
    errorButtons->addWidget(retry);
    auto* errorBack = new QPushButton(u"Retour"_s, errorView_);
    errorBack->setObjectName(u"pointageErreurRetour"_s);
    TavikButtonStyles::standard().applyTo(errorBack, ButtonKind::filled);
    // Both this button and the one of the empty view call `sortir` directly, without the question
    // that `quitter` may ask: these views show no checked line to lose.
    connect(errorBack, &QPushButton::clicked, this, [this] { sortir(); });
    errorButtons->addWidget(errorBack);
    errorButtons->addStretch(1);
    errorColumn->addLayout(errorButtons);
    errorColumn->addStretch(1);
    body_->setError(errorView_);

    emptyView_ = new QWidget(body_);
    emptyView_->setObjectName(u"pointageVide"_s);
    auto* emptyColumn = new QVBoxLayout(emptyView_);
    emptyColumn->addStretch(1);
    emptyColumn->addWidget(new EmptyStateWidget(KitIcon::box, u"Plus rien à recevoir sur cette commande"_s,
                                                u"Toutes les lignes ont déjà été reçues."_s, emptyView_));
    auto* emptyBack = new QPushButton(u"Retour"_s, emptyView_);
    emptyBack->setObjectName(u"pointageVideRetour"_s);
    TavikButtonStyles::standard().applyTo(emptyBack, ButtonKind::filled);
    connect(emptyBack, &QPushButton::clicked, this, [this] { sortir(); });
    emptyColumn->addWidget(emptyBack, 0, Qt::AlignHCenter);
    emptyColumn->addStretch(1);
    body_->setEmpty(emptyView_);

    auto* scroll = verticalScrollArea(body_);
    scroll->setObjectName(u"pointageScroll"_s);
    listView_ = scroll;
    auto* scrolled = new QWidget;
    scroll->setWidget(scrolled);
    auto* scrolledColumn = new QVBoxLayout(scrolled);
    scrolledColumn->setContentsMargins(space::s16, space::s16, space::s16, space::s24);
    auto* content = new QWidget;
    auto* contentColumn = new QVBoxLayout(content);
    contentColumn->setContentsMargins(0, 0, 0, 0);
    contentColumn->setSpacing(space::s16);
    scrolledColumn->addWidget(centred(content, scrolled));
    // The stretch takes the spare height, so a short list of cards stays at the top of the scroll
    // area.
    scrolledColumn->addStretch(1);
    context_ = new PointageContextCard(content);
    contentColumn->addWidget(context_);
    actions_ = new PointageActionsCard(
        [this] { scope_.notifier(entreeStockNotifierProvider(args_)).marquerToutConforme(); }, content);
    contentColumn->addWidget(actions_);
    cardsHolder_ = new QWidget(content);
    cardsHolder_->setObjectName(u"pointageLignes"_s);
    cardsColumn_ = new QVBoxLayout(cardsHolder_);
    cardsColumn_->setContentsMargins(0, 0, 0, 0);
    cardsColumn_->setSpacing(space::s12);
    contentColumn->addWidget(cardsHolder_);
    recap_ = new PointageRecapCard(content);
    contentColumn->addWidget(recap_);
    body_->setContent(listView_);

    // Footer: what is left to check, and the validation.
    footer_ = new FooterBar(this);
    auto* footerOuter = new QHBoxLayout(footer_);
    footerOuter->setContentsMargins(space::s16, space::s12, space::s16, space::s12);
    auto* footerContent = new QWidget;
    auto* footerRow = new QHBoxLayout(footerContent);
    footerRow->setContentsMargins(0, 0, 0, 0);
    footerRow->setSpacing(space::s12);
    footerMessage_ = new WrapLabel(footerContent);
    footerMessage_->setObjectName(u"pointageFooterMessage"_s);
    footerMessage_->setWordWrap(true);
    footerRow->addWidget(footerMessage_, 1);
    submitting_ = new Spinner(16, 2.0, footerContent);
    submitting_->hide();
    footerRow->addWidget(submitting_, 0, Qt::AlignVCenter);
    valider_ = new QPushButton(u"Valider l'entrée de stock"_s, footerContent);
    valider_->setObjectName(u"pointageValider"_s);
    valider_->setIcon(
        kitIconForButton(KitIcon::checkCircle, 18, colors(this).white, colors(this).textTertiary));
    TavikButtonStyles::standard().applyTo(valider_, ButtonKind::filled);
    connect(valider_, &QPushButton::clicked, this, [this] { confirmerPuisValider(); });
    footerRow->addWidget(valider_, 0, Qt::AlignVCenter);
    footerOuter->addWidget(centred(footerContent, footer_));
    column->addWidget(footer_);

    // Without a router there is no system back to intercept, and the page's exits are announced by
    // the `sortie` signal alone.
    if (route_.router) {
        // Every system back is refused and becomes `quitter`; the page's own exits pass.
        QPointer<EntreeStockPointagePage> self(this);
        route_.router->setLeaveGuard(
            route_, this,
            [self]() -> QCoro::Task<bool> {
                // `sortir` sets `leaving_` before it asks the router to move, so the page's own
                // pop passes here instead of being refused and sent to `quitter` again. A page
                // already destroyed has nothing left to protect and lets the back through.
                if (!self || self->leaving_) {
                    co_return true;
                }
                // `quitter` runs from the event loop, after this guard has given its refusal: it
                // may itself pop the route or open a sheet, which must not happen while the router
                // is still waiting for the answer.
                QTimer::singleShot(0, self, [self] {
                    if (self) {
                        self->quitter();
                    }
                });
                co_return false;
            },
            LeaveGuardScope::backOnly);
    }

    // `FireImmediately` calls `render` at once with the present state, so this line must stay
    // below the creation of every widget that `render` uses.
    scope_.listen(
        entreeStockNotifierProvider(args_), this, [this](const EntreeStockState& state) { render(state); },
        FireImmediately);
    // The lines load once the page is shown.
    QPointer<EntreeStockPointagePage> self(this);
    QTimer::singleShot(0, this, [self] {
        if (self) {
            launch(self, self->scope_.notifier(entreeStockNotifierProvider(self->args_)).charger());
        }
    });
}

// Gives a reference into the notifier, not a snapshot. Callers copy the values they need before a
// wait, since the state may have changed by the time they resume.
const EntreeStockState& EntreeStockPointagePage::current() const {
    return scope_.notifier(entreeStockNotifierProvider(args_)).state();
}

void EntreeStockPointagePage::render(const EntreeStockState& state) {
    const bool eFacture = estEFacture(args_);
    if (state.sourceNumero) {
        subtitle_->setText(eFacture ? u"Facture électronique · "_s + *state.sourceNumero
                                    : u"Bon de commande "_s + *state.sourceNumero);
    }
    // Without a source number the old text may remain in the label, but it is hidden with it.
    subtitle_->setVisible(state.sourceNumero.has_value());
    // Only the button is disabled while an entry is being recorded; a system back still reaches
    // `quitter`, which answers with a message.
    back_->setEnabled(!state.isSubmitting);

    // The order of the tests sets the priority: loading hides an earlier error, and an error hides
    // the lines. An empty list counts as nothing to receive only when neither applies.
    if (state.isChargement) {
        body_->showLoading();
    } else if (state.erreurChargement) {
        errorText_->setText(*state.erreurChargement);
        body_->showError();
    } else if (state.lignes.isEmpty()) {
        body_->showEmpty();
    } else {
        // The cards are brought up to date before the view is switched, so the content never
        // appears with the lines of an earlier state.
        renderLignes(state);
        body_->showContent();
    }
    footer_->setVisible(!state.isChargement && !state.erreurChargement);

    const int aPointer = state.nbAPointer();
    const int sansArticle = state.nbSansArticle();
    QString message;
    QColor colour = colors(this).textSecondary;
    // Lines still to check come before lines without an article: with 3 to check and 1 without
    // article, the footer speaks of the 3, and the warning about the 1 appears once they are
    // checked.
    if (aPointer >= 1) {
        message = u"%1 ligne(s) restent à pointer"_s.arg(aPointer);
    } else if (sansArticle >= 1) {
        message = u"%1 ligne(s) sans article seront ignorées"_s.arg(sansArticle);
        colour = colors(this).warning;
    } else {
        message = u"Toutes les lignes sont pointées"_s;
    }
    // The colour depends on the same choice as the text, so an unchanged text needs no new style
    // and the label is left alone on most state changes.
    if (footerMessage_->text() != message) {
        footerMessage_->setText(message);
        textStyles(this).bodyMedium.weight(600).withColor(colour).applyTo(footerMessage_);
    }
    // Validation needs at least one line bound to an article, no line left to check and no
    // submission under way. An invoice whose lines all lack an article therefore cannot be
    // validated, even when fully checked.
    valider_->setEnabled(!state.lignesAvecArticle().isEmpty() && aPointer == 0 && !state.isSubmitting);
    valider_->setVisible(!state.isSubmitting);
    submitting_->setVisible(state.isSubmitting);
}

void EntreeStockPointagePage::renderLignes(const EntreeStockState& state) {
    const bool eFacture = estEFacture(args_);
    QList<std::pair<QString, QString>> facts{
        {eFacture ? u"FACTURE ÉLECTRONIQUE"_s : u"DEPUIS LE BON DE COMMANDE"_s,
         state.sourceNumero.value_or(u"—"_s)},
        {u"FOURNISSEUR"_s, state.fournisseurNom.value_or(u"Non précisé"_s)},
        {u"REÇU PAR"_s, recuPar(scope_.read(currentUserProvider))},
        {u"DATE DE RÉCEPTION"_s, state.dateReception.value_or(scope_.read(clockProvider)->now())
                                     .toLocalTime()
                                     .toString(u"dd/MM/yyyy HH:mm"_s)}};
    // The linked order gets its own row only for an e-invoice; for a purchase order its number is
    // already the first fact.
    if (eFacture && state.bonCommandeNumero) {
        facts.append({u"COMMANDE LIÉE"_s, *state.bonCommandeNumero});
    }
    context_->setFacts(facts);
    actions_->setProgress(state.nbPointees(), int(state.lignes.size()));

    // A card follows its line in place: a change repaints that card only.
    if (cards_.size() == state.lignes.size()) {
        // Cards and lines are paired by index, so equal sizes are enough to reuse them: each card
        // is handed its line again, whichever line that now is.
        for (int i = 0; i < cards_.size(); ++i) {
            cards_[i]->setLigne(i, state.lignes[i], state.fournisseurId);
        }
    } else {
        // A different number of lines rebuilds the whole set. `deleteLater` acts only when control
        // returns to the event loop, so the old cards are hidden first; otherwise they would show
        // beside the new ones until then.
        for (PointageLigneCard* card : std::as_const(cards_)) {
            card->hide();
            card->deleteLater();
        }
        cards_.clear();
        for (int i = 0; i < state.lignes.size(); ++i) {
            auto* card =
                new PointageLigneCard(scope_, args_, i, state.lignes[i], state.fournisseurId, cardsHolder_);
            cardsColumn_->addWidget(card);
            cards_.append(card);
        }
    }
    recap_->setRecap(state.nbConformes(), state.nbEcarts(), state.totalEcartHt(),
                     state.bonCommandeId.has_value());
}

// Asks first when some lines have no article, because those lines will be left out of the entry.
// The count is copied into the coroutine, so the message keeps the number that led to the
// question.
void EntreeStockPointagePage::confirmerPuisValider() {
    const int sansArticle = current().nbSansArticle();
    if (sansArticle == 0) {
        valider(false);
        return;
    }
    launch(this, [this, sansArticle]() -> QCoro::Task<> {
        QPointer<EntreeStockPointagePage> alive(this);
        auto asking = showAvertissementMsgSheet(
            this,
            u"%1 ligne(s) de cette facture ne sont reliées à aucun article (consigne, éco-participation, "
            u"frais de "
            u"port, prestation…). Elles ne seront PAS enregistrées dans l'entrée de stock."_s.arg(
                sansArticle),
            u"Valider sans ces lignes ?"_s);
        const std::optional<bool> answer = co_await asking;
        // `answer` is optional, and comparing it with true treats a missing answer like a refusal.
        // `alive` is tested first because the page may have been destroyed while the sheet was
        // open.
        if (alive && answer == true) {
            valider(false);
        }
    });
}

// The first attempt goes out with `confirmSurReception` false. When the result reports an
// over-receipt, the user is asked and the method calls itself with true, which starts a second,
// separate submission.
void EntreeStockPointagePage::valider(bool confirmSurReception) {
    launch(this, [this, confirmSurReception]() -> QCoro::Task<> {
        QPointer<EntreeStockPointagePage> alive(this);
        auto submitting = scope_.notifier(entreeStockNotifierProvider(args_)).valider(confirmSurReception);
        const EntreeStockSubmitResult result = co_await submitting;
        // The result can arrive after the page is gone; nothing below may touch a member or use
        // `this` as a parent in that case.
        if (!alive) {
            co_return;
        }
        switch (result.statut) {
            case EntreeStockSubmitStatut::erreur:
                if (result.message) {
                    Toast::error(this, u"Entrée refusée"_s, *result.message);
                }
                break;
            case EntreeStockSubmitStatut::surReception: {
                // The dialog is given the over-received lines from the state as it stands after
                // the attempt. Declining leaves the page as it is, with the checked lines kept.
                auto asking = showSurReceptionDialog(this, current().lignesEnSurReception());
                const std::optional<bool> confirme = co_await asking;
                if (alive && confirme == true) {
                    valider(true);
                }
                break;
            }
            case EntreeStockSubmitStatut::succes:
                // Set before leaving, so that a back arriving from now on goes straight out
                // through `quitter` instead of warning that checked lines will be lost.
                enregistree_ = true;
                // The lists are invalidated before `sortir`, so the page uncovered by the exit
                // does not keep showing the stock from before the entry.
                invaliderProviders();
                Toast::success(this, u"Stock mis à jour"_s, u"L'entrée de stock a été enregistrée."_s);
                sortir();
                break;
        }
    });
}

void EntreeStockPointagePage::invaliderProviders() {
    invaliderApresEntree(scope_, current().bonCommandeId);
}

// Three cases leave no question to ask: a submission under way refuses the exit, while a recorded
// entry or a check with no line done leaves at once. Otherwise the user must accept losing the
// checked lines.
void EntreeStockPointagePage::quitter() {
    const EntreeStockState& state = current();
    if (state.isSubmitting) {
        Toast::info(this, u"Validation en cours"_s,
                    u"L'entrée de stock est en cours d'enregistrement, patientez quelques secondes."_s);
        return;
    }
    if (enregistree_) {
        sortir();
        return;
    }
    const int pointees = state.nbPointees();
    if (pointees == 0) {
        sortir();
        return;
    }
    launch(this, [this, pointees]() -> QCoro::Task<> {
        QPointer<EntreeStockPointagePage> alive(this);
        auto asking = showAvertissementMsgSheet(
            this,
            u"Le pointage en cours sera perdu : %1 ligne(s) déjà pointée(s) ne seront pas enregistrées."_s
                .arg(pointees),
            u"Quitter sans valider ?"_s);
        const std::optional<bool> answer = co_await asking;
        if (alive && answer == true) {
            sortir();
        }
    });
}

// The fallback is read from the state and `leaving_` is set before any navigation: the guard must
// already let the page go when the router consults it.
void EntreeStockPointagePage::sortir() {
    const QString fallback = routeDeRepliEntreeStock(origine_, current().bonCommandeId);
    leaving_ = true;
    Q_EMIT sortie(fallback);
    Router* router = route_.router;
    if (!router) {
        return;
    }
    // A page below is returned to with a pop; with nothing below, the fallback route takes this
    // one's place. The task is launched on the router, not on the page, because the page may be
    // destroyed by the very navigation it started.
    if (router->canPop()) {
        launch(router, router->pop());
    } else {
        launch(router, router->replace(fallback));
    }
}

}  // namespace tavik::stocks
