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
#include "shared/components/media/file_opener.h"
#include "shared/components/tavik_button_styles.h"
#include "shared/components/tavik_modal.h"
#include "shared/components/toast/toast.h"
#include "shared/components/toggle_switch.h"
#include "shared/components/wrap_label.h"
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

QLabel* invoiceLabel(const QString& text, const AppTextStyle& style, const QString& name, QWidget* parent) {
    auto* label = new WrapLabel(text, parent);
    label->setObjectName(name);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    style.applyTo(label);
    return label;
}

struct InvoiceToast {
    const char* title;
    const char* description;
};

InvoiceToast invoiceFailureToast(const std::exception_ptr& error, bool sendByEmail) {
    try {
        std::rethrow_exception(error);
    } catch (const NotFoundException&) {
        return {"clientWebRequestInvoiceNotFoundTitle", "clientWebRequestInvoiceNotFoundDescription"};
    } catch (const ForbiddenException&) {
        return {"clientWebRequestInvoiceForbiddenTitle", "clientWebRequestInvoiceForbiddenDescription"};
    } catch (const ValidationException&) {
        return {"clientWebRequestInvoiceInvalidFieldsTitle",
                sendByEmail ? "clientWebRequestInvoiceEmailRequired" : "clientWebRequestInvoiceCheckInputs"};
    } catch (const AppException& other) {
        if (other.statusCode() == 429) {
            return {"clientWebRequestInvoiceRateLimitTitle", "clientWebRequestInvoiceRateLimitDescription"};
        }
        return {"clientWebAskHelpErrorTitle", "clientWebRequestInvoiceGenericError"};
    } catch (...) {
        ErrorReporter::log(QStringLiteral("Unhandled exception in _RequestInvoiceSheetState._onGenerate"),
                           log_names::kTavik, std::current_exception());
        return {"clientWebAskHelpErrorTitle", "clientWebRequestInvoiceGenericError"};
    }
}

}  // namespace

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

    const auto addField = [&](QWidget* input, const char* labelKey, const QString& name) {
        column->addWidget(invoiceLabel(l10n.text(labelKey), t.labelMedium.withColor(c.textSecondary),
                                       name + QStringLiteral("Label"), inner));
        input->setObjectName(name);
        column->addWidget(input);
        QLabel* error =
            invoiceLabel(QString(), t.bodySmall.withColor(c.error), name + QStringLiteral("Error"), inner);
        error->hide();
        column->addWidget(error);
        errors_.append(error);
    };
    nom_ = new QLineEdit(inner);
    addField(nom_, "clientWebRequestInvoiceLegalNameLabel", QStringLiteral("invoiceNom"));
    adresse_ = new QPlainTextEdit(inner);
    adresse_->setTabChangesFocus(true);
    adresse_->setFixedHeight(QFontMetrics(adresse_->font()).lineSpacing() * 4 + 16);
    addField(adresse_, "clientWebRequestInvoiceAddressLabel", QStringLiteral("invoiceAdresse"));
    cp_ = new QLineEdit(inner);
    cp_->setInputMethodHints(Qt::ImhDigitsOnly);
    addField(cp_, "clientWebRequestInvoicePostalCodeLabel", QStringLiteral("invoiceCp"));
    ville_ = new QLineEdit(inner);
    addField(ville_, "clientWebRequestInvoiceCityLabel", QStringLiteral("invoiceVille"));
    tva_ = new QLineEdit(inner);
    addField(tva_, "clientWebRequestInvoiceTvaLabel", QStringLiteral("invoiceTva"));
    siret_ = new QLineEdit(inner);
    addField(siret_, "clientWebRequestInvoiceSiretLabel", QStringLiteral("invoiceSiret"));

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
    sendByEmail_->setChecked(true);
    switchRow->addWidget(sendByEmail_);
    emailColumn->addLayout(switchRow);
    emailRow_ = new QWidget(emailBox);
    auto* emailLayout = new QVBoxLayout(emailRow_);
    emailLayout->setContentsMargins(0, 0, 0, 0);
    emailLayout->addWidget(invoiceLabel(l10n.text("clientWebRequestInvoiceEmailLabel"),
                                        t.labelMedium.withColor(c.textSecondary),
                                        QStringLiteral("invoiceEmailLabel"), emailRow_));
    email_ = new QLineEdit(emailRow_);
    email_->setObjectName(QStringLiteral("invoiceEmail"));
    email_->setInputMethodHints(Qt::ImhEmailCharactersOnly);
    emailLayout->addWidget(email_);
    QLabel* emailError = invoiceLabel(QString(), t.bodySmall.withColor(c.error),
                                      QStringLiteral("invoiceEmailError"), emailRow_);
    emailError->hide();
    emailLayout->addWidget(emailError);
    errors_.append(emailError);
    emailColumn->addWidget(emailRow_);
    connect(sendByEmail_, &QAbstractButton::toggled, emailRow_, &QWidget::setVisible);
    column->addWidget(emailBox);

    auto* infoToggle = new QPushButton(l10n.text("clientWebRequestInvoiceImportantInfoTitle"), inner);
    infoToggle->setObjectName(QStringLiteral("invoiceInfoToggle"));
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
    connect(generate_, &QPushButton::clicked, this, [this] {
        launch(this, [this]() -> QCoro::Task<> {
            auto generating = onGenerate();
            co_await generating;
        });
    });
    buttons->addWidget(generate_, 1);
    column->addLayout(buttons);
}

