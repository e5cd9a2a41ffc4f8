#pragma once

// The frame of the two pickers of a sale on account (accounts, then consumers): a rounded panel at
// most 900 by 900, 12 from the window's edges, with a header, a search field whose text is handed
// on 100 ms after the last change, and a body that shows the loading, error, empty or list state.

#include "platform/state/state.h"
#include "theme/app_metrics.h"

#include <QString>
#include <QWidget>

#include <functional>

class QHBoxLayout;
class QVBoxLayout;

namespace tavik::clients_pro {

class ClientsProPickerPanel : public QWidget {
    Q_OBJECT
  public:
    static constexpr int kPanelSide = 900;
    static constexpr int kOuterMargin = space::s12;
    static constexpr int kDebounceMs = 100;

    QSize sizeHint() const override;
    bool hasHeightForWidth() const override { return false; }

  protected:
    ClientsProPickerPanel(Scope scope, const QString& objectName, QWidget* parent);

    // The header (title, subtitle, close or back) and the row under it that holds the search field.
    void setHeader(QWidget* header);
    QHBoxLayout* searchRow() const { return searchRow_; }
    // The search field at the row's start (at most 100 characters), named `objectName`.
    void addSearchField(const QString& hint, const QString& objectName);
    // Replaces what the body shows.
    void showBody(QWidget* body);
    // A centred spinner.
    void showLoading();
    // A scrolling column of `rows`, 12 apart.
    void showRows(const QList<QWidget*>& rows);

    // The field's text once the typing paused, while the panel is still open.
    virtual void searchChanged(const QString& text) = 0;

    Scope scope_;

  private:
    QWidget* panel_;
    QVBoxLayout* column_;
    QHBoxLayout* searchRow_;
    QWidget* body_ = nullptr;
};

}  // namespace tavik::clients_pro
