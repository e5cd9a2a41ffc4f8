/*
 * Shows the form that creates a booking and turns what the staff enter into calls on one shared
 * form notifier. Data goes round in a loop: a widget's callback changes the form state, the
 * listener calls render(), and render() fills the widgets again from the providers. The day's
 * slots are followed separately by watchDay(), which changes its subscription when the date or the
 * party size changes. submit() waits for the creation, then closes the sheet, points at the first
 * field in error, or turns to a second page when the hold link's SMS failed. Code that runs after
 * a wait or a timer first checks that the sheet is still shown.
 */
#include "features/staff/reservations/widgets/create_reservation_sheet.h"

#include "core/utils/date_format.h"
#include "core/utils/reservation_rules.h"
#include "features/staff/reservations/config/models/reservation_config.h"
#include "features/staff/reservations/config/state/reservation_config_controller.h"
#include "features/staff/reservations/state/create_reservation_form_notifier.h"
#include "features/staff/reservations/state/reservation_hold_link_surfaces_policy.h"
#include "features/staff/reservations/state/reservation_hold_policy.h"
#include "features/staff/reservations/utils/create_reservation_texts.h"
#include "features/staff/reservations/widgets/date_rail.h"
#include "features/staff/reservations/widgets/party_size_pad.h"
#include "features/staff/reservations/widgets/placement_card.h"
#include "features/staff/reservations/widgets/slot_chips_ribbon.h"
#include "features/staff/reservations/widgets/table_select_map_overlay.h"
#include "platform/async/launch.h"
#include "platform/os/os_services_provider.h"
#include "platform/time/clock_provider.h"
#include "shared/components/elided_label.h"
#include "shared/components/kit_accessible.h"
#include "shared/components/kit_chip.h"
#include "shared/components/kit_icon.h"
#include "shared/components/kit_notice.h"
#include "shared/components/kit_text_field.h"
#include "shared/components/tavik_button_styles.h"
#include "shared/components/tavik_modal.h"
#include "shared/components/tavik_sheet_footer.h"
#include "shared/components/toast/toast.h"
#include "shared/components/toggle_switch.h"
#include "shared/forms/field_errors.h"
#include "shared/layouts/flow_layout.h"
#include "shared/widgets/fitting_scroll_area.h"
#include "shared/widgets/icon_button.h"
#include "shared/widgets/kit_page_states.h"
#include "theme/app_colors.h"
#include "theme/app_metrics.h"
#include "theme/context_extensions.h"

#include <QAbstractButton>
#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedLayout>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

