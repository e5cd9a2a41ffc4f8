#pragma once

// The documentation zone of the help page: the contents of the thirteen documents (sections
// folded or not), a search across them that runs on every keystroke, and the reading of one
// document. From 1100 px wide the contents or results stay beside the document; below, one or the
// other shows, with a way back.

#include "features/staff/help/models/help_doc.h"
#include "platform/state/scope.h"

#include <QSet>
#include <QWidget>

#include <optional>

class QLineEdit;
class QAction;
class QScrollArea;
class QStackedWidget;
class QVBoxLayout;

namespace tavik {
class WidthClassWatcher;
}

namespace tavik::help {

class HelpDocReadingView;

class HelpDocumentationView : public QWidget {
    Q_OBJECT
  public:
    explicit HelpDocumentationView(Scope scope, QWidget* parent = nullptr);

    const std::optional<QString>& openDocId() const { return openDocId_; }
    HelpDocReadingView* readingView() const { return reading_; }

    void openDoc(const QString& docId, std::optional<int> headingIndex = std::nullopt);
    void closeDoc();

  private:
    void onSearchChanged(const QString& text);
    void toggleExpand(const QString& docId);
    const HelpDoc& docById(const QString& docId) const;
    bool searching() const { return !query_.trimmed().isEmpty(); }
    void rebuild();
    void fillList(const std::optional<QString>& selectedId);
    QWidget* tocTile(const HelpDoc& doc, bool expanded, bool selected);
    QWidget* resultTile(const HelpSearchHit& hit);
    QWidget* noResults();

    Scope scope_;
    QList<HelpDoc> docs_;
    QString query_;
    std::optional<QString> openDocId_;
    std::optional<int> headingIndex_;
    int scrollRequest_ = 0;
    int shownScrollRequest_ = -1;
    QSet<QString> expanded_;

    QStackedWidget* stack_ = nullptr;
    QWidget* errorView_ = nullptr;
    QWidget* retry_ = nullptr;
    QWidget* column_ = nullptr;
    QLineEdit* search_ = nullptr;
    QScrollArea* list_ = nullptr;
    QWidget* divider_ = nullptr;
    QWidget* readingHost_ = nullptr;
    HelpDocReadingView* reading_ = nullptr;
    bool readingHasBack_ = false;
    WidthClassWatcher* widthWatcher_ = nullptr;
};

}  // namespace tavik::help
