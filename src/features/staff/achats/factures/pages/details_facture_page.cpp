/*
 * Shows one purchase, invoice or credit note, and lets the user edit, validate or delete it while
 * it is a draft. The constructor builds a fixed header, a slot for the banner and a slot for the
 * content, then listens to the purchase's provider. Each state passes through showState, which
 * chooses a spinner, an error panel or the grid of cards. The actions are coroutines that go from
 * a confirmation to the API call, then invalidate providers; after a validation the fresh purchase
 * returns through showState. Widgets with running work move from the old grid to the new one.
 */
#include "features/staff/achats/factures/pages/details_facture_page.h"

#include "core/observability/log_names.h"
#include "core/state/current_context_providers.h"
#include "features/staff/achats/factures/data/factures_api.h"
#include "features/staff/achats/factures/state/facture_detail_providers.h"
#include "features/staff/achats/factures/state/paiement_fournisseur_ws_bridge.h"
#include "features/staff/achats/factures/utils/details_facture_textes.h"
#include "features/staff/achats/factures/widgets/details_facture_cards.h"
#include "features/staff/achats/factures/widgets/doublon/doublon_bandeau.h"
#include "features/staff/achats/factures/widgets/facture_documents_card.h"
#include "features/staff/achats/factures/widgets/paiement/facture_paiements.h"
#include "features/staff/achats/factures/widgets/piece_electronique/piece_electronique_tuile.h"
#include "platform/async/launch.h"
#include "router/app_router.h"
#include "router/route_names.h"
#include "shared/components/confirm_dialog.h"
#include "shared/components/elided_label.h"
#include "shared/components/kit_icon.h"
#include "shared/components/spinner.h"
#include "shared/components/tavik_modal.h"
#include "shared/components/toast/toast.h"
#include "shared/components/wrap_label.h"
#include "shared/layouts/masonry_layout.h"
#include "shared/widgets/tap_area.h"
#include "shared/widgets/vertical_scroll_area.h"
#include "theme/app_breakpoints.h"
#include "theme/app_metrics.h"
#include "theme/context_extensions.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QScrollArea>
#include <QTimer>
#include <QToolButton>
#include <QToolTip>
#include <QVBoxLayout>

namespace tavik::achats {

using namespace Qt::StringLiterals;

namespace {

class DetailsFactureHeader : public QWidget {
  public:
    explicit DetailsFactureHeader(QWidget* parent) : QWidget(parent) { setFixedHeight(62); }

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        // The last row of pixels is at height() - 1, so y = 61 for the fixed height of 62. At y =
        // 62 the line would fall outside the widget.
        painter.fillRect(QRect(0, height() - 1, width(), 1), colors(this).border);
    }
};

// A credit note numbered A-7 gives "Avoir n°A-7", and an invoice without a number gives "Facture
// n°0". Only an absent number becomes 0; an empty text leaves nothing after "n°".
QString titreFacture(const Facture& f) {
    return (estAvoir(f) ? u"Avoir"_s : u"Facture"_s) + u" n°"_s + f.numeroFacture.value_or(u"0"_s);
}

// Rethrows the stored exception to reach its what() text. The second handler covers types not
// derived from std::exception, which have no such text. The pointer must not be null, since
// rethrowing a null one is undefined.
void journaliserInattendu(const std::exception_ptr& error, const char* action) {
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        qCWarning(log_names::category(log_names::kTavik))
            << "Unhandled exception in _DetailsFacturePageState." << action << ":" << e.what();
    } catch (...) {
        qCWarning(log_names::category(log_names::kTavik))
            << "Unhandled exception in _DetailsFacturePageState." << action;
    }
}

}  // namespace