namespace tavik::reservations {

using namespace Qt::StringLiterals;

namespace {

// From a window width of 640 the sheet is fixed at 620, which leaves at least 10 pixels on each
// side when centred; below that it takes the width it is given. The height share caps a sheet at
// 920 pixels in a window 1000 high.
constexpr int kSheetWideWidth = 620;
constexpr int kSheetWideFrom = 640;
constexpr double kSheetMaxHeightShare = 0.92;

// False once the sheet is destroyed or its overlay has begun to close, so late results do not act
// on a sheet that is leaving the screen. A sheet outside any overlay counts as shown.
bool creationSheetShown(const QPointer<CreateReservationSheet>& sheet) {
    if (!sheet) {
        return false;
    }
    const TavikModalOverlay* overlay = TavikModalOverlay::of(sheet);
    return !overlay || !overlay->isClosing();
}

// Created hidden and without a parent; the layout it is added to gives it one. The context widget
// only serves to look up the theme.
QLabel* creationFieldError(QWidget* context, const QString& name) {
    auto* label = new QLabel;
    label->setObjectName(name);
    label->setWordWrap(true);
    textStyles(context).bodySmall.withColor(colors(context).error).applyTo(label);
    makeAccessibleFieldMessage(label);
    label->hide();
    return label;
}

// The message under `field`, shown once the user tried to create: the field's description, raised
// to a screen reader as it comes.
void showFieldError(QWidget* field, QLabel* label, const std::optional<QString>& message, bool showErrors) {
    // Until showErrors is set, a validator's message is dropped here, so an untouched form does
    // not open covered in errors. The label, its text and the accessible description all follow
    // the same value and cannot disagree.
    const std::optional<QString> shown = showErrors ? message : std::nullopt;
    label->setVisible(shown.has_value());
    label->setText(shown.value_or(QString()));
    setAccessibleFieldError(field, label, shown);
}

// Returns the wrapping field for the layout; callers take its inner line edit to connect signals
// and to move the focus.
KitTextField* creationLineEdit(const QString& name, const QString& hint) {
    auto* field =
        new KitTextField({.objectName = name, .look = KitTextField::Look::standard, .bareEdit = true});
    QLineEdit* edit = field->lineEdit();
    edit->setPlaceholderText(hint);
    edit->setMinimumHeight(44);
    return field;
}

// The sheet's one sheet: its box, its scrolling body, the slots' placeholders, the hold link's box,
// the recap bar, and the rules of the date rail and the placement card it holds.
QString createReservationSheetRules(const AppColors& c) {
    // The arguments fill %1 to %5 in order, and %2 is used twice so that a placeholder's text has
    // the colour of its ground and cannot be read. The rail's and the card's rules are appended
    // after arg(), so a percent sign in them is not taken for a marker. The wash colour is forced
    // to full opacity.
    return u"#createReservationSheet { background: %1; border-radius: " TAVIK_SHEET_RADIUS(block) "; }\n"
           "#createReservationScroll, #createReservationScroll QScrollArea, #createReservationBody "
           "{ background: transparent; }\n"
           "QLabel#slotPlaceholder { background: %2; color: %2; border-radius: " TAVIK_SHEET_RADIUS(card) "; padding: 0 12px; }\n"
           "#holdLinkSwitch { background: %3; border: 1px solid %4; border-radius: " TAVIK_SHEET_RADIUS(card) "; }\n"
           "#createReservationRecapBar { background: %5; border-radius: " TAVIK_SHEET_RADIUS(card) "; }\n"_s.arg(
               sheetColor(c.surfaceRaised), sheetColor(c.skeletonBase), sheetColor(c.surface),
               sheetColor(c.border), sheetColor(withAlpha(c.primaryWash, 255))) +
           dateRailRules() + placementCardRules(c);
}

}  // namespace

// Both pages are built before the listeners are registered, because render() writes to widgets
// that buildForm() creates. The opening values wait in members until the timer below hands them to
// the form.
CreateReservationSheet::CreateReservationSheet(Scope scope, std::optional<QDateTime> initialSlotAtUtc,
                                               std::optional<QString> initialTableId, QWidget* parent)
    : QWidget(parent),
      scope_(scope),
      initialSlotAtUtc_(std::move(initialSlotAtUtc)),
      initialTableId_(std::move(initialTableId)) {
    setObjectName(u"createReservationSheet"_s);
    // A plain QWidget subclass does not paint a style sheet background without this attribute, and
    // the sheet's box rule would have no effect.
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(createReservationSheetRules(colors(this)));
    pages_ = new QStackedLayout(this);
    form_ = buildForm();
    pages_->addWidget(form_);
    smsPanel_ = buildSmsFailurePanel();
    pages_->addWidget(smsPanel_);

    // Either provider triggers a full render(); the callback ignores its argument and reads the
    // latest state again.
    scope_.listen(createReservationFormProvider, this, [this](const auto&) { render(); });
    scope_.listen(reservations::reservationConfigControllerProvider, this, [this](const auto&) { render(); });
    // Fills the widgets once from the current state and starts following the day, without waiting
    // for a first change.
    render();
    // Once shown, with the values it was opened with.
    QTimer::singleShot(0, this, [this] {
        // The timer is tied to the sheet, so it does not fire after destruction; this test covers
        // a sheet that is still alive but already closing. The change made by initialize() reaches
        // the widgets through the form listener.
        if (creationSheetShown(this)) {
            scope_.notifier(createReservationFormProvider).initialize(initialSlotAtUtc_, initialTableId_);
        }
    });
}

QWidget* CreateReservationSheet::buildHeader() {
    const AppColors& c = colors(this);
    auto* header = new QWidget;
    auto* row = new QHBoxLayout(header);
    row->setContentsMargins(0, 0, 0, 0);
    auto* title = new QLabel(u"Nouvelle réservation"_s);
    textStyles(this).headlineSmall.withColor(c.textPrimary).applyTo(title);
    row->addWidget(title, 1);
    // Kept in a member because render() disables it while a creation is under way.
    close_ = new IconButton(KitIcon::close, u"Fermer"_s, header);
    close_->setObjectName(u"createReservationClose"_s);
    connect(close_, &QToolButton::clicked, this, [this] { closeTavikModal(this); });
    row->addWidget(close_, 0, Qt::AlignTop);
    return header;
}

// Puts the caption and its content in one widget, so hiding that widget hides both; the hold
// section relies on this. The object name is set only when one is given.
QWidget* CreateReservationSheet::labelled(const QString& label, QWidget* content, const QString& name) {
    auto* field = new QWidget;
    if (!name.isEmpty()) {
        field->setObjectName(name);
    }
    auto* column = new QVBoxLayout(field);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(space::s8);
    auto* caption = new QLabel(label);
    textStyles(this).labelLarge.weight(600).withColor(colors(this).textSecondary).applyTo(caption);
    column->addWidget(caption);
    column->addWidget(content);
    return field;
}

// Runs once and puts no form values in the widgets: that is left to render(). The callbacks write
// to the notifier and do not touch other widgets, which keeps the form state the single source of
// what is shown.
QWidget* CreateReservationSheet::buildForm() {
    const AppColors& c = colors(this);
    const AppTextStyles& t = textStyles(this);
    auto* page = new QWidget;
    auto* outer = new QVBoxLayout(page);
    outer->setContentsMargins(space::s20, space::s18, space::s20, space::s16);
    outer->setSpacing(space::s12);
    outer->addWidget(buildHeader());

    // As tall as the form up to the sheet's cap, rather than a plain scroll area's short hint that
    // left a narrow window onto the slots and the fields under them.
    scroll_ = new FittingScrollArea;
    scroll_->setWidgetResizable(true);
    scroll_->setFrameShape(QFrame::NoFrame);
    scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll_->setObjectName(u"createReservationScroll"_s);
    auto* body = new QWidget;
    body->setObjectName(u"createReservationBody"_s);
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, space::s8, 0);
    column->setSpacing(space::s18);

    partySize_ =
        new PartySizePad([this](int n) { scope_.notifier(createReservationFormProvider).setPartySize(n); });
    column->addWidget(labelled(u"Couverts"_s, partySize_));

    // The rail starts from the local date, not the UTC one: a clock reading of 23:30 UTC on the
    // 4th gives the 5th where local time is one hour ahead. It is taken once, when the form is
    // built.
    const QDate today = scope_.read(clockProvider)->now().toLocalTime().date();
    dateRail_ = new DateRail(
        today, [this](const QDate& d) { scope_.notifier(createReservationFormProvider).setDate(d); });
    column->addWidget(labelled(u"Date"_s, dateRail_));

