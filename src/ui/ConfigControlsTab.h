#pragma once
#include <QTimer>
#include <QWidget>
#include <array>
#include <optional>

#include "input/PadBindings.h"

class QLabel;
class QPushButton;

namespace qv {

class PadController;

// The options dialog's "Controls" tab: each intent with the pad button that sends it, a
// "Change" that takes the next button pressed on a pad (Escape or a quiet 10 s cancels), and
// "Restore Defaults". A button taken from another intent is moved and the tab says so. The
// dialog saves the result; until then nothing changes for the window.
class ConfigControlsTab final : public QWidget {
    Q_OBJECT
public:
    static constexpr int kWaitMs = 10000;

    // pad: where presses are taken from; none: the bindings can be restored, not changed.
    ConfigControlsTab(const PadBindings& bindings, PadController* pad, QWidget* parent = nullptr);
    ~ConfigControlsTab() override;

    const PadBindings& Bindings() const { return bindings_; }
    bool Changed() const { return bindings_ != saved_; }
    void MarkSaved() { saved_ = bindings_; }

signals:
    void changed();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Wait(PadIntent intent);
    void Take(PadButton button);
    void StopWaiting(const QString& note);
    void Render();

    PadBindings bindings_;
    PadBindings saved_;
    PadController* pad_;
    std::optional<PadIntent> waiting_;
    QTimer timeout_;
    std::array<QLabel*, kPadIntentCount> shown_{};
    std::array<QPushButton*, kPadIntentCount> change_{};
    QLabel* note_;
};

}  // namespace qv
