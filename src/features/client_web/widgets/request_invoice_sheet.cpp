/*
 * Shows a form for the billing details of an order, has the invoice created, then fetches its PDF
 * and saves it on the device. The fields come from a list of specs, which supplies their captions,
 * checks and the member of `CustomerInvoiceDetails` each one fills. `onGenerate()` drives the
 * rest: it checks the fields, then the company numbers, then the session, and only then sends the
 * two requests. The e-mail is kept apart from the details, since it depends on a switch and
 * travels with the PDF request. Failures become a toast and leave the form open for another try;
 * success closes it.
 */
#include "features/client_web/widgets/request_invoice_sheet.h"

#include "core/api/app_exception.h"
#include "core/observability/error_reporter.h"
#include "core/observability/log_names.h"
#include "features/client_web/data/customer_invoice_api.h"
#include "features/client_web/state/client_web_api_providers.h"
#include "features/client_web/state/current_client_state_notifier.h"
#include "features/client_web/utils/invoice_request_rules.h"
#include "features/client_web/widgets/customer_document_names.h"
#include "l10n/app_localizations.h"
#include "platform/async/launch.h"
#include "shared/components/kit_button.h"
#include "shared/components/kit_icon.h"
#include "shared/components/kit_text_field.h"
#include "shared/components/media/file_opener.h"
#include "shared/components/tavik_button_styles.h"
#include "shared/components/tavik_modal.h"
#include "shared/components/toast/toast.h"
#include "shared/components/toggle_switch.h"
#include "shared/components/wrap_label.h"
#include "shared/forms/kit_field.h"
#include "shared/widgets/icon_button.h"
#include "shared/widgets/kit_card.h"
#include "shared/widgets/touch_scrolling.h"
#include "shared/widgets/vertical_scroll_area.h"
#include "theme/app_colors.h"
#include "theme/app_metrics.h"
#include "theme/app_text_styles.h"
#include "theme/context_extensions.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace tavik::client_web {

