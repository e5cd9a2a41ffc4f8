#include "features/update/widgets/update_blocking_screen.h"

#include "features/update/widgets/update_icon.h"
#include "shared/components/tavik_button_styles.h"
#include "shared/widgets/vertical_scroll_area.h"
#include "theme/app_metrics.h"
#include "theme/context_extensions.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace tavik::update {

UpdateBlockingScreen::UpdateBlockingScreen(const UpdateInfo& info,
                                           std::function<void(const QString&)> download, QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("updateBlockingScreen"));
    const AppColors& c = colors(this);
    const AppTextStyles& t = textStyles(this);
    setAutoFillBackground(true);
    QPalette opaque = palette();
    opaque.setColor(QPalette::Window, c.background);
    setPalette(opaque);
    setFocusPolicy(Qt::StrongFocus);
    setStyleSheet(
        QStringLiteral("#updateBlockingArea, QScrollArea#updateBlockingScroll { background: transparent; }"));

    // A centred column of its natural height, at most 420 wide, scrolling when the window is short.
    auto* area = new QWidget;
    area->setObjectName(QStringLiteral("updateBlockingArea"));
    auto* content = new QWidget(area);
    content->setMaximumWidth(420);
    auto* row = new QHBoxLayout;
    row->addStretch(1);
    row->addWidget(content, 1000);  // takes the width, up to its maximum; the stretches centre it
    row->addStretch(1);
    auto* centring = new QVBoxLayout(area);
    centring->addStretch();
    centring->addLayout(row);
    centring->addStretch();
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(space::s24, space::s24, space::s24, space::s24);
    column->setSpacing(space::s16);
    column->addWidget(new UpdateIcon(64, content), 0, Qt::AlignHCenter);

    auto* title = new QLabel(QStringLiteral("Mise à jour requise"), content);
    title->setAlignment(Qt::AlignCenter);
    t.headlineSmall.applyTo(title);
    column->addWidget(title);

    auto* text =
        new QLabel(QStringLiteral("Votre version de Tavik est trop ancienne et n’est plus prise en charge. "
                                  "Mettez à jour l’application pour continuer à l’utiliser."),
                   content);
    text->setWordWrap(true);
    text->setAlignment(Qt::AlignCenter);
    t.bodyMedium.withColor(c.textSecondary).applyTo(text);
    column->addWidget(text);

    const QString notes = info.releaseNotes.value_or(QString()).trimmed();
    if (!notes.isEmpty()) {
        auto* notesLabel = new QLabel(notes, content);
        notesLabel->setObjectName(QStringLiteral("updateReleaseNotes"));
        notesLabel->setTextFormat(Qt::PlainText);
        notesLabel->setWordWrap(true);
        notesLabel->setAlignment(Qt::AlignCenter);
        t.bodySmall.withColor(c.textPlaceholder).applyTo(notesLabel);
        column->addWidget(notesLabel);
    }

    auto* get = new QPushButton(QStringLiteral("Télécharger la mise à jour"), content);
    get->setObjectName(QStringLiteral("updateDownload"));
    TavikButtonStyle getStyle = TavikButtonStyles::standard();
    getStyle.minimumHeight = 48;
    getStyle.fullWidth = true;
    getStyle.background = c.accent;
    getStyle.foreground = c.onAccent;
    getStyle.applyTo(get, ButtonKind::filled);
    connect(get, &QPushButton::clicked, this, [download, url = info.downloadUrl] { download(url); });
    column->addSpacing(space::s8);
    column->addWidget(get);

    auto* scroll = framelessScrollArea(this);
    scroll->setWidget(area);
    scroll->setObjectName(QStringLiteral("updateBlockingScroll"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(scroll);
}

void UpdateBlockingScreen::keyPressEvent(QKeyEvent* event) {
    // No way back: Escape and the back keys stop here.
    event->accept();
}

}  // namespace tavik::update
