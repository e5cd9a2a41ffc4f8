/*
 * Shows the inbox as a page driven by one filter. The search field, the status pills, the sort
 * list and the page buttons each copy the current filter, change their part and hand it to
 * setFiltre, which stores it, refreshes the controls and subscribes to the search provider for
 * that filter. The states that come back go through showState, which builds a spinner, an error,
 * an empty notice or the list, and swaps it in as the single content widget below the controls.
 */
#include "features/staff/achats/e_invoices/e_invoices_recues_page.h"

#include "core/api/app_exception.h"
#include "core/utils/money.h"
#include "features/staff/achats/e_invoices/state/e_invoices_recues_providers.h"
#include "features/staff/achats/e_invoices/utils/e_invoice_textes.h"
#include "features/staff/achats/e_invoices/widgets/e_invoice_badges.h"
#include "features/staff/achats/e_invoices/widgets/e_invoice_lecture_sheet.h"
#include "features/staff/achats/e_invoices/widgets/e_invoices_recues_aide_sheet.h"
#include "platform/async/launch.h"
#include "platform/time/clock_provider.h"
#include "router/app_router.h"
#include "router/route_names.h"
#include "shared/components/elided_label.h"
#include "shared/components/kit_icon.h"
#include "shared/components/spinner.h"
#include "shared/components/tavik_button_styles.h"
#include "shared/components/wrap_label.h"
#include "shared/layouts/flow_layout.h"
#include "shared/utils/rounded_drawing.h"
#include "shared/widgets/empty_state_widget.h"
#include "shared/widgets/icon_button.h"
#include "shared/widgets/kit_drop_down.h"
#include "shared/widgets/list_search_field.h"
#include "shared/widgets/pagination_bar.h"
#include "shared/widgets/tap_area.h"
#include "shared/widgets/vertical_scroll_area.h"
#include "theme/app_breakpoints.h"
#include "theme/app_metrics.h"
#include "theme/context_extensions.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace tavik::achats {

using namespace Qt::StringLiterals;

namespace {

// Handed to the search field as its pause, so that a burst of typing does not start a search for
// each letter.
constexpr std::chrono::milliseconds kDebounce{400};

// A received e-invoice in the inbox: number, supplier, badges; amount and date; a chevron.
class EInvoiceCarte : public TapArea {
  public:
    // Builds the whole card from the summary at construction. Nothing updates it later apart from
    // the date's form; a new result brings new cards.
    EInvoiceCarte(const EInvoiceSummary& e, std::function<void()> onTap, QWidget* parent)
        : TapArea(std::move(onTap), parent) {
        setObjectName(u"eInvoiceCarte"_s);
        setProperty("eInvoiceId", e.id);
        setCursor(Qt::PointingHandCursor);
        setAccessibleName(e.numeroFacture);
        const AppColors& c = colors(this);
        const AppTextStyles& t = textStyles(this);
        auto* ligne = new QHBoxLayout(this);
        ligne->setContentsMargins(space::s14, space::s12, space::s10, space::s12);
        ligne->setSpacing(space::s10);
        auto* gauche = new QVBoxLayout;
        gauche->setSpacing(space::lineGap);
        auto* numero = new ElidedLabel(e.numeroFacture, 1, this);
        numero->setTextStyle(t.bodyMedium.weight(700).withColor(c.textPrimary));
        gauche->addWidget(numero);
        auto* fournisseur = new ElidedLabel(e.fournisseurNom, 1, this);
        fournisseur->setTextStyle(t.bodySmall.withColor(c.textSecondary));
        gauche->addWidget(fournisseur);
        auto* badges = new QWidget(this);
        auto* flow = new FlowLayout(badges, 6, 4);
        flow->setContentsMargins(0, 0, 0, 0);
        // Only a document of type AVOIR gets a type badge; any other type shows its status badge
        // alone.
        if (e.typeDocument == u"AVOIR"_s) {
            flow->addWidget(newEInvoiceTypeBadge(e.typeDocument, badges));
        }
        flow->addWidget(newEInvoiceStatutBadge(e.statut, badges));
        gauche->addWidget(badges);
        ligne->addLayout(gauche, 1);
        auto* droite = new QVBoxLayout;
        droite->setSpacing(space::lineGap);
        auto* montant = new QLabel(formatPriceDoubleToFrench(e.montantTtc) + u" TTC"_s, this);
        montant->setObjectName(u"eInvoiceCarteMontant"_s);
        t.bodyMedium.weight(700).withColor(c.textPrimary).applyTo(montant);
        droite->addWidget(montant, 0, Qt::AlignRight);
        auto* date = new QLabel(this);
        date->setObjectName(u"eInvoiceCarteDate"_s);
        t.bodySmall.withColor(c.textSecondary).applyTo(date);
        // The date's form follows the window's width, also after a resize.
        followWindowWidth(date, [date, raw = e.dateFacture](int width) {
            // The raw date is copied into the handler because it runs again on later resizes, when
            // the summary passed by reference may be gone. Widths below the desktop class ask for
            // the other form of the date.
            date->setText(dateEInvoiceFr(raw, !isDesktop(width)));
        });
        droite->addWidget(date, 0, Qt::AlignRight);
        droite->addStretch(1);
        ligne->addLayout(droite);
        auto* chevron = new QLabel(this);
        chevron->setPixmap(kitIconPixmap(KitIcon::chevronRight, 18, c.textTertiary));
        ligne->addWidget(chevron, 0, Qt::AlignVCenter);
    }

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(colors(this).border, 1));
        painter.setBrush(colors(this).surface);
        // A one-pixel pen is centred on its path, so the rectangle is drawn in by half a pixel. On
        // a card 300 wide the left stroke then covers 0 to 1 and the right one 299 to 300, instead
        // of being half clipped at the edges.
        drawRounded(painter, QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), radius::control);
    }
};

