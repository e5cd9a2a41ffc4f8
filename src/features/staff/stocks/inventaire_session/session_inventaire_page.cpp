/*
 * Shows one stock count: a list of lines whose quantities can be typed, a summary, and a bar that
 * validates the whole. The constructor builds the views once, then subscribes to the loaded count,
 * the form state, the permissions and the window's width; each of them leads to render(), which
 * picks the loading, error, empty or content view and fills it. Typed quantities go the other way,
 * from a row to the form notifier, and come back through its state. The count held by the form,
 * when there is one, wins over the loaded one.
 */
#include "features/staff/stocks/inventaire_session/session_inventaire_page.h"

#include "core/permissions/current_permissions.h"
#include "features/staff/stocks/inventaire_session/state/session_inventaire_providers.h"
#include "features/staff/stocks/inventaire_session/utils/inventory_quantity_format.h"
#include "features/staff/stocks/inventaire_session/widgets/inventory_line_count_row.h"
#include "features/staff/stocks/inventaires/state/inventaires_filter_state.h"
#include "features/staff/stocks/state/stock_inventory_providers.h"
#include "features/staff/stocks/widgets/inventaire_tint_badge.h"
#include "platform/async/launch.h"
#include "platform/routing/router.h"
#include "platform/time/clock_provider.h"
#include "router/app_router.h"
#include "router/route_names.h"
#include "shared/components/confirm_dialog.h"
#include "shared/components/elided_label.h"
#include "shared/components/kit_icon.h"
#include "shared/components/spinner.h"
#include "shared/components/tavik_button_styles.h"
#include "shared/components/toast/toast.h"
#include "shared/components/wrap_label.h"
#include "shared/layouts/flow_layout.h"
#include "shared/layouts/page_inset.h"
#include "shared/utils/rounded_drawing.h"
#include "shared/widgets/empty_state_widget.h"
#include "shared/widgets/icon_button.h"
#include "shared/widgets/kit_page_states.h"
#include "shared/widgets/lazy_column.h"
#include "shared/widgets/skeleton_view.h"
#include "shared/widgets/vertical_scroll_area.h"
#include "theme/app_breakpoints.h"
#include "theme/app_colors.h"
#include "theme/app_metrics.h"
#include "theme/context_extensions.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace tavik::stocks {

using namespace Qt::StringLiterals;

namespace {

// Shared by the loading sample and the real list, so that both have the same margins and the same
// space between rows.
constexpr int kListMargin = space::s24;
constexpr int kRowGap = space::item;

// 16 below 479 pixels, 18 below 767, else 22.
int sessionTitleSize(int windowWidth) {
    if (windowWidth < 479) {
        return 16;
    }
    return windowWidth < 767 ? 18 : 22;
}

// The thresholds of sessionTitleSize() as a number that changes only when one is crossed: from 600
// to 700 it stays 1, from 760 to 770 it goes from 1 to 2. The width watcher is given this band, so
// a threshold changed in one function has to change in the other.
int sessionWidthBand(int width) {
    return (width < 479 ? 0 : (width < 767 ? 1 : 2));
}

// The top bar: back, title and status over a divider, clear of the shell's menu button.
class SessionHeader : public QWidget {
  public:
    explicit SessionHeader(QWidget* parent) : QWidget(parent) {
        setObjectName(u"sessionInventaireHeader"_s);
        setFixedHeight(63);
    }

  protected:
    void resizeEvent(QResizeEvent* event) override {
        QWidget::resizeEvent(event);
        // The page installs the layout after the header is made, so a resize may find none. The
        // inset is asked for again at each resize, and the bottom margin keeps the content off the
        // divider painted on the last pixel row.
        if (layout()) {
            layout()->setContentsMargins(pageTitleInset(this), 0, space::s24, space::hairline);
        }
    }
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.fillRect(QRect(0, height() - 1, width(), 1), colors(this).border);
    }
};

