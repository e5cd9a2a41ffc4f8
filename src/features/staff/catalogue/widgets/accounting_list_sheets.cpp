/*
 * Builds two modal sheets, one to choose an account line and one to choose a VAT rate, and the
 * functions that open them. Each sheet keeps a single slot and listens to a provider; every value
 * received replaces the slot's content with a loading, error, empty or data view. Listening with
 * FireImmediately fills the slot from the constructor on. A tap on a row closes the modal with
 * that record, which the awaiting show function returns. The retry on an error invalidates the
 * provider, and the same listener shows what follows.
 */
#include "features/staff/catalogue/widgets/accounting_list_sheets.h"
#include "core/utils/number_format.h"
#include "theme/app_colors.h"
#include "theme/app_metrics.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QTimeZone>
#include <QVBoxLayout>

#include "features/staff/catalogue/state/catalogue_providers.h"
#include "shared/components/catalogue_list_states.h"
#include "shared/components/help_cards.h"
#include "shared/components/tavik_modal.h"
#include "shared/widgets/empty_state_widget.h"
#include "shared/widgets/help/info_ligne_compte_sheet.h"
#include "shared/widgets/icon_button.h"
#include "theme/context_extensions.h"

namespace tavik::catalogue {

using namespace Qt::StringLiterals;

namespace {

constexpr int kAccountingSheetWidth = 600;
// Counts the shadow room above and below the card, which dataCard() takes off to get the minimum
// height.
constexpr int kCardHeight = 600;

QLabel* oneLine(const QString& text, const AppTextStyle& style, const QString& name = {}) {
    auto* label = new QLabel(text);
    // Record texts are shown literally: without this, QLabel would guess the format and could
    // render a name containing tags as rich text.
    label->setTextFormat(Qt::PlainText);
    label->setObjectName(name);
    // Lets the layout make the label narrower than its text, so a long name does not widen the
    // whole sheet.
    label->setMinimumWidth(1);
    style.applyTo(label);
    return label;
}

// The data card: the title and its close icon, a line of guidance (with a help icon after it when
// one is given), then the rows, 10 apart.
QWidget* dataCard(QWidget* sheet, const QString& title, const QString& guidance, const QList<QWidget*>& rows,
                  QWidget* help = nullptr) {
    auto* card = new QWidget;
    card->setObjectName(u"listDataCard"_s);
    card->setMinimumHeight(kCardHeight - 2 * KitCard::kShadowRoom);
    auto* column = new QVBoxLayout(card);
    column->setContentsMargins(space::s24, space::s20, space::s24, space::s20);
    column->setSpacing(space::s8);
    column->addWidget(catalogueSheetHeader(title, sheet));
    auto* line = new QLabel(guidance);
    line->setWordWrap(true);
    // Leaves room for two wrapped lines and 4 pixels more: a line height of 20 gives 44.
    line->setMaximumHeight(int(textStyles(sheet).bodyMedium.lineHeightPixels() * 2) + 4);
    textStyles(sheet).bodyMedium.withColor(colors(sheet).textSecondary).applyTo(line);
    if (help) {
        auto* guidanceRow = new QHBoxLayout;
        guidanceRow->setSpacing(space::s4);
        guidanceRow->addWidget(line, 0);
        guidanceRow->addWidget(help, 0, Qt::AlignVCenter);
        // Takes the spare width, so the help icon stays right after the guidance and not at the
        // far edge.
        guidanceRow->addStretch(1);
        column->addLayout(guidanceRow);
    } else {
        column->addWidget(line);
    }
    auto* body = new QWidget;
    auto* list = new QVBoxLayout(body);
    list->setContentsMargins(0, space::s4, space::s4, space::s4);
    list->setSpacing(space::s10);
    for (QWidget* row : rows) {
        list->addWidget(row);
    }
    // Takes the spare height, so a short list stays at the top with its rows 10 apart.
    list->addStretch();
    QScrollArea* scroll = catalogueScrollArea(body);
    // The scroll area alone has a stretch factor: it gets the remaining height, and the header and
    // guidance stay in place while the rows scroll.
    column->addWidget(scroll, 1);
    return card;
}

// The failure: the header of the data card over the list's error state.
QWidget* errorCard(QWidget* sheet, const QString& title, const QString& errorTitle,
                   const std::exception_ptr& error, std::function<void()> onRetry) {
    auto* card = new QWidget;
    auto* column = new QVBoxLayout(card);
    column->setContentsMargins(space::s24, space::s20, space::s24, space::s20);
    // The header is kept on a failure too, so the sheet still has its title and close icon when
    // there is no list.
    column->addWidget(catalogueSheetHeader(title, sheet));
    column->addWidget(new CatalogueListError(errorTitle, error, std::move(onRetry)));
    return card;
}

QWidget* emptyCard(QWidget* sheet, const QString& title, KitIcon icon, const QString& emptyTitle,
                   const QString& message) {
    auto* card = new QWidget;
    auto* column = new QVBoxLayout(card);
    column->setContentsMargins(space::s24, space::s20, space::s24, space::s20);
    column->addWidget(catalogueSheetHeader(title, sheet));
    column->addWidget(new EmptyStateWidget(icon, emptyTitle, message));
    return card;
}

// Placeholders for the rates while they load: five rows of the card's layout, shapes in place of texts.
QList<Tva> fakeTvaList() {
    QList<Tva> fakes;
    const QDateTime start(QDate(2020, 1, 1), QTime(0, 0), Qt::UTC);
    for (int i = 0; i < 5; ++i) {
        // The label and the rate are never read by the user, but their lengths set the widths of
        // the grey bars. The ids run from "skeleton-0" to "skeleton-4".
        fakes.append(Tva{.id = u"skeleton-"_s + QString::number(i),
                         .createdAt = start,
                         .updatedAt = start,
                         .taux = 20,
                         .libelle = u"Taux de TVA"_s,
                         .description = std::nullopt,
                         .idLigneCompte = u"skeleton"_s});
    }
    return fakes;
}

// The property is what the rule QLabel[skeleton="true"] in the VAT sheet's style selects. Set it
// before the label is first shown, because Qt does not reapply style rules by itself when a
// dynamic property changes.
void makeSkeleton(QLabel* label) {
    label->setProperty("skeleton", true);
    // Keeps the bar no wider than its hidden text; otherwise it could stretch across the tile.
    label->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
}

}  // namespace

// ---- account lines ----

LignesComptesListeSheet::LignesComptesListeSheet(Scope scope, int numero, QWidget* parent)
    : KitCard(Fill::card, kAccountingSheetWidth, 20, parent), scope_(scope), numero_(numero) {
    setObjectName(u"lignesComptesListeSheet"_s);
    setStyleSheet(catalogueListTileRules(colors(this)));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    slot_ = new CatalogueListSlot;
    setContent(slot_);
    const QString title = u"Lignes comptes comptables"_s;
    // The callbacks below capture this by reference and use it again on each retry, so the
    // provider has to outlive the sheet.
    const auto& provider = lignesComptesByNumberProvider(std::optional<int>(numero_));
    scope_.listen(
        provider, this,
        [this, title, &provider](const AsyncValue<QList<LigneCompte>>& value) {
            const AppTextStyles& t = textStyles(this);
            const AppColors& c = colors(this);
            // Loading is tested first, then the error: value() is read only once both are ruled
            // out. A reload therefore shows the loading view even if the value still carries an
            // error.
            if (value.isLoading()) {
                slot_->show(catalogueListLoading());
            } else if (value.hasError()) {
                slot_->show(errorCard(this, title, u"Impossible de charger les lignes de compte"_s,
                                      value.error(), [this, &provider] { scope_.invalidate(provider); }));
            } else if (value.value().isEmpty()) {
                slot_->show(emptyCard(this, title, KitIcon::accountBalance, u"Aucune ligne de compte"_s,
                                      u"Aucune ligne de compte comptable pour ce numéro."_s));
            } else {
                QList<QWidget*> rows;
                for (const LigneCompte& ligne : value.value()) {
                    QVBoxLayout* column = nullptr;
                    // The tile hands back its inner layout through the last argument, and the
                    // labels are added there. The line is captured by copy, since the tap comes
                    // after this loop and its list are gone.
                    QWidget* tile = catalogueListTile(
                        u"ligneCompteRow"_s, [this, ligne] { closeTavikModal(this, ligne); }, &column);
                    column->addWidget(oneLine(ligne.numero, t.bodyMedium.weight(600).withColor(c.textPrimary),
                                              u"ligneNumero"_s));
                    column->addWidget(
                        oneLine(ligne.libelle.isEmpty() ? u"Aucune description"_s : ligne.libelle,
                                t.bodyMedium.weight(600).withColor(c.textPrimary)));
                    // None and an empty description are treated alike, and both show the fallback
                    // text.
                    const QString description = ligne.description.value_or(QString());
                    column->addWidget(oneLine(description.isEmpty() ? u"Aucune description"_s : description,
                                              t.bodySmall.withColor(c.textSecondary)));
                    rows.append(tile);
                }
                // A new button is made for each list shown, as it becomes part of the data card
                // built here.
                IconButton* help = helpInfoButton(this, u"ligneCompteHelp"_s,
                                                  [] { return std::make_unique<InfoLigneCompteSheet>(); });
                help->setToolTip(u"Sous compte comptable"_s);
                slot_->show(dataCard(this, title, u"Choisissez une ligne"_s, rows, help));
            }
        },
        FireImmediately);
}

// ---- VAT rates ----

TvaListeSheet::TvaListeSheet(Scope scope, QWidget* parent)
    : KitCard(Fill::card, kAccountingSheetWidth, 20, parent), scope_(scope) {
    setObjectName(u"tvaListeSheet"_s);
    // The sheet's one sheet: its tiles, and the grey bars that stand for the rates while they load.
    setStyleSheet(
        catalogueListTileRules(colors(this)) +
        u"QLabel[skeleton=\"true\"] { color: transparent; background: %1; border-radius: " TAVIK_SHEET_RADIUS(
            inset) "; }\n"_s.arg(sheetColor(colors(this).skeletonBase)));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    slot_ = new CatalogueListSlot;
    setContent(slot_);
    const QString title = u"TVA"_s;
    scope_.listen(
        tvaListProvider, this,
        [this, title](const AsyncValue<QList<Tva>>& value) {
            const AppTextStyles& t = textStyles(this);
            const AppColors& c = colors(this);
            // The error and empty views both require that loading is over, so a retry after a
            // failure goes back to the skeleton and does not leave the old error on screen. Past
            // these two returns, the value is either loading or a list with at least one rate.
            if (!value.isLoading() && value.hasError()) {
                slot_->show(errorCard(this, title, u"Impossible de charger les taux de TVA"_s, value.error(),
                                      [this] { scope_.invalidate(tvaListProvider); }));
                return;
            }
            if (!value.isLoading() && value.value().isEmpty()) {
                slot_->show(emptyCard(this, title, KitIcon::percent, u"Aucun taux de TVA"_s,
                                      u"Aucun taux de TVA n'est configuré."_s));
                return;
            }
            const bool skeleton = value.isLoading();
            // The same loop builds the placeholders and the real rows, so the layout stays the
            // same when the rates arrive.
            const QList<Tva> rates = skeleton ? fakeTvaList() : value.value();
            QList<QWidget*> rows;
            for (const Tva& rate : rates) {
                QVBoxLayout* column = nullptr;
                QWidget* tile = catalogueListTile(
                    u"tvaRow"_s,
                    [this, rate, skeleton] {
                        // A placeholder must never be returned as the chosen rate; the tile is
                        // also disabled below, and this check holds even if the callback runs.
                        if (!skeleton) {
                            closeTavikModal(this, rate);
                        }
                    },
                    &column);
                QLabel* libelle =
                    oneLine(rate.libelle, t.bodyMedium.weight(600).withColor(c.textPrimary), u"tvaLibelle"_s);
                // The list writes its rates closed up: "20%", "5,5%".
                QLabel* taux = oneLine(formatNombreFr(rate.taux) + u'%',
                                       t.bodySmall.withColor(c.textSecondary), u"tvaTaux"_s);
                column->addWidget(libelle);
                column->addWidget(taux);
                if (skeleton) {
                    makeSkeleton(libelle);
                    makeSkeleton(taux);
                    tile->setEnabled(false);
                }
                rows.append(tile);
            }
            QWidget* data = dataCard(this, title, u"Choisissez un taux de tva"_s, rows);
            // dataCard() has already named the card; the name is replaced while loading so that
            // the two states can be told apart.
            data->setObjectName(skeleton ? u"tvaSkeleton"_s : u"listDataCard"_s);
            slot_->show(data);
        },
        FireImmediately);
}

// ---- opening ----

namespace {

// A bottom sheet that cannot be dragged down (a centred dialog on a wide window).
TavikModalOptions listSheetOptions() {
    return TavikModalOptions{.enableDrag = false, .isScrollControlled = true};
}

}  // namespace

QCoro::Task<std::optional<LigneCompte>> showLignesComptesListeSheet(QWidget* context, Scope scope,
                                                                    int numero) {
    // The type given to showTavikModal has to match what the sheet passes to closeTavikModal, here
    // a LigneCompte. The result is optional because the sheet can be closed without a choice.
    auto shown = showTavikModal<LigneCompte>(
        context, std::make_unique<LignesComptesListeSheet>(scope, numero), listSheetOptions());
    co_return co_await shown;
}

QCoro::Task<std::optional<Tva>> showTvaListeSheet(QWidget* context, Scope scope) {
    // Pairs with the Tva that a row's tap passes on; a tap on a placeholder closes nothing, so the
    // await goes on until a real choice or a dismissal.
    auto shown = showTavikModal<Tva>(context, std::make_unique<TvaListeSheet>(scope), listSheetOptions());
    co_return co_await shown;
}

}  // namespace tavik::catalogue