// Title size for a window width, with each limit belonging to the larger class: 478 gives 16, 479
// and 766 give 18, 767 gives 22.
int tailleTitre(int largeur) {
    return largeur < 479 ? 16 : largeur < 767 ? 18 : 22;
}

}  // namespace

// Builds the fixed controls first and the area for results last. The closing setFiltre call
// depends on that order, since it touches the pills, the sort list and the host layout.
EInvoicesRecuesPage::EInvoicesRecuesPage(Scope scope, QWidget* parent) : QWidget(parent), scope_(scope) {
    setObjectName(u"eInvoicesRecuesPage"_s);
    const AppColors& c = colors(this);
    const AppTextStyles& t = textStyles(this);
    auto* column = new QVBoxLayout(this);
    column->setSpacing(space::s12);
    column->setContentsMargins(isMobile(this) ? space::s12 : space::s24, space::s16,
                               isMobile(this) ? space::s12 : space::s24, 0);
    // The width is reduced to 1 for mobile and 0 otherwise, and the handler picks the margins from
    // that. They must stay equal to the initial margins set just above, or the page would shift
    // after a resize.
    new WindowWidthWatcher(
        this, [](int width) { return isMobile(width) ? 1 : 0; },
        [column](int mobile) {
            column->setContentsMargins(mobile ? space::s12 : space::s24, space::s16,
                                       mobile ? space::s12 : space::s24, 0);
        });

    auto* entete = new QHBoxLayout;
    titre_ = new QLabel(u"Factures reçues"_s, this);
    titre_->setObjectName(u"eInvoicesRecuesTitre"_s);
    entete->addWidget(titre_, 1);
    auto* aide = new IconButton(KitIcon::helpCircle, u"Comment ça marche ?"_s, this);
    aide->setObjectName(u"eInvoicesRecuesAideBouton"_s);
    connect(aide, &QToolButton::clicked, this, [this] { launch(this, showEInvoicesRecuesAide(this)); });
    entete->addWidget(aide);
    column->addLayout(entete);
    // One function serves both the first sizing and the later width changes, so the two cannot
    // drift apart. It starts from the theme's title style and replaces only the size.
    const auto applyTitle = [this](int taille) {
        AppTextStyle style = textStyles(this).titleLarge.weight(600).withColor(colors(this).textPrimary);
        style.size = taille;
        style.applyTo(titre_);
    };
    applyTitle(tailleTitre(window() ? window()->width() : 1280));
    new WindowWidthWatcher(
        this, [](int width) { return tailleTitre(width); }, applyTitle);

    ListSearchOptions options;
    options.pause = kDebounce;
    // QWIDGETSIZE_MAX is Qt's value for no maximum, so the field may take the full width of the
    // page.
    options.maxWidth = QWIDGETSIZE_MAX;
    // Reads the filter when the search fires, not when the page is built, so the status and sort
    // chosen meanwhile are kept. The offset returns to 0 because the new text may have fewer
    // results than the page currently shown.
    const auto chercher = [this](const QString& texte) {
        EInvoiceRecuesFilter f = filtre_;
        f.q = texte;
        f.offset = 0;
        setFiltre(f);
    };
    auto* recherche = new ListSearchField(u"Rechercher un fournisseur, un numéro, un SIRET"_s, QString(),
                                          scope_.read(clockProvider), chercher, nullptr, options, this);
    champ_ = recherche->edit();
    champ_->setObjectName(u"eInvoicesRecherche"_s);
    champ_->setAccessibleName(u"Rechercher"_s);
    column->addWidget(recherche);

    // Status pills and sort.
    auto* filtres = new QWidget(this);
    auto* fFlow = new FlowLayout(filtres, 8, 8);
    fFlow->setContentsMargins(0, 0, 0, 0);
    // Each pair holds the label and the status it filters on. The empty status means no filter and
    // becomes an empty list in the click handler.
    const QList<std::pair<QString, QString>> pastilles{
        {u"Toutes"_s, QString()}, {u"Reçues"_s, u"EN_ATTENTE"_s}, {u"Mises de côté"_s, u"IGNOREE"_s}};
    for (const auto& [libelle, statut] : pastilles) {
        auto* p = new QPushButton(libelle, filtres);
        p->setObjectName(u"eInvoicesPastille"_s);
        p->setProperty("statut", statut);
        // A checkable button flips its own state on a click, so pressing the active pill would
        // uncheck it. The handler ends in showBadges, which sets the checked state again from the
        // filter.
        p->setCheckable(true);
        connect(p, &QPushButton::clicked, this, [this, statut = statut] {
            EInvoiceRecuesFilter f = filtre_;
            f.statuts = statut.isEmpty() ? QStringList() : QStringList{statut};
            f.offset = 0;
            setFiltre(f);
        });
        fFlow->addWidget(p);
        pastilles_.append(p);
    }
    tri_ = new KitDropDown(filtres);
    tri_->setObjectName(u"eInvoicesTri"_s);
    tri_->setAccessibleName(u"Tri"_s);
    // The enum value is stored as an integer in the item's data. The handler below casts it back,
    // and showBadges looks it up to select the item, so the three places must use the same form.
    for (EInvoiceSort s :
         {EInvoiceSort::receivedAtDesc, EInvoiceSort::dateFactureDesc, EInvoiceSort::montantTtcDesc}) {
        tri_->addItem(kitIconForButton(KitIcon::swapVertical, 16, c.textSecondary, c.textTertiary), label(s),
                      int(s));
    }
    connect(tri_, &KitDropDown::activated, this, [this](int index) {
        const QVariant valeur = tri_->itemData(index);
        // Without this test an item carrying no data would be read as 0 by toInt and taken for a
        // sort.
        if (!valeur.isValid()) {
            return;
        }
        EInvoiceRecuesFilter f = filtre_;
        f.sort = EInvoiceSort(valeur.toInt());
        f.offset = 0;
        setFiltre(f);
    });
    fFlow->addWidget(tri_);
    column->addWidget(filtres);
    // Holds the current content widget and takes the height left under the controls.
    host_ = new QVBoxLayout;
    column->addLayout(host_, 1);
    (void)t;
    // Starts the first search with the default filter. Everything the result is drawn into exists
    // by now, which matters because the listener may be called during this very call.
    setFiltre(filtre_);
}