// A full-width band: an icon and a sentence on a tinted ground.
class SessionBanner : public QWidget {
  public:
    // The page must give each banner the object name used by its style sheet, or the band has no
    // ground. WA_StyledBackground is what makes a plain QWidget subclass draw a ground set that
    // way.
    SessionBanner(KitIcon icon, const QString& text, const QColor& ink, QWidget* parent) : QWidget(parent) {
        // Its ground is the page's sheet's, by its name.
        setAttribute(Qt::WA_StyledBackground);
        auto* row = new QHBoxLayout(this);
        row->setContentsMargins(space::s24, space::s10, space::s24, space::s10);
        row->setSpacing(space::s10);
        auto* glyph = new QLabel(this);
        glyph->setPixmap(kitIconPixmap(icon, 18, ink));
        row->addWidget(glyph, 0, Qt::AlignTop);
        auto* label = new WrapLabel(this);
        label->setWordWrap(true);
        label->setText(text);
        textStyles(this).bodyMedium.weight(600).withColor(ink).applyTo(label);
        row->addWidget(label, 1);
    }
};

// The bar under the list: the save indicator and the validation.
class SessionActionBar : public QWidget {
  public:
    explicit SessionActionBar(QWidget* parent) : QWidget(parent) {
        setObjectName(u"sessionInventaireActions"_s);
    }

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.fillRect(rect(), colors(this).surface);
        // Drawn after the fill, which would cover it otherwise; it parts the bar from the list.
        p.fillRect(QRect(0, 0, width(), 1), colors(this).border);
    }
};

// A rounded bordered card.
class SessionCard : public QWidget {
  public:
    explicit SessionCard(QWidget* parent) : QWidget(parent) {}

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(colors(this).border, 1));
        p.setBrush(colors(this).surfaceRaised);
        // Drawn in by half a pixel, so that the pen of 1 falls on whole pixels inside the card. On
        // the edge itself, half of the line would be cut off.
        drawRounded(p, QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), radius::tile);
    }
};

// A small muted label over a bold value, placed in `into`.
QLabel* summaryStat(const QString& caption, QWidget* parent, QLayout* into) {
    // Filled by inventaireCaptionedValue(), which makes the caption and the value together. The
    // page keeps the returned label to change the figure at each render.
    QLabel* value = nullptr;
    into->addWidget(inventaireCaptionedValue(
        caption, textStyles(parent).titleMedium.weight(700).withColor(colors(parent).textPrimary), value,
        parent));
    return value;
}

// Sample figures that agree with each other: 10 counted against 12 expected gives -2. The number
// in the id keeps the sample lines distinct.
StockInventoryLine placeholderLine(int i) {
    return StockInventoryLine{.id = u"placeholder-%1"_s.arg(i),
                              .inventoryItemLibelle = u"Article exemple"_s,
                              .inventoryItemUnite = u"kg"_s,
                              .quantiteTheorique = 12,
                              .quantiteReelle = 10,
                              .ecart = -2};
}

}  // namespace

// Singular for exactly 1, plural for the rest. onValidate() asks for it only when at least one
// line is left.
QString SessionInventairePage::uncountedText(int uncounted) {
    return uncounted == 1 ? u"Il reste 1 ligne à compter."_s
                          : u"Il reste %1 lignes à compter."_s.arg(uncounted);
}

