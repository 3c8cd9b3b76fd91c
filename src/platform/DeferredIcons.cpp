/*
 * Puts off loading a style's standard icons until their pixels or sizes are needed. The deferring
 * style answers a request with an icon around an engine that notes only the wrapped style, the
 * picture wanted and the widget. The engine's first drawing or size query fetches the real icon
 * from that style and keeps it for later queries.
 */
#include "DeferredIcons.h"

#include <QApplication>
#include <QIconEngine>
#include <QPainter>
#include <QPointer>
#include <QProxyStyle>
#include <QWidget>

namespace quillon::platform {

namespace {
class DeferredIconEngine : public QIconEngine {
public:
    DeferredIconEngine(QStyle *style, QStyle::StandardPixmap which, const QWidget *widget)
        : m_style(style), m_which(which), m_widget(const_cast<QWidget *>(widget))
    {
    }

    void paint(QPainter *painter, const QRect &rect, QIcon::Mode mode, QIcon::State state) override
    {
        real().paint(painter, rect, Qt::AlignCenter, mode, state);
    }
    QPixmap pixmap(const QSize &size, QIcon::Mode mode, QIcon::State state) override
    {
        return real().pixmap(size, mode, state);
    }
    QPixmap scaledPixmap(const QSize &size, QIcon::Mode mode, QIcon::State state, qreal scale) override
    {
        return real().pixmap(size, scale, mode, state);
    }
    QSize actualSize(const QSize &size, QIcon::Mode mode, QIcon::State state) override
    {
        return real().actualSize(size, mode, state);
    }
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override
    {
        return real().availableSizes(mode, state);
    }
    // Asked while buttons are laid out: answering must not load the picture.
    bool isNull() override { return m_loaded ? m_icon.isNull() : false; }
    QString key() const override { return QStringLiteral("quillon-deferred"); }
    QIconEngine *clone() const override
    {
        // Carries over a picture that is already loaded; a copy made before that fetches its own.
        auto *copy = new DeferredIconEngine(m_style, m_which, m_widget);
        copy->m_icon = m_icon;
        copy->m_loaded = m_loaded;
        return copy;
    }

private:
    const QIcon &real()
    {
        // If the style is gone before the first use, the guarded pointer is null and the empty
        // icon is returned. The flag is kept apart from the icon, so a style that has no such
        // picture is asked once, not at each drawing.
        if (!m_loaded && m_style) {
            m_icon = m_style->standardIcon(m_which, nullptr, m_widget);
            m_loaded = true;
        }
        return m_icon;
    }

    // Guarded, since an icon can outlive the style and the widget it was asked for.
    QPointer<QStyle> m_style;
    QStyle::StandardPixmap m_which;
    QPointer<QWidget> m_widget; // only read
    QIcon m_icon;
    bool m_loaded = false;
};

class DeferringStyle : public QProxyStyle {
public:
    using QProxyStyle::QProxyStyle;

    QIcon standardIcon(StandardPixmap which, const QStyleOption *option, const QWidget *widget) const override
    {
        // An option describes one drawing and does not outlive the call: only
        // icons asked for without one can wait.
        if (option)
            return QProxyStyle::standardIcon(which, option, widget);
        // The engine gets the wrapped style, not this one, which would answer with yet another
        // deferred icon, without end. The QIcon owns the engine.
        return QIcon(new DeferredIconEngine(baseStyle(), which, widget));
    }
};
} // namespace

QStyle *deferringStyle(QStyle *base)
{
    return new DeferringStyle(base);
}

void deferStandardIcons()
{
    QApplication::setStyle(deferringStyle());
}

} // namespace quillon::platform