    auto* slotsArea = new QWidget;
    auto* slotsColumn = new QVBoxLayout(slotsArea);
    slotsColumn->setContentsMargins(0, 0, 0, 0);
    slotsColumn->setSpacing(space::s8);
    // Holds the four faces of the slot area: loading, failed, empty and filled. renderSlots()
    // chooses which one is in front.
    slotStates_ = new KitPageStates();
    slotsLoading_ = new QWidget;
    slotsLoading_->setObjectName(u"slotsLoading"_s);
    auto* loadingFlow = new FlowLayout(slotsLoading_, 8, 8);
    loadingFlow->setContentsMargins(0, 0, 0, 0);
    for (int i = 0; i < 8; ++i) {
        // The sample text gives each placeholder the width of a slot label, while the style sheet
        // makes it unreadable.
        auto* placeholder = new QLabel(u"19h30"_s);
        placeholder->setAlignment(Qt::AlignCenter);
        placeholder->setMinimumSize(60, 44);
        placeholder->setObjectName(u"slotPlaceholder"_s);
        loadingFlow->addWidget(placeholder);
    }
    slotStates_->setLoading(slotsLoading_);
    slotsFailed_ = new QWidget;
    auto* failedRow = new QHBoxLayout(slotsFailed_);
    failedRow->setContentsMargins(0, 0, 0, 0);
    auto* failedText = new QLabel(u"Impossible de charger les disponibilités."_s);
    failedText->setWordWrap(true);
    t.bodySmall.withColor(c.error).applyTo(failedText);
    failedRow->addWidget(failedText, 1);
    auto* retry = new QPushButton(u"Réessayer"_s);
    retry->setObjectName(u"slotsRetry"_s);
    TavikButtonStyles::small().applyTo(retry, ButtonKind::outlined);
    // Drops the availability held for the day being followed so that it is fetched again. The
    // subscription made in watchDay() then brings the result back to render(), so nothing else has
    // to be refreshed here.
    connect(retry, &QPushButton::clicked, this, [this] {
        if (dayKey_) {
            scope_.invalidate(dayAvailabilityProvider(*dayKey_));
        }
    });
    failedRow->addWidget(retry);
    slotStates_->setError(slotsFailed_);
    slotsEmpty_ = new QLabel(u"Aucun créneau ce jour (fermé ou hors horaires)."_s);
    slotsEmpty_->setWordWrap(true);
    t.bodySmall.withColor(c.textSecondary).applyTo(slotsEmpty_);
    slotStates_->setEmpty(slotsEmpty_);
    // A tap hands over three things at once: the slot's best unit, its time, and whether taking it
    // needs to be forced. They belong together, since the placement card reads all of them
    // afterwards.
    slots_ = new SlotChipsRibbon([this](const DayAvailabilitySlot& slot) {
        scope_.notifier(createReservationFormProvider)
            .selectSlot(slot.bestUnit, slot.slotAt, slotNeedsForce(slot));
    });
    slotStates_->setContent(slots_);
    slotsColumn->addWidget(slotStates_);
    slotError_ = creationFieldError(this, u"slotError"_s);
    // This message is fixed, unlike those of the other fields, so render() only has to show or
    // hide the label.
    slotError_->setText(u"Sélectionnez un créneau."_s);
    slotsColumn->addWidget(slotError_);
    column->addWidget(labelled(u"Créneau"_s, slotsArea));

    // The card reports choices and does not change the form itself. A unit picked in it goes
    // straight to the notifier, while the floor map needs the waiting done in openMap().
    placement_ = new PlacementCard(
        scope_,
        {.onUnitChosen =
             [this](const ReservationUnit& unit) {
                 scope_.notifier(createReservationFormProvider).selectUnit(unit);
             },
         .onOpenMap = [this] { openMap(); },
         .onClearPlacement = [this] { scope_.notifier(createReservationFormProvider).clearPlacement(); }});
    column->addWidget(placement_);

    KitTextField* nameField = creationLineEdit(u"createReservationName"_s, u"Ex : Marc Dupont"_s);
    name_ = nameField->lineEdit();
    // textEdited is emitted for the user's typing and not for setText(), so a value set by code
    // would not be sent back to the notifier as input.
    connect(name_, &QLineEdit::textEdited, this,
            [this](const QString& text) { scope_.notifier(createReservationFormProvider).setName(text); });
    auto* nameBox = new QWidget;
    auto* nameColumn = new QVBoxLayout(nameBox);
    nameColumn->setContentsMargins(0, 0, 0, 0);
    nameColumn->setSpacing(space::s4);
    nameColumn->addWidget(nameField);
    nameError_ = creationFieldError(this, u"createReservationNameError"_s);
    nameColumn->addWidget(nameError_);
    column->addWidget(labelled(u"Nom du client *"_s, nameBox));

    KitTextField* phoneField = creationLineEdit(u"createReservationPhone"_s, u"Ex : 06 12 34 56 78"_s);
    phone_ = phoneField->lineEdit();
    // A hint for on-screen keyboards, not a filter: other characters can still come in, and the
    // validator judges the text.
    phone_->setInputMethodHints(Qt::ImhDialableCharactersOnly);
    connect(phone_, &QLineEdit::textEdited, this,
            [this](const QString& text) { scope_.notifier(createReservationFormProvider).setPhone(text); });
    auto* phoneBox = new QWidget;
    auto* phoneColumn = new QVBoxLayout(phoneBox);
    phoneColumn->setContentsMargins(0, 0, 0, 0);
    phoneColumn->setSpacing(space::s4);
    phoneColumn->addWidget(phoneField);
    phoneError_ = creationFieldError(this, u"createReservationPhoneError"_s);
    phoneColumn->addWidget(phoneError_);
    column->addWidget(labelled(u"Téléphone *"_s, phoneBox));

