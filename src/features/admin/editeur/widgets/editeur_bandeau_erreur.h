#pragma once

// The error banner of the bookkeeping sheets: an error icon (18) in the danger colour, 10 apart
// from the message, on the back office's pale error background and border, corners of 14.

#include <QWidget>

class QLabel;

namespace tavik::editeur {

class EditeurBandeauErreur : public QWidget {
    Q_OBJECT
  public:
    explicit EditeurBandeauErreur(QWidget* parent = nullptr);

    void setMessage(const QString& message);
    QLabel* message() const { return message_; }

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    QLabel* message_;
};

}  // namespace tavik::editeur
