/*
 * Shows the program's local help pages in a top-level window with a text browser, a Refresh button
 * and a Close button. ShowTopic picks a page under appFolder/help, or for the web site opens the
 * emulator's site through openExternal_ and shows its link in the browser. page_ remembers what
 * was shown last, for CurrentPage and for Refresh. Closing by the button, by Escape or by the
 * window frame goes through closeEvent, which emits closed.
 */
#include "ui/HelpWindow.h"

#include <QCloseEvent>
#include <QDesktopServices>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QPushButton>
#include <QShortcut>
#include <QTextBrowser>
#include <QVBoxLayout>

#include "ui/ProgramIdentity.h"

namespace qv {

HelpWindow::HelpWindow(std::filesystem::path appFolder, QWidget* parent, UrlOpener openExternal)
    : QWidget(parent, Qt::Window),
      appFolder_(std::move(appFolder)),
      openExternal_(std::move(openExternal)) {
    // An empty opener falls back to the desktop's default URL handler.
    if (!openExternal_) openExternal_ = [](const QUrl& url) { QDesktopServices::openUrl(url); };
    setObjectName(QStringLiteral("Help"));
    setWindowTitle(QStringLiteral("Quorvane - Help"));

    browser_ = new QTextBrowser(this);
    browser_->setObjectName(QStringLiteral("WebBrowser1"));
    // Links inside the help pages open outside the window.
    browser_->setOpenExternalLinks(true);

    refresh_ = new QPushButton(QStringLiteral("Refresh"), this);
    refresh_->setObjectName(QStringLiteral("cmdRefresh"));
    close_ = new QPushButton(QStringLiteral("&Close"), this);
    close_->setObjectName(QStringLiteral("cmdClose"));
    connect(refresh_, &QPushButton::clicked, this, [this] { Refresh(); });
    connect(close_, &QPushButton::clicked, this, [this] { close(); });
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(escape, &QShortcut::activated, this, [this] { close(); });
    refresh_->setToolTip(QStringLiteral("Read the page again"));
    close_->setToolTip(QStringLiteral("Close the help and go back to Quorvane (Esc)"));

    // The browser fills the window's width from its top-left corner.
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 6);
    layout->addWidget(browser_, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(refresh_);
    buttons->addWidget(close_);
    buttons->setContentsMargins(6, 0, 6, 0);
    layout->addLayout(buttons);
    resize(760, 560);
}

void HelpWindow::ShowTopic(HelpTopic topic) {
    setWindowTitle(QStringLiteral("Quorvane - Help"));
    const auto help = appFolder_ / "help";
    if (topic == HelpTopic::Program) {
        Load(QString::fromStdString((help / "quorvane.html").string()));
    } else if (topic == HelpTopic::EmulatorTips) {
        Load(QString::fromStdString((help / "mame.html").string()));
    } else {
        // page_ holds the site's URL, so Refresh leaves it alone because it starts with "http".
        page_ = identity::EmulatorSite();
        browser_->setHtml(QStringLiteral("<p>The emulator's web site has been opened in your "
                                         "browser: <a href=\"%1\">%1</a></p>")
                              .arg(page_));
        openExternal_(QUrl(page_));
    }
}

QString HelpWindow::CurrentPage() const { return page_; }

void HelpWindow::Load(const QString& file) {
    page_ = file;
    // page_ is set even for a missing file, so Refresh tries the same path again.
    if (!QFileInfo(file).isFile()) {
        browser_->setHtml(
            QStringLiteral("<h2>Page not found</h2><p>The help page %1 cannot be found.</p>")
                .arg(file.toHtmlEscaped()));
        return;
    }
    browser_->setSource(QUrl::fromLocalFile(file));
    // reload makes the browser read the file again even when the source is the same URL as before.
    browser_->reload();
}

// Local pages are read again; the web site lives in the desktop's browser.
void HelpWindow::Refresh() {
    // Nothing is reloaded before the first page or for a web address.
    if (!page_.isEmpty() && !page_.startsWith(QStringLiteral("http"))) Load(page_);
}

void HelpWindow::closeEvent(QCloseEvent* event) {
    QWidget::closeEvent(event);
    // The signal follows the base handling of the close.
    emit closed();
}

}  // namespace qv
