#include "core/observability/log_capture.h"
#include "platform/async/launch.h"
#include "platform/os/recording_os_services.h"
#include "platform/os/system_os_services.h"

#include "support/async_test.h"

#include <gtest/gtest.h>

#include <array>

#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QTemporaryDir>

namespace tavik {
namespace {

TEST(UrlPolicyTest, OnlyAllowedSchemesPass) {
    struct Case {
        const char* url;
        QStringList allowed;
        bool expected;
    };
    const QList<Case> cases{
        {"https://pay.example.fr/session?id=1", {"https"}, true},
        {"HTTPS://PAY.EXAMPLE.FR/", {"https"}, true},
        {"https://pay.example.fr/", {"HTTPS"}, true},
        {"http://pay.example.fr/", {"https"}, false},
        {"javascript:alert(1)", {"https"}, false},
        {"file:///etc/passwd", {"https"}, false},
        {"https:///no-host", {"https"}, false},
        {"https:", {"https"}, false},
        {"/relative/path", {"https"}, false},
        {"", {"https"}, false},
        {"mailto:compta@example.fr", {"https", "mailto"}, true},
        {"tel:+33123456789", {"tel"}, true},
        {"tel:+33123456789", {}, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(isUrlAllowed(QUrl(QString::fromUtf8(c.url)), c.allowed), c.expected) << c.url;
    }
}

// Stands in for the desktop's URL handlers, so that nothing is really launched.
class UrlCatcher : public QObject {
    Q_OBJECT

  public:
    explicit UrlCatcher(const QStringList& schemes) : schemes_(schemes) {
        for (const QString& scheme : schemes_) {
            QDesktopServices::setUrlHandler(scheme, this, "open");
        }
    }
    ~UrlCatcher() override {
        for (const QString& scheme : schemes_) {
            QDesktopServices::unsetUrlHandler(scheme);
        }
    }
    Q_INVOKABLE void open(const QUrl& url) { opened << url; }

    QList<QUrl> opened;

  private:
    QStringList schemes_;
};

TEST(SystemOsServicesTest, OpenUrlRefusesOtherSchemesWithoutLaunchingThem) {
    UrlCatcher catcher({"https", "http", "javascript", "file"});
    const test::LogCapture log;
    SystemOsServices os;

    EXPECT_EQ(os.openUrl(QUrl("javascript:alert(1)"), {"https"}), OpenUrlResult::Refused);
    EXPECT_EQ(os.openUrl(QUrl("http://pay.example.fr/?token=s3cr3t"), {"https"}), OpenUrlResult::Refused);
    EXPECT_EQ(os.openUrl(QUrl("file:///etc/passwd"), {"https", "http"}), OpenUrlResult::Refused);
    EXPECT_TRUE(catcher.opened.isEmpty());
    EXPECT_EQ(log.lines(QtWarningMsg).size(), 3);
    EXPECT_FALSE(log.all().contains(u"s3cr3t"));

    EXPECT_EQ(os.openUrl(QUrl("https://pay.example.fr/?token=s3cr3t"), {"https"}), OpenUrlResult::Opened);
    EXPECT_EQ(catcher.opened, QList<QUrl>{QUrl("https://pay.example.fr/?token=s3cr3t")});
}

TEST(SystemOsServicesTest, OpenAndShareExistingFilesOnly) {
    QTemporaryDir dir;
    const QString path = dir.filePath("facture.pdf");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    UrlCatcher catcher({"file"});
    SystemOsServices os;

    EXPECT_TRUE(os.openFile(path));
    EXPECT_FALSE(os.openFile(dir.filePath("missing.pdf")));
    EXPECT_FALSE(os.openFile(dir.path()));  // a folder is not a file to open
    EXPECT_EQ(os.shareFile(path), ShareResult::FolderOpened);
    EXPECT_EQ(os.shareFile(dir.filePath("missing.pdf")), ShareResult::Failed);

    EXPECT_EQ(catcher.opened, (QList<QUrl>{QUrl::fromLocalFile(path), QUrl::fromLocalFile(dir.path())}));
}

// A stand-in for the desktop's opener, first on PATH, as a shell script.
void installOpener(const QString& folder, const QByteArray& body) {
    QFile script(QDir(folder).filePath(QStringLiteral("xdg-open")));
    ASSERT_TRUE(script.open(QIODevice::WriteOnly));
    script.write("#!/bin/sh\n" + body + "\n");
    script.close();
    script.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

TEST(SystemOsServicesTest, LaunchingAFileWaitsForTheOpenersAnswer) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("845123678FEC20261130_11.txt"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    const QByteArray pathAvant = qgetenv("PATH");
    qputenv("PATH", dir.path().toLocal8Bit() + ':' + pathAvant);
    struct Cas {
        const char* nom;
        QByteArray opener;  // empty: no opener at all
        OpenFileResult attendu;
    };
    const std::array<Cas, 4> cas{{
        {"an application took it", "exit 0", OpenFileResult::Opened},
        {"nothing could open it", "echo 'x-terminal-emulator: not found' >&2; exit 4",
         OpenFileResult::Failed},
        {"the opener hangs", "sleep 5", OpenFileResult::TimedOut},
        {"no opener", {}, OpenFileResult::Failed},
    }};
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        QFile::remove(dir.filePath(QStringLiteral("xdg-open")));
        if (!c.opener.isEmpty()) {
            installOpener(dir.path(), c.opener);
        } else {
            // Only the folder, so that the system's own opener is not found either.
            qputenv("PATH", dir.path().toLocal8Bit());
        }
        SystemOsServices os(300);
        EXPECT_EQ(test::runTask(os.launchFile(path)), c.attendu);
    }
    qputenv("PATH", pathAvant);
    SystemOsServices os(300);
    EXPECT_EQ(test::runTask(os.launchFile(dir.filePath(QStringLiteral("absent.txt")))),
              OpenFileResult::Failed);
}

TEST(SystemOsServicesTest, ClipboardAndTemporaryFolder) {
    SystemOsServices os;
    os.setClipboardText("FR76 3000 6000 0112 3456 7890 189");
    EXPECT_EQ(os.clipboardText(), "FR76 3000 6000 0112 3456 7890 189");
    EXPECT_TRUE(QFileInfo(os.temporaryFolder()).isDir());
}

// The file dialog the services opened, once it shows.
QFileDialog* waitForFileDialog() {
    QFileDialog* found = nullptr;
    (void)test::waitUntil([&] {
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            if (auto* dialog = qobject_cast<QFileDialog*>(widget); dialog && dialog->isVisible()) {
                found = dialog;
            }
        }
        return found != nullptr;
    });
    return found;
}

class FileDialogTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(dir_.isValid());
        for (const char* name : {"a.png", "b.jpg", "notes.txt"}) {
            QFile file(dir_.filePath(name));
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        }
    }