SessionInventairePage::SessionInventairePage(Scope scope, QString countId, QWidget* parent)
    : QWidget(parent), scope_(scope), countId_(std::move(countId)) {
    setObjectName(u"sessionInventairePage"_s);
    const AppColors& c = colors(this);
    // The page's one sheet: the grounds of its two strips.
    setStyleSheet(
        u"#sessionInventaireValide { background: %1; }\n#sessionInventaireScanHint { background: %2; }\n"_s
            .arg(sheetColor(c.successSurface), sheetColor(c.surfaceMuted)));
    const AppTextStyles& t = textStyles(this);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    auto* header = new SessionHeader(this);
    auto* headerRow = new QHBoxLayout(header);
    headerRow->setSpacing(space::s8);
    back_ = new IconButton(KitIcon::arrowBack, u"Retour"_s, header);
    back_->setObjectName(u"sessionInventaireBack"_s);
    connect(back_, &IconButton::clicked, this, [this] { goBack(); });
    headerRow->addWidget(back_, 0, Qt::AlignVCenter);
    // On two lines beside the status badge, so that the date shows whole on a phone.
    title_ = new ElidedLabel(QString(), 2, header);
    title_->setBreaksWithinWords(false);
    title_->setObjectName(u"sessionInventaireTitle"_s);
    headerRow->addWidget(title_, 1, Qt::AlignVCenter);
    badge_ = inventaireTintBadge(header);
    badge_->setObjectName(u"sessionInventaireStatut"_s);
    headerRow->addWidget(badge_, 0, Qt::AlignVCenter);
    column->addWidget(header);

    views_ = new KitPageStates(this);
    column->addWidget(views_, 1);

    // Loading: six sample rows under the shimmer.
    auto* sample = new QWidget;
    auto* sampleColumn = new QVBoxLayout(sample);
    sampleColumn->setContentsMargins(kListMargin, kListMargin, kListMargin, kListMargin);
    sampleColumn->setSpacing(kRowGap);
    // The rows are of the same class as the real ones, read-only and with an empty callback, so
    // the loading view has their shape and nothing typed can leave it.
    for (int i = 0; i < 6; ++i) {
        const InventoryLineCountView view{
            .line = placeholderLine(i), .counted = 10, .ecart = -2, .readOnly = true};
        sampleColumn->addWidget(new InventoryLineCountRow(view, false, {}, sample));
    }
    sampleColumn->addStretch(1);
    loadingView_ = new SkeletonView(sample, views_);
    loadingView_->setObjectName(u"sessionInventaireLoading"_s);
    views_->setLoading(loadingView_);

    errorView_ = new QWidget(views_);
    errorView_->setObjectName(u"sessionInventaireError"_s);
    auto* errorColumn = new QVBoxLayout(errorView_);
    errorColumn->setContentsMargins(space::s24, space::s24, space::s24, space::s24);
    errorColumn->setSpacing(space::s16);
    errorColumn->addStretch(1);
    auto* errorIcon = new QLabel(errorView_);
    errorIcon->setPixmap(kitIconPixmap(KitIcon::errorCircle, 64, c.error));
    errorColumn->addWidget(errorIcon, 0, Qt::AlignHCenter);
    auto* errorText = new WrapLabel(errorView_);
    errorText->setWordWrap(true);
    errorText->setAlignment(Qt::AlignCenter);
    errorText->setText(u"Impossible de charger l'inventaire."_s);
    t.bodyLarge.withColor(c.textPrimary).applyTo(errorText);
    errorColumn->addWidget(errorText);
    auto* retry = new QPushButton(u"Réessayer"_s, errorView_);
    retry->setObjectName(u"sessionInventaireRetry"_s);
    retry->setIcon(kitIconForButton(KitIcon::refresh, 18, c.white, c.textTertiary));
    TavikButtonStyles::standard().applyTo(retry, ButtonKind::filled);
    // Only drops the loaded value. The new load comes back through the listener on the same
    // provider below, and render() then leaves the error view by itself.
    connect(retry, &QPushButton::clicked, this,
            [this] { scope_.invalidate(stockInventoryCountDetailProvider(countId_)); });
    errorColumn->addWidget(retry);
    errorColumn->addStretch(1);
    views_->setError(errorView_);

    emptyView_ = new QWidget(views_);
    emptyView_->setObjectName(u"sessionInventaireEmpty"_s);
    auto* emptyColumn = new QVBoxLayout(emptyView_);
    emptyColumn->addStretch(1);
    emptyColumn->addWidget(new EmptyStateWidget(KitIcon::box, u"Aucun article à compter"_s,
                                                u"Ce comptage ne contient aucune ligne d'inventaire."_s,
                                                emptyView_));
    emptyColumn->addStretch(1);
    views_->setEmpty(emptyView_);

    contentView_ = new QWidget(views_);
    contentView_->setObjectName(u"sessionInventaireContent"_s);
    auto* contentColumn = new QVBoxLayout(contentView_);
    contentColumn->setContentsMargins(0, 0, 0, 0);
    contentColumn->setSpacing(0);
    validatedBanner_ = new SessionBanner(KitIcon::padlock, u"Inventaire validé — non modifiable"_s,
                                         c.successText, contentView_);
    // This name and the one of the scan hint are the selectors of the page's style sheet; renaming
    // one here alone takes its ground away.
    validatedBanner_->setObjectName(u"sessionInventaireValide"_s);
    contentColumn->addWidget(validatedBanner_);
    scanHint_ =
        new SessionBanner(KitIcon::qrCode, u"Sur téléphone, scannez les codes-barres pour aller plus vite."_s,
                          c.textSecondary, contentView_);
    scanHint_->setObjectName(u"sessionInventaireScanHint"_s);
    contentColumn->addWidget(scanHint_);

    auto* scroll = verticalScrollArea(contentView_);
    scroll->setObjectName(u"sessionInventaireScroll"_s);
    auto* scrolled = new QWidget;
    scroll->setWidget(scrolled);
    auto* list = new QVBoxLayout(scrolled);
    list->setContentsMargins(kListMargin, kListMargin, kListMargin, kListMargin);
    list->setSpacing(0);
    auto* summary = new SessionCard(scrolled);
    summary->setObjectName(u"sessionInventaireSummary"_s);
    auto* summaryColumn = new QVBoxLayout(summary);
    summaryColumn->setContentsMargins(space::s20, space::s16, space::s20, space::s16);
    summaryColumn->setSpacing(space::s12);
    notes_ = new WrapLabel(summary);
    notes_->setObjectName(u"sessionInventaireNotes"_s);
    notes_->setWordWrap(true);
    t.bodyMedium.withColor(c.textPrimary).applyTo(notes_);
    summaryColumn->addWidget(notes_);
    auto* stats = new QWidget(summary);
    auto* statsFlow = new FlowLayout(stats, 32, 8);
    statsFlow->setContentsMargins(0, 0, 0, 0);
    comptees_ = summaryStat(u"Comptées"_s, stats, statsFlow);
    comptees_->setObjectName(u"sessionInventaireComptees"_s);
    avecEcart_ = summaryStat(u"Avec écart"_s, stats, statsFlow);
    avecEcart_->setObjectName(u"sessionInventaireAvecEcart"_s);
    summaryColumn->addWidget(stats);
    list->addWidget(summary);
    list->addSpacing(space::s24);
    // No row is made here. showContent() hands the column one entry per line, with the functions
    // that build its row or bring it up to date.
    rows_ = new LazyColumn(scrolled);
    rows_->setObjectName(u"sessionInventaireRows"_s);
    rows_->setSpacing(kRowGap);
    list->addWidget(rows_);
    // Room under the last row, shown and hidden together with the action bar.
    endSpace_ = new QWidget(scrolled);
    endSpace_->setFixedHeight(16);
    list->addWidget(endSpace_);
    list->addStretch(1);
    contentColumn->addWidget(scroll, 1);

    actionBar_ = new SessionActionBar(contentView_);
    auto* bar = new QHBoxLayout(actionBar_);
    bar->setContentsMargins(space::s24, space::s12, space::s24, space::s12);
    bar->setSpacing(space::s12);
    savingSpinner_ = new Spinner(14, 2.0, actionBar_);
    savingSpinner_->setColor(c.textSecondary);
    bar->addWidget(savingSpinner_, 0, Qt::AlignVCenter);
    saveIcon_ = new QLabel(actionBar_);
    bar->addWidget(saveIcon_, 0, Qt::AlignVCenter);
    auto* saveText = new ElidedLabel(QString(), 1, actionBar_);
    saveText->setObjectName(u"sessionInventaireSaveStatus"_s);
    // showSaveIndicator() casts this member back to ElidedLabel without a check, so the object
    // made here has to stay of that class.
    saveText_ = saveText;
    bar->addWidget(saveText_, 1, Qt::AlignVCenter);
    validate_ = new QPushButton(u"Valider l'inventaire"_s, actionBar_);
    validate_->setObjectName(u"sessionInventaireValidate"_s);
    validate_->setMinimumSize(180, 48);
    TavikButtonStyles::standard().applyTo(validate_, ButtonKind::filled);
    validate_->setMinimumSize(180, 48);
    // Centres the spinner inside the button. showContent() empties the button's text while the
    // spinner turns, so that they do not overlap, and the minimum size keeps the button from
    // shrinking meanwhile.
    auto* inButton = new QHBoxLayout(validate_);
    inButton->setContentsMargins(0, 0, 0, 0);
    validating_ = new Spinner(18, 2.0, validate_);
    validating_->setColor(c.white);
    validating_->hide();
    inButton->addWidget(validating_, 0, Qt::AlignCenter);
    connect(validate_, &QPushButton::clicked, this, [this] { onValidate(); });
    bar->addWidget(validate_, 0, Qt::AlignVCenter);
    contentColumn->addWidget(actionBar_);
    views_->setContent(contentView_);

    // The subscriptions come after all the widgets because those with FireImmediately call
    // render() before the constructor ends, and render() uses the views, labels and buttons built
    // above. The width matters to it for the title's size and for the phone form of the rows.
    widthWatcher_ = new WindowWidthWatcher(
        this, [](int width) { return sessionWidthBand(width); }, [this](int) { render(); });
    // Rights can change while the page is open. Losing the one to register a count makes the rows
    // read-only and hides the action bar, without a new load.
    scope_.listen(currentPermissionsProvider, this, [this](const auto&) { render(); });
    scope_.listen(
        stockInventoryCountDetailProvider(countId_), this,
        [this](const AsyncValue<StockInventoryCount>& value) {
            // Kept in a member because the other listeners call render() too, and they bring no
            // load state with them.
            loaded_ = value;
            render();
        },
        FireImmediately);
    // Each change of the form lands here, so the toast compares the message with the previous one:
    // an error that stays while another field changes is told once. On the first call there is no
    // previous state, and an error already present is shown.
    scope_.listen(
        sessionInventaireFormProvider(countId_), this,
        [this](const std::optional<SessionInventaireFormState>& previous,
               const SessionInventaireFormState& next) {
            // A refused validation fires it too, beside "Validation impossible".
            if (next.saveStatus == InventoryLineSaveStatus::error && next.saveError &&
                (!previous || previous->saveError != next.saveError)) {
                Toast::error(this, u"Sauvegarde échouée"_s, *next.saveError);
            }
            render();
        },
        FireImmediately);
}