    auto* hold = new QWidget;
    auto* holdColumn = new QVBoxLayout(hold);
    holdColumn->setContentsMargins(0, 0, 0, 0);
    holdColumn->setSpacing(space::s8);
    // The switch box and the notice further down share one section; renderHoldSection() shows at
    // most one of them.
    holdSwitchBox_ = new QFrame;
    holdSwitchBox_->setObjectName(u"holdLinkSwitch"_s);
    auto* switchRow = new QHBoxLayout(holdSwitchBox_);
    switchRow->setContentsMargins(space::s14, space::s12, space::s14, space::s12);
    switchRow->setSpacing(space::s12);
    auto* switchTexts = new QVBoxLayout;
    switchTexts->setSpacing(space::s4);
    auto* switchTitle = new QLabel(u"Envoyer un lien d'empreinte par SMS"_s);
    switchTitle->setWordWrap(true);
    t.titleSmall.withColor(c.textPrimary).applyTo(switchTitle);
    switchTexts->addWidget(switchTitle);
    holdSwitchLine_ = new QLabel;
    holdSwitchLine_->setObjectName(u"holdLinkSwitchLine"_s);
    holdSwitchLine_->setWordWrap(true);
    t.bodySmall.withColor(c.textSecondary).applyTo(holdSwitchLine_);
    switchTexts->addWidget(holdSwitchLine_);
    holdLateCancel_ = new QLabel;
    holdLateCancel_->setObjectName(u"holdLinkLateCancel"_s);
    holdLateCancel_->setWordWrap(true);
    t.bodySmall.withColor(c.textSecondary).applyTo(holdLateCancel_);
    switchTexts->addWidget(holdLateCancel_);
    switchRow->addLayout(switchTexts, 1);
    holdSwitch_ = new ToggleSwitch;
    holdSwitch_->setObjectName(u"holdLinkToggle"_s);
    holdSwitch_->setCheckable(true);
    // Listens to clicked and not to toggled, so that setChecked() during a render is not mistaken
    // for a choice made by the staff.
    connect(holdSwitch_, &ToggleSwitch::clicked, this,
            [this](bool on) { scope_.notifier(createReservationFormProvider).setRequestCardHold(on); });
    switchRow->addWidget(holdSwitch_, 0, Qt::AlignTop);
    holdColumn->addWidget(holdSwitchBox_);
    auto* holdNotice = new KitNotice({.kind = KitNotice::Kind::warning,
                                      .icon = KitIcon::infoCircle,
                                      .signalIcon = true,
                                      .margins = {12, 10, 12, 10},
                                      .objectName = u"holdLinkNotice"_s},
                                     this);
    holdNoticeText_ = holdNotice->textLabel();
    holdNoticeText_->setObjectName(u"holdLinkNoticeText"_s);
    holdNotice_ = holdNotice;
    holdColumn->addWidget(holdNotice_);
    holdSection_ = labelled(u"Empreinte bancaire"_s, hold, u"holdSection"_s);
    column->addWidget(holdSection_);

    detailsToggle_ = new QPushButton(u"Ajouter des détails"_s);
    detailsToggle_->setObjectName(u"createReservationDetailsToggle"_s);
    TavikButtonStyles::small().applyTo(detailsToggle_, ButtonKind::text);
    // The open or folded state lives in the form, and render() sets both the panel's visibility
    // and the chevron from it.
    connect(detailsToggle_, &QPushButton::clicked, this,
            [this] { scope_.notifier(createReservationFormProvider).toggleDetails(); });
    column->addWidget(detailsToggle_, 0, Qt::AlignLeft);

    details_ = new QWidget;
    auto* detailsColumn = new QVBoxLayout(details_);
    detailsColumn->setContentsMargins(0, 0, 0, 0);
    detailsColumn->setSpacing(space::s18);
    KitTextField* emailField = creationLineEdit(u"createReservationEmail"_s, u"Optionnel"_s);
    email_ = emailField->lineEdit();
    email_->setInputMethodHints(Qt::ImhEmailCharactersOnly);
    connect(email_, &QLineEdit::textEdited, this,
            [this](const QString& text) { scope_.notifier(createReservationFormProvider).setEmail(text); });
    auto* emailBox = new QWidget;
    auto* emailColumn = new QVBoxLayout(emailBox);
    emailColumn->setContentsMargins(0, 0, 0, 0);
    emailColumn->setSpacing(space::s4);
    emailColumn->addWidget(emailField);
    emailError_ = creationFieldError(this, u"createReservationEmailError"_s);
    emailColumn->addWidget(emailError_);
    detailsColumn->addWidget(labelled(u"Email"_s, emailBox));
    auto* noteField = new KitTextField({.objectName = u"createReservationNote"_s,
                                        .maxLines = 2,
                                        .look = KitTextField::Look::standard,
                                        .bareEdit = true});
    note_ = noteField->textEdit();
    note_->setPlaceholderText(u"Allergies, demande spéciale… (optionnel)"_s);
    // The note grows from two lines to three before it scrolls: with a line spacing of 18, its
    // height stays between 56 and 74 pixels.
    const int line = note_->fontMetrics().lineSpacing();
    note_->setMinimumHeight(2 * line + 20);
    note_->setMaximumHeight(3 * line + 20);
    // QPlainTextEdit has no signal limited to typing, so this one also fires for text set by code.
    // A render that wrote the note back would therefore call the notifier again.
    connect(note_, &QPlainTextEdit::textChanged, this,
            [this] { scope_.notifier(createReservationFormProvider).setNote(note_->toPlainText()); });
    detailsColumn->addWidget(labelled(u"Note"_s, noteField));
    durations_ = new QWidget;
    durations_->setObjectName(u"durationChips"_s);
    // Left empty here, as the choices depend on the day's automatic duration; renderDurations()
    // adds the chips.
    durationFlow_ = new FlowLayout(durations_, 8, 8);
    durationFlow_->setContentsMargins(0, 0, 0, 0);
    detailsColumn->addWidget(labelled(u"Durée"_s, durations_));
    column->addWidget(details_);
    column->addStretch();
    scroll_->setWidget(body);
    // The only part with a stretch factor, so a lower window shortens the scrolling body while the
    // header, the recap and the footer keep their height.
    outer->addWidget(scroll_, 1);

