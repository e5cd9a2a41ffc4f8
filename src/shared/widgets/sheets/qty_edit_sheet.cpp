/*
 * Edits one number as text and closes the modal with it as a double. The opening value is
 * formatted into the field, and both Enter and the confirm button go through validate, which
 * parses the text and closes on success. Cancelling bypasses the parsing and returns the value
 * given at construction.
 */
#include "shared/widgets/sheets/qty_edit_sheet.h"

#include <QLineEdit>
#include <QLocale>
#include <QVBoxLayout>

#include <cmath>

#include "core/utils/decimal_text.h"
#include "core/utils/number_format.h"
#include "shared/components/tavik_modal.h"
#include "shared/widgets/sheets/sheet_parts.h"
#include "theme/context_extensions.h"

namespace tavik {

QString qtyEditInitialText(std::optional<double> value) {
    // No value gives an empty field, which lets the hint show as its placeholder; zero is a value
    // and is written out.
    if (!value) {
        return {};
    }
    return formatNombreExactFr(*value);
}

QtyEditSheet::QtyEditSheet(const QString& title, const QString& subtitle, std::optional<double> value,
                           const std::optional<QString>& hint, QWidget* parent)
    : KitCard(Fill::card, kMaxWidth, 20, parent) {
    setObjectName(QStringLiteral("qtyEditSheet"));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    const AppColors& c = colors(this);
    const AppTextStyles& t = textStyles(this);
    auto* body = new QWidget;
    QVBoxLayout* column = editSheetColumn(body, title, subtitle, QStringLiteral("qtyEdit"));

    field_ = new QLineEdit(qtyEditInitialText(value), body);
    field_->setObjectName(QStringLiteral("qtyEditField"));
    field_->setPlaceholderText(hint.value_or(QString()));
    // A numeric keyboard with a decimal separator and no sign, where the platform has one.
    field_->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    field_->setMinimumHeight(44);
    t.bodyMedium.withColor(c.textPrimary).applyTo(field_);
    // Enter follows the same path as the confirm button, so unreadable text cannot close the card
    // from the keyboard either.
    connect(field_, &QLineEdit::returnPressed, this, &QtyEditSheet::validate);
    column->addWidget(field_);
    // The original double is kept for cancelling, not read back from the field, so edits and
    // formatting cannot alter it.
    footer_ = addEditFooter(
        column, body, this, [this] { validate(); }, value ? std::any(*value) : std::any());
    setContent(body);
}

void QtyEditSheet::validate() {
    // Not a number: the card stays open with the text as typed.
    if (const std::optional<double> number = parseTypedDecimal(field_->text())) {
        // Passes the plain double rather than the optional, matching the type showQtyEditSheet
        // awaits.
        closeTavikModal(this, *number);
    }
}

QCoro::Task<std::optional<double>> showQtyEditSheet(QWidget* context, QString subtitle,
                                                    std::optional<double> value, QString title,
                                                    std::optional<QString> hint) {
    auto sheet = std::make_unique<QtyEditSheet>(title, subtitle, value, hint);
    TavikModalOptions options;
    options.variant = TavikModalVariant::centeredDialog;
    co_return co_await showTavikModal<double>(context, std::move(sheet), options);
}

}  // namespace tavik