bool SessionInventairePage::phoneLayout() const {
    return isMobile(this);
}

// Searches the rows in order. A position that gives null or a widget of another class fails the
// cast and is passed over; the result is null when no row carries the id, so the caller has to
// test it.
InventoryLineCountRow* SessionInventairePage::rowFor(const QString& lineId) const {
    for (int i = 0; i < rows_->count(); ++i) {
        if (auto* row = qobject_cast<InventoryLineCountRow*>(rows_->rowAt(i));
            row && row->lineId() == lineId) {
            return row;
        }
    }
    return nullptr;
}

void SessionInventairePage::showHeader(const QDateTime& date, InventoryCountStatut statut) {
    const int width = window() ? window()->width() : this->width();
    const int size = sessionTitleSize(width);
    // render() runs at each change of the form, so the style is applied again only when the size
    // differs. A window going from 700 to 800 wide takes the title from 18 to 22; from 800 to 900
    // only the text is set.
    if (size != titleSize_) {
        titleSize_ = size;
        AppTextStyle style = textStyles(this).titleLarge.weight(600).withColor(colors(this).textPrimary);
        style.size = size;
        title_->setTextStyle(style);
    }
    title_->setText(u"Inventaire du "_s + inventaireDateFr(date));
    showInventaireStatut(badge_, statut);
}

