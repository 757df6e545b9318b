/*
 * Paints the picture area of a jack, queen or king onto the blank card that PaintCardFace has
 * prepared. PaintCourt lays a cream ground, has PaintCourtHalf draw the same half twice, the
 * second time under a half turn, and closes with the middle band and the frame. A half is built
 * from back to front, from the held object through hair, robe and face to the headwear and corner
 * marks, so changing the order changes what is hidden. PaintCourtHalf leaves its pen, brush and
 * font changed; the save and restore in PaintCourt contain that.
 */
#include <QPainter>
#include <QPainterPath>

#include "gui/shell/colours.h"
#include "gui/shell/picture_art_parts.h"

namespace tarvex::art {

namespace {

// One half of a court card, the top half of the picture area; the lower half is the same turned
// round. rank: 9 jack, 10 queen, 11 king.
void PaintCourtHalf(QPainter& p, int rank, Suit suit) {
    const QColor ink = CardInk(suit);
    const qreal cx = kCardMidX;
    // These values also index the table in RankText, where 9 gives "J". The drawing branches treat
    // whatever is neither king nor queen as the jack, so a rank outside 9 to 11 would get his
    // figure.
    constexpr int kJack = 9;
    constexpr int kQueen = 10;
    constexpr int kKing = 11;
    const QPen outline(QColor(60, 40, 20), 0.6);

    // What each one holds: the king a sword, the queen a flower, the jack a halberd.
    if (rank == kKing) {
        // Held objects come first so that the robe, painted later, covers their lower parts.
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
            // The angle runs clockwise from straight up, hence sine for x and minus cosine for y:
            // petal 0 sits at (22.5, 28.8), petal 1 up and to the right.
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
    // Robe and front run one unit past the middle, so the two halves overlap without a gap; the
    // band in PaintCourt covers one unit on either side of it.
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
    // Only the brush changes here: the front keeps the robe's gold pen, which draws its trim.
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
        // The outer curve dips to about y 33.1, at the chin, and the inner one to about 30.1, just
        // below the mouth at 29.6, which therefore stays visible.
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
        // These points repeat the crown's three upper corners; move them together with the
        // polygon.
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
        // The band spans y 21 to 23.2 and so covers the cap's straight lower edge at 22.5.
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
        // Half the 7 by 8 mask is taken off to get its top left corner, then rounded to whole
        // pixels: the jack's (52.5, 17.5) becomes (49, 13.5) and then (49, 14).
        FillCornerMask(p, suit, (symbol - QPointF(3.5, 4)).toPoint(), ink);
    } else {
        FillSuit(p, suit, symbol, QSizeF(7.5, 8.5), ink);
    }
    p.setPen(ink);
    p.setFont(FontOfSize(12));
    // The two possible boxes touch the frame's left and right sides, at 13.5 and 57.5, and the
    // letter takes the side the suit leaves free.
    p.drawText(QRectF(rank == kJack ? 13.5 : 45.5, 11.5, 12, 14), Qt::AlignHCenter | Qt::AlignTop,
               RankText(rank));
}

}  // namespace

void PaintCourt(QPainter& p, int rank, Suit suit) {
    const QRectF frame(13.5, 11.5, 44, 73);
    p.setPen(Qt::NoPen);
    p.setBrush(kCream);
    p.drawRect(frame);
    p.save();
    // The clip is set before the turn and holds for both halves. It must be gone before the frame
    // is drawn, since half of that line's width lies outside this rectangle.
    p.setClipRect(frame);
    PaintCourtHalf(p, rank, suit);
    // Together with the rotation this sends (x, y) to (card width - x, 2 * kCardMidY - y), so the
    // halves meet at kCardMidY.
    p.translate(kCardSize.width(), 2 * kCardMidY);
    p.rotate(180);
    PaintCourtHalf(p, rank, suit);
    p.restore();
    // Two pixel rows wide, so that the band stays symmetric under the half turn.
    p.setPen(QPen(kCourtBlue, 2.0, Qt::SolidLine, Qt::FlatCap));
    p.drawLine(QPointF(frame.left(), kCardMidY), QPointF(frame.right(), kCardMidY));
    p.setPen(QPen(CardInk(suit), 1.0));
    p.setBrush(Qt::NoBrush);
    // Sides at half coordinates let the one-unit line fill whole pixels at the card's own size:
    // the left one covers x 13 to 14.
    p.drawRect(frame);
}

}  // namespace tarvex::art