    QTemporaryDir dir_;
    SystemOsServices os_;
};

TEST_F(FileDialogTest, PickImagesIsAwaitedAndReturnsTheSelection) {
    OpenFileOptions options;
    options.title = "Photos";
    options.multiple = true;
    options.directory = dir_.path();
    std::optional<QStringList> picked;
    launch(nullptr, [&]() -> QCoro::Task<> { picked = co_await os_.pickImages(options); });

    QFileDialog* dialog = waitForFileDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_FALSE(picked.has_value());  // the caller waits, nothing blocks
    EXPECT_EQ(dialog->windowTitle(), "Photos");
    EXPECT_EQ(dialog->fileMode(), QFileDialog::ExistingFiles);
    EXPECT_EQ(dialog->nameFilters(), QStringList{"Images (*.png *.jpg *.jpeg *.webp *.gif *.bmp)"});

    dialog->selectFile("\"a.png\" \"b.jpg\"");
    static_cast<QDialog*>(dialog)->accept();
    ASSERT_TRUE(test::waitUntil([&] { return picked.has_value(); }));
    EXPECT_EQ(*picked, (QStringList{dir_.filePath("a.png"), dir_.filePath("b.jpg")}));
}

TEST_F(FileDialogTest, CancelledOrClosedWithItsWindowGivesNothing) {
    OpenFileOptions options;
    options.directory = dir_.path();
    std::optional<QStringList> cancelled;
    launch(nullptr, [&]() -> QCoro::Task<> { cancelled = co_await os_.pickFiles(options); });
    QFileDialog* dialog = waitForFileDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->fileMode(), QFileDialog::ExistingFile);
    dialog->reject();
    ASSERT_TRUE(test::waitUntil([&] { return cancelled.has_value(); }));
    EXPECT_TRUE(cancelled->isEmpty());

    auto* window = new QWidget;
    window->show();
    SaveFileOptions saveOptions;
    saveOptions.parent = window;
    std::optional<std::optional<QString>> saved;
    launch(nullptr, [&]() -> QCoro::Task<> { saved = co_await os_.pickSaveFile(saveOptions); });
    ASSERT_NE(waitForFileDialog(), nullptr);
    delete window;
    ASSERT_TRUE(test::waitUntil([&] { return saved.has_value(); }));
    EXPECT_EQ(*saved, std::nullopt);
}