DetailsFacturePage::DetailsFacturePage(Scope scope, QString id, QWidget* parent)
    : QWidget(parent), scope_(scope), id_(std::move(id)) {
    setObjectName(u"detailsFacturePage"_s);
    const AppColors& c = colors(this);
    const AppTextStyles& t = textStyles(this);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto* header = new DetailsFactureHeader(this);
    auto* titles = new QVBoxLayout(header);
    titles->setContentsMargins(isDesktop(this) ? space::s24 : space::s64, space::s6, space::s16,
                               space::headerFoot);
    titles->setSpacing(0);
    kicker_ = new QLabel(u"DÉTAILS FACTURE"_s, header);
    t.labelSmall.weight(600).withColor(c.textSecondary).applyTo(kicker_);
    titles->addWidget(kicker_);
    titre_ = new ElidedLabel(QString(), 1, header);
    titre_->setObjectName(u"factureTitre"_s);
    titre_->setTextStyle(t.titleMedium.weight(700).withColor(c.textPrimary));
    titles->addWidget(titre_);
    column->addWidget(header);
    new WindowWidthWatcher(
        header, [](int width) { return isDesktop(width) ? 1 : 0; },
        [titles](int desktop) {
            titles->setContentsMargins(desktop ? space::s24 : space::s64, space::s6, space::s16,
                                       space::headerFoot);
        });
    // Packs two answers into one number: desktop adds 2 and mobile adds 1, so a width that is
    // neither gives 0. buildContent stores the same code in bandeConstruite_, and the two formulas
    // must stay equal or the comparison below loses its meaning.
    new WindowWidthWatcher(
        this, [](int width) { return (isDesktop(width) ? 2 : 0) + (isMobile(width) ? 1 : 0); },
        [this](int bande) {
            // The cards follow the width (columns, and the lines' columns on a phone).
            if (shown_ && bande != bandeConstruite_) {
                // Builds again from the purchase already held, without a new request. While a
                // first load or an error is shown, shown_ is empty and there are no cards to
                // rebuild.
                showContent(buildContent(*shown_));
            }
        });
    // The duplicate banner stays above the cards when they are built again for another width: an
    // open comparison carries out its outcome through it.
    bandeauHost_ = new QVBoxLayout;
    bandeauHost_->setContentsMargins(space::s24, 0, space::s24, 0);
    column->addLayout(bandeauHost_);
    auto* host = new QWidget(this);
    contentHost_ = new QVBoxLayout(host);
    contentHost_->setContentsMargins(0, 0, 0, 0);
    contentHost_->setSpacing(0);
    column->addWidget(host, 1);
    // Created once and kept outside the grid; buildContent asks this same object for new payment
    // cards at each rebuild.
    paiements_ = new FacturePaiements(scope_, id_, this);
    // Payment events of the restaurant reload the purchase while the page is shown.
    if (const std::optional<QString> resto = scope_.read(currentRestoIdProvider);
        resto && !resto->isEmpty()) {
        // The value is ignored, because the subscription itself is what is wanted here. The
        // restaurant is read once, so a later change of the current restaurant does not move this
        // subscription.
        scope_.listen(paiementFournisseurWsSyncProvider(*resto), this, [](bool) {});
    }
    // Must stay last: FireImmediately can call showState before the constructor ends, and
    // showState uses the title labels, both slots and paiements_.
    scope_.listen(
        factureDetailProvider(id_), this, [this](const AsyncValue<Facture>& value) { showState(value); },
        FireImmediately);
}

// Replaces what the content slot holds. The old widget is hidden and detached at once but
// destroyed later, because the call can come from a signal of one of its own children, such as a
// click on "Réessayer". The argument must be a new widget: the one already shown would be
// scheduled for deletion.
void DetailsFacturePage::showContent(QWidget* content) {
    if (content_) {
        content_->hide();
        content_->setParent(nullptr);
        content_->deleteLater();
    }
    content_ = content;
    contentHost_->addWidget(content);
}