// Picks the view in a fixed order: error, loading, empty, then content. It reads the present state
// in full instead of taking what changed, so any listener can call it at any time and repeating it
// is harmless.
void SessionInventairePage::render() {
    const SessionInventaireFormState& form = scope_.notifier(sessionInventaireFormProvider(countId_)).state();
    const auto today = [this] { return scope_.read(clockProvider)->now().toLocalTime(); };
    // True while there is neither a value nor a settled error. After a retry that has no value to
    // keep, the state has an error and is loading again: this is true, the error test below is
    // false, and the loading view shows unless the form holds a count.
    const bool firstLoad = !loaded_.hasValue() && (loaded_.isLoading() || !loaded_.hasError());
    // Comes before the form's count is looked at, so a load that ended in error shows the error
    // view even when the form still has one. With no count to name, the header takes today's date
    // and the status in progress.
    if (loaded_.hasError() && !loaded_.isLoading()) {
        showHeader(today(), InventoryCountStatut::enCours);
        views_->showError();
        return;
    }
    // The form's count comes first, as it is the one the edits go through. The loaded one serves
    // until the form has its own.
    std::optional<StockInventoryCount> shown = form.count;
    if (!shown && !firstLoad) {
        shown = loaded_.valueOrNull();
    }
    if (!shown) {
        showHeader(today(), InventoryCountStatut::enCours);
        views_->showLoading();
        return;
    }
    showHeader(shown->dateInventaire, shown->statut);
    // The header above already has the real date and status, so an empty count is still named. The
    // summary and the action bar are part of the content view and do not show here.
    if (shown->lignes.isEmpty()) {
        views_->showEmpty();
        return;
    }
    // Both are needed: the right to register, and a count not yet validated. A validated count
    // stays read-only whatever the rights.
    const bool editable = readPermissionOptimistic(scope_, PermissionCode::inventaireRegister) &&
                          shown->statut != InventoryCountStatut::valide;
    // Filled before it is shown, so that the view does not come up with the figures of an earlier
    // render.
    showContent(*shown, form, editable);
    views_->showContent();
}

