#pragma once

#include "features/staff/ventes/models/ticket_addition.h"
#include "platform/state/async_value.h"
#include "shared/widgets/sales_list_page.h"

#include <QCoro/QCoroTask>

#include <optional>

class QVBoxLayout;

namespace tavik {
class ListSearchField;
}  // namespace tavik

namespace tavik::ventes {

// The name a bill ticket's PDF is saved under: the server's name reduced to a plain base name
// ending in ".pdf" (no folder, nothing a file system refuses), else `fallback`.
QString nomFichierTicketPdf(const QString& serverName, const QString& fallback);

// The bill tickets of the current restaurant over a period, fifty at a time, with a search, the
// period's figures and, on each row, the download of the ticket's PDF (one at a time).
class TicketsAdditionPage : public SalesListPage {
    Q_OBJECT
  public:
    explicit TicketsAdditionPage(Scope scope, QWidget* parent = nullptr);

    ListSearchField* searchField() const { return search_; }
    const std::optional<QString>& downloadingId() const { return downloadingId_; }

  protected:
    void render() override;

  private:
    void show(const AsyncValue<TicketAdditionListResponse>& value, bool relayout);
    void showStats();
    void onTelechargerPdf(const TicketAdditionListItem& item);
    QCoro::Task<> runDownload(TicketAdditionListItem item);

    QVBoxLayout* statsHolder_;
    ListSearchField* search_;
    std::optional<AsyncValue<TicketAdditionListResponse>> value_;
    std::optional<QString> downloadingId_;
};

}  // namespace tavik::ventes
