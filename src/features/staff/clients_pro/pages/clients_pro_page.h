#pragma once

// The professional customers of the current establishment: a search and status chips kept for the
// application's life, and the accounts as cards (built as they come near the view) that open the
// account's page. The header's "+" opens the creation wizard.

#include "features/staff/clients_pro/models/client_pro.h"
#include "platform/state/async_value.h"
#include "platform/state/scope.h"

#include <QHash>
#include <QWidget>

class QBoxLayout;
class QScrollArea;
class QVBoxLayout;

namespace tavik {
class KitFilterChips;
class LazyColumn;
class ListSearchField;
class WidthClassWatcher;
}  // namespace tavik

namespace tavik::clients_pro {

class ClientsProPage : public QWidget {
    Q_OBJECT
  public:
    explicit ClientsProPage(Scope scope, QWidget* parent = nullptr);

    ListSearchField* searchField() const { return search_; }
    LazyColumn* list() const { return list_; }

  private:
    void show(const AsyncValue<QList<ClientPro>>& value);
    // Shows a skeleton, error or empty state in place of the list.
    void showState(QWidget* state);
    void showList(const QList<ClientPro>& clients);
    QWidget* buildSkeleton();
    // The same number for the same record, so that a refill keeps its card.
    size_t stampOf(const ClientPro& client);
    void openCreation();
    void openDetail(const QString& id);
    void applyWidthClass();

    Scope scope_;
    ListSearchField* search_ = nullptr;
    KitFilterChips* chips_ = nullptr;
    QBoxLayout* filterRow_ = nullptr;
    QVBoxLayout* body_ = nullptr;
    QWidget* state_ = nullptr;
    QScrollArea* listScroll_ = nullptr;
    QVBoxLayout* listColumn_ = nullptr;
    LazyColumn* list_ = nullptr;
    WidthClassWatcher* widthWatcher_ = nullptr;
    struct Stamped {
        ClientPro client;
        size_t stamp = 0;
    };
    QHash<QString, Stamped> stamps_;
    size_t lastStamp_ = 0;
};

}  // namespace tavik::clients_pro