void SessionInventairePage::showContent(const StockInventoryCount& count,
                                        const SessionInventaireFormState& form, bool editable) {
    validatedBanner_->setVisible(count.statut == InventoryCountStatut::valide);
    scanHint_->setVisible(editable);
    actionBar_->setVisible(editable);
    endSpace_->setVisible(editable);

    // Trimmed first, so that notes made only of spaces hide the label and leave no blank line in
    // the card.
    const QString notes = count.notes.value_or(QString()).trimmed();
    notes_->setText(notes);
    notes_->setVisible(!notes.isEmpty());
    comptees_->setText(u"%1 / %2"_s.arg(count.lignesComptees).arg(count.totalLignes));
    avecEcart_->setText(QString::number(count.lignesAvecEcart));

    const bool phone = phoneLayout();
    // While a validation runs the rows refuse typing, but the action bar stays because `editable`
    // is still true: its button carries the spinner.
    const bool readOnly = !editable || form.isValidating;
    QList<LazyColumn::Entry> entries;
    entries.reserve(count.lignes.size());
    for (const StockInventoryLine& line : count.lignes) {
        InventoryLineCountView view{.line = line,
                                    .counted = form.countedValue(line),
                                    .ecart = form.difference(line),
                                    .saving = form.isBeingSaved(line),
                                    .readOnly = readOnly};
        // Made from everything the row is given to show, the phone form included. A field added to
        // the view has to count in stampOf() as well, or a change in it would leave the stamp the
        // same.
        const size_t stamp = InventoryLineCountRow::stampOf(view, phone);
        const QString lineId = line.id;
        // The order matters: a braced list is evaluated from first to last, so `build` copies the
        // view before `update` moves it away. The stamp and the id were taken before that for the
        // same reason.
        entries.append(LazyColumn::Entry{.key = lineId,
                                         .stamp = stamp,
                                         .build = [this, view, phone, lineId](QWidget* parent) -> QWidget* {
                                             return new InventoryLineCountRow(
                                                 view, phone,
                                                 [this, lineId](const QString& text) {
                                                     // The text goes to the form with the line's id and
                                                     // not its position, so it reaches the right line
                                                     // even if the list has been reordered since the row
                                                     // was built.
                                                     scope_.notifier(sessionInventaireFormProvider(countId_))
                                                         .setQuantiteReelle(lineId, text);
                                                 },
                                                 parent);
                                         },
                                         .update =
                                             [view = std::move(view), phone](QWidget* row) {
                                                 // The cast needs no check because `build` above
                                                 // makes no other class of row for this column.
                                                 return static_cast<InventoryLineCountRow*>(row)->follow(
                                                     view, phone);
                                             }});
    }
    rows_->setEntries(std::move(entries));
    showSaveIndicator(form);

    // Disabled while a validation runs, so that a second click cannot start another.
    validate_->setEnabled(!form.isValidating);
    validate_->setText(form.isValidating ? QString() : u"Valider l'inventaire"_s);
    validating_->setVisible(form.isValidating);
}

