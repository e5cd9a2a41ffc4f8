#pragma once

// The console's answer bar. Enabled: "Vous répondez en tant que …", a field of one to five lines
// and the send button (a spinner while sending, when presses are ignored but the field stays
// editable). Disabled: only the reason, centred. The typed text survives both looks and is
// cleared by a send only.

#include <QString>
#include <QWidget>

#include <functional>

class QLabel;
class QPlainTextEdit;
class QPushButton;
class QTextDocument;

namespace tavik {
struct AppColors;
}

namespace tavik {
class HelpComposer;
}  // namespace tavik

namespace tavik::admin {

// The answer bar's rules, for the sheet of the page that holds it.
QString chatComposerRules(const AppColors& c);

class ChatComposer : public QWidget {
    Q_OBJECT
  public:
    // `onSend` gets the trimmed text and is not awaited.
    ChatComposer(const QString& senderFirstName, std::function<void(const QString&)> onSend,
                 QWidget* parent = nullptr);

    // Disabled shows `disabledMessage` instead of the field.
    void setState(bool enabled, bool sending, const QString& disabledMessage);
    // Empties the field (another conversation opened: no draft goes to the wrong restaurant).
    void clearDraft();

    bool isComposerEnabled() const { return enabled_; }
    QPlainTextEdit* field() const;
    QPushButton* sendButton() const;
    QLabel* disabledLabel() const { return disabled_; }

  private:
    void submit();

    std::function<void(const QString&)> onSend_;
    QTextDocument* draft_;
    QWidget* active_;
    HelpComposer* composer_;
    QLabel* disabled_;
    bool enabled_ = false;
    bool sending_ = false;
};

}  // namespace tavik::admin