QLineEdit* EInvoicesRecuesPage::recherche() const {
    return champ_;
}

// The one place where the filter is stored, so the controls and the subscription follow it
// together. The limit is forced to 50, the step used by the page buttons and by the search
// request.
void EInvoicesRecuesPage::setFiltre(EInvoiceRecuesFilter filtre) {
    filtre.limit = 50;
    // Stored before listening, because the listener can fire at once and liste reads the offset
    // from this member.
    filtre_ = std::move(filtre);
    showBadges();
    // The former subscription is dropped first, so a late answer to the previous filter cannot
    // replace the content of the new one.
    abonnement_.reset();
    abonnement_ = scope_.listen(
        eInvoicesRecuesSearchProvider(filtre_),
        [this](const AsyncValue<EInvoiceSearchResponse>& value) { showState(value); }, FireImmediately);
}

void EInvoicesRecuesPage::showBadges() {
    const TavikButtonStyle style = TavikButtonStyles::small();
    for (QPushButton* p : pastilles_) {
        const QString statut = p->property("statut").toString();
        // The pill without a status is active when the filter has none; another pill is active
        // only when its status is the sole one. A filter with two statuses would leave every pill
        // unchecked.
        const bool active = statut.isEmpty()
                                ? filtre_.statuts.isEmpty()
                                : filtre_.statuts.size() == 1 && filtre_.statuts.first() == statut;
        p->setChecked(active);
        // The property remembers the style last applied. It is unset on the first pass, so each
        // pill gets styled once, and afterwards only those whose state changed are restyled.
        const QVariant applique = p->property("styleActif");
        if (applique.isValid() && applique.toBool() == active) {
            continue;
        }
        p->setProperty("styleActif", active);
        style.applyTo(p, active ? ButtonKind::filled : ButtonKind::outlined);
    }
    // A sort that is not among the items gives a negative index and leaves the selection as it is.
    const int index = tri_->findData(int(filtre_.sort));
    if (index >= 0) {
        tri_->setCurrentIndex(index);
    }
}