void SessionInventairePage::showSaveIndicator(const SessionInventaireFormState& form) {
    // The form changes far more often than its save status; without this test each render would
    // set the icon and the text style again. What is drawn below must therefore depend on the
    // status alone.
    if (shownStatus_ == form.saveStatus) {
        return;
    }
    shownStatus_ = form.saveStatus;
    const AppColors& c = colors(this);
    const AppTextStyle body = textStyles(this).bodyMedium.weight(600);
    auto* text = static_cast<ElidedLabel*>(saveText_);
    savingSpinner_->setVisible(form.saveStatus == InventoryLineSaveStatus::saving);
    switch (form.saveStatus) {
        case InventoryLineSaveStatus::idle:
            saveIcon_->hide();
            text->setText(QString());
            break;
        case InventoryLineSaveStatus::saving:
            saveIcon_->hide();
            text->setTextStyle(body.withColor(c.textSecondary));
            text->setText(u"Enregistrement..."_s);
            break;
        case InventoryLineSaveStatus::saved:
            saveIcon_->setPixmap(kitIconPixmap(KitIcon::checkCircle, 16, c.success));
            saveIcon_->show();
            text->setTextStyle(body.withColor(c.success));
            text->setText(u"Enregistré"_s);
            break;
        case InventoryLineSaveStatus::error:
            saveIcon_->setPixmap(kitIconPixmap(KitIcon::errorCircle, 16, c.error));
            saveIcon_->show();
            text->setTextStyle(body.withColor(c.error));
            text->setText(u"Erreur d'enregistrement"_s);
            break;
    }
}

// Runs in three steps: refuse while lines are uncounted, ask for confirmation, then let the form
// validate and tell the outcome. The count comes from the form or, failing that, from the last
// load, as in render(); with neither, the click does nothing.
void SessionInventairePage::onValidate() {
    const SessionInventaireFormState& form = scope_.notifier(sessionInventaireFormProvider(countId_)).state();
    std::optional<StockInventoryCount> shown = form.count;
    if (!shown) {
        shown = loaded_.valueOrNull();
    }
    if (!shown) {
        return;
    }
    const int uncounted = form.uncountedLines(*shown);
    if (uncounted > 0) {
        Toast::warning(this, u"Comptage incomplet"_s, uncountedText(uncounted));
        return;
    }
    launch(this, [this]() -> QCoro::Task<> {
        // The page can be closed during the question or during the validation. The pointer turns
        // null then, so it is tested after each wait, before a toast or scope_ is reached through
        // `this`.
        QPointer<SessionInventairePage> alive(this);
        auto asking = showConfirmDialog(
            this, ConfirmQuestion{
                      .title = u"Valider l'inventaire ?"_s,
                      .message = u"Les écarts seront appliqués au stock. Cette action est irréversible."_s,
                      .confirmLabel = u"Valider"_s,
                      .cancelLabel = u"Annuler"_s});
        const bool confirmed = co_await asking;
        if (!alive || !confirmed) {
            co_return;
        }
        // Asked for again here instead of keeping the state read before the question, which may
        // have changed while the dialog was open.
        SessionInventaireFormNotifier& form = scope_.notifier(sessionInventaireFormProvider(countId_));
        auto validating = form.validate();
        const bool validated = co_await validating;
        if (!alive) {
            co_return;
        }
        if (validated) {
            Toast::success(this, u"Inventaire validé"_s, u"Le stock a été ajusté."_s);
        } else {
            // The reason is read from the state after the validation ended, with a general text
            // when the form gives none.
            Toast::error(this, u"Validation impossible"_s,
                         scope_.notifier(sessionInventaireFormProvider(countId_))
                             .state()
                             .saveError.value_or(u"Réessayez."_s));
        }
    });
}

void SessionInventairePage::goBack() {
    const std::shared_ptr<AppRouter> router = scope_.read(appRouterProvider);
    // With a page beneath, going back returns to it as it was. When this page is the first of the
    // stack there is nothing to pop, so the list of counts takes its place and the button still
    // leads somewhere.
    Router& routes = router->router();
    if (routes.canPop()) {
        // Launched on the router and not on the page: leaving can destroy the page, and the
        // navigation must not depend on it to finish.
        launch(router.get(), routes.pop());
    } else {
        launch(router.get(), routes.replace(RouteNames::staffStocksInventaires));
    }
}

}  // namespace tavik::stocks
