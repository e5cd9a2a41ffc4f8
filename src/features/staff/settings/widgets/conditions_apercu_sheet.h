#pragma once

// A terms document as the customers will read it, rendered from Markdown, with a banner counting
// the passages still to complete. Shows the draft's preview and the published versions.

#include <QCoro/QCoroTask>
#include <QWidget>

class QTextBrowser;

namespace tavik::settings {

class ConditionsApercuSheet : public QWidget {
    Q_OBJECT
  public:
    ConditionsApercuSheet(const QString& title, const QString& markdown, const QString& subtitle,
                          QWidget* parent = nullptr);

    // The number of "[À COMPLÉTER :" markers in the document.
    int marqueursRestants() const { return marqueurs_; }
    QTextBrowser* document() const { return document_; }

    // As tall as 90 % of the window, whatever the document's length (it scrolls inside).
    QSize sizeHint() const override;
    bool hasHeightForWidth() const override { return false; }

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    int marqueurs_ = 0;
    QTextBrowser* document_;
};

// Opens the sheet over the window of `context` and completes when it is closed.
QCoro::Task<> showConditionsApercuSheet(QWidget* context, QString markdown, QString subtitle, QString title);

}  // namespace tavik::settings
