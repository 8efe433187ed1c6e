// The shape follows repaints: only the rectangles a paint touched are taken out of the shape and
// the pixels there that do not hold the key put back, so a key press costs a few rectangles.
#include "WindowEffects.h"

#include "X11Display.h"

#include <QBackingStore>
#include <QEvent>
#include <QGuiApplication>
#include <QImage>
#include <QPaintEvent>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/shape.h>

#include <cmath>
#include <vector>

namespace qel {

namespace {

// Requests made from a timer or a slider wait in the queue until some other event flushes it.
void flush(Display* display)
{
    if (display != nullptr) {
        XFlush(display);
    }
}

// The device pixels a logical rectangle touches.
QRect toDevice(const QRect& logical, qreal ratio)
{
    const int left = static_cast<int>(std::floor(logical.left() * ratio));
    const int top = static_cast<int>(std::floor(logical.top() * ratio));
    const int right = static_cast<int>(std::ceil((logical.right() + 1) * ratio));
    const int bottom = static_cast<int>(std::ceil((logical.bottom() + 1) * ratio));
    return QRect(left, top, right - left, bottom - top);
}

// The logical pixels that cover a device rectangle.
QRect toLogical(const QRect& device, qreal ratio)
{
    const int left = static_cast<int>(std::floor(device.left() / ratio));
    const int top = static_cast<int>(std::floor(device.top() / ratio));
    const int right = static_cast<int>(std::ceil((device.right() + 1) / ratio));
    const int bottom = static_cast<int>(std::ceil((device.bottom() + 1) / ratio));
    return QRect(left, top, right - left, bottom - top);
}

XRectangle xRect(int x, int y, int width, int height)
{
    return XRectangle{static_cast<short>(x), static_cast<short>(y), static_cast<unsigned short>(width),
                      static_cast<unsigned short>(height)};
}

} // namespace

class X11WindowEffects::Shaper final : public QObject {
public:
    Shaper(Display* display, QWidget& window)
        : m_display(display)
        , m_window(&window)
    {
        int eventBase = 0;
        int errorBase = 0;
        m_available = XShapeQueryExtension(display, &eventBase, &errorBase);
        m_updateTimer.setSingleShot(true);
        m_updateTimer.setInterval(0);
        QObject::connect(&m_updateTimer, &QTimer::timeout, this, [this] { updateShape(); });
    }

    ~Shaper() override { setKey(std::nullopt); }

    QWidget* window() const { return m_window; }

    void setKey(std::optional<QRgb> key)
    {
        if (m_window.isNull() || !m_available) {
            return;
        }
        if (key && m_key && (*key & 0xFFFFFF) == (*m_key & 0xFFFFFF)) {
            return;
        }
        const bool wasOn = m_key.has_value();
        m_key = key;
        if (m_key) {
            if (!wasOn) {
                watch(true);
            }
            m_window->winId();
            // What is painted already is read back as it stands; a window not yet painted is
            // shaped when its first paint arrives.
            m_dirty = QRegion(m_window->rect());
            m_replaceAll = true;
            m_updateTimer.start();
        } else if (wasOn) {
            watch(false);
            m_updateTimer.stop();
            m_dirty = QRegion();
            m_shape = QRegion();
            XShapeCombineMask(m_display, m_window->winId(), ShapeBounding, 0, 0, None, ShapeSet);
            flush(m_display);
        }
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::UpdateRequest && watched == m_window && m_key) {
            // The window paints and flushes here; the shape follows at once, not a loop pass later.
            const bool handled = static_cast<QObject*>(m_window.data())->event(event);
            m_updateTimer.stop();
            updateShape();
            return handled;
        }
        if (event->type() == QEvent::Paint && m_key) {
            auto* widget = static_cast<QWidget*>(watched);
            const QPoint offset = widget == m_window ? QPoint() : widget->mapTo(m_window, QPoint());
            m_dirty += static_cast<QPaintEvent*>(event)->region().translated(offset);
            if (!m_updateTimer.isActive()) {
                m_updateTimer.start(); // runs once the paint has reached the backing store
            }
        } else if (event->type() == QEvent::ChildAdded && m_key) {
            if (auto* child = qobject_cast<QWidget*>(static_cast<QChildEvent*>(event)->child())) {
                child->installEventFilter(this);
            }
        }
        return false;
    }

private:
    void watch(bool on)
    {
        QList<QWidget*> widgets = m_window->findChildren<QWidget*>();
        widgets.append(m_window);
        for (QWidget* widget : widgets) {
            if (on) {
                widget->installEventFilter(this);
            } else {
                widget->removeEventFilter(this);
            }
        }
    }

