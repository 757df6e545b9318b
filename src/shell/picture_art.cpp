#include "shell/picture_art.h"

#include <QFont>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QString>
#include <QTransform>
#include <QtMath>
#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <optional>
#include <vector>

#include "shell/colours.h"
#include "shell/system_font.h"

namespace tarvex {

namespace {

// --- sizes and colours ---------------------------------------------------------------------------

constexpr QSize kTitleSize(257, 146);
constexpr QSize kSuitSize(11, 11);
constexpr QSize kCardSize(71, 96);
constexpr QSize kIconSize(32, 32);
constexpr int kCardBack = 53;

const QColor kSuitRed(255, 0, 0);     // the small suit pictures match the red rank letters
const QColor kCardRed(214, 0, 0);     // a printer's red for the card faces
const QColor kCardBlack(20, 20, 20);  // card ink, a shade off pure black
const QColor kCardEdge(70, 70, 70);
const QColor kWhite(255, 255, 255);
const QColor kGold(232, 176, 28);
const QColor kDarkGold(150, 98, 0);
const QColor kCourtBlue(30, 72, 190);
const QColor kSkin(252, 222, 184);
const QColor kLips(190, 105, 95);  // not a suit's red: black court cards carry no red
const QColor kCream(255, 250, 232);
const QColor kBackBlue(24, 48, 156);
const QColor kLeafBlue(104, 146, 236);
const QColor kVeinBlue(50, 84, 190);

// --- the four suit shapes ------------------------------------------------------------------------

enum class Suit { kClub, kSpade, kDiamond, kHeart };

bool IsRed(Suit suit) { return suit == Suit::kDiamond || suit == Suit::kHeart; }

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

// A suit symbol centred on `centre`; upside down for the pips of a card's lower half.
void FillSuit(QPainter& p, Suit suit, QPointF centre, QSizeF size, const QColor& colour,
              bool upsideDown = false) {
    p.save();
    p.translate(centre);
    if (upsideDown) p.rotate(180);
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    p.drawPath(SuitShape(suit, QRectF(QPointF(-size.width() / 2, -size.height() / 2), size)));
    p.restore();
}

// --- image set-up --------------------------------------------------------------------------------

QImage NewImage(QSize logical, qreal scale, const QColor& fill,
                QImage::Format format = QImage::Format_RGB32) {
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

// --- the small suit pictures ---------------------------------------------------------------------

// At their own size the suit pictures are drawn pixel by pixel: an antialiased outline this small
// smears into a grey blob, while these masks stay sharp beside a 12-pixel letter. Each shape keeps
// a free column on both sides, so that neighbours in a row of labels 11 pixels apart do not touch.
using SuitMask = std::array<const char*, 11>;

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

// The one of four things that belongs to `suit`.
template <typename T>
const T& OfSuit(Suit suit, const T& club, const T& spade, const T& diamond, const T& heart) {
    switch (suit) {
        case Suit::kClub:
            return club;
        case Suit::kSpade:
            return spade;
        case Suit::kDiamond:
            return diamond;
        case Suit::kHeart:
            return heart;
    }
    return club;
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

// --- card faces ----------------------------------------------------------------------------------

constexpr qreal kCardRadius = 4.5;
constexpr qreal kCardMidX = 35.5;
constexpr qreal kCardMidY = 48.0;

QColor CardInk(Suit suit) { return IsRed(suit) ? kCardRed : kCardBlack; }

// The white card with its rounded edge; the corners outside it stay light grey, the colour of the
// panels the cards lie on.
void PaintBlankCard(QPainter& p) {
    p.setPen(QPen(kCardEdge, 1.0));
    p.setBrush(kWhite);
    p.drawRoundedRect(QRectF(0.5, 0.5, kCardSize.width() - 1, kCardSize.height() - 1), kCardRadius,
                      kCardRadius);
}

QString RankText(int rank) {  // rank 0..12 for 2..A
    static const char* const kTexts[] = {"2", "3",  "4", "5", "6", "7", "8",
                                         "9", "10", "J", "Q", "K", "A"};
    return QString::fromLatin1(kTexts[rank]);
}

// The small suit under a corner's rank, laid out pixel by pixel for a card at its own size: an
// outline this small smears, and a club then reads as a spade.
using CornerMask = std::array<const char*, 8>;

constexpr CornerMask kCornerClub = {
    "..###..",  //
    "..###..",  //
    "##.#.##",  //
    "#######",  //
    "##.#.##",  //
    "...#...",  //
    "..###..",  //
    ".......",  //
};
constexpr CornerMask kCornerSpade = {
    "...#...",  //
    "..###..",  //
    ".#####.",  //
    "#######",  //
    "#######",  //
    ".#.#.#.",  //
    "...#...",  //
    "..###..",  //
};
constexpr CornerMask kCornerDiamond = {
    "...#...",  //
    "..###..",  //
    ".#####.",  //
    "#######",  //
    ".#####.",  //
    "..###..",  //
    "...#...",  //
    ".......",  //
};
constexpr CornerMask kCornerHeart = {
    ".##.##.",  //
    "#######",  //
    "#######",  //
    ".#####.",  //
    "..###..",  //
    "...#...",  //
    ".......",  //
    ".......",  //
};
constexpr QPoint kCornerSuitAt(4, 17);

const CornerMask& CornerMaskOf(Suit suit) {
    return OfSuit(suit, kCornerClub, kCornerSpade, kCornerDiamond, kCornerHeart);
}

void FillCornerMask(QPainter& p, Suit suit, QPoint topLeft, const QColor& ink) {
    const CornerMask& mask = CornerMaskOf(suit);
    for (int y = 0; y < static_cast<int>(mask.size()); ++y) {
        for (int x = 0; mask[y][x] != '\0'; ++x) {
            if (mask[y][x] == '#') p.fillRect(QRect(topLeft + QPoint(x, y), QSize(1, 1)), ink);
        }
    }
}

// A pip of a card at its own size, from the suit picture's pixels: its inked cells centred on
// `centre` as nearly as whole pixels allow, turned round for the lower half.
void FillPipMask(QPainter& p, Suit suit, QPointF centre, const QColor& ink, bool upsideDown) {
    const SuitMask& mask = MaskOf(suit);
    const int size = static_cast<int>(mask.size());
    int left = size, right = -1, top = size, bottom = -1;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            if (mask[y][x] != '#') continue;
            left = std::min(left, x);
            right = std::max(right, x);
            top = std::min(top, y);
            bottom = std::max(bottom, y);
        }
    }
    const int width = right - left + 1;
    const int height = bottom - top + 1;
    const QPoint at(qRound(centre.x() - width / 2.0), qRound(centre.y() - height / 2.0));
    for (int y = top; y <= bottom; ++y) {
        for (int x = left; x <= right; ++x) {
            if (mask[y][x] != '#') continue;
            const QPoint cell =
                upsideDown ? QPoint(right - x, bottom - y) : QPoint(x - left, y - top);
            p.fillRect(QRect(at + cell, QSize(1, 1)), ink);
        }
    }
}

bool AtOwnSize(const QPainter& p) { return p.device()->devicePixelRatio() == 1.0; }

// Rank and a small suit in the top left corner, and the same turned round in the bottom right.
void PaintCornerIndex(QPainter& p, int rank, Suit suit) {
    const bool ownSize = AtOwnSize(p);
    const QColor ink = CardInk(suit);
    QFont font = FontOfSize(12);
    if (rank == 8) {  // "10" in the width of one letter and a half
        font.setStretch(75);
        font.setLetterSpacing(QFont::AbsoluteSpacing, -0.5);
    }
    for (int turn = 0; turn < 2; ++turn) {
        p.save();
        if (turn == 1) {
            p.translate(kCardSize.width(), kCardSize.height());
            p.rotate(180);
        }
        p.setFont(font);
        p.setPen(ink);
        p.drawText(QRectF(1, 2.5, 12, 14), Qt::AlignHCenter | Qt::AlignTop, RankText(rank));
        if (ownSize) {
            FillCornerMask(p, suit, kCornerSuitAt, ink);
        } else {
            FillSuit(p, suit, QPointF(7, 20.5), QSizeF(7, 8), ink);
        }
        p.restore();
    }
}

struct Pip {
    qreal x;  // 0 left, 1 middle, 2 right column
    qreal y;  // 0 top .. 1 bottom row
};

// Standard pip layouts of the number cards, from the top left down.
std::vector<Pip> PipLayout(int count) {
    switch (count) {
        case 2:
            return {{1, 0}, {1, 1}};
        case 3:
            return {{1, 0}, {1, 0.5}, {1, 1}};
        case 4:
            return {{0, 0}, {2, 0}, {0, 1}, {2, 1}};
        case 5:
            return {{0, 0}, {2, 0}, {1, 0.5}, {0, 1}, {2, 1}};
        case 6:
            return {{0, 0}, {2, 0}, {0, 0.5}, {2, 0.5}, {0, 1}, {2, 1}};
        case 7:
            return {{0, 0}, {2, 0}, {1, 0.25}, {0, 0.5}, {2, 0.5}, {0, 1}, {2, 1}};
        case 8:
            return {{0, 0}, {2, 0}, {1, 0.25}, {0, 0.5}, {2, 0.5}, {1, 0.75}, {0, 1}, {2, 1}};
        case 9:
            return {{0, 0},       {2, 0},       {0, 1.0 / 3}, {2, 1.0 / 3}, {1, 0.5},
                    {0, 2.0 / 3}, {2, 2.0 / 3}, {0, 1},       {2, 1}};
        case 10:
            return {{0, 0},       {2, 0},       {1, 1.0 / 6}, {0, 1.0 / 3}, {2, 1.0 / 3},
                    {0, 2.0 / 3}, {2, 2.0 / 3}, {1, 5.0 / 6}, {0, 1},       {2, 1}};
        default:
            return {};
    }
}

void PaintPips(QPainter& p, int count, Suit suit) {
    constexpr qreal kColumnX[] = {21.0, kCardMidX, 50.0};
    constexpr qreal kTopY = 17.0;
    constexpr qreal kBottomY = 79.0;
    const QSizeF pipSize = suit == Suit::kDiamond ? QSizeF(12, 13.5) : QSizeF(11.5, 12.5);
    for (const Pip& pip : PipLayout(count)) {
        const QPointF centre(kColumnX[static_cast<int>(pip.x)], kTopY + pip.y * (kBottomY - kTopY));
        if (AtOwnSize(p)) {
            FillPipMask(p, suit, centre, CardInk(suit), pip.y > 0.5);
        } else {
            FillSuit(p, suit, centre, pipSize, CardInk(suit), pip.y > 0.5);
        }
    }
}

void PaintAce(QPainter& p, Suit suit) {
    const QSizeF size = suit == Suit::kDiamond ? QSizeF(34, 40) : QSizeF(32, 34);
    FillSuit(p, suit, QPointF(kCardMidX, kCardMidY), size, CardInk(suit));
    if (suit == Suit::kSpade) {  // the ace of spades carries a little ornament, as is customary
        p.setPen(QPen(kWhite, 1.2));
        p.setBrush(Qt::NoBrush);
        p.drawPath(SpadeShape(QRectF(kCardMidX - 8, kCardMidY - 11, 16, 17)));
        p.setPen(Qt::NoPen);
        p.setBrush(kGold);
        p.drawEllipse(QPointF(kCardMidX, kCardMidY - 1.5), 2.2, 2.2);
    }
}

// One half of a court card, the top half of the picture area; the lower half is the same turned
// round. rank: 9 jack, 10 queen, 11 king.
void PaintCourtHalf(QPainter& p, int rank, Suit suit) {
    const QColor ink = CardInk(suit);
    const qreal cx = kCardMidX;
    constexpr int kJack = 9;
    constexpr int kQueen = 10;
    constexpr int kKing = 11;
    const QPen outline(QColor(60, 40, 20), 0.6);

    // What each one holds: the king a sword, the queen a flower, the jack a halberd.
    if (rank == kKing) {
        p.setPen(QPen(kCardEdge, 0.6));
        p.setBrush(QColor(235, 235, 245));
        p.drawRect(QRectF(48.2, 25, 2.6, 20));  // blade
        p.setPen(QPen(kDarkGold, 0.5));
        p.setBrush(kGold);
        p.drawRect(QRectF(45.5, 43.5, 8, 2));  // cross guard
        p.drawEllipse(QPointF(49.5, 24.5), 1.5, 1.5);
    } else if (rank == kQueen) {
        p.setPen(QPen(QColor(30, 110, 40), 1.0));
        p.drawLine(QPointF(22.5, 46), QPointF(22.5, 32));
        p.setPen(Qt::NoPen);
        p.setBrush(kCourtBlue);
        for (int i = 0; i < 5; ++i) {
            const qreal a = qDegreesToRadians(72.0 * i);
            p.drawEllipse(QPointF(22.5 + 2.2 * std::sin(a), 31 - 2.2 * std::cos(a)), 1.6, 1.6);
        }
        p.setBrush(kGold);
        p.drawEllipse(QPointF(22.5, 31), 1.2, 1.2);
    } else {
        p.setPen(QPen(kDarkGold, 1.1));
        p.drawLine(QPointF(49.5, 47), QPointF(49.5, 26));
        QPainterPath blade;
        blade.moveTo(49.5, 21);
        blade.lineTo(51, 26.5);
        blade.quadTo(54.5, 28, 55, 31);
        blade.quadTo(52, 30, 49.5, 30.5);
        blade.quadTo(47.5, 28, 49.5, 21);
        p.setPen(QPen(kCardEdge, 0.5));
        p.setBrush(QColor(235, 235, 245));
        p.drawPath(blade);
    }

    // Hair behind the head.
    p.setPen(Qt::NoPen);
    p.setBrush(kDarkGold);
    if (rank == kQueen) {
        QPainterPath hair;
        hair.moveTo(cx - 8, 36);
        hair.cubicTo(cx - 9.5, 25, cx - 7.5, 18, cx, 18);
        hair.cubicTo(cx + 7.5, 18, cx + 9.5, 25, cx + 8, 36);
        hair.closeSubpath();
        p.drawPath(hair);
    } else {
        p.drawEllipse(QRectF(cx - 7, 19, 14, 13));
    }

    // Shoulders and robe in the suit's colour, a blue front with gold trim, an ermine collar.
    QPainterPath robe;
    robe.moveTo(19, kCardMidY + 1);
    robe.lineTo(19.5, 41);
    robe.quadTo(20.5, 36, 28, 35);
    robe.lineTo(43, 35);
    robe.quadTo(50.5, 36, 51.5, 41);
    robe.lineTo(52, kCardMidY + 1);
    robe.closeSubpath();
    p.setPen(QPen(kGold, 0.8));
    p.setBrush(ink);
    p.drawPath(robe);
    QPainterPath front;
    front.moveTo(cx - 5, 35);
    front.lineTo(cx + 5, 35);
    front.lineTo(cx + 3.5, kCardMidY + 1);
    front.lineTo(cx - 3.5, kCardMidY + 1);
    front.closeSubpath();
    p.setBrush(kCourtBlue);
    p.drawPath(front);
    p.setPen(Qt::NoPen);
    p.setBrush(kGold);
    for (qreal y : {39.5, 44.0}) p.drawEllipse(QPointF(cx, y), 1.1, 1.1);
    p.setPen(QPen(kCardEdge, 0.5));
    p.setBrush(kWhite);
    p.drawRoundedRect(QRectF(cx - 9, 32.8, 18, 3.4), 1.7, 1.7);
    p.setPen(Qt::NoPen);
    p.setBrush(kCardBlack);
    for (qreal dx : {-5.5, -2.0, 2.0, 5.5}) p.drawEllipse(QPointF(cx + dx, 34.5), 0.6, 0.6);

    // The face.
    p.setPen(outline);
    p.setBrush(kSkin);
    p.drawEllipse(QRectF(cx - 5.2, 20.5, 10.4, 12.5));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(40, 30, 20));
    p.drawEllipse(QPointF(cx - 2.1, 26), 0.8, 0.8);
    p.drawEllipse(QPointF(cx + 2.1, 26), 0.8, 0.8);
    p.setPen(QPen(kLips, 0.9));
    p.drawLine(QPointF(cx - 1.4, 29.6), QPointF(cx + 1.4, 29.6));
    if (rank == kKing) {
        QPainterPath beard;
        beard.moveTo(cx - 5.2, 27.5);
        beard.cubicTo(cx - 5, 35, cx + 5, 35, cx + 5.2, 27.5);
        beard.cubicTo(cx + 3.5, 31, cx - 3.5, 31, cx - 5.2, 27.5);
        p.setPen(QPen(QColor(120, 80, 40), 0.4));
        p.setBrush(QColor(200, 140, 50));
        p.drawPath(beard);
    }

