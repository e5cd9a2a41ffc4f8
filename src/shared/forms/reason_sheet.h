#pragma once

// The sheet that asks a reason before an action is sent (a reversal, a cancellation, a dispute):
// its reason field declared once as a `FieldSpec`, made into the kit's multi-line field, checked
// when the sheet's confirm button is pressed, its error shown under it and scrolled into view. A
// dialog derives from it, lays out its own texts around the field (`placeReasonField` where it
// goes, which also gives it its place in the tab order) and calls `confirm()` from its confirm
// button; the sheet closes with the reason (trimmed unless told otherwise).
//
//   MotifDialog::MotifDialog(QWidget* parent)
//       : ReasonSheet({.reason = {.key = u"motif"_s, .caption = u"Motif"_s,
//                                 .check = atLeast3, .input = {.maxLength = 500, .maxLines = 3}},
//                      .field = {.objectName = u"motifChamp"_s, .fixedLinesMargin = 18}},
//                     parent) {
//       placeReasonField(column);
//       ... onPrimary = [this] { confirm(); } ...
//   }

#include "core/forms/field_spec.h"
#include "shared/components/kit_text_field.h"

#include <QString>
#include <QWidget>

class QBoxLayout;

namespace tavik {

// The check of a reason of at least `minimum` characters once trimmed, `message` otherwise.
FieldValidator reasonAtLeast(int minimum, QString message);

class ReasonSheet : public QWidget {
    Q_OBJECT
  public:
    struct Config {
        FieldSpec<> reason;
        // How the field draws (look, caption style, spacing, height); the declared field fills its caption,
        // hint, limit and lines.
        KitTextField::Config field{.look = KitTextField::Look::standard};
        bool trimmed = true;             // the reason closes the sheet trimmed; false: as typed
        bool errorClearsOnEdit = false;  // the error goes at the next edit
        bool focusOnShow = true;         // the field takes the focus once the sheet shows
    };

    explicit ReasonSheet(Config config, QWidget* parent = nullptr);

    // Makes the reason field at the end of `layout` (once).
    KitTextField* placeReasonField(QBoxLayout* layout, int stretch = 0);
    // None until placed.
    KitTextField* reasonField() const { return field_; }
    // The reason as it will be given: trimmed unless the sheet keeps it as typed.
    QString reason() const;
    // Runs the field's check, shows its error and scrolls it into view; true when it passes.
    bool checkReason();
    // Checks the reason and closes the sheet with it, or stays with the error shown.
    void confirm();

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    Config config_;
    bool focused_ = false;
    KitTextField* field_ = nullptr;
};

}  // namespace tavik
