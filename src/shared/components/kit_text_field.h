#pragma once

// The kit's labelled text field: its caption above (with widgets beside it where asked), the edit
// (one line, or several growing up to a count of lines), an optional trailing widget on the edit's
// row, the help text and the error under it, and, for a multi-line edit with a length limit, the
// "typed/maximum" counter (or, in the one-row footer, the help or the error with the counter at their
// right, the counter shown once the text nears the limit). The edit's look is one of the application sheet's
// field looks, known by its property; the field in error outlines its edit in the error colour. The owner
// keeps the text; the field reports each change the user makes.

#include "theme/app_text_styles.h"

#include <QWidget>

#include <functional>
#include <optional>

class QAction;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPlainTextEdit;

namespace tavik {

// A message under a field keeps its room while it is hidden (a line; a longer message takes its
// lines): the widgets below stay where they are as it comes and goes. `keep` false gives it up.
void keepMessageRoom(QLabel* message, bool keep = true);

class KitTextField : public QWidget {
    Q_OBJECT
  public:
    enum class Look {
        outlined,  // the background colour, corners 12, 46 high
        square,    // the background colour, corners 4, 44 high
        raised,    // the raised surface, corners 12, 46 high, the text still on focus
        standard,  // the application's plain field; an error shows by its text alone
        muted,     // the muted surface, corners 12, 44 high, a 1 px border in the focus colour on focus
        framed,    // no fill, corners 10, 40 high, its 1 px border the same on focus
        panel,  // a text to read and copy: the muted surface, corners 12, its 1 px border the same on focus
        card,   // the card surface, corners 14, the text 16 px in; the error and the counter on
                // one row, in line with the text, then the help in the placeholder colour
    };
    enum class Caption {
        standard,  // medium label, semi-bold, secondary colour
        strong,    // large label, semi-bold, primary colour
        small,     // small body text, semi-bold, primary colour
        light,     // medium label in its own medium weight, secondary colour
        primary,   // medium label, semi-bold, primary colour
    };
    // The "typed/maximum" counter of a field with a length limit.
    enum class Counter {
        multiLine,  // under a multi-line edit (and a one-line edit of the one-row footer) only
        shown,
        hidden,  // the limit still holds
    };
    // What lies under the edit.
    enum class Footer {
        stacked,  // the help, the error and a multi-line edit's counter, one under the other
        oneRow,   // the help (in the hint colour, giving way to the error) or the error, and at their
                  // right the counter of any edit with a length limit, from `counterFrom` typed
    };

    struct Config {
        QString label{};
        QString objectName{};  // given to the edit; its caption, help, error and counter are named after it
        int maxLines = 1;      // above 1: a multi-line edit growing up to that many lines
        bool grows = false;    // a multi-line edit shows one line, and one more for each its text takes
        int maxLength = 0;     // 0: none; a multi-line edit cuts what passes it and shows a counter
        Counter counter = Counter::multiLine;
        bool spacesUncounted = false;  // the limit and the counter leave white space out
        Qt::InputMethodHints hints = Qt::ImhNone;
        QString placeholder{};
        QString help{};               // under the edit, in the secondary colour
        bool errorHidesHelp = false;  // the error shows in the help's place
        Look look = Look::outlined;
        Caption caption = Caption::standard;
        int spacing = 6;
        int trailingSpacing = 6;  // between the edit and a widget at its right
        int minimumHeight = -1;   // of a one-line edit; -1: the look's own
        bool maskable = false;    // a masked text with a show/hide button at the end (see onToggleMask)
        int errorMaxLines = 0;    // 0: the error takes the lines it needs
        Footer footer = Footer::stacked;
        int counterFrom = -1;  // the one-row footer's: -1: from 40 below the limit; 0: always
        // Set: a multi-line edit exactly maxLines high, with this room around its lines; -1: it grows
        // from the look's fewest lines up to maxLines.
        int fixedLinesMargin = -1;
        QString suffix{};  // after a one-line edit, in the secondary colour (a unit: "€")
        // Set: the caption in this style in place of `caption`'s, for a form whose section
        // captions the field's edit sits under.
        std::optional<AppTextStyle> captionStyle{};
        int editWidth = -1;  // set: the edit this wide, at the left of its row; -1: the row's width
        // A "*" in the error colour just after the caption: the form refuses the field blank.
        bool requiredMark = false;
        // Set: the field stands where a bare edit stood and draws as it did: the edit keeps Qt's own
        // heights (its owner sizes it), and the field takes the edit's size policy and bounds.
        bool bareEdit = false;
        // The room of a one-line message is kept under the edit while none shows, so that a
        // message coming or going moves nothing below it (a longer one still takes its lines). A
        // field of a form whose messages come and go keeps it.
        bool keepsErrorRoom = false;
    };

