#pragma once
#include <QDialog>

#include "app/Options.h"

class QLineEdit;

namespace qv {

// "ROM URL": the index address of a ROM server and its user name and password (shown in
// clear). OK stores them in the settings for this run, the address followed by the
// confirmation marker; Cancel changes nothing.
class RomUrlDialog final : public QDialog {
    Q_OBJECT
public:
    RomUrlDialog(Options& options, QWidget* parent = nullptr);

private:
    void Accept();

    Options& options_;
    QLineEdit* url_;
    QLineEdit* user_;
    QLineEdit* password_;
};

}  // namespace qv
