/*
 * Presents a choice of supplier as a modal and returns the pick to the awaiting caller. The sheet
 * listens to the supplier provider, and each value it sends makes render() empty the column and
 * rebuild it for that state: spinner, error, empty or list. A tap on a card closes the modal with
 * that supplier, which is what the coroutine at the end resumes with. Retry only invalidates the
 * provider; the new state comes back through the same listener.
 */
#include "features/staff/achats/fournisseurs/widgets/fournisseurs_liste_sheet.h"

#include "core/api/app_exception.h"
#include "features/staff/achats/fournisseurs/state/fournisseurs_providers.h"
#include "shared/components/elided_label.h"
#include "shared/components/kit_icon.h"
#include "shared/components/layout_button.h"
#include "shared/components/spinner.h"
#include "shared/components/tavik_button_styles.h"
#include "shared/components/tavik_modal.h"
#include "shared/widgets/empty_state_widget.h"
#include "shared/widgets/icon_button.h"
#include "shared/widgets/transparent_scroll_area.h"
#include "shared/widgets/vertical_scroll_area.h"
#include "theme/app_colors.h"
#include "theme/app_metrics.h"
#include "theme/context_extensions.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace tavik::achats {

using namespace Qt::StringLiterals;

namespace {

// Serves twice: as the sheet's maximum width and as its fixed height once there are suppliers to
// list.
constexpr int kPanelSide = 600;

// Finds the type of a stored exception by rethrowing it and seeing which handler takes it. The
// pointer must not be null; render() calls this only when the value has an error. Nothing escapes,
// as the last handler takes whatever is left.
bool isNetworkFailure(const std::exception_ptr& error) {
    try {
        std::rethrow_exception(error);
    } catch (const NetworkException&) {
        return true;
    } catch (...) {
        return false;
    }
}

// One supplier: its name, its description (or "Aucune description") and a chevron.
QPushButton* fournisseurCard(const Fournisseur& fournisseur, QWidget* sheet) {
    const AppColors& c = colors(sheet);
    const AppTextStyles& t = textStyles(sheet);
    // Created without a parent; adding it to the list's layout in render() gives it one.
    auto* card = new LayoutButton;
    card->setObjectName(u"fournisseurCard"_s);
    card->setCursor(Qt::PointingHandCursor);
    auto* row = new QHBoxLayout(card);
    row->setContentsMargins(space::s14, space::s10, space::s12, space::s10);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(space::s2);
    auto* name = new ElidedLabel(fournisseur.nom, 1);
    name->setTextStyle(t.bodyLarge.weight(600).withColor(c.textPrimary));
    texts->addWidget(name);
    const QString description = fournisseur.description.value_or(QString());
    auto* line = new ElidedLabel(description.isEmpty() ? u"Aucune description"_s : description, 1);
    line->setTextStyle(t.bodySmall.withColor(c.textSecondary));
    texts->addWidget(line);
    // Until this line the two labels have no parent; joining the card's layout makes them its
    // children.
    row->addLayout(texts, 1);
    auto* chevron = new QLabel;
    chevron->setPixmap(kitIconPixmap(KitIcon::chevronRight, 18, c.textSecondary));
    row->addWidget(chevron);
    // The labels cover most of the button, so they let the mouse through for clicks and hover to
    // reach it.
    for (QWidget* w :
         {static_cast<QWidget*>(name), static_cast<QWidget*>(line), static_cast<QWidget*>(chevron)}) {
        w->setAttribute(Qt::WA_TransparentForMouseEvents);
    }
    // Captures its own copy of the supplier, because the click comes long after the loop's
    // reference is gone. That copy becomes the result of the modal.
    QObject::connect(card, &QPushButton::clicked, card,
                     [card, fournisseur] { closeTavikModal(card, fournisseur); });
    return card;
}

}  // namespace

FournisseursListeSheet::FournisseursListeSheet(Scope scope, QWidget* parent)
    : QWidget(parent), scope_(scope) {
    setObjectName(u"fournisseursListeSheet"_s);
    // A QWidget subclass does not paint a style sheet background without this attribute, so the
    // sheet would have no fill or rounded corners.
    setAttribute(Qt::WA_StyledBackground);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    const AppColors& c = colors(this);
    // Set once on the sheet and inherited by the cards, whichever render() creates them. The
    // selectors match object names, so renaming the sheet or the cards means changing them here
    // too.
    setStyleSheet(
        u"#fournisseursListeSheet { background: %1; border-radius: " TAVIK_SHEET_RADIUS(block) "; }"
        u"#fournisseurCard { background: %1; border: 1px solid %2; border-radius: " TAVIK_SHEET_RADIUS(card) "; "
        u"text-align: left; } #fournisseurCard:hover { border-color: %3; }"_s.arg(
            sheetColor(c.surfaceRaised), sheetColor(c.border), sheetColor(c.primary)));
    setMaximumWidth(kPanelSide);
    column_ = new QVBoxLayout(this);
    column_->setContentsMargins(space::s24, space::s20, space::s24, space::s20);
    column_->setSpacing(space::s12);
    // Must stay last: FireImmediately runs render() during this call, and render() needs the
    // column to exist.
    scope_.listen(
        fournisseursByRestoProvider, this,
        [this](const AsyncValue<QList<Fournisseur>>& value) { render(value); }, FireImmediately);
}