void DetailsFacturePage::showState(const AsyncValue<Facture>& value) {
    // The spinner is for a first load only. When an earlier value or error exists, the tests below
    // decide.
    if (value.isLoading() && !value.hasValue() && !value.hasError()) {
        auto* loading = new QWidget;
        loading->setObjectName(u"factureChargement"_s);
        auto* centre = new QVBoxLayout(loading);
        auto* spinner = new Spinner(50, 4.0, loading);
        spinner->setColor(colors(this).primary);
        centre->addWidget(spinner, 0, Qt::AlignCenter);
        showContent(loading);
        return;
    }
    // Tested before the error, so a refresh that still carries an earlier error leaves the panel
    // in place instead of building it again.
    if (value.isRefreshing()) {
        return;  // what is shown stays until the answer
    }
    if (value.hasError()) {
        // An empty shown_ keeps the width watcher from putting cards over the error panel. With
        // masonry_ cleared as well, a purchase that comes back identical after a retry is not
        // mistaken for one already on screen.
        shown_.reset();
        showBanner(nullptr);
        masonry_ = nullptr;
        auto* error = new QWidget;
        error->setObjectName(u"factureErreur"_s);
        auto* centre = new QVBoxLayout(error);
        centre->setAlignment(Qt::AlignCenter);
        const AppColors& c = colors(this);
        auto* icon = new QLabel(error);
        icon->setPixmap(kitIconPixmap(KitIcon::errorCircle, 40, c.error));
        centre->addWidget(icon, 0, Qt::AlignCenter);
        auto* text = new QLabel(u"Impossible de charger la facture"_s, error);
        textStyles(this).bodyLarge.withColor(c.textPrimary).applyTo(text);
        centre->addWidget(text, 0, Qt::AlignCenter);
        auto* retry = new QPushButton(u"Réessayer"_s, error);
        retry->setFlat(true);
        retry->setCursor(Qt::PointingHandCursor);
        // The new load reports back through the listener set in the constructor.
        connect(retry, &QPushButton::clicked, this,
                [this] { scope_.invalidate(factureDetailProvider(id_)); });
        centre->addWidget(retry, 0, Qt::AlignCenter);
        showContent(error);
        return;
    }
    const Facture& f = value.value();
    // Comes before the equality test below, so the "new" mark is dealt with even when the cards
    // are not rebuilt.
    eteindreBadgeNouvelle(f);
    if (shown_ && *shown_ == f && masonry_) {
        return;  // the same purchase again: the cards stay as they are
    }
    // Keeps a copy, because f refers into the value received and cannot be relied on after this
    // call. The width watcher and invalidateListes read the copy later.
    shown_ = f;
    kicker_->setText(estAvoir(f) ? u"DÉTAILS AVOIR"_s : u"DÉTAILS FACTURE"_s);
    titre_->setText(titreFacture(f));
    showBanner(&f);
    showContent(buildContent(f));
}

// Removes the current banner, then builds one only for a purchase marked doublonSuspect. A null
// pointer just removes it. The old banner goes through deleteLater, so it can finish the event it
// may be handling.
void DetailsFacturePage::showBanner(const Facture* facture) {
    if (bandeau_) {
        bandeau_->hide();
        bandeau_->deleteLater();
        bandeau_ = nullptr;
    }
    if (facture == nullptr || !facture->doublonSuspect) {
        // With a top margin of 0 the empty slot takes no height above the cards; the branch with a
        // banner sets a top margin instead.
        bandeauHost_->setContentsMargins(space::s24, 0, space::s24, 0);
        return;
    }
    bandeau_ = new DoublonBandeau(scope_, *facture, this);
    bandeauHost_->setContentsMargins(space::s24, space::s16, space::s24, 0);
    bandeauHost_->addWidget(bandeau_);
}

