#pragma once

// The small views the reference catalogue's page and sheets share: the sheet's surface, a labelled
// text field and drop-down with their help or error, a loading field, the catalogue's notice, the
// read-only notice and an information row.

#include "shared/components/kit_icon.h"
#include "shared/components/kit_notice.h"

#include <QColor>
#include <QList>
#include <QPair>
#include <QVariant>
#include <QWidget>

#include <functional>
#include <optional>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QVBoxLayout;

namespace tavik {
class KitDropDown;
class KitTextField;
}  // namespace tavik

namespace tavik::banque {

// At most 640 wide on the surface colour: the title, the subtitle and a scrolling column.
class BanqueSheetSurface : public QWidget {
    Q_OBJECT
  public:
    static constexpr int kMaxWidth = 640;

    BanqueSheetSurface(const QString& title, const QString& subtitle, QWidget* parent = nullptr);
    // Where the sheet puts its content.
    QVBoxLayout* content() const { return content_; }
    QWidget* contentWidget() const { return contentWidget_; }

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    QWidget* contentWidget_;
    QVBoxLayout* content_;
};

struct BanqueChampOptions {
    std::optional<QString> help;
    int maxLength = 0;  // 0: none
    int lines = 1;
    bool digitsOnly = false;
};

// A text field of the forms: the kit's field in the application's plain look, its caption semi-bold in
// the primary colour, its help under it, in whose place the error shows. Named `objectName`.
KitTextField* newBanqueField(const QString& label, const QString& objectName, BanqueChampOptions options,
                             QWidget* parent = nullptr);

class BanqueSelecteur : public QWidget {
    Q_OBJECT
  public:
    // Each choice: its text and its value.
    BanqueSelecteur(const QString& label, const QList<QPair<QString, QVariant>>& choices,
                    const QVariant& current, std::function<void(const QVariant&)> onChoose,
                    const std::optional<QString>& help = std::nullopt, QWidget* parent = nullptr);

    KitDropDown* combo() const { return combo_; }
    void setHelp(const std::optional<QString>& help);
    void setError(const std::optional<QString>& error);

  private:
    void refreshNote();

    KitDropDown* combo_;
    QLabel* note_;
    std::optional<QString> help_;
    std::optional<QString> error_;
};

// A 56-high box with a small spinner and the field's label, while its choices load.
class BanqueChargementChamp : public QWidget {
    Q_OBJECT
  public:
    explicit BanqueChargementChamp(const QString& label, QWidget* parent = nullptr);

  protected:
    void paintEvent(QPaintEvent* event) override;
};

// The catalogue's notice: the kit's notice of `kind` with its icon, the title and the text, which is
// shown as plain text (a server's message may hold markup).
class BanqueBandeau : public KitNotice {
    Q_OBJECT
  public:
    BanqueBandeau(Kind kind, KitIcon icon, const QString& title, const QString& text,
                  QWidget* parent = nullptr);
};

// "Fiche en lecture seule": the server offers no modification.
BanqueBandeau* banqueBandeauLectureSeule(QWidget* parent);

// A label 180 wide in the secondary colour, then the value.
class BanqueLigneInfo : public QWidget {
    Q_OBJECT
  public:
    BanqueLigneInfo(const QString& label, const QString& value, QWidget* parent = nullptr);
};

}  // namespace tavik::banque
