// Draws the game's two pictures (the play-screen timer and the title-screen
// tensin) and saves them as PNG files into the folder given on the command line,
// each also at twice its size for fine screens (timer_nu@2x.png, tensin@2x.png),
// with the application icon (tensin at 64, 128, 192, 256 and 512 px, and
// maskable at 192 and 512 px for the installed browser game) in its icons/ folder.
//
// Everything is drawn from shapes so the pictures look the same on every
// machine, whatever fonts are installed, and no display is needed.

#include <QColor>
#include <QDir>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPen>
#include <QPointF>
#include <QRectF>
#include <QString>
#include <QTransform>

#include <cmath>
#include <cstdio>
#include <numbers>
#include <string_view>

#include "shell/picture_lookup.h"

namespace {

// One dark plum outline everywhere keeps both pictures in the same family and
// stands out against the pale pink play and title screens.
const QColor outline{0x5a, 0x2a, 0x3c};
const QColor cream{0xff, 0xfb, 0xf2};
const QColor sunny{0xff, 0xc9, 0x3c};
const QColor sunnyShade{0xf2, 0xa5, 0x1a};
const QColor coral{0xff, 0x6b, 0x6b};
const QColor blush{0xff, 0x8f, 0xb8, 0xc0};
const QColor gold{0xff, 0xd8, 0x4a};
const QColor wingWhite{0xff, 0xff, 0xff};
const QColor skin{0xff, 0xf1, 0xde};

QImage blankCanvas(int side)
{
    QImage image(side, side, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    return image;
}

void beginSmooth(QPainter& painter)
{
    painter.setRenderHint(QPainter::Antialiasing);
}

QPen roundPen(const QColor& color, qreal width)
{
    return QPen(color, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

void fillOutlined(QPainter& painter, const QPainterPath& shape, const QColor& fill, qreal width)
{
    painter.setPen(roundPen(outline, width));
    painter.setBrush(fill);
    painter.drawPath(shape);
}

QPainterPath circle(QPointF centre, qreal radius)
{
    QPainterPath path;
    path.addEllipse(centre, radius, radius);
    return path;
}

QPainterPath ellipse(QPointF centre, qreal rx, qreal ry)
{
    QPainterPath path;
    path.addEllipse(centre, rx, ry);
    return path;
}

QPainterPath roundedRect(const QRectF& rect, qreal radius)
{
    QPainterPath path;
    path.addRoundedRect(rect, radius, radius);
    return path;
}

// Clock positions are measured clockwise from twelve, in hours.
QPointF onDial(QPointF centre, qreal radius, qreal hours)
{
    const qreal angle = hours / 12.0 * 2.0 * std::numbers::pi;
    return {centre.x() + radius * std::sin(angle), centre.y() - radius * std::cos(angle)};
}

void drawBlushPair(QPainter& painter, QPointF left, QPointF right, qreal rx, qreal ry)
{
    painter.setPen(Qt::NoPen);
    painter.setBrush(blush);
    painter.drawEllipse(left, rx, ry);
    painter.drawEllipse(right, rx, ry);
}

// A soft highlight on the upper left makes the round shapes look plump
// rather than flat stickers.
void drawShine(QPainter& painter, QPointF centre, qreal rx, qreal ry, qreal tiltDegrees)
{
    painter.save();
    painter.translate(centre);
    painter.rotate(tiltDegrees);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(255, 255, 255, 170));
    painter.drawEllipse(QPointF(0, 0), rx, ry);
    painter.restore();
}

// --- timer -----------------------------------------------------------------

void drawSideButton(QPainter& painter, QPointF centre, qreal hours)
{
    painter.save();
    painter.translate(centre);
    painter.rotate(hours * 30.0);
    fillOutlined(painter, roundedRect(QRectF(-7, -67, 14, 16), 4), sunnyShade, 3.5);
    painter.restore();
}

void drawCrown(QPainter& painter)
{
    fillOutlined(painter, roundedRect(QRectF(73, 17, 14, 16), 3), sunnyShade, 3.5);
    fillOutlined(painter, roundedRect(QRectF(60, 6, 40, 15), 7), coral, 3.5);
    drawShine(painter, QPointF(70, 11), 5, 2, 0);
}

void drawTicks(QPainter& painter, QPointF centre)
{
    for (int hour = 0; hour < 12; ++hour) {
        const bool quarter = hour % 3 == 0;
        painter.setPen(roundPen(outline, quarter ? 4.0 : 2.5));
        painter.drawLine(onDial(centre, quarter ? 38.0 : 41.0, hour), onDial(centre, 46.0, hour));
    }
}

// The katakana ヌ as two strokes: a フ-like hook and a short crossing sweep.
void drawNu(QPainter& painter, const QRectF& box, qreal width)
{
    const auto at = [&](qreal fx, qreal fy) {
        return QPointF(box.left() + fx * box.width(), box.top() + fy * box.height());
    };
    QPainterPath hook;
    hook.moveTo(at(0.12, 0.14));
    hook.lineTo(at(0.84, 0.14));
    hook.cubicTo(at(0.80, 0.50), at(0.55, 0.78), at(0.10, 0.94));
    QPainterPath sweep;
    sweep.moveTo(at(0.30, 0.44));
    sweep.cubicTo(at(0.52, 0.56), at(0.72, 0.72), at(0.90, 0.92));

    painter.setBrush(Qt::NoBrush);
    painter.setPen(roundPen(coral, width));
    painter.drawPath(hook);
    painter.drawPath(sweep);
}

void drawHands(QPainter& painter, QPointF centre)
{
    // Hands at ten past ten, the classic smiling pose of a clock.
    painter.setPen(roundPen(outline, 5.0));
    painter.drawLine(centre, onDial(centre, 24.0, 10.2));
    painter.setPen(roundPen(outline, 4.0));
    painter.drawLine(centre, onDial(centre, 33.0, 2.0));
    fillOutlined(painter, circle(centre, 5.0), coral, 2.5);
}

void drawTimerFace(QPainter& painter, QPointF centre)
{
    drawBlushPair(painter, QPointF(centre.x() - 27, centre.y() + 12),
                  QPointF(centre.x() + 27, centre.y() + 12), 7, 4.5);
    drawNu(painter, QRectF(centre.x() - 10, centre.y() + 11, 20, 20), 4.5);
}

// The timer on a 160 × 160 canvas, whatever scale the painter is set to.
void paintTimer(QPainter& painter)
{
    const QPointF centre(80, 93);
    drawSideButton(painter, centre, -1.5);
    drawSideButton(painter, centre, 1.5);
    drawCrown(painter);
    fillOutlined(painter, circle(centre, 58), sunny, 4.5);
    drawShine(painter, QPointF(centre.x() - 35, centre.y() - 33), 11, 5, -45);
    fillOutlined(painter, circle(centre, 48), cream, 3.5);
    drawTicks(painter, centre);
    drawTimerFace(painter, centre);
    drawHands(painter, centre);
}

constexpr int timerSide = 160;

// --- tensin ----------------------------------------------------------------

// A wing is three feathers fanning out from the shoulder, drawn lowest first
// so each one's outline shows over the next and it still reads as a wing at
// icon size; the right wing is the left one mirrored.
QPainterPath feather(qreal length, qreal thickness, qreal tiltDegrees)
{
    QPainterPath blade;
    blade.addEllipse(QPointF(-length / 2.0, 0), length / 2.0, thickness / 2.0);
    QTransform tilt;
    tilt.rotate(tiltDegrees);
    return tilt.map(blade);
}

void drawWing(QPainter& painter, QPointF shoulder, bool mirrored)
{
    painter.save();
    painter.translate(shoulder);
    if (mirrored)
        painter.scale(-1, 1);
    fillOutlined(painter, feather(24, 12, -22), wingWhite, 3.0);
    fillOutlined(painter, feather(32, 14, 6), wingWhite, 3.0);
    fillOutlined(painter, feather(38, 17, 32), wingWhite, 3.0);
    painter.restore();
}

void drawHalo(QPainter& painter, QPointF centre)
{
    QPainterPath ring = ellipse(centre, 23, 7);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(roundPen(outline, 10.0));
    painter.drawPath(ring);
    painter.setPen(roundPen(gold, 4.5));
    painter.drawPath(ring);
}

void drawFeet(QPainter& painter)
{
    fillOutlined(painter, ellipse(QPointF(47, 104), 9, 6), skin, 3.5);
    fillOutlined(painter, ellipse(QPointF(73, 104), 9, 6), skin, 3.5);
}

void drawEye(QPainter& painter, QPointF centre)
{
    painter.setPen(Qt::NoPen);
    painter.setBrush(outline);
    painter.drawEllipse(centre, 4.5, 6);
    painter.setBrush(Qt::white);
    painter.drawEllipse(QPointF(centre.x() + 1.4, centre.y() - 2.2), 1.8, 1.8);
}

void drawSmile(QPainter& painter, QPointF centre)
{
    QPainterPath smile;
    smile.moveTo(centre.x() - 8, centre.y());
    smile.cubicTo(centre.x() - 5, centre.y() + 8, centre.x() + 5, centre.y() + 8,
                  centre.x() + 8, centre.y());
    painter.setBrush(Qt::NoBrush);
    painter.setPen(roundPen(outline, 3.5));
    painter.drawPath(smile);
}

void drawTensinFace(QPainter& painter)
{
    drawEye(painter, QPointF(48, 62));
    drawEye(painter, QPointF(72, 62));
    drawBlushPair(painter, QPointF(38, 74), QPointF(82, 74), 7, 4.5);
    drawSmile(painter, QPointF(60, 73));
}

// tensin on a 120 × 120 canvas, whatever scale the painter is set to.
void paintTensin(QPainter& painter)
{
    const QPointF bodyCentre(60, 67);
    drawWing(painter, QPointF(38, 60), false);
    drawWing(painter, QPointF(82, 60), true);
    drawFeet(painter);
    fillOutlined(painter, circle(bodyCentre, 37), skin, 4.0);
    drawShine(painter, QPointF(40, 45), 9, 4.5, -40);
    drawTensinFace(painter);
    drawHalo(painter, QPointF(60, 17));
}

constexpr int tensinSide = 120;

// A picture painted afresh at `side` pixels a side from its drawing on a
// canvas of `drawnSide`, so that a 2 × picture or a 256 px icon has every
// edge sharp rather than being the small picture blown up.
QImage drawAt(void (*paint)(QPainter&), int drawnSide, int side)
{
    QImage image = blankCanvas(side);
    QPainter painter(&image);
    beginSmooth(painter);
    painter.scale(qreal(side) / drawnSide, qreal(side) / drawnSide);
    paint(painter);
    return image;
}

QImage drawIcon(int side)
{
    return drawAt(paintTensin, tensinSide, side);
}

// The maskable icon fills its square with the canvas's pink, and keeps
// tensin inside the circle that any launcher's mask leaves whole (four
// fifths of the side across).
const QColor canvasPink{0xff, 0xe1, 0xf2};
constexpr qreal maskableShare = 0.56;

QImage drawMaskableIcon(int side)
{
    QImage image(side, side, QImage::Format_ARGB32_Premultiplied);
    image.fill(canvasPink);
    QPainter painter(&image);
    beginSmooth(painter);
    const qreal scale = side * maskableShare / tensinSide;
    painter.translate(side * (1 - maskableShare) / 2, side * (1 - maskableShare) / 2);
    painter.scale(scale, scale);
    paintTensin(painter);
    return image;
}

bool savePicture(const QImage& picture, const QDir& folder, const QString& name)
{
    const QString path = folder.filePath(name);
    if (picture.save(path, "PNG"))
        return true;
    std::fprintf(stderr, "draw_pictures: cannot write %s\n", qPrintable(path));
    return false;
}

QString qtString(std::string_view text)
{
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

// Each picture at its own size, and at twice it for fine screens, under the
// names the game looks for.
bool savePictures(const QDir& folder)
{
    struct Drawing {
        nuukan::PictureName name;
        void (*paint)(QPainter&);
        int side;
    };
    bool saved = true;
    for (const Drawing& drawing : {Drawing{nuukan::PictureName::timer_nu, paintTimer, timerSide},
                                   Drawing{nuukan::PictureName::tensin, paintTensin, tensinSide}}) {
        const auto [name, paint, side] = drawing;
        saved = saved && savePicture(drawAt(paint, side, side), folder, qtString(nuukan::pictureFileName(name)))
                && savePicture(drawAt(paint, side, 2 * side), folder,
                               qtString(nuukan::doublePictureFileName(name)));
    }
    return saved;
}

} // namespace

int main(int argc, char** argv)
{
    const QDir folder(argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("."));
    bool saved = savePictures(folder);
    // The icons go into icons/ beside the pictures, one file per size.
    const QDir icons(folder.filePath(QStringLiteral("icons")));
    if (saved && !icons.mkpath(QStringLiteral("."))) {
        std::fprintf(stderr, "draw_pictures: cannot make the folder %s\n", qPrintable(icons.path()));
        saved = false;
    }
    for (const int side : {64, 128, 192, 256, 512}) {
        saved = saved && savePicture(drawIcon(side), icons, QStringLiteral("nuukan-game-%1.png").arg(side));
    }
    // The browser's installed game asks for these two, and a maskable pair.
    for (const int side : {192, 512}) {
        saved = saved
                && savePicture(drawMaskableIcon(side), icons, QStringLiteral("nuukan-game-maskable-%1.png").arg(side));
    }
    return saved ? 0 : 1;
}
