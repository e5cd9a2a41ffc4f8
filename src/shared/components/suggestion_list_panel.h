#pragma once

// A raised panel of suggestions under a text field: at most 240 high and scrolling beyond, one
// tappable entry per suggestion (its title on one line, cut with an ellipsis, and an optional
// detail in small secondary text, under the title or after it), thin dividers between them.

#include <QFrame>
#include <QList>
#include <QString>

#include <functional>
#include <optional>

class QLabel;
class QScrollArea;
class QVBoxLayout;

namespace tavik {

class ElidedLabel;

struct SuggestionEntry {
    QString title;
    std::optional<QString> detail;
    std::optional<QString> tag{};  // a small label at the right end (where the entry comes from)

    bool operator==(const SuggestionEntry&) const = default;
};

class SuggestionListPanel : public QFrame {
    Q_OBJECT
  public:
    enum class DetailPlacement { Below, After };

    // `objectName` names the panel, `entryName` each entry; a tap hands the entry's position to
    // `onChoose`.
    SuggestionListPanel(const QString& objectName, const QString& entryName, DetailPlacement placement,
                        std::function<void(qsizetype)> onChoose, QWidget* parent = nullptr);

    // Shows `entries` in the entries already built, in place (an entry is built only where none
    // was, or where it shows a detail or a tag the former did not); nothing when they are shown.
    void setEntries(const QList<SuggestionEntry>& entries);

  private:
    struct Built {
        QWidget* divider = nullptr;  // above it; none above the first
        QWidget* button = nullptr;
        ElidedLabel* name = nullptr;
        QLabel* detail = nullptr;
        QLabel* tag = nullptr;
    };
    Built build(const SuggestionEntry& suggestion, qsizetype index);
    void showIn(const Built& built, const SuggestionEntry& suggestion);

    QString entryName_;
    DetailPlacement placement_;
    std::function<void(qsizetype)> onChoose_;
    QScrollArea* scroll_;
    QWidget* entries_;
    QVBoxLayout* column_;
    std::optional<QList<SuggestionEntry>> shown_;
    QList<Built> built_;
};

}  // namespace tavik
