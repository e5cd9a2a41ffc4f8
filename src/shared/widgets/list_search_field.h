#pragma once

// The search field of a list: a search icon, the hint, and a cross while it holds text. Each
// change restarts a pause (150 ms unless given); `onSearch` gets the text as typed when it ends.
// A pause of zero searches at each change (a filter over rows already loaded); such a field needs
// no clock. The cross cancels the pause, empties the field and calls `onClear` (none: `onSearch`
// with the empty text). A search still waiting when the field goes away is dropped.

#include <QString>
#include <QWidget>

#include <chrono>
#include <functional>
#include <memory>

class QLabel;
class QLineEdit;

namespace tavik {

class Clock;
class IconButton;
class Timer;

struct ListSearchOptions {
    int maxLength = 0;                     // no limit when 0
    std::chrono::milliseconds pause{150};  // zero: each change searches at once
    int maxWidth = 600;
    // A picker opened to be searched: the field takes the focus once it shows, after the sheet that
    // holds it has placed its own, so that what the person types at once lands in it.
    bool focusWhenShown = false;

    // A filter over rows already loaded: each change filters at once, the field as wide as its place.
    static ListSearchOptions asTyped() {
        ListSearchOptions options;
        options.pause = std::chrono::milliseconds::zero();
        options.maxWidth = QWIDGETSIZE_MAX;
        return options;
    }

    // The search of a picker whose rows are all loaded: it filters at once and holds the focus.
    static ListSearchOptions pickerSearch() {
        ListSearchOptions options = asTyped();
        options.focusWhenShown = true;
        return options;
    }
};

class ListSearchField : public QWidget {
    Q_OBJECT
  public:
    ListSearchField(const QString& hint, const QString& initialText, std::shared_ptr<Clock> clock,
                    std::function<void(const QString&)> onSearch, std::function<void()> onClear,
                    ListSearchOptions options = {}, QWidget* parent = nullptr);

    QLineEdit* edit() const { return edit_; }
    bool isSearchPending() const;
    // Drops a search still waiting and shows `text`, which the caller applies itself (a shortcut
    // that fills the field).
    void replaceTextNow(const QString& text);
    // The hint of a list whose search looks through other fields (a tab that changes the list).
    void setHint(const QString& hint);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void refreshClearButton();

    QLineEdit* edit_;
    QLabel* hint_;
    IconButton* clear_;
    Timer* debounce_ = nullptr;    // none when each change searches at once
    bool focusWhenShown_ = false;  // until the field has first shown
};

}  // namespace tavik