    recapBar_ = new QFrame;
    recapBar_->setObjectName(u"createReservationRecapBar"_s);
    auto* recapRow = new QHBoxLayout(recapBar_);
    recapRow->setContentsMargins(space::s14, space::s10, space::s14, space::s10);
    recap_ = new ElidedLabel;
    recap_->setObjectName(u"createReservationRecap"_s);
    recap_->setTextStyle(t.labelLarge.weight(600).withColor(c.textPrimary));
    recapRow->addWidget(recap_);
    // Its place is kept before a slot is chosen, so that the pick does not narrow the column above.
    QSizePolicy recapPolicy = recapBar_->sizePolicy();
    recapPolicy.setRetainSizeWhenHidden(true);
    recapBar_->setSizePolicy(recapPolicy);
    outer->addWidget(recapBar_);

    // The footer only starts the submission; its busy look comes from render(), through the form's
    // submitting flag.
    footer_ = new TavikSheetFooter({.primaryLabel = u"Créer la réservation"_s,
                                    .onPrimary = [this] { submit(); },
                                    .onCancel = [this] { closeTavikModal(this); }});
    outer->addWidget(footer_);
    return page;
}

// Second page, for a booking that exists although its SMS did not go out. Nothing switches back to
// the form from here, so the same booking cannot be submitted again by mistake; the staff copy the
// link or close.
QWidget* CreateReservationSheet::buildSmsFailurePanel() {
    const AppColors& c = colors(this);
    const AppTextStyles& t = textStyles(this);
    auto* panel = new QWidget;
    panel->setObjectName(u"createReservationSmsFailure"_s);
    auto* column = new QVBoxLayout(panel);
    column->setContentsMargins(space::s24, space::s24, space::s24, space::s24);
    column->setSpacing(space::s16);
    auto* title = new QLabel(u"Réservation créée, SMS non envoyé"_s);
    title->setWordWrap(true);
    t.headlineSmall.withColor(c.textPrimary).applyTo(title);
    column->addWidget(title);
    auto* box = new KitNotice({.kind = KitNotice::Kind::error,
                               .textSize = KitNotice::TextSize::medium,
                               .margins = {14, 12, 14, 12},
                               .objectName = u"smsFailureBox"_s},
                              panel);
    smsPanelMessage_ = box->textLabel();
    smsPanelMessage_->setObjectName(u"smsFailureMessage"_s);
    column->addWidget(box);
    auto* copy = new QPushButton(u"Copier le lien"_s);
    copy->setObjectName(u"create-reservation-copy-hold-link"_s);
    TavikButtonStyles::sheetConfirm(this).applyTo(copy, ButtonKind::filled);
    // The link is read when the button is pressed, because the panel is built with the sheet, long
    // before submit() stores a link.
    connect(copy, &QPushButton::clicked, this,
            [this] { copyLink(failedSmsLink_ && failedSmsLink_->url ? *failedSmsLink_->url : QString()); });
    column->addWidget(copy);
    auto* close = new QPushButton(u"Fermer"_s);
    close->setObjectName(u"create-reservation-close-sms-failure"_s);
    TavikButtonStyles::sheetCancel(this).applyTo(close, ButtonKind::outlined);
    connect(close, &QPushButton::clicked, this, [this] { closeTavikModal(this); });
    column->addWidget(close);
    column->addStretch();
    return panel;
}

// Follows the availability for the form's date and party size. Changing from 2 to 4 covers on the
// same date makes a new key, and so a new subscription. An unchanged key with a live subscription
// returns early; without that, each render() called by this very listener would subscribe again.
void CreateReservationSheet::watchDay() {
    const CreateReservationFormState& form = scope_.read(createReservationFormProvider);
    const DayAvailabilityKey wanted{formatDateKey(form.date), form.partySize};
    if (dayKey_ == wanted && daySubscription_.isActive()) {
        return;
    }
    dayKey_ = wanted;
    daySubscription_ = scope_.listen(dayAvailabilityProvider(wanted), [this](const auto&) { render(); });
}

