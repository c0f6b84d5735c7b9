#pragma once
// The main window.

#include <QMainWindow>

namespace quillora {

class TMainForm : public QMainWindow {
    Q_OBJECT
public:
    explicit TMainForm(QWidget *parent = nullptr);
};

} // namespace quillora
