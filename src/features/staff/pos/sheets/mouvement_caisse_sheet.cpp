/*
 * Builds the cash desk sheet: the drawer's theoretical cash on top, then one tab for cash
 * movements and one for closing the till. The chosen type, the pending cash sale and the
 * submitting flag live in the form controller's state, while the amount and motive stay in their
 * text fields until they are submitted. A tap on a tile goes through chooseType() to the
 * controller, and its new state comes back through a listener that makes refresh() update the
 * tiles, the form and the footer. onValider() then sends either the pending sale or the typed
 * amount and motive, and closes the sheet on success.
 */
#include "features/staff/pos/sheets/mouvement_caisse_sheet.h"

#include "core/auth/auth_providers.h"
#include "core/permissions/current_permissions.h"
#include "core/printing/receipt_text.h"
#include "core/utils/date_format.h"
#include "core/utils/money.h"
#include "features/staff/pos/sheets/cash_pending_sheet.h"
#include "features/staff/pos/sheets/cloture_caisse_sheet_content.h"
#include "features/staff/pos/state/cloture_caisse_providers.h"
#include "features/staff/pos/state/mouvement_caisse_form_controller.h"
#include "features/staff/pos/utils/caisse_form_rules.h"
#include "features/staff/pos/widgets/pos_widget_parts.h"
#include "platform/async/launch.h"
#include "platform/time/clock_provider.h"
#include "shared/components/kit_divider.h"
#include "shared/components/kit_icon.h"
#include "shared/components/kit_label.h"
#include "shared/components/kit_text_field.h"
#include "shared/components/tavik_modal.h"
#include "shared/components/tavik_sheet_footer.h"
#include "shared/components/toast/toast.h"
#include "shared/layouts/flow_layout.h"
#include "shared/utils/style_property.h"
#include "shared/widgets/fitting_scroll_area.h"
#include "shared/widgets/kit_tab_bar.h"
#include "theme/app_metrics.h"
#include "theme/context_extensions.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QStackedWidget>
#include <QTabBar>
#include <QVBoxLayout>

namespace tavik::pos {
namespace {

// What one tile needs. The code is at once the key of typeCards_ and the value compared with the
// form state's mouvementType, so a tile and its type stay tied through that text alone. An empty
// permission means the tile is shown whoever is signed in.
struct MouvementTypeSpec {
    const char* code;
    const char* title;
    const char* text;
    KitIcon icon;
    std::optional<PermissionCode> permission;
};

// The order here is the order of the tiles on screen. A row added here gets its tile, its tap and
// its visibility without more code, and any code other than VENTE_ESPECES leads to the amount and
// motive form. Titles and texts hold accents and are read as UTF-8, whereas the codes are read as
// Latin-1 and should stay plain ASCII.
const MouvementTypeSpec kMouvementTypes[] = {
    {"APPORT", "Apport", "Ajout d'espèces dans la caisse", KitIcon::plus, PermissionCode::cashMovementApport},
    {"VENTE_ESPECES", "Vente espèce", "Ajout des espèces d'un paiement dans la caisse", KitIcon::plus,
     std::nullopt},
    {"RETRAIT_COFFRE", "Retrait coffre", "Ajout d'espèces dans la caisse depuis le coffre", KitIcon::plus,
     PermissionCode::cashMovementRetraitCoffre},
    {"SORTIE", "Sortie", "Retirer des espèces de la caisse", KitIcon::minus,
     PermissionCode::cashMovementSortie},
    {"DEPOT_COFFRE", "Dépôt coffre", "Retirer des espèces de la caisse vers le coffre", KitIcon::minus,
     PermissionCode::cashMovementDepotCoffre},
};

// Must be spelled as in the table above. It marks the one type that deposits an existing payment
// instead of a typed amount, and chooseType(), refresh() and onValider() each branch on it.
const QString kVenteEspeces = QStringLiteral("VENTE_ESPECES");

// Read once, when the header is built, so the time shown is that of opening and does not move on.
// For a device "Caisse 1" and a user "Léa Petit" the result is "Caisse 1 • Léa Petit • " followed
// by the formatted date.
QString mouvementSubtitle(const Scope& scope) {
    QString device;
    QString user;
    const AuthState auth = scope.read(authNotifierProvider);
    if (const auto* op = std::get_if<AuthStateAuthenticatedDeviceOperator>(&auth)) {
        device = op->device.name;
        user = op->user.firstName + u' ' + op->user.lastName;
    }
    const QDateTime now = scope.read(clockProvider)->now();
    // A till not signed in as a terminal's operator has no device or name to show: the date stands
    // alone rather than behind empty parts and their bullets.
    QStringList parts{device, user.trimmed(), formatFRDateHourMin(now.toString(Qt::ISODateWithMs))};
    // A null QString equals an empty one in Qt, so this also drops a user whose two names are
    // empty: the joining space alone is trimmed away to an empty text just above.
    parts.removeAll(QString());
    return parts.join(QStringLiteral(" • "));
}

// A movement type's tile: the whole tile is the tap target.
class MouvementTypeCard : public QFrame {
  public:
    // onTap is called without a test on release, so it must hold a function: calling an empty
    // std::function throws.
    MouvementTypeCard(std::function<void()> onTap, QWidget* parent)
        : QFrame(parent), onTap_(std::move(onTap)) {
        setCursor(Qt::PointingHandCursor);
    }

