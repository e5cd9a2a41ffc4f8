/*
 * Builds the card sheet that asks for a guest's name and returns it through the modal's result.
 * The constructor lays out the title, description, field and two buttons, and the button and the
 * field's submit both lead to one validation step. In create mode that step closes the sheet with
 * the typed text and contacts no server. In edit mode it starts a coroutine that sends the name
 * and closes only on success, so a failure leaves the sheet open for another try. The saving flag
 * links these paths: while it is set, neither a second submit nor the cancel button has any
 * effect.
 */
#include "features/client_web/widgets/nom_client_sheet.h"

#include "core/api/app_exception.h"
#include "features/client_web/data/clients_api.h"
#include "features/client_web/state/client_web_api_providers.h"
#include "l10n/app_localizations.h"
#include "platform/async/launch.h"
#include "shared/actions/run_action.h"
#include "shared/components/kit_button.h"
#include "shared/components/kit_text_field.h"
#include "shared/components/tavik_button_styles.h"
#include "shared/components/tavik_modal.h"
#include "shared/components/toast/toast.h"
#include "shared/components/wrap_label.h"
#include "shared/utils/widget_scope.h"
#include "shared/widgets/kit_card.h"
#include "theme/app_colors.h"
#include "theme/app_metrics.h"
#include "theme/app_text_styles.h"
#include "theme/context_extensions.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QVBoxLayout>

