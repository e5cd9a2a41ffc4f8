#pragma once

// A receipt as the counter's printer will print it with the closing message and logo being
// edited: the kit's sample receipt in 32 or 42 columns.

#include <QWidget>

#include <optional>

namespace tavik {
class TicketApercu;
}

namespace tavik::settings {

struct DocumentBrandingTicketValues {
    QString nom{};
    QString adresse{};
    QString message{};
    std::optional<QString> logoBitmap{};
    std::optional<QString> logoUrl{};
    int columns = 42;

    bool operator==(const DocumentBrandingTicketValues&) const = default;
};

class DocumentBrandingTicketPreview : public QWidget {
    Q_OBJECT
  public:
    explicit DocumentBrandingTicketPreview(QWidget* parent = nullptr);

    // Lays the receipt out again only when a value changed.
    void setValues(const DocumentBrandingTicketValues& values);
    TicketApercu* apercu() const { return apercu_; }

  private:
    DocumentBrandingTicketValues values_;
    TicketApercu* apercu_;
};

}  // namespace tavik::settings
