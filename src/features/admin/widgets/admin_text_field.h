#pragma once

#include <QWidget>

#include <optional>

class QLabel;
class QLineEdit;
class QPlainTextEdit;

namespace tavik::admin {

// The text field of the back-office forms: filled with the card surface, corners 14, a 1 px
// border (1.5 px in the focus colour when focused, the error colour in error), the hint in the
// placeholder colour, the error text under it. With `counter`, a field with a maximum length shows
// "typed/maximum" under it; without, the maximum still stops input but no counter shows.
// Given a number of lines, the field takes several: it shows one line and grows with its text up
// to that number, then scrolls; Return starts a new line and Tab moves on to the next field.
class AdminTextField : public QWidget {
    Q_OBJECT
  public:
    struct Lines {
        int count;
    };

    AdminTextField(const QString& hint, int maxLength = 0, bool counter = false, QWidget* parent = nullptr);
    AdminTextField(const QString& hint, Lines lines, int maxLength = 0, bool counter = false,
                   QWidget* parent = nullptr);

    // The one-line input, or none for a field of several lines.
    QLineEdit* edit() const { return edit_; }
    // The input of several lines, or none for a one-line field.
    QPlainTextEdit* area() const { return area_; }
    // Whichever of the two the field holds: to focus, to name, to type into.
    QWidget* input() const;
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
    void build(const QString& hint, int maxLength, bool counter);
    void updateCounter();
    void fitAreaHeight();
    QRect boxRect() const;

    QLineEdit* edit_ = nullptr;
    QPlainTextEdit* area_ = nullptr;
    int lines_ = 1;
    bool settingText_ = false;
    QWidget* box_;
    QLabel* errorLabel_;
    QLabel* counter_ = nullptr;
    std::optional<QString> error_;
    QString hint_;
    int maxLength_ = 0;
    bool spacesUncounted_ = false;
};

}  // namespace tavik::admin
