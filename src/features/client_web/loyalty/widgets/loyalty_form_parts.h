#pragma once

// The pieces of the loyalty forms: a labelled single-line field with its error (or its hint)
// under it and, for a password, an eye button; a box to tick with its text; the section title of
// the account page; and the card header with the brand badge.

#include "platform/state/scope.h"
#include "shared/components/kit_icon.h"

#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

class QCheckBox;
class QLabel;
class QLineEdit;

namespace tavik {
class IconButton;
}

namespace tavik::client_web {

class LoyaltyField : public QWidget {
    Q_OBJECT
  public:
    struct Config {
        QString label{};
        bool password = false;
        bool email = false;
        QString guidance{};
        std::function<void()> onEdited{};
        std::function<void()> onSubmit{};
    };

    explicit LoyaltyField(Config config, QWidget* parent = nullptr);

    QLineEdit* edit() const { return edit_; }
    QString text() const;
    void setText(const QString& text);
    // None shows the guidance (when there is one).
    void setError(std::optional<QString> error);
    QString shownNote() const;
    void setGuidance(const QString& guidance);
    bool isHidden() const { return hidden_; }
    void setTextHidden(bool hidden);
    IconButton* eyeButton() const { return eye_; }

  private:
    void restyle();

    Config config_;
    std::optional<QString> error_;
    bool hidden_ = false;
    QLabel* label_;
    QLineEdit* edit_;
    QLabel* note_;
    IconButton* eye_ = nullptr;
};

class LoyaltyConsentTile : public QWidget {
    Q_OBJECT
  public:
    LoyaltyConsentTile(const QString& label, std::function<void(bool)> onChanged, QWidget* parent = nullptr);

    bool isChecked() const;
    void setChecked(bool checked);
    void setError(std::optional<QString> error);
    QCheckBox* box() const { return box_; }
    QLabel* label() const { return label_; }

  protected:
    void mouseReleaseEvent(QMouseEvent* event) override;

  private:
    std::function<void(bool)> onChanged_;
    QCheckBox* box_;
    QLabel* label_;
    QLabel* error_;
};

// The loyalty pages' back button: back to the page below when there is one, else the menu.
void loyaltyGoBack(QWidget* context, Scope scope);

// "MES POINTS": small, bold, spaced a little.
QLabel* loyaltySectionTitle(const QString& text, QWidget* parent);
// The brand badge with an icon, the title and the subtitle.
QWidget* loyaltyCardHeader(KitIcon icon, const QString& title, const QString& subtitle, QWidget* parent);

}  // namespace tavik::client_web