  protected:
    // Qt goes on sending the mouse to the widget that was pressed until the button is released. A
    // press that slides off the tile therefore still ends here, but with a position outside
    // rect(), and it does not count as a tap.
    void mouseReleaseEvent(QMouseEvent* event) override {
        if (rect().contains(event->position().toPoint())) {
            onTap_();
        }
    }

  private:
    std::function<void()> onTap_;
};

// The sheet's one sheet: the drawer's balance line, the movement types' tiles (property "chosen"
// for the one picked), the cash sale's card, and the closing form's boxes.
QString mouvementCaisseRules(const AppColors& c) {
    // The selectors match the object names set while building, so renaming a widget there without
    // changing it here loses its look. The colours fill %1 border, %2 surface, %3 soft accent and
    // %4 accent. The closing form's rules are joined after arg() has run, so a percent sign in
    // them is not taken for a marker.
    return QStringLiteral(
               "QFrame#soldeTiroirLigne { border: 1px solid %1; border-radius: " TAVIK_SHEET_RADIUS(card) "; }\n"
               "QFrame#mouvementTypeCard { background: %2; border: 1px solid %1; border-radius: " TAVIK_SHEET_RADIUS(control) "; }\n"
               "QFrame#mouvementTypeCard[chosen=\"true\"] { background: %3; border: 2px solid %4; }\n"
               "QFrame#venteADeposerCard { border: 1px solid %1; border-radius: " TAVIK_SHEET_RADIUS(control) "; }\n"
               "QLabel#venteADeposerTicket { background: %3; border-radius: " TAVIK_SHEET_RADIUS(chip) "; padding: 4px 10px; }\n")
               .arg(sheetColor(c.border), sheetColor(c.surface), sheetColor(c.accentSoft),
                    sheetColor(c.accent)) +
           clotureCaisseRules(c);
}

}  // namespace

// The order matters: the widgets are all built first and the listeners come last, because
// FireImmediately runs refresh() and refreshSolde() during construction, and both dereference the
// labels, tiles and footer made by the two build methods.
MouvementCaisseSheet::MouvementCaisseSheet(Scope scope, QWidget* parent)
    : KitCard(Fill::card, 1320, 20, parent), scope_(scope) {
    setObjectName(QStringLiteral("mouvementCaisseSheet"));
    setMaximumHeight(1200);
    setStyleSheet(mouvementCaisseRules(colors(this)));
    auto* body = new QWidget;
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(space::s20, space::s20, space::s20, space::s16);
    column->setSpacing(space::s12);
    column->addWidget(buildHeader());
    tabs_ = new KitTabBar(body);
    tabs_->setObjectName(QStringLiteral("mouvementCaisseTabs"));
    tabs_->addTab(QStringLiteral("Mouvements"));
    tabs_->addTab(QStringLiteral("Clôturer la caisse"));
    tabs_->setExpanding(true);
    tabs_->setDrawBase(false);
    column->addWidget(tabs_);
    auto* pages = new QStackedWidget(body);
    // Pages are added in the order of the tabs, 0 for the movements and 1 for the closing, since
    // the tab's index is passed on unchanged as the page's index. A tab inserted in one place has
    // to be inserted in the other.
    pages->addWidget(buildMouvementsTab());
    // The movements page brings its own scroll area so that its footer stays in place below it.
    // The closing content is wrapped whole here instead.
    auto* clotureScroll = new FittingScrollArea(pages);
    clotureScroll->setFrameShape(QFrame::NoFrame);
    clotureScroll->setWidgetResizable(true);
    clotureScroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    cloture_ = new ClotureCaisseSheetContent(scope_, clotureScroll);
    clotureScroll->setWidget(cloture_);
    pages->addWidget(clotureScroll);
    // The bar already picked its first tab before this connection, and that change is not seen
    // here. Nothing is lost, as a stacked widget also starts on its first page.
    connect(tabs_, &QTabBar::currentChanged, pages, &QStackedWidget::setCurrentIndex);
    column->addWidget(pages, 1);
    setContent(body);

    // The state handed to the callback is ignored and refresh() reads the provider again, which
    // lets the permissions listener below share the same method.
    scope_.listen(
        mouvementCaisseFormControllerProvider, this, [this](const MouvementCaisseFormState&) { refresh(); },
        FireImmediately);
    scope_.listen(
        soldeTiroirReleveProvider, this,
        [this](const AsyncValue<std::optional<SoldeTiroirReleve>>&) { refreshSolde(); }, FireImmediately);
    // Permissions may change while the sheet is open, and the tiles are then shown or hidden again
    // without reopening it.
    scope_.listen(
        currentPermissionsProvider, this, [this](const AsyncValue<PermissionSet>&) { refresh(); },
        FireImmediately);
}

// Only lays out the balance line, with its two labels left empty: refreshSolde() fills them and
// decides whether the line is shown. soldeLine_ is kept as a field so that the frame, icon and
// caption can be hidden together.
QWidget* MouvementCaisseSheet::buildHeader() {
    const AppColors& c = colors(this);
    const AppTextStyles& t = textStyles(this);
    auto* header = new QWidget(this);
    auto* column = new QVBoxLayout(header);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(space::s6);
    column->addWidget(kitLabel(QStringLiteral("Actions caisse"),
                               t.titleLarge.withColor(c.textPrimary).weight(700), header));
    column->addWidget(kitLabel(mouvementSubtitle(scope_), t.bodyMedium.withColor(c.textSecondary), header,
                               QStringLiteral("mouvementSubtitle")));
    soldeLine_ = new QFrame(header);
    soldeLine_->setObjectName(QStringLiteral("soldeTiroirLigne"));
    auto* row = new QHBoxLayout(soldeLine_);
    row->setContentsMargins(space::s12, space::s8, space::s12, space::s8);
    auto* icon = new QLabel(soldeLine_);
    icon->setPixmap(kitIconPixmap(KitIcon::savings, 20, c.textSecondary));
    row->addWidget(icon);
    row->addWidget(kitLabel(QStringLiteral("Espèces théoriques en tiroir"),
                            t.bodyMedium.withColor(c.textPrimary), soldeLine_),
                   1);
    auto* values = new QVBoxLayout;
    values->setSpacing(0);
    solde_ = kitLabel({}, t.bodyLarge.withColor(c.textPrimary).weight(800), soldeLine_,
                      QStringLiteral("soldeTiroir"), LabelWrap::oneLine);
    solde_->setAlignment(Qt::AlignRight);
    values->addWidget(solde_);
    soldeTime_ = kitLabel({}, t.caption.withColor(c.textSecondary), soldeLine_,
                          QStringLiteral("soldeTiroirReleve"), LabelWrap::oneLine);
    soldeTime_->setAlignment(Qt::AlignRight);
    values->addWidget(soldeTime_);
    row->addLayout(values);
    column->addWidget(soldeLine_);
    return header;
}

// Builds both the amount and motive form and the card of the sale to deposit, one under the other.
// refresh() shows at most one of them, and neither before a type is chosen. The footer is added
// outside the scroll area, so "Annuler" and "Valider" stay in view however long the content is.
QWidget* MouvementCaisseSheet::buildMouvementsTab() {
    const AppColors& c = colors(this);
    const AppTextStyles& t = textStyles(this);
    auto* tab = new QWidget;
    auto* outer = new QVBoxLayout(tab);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* scroll = new FittingScrollArea(tab);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* inner = new QWidget(scroll);
    auto* column = new QVBoxLayout(inner);
    column->setContentsMargins(0, space::s4, 0, space::s4);
    column->setSpacing(space::s10);
    column->addWidget(kitLabel(QStringLiteral("TYPE MOUVEMENT"),
                               t.labelMedium.withColor(c.textSecondary).weight(700), inner));
    auto* cards = new QWidget(inner);
    auto* flow = new FlowLayout(cards, 10, 10);
    flow->setLinesCentred(true);
    for (const MouvementTypeSpec& spec : kMouvementTypes) {
        // The tap's lambda keeps its own copy of this text, since the local variable is gone at
        // the end of the turn, long before a tap.
        const QString code = QString::fromLatin1(spec.code);
        auto* card = new MouvementTypeCard([this, code] { chooseType(code); }, cards);
        card->setObjectName(QStringLiteral("mouvementTypeCard"));
        card->setProperty("code", code);
        card->setAccessibleName(QString::fromUtf8(spec.title));
        // Five tiles side by side with gaps of 10 need 5 × 250 + 4 × 10 = 1290 pixels. With less
        // width the flow layout breaks them into several centred lines.
        card->setFixedSize(250, 100);
        auto* cardColumn = new QVBoxLayout(card);
        cardColumn->setContentsMargins(space::s14, space::s10, space::s14, space::s10);
        auto* first = new QHBoxLayout;
        auto* icon = new QLabel(card);
        icon->setPixmap(kitIconPixmap(spec.icon, 18, c.textPrimary));
        first->addWidget(icon);
        first->addWidget(
            kitLabel(QString::fromUtf8(spec.title), t.bodyLarge.withColor(c.textPrimary).weight(700), card,
                     QStringLiteral("mouvementTypeTitle"), LabelWrap::oneLine),
            1);
        cardColumn->addLayout(first);
        cardColumn->addWidget(
            kitLabel(QString::fromUtf8(spec.text), t.bodySmall.withColor(c.textSecondary), card));
        // Lets the mouse pass through the labels, so that press and release reach the card itself,
        // in the coordinates its rect() test expects. It has to come after the icon, title and
        // text are created, because findChildren() sees only the children that exist by then.
        for (QLabel* label : card->findChildren<QLabel*>()) {
            label->setAttribute(Qt::WA_TransparentForMouseEvents);
        }
        flow->addWidget(card);
        // The map only looks tiles up by code and does not own them; their parent widget does.
        // refresh() dereferences what it finds here without a test, so no row of the table may be
        // skipped in this loop.
        typeCards_.insert(code, card);
    }
    column->addWidget(cards);

    form_ = new QWidget(inner);
    auto* formColumn = new QVBoxLayout(form_);
    formColumn->setContentsMargins(0, 0, 0, 0);
    formColumn->setSpacing(space::s6);
    const AppTextStyle captionStyle = t.labelMedium.withColor(c.textSecondary).weight(700);
    // The input hint guides on-screen keyboards but does not stop other characters from a physical
    // one, hence the validation of the text at each change and again on "Valider".
    montant_ = new KitTextField({.label = QStringLiteral("MONTANT"),
                                 .objectName = QStringLiteral("mouvementMontantField"),
                                 .hints = Qt::ImhFormattedNumbersOnly,
                                 .placeholder = QStringLiteral("Entrez un montant..."),
                                 .look = KitTextField::Look::standard,
                                 .spacing = formColumn->spacing(),
                                 .captionStyle = captionStyle},
                                form_);
    // The field, not its edit: an edit narrower than its row would sit in the middle of it.
    montant_->setMaximumWidth(300);
    montant_->lineEdit()->setMinimumHeight(44);
    montant_->lineEdit()->addAction(QIcon(kitIconPixmap(KitIcon::euro, 18, c.textSecondary)),
                                    QLineEdit::TrailingPosition);
    montant_->onChanged([this](const QString&) { validateFields(); });
    formColumn->addWidget(montant_);
    motif_ = new KitTextField({.label = QStringLiteral("MOTIF"),
                               .objectName = QStringLiteral("mouvementMotifField"),
                               .maxLines = 5,
                               .placeholder = QStringLiteral("Entrez un motif..."),
                               .look = KitTextField::Look::standard,
                               .spacing = formColumn->spacing(),
                               .captionStyle = captionStyle},
                              form_);
    // As tall as five lines and more when the sheet has room, as the motive was before it had a caption.
    QPlainTextEdit* motifEdit = motif_->textEdit();
    // With a line spacing of 18 pixels, for example, this gives 5 × 18 + 16 = 106 pixels at least.
    motifEdit->setMinimumHeight(motifEdit->fontMetrics().lineSpacing() * 5 + 16);
    // Lifts the upper bound, so the layout can hand spare height to the motive instead of stopping
    // at the minimum set above.
    motifEdit->setMaximumHeight(QWIDGETSIZE_MAX);
    motif_->onChanged([this](const QString&) { validateFields(); });
    formColumn->addWidget(motif_);
    column->addWidget(form_);

    // Stands in for the form when the cash of a sale is deposited. Its labels start empty and are
    // filled by refresh() once the controller holds a pending payment, and the amount is shown
    // here, not typed.
    depot_ = new QWidget(inner);
    auto* depotColumn = new QVBoxLayout(depot_);
    depotColumn->setContentsMargins(0, 0, 0, 0);
    depotColumn->addWidget(kitLabel(QStringLiteral("VENTE À DÉPOSER"),
                                    t.labelMedium.withColor(c.textSecondary).weight(700), depot_));
    auto* depotCard = new QFrame(depot_);
    depotCard->setObjectName(QStringLiteral("venteADeposerCard"));
    auto* depotCardColumn = new QVBoxLayout(depotCard);
    auto* depotFirst = new QHBoxLayout;
    depotTicket_ = kitLabel({}, t.bodyMedium.withColor(c.accentStrong).weight(700), depotCard,
                            QStringLiteral("venteADeposerTicket"), LabelWrap::oneLine);
    depotFirst->addWidget(depotTicket_);
    depotFirst->addStretch();
    depotBy_ =
        kitLabel({}, t.bodySmall.withColor(c.textSecondary), depotCard, QStringLiteral("venteADeposerBy"));
    depotBy_->setAlignment(Qt::AlignRight);
    depotFirst->addWidget(depotBy_, 1);
    depotCardColumn->addLayout(depotFirst);
    depotCardColumn->addWidget(new KitDivider(depotCard));
    auto* amountRow = new QHBoxLayout;
    amountRow->addWidget(kitLabel(QStringLiteral("Montant"), t.bodyLarge.withColor(c.textPrimary), depotCard,
                                  LabelWrap::oneLine));
    amountRow->addStretch();
    depotAmount_ = kitLabel({}, t.titleMedium.withColor(c.textPrimary).weight(800), depotCard,
                            QStringLiteral("venteADeposerMontant"), LabelWrap::oneLine);
    amountRow->addWidget(depotAmount_);
    depotCardColumn->addLayout(amountRow);
    depotColumn->addWidget(depotCard);
    column->addWidget(depot_);
    column->addStretch();
    scroll->setWidget(inner);
    outer->addWidget(scroll, 1);

    // No primary action is given here: refresh() sets or withdraws it as the state changes.
    TavikSheetFooter::Config config;
    config.primaryLabel = QStringLiteral("Valider");
    config.primaryIcon = KitIcon::swapVertical;
    config.cancelLabel = QStringLiteral("Annuler");
    config.onCancel = [this] { closeTavikModal(this); };
    footer_ = new TavikSheetFooter(config, tab);
    outer->addWidget(footer_);
    return tab;
}

// Handles three cases: a first reading under way shows the waiting text, a reading at hand shows
// its amount and time, and anything else, such as an error or an empty result, hides the whole
// line.
void MouvementCaisseSheet::refreshSolde() {
    const AsyncValue<std::optional<SoldeTiroirReleve>> value = scope_.read(soldeTiroirReleveProvider);
    // A new reading that starts while a former value is still held does not count here, so the
    // former amount stays on screen instead of flickering back to the waiting text.
    const bool reading = value.isLoading() && !value.hasValue();
    const bool available = value.hasValue() && value.value().has_value();
    soldeLine_->setVisible(reading || available);
    if (available) {
        solde_->setText(formatPriceDoubleToFrench(value.value()->solde));
        soldeTime_->setText(QStringLiteral("Relevé à ") +
                            formatHourMinute(value.value()->releveA.toString(Qt::ISODateWithMs)));
        soldeTime_->show();
    } else {
        // Also reached when the line has just been hidden, where this text is not seen.
        solde_->setText(QStringLiteral("Lecture en cours…"));
        soldeTime_->hide();
    }
}

// Brings the whole movements tab in line with the current state. It can run at any time and as
// often as needed, since it rebuilds nothing and depends only on the providers. Text already typed
// is left alone, so going from APPORT to SORTIE keeps the amount and motive.
void MouvementCaisseSheet::refresh() {
    const MouvementCaisseFormState state = scope_.read(mouvementCaisseFormControllerProvider);
    for (const MouvementTypeSpec& spec : kMouvementTypes) {
        QWidget* card = typeCards_.value(QString::fromLatin1(spec.code));
        card->setVisible(!spec.permission || readPermissionOptimistic(scope_, *spec.permission));
        // The state's type is optional, and an empty optional equals no text, so before the first
        // choice this is false for every tile.
        const bool chosen = state.mouvementType == QString::fromLatin1(spec.code);
        // The sheet's rules read the property: only a tile whose choice changed is matched again.
        if (card->property("chosen").toBool() != chosen) {
            card->setProperty("chosen", chosen);
            // Qt does not match style rules again by itself when a dynamic property changes, so
            // without this the tile would keep its former border and background.
            restyle(card);
        }
    }
    const bool depot = state.mouvementType == kVenteEspeces;
    form_->setVisible(state.mouvementType.has_value() && !depot);
    depot_->setVisible(depot && state.cashPending.has_value());
    // When the payment is cleared the labels keep their last text, which does no harm because
    // depot_ has just been hidden. Filling them is thus skipped rather than done with blanks.
    if (state.cashPending) {
        const CashPendingPayment& p = *state.cashPending;
        depotTicket_->setText(cashPendingTicketLine(p));
        // A missing first or last name counts as an empty text, so the label keeps its two lines,
        // the person and then the date of payment.
        depotBy_->setText(QStringLiteral("Pris en charge par ") + p.userPrenom.value_or(QString()) + u' ' +
                          p.userNom.value_or(QString()) + QStringLiteral("\nle ") +
                          formatFRDateHourMin(p.datePaiement.toString(Qt::ISODateWithMs)));
        depotAmount_->setText(formatPriceDoubleToFrench(p.montant));
    }
    // The amount and motive are left out of this test on purpose of the flow: with SORTIE chosen
    // and an empty amount the action is present, and onValider() is what turns the tap down. While
    // a submission runs the action is withdrawn, so a second tap cannot send the movement twice.
    const bool ready =
        state.mouvementType.has_value() && !state.isSubmitting && (!depot || state.cashPending);
    footer_->setOnPrimary(ready ? TavikSheetFooter::Action([this] { onValider(); })
                                : TavikSheetFooter::Action());
    footer_->setSubmitting(state.isSubmitting);
    validateFields();
}

QLineEdit* MouvementCaisseSheet::montantField() const {
    return montant_->lineEdit();
}

QPlainTextEdit* MouvementCaisseSheet::motifField() const {
    return motif_->textEdit();
}

// The validators return a message for a refused text and an empty optional for a good one, and
// setError() takes either, so a corrected field loses its message in the same call. Both fields
// are checked whichever of them changed.
void MouvementCaisseSheet::validateFields() {
    montant_->setError(validateMontantMouvement(montant_->text()));
    motif_->setError(validateMotifMouvement(motif_->text()));
}

// Most types are selected at once. For VENTE_ESPECES the sheet of pending payments comes first,
// and the controller is told only after a payment is picked, so closing that sheet without a
// choice leaves the former type selected.
void MouvementCaisseSheet::chooseType(const QString& code) {
    if (code != kVenteEspeces) {
        scope_.notifier(mouvementCaisseFormControllerProvider).selectType(code);
        return;
    }
    // This sheet may be destroyed while the other one is open. The guarded pointer then reads as
    // null, and the scope is copied so that the code after the wait need not reach it through the
    // sheet.
    launch(this, [self = QPointer<MouvementCaisseSheet>(this), scope = scope_]() -> QCoro::Task<> {
        const std::optional<CashPendingPayment> payment = co_await showCashPendingSheet(self, scope);
        if (self && payment) {
            scope.notifier(mouvementCaisseFormControllerProvider).selectCashPending(*payment);
        }
    });
}

// Takes one of two paths according to the type held at the moment of the tap. The deposit relies
// on the payment already in the controller, while the other types check and parse the fields
// first. Both test the sheet after waiting and share the same handling of a refusal.
void MouvementCaisseSheet::onValider() {
    MouvementCaisseFormController& controller = scope_.notifier(mouvementCaisseFormControllerProvider);
    const MouvementCaisseFormState state = controller.state();
    QPointer<MouvementCaisseSheet> self(this);
    const Scope scope = scope_;
    // Reads the error from the state as it is after the submission, not from the copy taken at the
    // tap, and shows it before clearErrors() removes it. It captures nothing, so both coroutines
    // can keep a copy beyond the end of onValider().
    const auto refused = [](MouvementCaisseSheet* sheet, const Scope& scope) {
        MouvementCaisseFormController& form = scope.notifier(mouvementCaisseFormControllerProvider);
        Toast::error(sheet, QStringLiteral("Erreur"), frMessageForMouvementCode(form.state().globalError));
        form.clearErrors();
    };
    if (state.mouvementType == kVenteEspeces) {
        launch(this, [self, scope, refused]() -> QCoro::Task<> {
            const bool ok = co_await scope.notifier(mouvementCaisseFormControllerProvider).submitDropCash();
            // If the sheet went away during the request there is nothing left to carry a toast or
            // to close. The submission itself has already finished by this point.
            if (!self) {
                co_return;
            }
            if (ok) {
                Toast::success(self, QStringLiteral("Dépôt enregistré"),
                               QStringLiteral("Le dépôt d'espèces a bien été enregistré."));
                closeTavikModal(self);
                co_return;
            }
            refused(self, scope);
        });
        return;
    }
    // "Valider" can be tapped with refused text in the fields, so the check is made again here.
    // The messages are already under the fields and a plain return is enough.
    if (validateMontantMouvement(montant_->text()) || validateMotifMouvement(motif_->text())) {
        return;
    }
    // Validation and parsing are two separate functions, so the parsed value is tested on its own
    // before it is dereferenced for the submission.
    const std::optional<double> montant = parseMontantMouvement(montant_->text());
    if (!montant) {
        return;
    }
    // Taken before the coroutine starts and captured by value, like the amount, so typing during
    // the request does not change what is sent.
    const QString motif = motif_->text().trimmed();
    launch(this, [self, scope, refused, motif, value = *montant]() -> QCoro::Task<> {
        const MouvementCaisseSubmitResult result =
            co_await scope.notifier(mouvementCaisseFormControllerProvider).submit(motif, value);
        if (!self) {
            co_return;
        }
        if (result.ok) {
            Toast::success(self, QStringLiteral("Mouvement enregistré"),
                           QStringLiteral("Le mouvement de caisse a bien été enregistré."));
            // A failed local print does not turn the movement into a failure: the success toast
            // has been shown, this one is added, and the sheet still closes, which keeps the user
            // from entering the same movement twice.
            if (result.localPrintFailed) {
                Toast::error(self, QStringLiteral("Erreur"),
                             QStringLiteral("Veuillez vérifier la connexion à l'imprimante"));
            }
            closeTavikModal(self);
            co_return;
        }
        // The sheet stays open with the fields untouched, so the user can correct them or try
        // again.
        refused(self, scope);
    });
}

// The sheet is created without a parent and its ownership is moved into the modal call, so the
// caller gets no pointer to it and must not expect one after the wait.
QCoro::Task<> showMouvementCaisseSheet(QWidget* context, Scope scope) {
    TavikModalOptions options;
    options.isScrollControlled = true;
    co_await showTavikModal(context, std::make_unique<MouvementCaisseSheet>(scope), options);
}

}  // namespace tavik::pos
