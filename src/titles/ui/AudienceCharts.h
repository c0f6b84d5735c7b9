#pragma once
// The audience window's two charts, drawn with QPainter in the palette's colours: each feature's
// odds ratio per standard deviation with its 95 % interval (a log scale around 1), and the
// out-of-fold predicted rate against the observed one.

#include "analysis/AudienceModel.h"

#include <QWidget>

#include <utility>
#include <vector>

namespace quillora {

class EffectsChart : public QWidget {
    Q_OBJECT
public:
    explicit EffectsChart(QWidget *parent = nullptr);
    // The effects shown (features that never varied are left out).
    void setEffects(const std::vector<FeatureEffect> &effects);
    const std::vector<FeatureEffect> &effects() const { return effects_; }
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    std::vector<FeatureEffect> effects_;
};

class RateScatter : public QWidget {
    Q_OBJECT
public:
    explicit RateScatter(QWidget *parent = nullptr);
    // (predicted, observed) pairs; at most MaxPoints of them are drawn, spread over the rows.
    void setPoints(std::vector<std::pair<double, double>> points);
    std::size_t pointCount() const { return points_.size(); }
    QSize sizeHint() const override;
    static constexpr std::size_t MaxPoints = 4000;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    std::vector<std::pair<double, double>> points_;
};

} // namespace quillora
