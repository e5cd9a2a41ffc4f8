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
class KitTextField;
}  // namespace tavik

namespace tavik::client_web {

struct LoyaltyFieldConfig {
    QString label{};
    bool password = false;
    bool email = false;
    QString guidance{};
    std::function<void()> onEdited{};
    std::function<void()> onSubmit{};
};

// A field of the loyalty forms: the kit's one-line field on the muted surface, its caption above, its
// guidance under it, in whose place the error shows; a password is masked, an eye button at its
// right showing it or masking it again. Named `objectName`.
KitTextField* newLoyaltyField(const QString& objectName, LoyaltyFieldConfig config,
                              QWidget* parent = nullptr);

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