    // Headwear: the king's pointed crown, the queen's crown of pearls, the jack's cap and feather.
    p.setPen(QPen(kDarkGold, 0.7));
    p.setBrush(kGold);
    if (rank == kKing) {
        QPolygonF crown;
        crown << QPointF(cx - 6, 22.5) << QPointF(cx - 6.8, 14) << QPointF(cx - 3.2, 18)
              << QPointF(cx, 12.8) << QPointF(cx + 3.2, 18) << QPointF(cx + 6.8, 14)
              << QPointF(cx + 6, 22.5);
        p.drawPolygon(crown);
        p.setPen(Qt::NoPen);
        p.setBrush(kCourtBlue);
        p.drawEllipse(QPointF(cx, 20), 1.4, 1.4);
        p.setBrush(IsRed(suit) ? kCardRed : kWhite);
        for (QPointF tip : {QPointF(cx - 6.8, 14), QPointF(cx, 12.8), QPointF(cx + 6.8, 14)}) {
            p.drawEllipse(tip, 1.1, 1.1);
        }
    } else if (rank == kQueen) {
        QPainterPath crown;
        crown.moveTo(cx - 5.5, 22);
        crown.lineTo(cx - 6.2, 16.5);
        crown.quadTo(cx - 4.2, 14.5, cx - 2.6, 17);
        crown.quadTo(cx, 13, cx + 2.6, 17);
        crown.quadTo(cx + 4.2, 14.5, cx + 6.2, 16.5);
        crown.lineTo(cx + 5.5, 22);
        crown.closeSubpath();
        p.drawPath(crown);
        p.setPen(Qt::NoPen);
        p.setBrush(kWhite);
        for (qreal dx : {-3.9, -1.3, 1.3, 3.9}) p.drawEllipse(QPointF(cx + dx, 20.3), 0.8, 0.8);
        p.setBrush(kCourtBlue);
        p.drawEllipse(QPointF(cx, 14.3), 1.3, 1.3);
    } else {
        QPainterPath cap;
        cap.moveTo(cx - 7, 22.5);
        cap.cubicTo(cx - 7, 14, cx + 7, 14, cx + 7, 22.5);
        cap.closeSubpath();
        p.setPen(Qt::NoPen);
        p.setBrush(ink);
        p.drawPath(cap);
        p.setBrush(kGold);
        p.drawRect(QRectF(cx - 7.5, 21, 15, 2.2));
        QPainterPath feather;
        feather.moveTo(cx - 3, 17);
        feather.cubicTo(cx - 7, 12, cx - 9, 13, cx - 11, 12.5);
        feather.cubicTo(cx - 10, 16, cx - 7, 18, cx - 3, 18.8);
        feather.closeSubpath();
        p.setBrush(kCourtBlue);
        p.drawPath(feather);
    }

