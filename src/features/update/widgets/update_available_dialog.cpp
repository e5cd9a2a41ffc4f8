#include "features/update/widgets/update_available_dialog.h"

#include "features/update/widgets/update_icon.h"
#include "shared/components/tavik_button_styles.h"
#include "shared/widgets/vertical_scroll_area.h"
#include "theme/app_colors.h"
#include "theme/app_metrics.h"
#include "theme/context_extensions.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace tavik::update {

UpdateAvailableDialog::UpdateAvailableDialog(const UpdateInfo& info, std::function<void()> dismiss,
                                             std::function<void(const QString&)> download, QWidget* parent)
    : QWidget(parent), dismiss_(std::move(dismiss)) {
    setObjectName(QStringLiteral("updateAvailableDialog"));
    const AppColors& c = colors(this);
    const AppTextStyles& t = textStyles(this);

    // The notes' scroller shows the card through it, down to its scroll bar.
    setStyleSheet(
        QStringLiteral(
            "#updateCard { background: %1; border: 1px solid %2; border-radius: " TAVIK_SHEET_RADIUS(
                panel) "; }"
                       "#updateNotesScroll, #updateNotesScroll * { background: transparent; }")
            .arg(sheetColor(c.popover), sheetColor(c.divider)));

    auto* card = new QFrame(this);
    card_ = card;
    card->setObjectName(QStringLiteral("updateCard"));
    card->setMaximumWidth(420);

    auto* title = new QLabel(QStringLiteral("Nouvelle version disponible"), card);
    t.titleMedium.applyTo(title);
    auto* header = new QHBoxLayout;
    header->setSpacing(space::s12);
    header->addWidget(new UpdateIcon(24, card));
    header->addWidget(title, 1);

    auto* version = new QLabel(QStringLiteral("Version ") + info.latestVersion, card);
    version->setObjectName(QStringLiteral("updateVersion"));
    version->setTextFormat(Qt::PlainText);
    t.bodyMedium.withColor(c.textSecondary).applyTo(version);

    auto* layout = new QVBoxLayout(card);
    layout->setContentsMargins(space::s24, space::s24, space::s24, space::s24);
    layout->setSpacing(space::s12);
    layout->addLayout(header);
    layout->addWidget(version);

    const QString notes = info.releaseNotes.value_or(QString()).trimmed();
    if (!notes.isEmpty()) {
        auto* notesLabel = new QLabel(notes);
        notesLabel->setObjectName(QStringLiteral("updateReleaseNotes"));
        notesLabel->setTextFormat(Qt::PlainText);  // the manifest is outside input
        notesLabel->setWordWrap(true);
        t.bodySmall.withColor(c.textSecondary).applyTo(notesLabel);
        auto* scroll = framelessScrollArea(card);
        scroll->setObjectName(QStringLiteral("updateNotesScroll"));
        scroll->setWidget(notesLabel);
        scroll->setMaximumHeight(220);
        scroll->setSizeAdjustPolicy(QAbstractScrollArea::AdjustToContents);
        scroll->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
        layout->addWidget(scroll);
    }

    auto* later = new QPushButton(QStringLiteral("Plus tard"), card);
    later->setObjectName(QStringLiteral("updateLater"));
    TavikButtonStyle laterStyle = TavikButtonStyles::small();
    laterStyle.foreground = c.accent;
    laterStyle.applyTo(later, ButtonKind::text);
    auto* get = new QPushButton(QStringLiteral("Télécharger"), card);
    get->setObjectName(QStringLiteral("updateDownload"));
    TavikButtonStyle getStyle = TavikButtonStyles::standard();
    getStyle.background = c.accent;
    getStyle.foreground = c.onAccent;
    getStyle.applyTo(get, ButtonKind::filled);
    connect(later, &QPushButton::clicked, this, [this] { dismiss_(); });
    connect(get, &QPushButton::clicked, this, [download, url = info.downloadUrl] { download(url); });
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(later);
    buttons->addWidget(get);
    layout->addSpacing(space::s8);
    layout->addLayout(buttons);

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(space::s24, space::s24, space::s24, space::s24);
    outer->addStretch();
    outer->addWidget(card, 0, Qt::AlignHCenter);
    outer->addStretch();
}

void UpdateAvailableDialog::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    QColor scrim = colors(this).black;
    scrim.setAlpha(128);
    painter.fillRect(rect(), scrim);
}

void UpdateAvailableDialog::mousePressEvent(QMouseEvent* event) {
    // A tap on the backdrop (outside the card) dismisses.
    if (!card_->geometry().contains(event->position().toPoint())) {
        dismiss_();
    }
    event->accept();
}

}  // namespace tavik::update
