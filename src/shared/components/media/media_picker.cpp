/*
 * Turns a choice in the system's file dialog into files held in memory, with a name and a MIME
 * type. pickFiles does the work: it asks the operating system for paths, reads them in turn and
 * absorbs exceptions. pickFile keeps its first result, and the gallery, native image and document
 * entry points go through pickFile with their own extension lists. Entry points that take a widget
 * need its scope first and end as if the user had cancelled when there is none.
 */
#include "shared/components/media/media_picker.h"

#include <QFile>
#include <QFileInfo>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/observability/error_reporter.h"
#include "core/observability/log_names.h"
#include "platform/async/logging.h"
#include "platform/os/os_services_provider.h"
#include "shared/components/kit_icon.h"
#include "shared/components/tavik_modal.h"
#include "shared/utils/widget_scope.h"
#include "theme/app_colors.h"
#include "theme/app_metrics.h"
#include "theme/context_extensions.h"

namespace tavik {

namespace {

enum class MediaSourceChoice { gallery, camera };

// Works only inside a catch block: both lines take the error from std::current_exception(), which
// is null elsewhere.
void reportFailure(const char* what) {
    ErrorReporter::reportCaughtError(std::current_exception(), log_names::kTavik, QString::fromLatin1(what));
    qCWarning(lcTavik).noquote() << what << ErrorReporter::describe(std::current_exception());
}

std::optional<PickedMedia> readPicked(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return std::nullopt;
    }
    QByteArray bytes = file.readAll();
    // readAll() also returns an empty array when reading fails, so this test covers a read error
    // as well as an empty file.
    if (bytes.isEmpty()) {
        return std::nullopt;
    }
    // The type comes from the name, not the content: a PNG named photo.jpg is given as image/jpeg.
    const QString name = QFileInfo(path).fileName();
    return PickedMedia{std::move(bytes), name, mimeFromFilename(name)};
}

// The two sources of an image, as a list of two entries.
class MediaSourceSheet : public QWidget {
  public:
    MediaSourceSheet() {
        setObjectName(QStringLiteral("mediaSourceSheet"));
        const AppColors& c = colors(this);
        auto* column = new QVBoxLayout(this);
        column->setContentsMargins(space::s16, space::s16, space::s16, space::s16);
        column->setSpacing(space::s4);
        const std::pair<KitIcon, QString> entries[] = {{KitIcon::photoLibrary, QStringLiteral("Galerie")},
                                                       {KitIcon::camera, QStringLiteral("Appareil photo")}};
        for (int i = 0; i < 2; ++i) {
            auto* button = new QPushButton(entries[i].second, this);
            button->setIcon(kitIconForButton(entries[i].first, 22, c.textPrimary, c.textTertiary));
            button->setIconSize(QSize(22, 22));
            button->setFlat(true);
            button->setMinimumHeight(48);
            button->setCursor(Qt::PointingHandCursor);
            button->setStyleSheet(
                QStringLiteral("QPushButton { text-align: left; padding: 0 16px; border: none; "
                               "border-radius: " TAVIK_SHEET_RADIUS(
                                   card) "; color: %1; } QPushButton:hover { background: %2; }")
                    .arg(sheetColor(c.textPrimary), sheetColor(c.surfaceMuted)));
            textStyles(this).bodyMedium.applyTo(button);
            // Entry 0 is the gallery and entry 1 the camera, so the order of `entries` and this
            // test must change together.
            const MediaSourceChoice choice = i == 0 ? MediaSourceChoice::gallery : MediaSourceChoice::camera;
            // The value is passed as a MediaSourceChoice, the type pickImageWithSourceSheet asks
            // showTavikModal for; the two must stay the same.
            connect(button, &QPushButton::clicked, this, [this, choice] { closeTavikModal(this, choice); });
            column->addWidget(button);
        }
    }
};

}  // namespace

