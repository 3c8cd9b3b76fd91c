// Build-time helper: draws each SVG into raw premultiplied ARGB32 pixels at 1x
// and 2x, so the program makes its pictures without parsing SVG or loading an
// image decoder at start-up.
//   quillon_iconbake SIZE OUTDIR FILE.svg...
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>
#include <QFile>
#include <QFileInfo>
#include <cstdio>

int main(int argc, char *argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    if (args.size() < 4) {
        std::fprintf(stderr, "usage: quillon_iconbake SIZE OUTDIR FILE.svg...\n");
        return 2;
    }
    const int size = args.at(1).toInt();
    const QString outDir = args.at(2);
    for (const QString &svgPath : args.mid(3)) {
        QSvgRenderer svg(svgPath);
        if (!svg.isValid()) {
            std::fprintf(stderr, "cannot read %s\n", qPrintable(svgPath));
            return 1;
        }
        const QString base = outDir + QLatin1Char('/') + QFileInfo(svgPath).completeBaseName();
        for (int scale : {1, 2}) {
            QImage image(size * scale, size * scale, QImage::Format_ARGB32_Premultiplied);
            image.fill(Qt::transparent);
            QPainter p(&image);
            p.setRenderHint(QPainter::Antialiasing);
            svg.render(&p);
            p.end();
            const QString out = base + (scale == 1 ? QStringLiteral(".argb") : QStringLiteral("@2x.argb"));
            QFile file(out);
            const auto bytes = qint64(image.sizeInBytes());
            if (!file.open(QIODevice::WriteOnly)
                || file.write(reinterpret_cast<const char *>(image.constBits()), bytes) != bytes
                || !file.flush()) {
                std::fprintf(stderr, "cannot write %s\n", qPrintable(out));
                return 1;
            }
        }
    }
    return 0;
}