QLineEdit* RequestInvoiceSheet::field(Field which) const {
    switch (which) {
        case Field::nom:
            return nom_;
        case Field::cp:
            return cp_;
        case Field::ville:
            return ville_;
        case Field::tva:
            return tva_;
        case Field::siret:
            return siret_;
        case Field::email:
            return email_;
        case Field::adresse:
            break;
    }
    return nullptr;
}

QString RequestInvoiceSheet::errorOf(Field which) const {
    const QLabel* label = errors_.value(static_cast<int>(which));
    return label && !label->isHidden() ? label->text() : QString();
}

bool RequestInvoiceSheet::validateFields() {
    const AppLocalizations l10n = AppLocalizations::of(this);
    const QString keys[] = {invoiceNomErrorKey(nom_->text()),
                            invoiceAdresseErrorKey(adresse_->toPlainText()),
                            invoiceCodePostalErrorKey(cp_->text()),
                            invoiceVilleErrorKey(ville_->text()),
                            QString(),
                            QString(),
                            sendByEmail_->isChecked() ? invoiceEmailErrorKey(email_->text()) : QString()};
    bool valid = true;
    for (int i = 0; i < errors_.size(); ++i) {
        errors_[i]->setText(keys[i].isEmpty() ? QString() : l10n.text(keys[i]));
        errors_[i]->setVisible(!keys[i].isEmpty());
        valid = valid && keys[i].isEmpty();
    }
    return valid;
}

void RequestInvoiceSheet::setLoading(bool loading) {
    loading_ = loading;
    generate_->setEnabled(!loading);
    cancel_->setEnabled(!loading);
    // A small ring turns in place of the label while the invoice is made.
    generate_->setBusy(loading);
}

QCoro::Task<> RequestInvoiceSheet::onGenerate() {
    if (loading_ || !validateFields()) {
        co_return;
    }
    const AppLocalizations l10n = AppLocalizations::of(this);
    const QString numbers = invoiceCompanyNumbersErrorKey(tva_->text(), siret_->text());
    if (!numbers.isEmpty()) {
        Toast::error(this, l10n.text("clientWebAskHelpErrorTitle"), l10n.text(numbers));
        co_return;
    }
    const ClientInfosState session =
        scope_.read(currentClientStateProvider).valueOrNull().value_or(ClientInfosState{});
    const QString restoId = session.resto ? session.resto->id : QString();
    if (restoId.isEmpty() || commandeId_.isEmpty() || clientId_.isEmpty()) {
        Toast::error(this, l10n.text("clientWebRequestInvoiceContextUnavailableTitle"),
                     l10n.text("clientWebRequestInvoiceContextUnavailableDescription"));
        co_return;
    }
    QPointer<RequestInvoiceSheet> self(this);
    const Scope scope = scope_;
    const bool sendByEmail = sendByEmail_->isChecked();
    const CustomerInvoiceDetails details{.nom = nom_->text(),
                                         .adresse = adresse_->toPlainText(),
                                         .cp = cp_->text(),
                                         .ville = ville_->text(),
                                         .tvaIntra = tva_->text(),
                                         .siret = siret_->text()};
    const std::optional<QString> receiver =
        sendByEmail ? std::optional<QString>(email_->text()) : std::nullopt;
    setLoading(true);
    std::exception_ptr failure;
    bool noPdf = false;
    bool handedOver = false;
    try {
        const std::shared_ptr<CustomerInvoiceApi> api = scope.read(customerInvoiceApiProvider);
        auto creating = api->create(restoId, clientId_, commandeId_, details);
        const FactureVenteCreated created = co_await creating;
        if (!self) {
            co_return;
        }
        auto fetching = api->getPdf(created.id, clientId_, sendByEmail, receiver);
        const FactureVentePdf pdf = co_await fetching;
        if (!self) {
            co_return;
        }
        if (!pdf.pdfBase64 || pdf.pdfBase64->isEmpty()) {
            noPdf = true;
        } else {
            auto saving = saveToDevice(scope, *pdf.pdfBase64, invoicePdfFileName(pdf.filename), this);
            const FileSaveOutcome outcome = co_await saving;
            if (outcome == FileSaveOutcome::failed) {
                throw std::runtime_error("the invoice could not be written");
            }
            // A closed dialog counts as handed over: the guest chose not to keep the file.
            handedOver = true;
        }
    } catch (...) {
        failure = std::current_exception();
    }
    if (!self) {
        co_return;
    }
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
    if (handedOver) {
        Toast::success(this, l10n.text("clientWebRequestInvoiceGeneratedSuccess"));
        closeTavikModal(this);
    }
}

QCoro::Task<> showRequestInvoiceSheet(QWidget* context, Scope scope, QString clientId, QString commandeId) {
    TavikModalOptions options;
    options.isScrollControlled = true;
    options.transparentSheet = true;
    co_await showTavikModalAny(context, std::make_unique<RequestInvoiceSheet>(scope, clientId, commandeId),
                               options);
}

}  // namespace tavik::client_web