namespace {

// Plain text format makes a translation show literally, even if it contains characters that look
// like markup.
QLabel* invoiceLabel(const QString& text, const AppTextStyle& style, const QString& name, QWidget* parent) {
    auto* label = new WrapLabel(text, parent);
    label->setObjectName(name);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    style.applyTo(label);
    return label;
}

// A rule of invoice_request_rules as a field's check: the message of the key it gives.
FieldValidator invoiceCheck(const AppLocalizations& l10n, QString (*rule)(const QString&)) {
    // The rules answer with a translation key, empty when the text is acceptable, while a field's
    // check answers with a message or nothing. The localizations are captured by value because the
    // check runs long after the constructor has returned.
    return [l10n, rule](const QString& text) -> std::optional<QString> {
        const QString key = rule(text);
        return key.isEmpty() ? std::nullopt : std::optional<QString>(l10n.text(key));
    };
}

// The member is a template argument, not a captured value, so each use such as
// `storeIn<&CustomerInvoiceDetails::cp>` is an ordinary function with the same signature and can
// be put in a spec's `store`.
template <QString CustomerInvoiceDetails::*member>
void storeIn(CustomerInvoiceDetails& details, const QString& text) {
    details.*member = text;
}

// The invoice's details, in the form's order: each its caption, its check and its member of the
// details sent. A new detail is one row here (and its member, sent by CustomerInvoiceApi). The e-mail that
// receives the invoice is a field of its own (`invoiceEmailField`), checked only while the switch is on.
QList<FieldSpec<CustomerInvoiceDetails>> invoiceFields(const AppLocalizations& l10n) {
    // The keys must stay the same as those `fieldOf()` looks up. The last two rows have no check
    // of their own: the VAT and SIRET numbers are judged together in `onGenerate()`, so neither
    // field shows an error by itself.
    return {
        {.key = QStringLiteral("invoiceNom"),
         .caption = l10n.text("clientWebRequestInvoiceLegalNameLabel"),
         .check = invoiceCheck(l10n, invoiceNomErrorKey),
         .store = storeIn<&CustomerInvoiceDetails::nom>},
        {.key = QStringLiteral("invoiceAdresse"),
         .caption = l10n.text("clientWebRequestInvoiceAddressLabel"),
         .check = invoiceCheck(l10n, invoiceAdresseErrorKey),
         .input = {.maxLines = 4},
         .store = storeIn<&CustomerInvoiceDetails::adresse>},
        {.key = QStringLiteral("invoiceCp"),
         .caption = l10n.text("clientWebRequestInvoicePostalCodeLabel"),
         .check = invoiceCheck(l10n, invoiceCodePostalErrorKey),
         .input = {.hints = Qt::ImhDigitsOnly},
         .store = storeIn<&CustomerInvoiceDetails::cp>},
        {.key = QStringLiteral("invoiceVille"),
         .caption = l10n.text("clientWebRequestInvoiceCityLabel"),
         .check = invoiceCheck(l10n, invoiceVilleErrorKey),
         .store = storeIn<&CustomerInvoiceDetails::ville>},
        {.key = QStringLiteral("invoiceTva"),
         .caption = l10n.text("clientWebRequestInvoiceTvaLabel"),
         .store = storeIn<&CustomerInvoiceDetails::tvaIntra>},
        {.key = QStringLiteral("invoiceSiret"),
         .caption = l10n.text("clientWebRequestInvoiceSiretLabel"),
         .store = storeIn<&CustomerInvoiceDetails::siret>},
    };
}

// This spec has no `store`, because the address is not part of the details sent to create the
// invoice; `onGenerate()` reads it from the field and passes it to `getPdf`.
FieldSpec<CustomerInvoiceDetails> invoiceEmailField(const AppLocalizations& l10n) {
    return {.key = QStringLiteral("invoiceEmail"),
            .caption = l10n.text("clientWebRequestInvoiceEmailLabel"),
            .check = invoiceCheck(l10n, invoiceEmailErrorKey),
            .input = {.hints = Qt::ImhEmailCharactersOnly}};
}

// The guest pages' field: the application's plain edit under a light caption, its error in text
// alone; a multi-line edit four lines high.
const KitTextField::Config kInvoiceFieldLook{
    .look = KitTextField::Look::standard, .caption = KitTextField::Caption::light, .fixedLinesMargin = 16};

// Both members are translation keys, not texts; the caller translates them when it shows the
// toast. They point to string literals, so the struct can be copied and returned freely.
struct InvoiceToast {
    const char* title;
    const char* description;
};

// Rethrows the stored exception to sort it by type. Clauses are tried from top to bottom, so the
// particular cases stand before the broad `AppException`. `error` must hold an exception, as
// rethrowing an empty pointer is not allowed.
InvoiceToast invoiceFailureToast(const std::exception_ptr& error, bool sendByEmail) {
    try {
        std::rethrow_exception(error);
    } catch (const NotFoundException&) {
        return {"clientWebRequestInvoiceNotFoundTitle", "clientWebRequestInvoiceNotFoundDescription"};
    } catch (const ForbiddenException&) {
        return {"clientWebRequestInvoiceForbiddenTitle", "clientWebRequestInvoiceForbiddenDescription"};
    } catch (const ValidationException&) {
        // With sending by e-mail on, a refusal of the fields is explained by the e-mail; with it
        // off, the guest is asked to check the entries.
        return {"clientWebRequestInvoiceInvalidFieldsTitle",
                sendByEmail ? "clientWebRequestInvoiceEmailRequired" : "clientWebRequestInvoiceCheckInputs"};
    } catch (const AppException& other) {
        // 429 is the HTTP status for too many requests, so the guest reads about the limit instead
        // of a general error.
        if (other.statusCode() == 429) {
            return {"clientWebRequestInvoiceRateLimitTitle", "clientWebRequestInvoiceRateLimitDescription"};
        }
        return {"clientWebAskHelpErrorTitle", "clientWebRequestInvoiceGenericError"};
    } catch (...) {
        // What arrives here is not one of the application's exceptions, so it is logged as well as
        // shown. That includes the `std::runtime_error` that `onGenerate()` throws when the file
        // could not be written.
        ErrorReporter::log(QStringLiteral("Unhandled exception in _RequestInvoiceSheetState._onGenerate"),
                           log_names::kTavik, std::current_exception());
        return {"clientWebAskHelpErrorTitle", "clientWebRequestInvoiceGenericError"};
    }
}

}  // namespace