// Builds a fresh row on each call, since render() discards the previous one along with the rest of
// the column.
QWidget* FournisseursListeSheet::titleRow() {
    auto* row = new QWidget;
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* title = new QLabel(u"Fournisseurs"_s);
    textStyles(this).titleLarge.weight(700).withColor(colors(this).textPrimary).applyTo(title);
    layout->addWidget(title, 1);
    auto* close = new IconButton(KitIcon::close, u"Fermer"_s);
    close->setObjectName(u"fournisseursClose"_s);
    connect(close, &QToolButton::clicked, this, [this] { closeTavikModal(this); });
    layout->addWidget(close);
    return row;
}

// Handles the states in a fixed order: loading, error, empty, list. Each of the first three
// returns early, so the last part can rely on a non-empty value.
void FournisseursListeSheet::render(const AsyncValue<QList<Fournisseur>>& value) {
    while (QLayoutItem* item = column_->takeAt(0)) {
        if (QWidget* w = item->widget()) {
            // Deleted later rather than at once, because the retry button may be the one whose
            // click led here. Deleting the layout item below does not delete its widget. Only
            // widgets are ever added to the column, so there are no nested layouts to clear.
            w->deleteLater();
        }
        delete item;
    }
    const AppColors& c = colors(this);
    const AppTextStyles& t = textStyles(this);
    // Undoes the fixed height of an earlier list. Going from a list to a reload, the minimum drops
    // from 600 to 0 and then rises to 120 for the spinner; without the reset the sheet would stay
    // 600 high.
    setMinimumHeight(0);
    setMaximumHeight(QWIDGETSIZE_MAX);
    // A reload shows the spinner even when an earlier list is still held. The second half catches
    // a value with neither data nor error, so value() further down is read only when there is one.
    if (value.isLoading() || (!value.hasValue() && !value.hasError())) {
        setMinimumHeight(120);
        auto* spinner = new Spinner(50, 3.0);
        column_->addWidget(spinner, 0, Qt::AlignCenter);
        return;
    }
    if (value.hasError()) {
        column_->addWidget(titleRow());
        auto* heading = new QLabel(u"Impossible de charger les fournisseurs"_s);
        t.titleSmall.weight(700).withColor(c.error).applyTo(heading);
        column_->addWidget(heading, 0, Qt::AlignHCenter);
        auto* message = new QLabel(isNetworkFailure(value.error())
                                       ? u"Vérifiez votre connexion et réessayez."_s
                                       : u"Une erreur est survenue. Réessayez dans un moment."_s);
        message->setWordWrap(true);
        message->setAlignment(Qt::AlignHCenter);
        t.bodyMedium.withColor(c.textSecondary).applyTo(message);
        column_->addWidget(message);
        auto* retry = new QPushButton(u"Réessayer"_s);
        TavikButtonStyles::standard().applyTo(retry, ButtonKind::filled);
        connect(retry, &QPushButton::clicked, this,
                [this] { scope_.invalidate(fournisseursByRestoProvider); });
        column_->addWidget(retry, 0, Qt::AlignHCenter);
        return;
    }
    const QList<Fournisseur>& fournisseurs = value.value();
    if (fournisseurs.isEmpty()) {
        column_->addWidget(new EmptyStateWidget(KitIcon::localShipping, u"Aucun fournisseur enregistré"_s,
                                                u"Créez en un dans la page fournisseurs"_s));
        return;
    }
    // With the height fixed, a long list scrolls inside the sheet instead of stretching it; the
    // scroll area takes what the title and the sentence leave.
    setFixedHeight(kPanelSide);
    column_->addWidget(titleRow());
    auto* line = new QLabel(u"Choisissez un fournisseur préféré pour cet article"_s);
    line->setWordWrap(true);
    t.bodyMedium.withColor(c.textSecondary).applyTo(line);
    column_->addWidget(line);
    auto* scroll = framelessScrollArea();
    auto* list = new QWidget;
    auto* cards = new QVBoxLayout(list);
    cards->setContentsMargins(0, 0, 0, 0);
    cards->setSpacing(space::s10);
    for (const Fournisseur& fournisseur : fournisseurs) {
        cards->addWidget(fournisseurCard(fournisseur, this));
    }
    // Takes up the spare height, so a few cards stay together at the top.
    cards->addStretch();
    transparentScrollArea(list, scroll);
    // The body paints nothing either: the sheet's rounded corners show through it.
    list->setAutoFillBackground(false);
    column_->addWidget(scroll, 1);
}

// Shows the sheet and suspends until it closes. The sheet's ownership passes to the modal with the
// move, so it must not be touched afterwards. The result is empty when the modal closes without a
// supplier.
QCoro::Task<std::optional<Fournisseur>> showFournisseursListeSheet(QWidget* context, Scope scope) {
    TavikModalOptions options;
    options.enableDrag = false;
    options.isScrollControlled = true;
    auto sheet = std::make_unique<FournisseursListeSheet>(scope);
    auto shown = showTavikModal<Fournisseur>(context, std::move(sheet), options);
    std::optional<Fournisseur> chosen = co_await shown;
    co_return chosen;
}

}  // namespace tavik::achats