    // The window's pixels that do not hold the key, within rect (device pixels), one run a row;
    // rows top to bottom and runs left to right, as a region's bands need them.
    QRegion keptPixels(const QImage& image, const QRect& rect, QRgb key) const
    {
        std::vector<QRect> runs;
        for (int y = rect.top(); y <= rect.bottom(); ++y) {
            const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
            int run = -1;
            for (int x = rect.left(); x <= rect.right() + 1; ++x) {
                const bool kept = x <= rect.right() && (row[x] & 0xFFFFFF) != key;
                if (kept && run < 0) {
                    run = x;
                } else if (!kept && run >= 0) {
                    runs.emplace_back(run, y, x - run, 1);
                    run = -1;
                }
            }
        }
        QRegion region;
        region.setRects(runs.data(), static_cast<int>(runs.size()));
        return region;
    }

    void combine(const QRegion& region, int operation)
    {
        if (region.isEmpty()) {
            return;
        }
        std::vector<XRectangle> rects;
        rects.reserve(static_cast<std::size_t>(region.rectCount()));
        for (const QRect& r : region) {
            rects.push_back(xRect(r.x(), r.y(), r.width(), r.height()));
        }
        XShapeCombineRectangles(m_display, m_window->winId(), ShapeBounding, 0, 0, rects.data(),
                                static_cast<int>(rects.size()), operation, YXBanded);
    }

    void updateShape()
    {
        if (!m_key || m_window.isNull() || m_dirty.isEmpty()) {
            return;
        }
        QBackingStore* store = m_window->backingStore();
        QPaintDevice* device = store != nullptr ? store->paintDevice() : nullptr;
        if (device == nullptr || device->devType() != QInternal::Image) {
            return;
        }
        const QImage& image = *static_cast<QImage*>(device);
        if (image.isNull()) {
            return;
        }
        const qreal ratio = image.devicePixelRatio();
        const QRgb key = *m_key & 0xFFFFFF;

        QRegion dirty;
        for (const QRect& logical : m_dirty) {
            dirty += toDevice(logical, ratio) & image.rect();
        }
        m_dirty = QRegion();
        QRegion kept;
        for (const QRect& rect : dirty) {
            kept += keptPixels(image, rect, key);
        }

        if (m_replaceAll) {
            m_replaceAll = false;
            m_shape = kept;
            if (kept.isEmpty()) {
                XShapeCombineRectangles(m_display, m_window->winId(), ShapeBounding, 0, 0, nullptr, 0,
                                        ShapeSet, YXBanded);
            }
            combine(kept, ShapeSet);
            flush(m_display);
            return;
        }
        // Only what changed goes to the server: a shape that is set again unchanged would expose,
        // repaint and reshape the same pixels without end.
        const QRegion shown = m_shape & dirty;
        if (shown == kept) {
            return;
        }
        const QRegion added = kept - m_shape;
        combine(shown - kept, ShapeSubtract);
        combine(added, ShapeUnion);
        m_shape = (m_shape - dirty) | kept;
        // Qt drew the added pixels while they were still cut away; draw them again now rather than
        // after the exposure the server will report.
        if (!added.isEmpty()) {
            QRegion logical;
            for (const QRect& r : added) {
                logical += toLogical(r, ratio);
            }
            store->flush(logical & m_window->rect(), m_window->windowHandle());
        }
        flush(m_display);
    }

    Display* m_display;
    QPointer<QWidget> m_window;
    bool m_available = false;
    std::optional<QRgb> m_key;
    QRegion m_dirty; // logical pixels repainted since the last update
    QRegion m_shape; // device pixels the server's shape holds
    bool m_replaceAll = false;
    QTimer m_updateTimer;
};

X11WindowEffects::X11WindowEffects() = default;

X11WindowEffects::~X11WindowEffects() = default;

void X11WindowEffects::setOpacity(QWidget& window, int alpha)
{
    window.setWindowOpacity(alpha / 255.0);
    flush(qtDisplay());
}

void X11WindowEffects::setColorKey(QWidget& window, std::optional<QRgb> key)
{
    Display* display = qtDisplay();
    if (display == nullptr) {
        return;
    }
    if (!m_shaper || m_shaper->window() != &window) {
        m_shaper = std::make_unique<Shaper>(display, window);
    }
    m_shaper->setKey(key);
}

} // namespace qel