    explicit KitTextField(Config config, QWidget* parent = nullptr);

    QString text() const;
    // Sets the text without reporting a change.
    void setText(const QString& text);
    // Shown under the edit, which takes the error outline unless `outline` is false (a message that
    // is not about what was typed here, the server's); none clears it.
    void setError(const std::optional<QString>& message, bool outline = true);
    std::optional<QString> error() const;
    // What shows under the edit about its text: the error, else the help (empty for none).
    QString note() const;
    // The check `validate` runs on the text: the error to show, none when the text is valid.
    void setValidation(std::function<std::optional<QString>(const QString&)> validation) {
        validation_ = std::move(validation);
    }
    // Runs the check and shows its error; true when the text is valid (or nothing checks it).
    bool validate();

    // An empty text hides the help.
    void setHelp(const QString& help);
    void setCaption(const QString& caption);
    QString caption() const;
    QLabel* captionLabel() const { return caption_; }
    // The hint as given: a one-line edit narrower than it shows it whole under the edit, or cut
    // with an ellipsis when the field has a help of its own.
    QString placeholder() const { return placeholder_; }
    void setEditable(bool editable);
    void setMasked(bool masked);
    bool isMasked() const { return masked_; }

    // The edit that takes the focus and the keys.
    QWidget* edit() const;
    QLineEdit* lineEdit() const { return line_; }
    QPlainTextEdit* textEdit() const { return multi_; }
    // The "typed/maximum" counter, none when the field shows none.
    QLabel* counterLabel() const { return counter_; }
    // A widget at the right of the edit, on its row (a help or eye button); beside a multi-line
    // edit it may stand at the top.
    void addTrailing(QWidget* widget, Qt::Alignment alignment = Qt::AlignVCenter);
    // A widget just after the caption, on its row (an information icon).
    void addCaptionTrailing(QWidget* widget);

    // Every change the user makes to the text (not those of setText).
    void onChanged(std::function<void(const QString&)> callback) { onChanged_ = std::move(callback); }
    // The keyboard's submit key in a one-line edit.
    void onSubmitted(std::function<void()> callback) { onSubmitted_ = std::move(callback); }
    // A left click on a one-line edit (a read-only field that opens a picker).
    void onClicked(std::function<void()> callback) { onClicked_ = std::move(callback); }
    // The show/hide button was pressed (the owner decides and calls setMasked).
    void onToggleMask(std::function<void()> callback) { onToggleMask_ = std::move(callback); }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    // A field without a caption of its own takes the label placed beside it as its name, else
    // its hint.
    void showEvent(QShowEvent* event) override;

  private:
    void reportChange();
    void updateCounter();
    void updateHelp();
    // The message's room while it is hidden, when the field keeps it and the help does not hold it.
    void keepErrorRoom();
    void fitHeight();
    // The hint in the edit, cut with an ellipsis, or whole under it: as the edit's width allows.
    void fitHint();
    qsizetype counted(const QString& text) const;

    Look look_;
    int maxLength_;
    int maxLines_;
    int multiMargin_ = 0;
    bool grows_;
    bool spacesUncounted_;
    QString placeholder_;
    bool hintBelow_ = false;  // the hint shows whole in the help's place
    Footer footer_;
    int counterFrom_;
    bool errorHidesHelp_;
    bool keepsErrorRoom_;
    QHBoxLayout* captionRow_;
    QLabel* caption_;
    QHBoxLayout* row_;
    QLineEdit* line_ = nullptr;
    QPlainTextEdit* multi_ = nullptr;
    QLabel* help_ = nullptr;
    QLabel* error_;
    QLabel* counter_ = nullptr;
    QAction* eye_ = nullptr;
    bool masked_ = false;
    // An error shown under the field follows its text: the check runs again as the text changes,
    // so that the message goes once the text is mended (whoever set it); without a check, the
    // user's own edit clears it, the message being about the text they changed.
    void recheckShownError(bool byUser);
    bool settingText_ = false;
    std::function<std::optional<QString>(const QString&)> validation_;
    std::function<void(const QString&)> onChanged_;
    std::function<void()> onSubmitted_;
    std::function<void()> onToggleMask_;
    std::function<void()> onClicked_;
};

}  // namespace tavik
