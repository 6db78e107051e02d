// Build step: renders one of our SVG drawings into the PNG or JPG the screens load.
// usage: kolmira-render-picture <in.svg> <out.png|out.jpg> <width> <height>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>

#include <cstdio>

// Stretches the drawing over the whole width by height, whatever its own proportions; exits 2 on a
// wrong argument count, 1 when reading or writing fails.
int main(int argc, char **argv)
{
    if (argc != 5) {
        std::fprintf(stderr, "usage: %s <in.svg> <out.png|out.jpg> <width> <height>\n", argv[0]);
        return 2;
    }
    QSvgRenderer svg{QString::fromLocal8Bit(argv[1])};
    if (!svg.isValid()) {
        std::fprintf(stderr, "%s: not a valid SVG\n", argv[1]);
        return 1;
    }
    const QString out = QString::fromLocal8Bit(argv[2]);
    const bool jpeg = out.endsWith(QLatin1String(".jpg"));
    // A size that is not a number becomes 0, which gives a null image that the save below refuses.
    QImage image(QString::fromLocal8Bit(argv[3]).toInt(), QString::fromLocal8Bit(argv[4]).toInt(),
                 jpeg ? QImage::Format_RGB32 : QImage::Format_ARGB32_Premultiplied);
    // New pixels are uninitialised; JPEG has no alpha, so uncovered parts come out black there.
    image.fill(jpeg ? Qt::black : Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    svg.render(&painter);
    painter.end();
    // The null format lets the file name's suffix choose the encoder.
    if (!image.save(out, nullptr, jpeg ? 88 : -1)) {
        std::fprintf(stderr, "%s: could not be written\n", argv[2]);
        return 1;
    }
    return 0;
}