// Builds a new grid and returns it without a parent. It also points masonry_ and bandeConstruite_
// at the new grid and pulls the long-lived widgets out of the old one, so the result has to go to
// showContent; dropping it would leave the old grid on screen without them.
QWidget* DetailsFacturePage::buildContent(const Facture& f) {
    // The band is judged on the width of the window, which can be larger than that of the page, in
    // line with the watchers set in the constructor.
    const int largeur = window() ? window()->width() : width();
    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto* scroll = verticalScrollArea(content);
    scroll->setObjectName(u"factureDetailScroll"_s);
    auto* grid = new QWidget;
    scroll->setWidget(grid);
    masonry_ = new MasonryLayout(isDesktop(largeur) ? 2 : 1, grid);
    masonry_->setContentsMargins(space::s24, space::s24, space::s24, space::gridEnd);
    masonry_->setSpacings(24, 24);
    const bool mobile = isMobile(largeur);
    bandeConstruite_ = (isDesktop(largeur) ? 2 : 0) + (mobile ? 1 : 0);
    // The e-invoice tile keeps its tab and its running action across reloads of the purchase: it
    // moves to the new grid before the old one goes.
    if (f.estElectronique) {
        if (!tuile_) {
            tuile_ = new PieceElectroniqueTuile(scope_, f);
        } else {
            tuile_->setFacture(f);
        }
        // Changing the parent hides a widget, so the show() that follows is needed for a tile that
        // was already visible in the old grid.
        tuile_->setParent(grid);
        tuile_->show();
    }
    // In the grid's order; an item with nothing to show takes no place. The e-invoice tile comes
    // between the declared VAT and the payment cards.
    const QList<QWidget*> items{carteHeroFacture(scope_, f, mobile),
                                carteTvaProclamee(scope_, f),
                                f.estElectronique ? tuile_.data() : nullptr,
                                paiements_->carteReglement(f),
                                paiements_->cartePaiementsEnregistres(f),
                                buildCardActions(f),
                                carteLignesFacture(f, mobile)};
    // Null entries are skipped. buildCardActions gives one for a purchase that is not a draft, and
    // the tile's entry is null when the purchase is not electronic.
    for (QWidget* item : items) {
        if (item) {
            item->setParent(grid);
            masonry_->addWidget(item);
        }
    }
    if (!documents_) {
        documents_ = new FactureDocumentsCard(scope_, f);
    } else {
        documents_->setFacture(f);
    }
    // The documents card keeps its running uploads and marks across reloads: it moves to the new
    // grid before the old one goes.
    documents_->setEtroit(mobile);
    // Hidden by the change of parent like the e-invoice tile, hence the show() after it.
    documents_->setParent(grid);
    documents_->show();
    // Added after the list above, so the documents come last in the grid's order.
    masonry_->addWidget(documents_);
    column->addWidget(scroll, 1);
    return content;
}

