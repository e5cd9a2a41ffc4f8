#pragma once

// A one-line text field of the stock forms: its caption (with an optional information icon) above,
// its message below when it has one.

#include <QWidget>

#include <optional>

class QLabel;
class QLineEdit;

namespace tavik::stocks {

class LabelledField : public QWidget {
    Q_OBJECT
  public:
    // `info`: the text of the information icon beside the caption, none for no icon.
    LabelledField(const QString& caption, const QString& objectName, const std::optional<QString>& info = {},
                  QWidget* parent = nullptr);

    QLineEdit* edit() const { return edit_; }
    void setCaption(const QString& caption);
    QString caption() const;
    QString text() const;
    // Shows the message under the field (none hides it).
    void setError(const std::optional<QString>& message);
    std::optional<QString> error() const;

  private:
    QLabel* caption_;
    QLineEdit* edit_;
    QLabel* error_;
};

}  // namespace tavik::stocks
