#pragma once

// The body the goods-receipt pickers share: an optional eyebrow, the question and a close cross,
// a search field that filters at once, and a body that shows loading, an error with "Réessayer",
// the tiles or an empty view. Its height follows the window (at most 88 % of it and `maxHeight`).

#include "shared/components/kit_icon.h"

#include "shared/widgets/kit_page_states.h"

#include <QList>
#include <QWidget>

#include <functional>
#include <optional>

class QLineEdit;
class QVBoxLayout;

namespace tavik::stocks {

class EntreeStockPickerFrame : public QWidget {
    Q_OBJECT

  public:
    EntreeStockPickerFrame(const std::optional<QString>& eyebrow, const QString& question,
                           const QString& hint, int maxHeight, QWidget* parent = nullptr);

    QLineEdit* search() const { return search_; }
    // The trimmed, lower-cased query.
    QString query() const;
    void setOnQuery(std::function<void()> onQuery) { onQuery_ = std::move(onQuery); }

    void showLoading();
    void showError(const QString& text, std::function<void()> retry);
    // Clears the list and gives the parent the new tiles are made under; then showList().
    QWidget* beginList(int spacing = 12);
    void addTile(QWidget* tile);
    void showList();
    void showEmpty(KitIcon icon, const QString& title, const std::optional<QString>& text);
    int tileCount() const { return tiles_.size(); }

    QSize sizeHint() const override;

  private:
    QLineEdit* search_;
    KitPageStates* stack_;
    QWidget* loading_;
    QWidget* errorPage_;
    QWidget* listPage_;
    QWidget* listContent_ = nullptr;
    QVBoxLayout* listColumn_ = nullptr;
    QWidget* emptyPage_;
    QList<QWidget*> tiles_;
    std::function<void()> onQuery_;
    int maxHeight_;
};

}  // namespace tavik::stocks
