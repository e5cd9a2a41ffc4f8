#include "features/admin/widgets/admin_result_slot.h"

#include "features/admin/widgets/admin_error_block.h"
#include "features/admin/widgets/admin_loading_block.h"
#include "shared/widgets/empty_state_widget.h"
#include "theme/app_metrics.h"

#include <QVBoxLayout>

namespace tavik::admin {

void AdminResultSlot::place(QWidget* page, QVBoxLayout* column) {
    page_ = page;
    column_ = new QVBoxLayout;
    column_->setSpacing(0);
    column->addLayout(column_);
    column->addStretch(1);
}

void AdminResultSlot::fill(QWidget* page, QVBoxLayout* layout) {
    page_ = page;
    column_ = new QVBoxLayout;
    column_->setSpacing(0);
    layout->addLayout(column_, 1);
    stretch_ = 1;
}

void AdminResultSlot::replace(QWidget* content) {
    if (current_) {
        current_->hide();
        current_->deleteLater();
    }
    content->setParent(page_);
    column_->addWidget(content, stretch_);
    current_ = content;
}

bool AdminResultSlot::showBlock(bool loading, bool error, std::function<void()> retry) {
    if (loading) {
        replace(new AdminLoadingBlock);
        return true;
    }
    if (error) {
        replace(new AdminErrorBlock(std::move(retry)));
        return true;
    }
    return false;
}

QWidget* adminErrorPane(std::function<void()> retry) {
    auto* box = new QWidget;
    auto* l = new QVBoxLayout(box);
    l->setContentsMargins(space::s24, space::s20, space::s24, space::s20);
    l->addWidget(new AdminErrorBlock(std::move(retry)));
    l->addStretch(1);
    return box;
}

QWidget* adminEmptyResult(KitIcon icon, const QString& title, const QString& message) {
    auto* empty = new QWidget;
    auto* column = new QVBoxLayout(empty);
    column->setContentsMargins(0, space::s24, 0, space::s24);
    column->addWidget(new EmptyStateWidget(icon, title, message, empty));
    return empty;
}

QVBoxLayout* adminResultColumn(const QString& name, QWidget*& content, QWidget* parent) {
    content = new QWidget(parent);
    content->setObjectName(name);
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(space::s16);
    return column;
}

}  // namespace tavik::admin
