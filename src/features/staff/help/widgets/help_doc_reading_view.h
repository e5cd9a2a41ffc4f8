#pragma once

// One help document to read: its title, introduction and sections, each section an anchor that
// an opening can scroll to. On narrow screens a bar above it leads back to the contents.

#include "features/staff/help/models/help_doc.h"

#include <QList>
#include <QWidget>

#include <functional>
#include <optional>

class QScrollArea;

namespace tavik::help {

class HelpDocReadingView : public QWidget {
    Q_OBJECT
  public:
    HelpDocReadingView(const HelpDoc& doc, std::function<void()> onBack, QWidget* parent = nullptr);

    const QString& docId() const { return docId_; }
    // After the next layout: the top without animation, or the section near the top in 280 ms.
    void scheduleScroll(std::optional<int> headingIndex);
    QScrollArea* scrollArea() const { return scroll_; }
    // The anchor of a section, by its index (tests).
    QWidget* anchor(int index) const {
        return index >= 0 && index < anchors_.size() ? anchors_.at(index) : nullptr;
    }

  private:
    QString docId_;
    QScrollArea* scroll_ = nullptr;
    QList<QWidget*> anchors_;
};

// The document's Markdown in the body style, muted secondary elements.
QWidget* helpDocMarkdown(const QString& markdown, QWidget* parent);

}  // namespace tavik::help
