#pragma once
// The face of the statistics window's sentiment column: outline, surface, two eyes and one of
// three mouths (straight, smile, frown), in one colour for outline, eyes and the shown mouth.

#include "titles/TitleStats.h"

#include <QColor>
#include <QWidget>

namespace quillora {

class SentimentFace : public QWidget {
    Q_OBJECT
public:
    explicit SentimentFace(QWidget *parent = nullptr);

    void setState(const FaceState &state);
    const FaceState &state() const { return state_; }
    QColor colour() const;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    FaceState state_;
};

} // namespace quillora