// Gives null for any status but "BROUILLON". The actions copy f, so each works on the purchase as
// it was when the card was built, even if a reload replaces shown_ while a dialog is open.
QWidget* DetailsFacturePage::buildCardActions(const Facture& f) {
    if (f.statut != u"BROUILLON"_s) {
        return nullptr;
    }
    const bool avoir = estAvoir(f);
    auto* card = new DetailFactureCardFrame;
    card->setObjectName(u"carteActions"_s);
    addCardTitle(card, u"Actions"_s, u"Basées sur le statut actuel"_s);
    const AppColors& c = colors(card);
    const AppTextStyles& t = textStyles(card);
    // The cast is unchecked and relies on the card frame having a QVBoxLayout.
    auto* layout = static_cast<QVBoxLayout*>(card->layout());
    // Builds one row and adds it to the card. A non-null spinner receives a pointer to the new
    // Spinner, which refreshActions later shows or hides, and a non-null extra widget becomes a
    // child of the row. Capturing by reference holds because the lambda is called only while
    // buildCardActions runs.
    const auto ligne = [&](KitIcon icon, const QString& titre, const QString& sousTitre, bool danger,
                           std::function<void()> onTap, const QString& name, QPointer<Spinner>* spinner,
                           QWidget* extra) -> QWidget* {
        auto* row = new TapArea(std::move(onTap), card);
        row->setObjectName(name);
        row->setCursor(Qt::PointingHandCursor);
        if (danger) {
            // Without this the palette's Window colour set below would not be painted behind the
            // row.
            row->setAutoFillBackground(true);
            QPalette p = row->palette();
            p.setColor(QPalette::Window, c.errorSurface);
            row->setPalette(p);
        }
        auto* h = new QHBoxLayout(row);
        h->setContentsMargins(space::s12, space::s10, space::s12, space::s10);
        h->setSpacing(space::s12);
        auto* iconLabel = new QLabel(row);
        iconLabel->setPixmap(kitIconPixmap(icon, 20, danger ? c.errorText : c.textPrimary));
        h->addWidget(iconLabel);
        auto* texts = new QVBoxLayout;
        texts->setSpacing(space::s2);
        auto* title = new WrapLabel(titre, row);
        title->setWordWrap(true);
        t.bodyMedium.weight(600).withColor(danger ? c.errorText : c.textPrimary).applyTo(title);
        texts->addWidget(title);
        auto* subRow = new QHBoxLayout;
        subRow->setSpacing(space::s4);
        auto* sub = new QLabel(sousTitre, row);
        t.bodySmall.withColor(c.textSecondary).applyTo(sub);
        subRow->addWidget(sub);
        if (extra) {
            extra->setParent(row);
            subRow->addWidget(extra);
        }
        subRow->addStretch(1);
        texts->addLayout(subRow);
        h->addLayout(texts, 1);
        if (spinner) {
            *spinner = new Spinner(16, 2.0, row);
            h->addWidget(*spinner);
        }
        layout->addWidget(row);
        return row;
    };
    const QString doc = documentAchatNom(f);
    // This row has no spinner, since it changes nothing itself: openModification leads to another
    // page or to a dialog.
    ligne(
        KitIcon::editNote, u"Modifier "_s + doc, u"Uniquement les brouillons"_s, false,
        [this, f] { launch(this, openModification(f)); }, u"actionModifier"_s, nullptr, nullptr);
    // Created without a parent; it is given to ligne as the extra widget, which places it in the
    // row.
    auto* info = new QToolButton;
    info->setObjectName(u"actionValiderInfo"_s);
    info->setAutoRaise(true);
    info->setIcon(kitIconPixmap(KitIcon::infoCircle, 14, c.textSecondary));
    const QString infobulle =
        avoir ? u"Un avoir au statut « Validé » n’est pas forcément soldé. Cela signifie qu’il n’est plus en "
                u"brouillon et qu’il est parti en comptabilité. Le remboursement ou l’imputation ne peuvent "
                u"être "
                u"enregistrés que sur un avoir validé."_s
              : u"Une facture au statut « Validée » n’est pas forcément payée. Cela signifie simplement "
                u"qu’elle "
                u"n’est plus en brouillon. Les paiements peuvent uniquement être enregistrés sur une facture "
                u"validée."_s;
    // The text is captured by value because the click comes after this function has returned. The
    // point (0, height) puts the tip under the button's left corner, for 1500 milliseconds.
    connect(info, &QToolButton::clicked, info, [info, infobulle] {
        QToolTip::showText(info->mapToGlobal(QPoint(0, info->height())), infobulle, info, {}, 1500);
    });
    validateRow_ = ligne(
        KitIcon::checkCircle, u"Passer "_s + doc + u" au statut validée"_s, u"Brouillon → Validée"_s, false,
        [this, f] {
            // The flag is read at the tap, not when the card is built, so a card built before a
            // validation began still refuses another one while it runs.
            if (!validationEnCours_) {
                launch(this, confirmValider(f));
            }
        },
        u"actionValider"_s, &validateSpinner_, info);
    deleteRow_ = ligne(
        KitIcon::trash, u"Supprimer"_s, u"Uniquement les brouillons"_s, true,
        [this, f] {
            if (!suppressionEnCours_) {
                launch(this, confirmSupprimer(f));
            }
        },
        u"actionSupprimer"_s, &deleteSpinner_, nullptr);
    // A card can be built while an action is running, for example after a change of width. This
    // brings its new spinners and rows in line with the flags.
    refreshActions();
    return card;
}

void DetailsFacturePage::refreshActions() {
    // The spinner pointer is a QPointer and becomes null when its card is destroyed. The row was
    // made with it in the same card, so this one test also keeps a vanished row from being used.
    if (validateSpinner_) {
        validateSpinner_->setVisible(validationEnCours_);
        validateRow_->setEnabled(!validationEnCours_);
    }
    if (deleteSpinner_) {
        deleteSpinner_->setVisible(suppressionEnCours_);
        deleteRow_->setEnabled(!suppressionEnCours_);
    }
}

