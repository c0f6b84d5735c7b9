#include "ui/SchemeWatcher.h"

#include <QEvent>
#include <QWidget>

namespace quillora {
namespace {

class SchemeWatcher : public QObject {
public:
    SchemeWatcher(QWidget *owner, std::function<void()> apply) : QObject(owner), apply_(std::move(apply)) {}

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // Only the application's palette counts: the style sheets apply sets change the owner's
        // own palette, which must not call apply again.
        if (watched == parent() && event->type() == QEvent::ApplicationPaletteChange && !applying_) {
            applying_ = true;
            apply_();
            applying_ = false;
        }
        return false;
    }

private:
    std::function<void()> apply_;
    bool applying_ = false;
};

} // namespace

void FollowColourScheme(QWidget *owner, std::function<void()> apply)
{
    apply();
    owner->installEventFilter(new SchemeWatcher(owner, std::move(apply)));
}

} // namespace quillora
