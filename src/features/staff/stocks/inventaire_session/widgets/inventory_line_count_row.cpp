/*
 * Builds and updates one line of a stock-take. The constructor lays out the article, the
 * theoretical quantity, the counted quantity and the difference once, for either the phone or the
 * wide layout, then showValues fills in what can change. Later views come through follow, which
 * either takes them in place or returns false so that the caller can build a new row. Typed text
 * leaves through the onChanged callback, and the row never writes a newer value back into its
 * field.
 */
#include "features/staff/stocks/inventaire_session/widgets/inventory_line_count_row.h"

#include "core/models/value_record.h"
#include "core/utils/number_format.h"
#include "core/utils/validators.h"
#include "features/staff/stocks/inventaire_session/utils/inventory_quantity_format.h"
#include "features/staff/stocks/widgets/inventaire_tint_badge.h"
#include "shared/components/elided_label.h"
#include "shared/components/kit_text_field.h"
#include "shared/components/spinner.h"
#include "shared/utils/rounded_drawing.h"
#include "theme/app_metrics.h"
#include "theme/context_extensions.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

namespace tavik::stocks {

using namespace Qt::StringLiterals;

namespace {

// A line counted as zero shows its figure; the dash is kept for a line without a count.
QString quantityOrDash(std::optional<double> value) {
    return value ? formatInventoryQuantity(*value) : u"—"_s;
}

}  // namespace

QWidget* inventaireCaptionedValue(const QString& caption, const AppTextStyle& valueStyle, QLabel*& value,
                                  QWidget* parent) {
    auto* box = new QWidget(parent);
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(space::s2);
    auto* label = new QLabel(caption, box);
    textStyles(parent).labelSmall.withColor(colors(parent).textSecondary).applyTo(label);
    column->addWidget(label);
    value = new QLabel(box);
    valueStyle.applyTo(value);
    column->addWidget(value);
    return box;
}

KitTextField* newQuantiteReelleField(std::optional<double> counted,
                                     std::function<void(const QString&)> onChanged, QWidget* parent) {
    auto* field = new KitTextField({.objectName = u"quantiteReelleField"_s,
                                    .hints = Qt::ImhFormattedNumbersOnly,
                                    .placeholder = u"Réelle"_s,
                                    .look = KitTextField::Look::standard,
                                    .spacing = 2},
                                   parent);
    QLineEdit* edit = field->lineEdit();
    // Other characters are dropped as they are typed.
    edit->setValidator(new QRegularExpressionValidator(QRegularExpression(u"[0-9.,]*"_s), edit));
    edit->setMinimumWidth(72);
    // What was typed comes back whole, never rounded as the figures beside it are.
    field->setText(counted ? formatNombreExactFr(*counted) : QString());
    field->setValidation(Validators::decimalPositif(false));
    // The starting text goes in before this callback is attached, so filling the field does not
    // report a change that nobody typed.
    field->onChanged([field, onChanged = std::move(onChanged)](const QString& text) {
        // The result of the check does not hold the text back: a malformed entry such as "1,,2"
        // passes the character filter and still reaches onChanged.
        field->validate();
        if (onChanged) {
            onChanged(text);
        }
    });
    return field;
}

// Covers what the row draws, so a change to another field of the line leaves the stamp as it was.
// Anything new that the row shows has to be added here as well as to follow or showValues.
size_t InventoryLineCountRow::stampOf(const InventoryLineCountView& view, bool phoneLayout) {
    // Field by field: a keystroke stamps every line of the count, so no text form is built here.
    const StockInventoryLine& line = view.line;
    size_t h = ::qHash(line.id);
    h = values::combineHash(h, values::hashOf(line.inventoryItemLibelle));
    h = values::combineHash(h, values::hashOf(line.inventoryItemUnite));
    h = values::combineHash(h, values::hashOf(line.quantiteTheorique));
    h = values::combineHash(h, values::hashOf(view.counted));
    h = values::combineHash(h, values::hashOf(view.ecart));
    // The three flags take one bit each, saving 1, read-only 2 and phone layout 4, so no two
    // combinations give the same number: an editable row saving on a phone gives 1 + 4 = 5.
    h = values::combineHash(h, size_t(view.saving) | size_t(view.readOnly) << 1 | size_t(phoneLayout) << 2);
    return h;
}

InventoryLineCountRow::InventoryLineCountRow(const InventoryLineCountView& view, bool phoneLayout,
                                             std::function<void(const QString&)> onChanged, QWidget* parent)
    : QWidget(parent), view_(view), phoneLayout_(phoneLayout) {
    setObjectName(u"inventoryLineCountRow"_s);
    const AppColors& c = colors(this);
    const AppTextStyles& t = textStyles(this);

    auto* article = new QWidget(this);
    auto* articleColumn = new QVBoxLayout(article);
    articleColumn->setContentsMargins(0, 0, 0, 0);
    articleColumn->setSpacing(space::s2);
    auto* libelle = new ElidedLabel(view.line.inventoryItemLibelle.value_or(u"—"_s), 2, article);
    libelle->setObjectName(u"inventoryLineLibelle"_s);
    libelle->setTextStyle(t.bodyLarge.weight(600).withColor(c.textPrimary));
    articleColumn->addWidget(libelle);
    const QString unite = view.line.inventoryItemUnite.value_or(QString());
    if (!unite.isEmpty()) {
        auto* unit = new QLabel(unite, article);
        t.bodySmall.withColor(c.textSecondary).applyTo(unit);
        articleColumn->addWidget(unit);
    }

    QLabel* theoriqueValue = nullptr;
    const AppTextStyle valueStyle = t.bodyLarge.weight(600).withColor(c.textPrimary);
    QWidget* theorique = inventaireCaptionedValue(u"Théorique"_s, valueStyle, theoriqueValue, this);
    theoriqueValue->setText(formatInventoryQuantity(view.line.quantiteTheorique));

    QWidget* counted = nullptr;
    // Just one of counted_ and field_ is set, and the other stays null. showValues tests counted_
    // for that reason, and onChanged is used only by the editable branch.
    if (view.readOnly) {
        counted = inventaireCaptionedValue(u"Réelle"_s, valueStyle, counted_, this);
        counted_->setObjectName(u"inventoryLineCounted"_s);
    } else {
        field_ = newQuantiteReelleField(view.counted, std::move(onChanged), this);
        counted = field_;
    }

    auto* ecart = new QWidget(this);
    auto* ecartRow = new QHBoxLayout(ecart);
    ecartRow->setContentsMargins(0, 0, 0, 0);
    ecartRow->setSpacing(space::s6);
    if (phoneLayout) {
        auto* caption = new QLabel(u"Écart"_s, ecart);
        t.labelSmall.withColor(c.textSecondary).applyTo(caption);
        ecartRow->addWidget(caption);
    }
    ecart_ = inventaireTintBadge(ecart);
    ecart_->setObjectName(u"inventoryLineEcart"_s);
    ecartRow->addWidget(ecart_);
    noEcart_ = new QLabel(u"—"_s, ecart);
    noEcart_->setObjectName(u"inventoryLineNoEcart"_s);
    t.bodyMedium.withColor(c.textSecondary).applyTo(noEcart_);
    ecartRow->addWidget(noEcart_);
    spinner_ = new Spinner(14, 2.0, ecart);
    spinner_->setColor(c.textSecondary);
    ecartRow->addWidget(spinner_);
    ecartRow->addStretch(1);

    if (phoneLayout) {
        auto* column = new QVBoxLayout(this);
        column->setContentsMargins(space::s16, space::s14, space::s16, space::s14);
        column->setSpacing(space::s10);
        column->addWidget(article);
        auto* values = new QHBoxLayout;
        values->setSpacing(space::s12);
        values->addWidget(theorique, 1, Qt::AlignBottom);
        values->addWidget(counted, 1, Qt::AlignBottom);
        column->addLayout(values);
        column->addWidget(ecart);
    } else {
        auto* row = new QHBoxLayout(this);
        row->setContentsMargins(space::s20, space::s14, space::s20, space::s14);
        row->setSpacing(space::s16);
        row->addWidget(article, 4);
        row->addWidget(theorique, 2);
        row->addWidget(counted, 2);
        row->addWidget(ecart, 2);
    }
    // Comes last because it uses the badge, the dash and the spinner, which have no value until
    // the lines above create them.
    showValues();
}

// These parts are compared because only the constructor writes them: a new name, unit or
// theoretical quantity needs a new row just as a changed mode does. On false the old view stays in
// place. A new counted value alone is accepted, and an editable field keeps its text.
bool InventoryLineCountRow::follow(const InventoryLineCountView& view, bool phoneLayout) {
    if (view.readOnly != view_.readOnly || phoneLayout != phoneLayout_ || view.line.id != view_.line.id ||
        view.line.inventoryItemLibelle != view_.line.inventoryItemLibelle ||
        view.line.inventoryItemUnite != view_.line.inventoryItemUnite ||
        view.line.quantiteTheorique != view_.line.quantiteTheorique) {
        return false;
    }
    view_ = view;
    showValues();
    return true;
}

// The badge and the dash exclude each other, by whether a difference is known. When none is, the
// badge keeps its last text but is hidden.
void InventoryLineCountRow::showValues() {
    const AppColors& c = colors(this);
    if (counted_) {
        counted_->setText(quantityOrDash(view_.counted));
    }
    if (view_.ecart) {
        const double ecart = *view_.ecart;
        // The sign picks the colour: -2 shows as "-2" in the error colour, 1.5 as "+1,5" in the
        // success colour, and no difference as a muted "0".
        const QColor colour = ecart < 0 ? c.error : (ecart > 0 ? c.success : c.textSecondary);
        setInventaireTone(ecart_, formatInventoryEcart(ecart), colour);
    }
    ecart_->setVisible(view_.ecart.has_value());
    noEcart_->setVisible(!view_.ecart.has_value());
    spinner_->setVisible(view_.saving);
}

void InventoryLineCountRow::paintEvent(QPaintEvent*) {
    const AppColors& c = colors(this);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(c.border, 1));
    painter.setBrush(c.surfaceRaised);
    // The 1-pixel pen is centred on its path, so the half-pixel inset keeps the border inside the
    // widget: at 300 wide the path runs from 0.5 to 299.5 and the stroke from 0 to 300.
    drawRounded(painter, QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), radius::control);
}

}  // namespace tavik::stocks