void DetailsFacturePage::eteindreBadgeNouvelle(const Facture& f) {
    if (nouvelleTraitee_ || !f.estNouvelle) {
        return;
    }
    // Set before the timer runs, so another state arriving in between does not schedule a second
    // refresh of the lists.
    nouvelleTraitee_ = true;
    // After the first frame: the lists fetch the purchase again as the server now describes it.
    QTimer::singleShot(0, this, [this, f] { invalidateListes(f); });
}

// A given purchase decides the type alone; shown_ serves only when none is given. With neither, an
// empty type is passed on.
void DetailsFacturePage::invalidateListes(const std::optional<Facture>& facture) {
    std::optional<QString> type;
    if (facture) {
        type = facture->type;
    } else if (shown_) {
        type = shown_->type;
    }
    invaliderListesAchats(scope_, type.value_or(QString()));
}

// The purchase is taken by value, so the coroutine keeps its own copy across the waits. A
// reference to shown_ would not do, since a reload can replace it while the dialog is open. The
// other action coroutines follow the same rule.
QCoro::Task<> DetailsFacturePage::confirmValider(Facture f) {
    QPointer<DetailsFacturePage> self(this);
    const bool avoir = estAvoir(f);
    ConfirmQuestion question{
        .title = avoir ? u"Valider l'avoir ?"_s : u"Valider la facture ?"_s,
        .message =
            avoir
                ? u"L'avoir passera de Brouillon à Validé. Une fois validé, il ne pourra plus être modifié "
                  u"ni supprimé : la TVA qu’il porte est reversée, et le fournisseur vous doit ce montant."_s
                : u"La facture passera de Brouillon à Validée. Une fois validée, elle ne pourra plus être "
                  u"modifiée ni supprimée, mais pourra être payée."_s,
        .confirmLabel = u"Valider"_s};
    auto asking = showConfirmDialog(this, question, true, TavikModalVariant::centeredDialog);
    const bool confirme = co_await asking;
    // The page can be closed while the question is open. self is then null, and no member may be
    // used.
    if (self && confirme) {
        auto running = onValiderFacture(f);
        co_await running;
    }
}

QCoro::Task<> DetailsFacturePage::confirmSupprimer(Facture f) {
    QPointer<DetailsFacturePage> self(this);
    ConfirmQuestion question{
        .title = estAvoir(f) ? u"Supprimer l'avoir ?"_s : u"Supprimer la facture ?"_s,
        .message = u"Cette action est irréversible. Seuls les brouillons peuvent être supprimés."_s,
        .confirmLabel = u"Supprimer"_s,
        .isDestructive = true};
    auto asking = showConfirmDialog(this, question, true, TavikModalVariant::centeredDialog);
    const bool confirme = co_await asking;
    if (self && confirme) {
        auto running = onSupprimerFacture(f);
        co_await running;
    }
}

QCoro::Task<> DetailsFacturePage::openModification(Facture f) {
    QPointer<DetailsFacturePage> self(this);
    // Only a purchase entered as montantsProclames opens the edit page. The other modes get an
    // explanation with an offer to delete and enter it again.
    if (f.saisieMode == AchatSaisieMode::montantsProclames) {
        // The coroutine holds the router through its own shared pointer, which keeps it alive
        // during the wait even if the page goes away. Nothing of the page is used after that wait.
        const std::shared_ptr<AppRouter> router = scope_.read(appRouterProvider);
        auto pushing = router->router().push(RouteNames::staffAchatsFactureModifierFor(f.id));
        co_await pushing;
        co_return;
    }
    ConfirmQuestion question{.title = u"Modification impossible"_s,
                             .message = messageModificationImpossible(f.saisieMode, estAvoir(f)),
                             .confirmLabel = u"Supprimer et ressaisir"_s,
                             .isDestructive = true};
    auto asking = showConfirmDialog(this, question, true, TavikModalVariant::centeredDialog);
    const bool confirme = co_await asking;
    if (self && confirme) {
        // The first dialog does not delete anything: confirmSupprimer asks its own question, so
        // two agreements are needed before the API is called.
        auto next = confirmSupprimer(f);
        co_await next;
    }
}

