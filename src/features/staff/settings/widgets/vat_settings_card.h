#pragma once

// The frame of the three VAT cards of the legal page: a settings card whose body follows the
// fiscal parameters (loading, a load error with "Réessayer" that reloads all three cards, or the
// card's own content), and the parts the cards are made of.

#include "core/models/parametres_fiscaux.h"
#include "platform/state/state.h"

#include <QFrame>
#include <QWidget>

#include <functional>
#include <optional>

class QVBoxLayout;

namespace tavik {
class SettingsFormCard;
}

namespace tavik::settings {

class VatSettingsCard : public QWidget {
    Q_OBJECT
  public:
    bool isSaving() const { return saving_; }

  protected:
    VatSettingsCard(Scope scope, const QString& objectName, const QString& title, const QString& subtitle,
                    const QString& errorText, QWidget* parent);
    // Subscribes; the subclass calls it once its constructor has run.
    void start();
    // Fills the card's content for the record (the content is built anew on each change).
    virtual void fill(QVBoxLayout* content, QWidget* parent, const ParametresFiscaux& record) = 0;
    void setSaving(bool saving);
    void refresh();

    // A full-width option: radio mark, label in bold, description; a tap calls `onTap` when given.
    QWidget* option(QWidget* parent, const QString& name, const QString& label,
                    const std::optional<QString>& description, bool selected, std::function<void()> onTap);
    // A locked box: caption, value in bold, optional description.
    QWidget* readOnly(QWidget* parent, const QString& caption, const QString& value,
                      const std::optional<QString>& description);
    // A short muted line after an information icon.
    QWidget* note(QWidget* parent, const QString& text);
    // A small spinner and a text, while the card saves.
    QWidget* savingRow(QWidget* parent, const QString& text);

    Scope scope_;

  private:
    SettingsFormCard* card_;
    QWidget* loading_;
    QWidget* error_;
    QWidget* content_ = nullptr;
    bool saving_ = false;
};

// One tappable option box: its border in the accent colour when selected.
class VatOptionBox : public QFrame {
    Q_OBJECT
  public:
    VatOptionBox(bool selected, std::function<void()> onTap, QWidget* parent);
    bool isSelected() const { return selected_; }

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

  private:
    bool selected_;
    std::function<void()> onTap_;
};

}  // namespace tavik::settings
