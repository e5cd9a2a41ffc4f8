#pragma once

// A text field of the settings forms, dressed by settingsInputDecoration: its label above, an
// outlined box (hint inside while empty, an optional trailing button), the help text and an error
// line under it. The page keeps the text; the field reports each edit.

#include <QWidget>

#include <functional>
#include <optional>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QHBoxLayout;

namespace tavik::settings {

struct SettingsInputDecoration {
    QString label{};
    QString helper{};
    QString hint{};
};

// The decoration of every settings text field: label, help text under the field, hint inside it.
SettingsInputDecoration settingsInputDecoration(const QString& label, const QString& helper = {},
                                                const QString& hint = {});

class SettingsTextField : public QWidget {
    Q_OBJECT
  public:
    struct Options {
        QString objectName{};
        // Above 1: a multi-line box growing up to that many lines, then scrolling.
        int maxLines = 1;
        // 0: no limit. A multi-line box refuses more and shows a character counter.
        int maxLength = 0;
        Qt::InputMethodHints hints = Qt::ImhNone;
    };

    SettingsTextField(SettingsInputDecoration decoration, Options options, QWidget* parent = nullptr);

    QString text() const;
    // Sets the text without reporting an edit.
    void setText(const QString& text);
    void setError(const std::optional<QString>& message);
    std::optional<QString> error() const;
    void setEditable(bool editable);
    QWidget* edit() const;
    QLineEdit* lineEdit() const { return line_; }
    QPlainTextEdit* textEdit() const { return multi_; }
    // A button placed at the right of the box (the eye of a password).
    void addTrailing(QWidget* widget);

    void onChanged(std::function<void(const QString&)> callback) { onChanged_ = std::move(callback); }

  private:
    void restyle();
    void updateCounter();

    QLineEdit* line_ = nullptr;
    QPlainTextEdit* multi_ = nullptr;
    QHBoxLayout* row_;
    QLabel* error_;
    QLabel* counter_ = nullptr;
    int maxLength_ = 0;
    bool settingText_ = false;
    std::function<void(const QString&)> onChanged_;
};

}  // namespace tavik::settings