QCoro::Task<> DetailsFacturePage::onValiderFacture(Facture f) {
    QPointer<DetailsFacturePage> self(this);
    // Raised before the first wait, so the row is already disabled when control returns to the
    // event loop.
    validationEnCours_ = true;
    refreshActions();
    // The exception is stored rather than handled in the catch block, so the test that the page
    // still exists comes before either outcome is shown. Reading the API provider is inside the
    // try too, so a failure there ends in the same toast.
    std::exception_ptr error;
    try {
        const std::shared_ptr<FacturesApi> api = scope_.read(facturesApiProvider);
        auto validating = api->validate(f.id);
        co_await validating;
    } catch (...) {
        error = std::current_exception();
    }
    // What follows uses the page, its scope and its members, so it must not run once the page is
    // gone. The validation itself may still have succeeded on the server.
    if (!self) {
        co_return;
    }
    const bool avoir = estAvoir(f);
    if (error) {
        const ToastEchec toast = echecActionAchat(error, ActionAchat::validation, avoir);
        // Only failures classed as unexpected are logged; the user gets a toast in both cases.
        if (toast.inattendu) {
            journaliserInattendu(error, "_onValiderFacture");
        }
        Toast::error(this, toast.titre, toast.description);
    } else {
        Toast::success(this, avoir ? u"Avoir validé"_s : u"Facture validée"_s,
                       avoir ? u"L'avoir est passé au statut « Validé »."_s
                             : u"La facture est passée au statut « Validée »."_s);
        // Makes the purchase load again. Once its status is no longer "BROUILLON", the rebuilt
        // grid has no actions card.
        scope_.invalidate(factureDetailProvider(id_));
        invalidateListes(f);
        if (f.estElectronique) {
            invaliderApresActionEinvoice(scope_, id_, f.type);
        }
    }
    // Reached after success and failure alike, so a failed validation can be tried again.
    validationEnCours_ = false;
    refreshActions();
}

QCoro::Task<> DetailsFacturePage::onSupprimerFacture(Facture f) {
    QPointer<DetailsFacturePage> self(this);
    suppressionEnCours_ = true;
    refreshActions();
    std::exception_ptr error;
    try {
        const std::shared_ptr<FacturesApi> api = scope_.read(facturesApiProvider);
        auto deleting = api->del(f.id);
        co_await deleting;
    } catch (...) {
        error = std::current_exception();
    }
    if (!self) {
        co_return;
    }
    const bool avoir = estAvoir(f);
    // Lowered before the outcome is examined, because the error branch returns early and the
    // success branch leaves the page.
    suppressionEnCours_ = false;
    refreshActions();
    if (error) {
        const ToastEchec toast = echecActionAchat(error, ActionAchat::suppression, avoir);
        if (toast.inattendu) {
            journaliserInattendu(error, "_onSupprimerFacture");
        }
        Toast::error(this, toast.titre, toast.description);
        co_return;
    }
    Toast::success(this, avoir ? u"Avoir supprimé"_s : u"Facture supprimée"_s,
                   avoir ? u"L'avoir a été supprimé."_s : u"La facture a été supprimée."_s);
    // Only the lists are refreshed, unlike after a validation: loading this purchase again would
    // ask for one that has just been deleted.
    invalidateListes(f);
    // A page opened by its address has nothing beneath it: it goes to the list of its kind rather
    // than stay on a purchase that no longer exists.
    const std::shared_ptr<AppRouter> router = scope_.read(appRouterProvider);
    // The navigation is launched on the router and not on the page, because leaving can destroy
    // the page while the navigation is still under way.
    if (router->router().canPop()) {
        launch(router.get(), router->router().pop());
    } else {
        launch(router.get(), router->router().replace(avoir ? RouteNames::staffAchatsFacturesAvoir
                                                            : RouteNames::staffAchatsFacturesAchats));
    }
}

}  // namespace tavik::achats