namespace tavik::client_web {

namespace {

// The sheet is wider than this by the card's shadow room on both sides, and the side margin below
// is reduced by the same room, so the shadow takes nothing from the card's own width.
constexpr int kNameCardWidth = 390;
constexpr int kNameSheetSide = 16;
constexpr int kNameButtonHeight = 45;

}  // namespace

NomClientSheet::NomClientSheet(QString clientId, QString initialName, bool isEdit, QWidget* parent)
    : ClientWebCardSheet(new KitCard(new QWidget, KitCard::Fill::card, kNameCardWidth, 24),
                         kNameCardWidth + 2 * KitCard::kShadowRoom, kNameSheetSide - KitCard::kShadowRoom, 0,
                         Placement::bottom, parent),
      clientId_(std::move(clientId)),
      isEdit_(isEdit) {
    setObjectName(QStringLiteral("nomClientSheet"));
    card()->setObjectName(QStringLiteral("nomClientCard"));
    const AppLocalizations l10n = AppLocalizations::of(this);
    const AppColors& c = colors(this);
    const AppTextStyles& t = textStyles(this);

    QWidget* body = static_cast<KitCard*>(card())->content();
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(space::s24, space::s24, space::s24, space::s24);
    column->setSpacing(0);
    auto* title = new WrapLabel(l10n.text("clientWebNameClientTitle"), body);
    title->setObjectName(QStringLiteral("nomClientTitle"));
    title->setWordWrap(true);
    t.titleMedium.withColor(c.textPrimary).applyTo(title);
    column->addWidget(title);
    column->addSpacing(space::s24);
    auto* description = new WrapLabel(
        l10n.text(isEdit_ ? "clientWebNameClientDescriptionEdit" : "clientWebNameClientDescriptionCreate"),
        body);
    description->setObjectName(QStringLiteral("nomClientDescription"));
    description->setWordWrap(true);
    t.bodyMedium.withColor(c.textSecondary).applyTo(description);
    column->addWidget(description);
    column->addSpacing(space::s24);
    field_ = new KitTextField({.label = l10n.text("clientWebNameClientFieldLabel"),
                               .objectName = QStringLiteral("nomClientField"),
                               .look = KitTextField::Look::standard,
                               .caption = KitTextField::Caption::light},
                              body);
    field_->setText(initialName);
    column->addWidget(field_);
    column->addSpacing(space::s24);

    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(space::s12);
    buttons->addStretch(1);
    cancel_ =
        new QPushButton(l10n.text(isEdit_ ? "clientWebAskHelpCancel" : "clientWebNameClientNoName"), body);
    cancel_->setObjectName(QStringLiteral("nomClientCancel"));
    TavikButtonStyle flat = TavikButtonStyles::standard();
    flat.minimumHeight = kNameButtonHeight;
    flat.padding = {12, 0, 12, 0};
    flat.applyTo(cancel_, ButtonKind::text);
    buttons->addWidget(cancel_);
    validate_ = new KitButton(l10n.text("clientWebNameClientValidate"), body);
    validate_->setObjectName(QStringLiteral("nomClientValidate"));
    TavikButtonStyle outlined = TavikButtonStyles::standard();
    outlined.minimumHeight = kNameButtonHeight;
    outlined.applyTo(validate_, ButtonKind::outlined);
    validate_->setSpinnerStyle(16, c.primary);
    buttons->addWidget(validate_);
    column->addLayout(buttons);
    buttons_ = buttons;
    // Installed once both buttons and their row are set, because the filter reads all three
    // pointers on a resize and they have no default value.
    body->installEventFilter(this);

    // Closes without a name, which the awaiting caller receives as an empty optional, distinct
    // from a name returned by validation.
    connect(cancel_, &QPushButton::clicked, this, [this] {
        if (!saving_) {
            closeTavikModal(this);
        }
    });
    connect(validate_, &QPushButton::clicked, this, [this] { validate(); });
    // The field is not disabled during a save, so a submit from the keyboard can still arrive
    // then; the check at the top of validate() is what stops it.
    field_->onSubmitted([this] { validate(); });
    field_->onChanged([this](const QString&) { field_->setError(std::nullopt); });
}

QLineEdit* NomClientSheet::field() const {
    return field_->lineEdit();
}

bool NomClientSheet::eventFilter(QObject* watched, QEvent* event) {
    // Side by side when both buttons fit the card's width (a longer language, a narrow phone:
    // one above the other, never cut).
    if (event->type() == QEvent::Resize && watched == cancel_->parentWidget()) {
        // Compares the width inside the margins with both size hints plus the gap. For example,
        // with a room of 342, hints of 200 and 140 and a gap of 12 need 352, so the row is
        // stacked; a cancel hint of 180 needs 332 and stays on one line.
        const QMargins margins = cancel_->parentWidget()->layout()->contentsMargins();
        const int room = cancel_->parentWidget()->width() - margins.left() - margins.right();
        const int needed = cancel_->sizeHint().width() + buttons_->spacing() + validate_->sizeHint().width();
        // The validate button was added last, so BottomToTop puts it above cancel, while
        // LeftToRight puts it on the right.
        const QBoxLayout::Direction direction =
            needed > room ? QBoxLayout::BottomToTop : QBoxLayout::LeftToRight;
        if (buttons_->direction() != direction) {
            buttons_->setDirection(direction);
        }
    }
    return ClientWebCardSheet::eventFilter(watched, event);
}

// Locks or unlocks every way out of the sheet together: both buttons and the modal's barrier. Each
// call with true must be followed by a call with false or by closing the sheet, otherwise the
// guest stays stuck in it. The overlay is looked up on each call and skipped when there is none.
void NomClientSheet::setSaving(bool saving) {
    saving_ = saving;
    validate_->setBusy(saving);
    validate_->setEnabled(!saving);
    cancel_->setEnabled(!saving);
    if (TavikModalOverlay* modal = TavikModalOverlay::of(this)) {
        modal->setBarrierDismissible(!saving);
    }
}

void NomClientSheet::validate() {
    if (saving_) {
        return;
    }
    const QString name = field_->text();
    if (name.isEmpty()) {
        field_->setError(AppLocalizations::of(this).text("clientWebNameClientRequired"));
        return;
    }
    // Clears an earlier error before going on, so it does not stay beside a name that is now
    // accepted.
    field_->setError(std::nullopt);
    // Create mode ends here: the name is handed back as the modal's result and clientId_ is not
    // used.
    if (!isEdit_) {
        closeTavikModal(this, name);
        return;
    }
    launch(this, rename(name));
}

// Takes the name by value because the coroutine outlives the local variable in validate() that it
// was built from.
QCoro::Task<> NomClientSheet::rename(QString name) {
    const std::optional<Scope> scope = scopeOf(this);
    if (!scope) {
        co_return;
    }
    // The sheet can be destroyed while the request is pending, so this pointer is tested after the
    // wait, before any member is touched.
    QPointer<NomClientSheet> self(this);
    const AppLocalizations l10n = AppLocalizations::of(this);
    setSaving(true);
    const std::shared_ptr<ClientsApi> api = scope->read(clientsApiProvider);
    const QString generic = l10n.text("clientWebMyTicketsGenericError");
    // The action yields a plain true or false, with a text prepared for each kind of failure; the
    // unexpected and remaining kinds share the generic one.
    auto renaming = attemptAction(this, api->changeName(clientId_, name),
                                  {.title = l10n.text("clientWebNameClientErrorTitle"),
                                   .network = l10n.text("clientWebCatalogueMenuErrorSubtitle"),
                                   .validation = l10n.text("clientWebNameClientInvalid"),
                                   .other = generic,
                                   .fault = generic,
                                   .faultTitle = l10n.text("clientWebNameClientErrorTitle")});
    const bool renamed = co_await renaming;
    if (!self) {
        co_return;
    }
    // On failure the controls come back and the field keeps its text, so the guest can correct it
    // or send it again. On success saving_ stays true until the sheet closes, so a late submit
    // cannot send a second request.
    if (!renamed) {
        setSaving(false);
        co_return;
    }
    Toast::success(this, l10n.text("clientWebNameClientSavedTitle"),
                   l10n.text("clientWebNameClientSavedDescription"));
    closeTavikModal(this, name);
}

// Yields the name on validation, or an empty optional when the sheet closes without one. In edit
// mode a returned name has already been saved by the server. Both strings are taken by value and
// moved into the sheet, which keeps the client id for the rename.
QCoro::Task<std::optional<QString>> showNomClientSheet(QWidget* context, QString clientId,
                                                       QString initialName, bool isEdit) {
    TavikModalOptions options;
    options.isScrollControlled = true;
    options.enableDrag = false;
    options.bottomSheetAtEveryWidth = true;
    options.transparentSheet = true;
    co_return co_await showTavikModal<QString>(
        context, std::make_unique<NomClientSheet>(std::move(clientId), std::move(initialName), isEdit),
        options);
}

}  // namespace tavik::client_web
