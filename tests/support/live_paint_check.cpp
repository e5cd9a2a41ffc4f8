#include "support/live_paint_check.h"

#include "shared/components/popover/tavik_popover.h"
#include "shared/components/tavik_modal.h"
#include "shared/components/toast/tavik_toast.h"
#include "shared/widgets/navigation/slide_in_drawer.h"
#include "support/picture_scan.h"
#include "support/widget_test.h"

#include <gtest/gtest.h>

#include <QAbstractAnimation>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEvent>
#include <QPixmap>
#include <QScreen>
#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <cstdlib>

namespace tavik::test {
namespace {

// A channel difference above this is more than anti-aliasing or a gradient step.
constexpr int kChannelSlack = 48;

bool animationsRunning(QWidget* window) {
    const QList<QAbstractAnimation*> animations = window->findChildren<QAbstractAnimation*>();
    return std::any_of(animations.cbegin(), animations.cend(), [](const QAbstractAnimation* a) {
        return a->state() == QAbstractAnimation::Running && a->loopCount() >= 0;
    });
}

QString livePanelName(const QWidget* panel) {
    return panel->objectName().isEmpty() ? QString::fromLatin1(panel->metaObject()->className())
                                         : panel->objectName();
}

void saveLivePictures(const QString& name, const QImage& screen, const QImage& own) {
    const QByteArray folder = qgetenv("TAVIK_SNAPSHOT_DIR");
    const QDir dir(folder.isEmpty() ? QDir::tempPath() : QString::fromLocal8Bit(folder));
    screen.save(dir.filePath(QStringLiteral("live_%1_screen.png").arg(name)), "PNG");
    own.save(dir.filePath(QStringLiteral("live_%1_own.png").arg(name)), "PNG");
}

LivePaintCheck*& currentLiveCheck() {
    static LivePaintCheck* current = nullptr;
    return current;
}

}  // namespace

std::optional<double> liveMismatch(QWidget* panel, QImage* screenOut, QImage* ownOut) {
    if (!LivePaintCheck::available() || !panel || !panel->isVisible()) {
        return std::nullopt;
    }
    QWidget* window = panel->window();
    const QPoint origin = panel->mapTo(window, QPoint(0, 0));
    // Only what the panel's ancestors leave visible (a panel in a scroll area may be cut).
    QRect clip(origin, panel->size());
    for (QWidget* up = panel->parentWidget(); up && up != window; up = up->parentWidget()) {
        clip &= QRect(up->mapTo(window, QPoint(0, 0)), up->size());
    }
    QRegion visible = QRegion(clip & window->rect());
    for (TavikToast* toast : window->findChildren<TavikToast*>()) {
        if (toast->isVisible()) {
            visible -= QRect(toast->mapTo(window, QPoint(0, 0)), toast->size()).adjusted(-16, -16, 16, 16);
        }
    }
    const QRect area = visible.boundingRect();
    if (area.isEmpty()) {
        return std::nullopt;
    }
    const QImage screen = window->screen()
                              ->grabWindow(window->winId(), area.x(), area.y(), area.width(), area.height())
                              .toImage()
                              .convertToFormat(QImage::Format_ARGB32);
    // The panel's own painting over transparency: what it leaves unpainted (around rounded
    // corners, in shadows) is not its to show.
    QImage own(area.size(), QImage::Format_ARGB32_Premultiplied);
    own.fill(Qt::transparent);
    panel->render(&own, QPoint(), QRegion(area.translated(-origin)), QWidget::DrawChildren);
    own = own.convertToFormat(QImage::Format_ARGB32);
    if (screen.isNull() || own.isNull()) {
        return std::nullopt;
    }
    if (own.size() != screen.size()) {
        own = own.scaled(screen.size());
    }
    qint64 compared = 0;
    qint64 differing = 0;
    // The visible part is a few rectangles (the panel's box less the toasts over it): walk each.
    const QRect bounds(QPoint(0, 0), screen.size());
    for (const QRect& part : visible) {
        const QRect rows = part.translated(-area.topLeft()) & bounds;
        countDifferingPixels(screen, own, rows, kChannelSlack, compared, differing);
    }
    if (screenOut) {
        *screenOut = screen;
    }
    if (ownOut) {
        *ownOut = own;
    }
    return compared == 0 ? 0.0 : double(differing) / double(compared);
}

QWidget* livePanelOf(QWidget* shown) {
    if (auto* modal = qobject_cast<TavikModalOverlay*>(shown)) {
        return modal->content();
    }
    if (auto* popover = qobject_cast<TavikPopoverOverlay*>(shown)) {
        return popover->card();
    }
    if (auto* drawer = qobject_cast<SlideInDrawer*>(shown)) {
        return drawer->panel();
    }
    if (shown->objectName() == QStringLiteral("paymentDrawer")) {
        return shown->findChild<QWidget*>(QStringLiteral("paymentDrawerPanel"));
    }
    if (shown->objectName() == QStringLiteral("serviceFilterScrim")) {
        return shown->findChild<QWidget*>(QStringLiteral("serviceTableFilterPanel"));
    }
    return nullptr;
}

bool LivePaintCheck::available() {
    return QGuiApplication::platformName() == QStringLiteral("xcb");
}

LivePaintCheck::LivePaintCheck(QWidget* window, std::chrono::milliseconds settle)
    : window_(window), settle_(settle) {
    if (available()) {
        qApp->installEventFilter(this);
        currentLiveCheck() = this;
    }
}

LivePaintCheck::~LivePaintCheck() {
    if (currentLiveCheck() == this) {
        currentLiveCheck() = nullptr;
    }
}

void LivePaintCheck::settlePending() {
    if (LivePaintCheck* current = currentLiveCheck()) {
        current->checkPending();
    }
}

void LivePaintCheck::checkPending() {
    while (!pending_.isEmpty()) {
        check(pending_.takeFirst());
    }
}

bool LivePaintCheck::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Show && watched->isWidgetType()) {
        auto* shown = static_cast<QWidget*>(watched);
        if (window_ && shown->window() == window_) {
            if (QWidget* panel = livePanelOf(shown)) {
                // Checked once the opening code has returned to the event loop, or before the
                // test's next click.
                if (!pending_.contains(panel)) {
                    pending_.append(panel);
                }
                QTimer::singleShot(0, this, [this] { checkPending(); });
            }
        }
    }
    return QObject::eventFilter(watched, event);
}

