#pragma once

#include <QWidget>

#include <optional>

class QLabel;
class QLineEdit;

namespace tavik::admin {

// The text field of the back-office forms: filled with the card surface, corners 14, a 1 px
// border (1.5 px in the focus colour when focused, the error colour in error), the hint in the
// placeholder colour, the error text under it. With `counter`, a field with a maximum length shows
// "typed/maximum" under it; without, the maximum still stops input but no counter shows.
class AdminTextField : public QWidget {
    Q_OBJECT
  public:
    AdminTextField(const QString& hint, int maxLength = 0, bool counter = false, QWidget* parent = nullptr);

    QLineEdit* edit() const { return edit_; }
    QString text() const;
    void setText(const QString& text);
    void setErrorText(const std::optional<QString>& error);
    std::optional<QString> errorText() const { return error_; }
    // None when no counter shows.
    QLabel* counterLabel() const { return counter_; }
    // The maximum and the counter leave white space out: an identifier the server writes in
    // groups ("912 845 337") is shown whole and counts its 9 characters.
    void setSpacesUncounted();

  Q_SIGNALS:
    void textEdited(const QString& text);

  protected:
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void updateCounter();
    QRect boxRect() const;

    QLineEdit* edit_;
    QWidget* box_;
    QLabel* errorLabel_;
    QLabel* counter_ = nullptr;
    std::optional<QString> error_;
    QString hint_;
    int maxLength_ = 0;
    bool spacesUncounted_ = false;
};

}  // namespace tavik::admin
