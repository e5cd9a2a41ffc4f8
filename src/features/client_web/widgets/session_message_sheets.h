#pragma once

// The customer session's message sheets, each one card in the middle of a sheet that covers the
// whole window and takes every tap: a tap beside the card does nothing, and none can be dragged
// down. Each opener completes when its sheet closes, however it closed, with no value.
//
//   co_await showRejoindreCommandeSheet(this);   // then join the order

#include "features/client_web/widgets/client_web_card_sheet.h"

#include "shared/components/tavik_button_styles.h"
#include "theme/app_text_styles.h"

#include <QCoro/QCoroTask>

#include <optional>

#include <memory>

class QLabel;
class QPushButton;
class QVBoxLayout;
class QWidget;

namespace tavik {
class LottieView;
}

namespace tavik::client_web {

// A sheet as tall as the window holding one centred card at most `maxCardWidth` wide.
class ClientWebMessageSheet : public ClientWebCardSheet {
    Q_OBJECT
  public:
    ClientWebMessageSheet(const QString& objectName, int maxCardWidth, QWidget* parent = nullptr);

  protected:
    // The card's column, 24 inside it.
    QVBoxLayout* column() const { return column_; }

  private:
    QVBoxLayout* column_;
};

// An order is already open on the table: "Suivant" shows the check played once and the close
// button. Pressing "Suivant" confirms nothing; the caller joins however the sheet closes.
class RejoindreCommandeSheet : public ClientWebMessageSheet {
    Q_OBJECT
  public:
    explicit RejoindreCommandeSheet(QWidget* parent = nullptr);

    bool success() const { return success_; }

  private:
    void showSuccess();

    QWidget* information_;
    QWidget* successView_ = nullptr;
    bool success_ = false;
};

// The guest's session belongs to another table where items are still to pay.
class MauvaiseTableInfoSheet : public ClientWebMessageSheet {
    Q_OBJECT
  public:
    explicit MauvaiseTableInfoSheet(QWidget* parent = nullptr);
};

// The restaurant is closed for ordering.
class RestoFermeMsgSheet : public ClientWebMessageSheet {
    Q_OBJECT
  public:
    explicit RestoFermeMsgSheet(QWidget* parent = nullptr);
};

// Opens a message sheet: not draggable, closed only by its own buttons.
QCoro::Task<> openMessageSheet(QWidget* context, std::unique_ptr<QWidget> sheet);
// Opens a card sheet that is left with a tap beside its card or Escape; it is never dragged.
QCoro::Task<> openDismissibleCardSheet(QWidget* context, std::unique_ptr<QWidget> sheet);
// A centred or aligned wrapping text of a message card.
QLabel* messageText(const QString& text, const AppTextStyle& style, Qt::Alignment alignment,
                    const QString& name, QWidget* parent);
// A pill-shaped button, filled or outlined, that keeps its label's width.
QPushButton* messagePillButton(const QString& label, ButtonKind kind, const QString& name, QWidget* parent);

QCoro::Task<> showRejoindreCommandeSheet(QWidget* context);
// A composition against its rules, told in the guest's language: `message`, else the general one,
// and the close button.
QCoro::Task<> showGuestChoiceMessage(QWidget* context, std::optional<QString> message = std::nullopt);
QCoro::Task<> showMauvaiseTableInfoSheet(QWidget* context);
// Whether the window of `context` shows a wrong-table sheet that is not closing.
bool mauvaiseTableInfoSheetShown(const QWidget* context);
QCoro::Task<> showRestoFermeMsgSheet(QWidget* context);

}  // namespace tavik::client_web
