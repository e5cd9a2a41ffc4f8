/*
 * Edits a note in a multi-line field and hands the result back through the modal's close value.
 * Both ways out go through the footer: confirming reads the field at that moment, cancelling
 * returns the note captured at construction. showNoteEditSheet awaits that value as a QString.
 */
#include "shared/widgets/sheets/note_edit_sheet.h"

#include <QFontMetrics>
#include <QPlainTextEdit>
#include <QVBoxLayout>

#include "shared/components/tavik_modal.h"
#include "shared/widgets/sheets/sheet_parts.h"
#include "theme/context_extensions.h"

namespace tavik {

NoteEditSheet::NoteEditSheet(const QString& subtitle, const std::optional<QString>& note, QWidget* parent)
    : KitCard(Fill::card, kMaxWidth, 20, parent) {
    setObjectName(QStringLiteral("noteEditSheet"));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    const AppColors& c = colors(this);
    const AppTextStyles& t = textStyles(this);
    auto* body = new QWidget;
    QVBoxLayout* column = editSheetColumn(body, QStringLiteral("Note"), subtitle, QStringLiteral("noteEdit"));

    field_ = new QPlainTextEdit(body);
    field_->setObjectName(QStringLiteral("noteEditField"));
    field_->setPlaceholderText(QStringLiteral("Tapez ici..."));
    field_->setPlainText(note.value_or(QString()));
    // Typing continues after the existing note instead of before it.
    field_->moveCursor(QTextCursor::End);
    // Tab moves on to the next control instead of inserting a tab into the note.
    field_->setTabChangesFocus(true);
    t.bodyMedium.withColor(c.textPrimary).applyTo(field_);
    // Measured after the style is applied, since the height depends on its font: a line spacing of
    // 20 gives 3 * 20 + 24 = 84.
    const int line = QFontMetrics(field_->font()).lineSpacing();
    field_->setFixedHeight(3 * line + 24);
    column->addWidget(field_);
    // A note that is present but empty is still passed as a QString; an absent one becomes an
    // empty any.
    footer_ = addEditFooter(
        column, body, this, [this] { closeTavikModal(this, field_->toPlainText()); },
        note ? std::any(*note) : std::any());
    setContent(body);
}

QCoro::Task<std::optional<QString>> showNoteEditSheet(QWidget* context, QString subtitle,
                                                      std::optional<QString> note) {
    auto sheet = std::make_unique<NoteEditSheet>(subtitle, note);
    TavikModalOptions options;
    options.variant = TavikModalVariant::centeredDialog;
    co_return co_await showTavikModal<QString>(context, std::move(sheet), options);
}

}  // namespace tavik
