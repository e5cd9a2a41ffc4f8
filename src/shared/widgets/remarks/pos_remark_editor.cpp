/*
 * Assembles a remark field, its clear button and its ready-made chips, and turns their signals
 * into two of its own. The button and the chips act straight on the field through a RemarkField,
 * so the field's text is the state they share, and text() reads it back as it stands.
 */
#include "shared/widgets/remarks/pos_remark_editor.h"

#include "shared/widgets/remarks/rapid_remark_chips.h"
#include "shared/widgets/remarks/set_remark_sheet.h"
#include "theme/app_metrics.h"
#include "theme/context_extensions.h"
#include "theme/keyboard_focus.h"

#include <QFontMetrics>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QVBoxLayout>

namespace tavik {

PosRemarkEditor::PosRemarkEditor(const QString& placeholder, const QString& text, QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("posRemarkEditor"));
    const AppColors& c = colors(this);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(space::s10);
    auto* fieldRow = new QHBoxLayout;
    field_ = new QPlainTextEdit(this);
    field_->setObjectName(QStringLiteral("remarkField"));
    field_->setPlaceholderText(placeholder);
    field_->setAccessibleName(QStringLiteral("Remarque"));  // the hint is read as its description
    // Set before textChanged is connected below, so that the opening text does not count as
    // typing.
    field_->setPlainText(text);
    field_->moveCursor(QTextCursor::End);
    // Without this, Tab would insert a tab character instead of moving on to the next control.
    field_->setTabChangesFocus(true);
    textStyles(this).bodyMedium.withColor(c.textPrimary).applyTo(field_);
    // Measured after the style is applied, as the height follows its font: a line spacing of 20
    // gives 3 × 20 + 24 = 84.
    field_->setFixedHeight(3 * QFontMetrics(field_->font()).lineSpacing() + 24);
    fieldRow->addWidget(field_, 1);
    clear_ = new RemarkClearButton(RemarkField(field_), this);
    clear_->setObjectName(QStringLiteral("remarkClear"));
    fieldRow->addWidget(clear_, 0, Qt::AlignTop);
    column->addLayout(fieldRow);
    chips_ = new RapidRemarkChips(RemarkField(field_), posRapidRemarks(), this);
    chips_->setObjectName(QStringLiteral("remarkChips"));
    column->addWidget(chips_);

    connect(field_, &QPlainTextEdit::textChanged, this, [this] {
        if (!chipChanging_) {
            Q_EMIT typed();
        }
    });
    // A chip rewrites the text first (not a keystroke), then says so.
    for (RapidRemarkChip* chip : chips_->chips()) {
        connect(chip, &QAbstractButton::pressed, this, [this] { chipChanging_ = true; });
    }
    connect(chips_, &RapidRemarkChips::changed, this, [this] {
        chipChanging_ = false;
        // A tap goes on in the field, to type the rest; a keyboard user stays on the chip, to tick
        // the next one.
        if (!lastInputWasKey()) {
            field_->setFocus();
        }
        // The chips emit changed after rewriting the field, so a receiver of this signal already
        // reads the new text().
        Q_EMIT changedAtOnce();
    });
    connect(clear_, &RemarkClearButton::cleared, this, [this] { Q_EMIT changedAtOnce(); });
}

QString PosRemarkEditor::text() const {
    return field_->toPlainText();
}

}  // namespace tavik
