/*
 * Shows the order picker and the e-invoice picker, two dialogs on the same frame that differ in
 * their provider, texts and tiles. follow() links a provider to the frame and calls the picker's
 * fill function with the whole list, on arrival and at each change of the query. The fill function
 * filters, builds the tiles or chooses an empty view. Tapping a tile closes the modal with a copy
 * of its record, and the coroutine returns that record to its caller.
 */
#include "features/staff/stocks/entree_stock/widgets/entree_stock_pickers.h"

#include "core/utils/date_format.h"
#include "core/utils/money.h"
#include "features/staff/stocks/entree_stock/state/entree_stock_providers.h"
#include "features/staff/stocks/entree_stock/utils/entree_stock_rules.h"
#include "features/staff/stocks/entree_stock/widgets/entree_stock_picker_frame.h"
#include "shared/components/elided_label.h"
#include "shared/components/kit_badge.h"
#include "shared/components/tavik_modal.h"
#include "shared/components/wrap_label.h"
#include "shared/layouts/flow_layout.h"
#include "shared/widgets/kit_card.h"
#include "shared/widgets/tappable_card.h"
#include "theme/app_metrics.h"
#include "theme/context_extensions.h"

#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace tavik::stocks {

using namespace Qt::StringLiterals;

namespace {

constexpr int kPickerMaxWidth = 640;
// An upper bound passed to the frame, whose sizeHint() goes lower in a short window.
constexpr int kPickerMaxHeight = 680;

// A bold small status text on a stadium; emphasised in the accent colours.
KitBadge* newPickerBadge(const QString& text, bool emphasised, QWidget* parent) {
    const AppColors& c = colors(parent);
    KitBadgeLook look;
    look.font = textStyles(parent).labelSmall.weight(700).font();
    look.color = emphasised ? c.accentStrong : c.textSecondary;
    look.fill = emphasised ? c.accentSoft : c.surfaceMuted;
    look.textAlignment = Qt::AlignCenter;
    auto* badge = new KitBadge(text, std::monostate{}, look, parent);
    badge->setObjectName(u"pickerBadge"_s);
    badge->setAccessibleName(text);
    // Fixed on both axes, the badge keeps its own size and the title beside it takes the remaining
    // width.
    badge->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    return badge;
}

// One order or e-invoice: its number and badge, the supplier, small facts, and why it cannot be
// picked when it cannot.
class PickerTile : public TappableCard {
  public:
    // The tile starts empty, and each of the calls below adds a row at the bottom, so their order
    // is the order on screen.
    PickerTile(std::function<void()> onTap, QWidget* parent) : TappableCard(std::move(onTap), 14, parent) {
        setObjectName(u"pickerTile"_s);
        column_ = new QVBoxLayout(this);
        column_->setContentsMargins(space::s14, space::s12, space::s14, space::s12);
        column_->setSpacing(space::s4);
    }
    void header(const QString& numero, const QString& badge, bool emphasised) {
        auto* row = new QHBoxLayout;
        row->setSpacing(space::s8);
        // One elided line: a long number is shortened instead of pushing the badge out of the
        // card.
        auto* title = new ElidedLabel(numero, 1, this);
        textStyles(this).bodyLarge.weight(700).withColor(colors(this).textPrimary).applyTo(title);
        row->addWidget(title, 1);
        auto* pill = newPickerBadge(badge, emphasised, this);
        row->addWidget(pill, 0, Qt::AlignVCenter);
        column_->addLayout(row);
    }
    void line(const QString& text) {
        auto* label = new ElidedLabel(text, 1, this);
        textStyles(this).bodyMedium.withColor(colors(this).textSecondary).applyTo(label);
        column_->addWidget(label);
    }
    // Small facts after their icons, wrapping on a narrow card.
    void facts(const QList<std::pair<KitIcon, QString>>& facts) {
        auto* holder = new QWidget(this);
        auto* flow = new FlowLayout(holder, 14, 4);
        flow->setContentsMargins(0, 0, 0, 0);
        for (const auto& [icon, text] : facts) {
            // Icon and text sit in one small widget, so the flow layout moves them to the next
            // line together.
            auto* fact = new QWidget(holder);
            auto* row = new QHBoxLayout(fact);
            row->setContentsMargins(0, 0, 0, 0);
            row->setSpacing(space::listGap);
            auto* picture = new QLabel(fact);
            picture->setPixmap(kitIconPixmap(icon, 14, colors(this).textTertiary));
            row->addWidget(picture);
            auto* label = new QLabel(text, fact);
            textStyles(this).bodySmall.withColor(colors(this).textSecondary).applyTo(label);
            row->addWidget(label);
            flow->addWidget(fact);
        }
        column_->addWidget(holder);
    }
    // Dims the whole tile, this message included, since the effect is set on the card itself. It
    // changes the look alone: the tap is withheld by the caller, which passes an empty `onTap`.
    // The tile takes ownership of the effect.
    void refusal(const QString& text) {
        auto* label = new WrapLabel(text, this);
        label->setObjectName(u"pickerTileRefusal"_s);
        label->setWordWrap(true);
        textStyles(this).bodySmall.withColor(colors(this).warning).applyTo(label);
        column_->addWidget(label);
        auto* dim = new QGraphicsOpacityEffect(this);
        dim->setOpacity(0.55);
        setGraphicsEffect(dim);
    }

