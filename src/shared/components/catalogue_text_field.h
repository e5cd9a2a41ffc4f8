#pragma once

#include <QWidget>

#include <functional>
#include <optional>

class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPlainTextEdit;

namespace tavik {

// A text field of the catalogue's forms: its label above, an outlined one-line or multi-line edit
// (the outline in the accent colour while focused, in the error colour while there is an error)
// and the error text under it. The owner keeps the text; the field reports each change.
class CatalogueTextField : public QWidget {
    Q_OBJECT
  public:
    struct Config {
        QString label{};
        QString objectName{};  // given to the edit
        int maxLines = 1;      // above 1: a multi-line edit growing up to that many lines
        bool decimalKeyboard = false;
        bool numericKeyboard = false;
        QString placeholder{};
    };

    explicit CatalogueTextField(Config config, QWidget* parent = nullptr);

    QString text() const;
    // Sets the text without reporting a change.
    void setText(const QString& text);
    void setError(const std::optional<QString>& message);
    std::optional<QString> error() const;

    // The edit that takes the focus and the keys.
    QWidget* edit() const;
    QLineEdit* lineEdit() const { return line_; }
    QPlainTextEdit* textEdit() const { return multi_; }
    // Widgets placed after the edit on its row (a help button).
    void addTrailing(QWidget* widget);

    void onChanged(std::function<void(const QString&)> callback) { onChanged_ = std::move(callback); }

  private:
    void restyle();

    QLabel* caption_;
    QLineEdit* line_ = nullptr;
    QPlainTextEdit* multi_ = nullptr;
    QLabel* error_;
    QHBoxLayout* row_;
    bool settingText_ = false;
    std::function<void(const QString&)> onChanged_;
};

}  // namespace tavik