// Builds the form and wires its buttons; no request is sent until the generate button is pressed.
// The client and order ids may be empty here: that is checked later, in `onGenerate()`.
RequestInvoiceSheet::RequestInvoiceSheet(Scope scope, QString clientId, QString commandeId, QWidget* parent)
    : QWidget(parent), scope_(scope), clientId_(std::move(clientId)), commandeId_(std::move(commandeId)) {
    setObjectName(QStringLiteral("requestInvoiceSheet"));
    const AppLocalizations l10n = AppLocalizations::of(this);
    const AppColors& c = colors(this);
    const AppTextStyles& t = textStyles(this);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(space::s12, space::s12, space::s12, space::s12);
    auto* card = new KitCard(new QWidget, KitCard::Fill::card, 700, 20, this);
    card->setObjectName(QStringLiteral("requestInvoiceCard"));
    outer->addWidget(card);
    auto* cardLayout = new QVBoxLayout(card->content());
    cardLayout->setContentsMargins(0, 0, 0, 0);
    auto* scroll = touchScrollArea(card->content());
    auto* inner = new QWidget;
    scroll->setWidget(inner);
    // The card's own fill shows through, to its rounded edge: the scroll area gives the widget it
    // holds a fill of the window's colour, a square panel on the card.
    inner->setAutoFillBackground(false);
    cardLayout->addWidget(scroll);
    auto* column = new QVBoxLayout(inner);
    column->setContentsMargins(space::s20, space::s16, space::s20, space::s16);
    column->setSpacing(space::s8);

    auto* header = new QHBoxLayout;
    auto* titles = new QVBoxLayout;
    titles->addWidget(invoiceLabel(l10n.text("clientWebRequestInvoiceTitle"),
                                   t.titleLarge.withColor(c.textPrimary).weight(700),
                                   QStringLiteral("requestInvoiceTitle"), inner));
    titles->addWidget(invoiceLabel(l10n.text("clientWebRequestInvoiceSubtitle"),
                                   t.bodyMedium.withColor(c.textSecondary),
                                   QStringLiteral("requestInvoiceSubtitle"), inner));
    header->addLayout(titles, 1);
    auto* close = new RowIconButton(KitIcon::close, l10n.text("clientWebTableReservedClose"), inner, 36, 20);
    close->setObjectName(QStringLiteral("requestInvoiceClose"));
    connect(close, &QAbstractButton::clicked, this, [this] { closeTavikModal(this); });
    header->addWidget(close, 0, Qt::AlignTop);
    column->addLayout(header);

    // The specs are kept as a member because they are used twice: here to make the fields, and in
    // `onGenerate()` to store their texts in the details.
    specs_ = invoiceFields(l10n);
    for (const FieldSpec<CustomerInvoiceDetails>& spec : specs_) {
        // A copy of the shared look, so that the spacing of this column can be set without
        // changing the constant, which the e-mail field also starts from.
        KitTextField::Config look = kInvoiceFieldLook;
        look.spacing = column->spacing();
        KitTextField* field = makeKitField(spec, inner, look);
        column->addWidget(field);
        // Filed under the spec's key, the link by which `fieldOf()` finds a field and
        // `onGenerate()` matches each text to its spec.
        fields_.insert(spec.key, field);
    }

    auto* emailBox = new QFrame(inner);
    emailBox->setObjectName(QStringLiteral("invoiceEmailBox"));
    emailBox->setFrameShape(QFrame::StyledPanel);
    auto* emailColumn = new QVBoxLayout(emailBox);
    emailColumn->setContentsMargins(space::s12, space::s10, space::s12, space::s10);
    auto* switchRow = new QHBoxLayout;
    switchRow->addWidget(
        invoiceLabel(l10n.text("clientWebRequestInvoiceSendByEmail"), t.bodyMedium.withColor(c.textPrimary),
                     QStringLiteral("invoiceSendByEmailLabel"), emailBox),
        1);
    sendByEmail_ = new ToggleSwitch(emailBox);
    sendByEmail_->setObjectName(QStringLiteral("invoiceSendByEmail"));
    // Switched on before the signal is connected below. No update is missed, since the e-mail row
    // is visible from the start and so already agrees with the switch.
    sendByEmail_->setChecked(true);
    switchRow->addWidget(sendByEmail_);
    emailColumn->addLayout(switchRow);
    emailRow_ = new QWidget(emailBox);
    auto* emailLayout = new QVBoxLayout(emailRow_);
    emailLayout->setContentsMargins(0, 0, 0, 0);
    KitTextField::Config emailLook = kInvoiceFieldLook;
    emailLook.spacing = emailLayout->spacing();
    // Kept in `email_` and out of `fields_`, so the loops that validate and collect the fields
    // skip it and the switch alone decides whether it counts.
    KitTextField* email = makeKitField(invoiceEmailField(l10n), emailRow_, emailLook);
    emailLayout->addWidget(email);
    email_ = email;
    emailColumn->addWidget(emailRow_);
    // Hiding the row does not erase the address: it is there again when the guest switches back
    // on.
    connect(sendByEmail_, &QAbstractButton::toggled, emailRow_, &QWidget::setVisible);
    column->addWidget(emailBox);

    auto* infoToggle = new QPushButton(l10n.text("clientWebRequestInvoiceImportantInfoTitle"), inner);
    infoToggle->setObjectName(QStringLiteral("invoiceInfoToggle"));
    // Being checkable makes each click flip the button's state, and that state shows or hides the
    // text below. It starts unchecked, in line with the text hidden at first.
    infoToggle->setCheckable(true);
    TavikButtonStyles::standard().applyTo(infoToggle, ButtonKind::text);
    infoToggle->setIcon(QIcon(kitIconPixmap(KitIcon::infoCircle, 18, c.primary)));
    column->addWidget(infoToggle, 0, Qt::AlignLeft);
    info_ = invoiceLabel(l10n.text("clientWebRequestInvoiceImportantInfoBody"),
                         t.bodySmall.withColor(c.textSecondary), QStringLiteral("invoiceInfoBody"), inner);
    info_->hide();
    connect(infoToggle, &QAbstractButton::toggled, info_, &QWidget::setVisible);
    column->addWidget(info_);

    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(space::s12);
    cancel_ = new QPushButton(l10n.text("clientWebAskHelpCancel"), inner);
    cancel_->setObjectName(QStringLiteral("invoiceCancel"));
    TavikButtonStyles::standard().applyTo(cancel_, ButtonKind::outlined);
    connect(cancel_, &QPushButton::clicked, this, [this] { closeTavikModal(this); });
    buttons->addWidget(cancel_, 1);
    generate_ = new KitButton(l10n.text("clientWebRequestInvoiceGenerate"), inner);
    generate_->setObjectName(QStringLiteral("invoiceGenerate"));
    TavikButtonStyles::standard().applyTo(generate_, ButtonKind::filled);
    generate_->setSpinnerStyle(18, colors(this).white);
    // `onGenerate()` is a coroutine, so the click launches it with this sheet as the owner.
    connect(generate_, &QPushButton::clicked, this, [this] {
        launch(this, [this]() -> QCoro::Task<> {
            auto generating = onGenerate();
            co_await generating;
        });
    });
    buttons->addWidget(generate_, 1);
    column->addLayout(buttons);
}

