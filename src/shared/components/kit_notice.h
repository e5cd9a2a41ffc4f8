#pragma once

// The kit's notice: a rounded, bordered box in the colours of its kind (positive, information,
// warning, error) holding an icon, an optional title, a wrapped text and, at its right, an optional
// action button or control, as KDE's KMessageWidget. It paints itself from the palette's roles.

#include "shared/components/kit_icon.h"

#include <QMargins>
#include <QWidget>

#include <functional>
#include <optional>

class QHBoxLayout;
class QLabel;
class QPushButton;
class QVBoxLayout;

namespace tavik {

class KitNotice : public QWidget {
    Q_OBJECT
  public:
    enum class Kind { positive, information, warning, error };
    enum class TextSize { small, medium };

    struct Config {
        Kind kind = Kind::information;
        std::optional<KitIcon> icon{};  // none: no icon
        QString text{};
        QString title{};  // none: the text alone
        TextSize textSize = TextSize::small;
        int iconSize = 18;
        // The icon in the kind's signal colour (the error's danger red) rather than its text colour.
        bool signalIcon = false;
        int radius = 12;
        QMargins margins{12, 12, 12, 12};
        int spacing = 10;
        // The actions and controls on a line of their own under the text, at its right: a long
        // label beside a wrapped text would leave the text a narrow column on a phone.
        bool actionsBelow = false;
        QString objectName{};  // the text is named after it ("…Texte")
    };

    explicit KitNotice(Config config, QWidget* parent = nullptr);

    Kind kind() const { return config_.kind; }
    void setText(const QString& text);
    QString text() const;
    QLabel* textLabel() const { return text_; }
    // Sets the bold line above the text, which a notice built without one then gains; a notice whose
    // headline follows its data (a count, an amount) sets it as the data comes.
    void setTitle(const QString& title);
    QString title() const;
    QLabel* titleLabel() const { return title_; }
    // Adds, once, a small text button in the kind's text colour at the right; the page's toasts then
    // keep clear of the notice, which the user may need to act on.
    QPushButton* setAction(const QString& label, std::function<void()> onTap);
    QPushButton* action() const { return action_; }
    // A further text button after the action, for a notice that offers two ways out.
    QPushButton* addAction(const QString& label, std::function<void()> onTap);
    // A control of the caller's at the right, centred on the notice's height (or on the actions'
    // line).
    void addControl(QWidget* control);
    // A block of the caller's under the text, as wide as it (the lines a notice lists, a detail it
    // unfolds), before the actions' line.
    void addContent(QWidget* content);
    // A widget of the caller's in the icon's place, for a notice about work going on (a spinner).
    void setLeading(QWidget* leading);

    struct Colors {
        QColor fill;
        QColor border;
        QColor text;
        QColor signal;
    };
    // The colours of `kind` in the palette of `context`.
    static Colors colorsOf(Kind kind, const QWidget* context);

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    QPushButton* textButton(const QString& label, std::function<void()> onTap);
    // The column of the title, the text and the blocks, made once the notice needs more than its text.
    QVBoxLayout* textColumn();

    Config config_;
    QHBoxLayout* row_;
    QVBoxLayout* texts_ = nullptr;    // the title, the text and the actions' line, once one is needed
    QHBoxLayout* actions_ = nullptr;  // with actionsBelow
    QLabel* text_;
    QWidget* icon_ = nullptr;
    QLabel* title_ = nullptr;
    QPushButton* action_ = nullptr;
};

}  // namespace tavik