    // The suit in one upper corner and the letter in the other.
    const QPointF symbol(rank == kJack ? 52.5 : 19.5, 17.5);
    if (AtOwnSize(p)) {
        FillCornerMask(p, suit, (symbol - QPointF(3.5, 4)).toPoint(), ink);
    } else {
        FillSuit(p, suit, symbol, QSizeF(7.5, 8.5), ink);
    }
    p.setPen(ink);
    p.setFont(FontOfSize(12));
    p.drawText(QRectF(rank == kJack ? 13.5 : 45.5, 11.5, 12, 14), Qt::AlignHCenter | Qt::AlignTop,
               RankText(rank));
}

void PaintCourt(QPainter& p, int rank, Suit suit) {
    const QRectF frame(13.5, 11.5, 44, 73);
    p.setPen(Qt::NoPen);
    p.setBrush(kCream);
    p.drawRect(frame);
    p.save();
    p.setClipRect(frame);
    PaintCourtHalf(p, rank, suit);
    p.translate(kCardSize.width(), 2 * kCardMidY);
    p.rotate(180);
    PaintCourtHalf(p, rank, suit);
    p.restore();
    // Two pixel rows wide, so that the band stays symmetric under the half turn.
    p.setPen(QPen(kCourtBlue, 2.0, Qt::SolidLine, Qt::FlatCap));
    p.drawLine(QPointF(frame.left(), kCardMidY), QPointF(frame.right(), kCardMidY));
    p.setPen(QPen(CardInk(suit), 1.0));
    p.setBrush(Qt::NoBrush);
    p.drawRect(frame);
}

QImage PaintCardFace(int code, qreal scale) {
    const Suit suit = static_cast<Suit>((code - 1) / 13);
    const int rank = (code - 1) % 13;  // 0..12 for 2..A
    QImage image = NewImage(kCardSize, scale, kLightGrey);
    QPainter p(&image);
    SetUpPainter(p);
    PaintBlankCard(p);
    if (rank <= 8) {
        PaintPips(p, rank + 2, suit);
    } else if (rank <= 11) {
        PaintCourt(p, rank, suit);
    } else {
        PaintAce(p, suit);
    }
    PaintCornerIndex(p, rank, suit);
    return image;
}

// A leaf for the card back: an almond with a vein, growing from `stem` in the direction `angle`
// degrees clockwise from straight up.
void PaintLeaf(QPainter& p, QPointF stem, qreal angle) {
    constexpr qreal kLength = 5.2;
    constexpr qreal kHalfWidth = 1.6;
    p.save();
    p.translate(stem);
    p.rotate(angle);
    QPainterPath leaf;
    leaf.moveTo(0, 0);
    leaf.quadTo(2 * kHalfWidth, -kLength / 2, 0, -kLength);
    leaf.quadTo(-2 * kHalfWidth, -kLength / 2, 0, 0);
    p.setPen(Qt::NoPen);
    p.setBrush(kLeafBlue);
    p.drawPath(leaf);
    p.setPen(QPen(kVeinBlue, 0.45));
    p.drawLine(QPointF(0, -0.5), QPointF(0, -kLength + 1));
    p.restore();
}

QImage PaintCardBack(qreal scale) {
    QImage image = NewImage(kCardSize, scale, kLightGrey);
    QPainter p(&image);
    SetUpPainter(p);
    PaintBlankCard(p);
    const QRectF field(4, 4, kCardSize.width() - 8, kCardSize.height() - 8);
    QPainterPath fieldPath;
    fieldPath.addRoundedRect(field, 2.5, 2.5);
    p.setPen(Qt::NoPen);
    p.setBrush(kBackBlue);
    p.drawPath(fieldPath);
    p.save();
    p.setClipPath(fieldPath);
    // Fronds: upright stems with pairs of leaves all the way up, the stems of neighbouring fronds
    // half a step apart, so that their leaves interlock into a dense pattern.
    constexpr qreal kFrondSpacing = 10.0;
    constexpr qreal kLeafStep = 4.5;
    constexpr qreal kLeafAngle = 52;
    for (int frond = 0; frond < 7; ++frond) {
        const qreal x = field.left() + 1.5 + frond * kFrondSpacing;
        p.setPen(QPen(kLeafBlue, 0.9));
        p.drawLine(QPointF(x, field.top()), QPointF(x, field.bottom()));
        const qreal offset = (frond % 2 != 0) ? kLeafStep / 2 : 0;
        for (qreal y = field.top() + offset; y < field.bottom() + kLeafStep; y += kLeafStep) {
            PaintLeaf(p, QPointF(x, y), -kLeafAngle);
            PaintLeaf(p, QPointF(x, y), kLeafAngle);
        }
    }
    p.restore();
    p.setPen(QPen(kWhite, 1.0));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(field.adjusted(2.5, 2.5, -2.5, -2.5), 1.5, 1.5);
    return image;
}

// --- the title picture ---------------------------------------------------------------------------

// A text as an outline, centred on `centre` and shrunk, if need be, to fit `maxWidth`.
QPainterPath CentredText(const QString& text, const QFont& font, QPointF centre, qreal maxWidth) {
    QPainterPath path;
    path.addText(0, 0, font, text);
    const QRectF bounds = path.boundingRect();
    const qreal shrink = bounds.width() > maxWidth ? maxWidth / bounds.width() : 1.0;
    QTransform t;
    t.translate(centre.x(), centre.y());
    t.scale(shrink, shrink);
    t.translate(-bounds.center().x(), -bounds.center().y());
    return t.map(path);
}

// A shape with a soft shadow below right and a dark rim, so that a light colour stands out on grey.
void PaintEmbossed(QPainter& p, const QPainterPath& shape, const QBrush& fill,
                   const QColor& outline, qreal outlineWidth, qreal shadowOffset) {
    p.setBrush(QColor(96, 96, 96));
    p.setPen(QPen(QColor(96, 96, 96), outlineWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPath(shape.translated(shadowOffset, shadowOffset));
    p.setPen(QPen(outline, outlineWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    p.drawPath(shape);
    p.setPen(Qt::NoPen);
    p.setBrush(fill);
    p.drawPath(shape);
}

QImage PaintTitle(qreal scale) {
    QImage image = NewImage(kTitleSize, scale, kLightGrey);
    QPainter p(&image);
    SetUpPainter(p);
    const qreal cx = kTitleSize.width() / 2.0;

    QFont stateFont = FontOfSize(30);
    const QPainterPath state = CentredText("Corvelland", stateFont, QPointF(cx, 22), 230);
    PaintEmbossed(p, state, QColor(255, 255, 0), QColor(70, 56, 0), 2.4, 1.6);

    // The four suits, each on a small white card, between two rules.
    constexpr Suit kRow[] = {Suit::kSpade, Suit::kHeart, Suit::kClub, Suit::kDiamond};
    constexpr qreal kRowY = 57;
    constexpr qreal kSpacing = 34;
    p.setPen(QPen(QColor(110, 110, 110), 1.0));
    p.drawLine(QPointF(14, kRowY + 0.5), QPointF(cx - 2 * kSpacing, kRowY + 0.5));
    p.drawLine(QPointF(cx + 2 * kSpacing, kRowY + 0.5),
               QPointF(kTitleSize.width() - 14, kRowY + 0.5));
    for (int i = 0; i < 4; ++i) {
        const QPointF centre(cx + (i - 1.5) * kSpacing, kRowY);
        const QRectF tile(centre.x() - 12, centre.y() - 14, 24, 28);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(96, 96, 96));
        p.drawRoundedRect(tile.translated(1.5, 1.5), 3, 3);
        p.setPen(QPen(kCardEdge, 1.0));
        p.setBrush(kWhite);
        p.drawRoundedRect(tile, 3, 3);
        const QSizeF size = kRow[i] == Suit::kDiamond ? QSizeF(17, 21) : QSizeF(17, 18);
        FillSuit(p, kRow[i], centre, size, IsRed(kRow[i]) ? kCardRed : kCardBlack);
    }

    QFont gameFont = FontOfSize(66);
    const QPainterPath game = CentredText("Tarvex", gameFont, QPointF(cx, 108), 236);
    const QRectF gameBounds = game.boundingRect();
    QLinearGradient green(gameBounds.topLeft(), gameBounds.bottomLeft());
    green.setColorAt(0.0, QColor(90, 235, 90));
    green.setColorAt(0.5, QColor(0, 190, 0));
    green.setColorAt(1.0, QColor(0, 120, 0));
    PaintEmbossed(p, game, green, QColor(0, 60, 0), 2.6, 2.5);
    return image;
}

// --- the icon ------------------------------------------------------------------------------------

// At 16 pixels and below the fanned cards' antialiased outlines smear into grey; there the icon is
// laid out pixel by pixel instead: the heart card behind, the spade card in front, both upright.
constexpr std::array<const char*, 16> kSmallIcon = {
    "................",  //
    ".ooooooooo......",  //
    ".owwwwwwwo......",  //
    ".owrrwrrwoooooo.",  //
    ".owrrrrrowwwwwo.",  //
    ".owrrrrrowwkwwo.",  //
    ".owwrrrwowkkkwo.",  //
    ".owwwrwwokkkkko.",  //
    ".owwwwwwokkkkko.",  //
    ".owwwwwwokwkwko.",  //
    ".owwwwwwowwkwwo.",  //
    ".owwwwwwowkkkwo.",  //
    ".oooooooowwwwwo.",  //
    "........owwwwwo.",  //
    "........ooooooo.",  //
    "................",  //
};

QImage PaintSmallIcon(qreal scale) {
    constexpr int kSmall = 16;
    QImage small(kSmall, kSmall, QImage::Format_ARGB32_Premultiplied);
    small.fill(Qt::transparent);
    for (int y = 0; y < kSmall; ++y) {
        for (int x = 0; x < kSmall; ++x) {
            switch (kSmallIcon[static_cast<std::size_t>(y)][x]) {
                case 'o':
                    small.setPixelColor(x, y, QColor(40, 40, 40));
                    break;
                case 'w':
                    small.setPixelColor(x, y, kWhite);
                    break;
                case 'r':
                    small.setPixelColor(x, y, kCardRed);
                    break;
                case 'k':
                    small.setPixelColor(x, y, kCardBlack);
                    break;
                default:
                    break;
            }
        }
    }
    const int size = qRound(kIconSize.width() * scale);
    QImage image = size == kSmall ? small : small.scaled(size, size);
    image.setDevicePixelRatio(scale);
    return image;
}

QImage PaintIcon(qreal scale) {
    if (qRound(kIconSize.width() * scale) <= 16) return PaintSmallIcon(scale);
    QImage image = NewImage(kIconSize, scale, Qt::transparent, QImage::Format_ARGB32_Premultiplied);
    QPainter p(&image);
    SetUpPainter(p);
    // Two cards fanned out: the heart behind, its symbol in the part left showing, the spade in
    // front.
    struct Fanned {
        QPointF pivot;  // bottom middle of the card
        qreal angle;
        Suit suit;
        QPointF symbol;  // centre of the symbol, from the pivot, on the upright card
        qreal symbolSize;
    };
    constexpr qreal kWidth = 15;
    constexpr qreal kHeight = 21;
    const Fanned cards[] = {{QPointF(13, 26.5), -14, Suit::kHeart, QPointF(-2.5, -14.5), 8},
                            {QPointF(19, 26.5), 12, Suit::kSpade, QPointF(0, -10.5), 10}};
    for (const Fanned& f : cards) {
        p.save();
        p.translate(f.pivot);
        p.rotate(f.angle);
        p.setPen(QPen(QColor(40, 40, 40), 1.0));
        p.setBrush(kWhite);
        p.drawRoundedRect(QRectF(-kWidth / 2, -kHeight, kWidth, kHeight), 2.2, 2.2);
        const QColor ink = IsRed(f.suit) ? kCardRed : kCardBlack;
        FillSuit(p, f.suit, f.symbol, QSizeF(f.symbolSize, f.symbolSize * 1.08), ink);
        p.restore();
    }
    return image;
}

// --- names ---------------------------------------------------------------------------------------

// The card code of "C1".."C53"; nothing for any other name, "C01" included.
std::optional<int> CardCodeOfName(std::string_view name) {
    if (name.size() < 2 || name.size() > 3 || name[0] != 'C' || name[1] == '0') return {};
    int code = 0;
    const char* end = name.data() + name.size();
    const auto [ptr, ec] = std::from_chars(name.data() + 1, end, code);
    if (ec != std::errc() || ptr != end || code < 1 || code > kCardBack) return {};
    return code;
}

std::optional<Suit> SuitOfName(std::string_view name) {
    if (name == "CLUB") return Suit::kClub;
    if (name == "SPADE") return Suit::kSpade;
    if (name == "DIAMOND") return Suit::kDiamond;
    if (name == "HEART") return Suit::kHeart;
    return {};
}

}  // namespace

QSize PictureSize(std::string_view name) {
    if (name == "BITMAP_1") return kTitleSize;
    if (name == "KX") return kIconSize;
    if (SuitOfName(name)) return kSuitSize;
    if (CardCodeOfName(name)) return kCardSize;
    return {};
}

QImage RenderPicture(std::string_view name, qreal scale) {
    if (!(scale > 0)) return {};
    if (name == "BITMAP_1") return PaintTitle(scale);
    if (name == "KX") return PaintIcon(scale);
    if (const auto suit = SuitOfName(name)) return PaintSuitPicture(*suit, scale);
    if (const auto code = CardCodeOfName(name)) {
        return *code == kCardBack ? PaintCardBack(scale) : PaintCardFace(*code, scale);
    }
    return {};
}

}  // namespace tarvex