  private:
    QVBoxLayout* column_;
};

// Both pickers wrap their frame here, so their cards share one width and one object name; the
// frame's own name tells them apart.
std::unique_ptr<QWidget> pickerCard(QWidget* frame) {
    auto card = std::make_unique<KitCard>(frame, KitCard::Fill::card, kPickerMaxWidth);
    card->setObjectName(u"entreeStockPickerCard"_s);
    return card;
}

TavikModalOptions pickerOptions() {
    TavikModalOptions options;
    options.variant = TavikModalVariant::centeredDialog;
    options.isScrollControlled = true;
    return options;
}

// Follows a list provider into the frame: the progress only for the first load of an opening, a
// failure with "Réessayer", then the items through `fill` (again at each keystroke).
template <class T>
void follow(EntreeStockPickerFrame* frame, Scope scope, const FutureProvider<QList<T>>& provider,
            const QString& errorText, std::function<void(const QList<T>&)> fill) {
    // Held by a shared pointer because both callbacks outlive this function and must see the same
    // list. While it is empty, typing leaves the loading or error page alone.
    auto latest = std::make_shared<std::optional<QList<T>>>();
    frame->setOnQuery([latest, fill] {
        if (*latest) {
            fill(**latest);
        }
    });
    // The callbacks keep `provider` by reference, so it has to outlive the dialog; the two passed
    // in this file are namespace-level constants. `frame` is also given to listen() as the
    // listener's owner.
    scope.listen(
        provider, frame,
        [frame, scope, latest, fill, errorText, &provider](const AsyncValue<QList<T>>& value) {
            // A reload after a value or an error leaves the page as it is until the result comes.
            if (value.isLoading()) {
                if (!value.hasValue() && !value.hasError()) {
                    frame->showLoading();
                }
                return;
            }
            // Tested before the value is read, so a failed reload shows the error even if an
            // earlier list was received. Invalidating the provider makes it ask again, and this
            // listener receives the outcome.
            if (value.hasError()) {
                frame->showError(errorText, [scope, &provider] { scope.invalidate(provider); });
                return;
            }
            *latest = value.value();
            fill(value.value());
        },
        FireImmediately);
}

}  // namespace

// With a `fournisseurId` the dialog is narrowed to that supplier's orders; the filter runs here on
// the loaded list, not in the request. The result is empty when the dialog is closed without a
// choice.
QCoro::Task<std::optional<achats::BonCommande>> showBcEligiblePicker(QWidget* context, Scope scope,
                                                                     std::optional<QString> fournisseurId) {
    auto* frame =
        new EntreeStockPickerFrame(u"ENTRÉE VIA UN BON DE COMMANDE"_s, u"Quelle commande recevez-vous ?"_s,
                                   u"Numéro de commande ou fournisseur"_s, kPickerMaxHeight);
    frame->setObjectName(u"bcEligiblePicker"_s);
    // A missing supplier becomes an empty string, which the loop reads as "no filter", so an
    // absent id and an empty one act alike.
    const QString supplier = fournisseurId.value_or(QString());
    follow<achats::BonCommande>(
        frame, scope, bonsCommandeEligiblesProvider, u"Impossible de charger les bons de commande."_s,
        [frame, supplier](const QList<achats::BonCommande>& bons) {
            // An empty list from the server has its own message. The one after the loop is for
            // orders that exist but were all removed by the supplier filter or the search.
            if (bons.isEmpty()) {
                frame->showEmpty(
                    KitIcon::box, u"Aucune commande à réceptionner"_s,
                    u"Seules les commandes envoyées ou partiellement reçues peuvent recevoir du stock."_s);
                return;
            }
            const QString query = frame->query();
            QWidget* parent = nullptr;
            for (const achats::BonCommande& bon : bons) {
                if (!supplier.isEmpty() && bon.idFournisseur != supplier) {
                    continue;
                }
                // A missing supplier name is searched as an empty text, so such an order can still
                // be found by its number.
                if (!correspondALaRecherche(query, {bon.numero, bon.fournisseurNom.value_or(QString())})) {
                    continue;
                }
                // Begun at the first match: the former tiles are replaced only when there is a new
                // one to show, and a null `parent` after the loop means no match.
                if (!parent) {
                    parent = frame->beginList();
                }
                // The order is copied into the handler because `bons` is a reference valid during
                // this call, while the tap comes later. The value's type must be the one
                // showTavikModal() is given below.
                auto* tile = new PickerTile([frame, bon] { closeTavikModal(frame, bon); }, parent);
                // One test sets both the badge text and its accent. Any other status reads
                // "ENVOYÉ", which relies on the provider asking for just the two statuses.
                const bool partiel = bon.statut == achats::BonCommandeStatut::recuePartiellement;
                tile->header(bon.numero, partiel ? u"PARTIELLEMENT REÇU"_s : u"ENVOYÉ"_s, partiel);
                tile->line(bon.fournisseurNom.value_or(u"Fournisseur non précisé"_s));
                tile->facts({{KitIcon::calendar,
                              formatSmartDateFr(bon.dateCommande.moment().toString(Qt::ISODateWithMs))},
                             {KitIcon::listCheck, QString::number(bon.lignes.size()) + u" ligne(s)"_s},
                             {KitIcon::euro, formatPriceDoubleToFrench(totalEstimeHt(bon)) + u" HT"_s}});
                frame->addTile(tile);
            }
            if (!parent) {
                frame->showEmpty(KitIcon::box, u"Aucune commande ne correspond"_s,
                                 u"Essayez un autre numéro ou un autre fournisseur."_s);
                return;
            }
            frame->showList();
        });
    // The frame is filled by its listener, before or after this point, so the dialog can open
    // while the list is still loading.
    auto choosing = showTavikModal<achats::BonCommande>(context, pickerCard(frame), pickerOptions());
    co_return co_await choosing;
}