// Swaps the content under the controls and takes charge of the new widget. The old one is hidden
// at once, so that it no longer takes room in the layout.
void EInvoicesRecuesPage::remplacer(QWidget* contenu) {
    if (contenu_) {
        contenu_->hide();
        // The swap can start from a button inside the old content, such as a page button or the
        // retry button. Deleting it on the spot would destroy the sender while its signal is still
        // being handled.
        contenu_->deleteLater();
    }
    contenu_ = contenu;
    host_->addWidget(contenu, 1);
}

void EInvoicesRecuesPage::showState(const AsyncValue<EInvoiceSearchResponse>& value) {
    // The error is tested first, so it wins even if the state also carries a value.
    if (value.hasError()) {
        remplacer(erreur(value.error()));
        return;
    }
    // A state that is loading shows the spinner even when it still holds an earlier value, so old
    // results do not stay on screen as if they matched the new filter.
    if (!value.hasValue() || value.isLoading()) {
        auto* attente = new QWidget(this);
        attente->setObjectName(u"eInvoicesChargement"_s);
        auto* centre = new QVBoxLayout(attente);
        auto* spinner = new Spinner(32, 3.0, attente);
        spinner->setColor(colors(this).primary);
        centre->addWidget(spinner, 0, Qt::AlignCenter);
        remplacer(attente);
        return;
    }
    const EInvoiceSearchResponse& page = value.value();
    // Kept in a member because the page buttons are pressed later, when the response passed here
    // by reference may no longer exist.
    totalAffiche_ = page.total;
    remplacer(page.items.isEmpty() ? vide() : liste(page));
}

QWidget* EInvoicesRecuesPage::liste(const EInvoiceSearchResponse& page) {
    auto* scroll = verticalScrollArea(this);
    scroll->setObjectName(u"eInvoicesListe"_s);
    scroll->viewport()->setAutoFillBackground(false);
    auto* content = new QWidget;
    scroll->setWidget(content);
    // QScrollArea::setWidget switches the widget's background filling on, so it has to be turned
    // off after that call, not before.
    content->setAutoFillBackground(false);
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, space::s24);
    column->setSpacing(space::s10);
    for (const EInvoiceSummary& e : page.items) {
        // The handler keeps a copy of the id, not the summary, since the card outlives the loop
        // and possibly the response.
        column->addWidget(new EInvoiceCarte(
            e, [this, id = e.id] { launch(this, showEInvoiceLectureSheet(this, scope_, id)); }, content));
    }
    auto* pagination = new PaginationBar(content);
    pagination->setTextFormat(&libellePaginationPlage);
    pagination->setAlwaysShown(true);
    pagination->setPosition(filtre_.offset, page.items.size(), page.total, 50);
    connect(pagination, &PaginationBar::nextRequested, this, [this] {
        // Moves on only if the next page has at least one entry. With a total of 120, offset 50
        // leads to 100, but from 100 the test 150 < 120 fails and nothing happens. A total of 100
        // stops at offset 50.
        if (filtre_.offset + 50 < totalAffiche_) {
            EInvoiceRecuesFilter f = filtre_;
            f.offset += 50;
            setFiltre(f);
        }
    });
    connect(pagination, &PaginationBar::previousRequested, this, [this] {
        if (filtre_.offset != 0) {
            EInvoiceRecuesFilter f = filtre_;
            // Keeps the offset from going below zero when less than a full page lies before it.
            f.offset = std::max<qint64>(0, f.offset - 50);
            setFiltre(f);
        }
    });
    column->addWidget(pagination);
    // Takes up the spare height, so a few cards stay at the top instead of spreading out.
    column->addStretch(1);
    return scroll;
}