// Brings the whole form in line with the providers; it can be called at any time and any number of
// times. The name, phone, email and note texts are not written back, so a render does not disturb
// the cursor of someone typing.
void CreateReservationSheet::render() {
    if (!form_) {
        return;
    }
    // Must come first: it sets dayKey_, which is dereferenced just below.
    watchDay();
    const CreateReservationFormState form = scope_.read(createReservationFormProvider);
    const AsyncValue<DayAvailability> day = scope_.read(dayAvailabilityProvider(*dayKey_));
    // A value that is being reloaded, or that comes with an error, is treated as absent, so slots
    // from an earlier answer are not offered as current ones.
    const std::optional<DayAvailability> loadedDay =
        day.hasValue() && !day.isLoading() && !day.hasError() ? day.valueOrNull() : std::nullopt;
    const QDateTime now = scope_.read(clockProvider)->now();

    partySize_->setPartySize(form.partySize);
    dateRail_->setSelectedDate(form.date);
    // A retry after a failure has both an error and a load in progress: the failed flag is then
    // false and the loading flag true, so the placeholders replace the error message. The error
    // shows only once loading has stopped.
    renderSlots(loadedDay, !loadedDay && !(day.hasError() && !day.isLoading()),
                day.hasError() && !day.isLoading());
    // Once the messages show, the slot's keeps its place when a pick clears it.
    QSizePolicy slotErrorPolicy = slotError_->sizePolicy();
    slotErrorPolicy.setRetainSizeWhenHidden(form.showErrors);
    slotError_->setSizePolicy(slotErrorPolicy);
    // Shown when the user has tried to create without a slot; picking one hides it on the next
    // render.
    slotError_->setVisible(form.showErrors && !form.slotAt);
    // isVisibleTo() tells whether the label would show along with the sheet. A plain isVisible()
    // is false as long as the sheet itself is not on screen, which is the case for the first
    // render.
    setAccessibleFieldError(slots_, slotError_,
                            slotError_->isVisibleTo(this) ? std::optional(slotError_->text()) : std::nullopt);

    // Finds the chosen slot again in the loaded day to get its best unit. It stays empty while the
    // day loads, or when the day has no slot at that exact time.
    std::optional<DayAvailabilitySlot> chosen;
    if (loadedDay && form.slotAt) {
        for (const DayAvailabilitySlot& slot : loadedDay->slots) {
            if (slot.slotAt == *form.slotAt) {
                chosen = slot;
                break;
            }
        }
    }
    // Shown before a slot is chosen too, holding its place: the pick then changes what it says
    // without pushing the guest's fields from under the hand that reaches for them next.
    const bool showPlacement = !loadedDay || loadedDay->tableInventoryMode;
    placement_->setVisible(showPlacement);
    if (showPlacement) {
        // An invalid date stands for no slot chosen. The card is told that no table is free when
        // the slot is forced and no table has been picked; choosing a table by hand turns that
        // off.
        placement_->setInput({.slotAt = form.slotAt.value_or(QDateTime()),
                              .partySize = form.partySize,
                              .selectedTableIds = form.selectedTableIds,
                              .unitLabel = form.selectedUnitLabel,
                              .bestUnit = chosen ? chosen->bestUnit : std::nullopt,
                              .noFreeTable = form.force && form.selectedTableIds.isEmpty()});
    }

    // The validators run on every render, but their messages stay hidden until showErrors is set.
    // focusFirstInError() uses the same functions, so the focus lands on a field that shows a
    // message.
    showFieldError(name_, nameError_, createReservationNameValidator(form.name), form.showErrors);
    showFieldError(phone_, phoneError_, createReservationPhoneValidator(form.phone), form.showErrors);
    showFieldError(email_, emailError_, createReservationEmailValidator(form.email), form.showErrors);

    const AsyncValue<reservations::ReservationConfig> configValue =
        scope_.read(reservations::reservationConfigControllerProvider);
    const std::optional<reservations::ReservationConfig> config = configValue.valueOrNull();
    // The minimum itself is included: with a minimum of 6, a party of 6 gets the hold by default
    // and a party of 5 does not. Without a loaded configuration this is false.
    const bool holdByDefault = config && config->holdEnabled && form.partySize >= config->holdMinPartySize;
    // The order of the tests matters: the configuration and the slot are checked before they are
    // dereferenced. A link needs holds enabled, online payment ready, a chosen slot, and a slot
    // that still allows one at the current time.
    const bool linkAllowed = config && config->holdEnabled && config->onlinePaymentReady && form.slotAt &&
                             holdLinkAllowedForSlot(*form.slotAt, now);
    // A null pointer means that the configuration has no value yet.
    renderHoldSection(config ? &*config : nullptr, linkAllowed, holdByDefault);

    detailsToggle_->setIcon(kitIconForButton(form.detailsExpanded ? KitIcon::chevronUp : KitIcon::chevronDown,
                                             16, colors(this).primary, colors(this).textTertiary));
    details_->setVisible(form.detailsExpanded);
    // Until the day is loaded there is no automatic duration to offer, and an empty value is
    // passed instead of a guess.
    renderDurations(loadedDay ? std::optional<int>(loadedDay->durationMinutes) : std::nullopt);

    recapBar_->setVisible(form.slotAt.has_value());
    recap_->setText(createReservationRecapText(form));
    // While a creation runs, the close button and the hold switch are locked along with the
    // footer, so the request and the form do not drift apart.
    footer_->setSubmitting(form.isSubmitting);
    close_->setEnabled(!form.isSubmitting);
    holdSwitch_->setEnabled(!form.isSubmitting);
    // Left for last and deferred, because applying the policy changes the very form state that
    // this render is reading.
    scheduleHoldPolicy(linkAllowed, holdByDefault);
}

// The order of the tests decides what shows: a failure first, then loading or a missing day, then
// a day without slots. The last branch can therefore dereference the day, and it fills the ribbon
// before bringing it to the front.
void CreateReservationSheet::renderSlots(const std::optional<DayAvailability>& day, bool loading,
                                         bool failed) {
    if (failed) {
        slotStates_->showError();
    } else if (loading || !day) {
        slotStates_->showLoading();
    } else if (day->slots.isEmpty()) {
        slotStates_->showEmpty();
    } else {
        slots_->setSlots(day->slots, scope_.read(createReservationFormProvider).slotAt);
        slotStates_->showContent();
    }
}

// Compares the chips on screen with the wanted choices one by one, by position, label and
// selection, and stops at the first difference. Rebuilding on every render would replace a chip
// while it is being pressed.
void CreateReservationSheet::renderDurations(const std::optional<int>& automatic) {
    const std::optional<int> chosen = scope_.read(createReservationFormProvider).durationMinutes;
    const QList<DurationChoice> choices = durationChoices(automatic, chosen);
    // Rebuilt only when a label or a selection changed.
    QList<KitChip*> existing = durations_->findChildren<KitChip*>();
    bool same = existing.size() == choices.size();
    for (int i = 0; same && i < choices.size(); ++i) {
        same = existing[i]->text() == choices[i].label && existing[i]->isSelected() == choices[i].selected;
    }
    if (same) {
        return;
    }
    // A chip's own click can lead here, through the notifier and render(), so it must not be
    // deleted while its signal is still running. deleteLater() waits for the event loop, and
    // hide() takes the old chip off the screen in the meantime.
    for (KitChip* chip : existing) {
        durationFlow_->removeWidget(chip);
        chip->hide();
        chip->deleteLater();
    }
    for (const DurationChoice& choice : choices) {
        auto* chip = new KitChip(choice.label);
        chip->setObjectName(u"durationChip"_s);
        chip->setMinimumHeight(40);
        chip->setSelected(choice.selected);
        // Copied for the lambda, since the list of choices ends with this function while the chip
        // lives on.
        const std::optional<int> onTap = choice.onTap;
        connect(chip, &QPushButton::clicked, this,
                [this, onTap] { scope_.notifier(createReservationFormProvider).setDurationMinutes(onTap); });
        durationFlow_->addWidget(chip);
    }
}

