#pragma once

// A raised panel of suggestions under a text field: at most 240 high and scrolling beyond, one
// tappable entry per suggestion (its title on one line, cut with an ellipsis, and an optional
// detail in small secondary text, under the title or after it), thin dividers between them.

#include <QFrame>
#include <QList>
#include <QString>

#include <functional>
#include <optional>

class QScrollArea;
class QVBoxLayout;

namespace tavik {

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

    // Builds the entries anew, unless they are the ones shown.
    void setEntries(const QList<SuggestionEntry>& entries);

  private:
    QString entryName_;
    DetailPlacement placement_;
    std::function<void(qsizetype)> onChoose_;
    QScrollArea* scroll_;
    QWidget* entries_;
    QVBoxLayout* column_;
    std::optional<QList<SuggestionEntry>> shown_;
};

}  // namespace tavik
