#pragma once

#include "features/admin/models/admin_tavik_infos.h"

#include <QDate>
#include <QWidget>

#include <optional>

class QLabel;
class QPlainTextEdit;

namespace tavik {
class KitTextField;
class TavikSheetFooter;
}  // namespace tavik

namespace tavik::admin {

// One changelog entry to add or edit: its date, version, title and description, each required.
// Closes with the entry (texts trimmed) on "Enregistrer".
class AdminChangelogEntrySheet : public QWidget {
    Q_OBJECT
  public:
    QSize sizeHint() const override;

  protected:
    void paintEvent(QPaintEvent* event) override;

  public:
    static constexpr int kWidth = 520;

    AdminChangelogEntrySheet(const std::optional<AdminChangelogEntry>& entry, QDate today, bool phone,
                             QWidget* parent = nullptr);

    QDate date() const { return date_; }
    KitTextField* version() const { return version_; }
    KitTextField* titre() const { return titre_; }
    QPlainTextEdit* description() const;
    std::optional<QString> descriptionError() const;
    TavikSheetFooter* footer() const { return footer_; }

  private:
    void pickDate();
    void submit();

    QDate date_;
    QLabel* dateText_;
    KitTextField* version_;
    KitTextField* titre_;
    KitTextField* description_;
    TavikSheetFooter* footer_;
    bool phone_ = false;
};

}  // namespace tavik::admin
