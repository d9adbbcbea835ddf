#pragma once
#include <QUrl>
#include <QWidget>
#include <filesystem>
#include <functional>
#include <string>

class QTextBrowser;
class QPushButton;

namespace qv {

// What the help window shows: the program's help (help/quorvane.html), the emulator tips
// (help/mame.html), or the emulator project's web site in the desktop's browser.
enum class HelpTopic { Program, EmulatorTips, WebSite };

// The help pages in a browser.
class HelpWindow : public QWidget {
    Q_OBJECT
public:
    using UrlOpener = std::function<void(const QUrl&)>;

    // openExternal defaults to the desktop's browser.
    explicit HelpWindow(std::filesystem::path appFolder, QWidget* parent = nullptr,
                        UrlOpener openExternal = {});

    void ShowTopic(HelpTopic topic);
    QString CurrentPage() const;

signals:
    void closed();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void Load(const QString& file);
    void Refresh();

    std::filesystem::path appFolder_;
    UrlOpener openExternal_;
    QTextBrowser* browser_;
    QPushButton* refresh_;
    QPushButton* close_;
    QString page_;
};

}  // namespace qv
