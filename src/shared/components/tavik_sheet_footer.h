#pragma once

#include <QColor>
#include <QList>
#include <QMargins>
#include <QWidget>

#include <functional>
#include <optional>

#include "shared/components/kit_icon.h"
#include "shared/components/tavik_button_styles.h"

class QBoxLayout;
class QPushButton;

namespace tavik {

class KitButton;

// The row of buttons at the bottom of every sheet and dialog: an outlined cancel button, optional
// extra actions, then the filled primary button twice as wide (shares 1:1...:2, 12 apart). While
// the sheet submits, both buttons are disabled and the primary one shows a spinner at its width.
// Where a caption would not fit its share (a long action on a phone), the buttons stack at full
// width, the primary one on top, rather than cutting the caption.
class TavikSheetFooter : public QWidget {
    Q_OBJECT
  public:
    using Action = std::function<void()>;

    struct Config {
        QString primaryLabel{};
        Action onPrimary{};  // none disables the primary button
        QString cancelLabel = QStringLiteral("Annuler");
        Action onCancel{};                             // none disables the cancel button
        ButtonKind cancelKind = ButtonKind::outlined;  // a text button where a sheet asks for one
        bool isSubmitting = false;
        std::optional<QColor> primaryColor{};  // none: the theme's primary colour
        std::optional<KitIcon> primaryIcon{};
        QList<QWidget*> extraActions{};  // placed between cancel and primary; the footer takes them
        QMargins insets{};
    };

    explicit TavikSheetFooter(Config config, QWidget* parent = nullptr);

    void setSubmitting(bool submitting);
    bool isSubmitting() const { return config_.isSubmitting; }
    void setOnPrimary(Action action);
    void setOnCancel(Action action);
    // A caption that follows the sheet's state ("Créer (3)").
    void setPrimaryLabel(const QString& label);

    QPushButton* primaryButton() const;
    QPushButton* cancelButton() const;
    bool isStacked() const { return stacked_; }

  protected:
    void resizeEvent(QResizeEvent* event) override;

  private:
    void refresh();
    void placeButtons();

    Config config_;
    QPushButton* cancel_;
    KitButton* primary_;
    QBoxLayout* row_;
    bool stacked_ = false;
};

}  // namespace tavik
