#pragma once
// A score ring: a grey disc, over it a coloured sector from the right-hand side sweeping
// clockwise, over that an inner disc that turns both into a ring, and in the middle the score
// with the caption "score" below it.

#include <QColor>
#include <QFont>
#include <QWidget>

namespace quillora {

class ScoreRing : public QWidget {
    Q_OBJECT
public:
    explicit ScoreRing(QWidget *parent = nullptr);

    // The sector: sweep in degrees (0 draws none, 360 the full ring) and fill colour.
    void setSector(double sweepDegrees, const QColor &fill);
    double sweepDegrees() const { return sweep_; }
    QColor fill() const { return fill_; }
    // The number shown in the ring.
    void setNumber(const QString &text);
    QString number() const { return number_; }
    // What the ring measures ("Power score") and the band its number falls in ("good"): a screen
    // reader reads the ring as "Power score 48.25, good".
    void setCaption(const QString &caption);
    void setBandName(const QString &band);
    // The bold font the number is drawn in: the largest up to 50 pixels in which it fits the
    // inner disc.
    QFont numberFont() const;
    // The width the number has inside the inner disc.
    static int numberRoom();

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void updateAccessibleName();

    double sweep_ = 0;
    QString caption_;
    QString band_;
    QColor fill_;
    QString number_;
};

} // namespace quillora