// Finds a field by the key given in `invoiceFields`. A key that no longer matched would return a
// null pointer, which the accessors below use without testing, so a renamed key must be changed in
// both places.
KitTextField* RequestInvoiceSheet::fieldOf(Field which) const {
    switch (which) {
        case Field::nom:
            return fields_.value(QStringLiteral("invoiceNom"));
        case Field::adresse:
            return fields_.value(QStringLiteral("invoiceAdresse"));
        case Field::cp:
            return fields_.value(QStringLiteral("invoiceCp"));
        case Field::ville:
            return fields_.value(QStringLiteral("invoiceVille"));
        case Field::tva:
            return fields_.value(QStringLiteral("invoiceTva"));
        case Field::siret:
            return fields_.value(QStringLiteral("invoiceSiret"));
        // The e-mail is not in `fields_`; it leaves the switch and is answered by the return after
        // it.
        case Field::email:
            break;
    }
    return email_;
}

// For the fields on one line. The address is made with several lines, and its editor is reached
// through `addressField()`.
QLineEdit* RequestInvoiceSheet::field(Field which) const {
    return fieldOf(which)->lineEdit();
}

QPlainTextEdit* RequestInvoiceSheet::addressField() const {
    return fieldOf(Field::adresse)->textEdit();
}

QString RequestInvoiceSheet::errorOf(Field which) const {
    // A field without an error gives an empty string, so callers need not handle an optional.
    return fieldOf(which)->error().value_or(QString());
}

