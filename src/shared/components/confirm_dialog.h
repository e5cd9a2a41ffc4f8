#pragma once

#include <QCoro/QCoroTask>
#include <QWidget>

#include <functional>

namespace tavik {

class TavikSheetFooter;
enum class TavikModalVariant;

// The card frame of confirmations and similar questions: 12 around it, at most 520 wide (otherwise
// as wide as the space allows), the theme's card colour, a 1-px border, corners of 24 and a soft
// shadow. It takes the content it is given.
class ConfirmDialogCard : public QWidget {
    Q_OBJECT
  public:
    static constexpr int kMaxCardWidth = 520;
    static constexpr int kOuterSpacing = 12;

    explicit ConfirmDialogCard(QWidget* content, QWidget* parent = nullptr);

    QWidget* content() const { return content_; }
    // The height at the width the content takes: a content narrower than the card would otherwise
    // be measured at the card's width, a line short where its texts wrap.
    int heightForWidth(int width) const override;

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    QWidget* content_;
};

// What the standard yes/no question asks.
struct ConfirmQuestion {
    QString title{};
    QString message{};
    QString confirmLabel{};
    QString cancelLabel = QStringLiteral("Annuler");
    bool isDestructive = false;       // the confirm button in the error colour instead of the accent colour
    bool cancelIsTextButton = false;  // the cancel action as a text button rather than an outlined one
};

// The question drawn: a title, a message and a sheet footer with the confirm and cancel buttons.
class ConfirmDialog : public QWidget {
    Q_OBJECT
  public:
    ConfirmDialog(const ConfirmQuestion& question, std::function<void()> onConfirm,
                  std::function<void()> onCancel, QWidget* parent = nullptr);

    TavikSheetFooter* footer() const { return footer_; }

  private:
    TavikSheetFooter* footer_;
};

// Asks the question in a centred dialog and completes with true only when the user confirms;
// cancelling, a click outside or Escape give false.
QCoro::Task<bool> showConfirmDialog(QWidget* context, ConfirmQuestion question,
                                    bool barrierDismissible = true);
// The same in another presentation (adaptive: a bottom sheet on a phone).
QCoro::Task<bool> showConfirmDialog(QWidget* context, ConfirmQuestion question, bool barrierDismissible,
                                    TavikModalVariant variant);

}  // namespace tavik
