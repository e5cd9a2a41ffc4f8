#include "shared/components/media/file_opener.h"
#include "shared/components/media/media_picker.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "kit_test_window.h"
#include "platform/os/os_services_provider.h"
#include "platform/os/recording_os_services.h"
#include "platform/state/state.h"
#include "shared/components/tavik_modal.h"
#include "shared/utils/widget_scope.h"
#include "support/async_test.h"
#include "support/widget_test.h"

namespace tavik {
namespace {

// Members are built in the order they are declared, so `os` must stay above `container`, whose
// override takes it, and the folders exist before the constructor's body uses them. They are
// destroyed in reverse, the folders last.
struct OsHarness {
    OsHarness()
        : os(std::make_shared<RecordingOsServices>()),
          container({osServicesProvider.overrideWithValue(std::static_pointer_cast<OsServices>(os))}) {
        os->setTemporaryFolder(temp.path());
    }
    Scope scope() const { return container.scope(); }
    // Creates a file to be picked and returns its path. The QFile closes as it goes out of scope,
    // so the bytes are on disk before a picker reads them. EXPECT is used because ASSERT cannot
    // return from a function that gives a value.
    QString write(const QString& name, const QByteArray& bytes) const {
        const QString path = QDir(files.path()).filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    }
    // A file that cannot be opened reads as empty, so comparing with expected bytes fails instead
    // of stopping the test.
    static QByteArray readAll(const QString& path) {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // `temp` is the temporary folder the services report; `files` holds what the tests pick from
    // and save to, so the two never mix.
    QTemporaryDir temp;
    QTemporaryDir files;
    std::shared_ptr<RecordingOsServices> os;
    ProviderContainer container;
};

const QByteArray kPdf = "%PDF-1.7 facture";

TEST(PickedMediaTest, MimeTypesAndAllowedExtensions) {
    EXPECT_EQ(mimeFromFilename("Photo.JPG"), QStringLiteral("image/jpeg"));
    EXPECT_EQ(mimeFromFilename("scan.pdf"), QStringLiteral("application/pdf"));
    EXPECT_EQ(mimeFromFilename("logo.webp"), QStringLiteral("image/webp"));
    EXPECT_EQ(mimeFromFilename("archive.tar.gz"), std::nullopt);
    EXPECT_EQ(mimeFromFilename("README"), std::nullopt);

    const QStringList defaults{"pdf", "png", "jpg", "jpeg"};
    EXPECT_TRUE(extensionAutorisee("scan.PDF", defaults));
    EXPECT_FALSE(extensionAutorisee("scan", defaults));
    EXPECT_FALSE(extensionAutorisee("facture.xml", defaults));
    // An empty list of extensions sets no restriction, even for a name that has none.
    EXPECT_TRUE(extensionAutorisee("anything", {}));

    const qint64 max = MediaPicker::kDefaultMaxBytes;
    // The limit is inclusive: exactly `max` bytes pass, one more is refused, and the refusal
    // carries the actual size, max + 1.
    const PickedMedia exact{QByteArray(max, 'x'), "scan.pdf", "application/pdf"};
    EXPECT_TRUE(checkPickedDocument(exact, defaults, max).media.has_value());
    PickedMedia over = exact;
    over.bytes.append('x');
    EXPECT_EQ(checkPickedDocument(over, defaults, max),
              PickedDocumentResult::refused(PickedMediaRefus::tailleDepassee, max + 1));
    EXPECT_EQ(checkPickedDocument({"x", "scan", std::nullopt}, defaults, max),
              PickedDocumentResult::refused(PickedMediaRefus::typeRefuse));
}

TEST(MediaPickerTest, PicksReadsAndRefuses) {
    OsHarness h;
    kit_test::KitWindow w(900, 700);
    // The pickers below that take a widget are given no scope of their own, so the window has to
    // carry it.
    provideScope(&w.window, h.scope());

    // A picked document passes, an unreadable or empty file is skipped, a refusal says why.
    h.os->queuePickedFiles({h.write("Facture.PDF", kPdf)});
    PickedDocumentResult doc = test::runTask(MediaPicker::pickDocumentNative(&w.window));
    ASSERT_TRUE(doc.media.has_value());
    EXPECT_EQ(doc.media->bytes, kPdf);
    EXPECT_EQ(doc.media->filename, QStringLiteral("Facture.PDF"));
    EXPECT_EQ(doc.media->mimeType, QStringLiteral("application/pdf"));
    ASSERT_TRUE(h.os->lastOpenOptions().has_value());
    EXPECT_TRUE(h.os->lastOpenOptions()->filters.first().patterns.contains("*.pdf"));

    h.os->queuePickedFiles({h.write("notes", "abc")});
    doc = test::runTask(MediaPicker::pickDocumentNative(&w.window));
    EXPECT_EQ(doc, PickedDocumentResult::refused(PickedMediaRefus::typeRefuse));

    h.os->queuePickedFiles({h.write("big.pdf", QByteArray(11, 'x'))});
    // Eleven bytes against a limit of 10: the type is accepted, so the size alone is the reason
    // for the refusal.
    doc = test::runTask(MediaPicker::pickDocumentNative(&w.window, {"pdf"}, 10));
    EXPECT_EQ(doc, PickedDocumentResult::refused(PickedMediaRefus::tailleDepassee, 11));

    // The first file exists with no bytes, the second was never created; both are skipped and the
    // list comes back empty.
    h.os->queuePickedFiles({h.write("empty.png", {}), QDir(h.files.path()).filePath("missing.png")});
    EXPECT_TRUE(test::runTask(MediaPicker::pickFiles(h.scope(), {"png"})).isEmpty());
    EXPECT_TRUE(test::runTask(MediaPicker::pickDocumentNative(&w.window)).isCancelled());  // dialog closed
}

TEST(MediaPickerTest, TheSourceSheetOpensNoPickerWhenClosed) {
    OsHarness h;
    kit_test::KitWindow w(400, 760);
    provideScope(&w.window, h.scope());
    // The task is kept rather than run to its end here, because it waits for an answer the test
    // gives further down.
    auto task = MediaPicker::pickImageWithSourceSheet(&w.window);
    ASSERT_TRUE(test::waitForText(&w.window, QStringLiteral("Appareil photo")));
    test::runEventsFor(std::chrono::milliseconds(450));
    test::saveSnapshot(&w.window, QStringLiteral("media_source_sheet"));
    test::expectNothingClipped(&w.window);
    test::pressKey(test::findByName(&w.window, QStringLiteral("mediaSourceSheet")), Qt::Key_Escape);
    EXPECT_EQ(test::runTask(std::move(task)), std::nullopt);
    EXPECT_TRUE(h.os->calls().isEmpty());
    // The closing sheet must be gone before the next one opens, or the search for "Galerie" could
    // find the old one.
    ASSERT_TRUE(test::waitUntil([&] { return w.window.findChildren<TavikModalOverlay*>().isEmpty(); }));

    // "Galerie" opens the file dialog on images.
    h.os->queuePickedFiles({h.write("plat.png", "PNGDATA")});
    auto again = MediaPicker::pickImageWithSourceSheet(&w.window);
    ASSERT_TRUE(test::waitForText(&w.window, QStringLiteral("Galerie")));
    test::clickText(&w.window, QStringLiteral("Galerie"));
    const std::optional<PickedMedia> image = test::runTask(std::move(again));
    ASSERT_TRUE(image.has_value());
    EXPECT_EQ(image->mimeType, QStringLiteral("image/png"));
}

TEST(FileOpenerTest, OpensOnlyAllowedFilesUnderTheirBaseNameInAPrivateFolder) {
    OsHarness h;
    const QString base64 = QString::fromLatin1(kPdf.toBase64());
    EXPECT_FALSE(test::runTask(openFromBase64(h.scope(), QString(), "x.pdf")));
    EXPECT_TRUE(h.os->calls().isEmpty());

    // `given` is the name passed in, `written` the base name the file must have on disk.
    struct Case {
        QString given;
        QString written;
    };
    // Folders are cut off at both kinds of separator, so "C:\\Users\\x\\sepa.xml" leaves
    // "sepa.xml", and the case of an extension is kept.
    const Case cases[] = {
        {"facture-12.pdf", "facture-12.pdf"},
        {"../../etc/cron.d/evil.pdf", "evil.pdf"},
        {"C:\\Users\\x\\sepa.xml", "sepa.xml"},
        {"export.CSV", "export.CSV"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.given.toStdString());
        h.os->clearCalls();
        // Every case carries the same PDF bytes, even under .xml and .CSV: the name decides
        // whether a file is opened, not its content.
        EXPECT_TRUE(test::runTask(openFromBase64(h.scope(), base64, c.given)));
        ASSERT_EQ(h.os->callNames(), QStringList({"openFile"}));
        const QFileInfo written(h.os->calls().first().arguments.first());
        EXPECT_EQ(written.fileName(), c.written);
        // Inside a folder of its own under the temporary folder, readable by the user only.
        EXPECT_EQ(QFileInfo(written.absolutePath()).absolutePath(),
                  QFileInfo(h.temp.path()).absoluteFilePath());
        // The mask keeps three bits, reading by the group and reading or writing by others; the
        // result is empty only when all three are off.
        EXPECT_EQ(QFile::permissions(written.absolutePath()) &
                      (QFileDevice::ReadGroup | QFileDevice::ReadOther | QFileDevice::WriteOther),
                  QFileDevice::Permissions());
        EXPECT_EQ(OsHarness::readAll(written.absoluteFilePath()), kPdf);
    }
    // Other types are not opened and nothing is written; the caller can offer to save instead.
    for (const QString name : {"installer.sh", "run.exe", "page.html", ""}) {
        h.os->clearCalls();
        EXPECT_FALSE(test::runTask(openFromBase64(h.scope(), base64, name))) << name.toStdString();
        EXPECT_TRUE(h.os->calls().isEmpty());
    }
    // Opening the same name again replaces the file; a text that is not base64 is an error.
    h.os->clearCalls();
    EXPECT_TRUE(
        test::runTask(openFromBase64(h.scope(), QString::fromLatin1(QByteArray("v2").toBase64()), "a.txt")));
    EXPECT_TRUE(
        test::runTask(openFromBase64(h.scope(), QString::fromLatin1(QByteArray("v3").toBase64()), "a.txt")));
    EXPECT_EQ(OsHarness::readAll(h.os->calls().last().arguments.first()), QByteArray("v3"));
    // Unlike an empty text, which just answers false, a malformed one throws.
    EXPECT_THROW(test::runTask(openFromBase64(h.scope(), "pas du base64 !", "a.pdf")), FileOpenError);
}

TEST(FileOpenerTest, TheSaveDialogFollowsTheRealType) {
    OsHarness h;
    struct Case {
        QString name;
        QByteArray bytes;
        QString proposed;
        QString title;
        QString pattern;
    };
    // An empty name becomes "document.pdf", and "pack/../../pack-2025.zip" keeps only what follows
    // the last slash. The title and the pattern change with the type.
    const Case cases[] = {
        {"", kPdf, "document.pdf", "Enregistrer le PDF", "*.pdf"},
        {"Facture-12.PDF", kPdf, "Facture-12.PDF", "Enregistrer le PDF", "*.pdf"},
        {"virements.xml", "<?xml version=\"1.0\"?><Document/>", "virements.xml", "Enregistrer le fichier XML",
         "*.xml"},
        {"pourboires.csv", "date;montant\n", "pourboires.csv", "Enregistrer le fichier CSV", "*.csv"},
        {"pack/../../pack-2025.zip", "PK\x03\x04rest", "pack-2025.zip", "Enregistrer l'archive ZIP", "*.zip"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name.toStdString());
        // The chosen path differs from the proposed name, which shows that the bytes go where the
        // dialog answered.
        const QString target = QDir(h.files.path()).filePath(QStringLiteral("out-") + c.proposed);
        h.os->queueSavePath(target);
        const FileSaveOutcome outcome =
            test::runTask(saveToDevice(h.scope(), QString::fromLatin1(c.bytes.toBase64()), c.name));
        EXPECT_EQ(outcome, FileSaveOutcome::saved);
        ASSERT_TRUE(h.os->lastSaveOptions().has_value());
        EXPECT_EQ(h.os->lastSaveOptions()->suggestedName, c.proposed);
        EXPECT_EQ(h.os->lastSaveOptions()->title, c.title);
        EXPECT_EQ(h.os->lastSaveOptions()->filters.first().patterns, QStringList({c.pattern}));
        EXPECT_EQ(OsHarness::readAll(target), c.bytes);
    }
    // Closed dialog, empty text, unwritable place.
    h.os->clearCalls();
    // An answer of nullopt plays a dialog closed without a choice, which is told apart from a
    // failure.
    h.os->queueSavePath(std::nullopt);
    EXPECT_EQ(test::runTask(saveToDevice(h.scope(), QString::fromLatin1(kPdf.toBase64()), "a.pdf")),
              FileSaveOutcome::cancelled);
    EXPECT_EQ(test::runTask(saveToDevice(h.scope(), QString(), "a.pdf")), FileSaveOutcome::failed);
    // The parent folders do not exist and are not created, so the write fails after a path was
    // chosen.
    h.os->queueSavePath(QDir(h.files.path()).filePath("no/such/folder/a.pdf"));
    EXPECT_EQ(test::runTask(saveToDevice(h.scope(), QString::fromLatin1(kPdf.toBase64()), "a.pdf")),
              FileSaveOutcome::failed);
}

TEST(FileOpenerTest, AddressesOpenOnlyOverHttps) {
    OsHarness h;
    EXPECT_TRUE(FileOpener::openFromUrl(h.scope(), "https://example.com/facture/12"));
    for (const QString bad : {"http://example.com", "file:///etc/passwd", "javascript:alert(1)",
                              "mailto:a@b.fr", "pas une adresse", ""}) {
        EXPECT_FALSE(FileOpener::openFromUrl(h.scope(), bad)) << bad.toStdString();
    }
    // The last argument lets mailto through; the same scheme is refused in the loop above, where
    // it is left out.
    EXPECT_TRUE(FileOpener::openFromUrl(h.scope(), "mailto:support@example.com", true));
    // Two calls for the two accepted addresses: none of the refused ones reached the system.
    EXPECT_EQ(h.os->callNames(), QStringList({"openUrl", "openUrl"}));
}

}  // namespace
}  // namespace tavik
