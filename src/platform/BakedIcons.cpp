/*
 * Builds an icon from raw pixel bytes in the program's resources, one picture for each scale that
 * a screen needs, and passes over data that is absent or not square.
 */
#include "BakedIcons.h"

#include <QGuiApplication>
#include <QPixmap>
#include <QResource>

#include <cmath>
#include <cstring>

namespace quillon::platform {

QImage squareImageFromPixels(const QByteArray &pixels)
{
    if (pixels.isEmpty() || pixels.size() % 4 != 0)
        return {};
    // The rounded side is multiplied back to check it: 20 bytes are 5 pixels, the side rounds to
    // 2, and 16 is not 20, so they are refused.
    const auto side = qsizetype(std::lround(std::sqrt(double(pixels.size() / 4))));
    if (side * side * 4 != pixels.size())
        return {};
    QImage image{int(side), int(side), QImage::Format_ARGB32_Premultiplied};
    // A single memcpy fills the picture, so its rows must have no padding.
    if (image.isNull() || image.bytesPerLine() != side * 4)
        return {};
    std::memcpy(image.bits(), pixels.constData(), size_t(pixels.size()));
    return image;
}

QIcon bakedIcon(const QString &name)
{
    QIcon icon;
    // The 2x picture only where a screen can show it: the rest never draw it.
    const int largest = qGuiApp && qGuiApp->devicePixelRatio() > 1 ? 2 : 1;
    for (int scale = 1; scale <= largest; ++scale) {
        const QResource resource(QStringLiteral(":/icons/") + name
                                 + (scale == 1 ? QStringLiteral(".argb") : QStringLiteral("@2x.argb")));
        QImage image = squareImageFromPixels(resource.uncompressedData());
        if (image.isNull())
            continue;
        // Without this the icon would take the second picture for a larger 1x one.
        image.setDevicePixelRatio(scale);
        icon.addPixmap(QPixmap::fromImage(std::move(image)));
    }
    return icon;
}

} // namespace quillon::platform
