// Build tool: renders a hand-drawn SVG picture at the size it is shown at and
// writes its pixels as they lie in memory, so that the programs show ready pixels
// at start: no SVG renderer, no image decoder and no search for image plugins.
//
//   render_svg IN.svg OUT.pixels WIDTH HEIGHT
//
// The file holds the width and height (32-bit, little-endian), then the rows of
// premultiplied 32-bit ARGB pixels. An OUT named *.png gets a PNG picture instead:
// the icon theme's fixed sizes for the menus that cannot show SVG.
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>
#include <QtEndian>
#include <cstdio>

int main(int argc, char** argv) {
    if (argc != 5) {
        std::fprintf(stderr, "usage: render_svg IN.svg OUT.pixels WIDTH HEIGHT\n");
        return 2;
    }
    qputenv("QT_QPA_PLATFORM", "offscreen");  // text in the pictures needs fonts, not a display
    QGuiApplication app(argc, argv);
    QSvgRenderer renderer(QString::fromLocal8Bit(argv[1]));
    if (!renderer.isValid()) {
        std::fprintf(stderr, "render_svg: cannot read %s\n", argv[1]);
        return 1;
    }
    QImage image(QString::fromLocal8Bit(argv[3]).toInt(), QString::fromLocal8Bit(argv[4]).toInt(),
                 QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    renderer.render(&painter);
    painter.end();
    const QString outName = QString::fromLocal8Bit(argv[2]);
    if (outName.endsWith(QStringLiteral(".png"))) {
        if (image.save(outName, "PNG")) return 0;
        std::fprintf(stderr, "render_svg: cannot write %s\n", argv[2]);
        return 1;
    }
    QFile out(outName);
    const quint32 size[2] = {qToLittleEndian(quint32(image.width())), qToLittleEndian(quint32(image.height()))};
    if (!out.open(QIODevice::WriteOnly) || out.write(reinterpret_cast<const char*>(size), sizeof size) != sizeof size ||
        out.write(reinterpret_cast<const char*>(image.constBits()), image.sizeInBytes()) != image.sizeInBytes()) {
        std::fprintf(stderr, "render_svg: cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