// Unlike the order picker, this one also shows entries that cannot be chosen, dimmed and with
// their reason.
QCoro::Task<std::optional<achats::EInvoiceSummary>> showEFactureEligiblePicker(QWidget* context,
                                                                               Scope scope) {
    auto* frame = new EntreeStockPickerFrame(u"ENTRÉE VIA UNE FACTURE ÉLECTRONIQUE"_s,
                                             u"Quelle facture reçue voulez-vous pointer ?"_s,
                                             u"Numéro de facture ou fournisseur"_s, kPickerMaxHeight);
    frame->setObjectName(u"eFactureEligiblePicker"_s);
    follow<achats::EInvoiceSummary>(
        frame, scope, eFacturesEligiblesProvider,
        u"Impossible de charger les factures électroniques reçues."_s,
        [frame](const QList<achats::EInvoiceSummary>& factures) {
            // Separates a restaurant with nothing to check from a search without a match, which is
            // handled after the loop.
            if (factures.isEmpty()) {
                frame->showEmpty(
                    KitIcon::mail, u"Aucune facture électronique à pointer"_s,
                    u"Les factures déjà comptabilisées ou ignorées ne peuvent plus alimenter le stock."_s);
                return;
            }
            const QString query = frame->query();
            QWidget* parent = nullptr;
            for (const achats::EInvoiceSummary& facture : factures) {
                if (!correspondALaRecherche(query, {facture.numeroFacture, facture.fournisseurNom})) {
                    continue;
                }
                if (!parent) {
                    parent = frame->beginList();
                }
                const bool eligible = eFactureEstEligible(facture);
                // Stays empty for a refused invoice, so its tile has no handler that could close
                // the dialog with it.
                std::function<void()> onTap;
                if (eligible) {
                    onTap = [frame, facture] { closeTavikModal(frame, facture); };
                }
                auto* tile = new PickerTile(onTap, parent);
                // The badge follows the status alone, not eligibility: an "EN_ATTENTE" invoice
                // without a supplier reads "À POINTER" and still carries its refusal below.
                const bool reprendre = facture.statut == u"RECEPTION_CREE";
                tile->header(facture.numeroFacture, reprendre ? u"À REPRENDRE"_s : u"À POINTER"_s, reprendre);
                tile->line(facture.fournisseurNom);
                tile->facts({{KitIcon::calendar, formatSmartDateFr(facture.dateFacture)},
                             {KitIcon::euro, formatPriceDoubleToFrench(facture.montantTtc) + u" TTC"_s}});
                // motifNonEligibilite() starts from the same eligibility test as `eligible`, so a
                // tile has either a tap handler or a refusal, not both.
                if (const std::optional<QString> motif = motifNonEligibilite(facture)) {
                    tile->refusal(*motif);
                }
                frame->addTile(tile);
            }
            if (!parent) {
                frame->showEmpty(KitIcon::mail, u"Aucune facture ne correspond"_s,
                                 u"Essayez un autre numéro ou un autre fournisseur."_s);
                return;
            }
            frame->showList();
        });
    // Awaits the EInvoiceSummary passed by the tapped tile; the close cross sends no value and the
    // result is then empty.
    auto choosing = showTavikModal<achats::EInvoiceSummary>(context, pickerCard(frame), pickerOptions());
    co_return co_await choosing;
}

}  // namespace tavik::stocks