QString RequestInvoiceSheet::textOf(Field which) const {
    return fieldOf(which)->text();
}

// Checks the whole form in one pass, so the guest sees all the errors together and not one per
// attempt. As a side effect, the fields' error messages are updated.
bool RequestInvoiceSheet::validateFields() {
    bool valid = true;
    for (KitTextField* field : fields_) {
        // `validate()` stands on the left of `&&` so that it runs for every field. If the name
        // fails, `valid` is false, yet the next field is still validated; with the operands
        // swapped, the rest would be skipped and their errors would not show.
        valid = field->validate() && valid;
    }
    if (sendByEmail_->isChecked()) {
        valid = email_->validate() && valid;
    } else {
        // With the switch off the address is not required. Its former error is cleared, so that it
        // does not reappear when the row is shown again.
        email_->setError(std::nullopt);
    }
    return valid;
}

// Marks the request as running, for the code through `loading_` and for the guest through the two
// disabled buttons. The close icon in the header stays active, which is why `onGenerate()` must
// expect the sheet to disappear during its waits.
void RequestInvoiceSheet::setLoading(bool loading) {
    loading_ = loading;
    generate_->setEnabled(!loading);
    cancel_->setEnabled(!loading);
    // A small ring turns in place of the label while the invoice is made.
    generate_->setBusy(loading);
}