// The scope and the list are taken by value because the coroutine is suspended while the dialog is
// open, when references to a caller's temporaries would dangle.
QCoro::Task<QList<PickedMedia>> MediaPicker::pickFiles(Scope scope, QStringList allowedExtensions,
                                                       QWidget* parent) {
    QList<PickedMedia> picked;
    try {
        OpenFileOptions options;
        options.parent = parent;
        if (!allowedExtensions.isEmpty()) {
            QStringList patterns;
            for (const QString& ext : allowedExtensions) {
                // Each extension is listed in both cases for dialogs that compare names by case:
                // "pdf" gives "*.pdf" and "*.PDF".
                patterns << QStringLiteral("*.") + ext.toLower() << QStringLiteral("*.") + ext.toUpper();
            }
            options.filters = {FileFilter(QStringLiteral("Fichiers"), patterns)};
        }
        const std::shared_ptr<OsServices> os = scope.read(osServicesProvider);
        auto asking = os->pickFiles(options);
        // An exception from the dialog is rethrown by this co_await, so it has to stay inside the
        // try block.
        const QStringList paths = co_await asking;
        for (const QString& path : paths) {
            if (std::optional<PickedMedia> media = readPicked(path)) {
                picked << std::move(*media);
            }
        }
    } catch (...) {
        reportFailure("MediaPicker.pickFiles failed");
        // Drops the files read before the exception, so an error does not pass for a shorter
        // selection.
        picked.clear();
    }
    co_return picked;
}

QCoro::Task<std::optional<PickedMedia>> MediaPicker::pickFile(Scope scope, QStringList allowedExtensions,
                                                              QWidget* parent) {
    auto picking = pickFiles(scope, std::move(allowedExtensions), parent);
    const QList<PickedMedia> files = co_await picking;
    // first() must not be called on an empty list, which is what a cancellation, a failure or
    // unreadable files leave.
    if (files.isEmpty()) {
        co_return std::nullopt;
    }
    co_return files.first();
}

QCoro::Task<std::optional<PickedMedia>> MediaPicker::pickImageNative(QWidget* context) {
    const std::optional<Scope> scope = scopeOf(context);
    if (!scope) {
        co_return std::nullopt;
    }
    auto picking = pickFile(*scope, {"jpg", "jpeg", "png", "webp"}, context ? context->window() : nullptr);
    co_return co_await picking;
}

// Accepts gif as well, which pickImageNative leaves out.
QCoro::Task<std::optional<PickedMedia>> MediaPicker::pickImageFromGallery(Scope scope, QWidget* parent) {
    auto picking = pickFile(scope, {"jpg", "jpeg", "png", "webp", "gif"}, parent);
    co_return co_await picking;
}

QCoro::Task<std::optional<PickedMedia>> MediaPicker::pickImageFromCamera(Scope) {
    qCInfo(lcTavik) << "MediaPicker: no camera on this platform";
    co_return std::nullopt;
}

QCoro::Task<std::optional<PickedMedia>> MediaPicker::pickImageWithSourceSheet(QWidget* context) {
    const std::optional<Scope> scope = scopeOf(context);
    if (!scope) {
        co_return std::nullopt;
    }
    auto asking = showTavikModal<MediaSourceChoice>(context, std::make_unique<MediaSourceSheet>());
    const std::optional<MediaSourceChoice> choice = co_await asking;
    if (!choice) {
        co_return std::nullopt;
    }
    if (*choice == MediaSourceChoice::camera) {
        auto taking = pickImageFromCamera(*scope);
        co_return co_await taking;
    }
    auto picking = pickImageFromGallery(*scope, context ? context->window() : nullptr);
    co_return co_await picking;
}

// A missing scope, a closed dialog and a chosen file that was empty or unreadable all come back as
// cancelled. Only a file that was loaded can be refused.
QCoro::Task<PickedDocumentResult> MediaPicker::pickDocumentNative(QWidget* context,
                                                                  QStringList allowedExtensions,
                                                                  qint64 maxBytes) {
    const std::optional<Scope> scope = scopeOf(context);
    if (!scope) {
        co_return PickedDocumentResult::cancelled();
    }
    // The list is copied here, not moved, because the check after the pick needs it again.
    auto picking = pickFile(*scope, allowedExtensions, context ? context->window() : nullptr);
    std::optional<PickedMedia> media = co_await picking;
    if (!media) {
        co_return PickedDocumentResult::cancelled();
    }
    // The dialog's filter only narrows what is shown, so the extension is tested again on the name
    // that came back. The size is that of the bytes already loaded.
    co_return checkPickedDocument(std::move(*media), allowedExtensions, maxBytes);
}

}  // namespace tavik
