#pragma once

// The frame of a sheet that picks an order from a list: a centred title and a close button over
// three pages, a spinner while the list loads, an error (an icon over a text), and the list itself,
// which the sheet fills. As tall as its window allows less 150 px, at most 800 px wide.

#include <QWidget>

class QLabel;
class QStackedWidget;
class QVBoxLayout;

namespace tavik {

class OrderPickSheetFrame : public QWidget {
  public:
    struct Options {
        QString title;
        QString titleName;  // object names, when a test looks them up
        QString closeName;
        int spinnerDiameter = 28;
        qreal spinnerStroke = 3.0;
    };

    QSize sizeHint() const override;
    // Its height is the window's, not its content's.
    bool hasHeightForWidth() const override { return false; }

  protected:
    OrderPickSheetFrame(const Options& options, QWidget* parent);

    // The list page, with an empty column (no margins) for the sheet's own widgets.
    QWidget* contentPage() const { return content_; }
    QVBoxLayout* contentColumn() const { return contentColumn_; }
    // The error page's text; `addErrorAction` puts a widget under it.
    QLabel* errorText() const { return errorText_; }
    void addErrorAction(QWidget* action);

    void showLoading();
    void showError();
    void showContent();

  private:
    QStackedWidget* stack_;
    QVBoxLayout* errorColumn_;
    QLabel* errorText_;
    QWidget* content_;
    QVBoxLayout* contentColumn_;
};

}  // namespace tavik
