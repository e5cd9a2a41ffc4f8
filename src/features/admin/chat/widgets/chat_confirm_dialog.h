#pragma once

// The console's confirmation before a take-over or a deletion: a card 460 wide edged in a light
// danger tint, the title in the danger colour, the message, "Annuler" and the confirm button on
// the danger colour. It closes its modal with true (confirm) or false (cancel).

#include <QCoro/QCoroTask>
#include <QWidget>

namespace tavik::admin {

class ChatConfirmDialog : public QWidget {
    Q_OBJECT
  public:
    static constexpr int kWidth = 460;

    ChatConfirmDialog(const QString& title, const QString& message, const QString& confirmLabel,
                      QWidget* parent = nullptr);

  protected:
    void paintEvent(QPaintEvent* event) override;
};

// Opens the dialog centred over `context`'s window (a tap outside does not close it); true only
// when confirmed.
QCoro::Task<bool> askChatConfirmation(QWidget* context, QString title, QString message, QString confirmLabel);

}  // namespace tavik::admin
