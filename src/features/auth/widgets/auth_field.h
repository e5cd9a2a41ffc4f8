#pragma once

// One labelled single-line field of the sign-in screens: its caption, the line edit, an optional
// show/hide button for a masked text, and the error message under it (at most two lines, the
// outline then taking the error colour).

#include <QWidget>

#include <functional>
#include <optional>

class QAction;
class QLabel;
class QLineEdit;

namespace tavik::auth {

class AuthField : public QWidget {
    Q_OBJECT
  public:
    struct Config {
        QString label{};
        QString objectName{};   // given to the line edit
        bool maskable = false;  // a show/hide button at the end
        bool emailKeyboard = false;
        QString placeholder{};
    };

    explicit AuthField(Config config, QWidget* parent = nullptr);

    QLineEdit* edit() const { return edit_; }
    QString text() const;
    void setError(const std::optional<QString>& message);
    std::optional<QString> error() const;
    void setMasked(bool masked);
    bool isMasked() const { return masked_; }
    void setFieldEnabled(bool enabled);

    // Every change of the text, and the keyboard's submit key.
    void onChanged(std::function<void()> callback) { onChanged_ = std::move(callback); }
    void onSubmitted(std::function<void()> callback) { onSubmitted_ = std::move(callback); }
    // The show/hide button was pressed (the owner flips the flag and calls setMasked).
    void onToggleMask(std::function<void()> callback) { onToggleMask_ = std::move(callback); }

  private:
    void restyle();

    QLabel* caption_;
    QLineEdit* edit_;
    QLabel* error_;
    QAction* eye_ = nullptr;
    bool masked_ = false;
    std::function<void()> onChanged_;
    std::function<void()> onSubmitted_;
    std::function<void()> onToggleMask_;
};

}  // namespace tavik::auth
