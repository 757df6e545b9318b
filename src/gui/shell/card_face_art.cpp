#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <array>
#include <vector>

#include "gui/shell/colours.h"
#include "gui/shell/picture_art_parts.h"

namespace tarvex::art {

// --- card faces ----------------------------------------------------------------------------------

namespace {

// The white card with its rounded edge; the corners outside it stay light grey, the colour of the
// panels the cards lie on.
void PaintBlankCard(QPainter& p) {
    p.setPen(QPen(kCardEdge, 1.0));
    p.setBrush(kWhite);
    p.drawRoundedRect(QRectF(0.5, 0.5, kCardSize.width() - 1, kCardSize.height() - 1), kCardRadius,
                      kCardRadius);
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

}  // namespace

QColor CardInk(Suit suit) { return IsRed(suit) ? kCardRed : kCardBlack; }

QString RankText(int rank) {
    static const char* const kTexts[] = {"2", "3",  "4", "5", "6", "7", "8",
                                         "9", "10", "J", "Q", "K", "A"};
    return QString::fromLatin1(kTexts[rank]);
}

bool AtOwnSize(const QPainter& p) { return p.device()->devicePixelRatio() == 1.0; }

void FillCornerMask(QPainter& p, Suit suit, QPoint topLeft, const QColor& ink) {
    const CornerMask& mask = CornerMaskOf(suit);
    for (int y = 0; y < static_cast<int>(mask.size()); ++y) {
        for (int x = 0; mask[y][x] != '\0'; ++x) {
            if (mask[y][x] == '#') p.fillRect(QRect(topLeft + QPoint(x, y), QSize(1, 1)), ink);
        }
    }
}

namespace {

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

}  // namespace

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

}  // namespace tarvex::art