// When linkAllowed is true the caller has already made sure that the configuration is there and a
// slot is chosen; both are dereferenced on that strength. A new caller has to keep to this.
void CreateReservationSheet::renderHoldSection(const reservations::ReservationConfig* config,
                                               bool linkAllowed, bool holdByDefault) {
    const CreateReservationFormState& form = scope_.read(createReservationFormProvider);
    const QDateTime now = scope_.read(clockProvider)->now();
    const bool notice = holdByDefault && !linkAllowed;
    holdSwitchBox_->setVisible(linkAllowed);
    if (linkAllowed) {
        // One amount serves both the switch's line and the late cancellation sentence, so the two
        // cannot quote different figures.
        const double amount = holdAmountForStaff(*config, form.partySize);
        // The link's lifetime is worked out for this slot and this moment, not simply read from
        // the configuration. Its count is divided by 60 and cut to a whole number: 5430 gives 90.
        const auto ttl = holdLinkEffectiveTtl(*form.slotAt, config->holdLinkTtlMinutes, now);
        holdSwitchLine_->setText(holdLinkSwitchLine(amount, static_cast<int>(ttl.count() / 60)));
        holdLateCancel_->setVisible(config->lateCancelChargeEnabled);
        holdLateCancel_->setText(u"📅 "_s + lateCancelClientSentence(config->lateCancelDelayMinutes, amount));
        holdSwitch_->setChecked(form.requestCardHold);
    }
    // Explains a missing link in two cases: the party would have a hold by default but the link is
    // not possible, or the form records that a link was dropped. A party below the minimum with
    // nothing dropped sees no notice.
    const bool showNotice = !linkAllowed && (notice || form.holdLinkDropped);
    holdNotice_->setVisible(showNotice);
    if (showNotice) {
        // The configuration can be null here when the dropped link alone brought up the notice, so
        // the pointer is passed on without being dereferenced.
        holdNoticeText_->setText(holdLinkUnavailableReason(config, now, form.slotAt));
    }
    // With neither the switch nor the notice to show, the caption goes too, instead of standing
    // over an empty space.
    holdSection_->setVisible(linkAllowed || showNotice);
}

// Asks for one policy update on the next turn of the event loop. Several renders in the same turn
// share it: the first sets the pending flag and the others return at once.
void CreateReservationSheet::scheduleHoldPolicy(bool linkAllowed, bool holdByDefault) {
    if (holdPolicyPending_) {
        return;
    }
    holdPolicyPending_ = true;
    QTimer::singleShot(0, this, [this] {
        // Cleared before anything else, so that the render caused by applyHoldPolicy() can ask for
        // another pass, and so that an early return does not block later requests.
        holdPolicyPending_ = false;
        if (!creationSheetShown(this)) {
            return;
        }
        // Worked out again from the latest state, as the frame that asked for it
        // shows.
        const CreateReservationFormState& form = scope_.read(createReservationFormProvider);
        const std::optional<reservations::ReservationConfig> config =
            scope_.read(reservations::reservationConfigControllerProvider).valueOrNull();
        const QDateTime now = scope_.read(clockProvider)->now();
        // These two conditions repeat those of render() and have to change together with them;
        // otherwise the section would show one rule while the form applied another.
        const bool byDefault = config && config->holdEnabled && form.partySize >= config->holdMinPartySize;
        const bool allowed = config && config->holdEnabled && config->onlinePaymentReady && form.slotAt &&
                             holdLinkAllowedForSlot(*form.slotAt, now);
        scope_.notifier(createReservationFormProvider).applyHoldPolicy(allowed, byDefault);
    });
    Q_UNUSED(linkAllowed);
    Q_UNUSED(holdByDefault);
}

// Runs the creation and chooses one of four endings: an error toast, the focus on a faulty field,
// the SMS failure page, or a toast followed by closing.
void CreateReservationSheet::submit() {
    launch(this, [this]() -> QCoro::Task<> {
        QPointer<CreateReservationSheet> guard(this);
        // The scope is copied so that the coroutine has its own across the wait, without reading
        // it from the sheet.
        const Scope scope = scope_;
        auto submitting = scope.notifier(createReservationFormProvider).submit();
        const std::optional<Reservation> created = co_await submitting;
        // If the sheet went away in the meantime, the result is dropped without a message; a
        // booking already created is not undone.
        if (!creationSheetShown(guard)) {
            co_return;
        }
        // No booking means either a general error, which has a message for a toast, or fields that
        // did not pass, in which case the user is taken to the first one.
        if (!created) {
            const std::optional<QString> message = scope.read(createReservationFormProvider).globalError;
            if (message) {
                Toast::error(this, u"Échec de la création"_s, *message);
            } else {
                focusFirstInError();
            }
            co_return;
        }
        // The booking is made, so the sheet must not report a failure of the creation. It stays
        // open on its second page so that the link can still be handed to the guest in another
        // way.
        if (createdWithFailedSmsLink(*created)) {
            failedSmsLink_ = created->holdLink;
            smsPanelMessage_->setText(holdLinkSmsErrorMessage(created->holdLink->smsError));
            pages_->setCurrentWidget(smsPanel_);
            co_return;
        }
        showCreationToast(*created);
        closeTavikModal(this);
    });
}

// Follows the form from top to bottom and stops at the first problem. With both the slot and the
// phone missing, the focus goes to the slots.
void CreateReservationSheet::focusFirstInError() {
    const CreateReservationFormState& form = scope_.read(createReservationFormProvider);
    if (!form.slotAt) {
        // The ribbon is not a field itself, so its first button receives the focus.
        focusFieldInError(slots_->findChild<QAbstractButton*>());
    } else if (createReservationNameValidator(form.name)) {
        focusFieldInError(name_);
    } else if (createReservationPhoneValidator(form.phone)) {
        focusFieldInError(phone_);
    } else if (createReservationEmailValidator(form.email)) {
        focusFieldInError(email_);
    }
}

