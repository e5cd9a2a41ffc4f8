#pragma once

#include <QCoro/QCoroTask>
#include <QString>

#include <optional>

#include "shared/widgets/kit_card.h"

class QPlainTextEdit;

namespace tavik {

class TavikSheetFooter;

// The card that edits a free-text note: "Note", the caller's subtitle, a field of three lines
// ("Tapez ici...") focused on opening. "Valider" closes with the text exactly as typed (even
// empty); "Annuler" closes with the note it was given (nothing when it had none).
class NoteEditSheet : public KitCard {
    Q_OBJECT
  public:
    static constexpr int kMaxWidth = 500;

    NoteEditSheet(const QString& subtitle, const std::optional<QString>& note, QWidget* parent = nullptr);

    QPlainTextEdit* field() const { return field_; }
    TavikSheetFooter* footer() const { return footer_; }

  private:
    QPlainTextEdit* field_;
    TavikSheetFooter* footer_;
};

// Opens the note card as a centred dialog: the text entered, the note given on "Annuler", nothing
// on a click outside.
QCoro::Task<std::optional<QString>> showNoteEditSheet(QWidget* context, QString subtitle,
                                                      std::optional<QString> note);

}  // namespace tavik
