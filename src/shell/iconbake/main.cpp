// Build-time helper: draws each tool-bar SVG into PNGs at 1x and 2x, so the
// program only decodes small pictures at start-up instead of parsing SVG.
//   quillon_iconbake SIZE OUTDIR FILE.svg...
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>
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
            const QString out = base + (scale == 1 ? QStringLiteral(".png") : QStringLiteral("@2x.png"));
            if (!image.save(out, "PNG")) {
                std::fprintf(stderr, "cannot write %s\n", qPrintable(out));
                return 1;
            }
        }
    }
    return 0;
}
