/*
 * Builds two modal cards and wraps each in a coroutine that hands the result back to its caller.
 * The constructors lay out the widgets and wire their buttons to closeTavikModal: a call that
 * passes a value becomes the result of the awaiting show function, and one without a value leaves
 * it empty. The password dialog checks its text before it closes, while a printer row closes at
 * once with the PrinterRef it stands for. Neither dialog stores or sends anything; the caller acts
 * on what it gets.
 */
#include "features/staff/etablissement/sheets/device_dialogs.h"

#include "core/utils/validators.h"
#include "features/staff/etablissement/widgets/etablissement_blocks.h"
#include "shared/components/kit_text_field.h"
#include "shared/components/layout_button.h"
#include "shared/components/tavik_button_styles.h"
#include "shared/components/tavik_modal.h"
#include "shared/components/tavik_sheet_footer.h"
#include "shared/utils/style_property.h"
#include "shared/widgets/vertical_scroll_area.h"
#include "theme/app_colors.h"
#include "theme/app_metrics.h"
#include "theme/context_extensions.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QStyle>
#include <QVBoxLayout>

namespace tavik::etablissement {

using namespace Qt::StringLiterals;

ResetDevicePasswordSheet::ResetDevicePasswordSheet(const QString& deviceName, const QString& deviceCode,
                                                   QWidget* parent)
    : KitCard(Fill::surface, 500, 20, parent) {
    setObjectName(u"resetDevicePasswordSheet"_s);
    auto* body = new QWidget(this);
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(space::s24, space::s22, space::s24, space::s18);
    column->setSpacing(space::s12);
    column->addWidget(
        etablissementLabel(u"Changer le mot de passe"_s, textStyles(this).titleLarge.weight(700), body));
    column->addWidget(etablissementLabel(u"Vous vous apprêtez à changer le mot de passe de l'appareil : "_s +
                                             deviceName + u". Identifiant de l'appareil : "_s + deviceCode,
                                         textStyles(this).bodyMedium.withColor(colors(this).textSecondary),
                                         body));
    // The kit's plain field, masked while typed with its eye to show the text.
    field_ = new KitTextField({.objectName = u"newDeviceSecret"_s,
                               .placeholder = u"Nouveau mot de passe"_s,
                               .look = KitTextField::Look::standard,
                               .minimumHeight = 42,
                               .maskable = true},
                              body);
    // The mask is flipped here from the field's current state, so repeated presses alternate
    // between hidden and shown text.
    field_->onToggleMask([this] { field_->setMasked(!field_->isMasked()); });
    // A refusal from confirm() disappears at the next edit, so the message doesn't stay under a
    // text it was not given for.
    field_->onChanged([this](const QString&) { field_->setError(std::nullopt); });
    // Submitting from the field takes the same path as the footer's primary button, so neither can
    // skip the check in confirm().
    field_->onSubmitted([this] { confirm(); });
    column->addWidget(field_);
    TavikSheetFooter::Config footer;
    footer.primaryLabel = u"Confirmer"_s;
    footer.onPrimary = [this] { confirm(); };
    footer.onCancel = [this] { closeTavikModal(this); };
    column->addWidget(new TavikSheetFooter(footer, body));
    setContent(body);
}

QLineEdit* ResetDevicePasswordSheet::field() const {
    return field_->lineEdit();
}

// Validators::secretTerminal() returns a check that is then run on the text: a message means
// refusal, an empty optional means acceptance. On refusal the message goes to the field and the
// dialog stays open for another try.
void ResetDevicePasswordSheet::confirm() {
    const QString text = field_->text();
    if (const std::optional<QString> message = Validators::secretTerminal()(text)) {
        field_->setError(*message);
        return;
    }
    // The text goes out exactly as typed, with no trimming. Its type, QString, matches the one
    // showResetDevicePasswordSheet asks showTavikModal for.
    closeTavikModal(this, text);
}

PrinterPickerSheet::PrinterPickerSheet(const QList<PrinterRef>& printers, QWidget* parent)
    : KitCard(Fill::surface, 480, 20, parent) {
    setObjectName(u"printerPickerSheet"_s);
    auto* body = new QWidget(this);
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(space::s20, space::s20, space::s20, space::s20);
    column->setSpacing(space::s8);
    column->addWidget(
        etablissementLabel(u"Sélectionnez une imprimante"_s, textStyles(this).titleMedium.weight(700), body));
    auto* scroll = framelessScrollArea(body);
    auto* list = new QWidget(scroll);
    auto* rows = new QVBoxLayout(list);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(space::s6);
    for (const PrinterRef& printer : printers) {
        // A row of the kit, as tall as its name and address ask.
        auto* button = new LayoutButton(list);
        button->setObjectName(u"printer_"_s + printer.id);
        TavikButtonStyles::row(this).applyTo(button, ButtonKind::outlined);
        auto* line = new QHBoxLayout(button);
        line->setContentsMargins(space::s12, space::s6, space::s12, space::s6);
        auto* icon = new QLabel(button);
        icon->setPixmap(kitIconPixmap(KitIcon::printer, 20, colors(this).textSecondary));
        line->addWidget(icon);
        auto* texts = new QVBoxLayout;
        auto* name = etablissementLabel(printer.label, textStyles(this).titleSmall.weight(700), button);
        // Caps a long name at two lines plus 2 pixels: with a line spacing of 18, the limit is 38
        // pixels.
        name->setMaximumHeight(name->fontMetrics().lineSpacing() * 2 + 2);
        texts->addWidget(name);
        // A printer with no address, or an empty one, gets a row with the name alone.
        if (printer.address && !printer.address->isEmpty()) {
            auto* address = etablissementLabel(
                *printer.address, textStyles(this).bodySmall.withColor(colors(this).textSecondary), button);
            address->setWordWrap(false);
            texts->addWidget(address);
        }
        line->addLayout(texts, 1);
        // The printer is captured by value because the click comes after the constructor has
        // returned, when the loop's reference no longer exists.
        connect(button, &QPushButton::clicked, this, [this, printer] { closeTavikModal(this, printer); });
        rows->addWidget(button);
    }
    // Takes up the spare height, so the rows of a short list stay together at the top.
    rows->addStretch();
    scroll->setWidget(list);
    column->addWidget(scroll);
    setContent(body);
}

QCoro::Task<std::optional<QString>> showResetDevicePasswordSheet(QWidget* context, QString deviceCode,
                                                                 QString deviceName) {
    TavikModalOptions options;
    options.variant = TavikModalVariant::centeredDialog;
    // The constructor takes the name first and the code second, the reverse of this function's
    // parameters. Both are QString, so a swap would still compile.
    auto shown = showTavikModal<QString>(
        context, std::make_unique<ResetDevicePasswordSheet>(deviceName, deviceCode), options);
    co_return co_await shown;
}

QCoro::Task<std::optional<PrinterRef>> showPrinterPickerSheet(QWidget* context, QList<PrinterRef> printers) {
    TavikModalOptions options;
    options.variant = TavikModalVariant::centeredDialog;
    auto shown = showTavikModal<PrinterRef>(context, std::make_unique<PrinterPickerSheet>(printers), options);
    co_return co_await shown;
}

}  // namespace tavik::etablissement
