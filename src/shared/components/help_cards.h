#pragma once

// The three frames of the help dialogs (the catalogue's, the establishment's): fixed French texts
// opened beside what they explain, always as centred dialogs, closing with nothing.

#include <QCoro/QCoroTask>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

#include "shared/components/kit_icon.h"
#include "shared/widgets/kit_card.h"

namespace tavik {

class IconButton;

// One bullet of a guide: plain, or with a label written in semi-bold before " : ".
struct HelpBullet {
    QString text;
    std::optional<QString> label{};
};

// A guide (at most 460 wide, scrolling on a short window): an icon in the accent colour, the title
// and a close icon; an introductory paragraph, the bullets, and "J'ai compris" at the end.
class GuideHelpCard : public KitCard {
    Q_OBJECT
  public:
    static constexpr int kMaxWidth = 460;

    GuideHelpCard(KitIcon icon, const QString& title, const QString& paragraph,
                  const QList<HelpBullet>& bullets, QWidget* parent = nullptr);
};

// A note (at most 500 wide): a title when there is one, the text (one entry per line, an empty
// entry for an empty line) and an outlined "Fermer" at the end edge.
class NoteHelpCard : public KitCard {
    Q_OBJECT
  public:
    static constexpr int kMaxWidth = 500;

    NoteHelpCard(const std::optional<QString>& title, const QStringList& lines, QWidget* parent = nullptr);
};

// Two underlined headings, each over its text, divided by a 2-px line; a close icon beside the
// first heading and no button (at most 570 wide, scrolling on a short window).
class TwoPartHelpCard : public KitCard {
    Q_OBJECT
  public:
    static constexpr int kMaxWidth = 570;

    TwoPartHelpCard(const QString& firstHeading, const QStringList& firstLines, const QString& secondHeading,
                    const QStringList& secondLines, QWidget* parent = nullptr);
};

// Opens a help card as a centred dialog and completes when it closes.
QCoro::Task<> showHelpSheet(QWidget* context, std::unique_ptr<QWidget> sheet);

// An information icon (tooltip "Comment ça marche ?"), named `objectName`, that opens the help
// card `makeSheet` builds as a centred dialog.
IconButton* helpInfoButton(QWidget* context, const QString& objectName,
                           std::function<std::unique_ptr<QWidget>()> makeSheet);

}  // namespace tavik