QCoro::Task<> RequestInvoiceSheet::onGenerate() {
    // `loading_` is tested first, so a second call during a request leaves without checking the
    // fields again or sending anything.
    if (loading_ || !validateFields()) {
        co_return;
    }
    const AppLocalizations l10n = AppLocalizations::of(this);
    // Run after the fields' own checks, as it needs both numbers together. The message concerns
    // two fields at once and is therefore a toast instead of an error under one of them.
    const QString numbers = invoiceCompanyNumbersErrorKey(textOf(Field::tva), textOf(Field::siret));
    if (!numbers.isEmpty()) {
        Toast::error(this, l10n.text("clientWebAskHelpErrorTitle"), l10n.text(numbers));
        co_return;
    }
    // The restaurant comes from the session as it is at this moment, while the client and the
    // order are those given when the sheet opened. If one of the three ids is empty, nothing is
    // sent.
    const ClientInfosState session =
        scope_.read(currentClientStateProvider).valueOrNull().value_or(ClientInfosState{});
    const QString restoId = session.resto ? session.resto->id : QString();
    if (restoId.isEmpty() || commandeId_.isEmpty() || clientId_.isEmpty()) {
        Toast::error(this, l10n.text("clientWebRequestInvoiceContextUnavailableTitle"),
                     l10n.text("clientWebRequestInvoiceContextUnavailableDescription"));
        co_return;
    }
    // Watches the sheet across the waits below. After each request it is tested before any member
    // is used again, because resuming on a destroyed sheet would read freed memory.
    QPointer<RequestInvoiceSheet> self(this);
    const Scope scope = scope_;
    // Read once, before the first wait: the switch remains usable while the request runs, and the
    // address sent and the failure message must follow the same answer.
    const bool sendByEmail = sendByEmail_->isChecked();
    // The texts are gathered by key, then each spec writes its own into the details: the text
    // under "invoiceCp" ends up in `cp`. They are taken before the requests, so later typing does
    // not change what is sent.
    QMap<QString, QString> texts;
    for (auto it = fields_.cbegin(); it != fields_.cend(); ++it) {
        texts.insert(it.key(), it.value()->text());
    }
    const CustomerInvoiceDetails details = storeFields(specs_, texts);
    // No address is passed when the switch is off, even if one was typed before it was turned off.
    const std::optional<QString> receiver =
        sendByEmail ? std::optional<QString>(textOf(Field::email)) : std::nullopt;
    setLoading(true);
    // The exception is kept instead of handled inside the `catch`, so that success and failure
    // share the same steps afterwards: test the sheet, end the loading state, then show the
    // result.
    std::exception_ptr failure;
    bool noPdf = false;
    bool handedOver = false;
    try {
        const std::shared_ptr<CustomerInvoiceApi> api = scope.read(customerInvoiceApiProvider);
        auto creating = api->create(restoId, clientId_, commandeId_, details);
        // The invoice must exist first: its id is what the PDF is requested with.
        const FactureVenteCreated created = co_await creating;
        if (!self) {
            co_return;
        }
        auto fetching = api->getPdf(created.id, clientId_, sendByEmail, receiver);
        const FactureVentePdf pdf = co_await fetching;
        if (!self) {
            co_return;
        }
        // A reply without a PDF, or with an empty one, is not an exception. It is noted apart and
        // gets its own message, with nothing written to the device.
        if (!pdf.pdfBase64 || pdf.pdfBase64->isEmpty()) {
            noPdf = true;
        } else {
            auto saving = saveToDevice(scope, *pdf.pdfBase64, invoicePdfFileName(pdf.filename), this);
            const FileSaveOutcome outcome = co_await saving;
            if (outcome == FileSaveOutcome::failed) {
                // Thrown so that a failed save joins the path of the other failures; it ends as
                // the general error message and a log entry.
                throw std::runtime_error("the invoice could not be written");
            }
            // A closed dialog counts as handed over: the guest chose not to keep the file.
            handedOver = true;
        }
    } catch (...) {
        failure = std::current_exception();
    }
    // Also covers the wait for the save, which has no test of its own, and an exception that
    // arrives after the sheet has closed. Up to here, only local variables have been touched since
    // that wait.
    if (!self) {
        co_return;
    }
    // Comes before the outcomes below, so the buttons work again whichever one applies.
    setLoading(false);
    if (failure) {
        const InvoiceToast toast = invoiceFailureToast(failure, sendByEmail);
        Toast::error(this, l10n.text(toast.title), l10n.text(toast.description));
        co_return;
    }
    if (noPdf) {
        Toast::error(this, l10n.text("clientWebAskHelpErrorTitle"),
                     l10n.text("clientWebRequestInvoiceGenerateFailed"));
        co_return;
    }
    // The toast is raised before closing, while the sheet it is given as context is still open.
    if (handedOver) {
        Toast::success(this, l10n.text("clientWebRequestInvoiceGeneratedSuccess"));
        closeTavikModal(this);
    }
}

// Completes when the sheet closes, for whatever reason. It returns nothing, so the caller cannot
// tell a saved invoice from a cancelled form.
QCoro::Task<> showRequestInvoiceSheet(QWidget* context, Scope scope, QString clientId, QString commandeId) {
    TavikModalOptions options;
    options.isScrollControlled = true;
    // The sheet's own card supplies the visible background, so the modal around it is asked to be
    // transparent.
    options.transparentSheet = true;
    co_await showTavikModalAny(context, std::make_unique<RequestInvoiceSheet>(scope, clientId, commandeId),
                               options);
}

}  // namespace tavik::client_web