QWidget* EInvoicesRecuesPage::vide() {
    // Tells a search without matches from an inbox with nothing in it. A text made only of spaces
    // does not count as a search, and the sort is left out because it cannot empty a list.
    const bool filtre = !filtre_.q.trimmed().isEmpty() || !filtre_.statuts.isEmpty();
    auto* box = new QWidget(this);
    auto* column = new QVBoxLayout(box);
    column->setAlignment(Qt::AlignCenter);
    auto* etat =
        filtre ? new EmptyStateWidget(KitIcon::searchOff, u"Aucun résultat"_s,
                                      u"Aucune facture ne correspond à votre recherche. Modifiez le texte "
                                      u"cherché ou revenez à « Toutes »."_s,
                                      box)
               : new EmptyStateWidget(KitIcon::mail, u"Aucune facture reçue"_s,
                                      u"Les factures électroniques de vos fournisseurs arriveront ici "
                                      u"automatiquement, sans saisie de votre part. Pour en recevoir, "
                                      u"raccordez votre établissement à une plateforme agréée."_s,
                                      box);
    etat->setObjectName(filtre ? u"eInvoicesAucunResultat"_s : u"eInvoicesAucuneFacture"_s);
    etat->setMaximumWidth(420);
    column->addWidget(etat, 0, Qt::AlignHCenter);
    // Offered only for an unfiltered empty inbox; after a search without matches, connecting a
    // platform would not be the answer.
    if (!filtre) {
        auto* raccorder = new QPushButton(u"Raccorder ma plateforme"_s, box);
        raccorder->setObjectName(u"eInvoicesRaccorder"_s);
        TavikButtonStyles::standard().applyTo(raccorder, ButtonKind::filled);
        connect(raccorder, &QPushButton::clicked, this, [this] {
            const std::shared_ptr<AppRouter> router = scope_.read(appRouterProvider);
            // The navigation is launched with the router as its context, where the other launches
            // on this page pass the page itself.
            launch(router.get(), router->router().push(RouteNames::staffParametresFacturationElectronique));
        });
        column->addWidget(raccorder, 0, Qt::AlignHCenter);
    }
    return box;
}

// Picks the message by the type of the exception, which can be found only by rethrowing it. The
// pointer must not be null; showState calls this only for a state that has an error.
QWidget* EInvoicesRecuesPage::erreur(const std::exception_ptr& error) {
    const AppColors& c = colors(this);
    // Default text, kept when the final catch-all handles a type that has no message of its own.
    QString texte = u"Une erreur est survenue. Réessayez dans un moment."_s;
    try {
        std::rethrow_exception(error);
    } catch (const ForbiddenException&) {
        texte = u"La réception des factures électroniques n'est pas active pour votre établissement."_s;
    } catch (const NetworkException&) {
        texte = u"Connexion impossible. Vérifiez votre réseau et réessayez."_s;
    } catch (...) {
    }
    auto* box = new QWidget(this);
    box->setObjectName(u"eInvoicesErreur"_s);
    auto* column = new QVBoxLayout(box);
    column->setAlignment(Qt::AlignCenter);
    column->setSpacing(space::s12);
    auto* icone = new QLabel(box);
    icone->setPixmap(kitIconPixmap(KitIcon::errorCircle, 40, c.error));
    column->addWidget(icone, 0, Qt::AlignCenter);
    auto* label = new WrapLabel(texte, box);
    label->setObjectName(u"eInvoicesErreurTexte"_s);
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignCenter);
    label->setMaximumWidth(420);
    textStyles(this).bodyMedium.withColor(c.textPrimary).applyTo(label);
    column->addWidget(label, 0, Qt::AlignCenter);
    auto* reessayer = new QPushButton(u"Réessayer"_s, box);
    reessayer->setObjectName(u"eInvoicesReessayer"_s);
    TavikButtonStyles::standard().applyTo(reessayer, ButtonKind::outlined);
    // Invalidates the search for the filter in force at the click. The page does not subscribe
    // again: the listener set up by setFiltre brings the new states to showState, which replaces
    // this error box.
    connect(reessayer, &QPushButton::clicked, this,
            [this] { scope_.invalidate(eInvoicesRecuesSearchProvider(filtre_)); });
    column->addWidget(reessayer, 0, Qt::AlignCenter);
    return box;
}

}  // namespace tavik::achats
