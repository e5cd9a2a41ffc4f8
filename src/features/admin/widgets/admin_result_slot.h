#pragma once

// The place of a page where its result shows, one block at a time (loading, error with its
// retry, an empty state, the rows with their pagination, a form), the block before removed; the
// error block with room around it; and the block that holds a page of rows.

#include "platform/state/async_value.h"
#include "shared/components/kit_icon.h"

#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

class QVBoxLayout;

namespace tavik::admin {

class AdminResultSlot {
  public:
    // Adds the place to `column`, followed by the stretch that keeps it at the top.
    void place(QWidget* page, QVBoxLayout* column);
    // Adds the place to `layout` over the rest of the page's height, each block filling it.
    void fill(QWidget* page, QVBoxLayout* layout);
    void replace(QWidget* content);
    QWidget* current() const { return current_; }

    // The loading or error block of the list's query, which forgets the rows shown; nothing while
    // a reload keeps them until it answers. False when the value's rows are to be shown.
    template <class List>
    bool showWaiting(const AsyncValue<List>& value, std::optional<List>& shown, std::function<void()> retry) {
        if (value.isRefreshing()) {
            return true;
        }
        if (!showBlock(value.isLoading(), value.hasError(), std::move(retry))) {
            return false;
        }
        shown.reset();
        return true;
    }

  private:
    bool showBlock(bool loading, bool error, std::function<void()> retry);

    QWidget* page_ = nullptr;
    QVBoxLayout* column_ = nullptr;
    QPointer<QWidget> current_;
    int stretch_ = 0;
};

// The error block with "Réessayer", 24 from the sides and 20 from the top, at the top of its room.
QWidget* adminErrorPane(std::function<void()> retry);

// The empty state of a list, with room above and below.
QWidget* adminEmptyResult(KitIcon icon, const QString& title, const QString& message);

// The block, named `name`, that holds a page of rows and its pagination (16 apart), to fill from
// the column returned; the block itself in `content`. Given the widget of the slot's place as
// `parent`, the rows are built where they show and not styled again when placed.
QVBoxLayout* adminResultColumn(const QString& name, QWidget*& content, QWidget* parent = nullptr);

}  // namespace tavik::admin
