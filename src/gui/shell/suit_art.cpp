#include <QPainter>
#include <QPainterPath>
#include <QTransform>

#include "gui/shell/colours.h"
#include "gui/shell/picture_art_parts.h"
#include "gui/shell/system_font.h"

namespace tarvex::art {

// --- the four suit shapes ------------------------------------------------------------------------

namespace {

// Each shape is laid out in a unit square and then stretched over its box, so that one outline
// serves the pips, the corner indices, the title picture and the icon.
QPainterPath FitToBox(const QPainterPath& unit, const QRectF& box) {
    QTransform t;
    t.translate(box.x(), box.y());
    t.scale(box.width(), box.height());
    return t.map(unit);
}

QPainterPath ClubShape(const QRectF& box) {
    constexpr qreal r = 0.235;
    QPainterPath p;
    p.setFillRule(Qt::WindingFill);
    p.addEllipse(QPointF(0.5, 0.255), r, r);
    p.addEllipse(QPointF(0.245, 0.56), r, r);
    p.addEllipse(QPointF(0.755, 0.56), r, r);
    p.addEllipse(QPointF(0.5, 0.5), 0.14, 0.14);
    // The stem runs the same way round as the lobes, so that where they overlap they add up.
    p.moveTo(0.54, 0.55);
    p.quadTo(0.55, 0.86, 0.71, 1.0);
    p.lineTo(0.29, 1.0);
    p.quadTo(0.45, 0.86, 0.46, 0.55);
    p.closeSubpath();
    return FitToBox(p, box);
}

}  // namespace

QPainterPath SpadeShape(const QRectF& box) {
    QPainterPath p;
    p.setFillRule(Qt::WindingFill);
    p.moveTo(0.5, 0.0);
    p.cubicTo(0.62, 0.16, 1.0, 0.36, 1.0, 0.60);
    p.cubicTo(1.0, 0.74, 0.90, 0.82, 0.76, 0.82);
    p.cubicTo(0.66, 0.82, 0.58, 0.77, 0.545, 0.70);
    p.quadTo(0.56, 0.90, 0.71, 1.0);
    p.lineTo(0.29, 1.0);
    p.quadTo(0.44, 0.90, 0.455, 0.70);
    p.cubicTo(0.42, 0.77, 0.34, 0.82, 0.24, 0.82);
    p.cubicTo(0.10, 0.82, 0.0, 0.74, 0.0, 0.60);
    p.cubicTo(0.0, 0.36, 0.38, 0.16, 0.5, 0.0);
    p.closeSubpath();
    return FitToBox(p, box);
}

namespace {

QPainterPath DiamondShape(const QRectF& box) {
    QPainterPath p;
    p.moveTo(0.5, 0.0);
    p.quadTo(0.68, 0.27, 0.90, 0.5);
    p.quadTo(0.68, 0.73, 0.5, 1.0);
    p.quadTo(0.32, 0.73, 0.10, 0.5);
    p.quadTo(0.32, 0.27, 0.5, 0.0);
    p.closeSubpath();
    return FitToBox(p, box);
}

QPainterPath HeartShape(const QRectF& box) {
    QPainterPath p;
    p.moveTo(0.5, 1.0);
    p.cubicTo(0.36, 0.80, 0.0, 0.58, 0.0, 0.30);
    p.cubicTo(0.0, 0.12, 0.13, 0.0, 0.27, 0.0);
    p.cubicTo(0.39, 0.0, 0.47, 0.08, 0.5, 0.19);
    p.cubicTo(0.53, 0.08, 0.61, 0.0, 0.73, 0.0);
    p.cubicTo(0.87, 0.0, 1.0, 0.12, 1.0, 0.30);
    p.cubicTo(1.0, 0.58, 0.64, 0.80, 0.5, 1.0);
    p.closeSubpath();
    return FitToBox(p, box);
}

QPainterPath SuitShape(Suit suit, const QRectF& box) {
    switch (suit) {
        case Suit::kClub:
            return ClubShape(box);
        case Suit::kSpade:
            return SpadeShape(box);
        case Suit::kDiamond:
            return DiamondShape(box);
        case Suit::kHeart:
            return HeartShape(box);
    }
    return {};
}

// --- the small suit pictures ---------------------------------------------------------------------

// At their own size the suit pictures are drawn pixel by pixel: an antialiased outline this small
// smears into a grey blob, while these masks stay sharp beside a 12-pixel letter. Each shape keeps
// a free column on both sides, so that neighbours in a row of labels 11 pixels apart do not touch.
constexpr SuitMask kClubMask = {
    "....###....",  //
    "...#####...",  //
    "...#####...",  //
    ".##.###.##.",  //
    ".#########.",  //
    ".#########.",  //
    ".##..#..##.",  //
    ".....#.....",  //
    "....###....",  //
    "...........",  //
    "...........",  //
};
constexpr SuitMask kSpadeMask = {
    ".....#.....",  //
    "....###....",  //
    "...#####...",  //
    "..#######..",  //
    ".#########.",  //
    ".#########.",  //
    ".#########.",  //
    "..##.#.##..",  //
    ".....#.....",  //
    "....###....",  //
    "...........",  //
};
constexpr SuitMask kDiamondMask = {
    ".....#.....",  //
    "....###....",  //
    "....###....",  //
    "...#####...",  //
    "..#######..",  //
    "..#######..",  //
    "...#####...",  //
    "....###....",  //
    "....###....",  //
    ".....#.....",  //
    "...........",  //
};
constexpr SuitMask kHeartMask = {
    "...........",  //
    "..##...##..",  //
    ".####.####.",  //
    ".#########.",  //
    ".#########.",  //
    ".#########.",  //
    "..#######..",  //
    "...#####...",  //
    "....###....",  //
    ".....#.....",  //
    "...........",  //
};

}  // namespace

// A suit symbol centred on `centre`; upside down for the pips of a card's lower half.
void FillSuit(QPainter& p, Suit suit, QPointF centre, QSizeF size, const QColor& colour,
              bool upsideDown) {
    p.save();
    p.translate(centre);
    if (upsideDown) p.rotate(180);
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    p.drawPath(SuitShape(suit, QRectF(QPointF(-size.width() / 2, -size.height() / 2), size)));
    p.restore();
}

// --- image set-up --------------------------------------------------------------------------------

QImage NewImage(QSize logical, qreal scale, const QColor& fill, QImage::Format format) {
    QImage image(qRound(logical.width() * scale), qRound(logical.height() * scale), format);
    image.setDevicePixelRatio(scale);
    image.fill(fill);
    return image;
}

void SetUpPainter(QPainter& p) {
    // QPainter maps logical to device pixels on its own only for ratios above 1; a picture asked
    // for below its logical size (the 16 pixel desktop icon) would otherwise come out cropped.
    const qreal ratio = p.device()->devicePixelRatio();
    if (ratio < 1.0) p.scale(ratio, ratio);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
}

QFont FontOfSize(qreal pixels) {
    QFont font = SystemFont();
    font.setPixelSize(qRound(pixels));
    return font;
}

const SuitMask& MaskOf(Suit suit) {
    return OfSuit(suit, kClubMask, kSpadeMask, kDiamondMask, kHeartMask);
}

QImage PaintSuitPicture(Suit suit, qreal scale) {
    QImage image = NewImage(kSuitSize, scale, kLightGrey);
    const QColor ink = IsRed(suit) ? kSuitRed : kBlack;
    if (image.width() == kSuitSize.width() && image.height() == kSuitSize.height()) {
        const SuitMask& mask = MaskOf(suit);
        for (int y = 0; y < kSuitSize.height(); ++y) {
            for (int x = 0; x < kSuitSize.width(); ++x) {
                if (mask[y][x] == '#') image.setPixelColor(x, y, ink);
            }
        }
        return image;
    }
    // On a scaled screen the vector outline is sharp, drawn over the cells the mask fills.
    QPainter p(&image);
    SetUpPainter(p);
    const QSizeF size = suit == Suit::kDiamond ? QSizeF(9.6, 10.2) : QSizeF(9.4, 9.6);
    const qreal top = suit == Suit::kHeart ? 0.8 : 0.2;
    FillSuit(p, suit, QPointF(5.5, top + size.height() / 2), size, ink);
    return image;
}

}  // namespace tarvex::art