void CreateReservationSheet::showCreationToast(const Reservation& created) {
    const CreationToast toast = creationToastFor(created, scope_.read(clockProvider)->now());
    std::optional<ToastAction> action;
    // The copy action needs both the toast's consent and a link that has an address. The tests run
    // in this order because each one guards the next dereference.
    if (toast.offersCopy && created.holdLink && created.holdLink->url) {
        // The sheet is gone when the action runs: it keeps the scope, not the
        // sheet.
        const Scope scope = scope_;
        const QString url = *created.holdLink->url;
        action = ToastAction(u"Copier le lien"_s, [scope, url] {
            scope.read(osServicesProvider)->setClipboardText(url);
            Toast::show(scope, ToastConfig::neutral(u"Lien copié"_s));
        });
    }
    const ToastConfig config = toast.kind == CreationToastKind::warning
                                   ? ToastConfig::warning(toast.title, toast.description, action)
                                   : ToastConfig::success(toast.title, toast.description, action);
    // Shown through the scope and not through the sheet, because submit() closes the sheet right
    // after this call.
    Toast::show(scope_, config);
}

// Used from the SMS failure page, where the sheet is still open and can carry the toast itself.
void CreateReservationSheet::copyLink(const QString& url) {
    scope_.read(osServicesProvider)->setClipboardText(url);
    Toast::neutral(this, u"Lien copié"_s);
}

// Without a slot there is no moment for which the map could show the tables, so the call does
// nothing.
void CreateReservationSheet::openMap() {
    const CreateReservationFormState form = scope_.read(createReservationFormProvider);
    if (!form.slotAt) {
        return;
    }
    // The form is captured as it was when the map opened, so the pick is matched with the same
    // party size and slot that the map was given.
    launch(this, [this, form]() -> QCoro::Task<> {
        QPointer<CreateReservationSheet> guard(this);
        const Scope scope = scope_;
        auto picking =
            showTableSelectMapOverlay(this, scope, form.selectedTableIds, form.partySize, *form.slotAt);
        const std::optional<QStringList> picked = co_await picking;
        // No value means that the map was left without a choice, and the placement stays as it is.
        // This differs from an empty list, handled next, which is a choice of no table and clears
        // the placement.
        if (!creationSheetShown(guard) || !picked) {
            co_return;
        }
        CreateReservationFormNotifier& notifier = scope.notifier(createReservationFormProvider);
        if (picked->isEmpty()) {
            notifier.clearPlacement();
            co_return;
        }
        // The time is converted to UTC so that the key does not depend on how the form holds it; a
        // key built differently would miss suggestions already loaded.
        const SlotSuggestionsKey key{std::nullopt, form.partySize, form.slotAt->toUTC()};
        std::optional<SlotSuggestions> suggestions;
        // Uses suggestions only if they are already held, and does not start a load for them.
        // Without any, the placement is worked out from the picked tables alone.
        if (scope.exists(slotSuggestionsProvider(key))) {
            suggestions = scope.read(slotSuggestionsProvider(key)).valueOrNull();
        }
        const MapPlacement placement = placementFromMapSelection(*picked, suggestions);
        notifier.setTables(placement.tableIds, placement.label);
    });
}

// Adapts the sheet to the window that contains it. Safe to repeat: the same window is not watched
// twice, and the size limits are simply set again.
void CreateReservationSheet::fitToWindow() {
    // The window is looked up through the parent, so a sheet that has not been placed anywhere yet
    // is left alone.
    QWidget* top = parentWidget() ? parentWidget()->window() : nullptr;
    if (!top) {
        return;
    }
    // If the sheet has moved to another window, the filter is taken off the old one first;
    // otherwise resizes there would still change this sheet.
    if (top != watchedWindow_) {
        if (watchedWindow_) {
            watchedWindow_->removeEventFilter(this);
        }
        watchedWindow_ = top;
        top->installEventFilter(this);
    }
    if (top->width() >= kSheetWideFrom) {
        setFixedWidth(kSheetWideWidth);
    } else {
        // setFixedWidth() sets both the minimum and the maximum, so both have to be released when
        // the window becomes narrow, or the sheet would stay 620 wide.
        setMinimumWidth(0);
        setMaximumWidth(QWIDGETSIZE_MAX);
    }
    // A cap and not a fixed height: in a window 800 high the sheet may reach 736 pixels, and a
    // shorter form stays shorter.
    setMaximumHeight(static_cast<int>(top->height() * kSheetMaxHeightShare));
}

// The constructor is too early for this, as the sheet may have no parent then; by the time it is
// shown it has its place in a window.
void CreateReservationSheet::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    fitToWindow();
}

// Reacts to the window's resizes and passes the event on, so that the window still handles it as
// usual.
bool CreateReservationSheet::eventFilter(QObject* watched, QEvent* event) {
    if (watched == watchedWindow_ && event->type() == QEvent::Resize) {
        fitToWindow();
    }
    return QWidget::eventFilter(watched, event);
}

// The dates and the table given here are only starting values: the form takes them over once,
// after the sheet is up.
QCoro::Task<> showCreateReservationSheet(QWidget* context, Scope scope,
                                         std::optional<QDateTime> initialSlotAtUtc,
                                         std::optional<QString> initialTableId) {
    // Held by a unique_ptr until showTavikModal() takes it over, so the sheet is not left without
    // an owner in between.
    auto sheet = std::make_unique<CreateReservationSheet>(scope, std::move(initialSlotAtUtc),
                                                          std::move(initialTableId));
    // A tap outside or a drag does not close the sheet, so a half-filled form is not lost by
    // accident.
    auto opening =
        showTavikModal(context, std::move(sheet),
                       {.barrierDismissible = false, .enableDrag = false, .isScrollControlled = true});
    co_await opening;
}

}  // namespace tavik::reservations
