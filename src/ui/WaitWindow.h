#pragma once
#include <QTimer>
#include <QWidget>

#include "platform/EventYield.h"
#include "platform/HttpClient.h"
#include "platform/StatusDisplay.h"

class QLabel;
class QPushButton;

namespace qv {

// The splash shown while start-up runs on the window thread: logo, version, credit and a
// status line that repaints as soon as it changes.
class WaitWindow : public QWidget, public StatusDisplay, public CancelSource {
    Q_OBJECT
public:
    // yield lets the window repaint in the middle of start-up work; it may be null.
    explicit WaitWindow(EventYield* yield, QWidget* parent = nullptr);

    bool IsVisible() const override;
    void SetStatus(const std::string& text) override;
    QString Status() const;

    // Downloads offer a Cancel button; a press is remembered until the next AllowCancel.
    void AllowCancel(bool allowed);
    // A piece of work begins: the window on top with its status, Cancel offered or not. End
    // takes Cancel away and closes the window.
    void Begin(const std::string& status, bool cancellable);
    void End();
    bool CancelRequested() override { return cancelRequested_; }

    void setVisible(bool visible) override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void Repaint();
    void BuildContents();
    void DropContents();

    EventYield* yield_;
    QString statusText_ = QStringLiteral("Loading ...");
    QLabel* status_ = nullptr;  // null between pieces of work
    QPushButton* cancel_ = nullptr;
    bool cancelRequested_ = false;
    QTimer timer_;
};

// The wait window of a piece of work, or none at all (tests, and windows opened without one):
// every caller goes through this, so the "is there a window" question is asked here only.
class Waiting {
public:
    explicit Waiting(WaitWindow* window) : window_(window) {}
    void Begin(const std::string& status, bool cancellable = false) {
        if (window_) window_->Begin(status, cancellable);
    }
    void End() {
        if (window_) window_->End();
    }
    StatusDisplay& Status() { return window_ ? static_cast<StatusDisplay&>(*window_) : none_; }
    CancelSource* Cancel() const { return window_; }
    bool CancelRequested() const { return window_ && window_->CancelRequested(); }
    WaitWindow* Window() const { return window_; }

private:
    WaitWindow* window_;
    NoStatusDisplay none_;
};

}  // namespace qv