void LivePaintCheck::check(QPointer<QWidget> panel) {
    if (!panel || !window_) {
        return;
    }
    // Settled: no opening animation left and the framebuffer matching twice in a row, a tenth of
    // a second apart (content that arrives just after the opening must be painted too).
    // The display is read every 50 ms rather than on every turn of the wait: each reading grabs,
    // renders again and compares the whole panel (three readings make the tenth of a second).
    QElapsedTimer matching;
    QElapsedTimer sampled;
    const bool settled = waitUntil(
        [&] {
            if (!panel || !panel->isVisible()) {
                return true;
            }
            if (sampled.isValid() && sampled.elapsed() < 50) {
                return false;
            }
            sampled.start();
            const std::optional<double> mismatch =
                animationsRunning(window_) ? std::nullopt : liveMismatch(panel);
            if (!mismatch || *mismatch > kLiveMismatchTolerance) {
                matching.invalidate();
                return false;
            }
            if (!matching.isValid()) {
                matching.start();
            }
            return matching.elapsed() >= 100;
        },
        settle_);
    if (!panel || !panel->isVisible()) {
        return;
    }
    ++checked_;
    if (!settled) {
        QImage screen;
        QImage own;
        const std::optional<double> mismatch = liveMismatch(panel, &screen, &own);
        if (mismatch && *mismatch > kLiveMismatchTolerance) {
            const QString name = livePanelName(panel);
            saveLivePictures(name, screen, own);
            ADD_FAILURE() << "the display does not show the panel " << name.toStdString() << ": "
                          << int(*mismatch * 100) << " % of its pixels differ from its own rendering";
        }
    }
}

}  // namespace tavik::test