TEST_F(FileDialogTest, SaveDialogSuggestsANameAndAddsTheExtension) {
    std::optional<std::optional<QString>> saved;
    SaveFileOptions options;
    options.title = "Enregistrer";
    options.suggestedName = "export.pdf";
    options.filters = {{"PDF", {"*.pdf"}}};
    options.directory = dir_.path();
    launch(nullptr, [&]() -> QCoro::Task<> { saved = co_await os_.pickSaveFile(options); });
    QFileDialog* dialog = waitForFileDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->acceptMode(), QFileDialog::AcceptSave);
    EXPECT_EQ(dialog->defaultSuffix(), "pdf");
    EXPECT_EQ(dialog->selectedFiles(), QStringList{dir_.filePath("export.pdf")});

    dialog->selectFile("rapport");
    static_cast<QDialog*>(dialog)->accept();
    ASSERT_TRUE(test::waitUntil([&] { return saved.has_value(); }));
    EXPECT_EQ(*saved, dir_.filePath("rapport.pdf"));
}

TEST(RecordingOsServicesTest, RecordsCallsAndAnswersFromTheScript) {
    RecordingOsServices os;
    os.queuePickedFiles({"/tmp/a.png"});
    os.queueSavePath("/tmp/export.csv");
    os.setShareResult(ShareResult::PathCopied);

    OpenFileOptions logo;
    logo.title = "Logo";
    SaveFileOptions export_;
    export_.suggestedName = "export.csv";
    QStringList firstPick, secondPick;
    std::optional<QString> firstSave, secondSave;
    launch(nullptr, [&]() -> QCoro::Task<> {
        firstPick = co_await os.pickImages(logo);
        auto pickingNothing = os.pickFiles({});
        secondPick = co_await pickingNothing;
        firstSave = co_await os.pickSaveFile(export_);
        auto savingNothing = os.pickSaveFile({});
        secondSave = co_await savingNothing;
    });
    EXPECT_EQ(firstPick, QStringList{"/tmp/a.png"});
    EXPECT_TRUE(secondPick.isEmpty());  // nothing queued: cancelled
    EXPECT_EQ(firstSave, "/tmp/export.csv");
    EXPECT_EQ(secondSave, std::nullopt);

    EXPECT_EQ(os.openUrl(QUrl("javascript:alert(1)"), {"https"}), OpenUrlResult::Refused);
    EXPECT_EQ(os.openUrl(QUrl("https://example.fr"), {"https"}), OpenUrlResult::Opened);
    EXPECT_EQ(os.shareFile("/tmp/a.pdf"), ShareResult::PathCopied);
    EXPECT_EQ(os.clipboardText(), "/tmp/a.pdf");

    EXPECT_EQ(os.callNames(), (QStringList{"pickFiles", "pickFiles", "pickSaveFile", "pickSaveFile",
                                           "openUrl", "openUrl", "shareFile"}));
    EXPECT_EQ(os.calls()[4].arguments, (QStringList{"javascript:alert(1)", "https"}));
    ASSERT_TRUE(os.lastSaveOptions().has_value());
    EXPECT_EQ(os.calls()[2].arguments, (QStringList{"", "export.csv"}));
    ASSERT_TRUE(os.lastOpenOptions().has_value());
    EXPECT_EQ(os.lastOpenOptions()->filters, QList<FileFilter>{});
    EXPECT_EQ(os.lastSaveOptions(), SaveFileOptions());
}

}  // namespace
}  // namespace tavik

#include "os_services_test.moc"
